/*
 * Builds the partner dialog from the table kBoxes, fills it and saves it through savePartner. The
 * constructor runs build and then load, which needs the boxes, labels and signal connections that
 * build makes. The same table drives the layout, the relabelling, the filling from a record and
 * the gathering of the form. The category is held in two places, its name in txtlb and its key in
 * m_categoryKey, and the two have to change together. After a save the stored row goes to the list
 * in the context, if there is one.
 */
#include "masterdata/partners/PartnerEditor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/Session.h"
#include "db/Pinyin.h"
#include "ui/ArrowNav.h"
#include "ui/BoxesInView.h"
#include "masterdata/CategoryPicker.h"
#include "core/SessionYear.h"
#include "masterdata/category/CategoryTree.h"
#include "ui/MessageService.h"
#include "ui/TabOrder.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

namespace {

using ui::px;

// Basic and Other serve both as tab indexes and as indexes into pageWidget in build, so their
// values must match the order in which the pages are added.
enum Page { Above = -1, Basic = 0, Other = 1 };

// The editor's boxes: their label and design caption (empty: the kind's own), the wldwb
// column they show and store (empty: the category box), the list column whose layout caption
// relabels them, their limit, and where they stand: above the pages or on a page, by row and
// side (a whole-row box spans both sides). A "*" mark follows the required ones.
struct BoxDef {
    const char* box;
    const char* label;
    const char* caption;
    const char* column;
    // Equal to column in each row but the category's, which has no column and is looked up under
    // sslb.
    const char* layoutKey;
    int maxLength;
    int page;
    int row;
    int side;  // 0 left, 1 right, 2 the whole row
    const char* mark;
};

const BoxDef kBoxes[] = {
    {"txtdwbh", "lbldwbh", "", "dwbh", "dwbh", 50, Above, 0, 0, "Label7"},
    {"txtdwmc", "lbldwmc", "", "dwmc", "dwmc", 50, Above, 0, 1, "Label8"},
    {"txtlb", "lbllb", "类 别：", "", "sslb", 50, Basic, 0, 0, "Label3"},
    {"txtpysz", "lblpysz", "拼音首字：", "pysz", "pysz", 50, Basic, 0, 1, "Label4"},
    {"txtdh", "lbldwdh", "单位电话：", "dh", "dh", 50, Basic, 1, 0, nullptr},
    {"txtcz", "lblcz", "传  真：", "cz", "cz", 50, Basic, 1, 1, nullptr},
    {"txtdz", "lbldz", "地  址：", "dwdz", "dwdz", 250, Basic, 2, 2, nullptr},
    {"txtjhdz", "lbljhdz", "交货地址：", "jhdz", "jhdz", 250, Basic, 3, 2, nullptr},
    {"txtlxr", "lbllxr", "联 系 人：", "lxr", "lxr", 50, Basic, 4, 0, nullptr},
    {"txtlxrsj", "lbllxrsj", "联系人手机：", "lxrsj", "lxrsj", 50, Basic, 4, 1, nullptr},
    {"txtbz", "lblbz", "备  注：", "bz", "bz", 150, Basic, 5, 2, nullptr},
    {"txtyb", "lblyzbm", "邮政编码：", "yb", "yb", 50, Other, 0, 0, nullptr},
    {"txtsh", "lblsh", "税  号：", "sh", "sh", 50, Other, 0, 1, nullptr},
    {"txtwz", "lbldwwz", "公司网址：", "wz", "wz", 50, Other, 1, 0, nullptr},
    {"txtyx", "lblemail", "电子信箱：", "email", "email", 50, Other, 1, 1, nullptr},
    {"txtkhyh", "lblkhyh", "开户银行：", "khyh", "khyh", 50, Other, 2, 0, nullptr},
    {"txtyhzh", "lblyhzh", "银行账号：", "yhzh", "yhzh", 50, Other, 2, 1, nullptr},
    {"Text1", "Label1", "附加属性1：", "fjsx1", "fjsx1", 50, Other, 3, 0, nullptr},
    {"Text2", "Label2", "附加属性2：", "fjsx2", "fjsx2", 50, Other, 3, 1, nullptr},
};

// The boxes "add another" empties, in this order; the category and the delivery address stay.
const char* const kClearedForNext[] = {"txtdwbh", "txtdwmc", "txtpysz", "txtdh", "txtcz",   "txtdz",
                                       "txtlxr",  "txtlxrsj", "txtbz",  "txtyb", "txtsh",   "txtwz",
                                       "txtyx",   "txtkhyh", "txtyhzh", "Text1", "Text2"};

// Places in twips: the two columns of labels, boxes and marks, on a page from the page's
// corner and above the pages from the window's.
constexpr int kRowTop = 150, kRowStep = 495, kBoxHeight = 300;
// Index 0 is the left column and 1 the right. A whole-row box runs from the left box's start to
// the right box's end: 5580 + 2520 - 1350 = 6750 twips.
constexpr int kLabelX[] = {90, 4320}, kBoxX[] = {1350, 5580}, kBoxW[] = {2490, 2520};
constexpr int kLabelW = 1260, kMarkW = 150, kPickW = 300;
constexpr int kAboveX = 120, kAboveY = 75;
constexpr int kPagesX = 120, kPagesY = 705, kPagesW = 8610, kPagesH = 3660;
constexpr int kButtonsY = 4530, kButtonW = 1275, kButtonH = 420;

}  // namespace

