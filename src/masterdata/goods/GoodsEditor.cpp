/*
 * Shows one goods item on two pages for adding or editing, checks and saves it through the goods
 * saver, and hands the stored row back to the list. build() creates the boxes from one table and
 * registers them by object name; loading, collecting, arrow keys and focus moves all find them
 * through those names. load() then either proposes a code for the given category or reads the
 * record and its stock. The category key lives in m_categoryKey, apart from the box that shows its
 * name, and both must change together. save() collects the texts, lets the saver decide, and then
 * closes the dialog or clears it for the next item.
 */
#include "masterdata/goods/GoodsEditor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/Session.h"
#include "db/Pinyin.h"
#include "ui/ArrowNav.h"
#include "ui/BoxesInView.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/MasterKindDef.h"
#include "core/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/goods/GoodsCode.h"
#include "masterdata/goods/GoodsStock.h"
#include "print/GridSet.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/MessageService.h"
#include "ui/NumberBox.h"
#include "ui/NumberFormat.h"
#include "ui/TabOrder.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

namespace {

using ui::px;

const QString kListForm = QStringLiteral("frmjbxx_spgl");
const QString kListGrid = QStringLiteral("VSFlexGrid1");
// The same text as kListGrid, but looked up under this editor's form name, so the two grids keep
// separate layouts.
const QString kStockGrid = QStringLiteral("VSFlexGrid1");

// Basic and Stock are also the tab indexes and the indexes into build()'s page array; Above is no
// index and has to be tested for first.
enum Page { Above = -1, Basic = 0, Stock = 1 };

// The editor's text boxes: where they stand (twips; on a page relative to the page strip),
// their label, the list column whose layout caption the label takes (empty: never
// re-captioned) and how they are typed.
struct BoxDef {
    const char* box;
    const char* label;
    const char* caption;
    // An empty key keeps the designed caption, and the column is not asked for in the list's
    // layout.
    const char* layoutKey;
    int page;
    int x, y, w;
    int labelX, labelY;
    // 0 sets no limit.
    int maxLength;
    // A negative starX means that the box gets no star.
    int starX = -1, starY = -1;
    bool numeric = false;
    // Also makes the field a number box, not only right-aligned; `numeric` adds the numeric field
    // behaviour on top.
    bool right = false;
};

// The first column becomes the object name and thus the key in m_boxes. form(), fillFromRecord(),
// kClearedForNext and the key handling repeat these names as text, so a renamed box must be
// renamed there too.
const BoxDef kBoxes[] = {
    {"txtspbh", "lblspbh", "货品编号：", "spbh", Above, 1200, 210, 2775, 210, 285, 50, 4080, 270},
    {"txtspmc", "lblspmc", "货品名称：", "spmc", Above, 5340, 210, 3165, 4350, 270, 50, 8610, 270},
    {"txtlb", "lbllb", "所属类别：", "sslb", Basic, 1260, 870, 2475, 270, 945, 0, 3930, 930},
    {"txtpysz", "lblpysz", "拼音首字：", "pysz", Basic, 1260, 1320, 2475, 270, 1401, 50, 3930, 1380},
    {"txtggxh", "lblggxh", "规格型号：", "ggxh", Basic, 5400, 1320, 2175, 4380, 1395, 50},
    {"txttm", "lbltm", "条    码：", "tm", Basic, 1260, 1785, 2475, 270, 1860, 50},
    {"txtsb", "lblsb", "商    标：", "sb", Basic, 5400, 1785, 2175, 4380, 1860, 50},
    {"txtbz", "lblbz", "备    注：", "bz", Basic, 1260, 2235, 6285, 270, 2313, 250},
    {"Text1", "Label1", "附加属性1：", "fjsx1", Basic, 1260, 2700, 2475, 270, 2769, 50},
    {"Text2", "Label2", "附加属性2：", "fjsx2", Basic, 5400, 2700, 2175, 4380, 2769, 50},
    {"Text3", "Label3", "附加属性3：", "fjsx3", Basic, 1260, 3180, 2475, 270, 3225, 50},
    {"Text4", "Label4", "附加属性4：", "fjsx4", Basic, 5400, 3180, 2175, 4380, 3225, 50},
    {"txtrkj", "Label5", "预设入库价：", "", Stock, 1410, 690, 1515, 330, 750, 50, -1, -1, false, true},
    {"txtckj", "Label8", "预设出库价：", "", Stock, 4260, 690, 1545, 3120, 750, 50, -1, -1, false, true},
    {"txtsxbj", "lblsxbj", "上限报警：", "sxbj", Stock, 1410, 1170, 1515, 330, 1230, 50, -1, -1, true, true},
    {"txtxxbj", "lblxxbj", "下限报警：", "xxbj", Stock, 4260, 1170, 1545, 3120, 1230, 50, -1, -1, true, true},
    {"txtzsl", "lblzsl", "总数量：", "", Stock, 6720, 1170, 1635, 6000, 1230, 0, -1, -1, false, true},
};

// The boxes a new item starts empty in, and that "add another" empties.
const char* const kClearedForNext[] = {"txtspbh", "txtspmc", "txtggxh", "txtbz",  "txttm", "txtsb",
                                       "txtpysz", "txtsxbj", "txtxxbj", "txtrkj", "txtckj", "Text1",
                                       "Text2",   "Text3",   "Text4"};

const MasterKindDef& goodsKind() { return masterKind(MasterKind::Goods); }

QString text(const QVariant& v) { return v.toString(); }

}  // namespace