// The kind is kept by reference and must outlive the editor; the rows behind partnerKinds are
// static and do. Whether the year is closed is asked once, here, and holds for the editor's whole
// life.
PartnerEditor::PartnerEditor(const PartnerKind& kind, const QString& editbz, qint64 dwid,
                             const PartnerEditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_p(kind),
      m_editbz(editbz),
      m_mode(parseEditMode(editbz)),
      m_dwid(dwid),
      m_context(context),
      m_readOnly(session::closedYearSession()) {
    setObjectName(kind.def().editor.formName);
    ui::fixedDialog(this);
    build();
    load();
}

// An unknown or empty name gives nullptr, which control, save and arrowMove rely on to tell that
// there is no such box.
QLineEdit* PartnerEditor::box(const QString& name) const { return m_boxes.value(name); }
QLabel* PartnerEditor::label(const QString& name) const { return m_labels.value(name); }

void PartnerEditor::build() {
    const EditorDef& e = m_p.def().editor;
    setFixedSize(px(e.clientWidthTwips), px(e.clientHeightTwips));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->setGeometry(px(kPagesX), px(kPagesY), px(kPagesW), px(kPagesH));
    QWidget* pageWidget[2];
    const char* const pageTitles[] = {"基本信息", "其它信息"};
    for (int i = 0; i < 2; ++i) {
        pageWidget[i] = new QWidget;
        pageWidget[i]->setObjectName(QStringLiteral("page%1").arg(i));
        m_pages->addTab(pageWidget[i], QString::fromUtf8(pageTitles[i]));
    }

    const QString markStyle = QStringLiteral("color: palette(highlight);");
    // On a page, row 2 stands at 150 + 2 * 495 = 1140 twips from the top; above the pages, row 0
    // stands at 75 + 150 = 225 twips from the window's top.
    for (const BoxDef& d : kBoxes) {
        QWidget* owner = d.page == Above ? static_cast<QWidget*>(this) : pageWidget[d.page];
        const int dx = d.page == Above ? kAboveX : 0;
        const int y = (d.page == Above ? kAboveY : 0) + kRowTop + d.row * kRowStep;
        // A whole-row box (side 2) starts in the left column; only its width differs.
        const int side = d.side == 1 ? 1 : 0;
        const int x = dx + kBoxX[side];
        const int w = d.side == 2 ? kBoxX[1] + kBoxW[1] - kBoxX[0] : kBoxW[side];

        auto* b = new QLineEdit(owner);
        b->setObjectName(QString::fromLatin1(d.box));
        b->setGeometry(px(x), px(y), px(w), px(kBoxHeight));
        ui::setMaxChars(b, d.maxLength);
        // Lets eventFilter see the arrow keys before the box handles them as cursor moves.
        b->installEventFilter(this);
        m_boxes.insert(b->objectName(), b);

        const QString box = b->objectName();
        const QString caption = box == QLatin1String("txtdwbh")   ? m_p.codeCaption
                                : box == QLatin1String("txtdwmc") ? m_p.nameCaption
                                                                  : QString::fromUtf8(d.caption);
        auto* l = new QLabel(caption, owner);
        l->setObjectName(QString::fromLatin1(d.label));
        l->setGeometry(px(dx + kLabelX[side]), px(y), px(kLabelW), px(kBoxHeight));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_labels.insert(l->objectName(), l);

        if (d.mark) {
            auto* mark = new QLabel(QStringLiteral("*"), owner);
            mark->setObjectName(QString::fromLatin1(d.mark));
            mark->setStyleSheet(markStyle);
            mark->setGeometry(px(x + w + 30), px(y), px(kMarkW), px(kBoxHeight));
        }
    }

    // The category box shows the name and holds the key; only the ">" button and the loading
    // fill it. The button stands at the box's right end.
    QLineEdit* category = box(QStringLiteral("txtlb"));
    // Disabled as well as read-only, so that focusNextPrevChild passes over the box and arrowMove
    // refuses it as a target.
    category->setEnabled(false);
    category->setReadOnly(true);
    // Narrowed only after the loop has placed the required mark by the full width, so the mark
    // ends up to the right of the button. The box goes from 2490 to 2190 twips.
    category->resize(category->width() - px(kPickW), category->height());
    // The disabled text takes the active text colour, because the usual greyed text would make the
    // category name hard to read.
    QPalette pal = category->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    category->setPalette(pal);
    // The button needs the same parent as the box, since its position is taken from the box's
    // coordinates.
    m_pick = new QPushButton(QStringLiteral(">"), category->parentWidget());
    m_pick->setObjectName(QStringLiteral("cmdlb"));
    m_pick->setGeometry(category->x() + category->width(), category->y(), px(kPickW), category->height());
    connect(m_pick, &QPushButton::clicked, this, &PartnerEditor::pickCategory);

    m_ok = new QPushButton(e.okCaption, this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_ok->setGeometry(px(kPagesX + kPagesW - 2 * kButtonW - 120), px(kButtonsY), px(kButtonW), px(kButtonH));
    m_exit = new QPushButton(e.exitCaption, this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(px(kPagesX + kPagesW - kButtonW), px(kButtonsY), px(kButtonW), px(kButtonH));
    connect(m_ok, &QPushButton::clicked, this, &PartnerEditor::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // The names are resolved through control, so the pages, boxes and buttons must exist and carry
    // their object names by now.
    ui::chainTabOrder(e.tabOrder, [this](const QString& name) { return control(name); });

    // textChanged fires on setText as well as on typing, so each change of the name rewrites the
    // initials, including ones typed by hand.
    connect(box(QStringLiteral("txtdwmc")), &QLineEdit::textChanged, this, [this](const QString& name) {
        box(QStringLiteral("txtpysz"))->setText(db::GetPysz(name));
    });

    // Cyan focus with the text selected, Enter as Tab, Enter on a button presses it, Esc does
    // not close; the arrow keys follow the kind's map (eventFilter).
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    keys.enterClicksButton = true;
    ui::installTextBoxBehaviour(this, keys);
}

// Turns a name from the kind's tab order into its widget: the page control, a box, or a button at
// any depth in the window. Any other name gives nullptr, which focusNextPrevChild skips.
QWidget* PartnerEditor::control(const QString& name) const {
    if (name == QLatin1String("SSTab1")) return m_pages;
    if (QLineEdit* b = box(name)) return b;
    return findChild<QPushButton*>(name);
}

void PartnerEditor::focusOn(QWidget* w) { ui::focusOnPage(w, Qt::TabFocusReason); }

bool PartnerEditor::focusNextPrevChild(bool next) {
    const QStringList& order = m_p.def().editor.tabOrder;
    QWidget* f = focusWidget();
    // When the focus is on the tab bar, the bar stands for the whole page control, which the tab
    // order lists as SSTab1.
    const QString name = f && f == m_pages->tabBar() ? QStringLiteral("SSTab1") : f ? f->objectName() : QString();
    const int at = order.indexOf(name);
    // The focus leaving a page that is being hidden goes wherever Qt puts it.
    if (at < 0 || !f->isVisible()) return QDialog::focusNextPrevChild(next);
    const int n = int(order.size());
    for (int step = 1; step < n; ++step) {
        // Adding n before the second remainder keeps the index from going negative. Going back
        // from at = 0 with n = 5, -1 % 5 is -1, and -1 + 5 gives 4, the last entry.
        QWidget* w = control(order[((at + (next ? step : -step)) % n + n) % n]);
        if (w && w->isEnabled()) {
            focusOn(w);
            return true;
        }
    }
    // No other control in the order can take the focus. Reporting the move as done leaves the
    // focus where it is instead of letting Qt pick a widget outside the order.
    return true;
}

void PartnerEditor::load() {
    const MasterKindDef& k = m_p.def();
    if (m_readOnly) m_ok->setEnabled(false);
    m_pages->setCurrentIndex(Basic);

    // Without a database the labels simply keep their design captions, and loading goes on.
    std::optional<db::Connection> c = session::openYearDb();
    if (c) {
        QStringList keys;
        for (const BoxDef& d : kBoxes) keys << QString::fromLatin1(d.layoutKey);
        const auto captions = layoutCaptions(*c, k.list.formName, k.list.gridName, keys);
        for (const BoxDef& d : kBoxes)
            if (const auto it = captions.find(QString::fromLatin1(d.layoutKey)); it != captions.end())
                if (QLabel* l = label(QString::fromLatin1(d.label))) l->setText(labelFromLayout(l->text(), it.value()));
    }

    if (addsRecords(m_mode)) {
        box(QStringLiteral("txtlb"))->setText(m_context.categoryText);
        m_categoryKey = m_context.categoryKey;
        // Has to follow the assignment of m_categoryKey, from which the code is proposed.
        proposeCode();
    } else if (m_mode == EditMode::Edit) {
        // A record that cannot be read is not told as deleted.
        try {
            db::Connection year = db::Connection::open(session::yearDbPath());
            if (const std::optional<Record> r = PartnerStore(m_p).read(year, m_dwid)) fillFromRecord(*r);
            else ui::info(this, k.editor.msgGoneOnOpen);
        } catch (const db::DbError& e) {
            ui::info(this, db::failureText(e.message()));
        }
    }
    ui::showStartOfTexts(this);
    box(QStringLiteral("txtdwmc"))->setFocus();
}

// Writes the boxes in the order of PartnerStore::textColumns, which must give dwmc before pysz.
// The other way round, the name's textChanged would overwrite the stored initials.
void PartnerEditor::fillFromRecord(const Record& r) {
    // The name proposes initials; the stored ones, written after it, replace them.
    for (const QString& column : PartnerStore::textColumns()) {
        const QVariant v = r.value(column);
        // A Null column leaves its box alone, so with a Null pysz the initials proposed from the
        // name stay.
        if (v.isNull()) continue;
        for (const BoxDef& d : kBoxes)
            if (column == QLatin1String(d.column)) box(QString::fromLatin1(d.box))->setText(v.toString());
    }
    if (const QVariant t = r.value(QStringLiteral("ntext")); !t.isNull())
        box(QStringLiteral("txtlb"))->setText(t.toString());
    // The key is taken apart from the name: a Null in one does not stop the other from being
    // loaded.
    if (const QVariant k = r.value(QStringLiteral("lbkey")); !k.isNull()) m_categoryKey = k.toString();
}

// Replaces whatever the code box holds, but leaves it untouched when the database does not open or
// the store proposes nothing. m_categoryKey must be current before the call.
void PartnerEditor::proposeCode() {
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    if (const std::optional<QString> code = PartnerStore(m_p).proposeCode(*c, m_categoryKey))
        box(QStringLiteral("txtdwbh"))->setText(*code);
}

void PartnerEditor::pickCategory() {
    // The picker answers through the session's XzLbKey and XzLbmc. Clearing the key first makes an
    // empty key mean that nothing was chosen; otherwise a key left from an earlier pick could be
    // taken for this one.
    session::XzLbKey.clear();
    showCategoryPicker(m_p.category().pickerBz, m_p.categoryPickerCaption, this);
    if (session::XzLbKey.isEmpty()) return;
    box(QStringLiteral("txtlb"))->setText(session::XzLbmc);
    ui::showStartOfTexts(box(QStringLiteral("txtlb")));
    m_categoryKey = session::XzLbKey;
    proposeCode();
}

// Takes the texts as they stand, without trimming, keyed by column. The category box has no
// column, so its key and name travel in fields of their own.
PartnerForm PartnerEditor::form() const {
    PartnerForm f;
    for (const BoxDef& d : kBoxes)
        if (*d.column) f.values.insert(QString::fromLatin1(d.column), box(QString::fromLatin1(d.box))->text());
    f.categoryKey = m_categoryKey;
    f.categoryName = box(QStringLiteral("txtlb"))->text();
    return f;
}

void PartnerEditor::save() {
    const PartnerForm f = form();
    if (!m_mode) {
        // Any other mode closes after the field checks without writing.
        const core::OutcomeOf<PartnerSaved> o = PartnerStore(m_p).checkFields(f);
        if (!o.ok()) ui::info(this, o.message);
        else reject();
        return;
    }
    const bool adding = addsRecords(m_mode);
    // The save has committed or rolled back before anything is shown.
    const core::OutcomeOf<PartnerSaved> o = savePartner(session::yearDbPath(),
                                             m_p, adding ? PartnerSaveMode::Add : PartnerSaveMode::Edit,
                                             m_dwid, f, m_readOnly);
    // Returns without a message; load has already disabled the OK button for such a session.
    if (o.status == core::Status::ReadOnly) return;
    if (!o.ok()) {
        if (!o.message.isEmpty()) ui::info(this, o.message);
        // A partner that no longer exists ends the editing. Any other refusal keeps the window and
        // its texts, and moves the focus to the box the refusal names, if it names one.
        if (o.status == core::Status::Gone) reject();
        else if (QLineEdit* b = box(o.focus)) focusOn(b);
        return;
    }
    // The list shows the category as the editor holds it.
    Record row = o.stored;
    row.insert(QStringLiteral("nkey"), trimSpaces(m_categoryKey));
    row.insert(QStringLiteral("ntext"), trimSpaces(f.categoryName));
    if (!adding) {
        ui::info(this, m_p.msgModified);
        if (m_context.list) m_context.list->patchCurrentPartner(row);
        accept();
        return;
    }
    // From here the dwid property gives the id of the partner just added.
    m_dwid = o.id;
    // A new row's second amount stays empty until the list is filled again.
    row.remove(QStringLiteral("flje"));
    // The list shows one category, so a new partner is appended only when it belongs there. If the
    // editor opened on category A and the user picked B, the row is stored but not appended.
    if (m_mode == EditMode::Add && m_context.list && m_categoryKey == m_context.list->selectedCategoryKey())
        m_context.list->appendPartner(row);
    // Yes keeps this window open for another partner; No closes it as accepted.
    if (ui::askYesNo(this, m_p.msgAddedAskAnother, ui::Icon::Information)) clearForNext();
    else accept();
}

void PartnerEditor::clearForNext() {
    for (const char* name : kClearedForNext) box(QString::fromLatin1(name))->clear();
    // Comes after the loop, which empties the code box. The category key is kept, so the next code
    // is proposed for the same category.
    proposeCode();
    box(QStringLiteral("txtdwmc"))->setFocus();
}

// On the second page that page's own arrow map is asked first, and the general map is the fallback
// for boxes it does not list. The result tells eventFilter whether the key was used up.
bool PartnerEditor::arrowMove(QLineEdit* b, int key) {
    const EditorDef& e = m_p.def().editor;
    const ArrowMoves* moves = nullptr;
    if (m_pages->currentIndex() == Other) moves = arrowMovesOf(e.secondPageArrows, b->objectName());
    if (!moves) moves = arrowMovesOf(e.arrows, b->objectName());
    if (!moves) return false;
    QLineEdit* to = box(arrowTarget(*moves, key, *b));
    // A target that cannot take the focus leaves it where it is.
    if (!to || !to->isEnabled()) return false;
    focusOn(to);
    return true;
}

// Returning true stops the key; false passes it on to the box, so Left and Right still move the
// cursor where arrowMove finds no target.
bool PartnerEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* b = qobject_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift, Ctrl and Alt are not looked at: Shift+Left moves as Left does.
        if (b && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right))
            return arrowMove(b, key);
    }
    return QDialog::eventFilter(watched, event);
}

void showPartnerEditorNewAdd(const PartnerKind& kind, QWidget* opener) {
    // Stays empty when there is no opener, no tree or no current node. Its list is null in any
    // case, so save stores the partner without touching a list.
    PartnerEditorContext context;
    if (opener)
        if (auto* tree = opener->findChild<QTreeWidget*>(QStringLiteral("TreeView1")))
            if (QTreeWidgetItem* node = tree->currentItem()) {
                context.categoryKey = CategoryTree::keyOf(node);
                context.categoryText = node->text(0);
            }
    // The id 0 names no record; load reads the id only in Edit, and save replaces it after a
    // successful add.
    PartnerEditor editor(kind, editModeText(EditMode::NewAdd), 0, context, opener);
    editor.setWindowTitle(kind.def().editor.addTitle);
    ui::execDialog(editor);
}

}  // namespace masterdata