// Whether the session is read-only is settled once, at opening. build() must come before load(),
// which writes into the widgets.
GoodsEditor::GoodsEditor(const QString& editbz, qint64 spid, const GoodsEditorContext& context,
                         QWidget* parent)
    : QDialog(parent),
      m_editbz(editbz),
      m_mode(parseEditMode(editbz)),
      m_spid(spid),
      m_context(context),
      m_readOnly(session::closedYearSession()) {
    const EditorDef& e = goodsKind().editor;
    setObjectName(e.formName);
    setWindowTitle(e.designCaption);
    ui::fixedDialog(this);
    build();
    load();
}

// An unknown name gives nullptr. Most callers use the result unchecked, so they may pass only
// names from kBoxes.
QLineEdit* GoodsEditor::box(const QString& name) const { return m_boxes.value(name); }
QLabel* GoodsEditor::label(const QString& name) const { return m_labels.value(name); }

void GoodsEditor::build() {
    const EditorDef& e = goodsKind().editor;
    setFixedSize(px(e.clientWidthTwips), px(e.clientHeightTwips));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->setGeometry(px(120), px(720), px(9105), px(3855));
    // The pages are made without a parent; addTab() hands them to the tab widget, which then owns
    // them.
    QWidget* basic = new QWidget;
    basic->setObjectName(QStringLiteral("page0"));
    QWidget* stock = new QWidget;
    stock->setObjectName(QStringLiteral("page1"));
    m_pages->addTab(basic, QStringLiteral("基本信息"));
    m_pages->addTab(stock, QStringLiteral("库存信息"));
    // Places on a page are given from the strip's top edge, its tabs included.
    const int tabs = m_pages->tabBar()->sizeHint().height() + 2;
    // x, y and w are in twips but h is already in pixels. On a page the height of the tab strip is
    // taken off y, because a page's own origin lies below the tabs.
    auto place = [&](int page, int x, int y, int w, int h) {
        return page == Above ? QRect(px(x), px(y), px(w), h)
                             : QRect(px(x) - 2, px(y) - tabs, px(w), h);
    };
    QWidget* pageWidget[] = {basic, stock};
    const QString starStyle = QStringLiteral("color: palette(highlight);");
    const int boxHeight = px(300);

    for (const BoxDef& d : kBoxes) {
        // Above is -1, so the test has to come before the array is indexed.
        QWidget* owner = d.page == Above ? static_cast<QWidget*>(this) : pageWidget[d.page];
        auto* b = new QLineEdit(owner);
        b->setObjectName(QString::fromLatin1(d.box));
        b->setGeometry(place(d.page, d.x, d.y, d.w, boxHeight));
        if (d.maxLength > 0) ui::setMaxChars(b, d.maxLength);
        if (d.right) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (d.numeric) ui::setNumericField(b);
        if (d.right) ui::setNumberBox(b);  // the prices, limits and total quantity
        // Lets eventFilter() see the box's keys and its loss of focus before the box does.
        b->installEventFilter(this);
        m_boxes.insert(b->objectName(), b);

        auto* l = new QLabel(QString::fromUtf8(d.caption), owner);
        l->setObjectName(QString::fromLatin1(d.label));
        // The label runs from its own x to the box and 60 twips further: for txtspbh 1200 - 210 =
        // 990, then 1050. Being lowered, it passes under the box instead of covering it.
        const QRect r = place(d.page, d.labelX, d.y, d.x - d.labelX, boxHeight);
        l->setGeometry(r.x(), r.y(), r.width() + px(60), r.height());
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->lower();
        m_labels.insert(l->objectName(), l);

        if (d.starX >= 0) {
            auto* star = new QLabel(QStringLiteral("*"), owner);
            star->setStyleSheet(starStyle);
            const QRect s = place(d.page, d.starX, d.y, 150, boxHeight);
            star->setGeometry(s);
        }
    }

    // The category box shows the name and holds the key; it is filled only by the pick.
    QLineEdit* category = box(QStringLiteral("txtlb"));
    category->setEnabled(false);
    category->setReadOnly(true);
    // A disabled box would be drawn greyed; these colours keep the category name as readable as an
    // active text.
    QPalette pal = category->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    category->setPalette(pal);
    m_pick = new QPushButton(QStringLiteral(">"), basic);
    m_pick->setObjectName(QStringLiteral("cmdxz"));
    m_pick->setGeometry(place(Basic, 3450, 900, 255, px(255)));
    // The button lies inside the category box, at 3450 to 3705 of 1260 to 3735 twips, so it must
    // be on top to be seen and clicked.
    m_pick->raise();
    connect(m_pick, &QPushButton::clicked, this, &GoodsEditor::pickCategory);

    // The total quantity is shown, never typed, and takes no focus.
    QLineEdit* total = box(QStringLiteral("txtzsl"));
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    QPalette tp = total->palette();
    tp.setColor(QPalette::Text, tp.color(QPalette::Highlight));
    total->setPalette(tp);
    // The code is reached by the mouse or the arrow keys only.
    box(QStringLiteral("txtspbh"))->setFocusPolicy(Qt::ClickFocus);

    m_unit = new QComboBox(basic);
    m_unit->setObjectName(QStringLiteral("cmbspdw"));
    m_unit->setEditable(true);
    // A unit typed by hand stays in the edit field and is not added to the list.
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    m_unit->setGeometry(place(Basic, 5400, 870, 2175, boxHeight));
    // activated is raised by the user's choice only, so the index changes made in fillUnits() do
    // not open the unit editor.
    connect(m_unit, &QComboBox::activated, this, &GoodsEditor::unitChosen);
    auto* unitLabel = new QLabel(QStringLiteral("货品单位："), basic);
    unitLabel->setObjectName(QStringLiteral("lbldw"));
    const QRect ul = place(Basic, 4380, 870, 1020, boxHeight);
    unitLabel->setGeometry(ul.x(), ul.y(), ul.width() + px(60), ul.height());
    unitLabel->lower();
    m_labels.insert(unitLabel->objectName(), unitLabel);
    auto* unitStar = new QLabel(QStringLiteral("*"), basic);
    unitStar->setStyleSheet(starStyle);
    unitStar->setGeometry(place(Basic, 7680, 870, 150, boxHeight));

    m_stock = new ui::Grid(stock);
    m_stock->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_stock->setGeometry(place(Stock, 270, 1650, 8175, px(1935)));

    m_ok = new QPushButton(e.okCaption, this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_ok->setGeometry(px(6510), px(4770), px(1275), px(420));
    m_exit = new QPushButton(e.exitCaption, this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(px(7920), px(4770), px(1275), px(420));
    m_exit->setToolTip(QStringLiteral("退出商品信息窗口"));
    connect(m_ok, &QPushButton::clicked, this, &GoodsEditor::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    ui::chainTabOrder(this, e.tabOrder);

    // textChanged also fires for texts set by code. Each change of the name therefore replaces the
    // initials, including ones typed by hand, and clearing the name runs through here as well.
    connect(box(QStringLiteral("txtspmc")), &QLineEdit::textChanged, this, [this](const QString& name) {
        box(QStringLiteral("txtpysz"))->setText(db::GetPysz(name));
    });

    // Cyan focus with the text selected and Enter to the next field in the text boxes; the
    // combo box and the buttons keep their own Enter; Esc does not close.
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    keys.enterInLists = false;
    keys.enterClicksButton = true;
    ui::installTextBoxBehaviour(this, keys);
    // The sequence goes on from the first page to the second.
    ui::setEnterAction(box(QStringLiteral("Text4")), [this] { focusOn(QStringLiteral("txtrkj")); });
}

// Searches all child widgets rather than m_boxes, so the saver can also name a widget that is no
// text box, such as the combo box. An unknown name does nothing.
void GoodsEditor::focusOn(const QString& name) {
    if (QWidget* w = findChild<QWidget*>(name)) ui::focusOnPage(w, Qt::TabFocusReason);
}

void GoodsEditor::focusOnName() {
    // The name stands above the pages; the basic page holds the boxes that follow it.
    m_pages->setCurrentIndex(Basic);
    box(QStringLiteral("txtspmc"))->setFocus();
}

void GoodsEditor::fillUnits() {
    ui::FillComboDistinct(*m_unit, QStringLiteral("dwmc"), QStringLiteral("fz_dwb"));
    m_unit->addItem(kNewUnitItem);
    // Filling a combo box selects its first entry, so the selection and the edit text are both
    // reset. Whatever unit was shown before is lost, which is why load() calls this before it
    // fills in a record.
    m_unit->setCurrentIndex(-1);
    m_unit->clearEditText();
}

// The order matters: units and grid layout first, then the captions, then the record, whose unit
// text and stock rows need the combo box and the columns to be ready.
void GoodsEditor::load() {
    // Only the button is blocked here; save() passes m_readOnly on to the saver as well.
    if (m_readOnly) m_ok->setEnabled(false);
    fillUnits();

    // The program-wide style sorts on a header click; column 0 holds the warehouse ids, which
    // move with their rows instead of being numbered.
    ui::InitGridStyle(*m_stock, 1, 4);
    m_stock->setRenumberAfterSort(false);
    print::LoadGridSet(*m_stock, goodsKind().editor.formName, kStockGrid);

    if (std::optional<db::Connection> c = session::openYearDb()) {
        // The layout keys are gathered first so that one call fetches all captions. Without a
        // connection the designed captions stay.
        QStringList keys;
        for (const BoxDef& d : kBoxes)
            if (*d.layoutKey) keys << QString::fromLatin1(d.layoutKey);
        keys << QStringLiteral("spdw");
        const auto captions = layoutCaptions(*c, kListForm, kListGrid, keys);
        for (const BoxDef& d : kBoxes)
            if (*d.layoutKey && captions.contains(QString::fromLatin1(d.layoutKey)))
                if (QLabel* l = label(QString::fromLatin1(d.label))) l->setText(labelFromLayout(l->text(), captions.value(QString::fromLatin1(d.layoutKey))));
        // The unit is a combo box and not part of kBoxes, so its label is handled separately.
        if (captions.contains(QStringLiteral("spdw")))
            if (QLabel* l = label(QStringLiteral("lbldw"))) l->setText(labelFromLayout(l->text(), captions.value(QStringLiteral("spdw"))));
    }

    // Every adding mode starts from the caller's category and a proposed code. A mode that was not
    // recognised fills in neither this nor a record.
    if (addsRecords(m_mode)) {
        box(QStringLiteral("txtlb"))->setText(m_context.categoryText);
        m_categoryKey = m_context.categoryKey;
        proposeCode();
    } else if (m_mode == EditMode::Edit) {
        // A record that cannot be read is not told as deleted.
        std::optional<Record> r;
        try {
            db::Connection c = db::Connection::open(session::yearDbPath());
            r = readGoods(c, m_spid);
            if (!r) ui::info(this, kGoodsGoneOnOpen);
        } catch (const db::DbError& e) {
            ui::info(this, db::failureText(e.message()));
        }
        if (r) {
            fillFromRecord(*r);
            fillStock();
        }
    }
    // Runs after all texts are set, so that long ones are shown from their beginning.
    ui::showStartOfTexts(this);
    focusOnName();
}

// A Null field leaves its box untouched instead of writing an empty text or a 0. Quantities and
// prices go through their own number formats.
void GoodsEditor::fillFromRecord(const Record& r) {
    auto put = [&](const char* field, const char* name, std::function<QString(const QVariant&)> f = text) {
        const QVariant v = r.value(QString::fromLatin1(field));
        if (!v.isNull()) box(QString::fromLatin1(name))->setText(f(v));
    };
    auto quantity = [](const QVariant& v) { return ui::formatQuantity(v.toDouble()); };
    auto amount = [](const QVariant& v) { return ui::formatAmount(v.toDouble()); };
    put("spbh", "txtspbh");
    // The name proposes initials; the stored ones written next replace them.
    put("spmc", "txtspmc");
    if (const QVariant k = r.value(QStringLiteral("lbkey")); !k.isNull()) m_categoryKey = k.toString();
    put("ntext", "txtlb");
    put("pysz", "txtpysz");
    // Set as edit text and not by index, so a unit missing from the list is still shown.
    if (const QVariant u = r.value(QStringLiteral("spdw")); !u.isNull()) m_unit->setEditText(u.toString());
    put("ggxh", "txtggxh");
    put("tm", "txttm");
    put("sb", "txtsb");
    put("bz", "txtbz");
    put("dqsl", "txtzsl", quantity);
    put("ysrkj", "txtrkj", amount);
    put("ysckj", "txtckj", amount);
    put("sxbj", "txtsxbj", quantity);
    put("xxbj", "txtxxbj", quantity);
    put("fjsx1", "Text1");
    put("fjsx2", "Text2");
    put("fjsx3", "Text3");
    put("fjsx4", "Text4");
}

void GoodsEditor::fillStock() {
    // Keeps the header row alone, so a failed connection or read leaves an empty grid and not old
    // rows.
    m_stock->gridModel()->setRows(1);
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    QVector<WarehouseStockRow> rows;
    try {
        rows = warehouseStock(*c, m_spid);
    } catch (const db::DbError&) {
        return;
    }
    // The columns by their keys; a grid that no layout has keyed keeps the designed order.
    auto column = [this](const char* key, int designed) {
        // If a layout has moved "kcsl" to column 1, that column is used. If no column has the key,
        // the designed column 3 is taken only while it exists and has no key itself; otherwise -1
        // makes the loop below skip the value.
        const int c = m_stock->gridModel()->columnIndex(QString::fromLatin1(key));
        if (c >= 0) return c;
        return designed < m_stock->gridModel()->cols() && m_stock->gridModel()->colKey(designed).isEmpty()
                   ? designed
                   : -1;
    };
    const int id = column("ckid", 0);
    const int code = column("ckbh", 1);
    const int name = column("ckmc", 2);
    const int qty = column("kcsl", 3);
    for (const WarehouseStockRow& s : rows) {
        const int r = m_stock->gridModel()->addRow();
        if (id >= 0) m_stock->gridModel()->setText(r, id, QString::number(s.ckid));
        if (code >= 0 && !s.ckbh.isNull()) m_stock->gridModel()->setText(r, code, s.ckbh.toString());
        if (name >= 0 && !s.ckmc.isNull()) m_stock->gridModel()->setText(r, name, s.ckmc.toString());
        if (qty >= 0 && !s.kcsl.isNull())
            m_stock->gridModel()->setText(r, qty, ui::formatQuantity(s.kcsl.toDouble()));
    }
    // Row 0 is the header, so there is a row to select only from two rows on.
    if (m_stock->gridModel()->rows() > 1) m_stock->setCurrentCell(1, 0);
}

void GoodsEditor::proposeCode() {
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    // A proposal overwrites whatever the code box holds; without one the box keeps its text.
    if (const std::optional<QString> code = proposeGoodsCode(*c, m_categoryKey))
        box(QStringLiteral("txtspbh"))->setText(*code);
}

void GoodsEditor::pickCategory() {
    // The picker answers through the session's XzLbKey and XzLbmc. Clearing the key first lets an
    // empty key mean that nothing was picked; otherwise an earlier pick would be taken for a new
    // one.
    session::XzLbKey.clear();
    showCategoryPicker(categoryKind(CategoryVariant::Goods).pickerBz, QStringLiteral("货品类别选择"), this);
    if (session::XzLbKey.isEmpty()) return;
    box(QStringLiteral("txtlb"))->setText(session::XzLbmc);
    ui::showStartOfTexts(box(QStringLiteral("txtlb")));
    m_categoryKey = session::XzLbKey;
    // The numbers run per category, so a new category calls for a new code; this happens while
    // editing an existing item too.
    proposeCode();
}

void GoodsEditor::unitChosen(int index) {
    // Any other entry needs no action, since the combo box already shows its text.
    if (m_unit->itemText(index) != kNewUnitItem) return;
    showSimpleEditor(MasterKind::Unit, EditMode::NewAdd, 0, this);
    // Read again whether or not a unit was added; the unit field is empty afterwards and the user
    // chooses again.
    fillUnits();
}

// Hands over the texts as they stand, numbers included; checking and converting them is left to
// the saver. The category key comes from m_categoryKey, as the box holds only the name.
GoodsForm GoodsEditor::form() const {
    GoodsForm f;
    f.categoryKey = m_categoryKey;
    f.categoryName = box(QStringLiteral("txtlb"))->text();
    f.spmc = box(QStringLiteral("txtspmc"))->text();
    f.spbh = box(QStringLiteral("txtspbh"))->text();
    f.pysz = box(QStringLiteral("txtpysz"))->text();
    f.spdw = m_unit->currentText();
    f.ggxh = box(QStringLiteral("txtggxh"))->text();
    f.tm = box(QStringLiteral("txttm"))->text();
    f.sb = box(QStringLiteral("txtsb"))->text();
    f.bz = box(QStringLiteral("txtbz"))->text();
    f.sxbj = box(QStringLiteral("txtsxbj"))->text();
    f.xxbj = box(QStringLiteral("txtxxbj"))->text();
    f.ysrkj = box(QStringLiteral("txtrkj"))->text();
    f.ysckj = box(QStringLiteral("txtckj"))->text();
    f.fjsx1 = box(QStringLiteral("Text1"))->text();
    f.fjsx2 = box(QStringLiteral("Text2"))->text();
    f.fjsx3 = box(QStringLiteral("Text3"))->text();
    f.fjsx4 = box(QStringLiteral("Text4"))->text();
    return f;
}

// Writes the saver's version of the four number texts back. Equal texts are skipped so that their
// cursor and selection are not disturbed.
void GoodsEditor::showNumbers(const GoodsForm& f) {
    const std::pair<const char*, const QString*> numbers[] = {
        {"txtsxbj", &f.sxbj}, {"txtxxbj", &f.xxbj}, {"txtrkj", &f.ysrkj}, {"txtckj", &f.ysckj}};
    for (const auto& [name, value] : numbers)
        if (box(QString::fromLatin1(name))->text() != *value) box(QString::fromLatin1(name))->setText(*value);
}

// Without a recognised mode only the field checks run. Otherwise the item is saved, and a refusal
// shows its message, moves the focus to the field at fault and keeps the dialog open with the
// input. After success an edit updates the list and closes, while an addition asks whether to go
// on.
void GoodsEditor::save() {
    GoodsForm f = form();
    if (!m_mode) {
        // Any other mode stops after the field checks.
        const core::OutcomeOf<GoodsSaved> o = GoodsSaver::checkFields(f);
        showNumbers(o.form);
        if (!o.ok()) {
            ui::info(this, o.message);
            if (!o.focus.isEmpty()) focusOn(o.focus);
        }
        return;
    }
    const bool adding = addsRecords(m_mode);
    // The save commits or rolls back before anything is shown.
    const core::OutcomeOf<GoodsSaved> o = saveGoods(session::yearDbPath(),
                                         adding ? GoodsSaveMode::Add : GoodsSaveMode::Edit,
                                         m_spid, f, m_readOnly);
    // Number boxes that did not read as numbers show "0" from here on, stored or not.
    showNumbers(o.form);
    if (!o.ok()) {
        if (!o.message.isEmpty()) ui::info(this, o.message);
        if (!o.focus.isEmpty()) focusOn(o.focus);
        return;
    }
    // The row for the list is completed with the category's key and name under nkey and ntext,
    // taken from the stored lbkey and from the category box.
    Record row = o.stored;
    row.insert(QStringLiteral("nkey"), o.stored.value(QStringLiteral("lbkey")));
    row.insert(QStringLiteral("ntext"), box(QStringLiteral("txtlb"))->text());
    if (!adding) {
        // The editor can be opened without a list, so the pointer is tested before each use.
        if (m_context.list) m_context.list->patchCurrentGoods(row);
        ui::info(this, kGoodsModified);
        accept();
        return;
    }
    m_spid = o.id;
    // Appended only in the Add mode and only when the list stands on exactly this category: with
    // "key0001" selected, an item saved under "key00010002" is not added to the view.
    if (m_mode == EditMode::Add && m_context.list && m_categoryKey == m_context.list->selectedCategoryKey())
        m_context.list->appendGoods(row);
    if (ui::askYesNo(this, kGoodsAddedAskAnother, ui::Icon::Information)) clearForNext();
    else accept();
}

// The category is kept, name and key, because the next code is proposed from it. The proposal must
// follow the clearing, which would otherwise wipe it. The item just saved is already committed, so
// its number counts as taken.
void GoodsEditor::clearForNext() {
    for (const char* name : kClearedForNext) box(QString::fromLatin1(name))->clear();
    m_unit->setCurrentIndex(-1);
    m_unit->clearEditText();
    proposeCode();
    focusOnName();
}

// Returns true when the focus has moved and the key is used up. In every other case false leaves
// the key to the box, for example to move its cursor.
bool GoodsEditor::arrowMove(QLineEdit* b, int key) {
    const ArrowMoves* moves = arrowMovesOf(goodsKind().editor.arrows, b->objectName());
    // Boxes whose parent is the dialog itself are the ones above the pages.
    if (!moves) return false;
    // Down from the code and the name reaches the first page's fields only while it shows.
    if (key == Qt::Key_Down && b->parentWidget() == this && m_pages->currentIndex() != Basic) return false;
    const QString target = arrowTarget(*moves, key, *b);
    if (target.isEmpty()) return false;
    // A target that is no text box of this editor is not followed.
    QLineEdit* to = box(target);
    if (!to) return false;
    ui::focusOnPage(to);
    return true;
}

// Handles arrow keys, the step between the two pages and the number format on leaving a limit box.
// Only events of text boxes are looked at; everything else goes to the base class.
bool GoodsEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (b && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
            return arrowMove(b, key);
        // Tab crosses between the pages as Enter does.
        if (key == Qt::Key_Tab && b->objectName() == QLatin1String("Text4")) {
            focusOn(QStringLiteral("txtrkj"));
            return true;
        }
        // Shift+Tab arrives as its own key, Backtab, and mirrors the step above.
        if (key == Qt::Key_Backtab && b->objectName() == QLatin1String("txtrkj")) {
            focusOn(QStringLiteral("Text4"));
            return true;
        }
    }
    // The event is not used up: it goes on to the base class and the box, which still has to lose
    // its focus.
    if (b && event->type() == QEvent::FocusOut &&
        (b->objectName() == QLatin1String("txtsxbj") || b->objectName() == QLatin1String("txtxxbj"))) {
        // The alarm limits show as quantities; an empty text or a non-number stays as it is.
        if (const std::optional<double> v = ui::parseNumber(b->text())) b->setText(ui::formatQuantity(*v));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace masterdata
