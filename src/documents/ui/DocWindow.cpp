/*
 * Shows one document of a kind for adding, editing or viewing: a header frame, a panel for each
 * line set and a row of buttons. The constructor builds the controls from the DjKind description
 * and only then loads data into them. Each panel's LineGridModel owns the lines; showLines copies
 * them into the grid, and syncCurrent takes the grid's row back before a line is changed.
 * document() gathers the controls, the kept ids and the lines into one Document for the checks and
 * the save. A successful save disables the editing controls.
 */
#include "documents/ui/DocWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QResizeEvent>
#include <QShortcutEvent>

#include "core/Session.h"
#include "documents/engine/CountLines.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocPrintTexts.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/DocValidator.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/TypeAheadQuery.h"
#include "documents/ui/AssemblyForm.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocUi.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/MasterListWindow.h"
#include "core/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/TabOrder.h"
#include "ui/DatePicker.h"
#include "ui/Fonts.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/ListLayout.h"
#include "ui/MessageService.h"
#include "ui/NumberBox.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;

// Designed places in twips; the others are the kind's (DocGeometry).
constexpr int kGridLeft = 120, kGridTop = 270;
constexpr int kButtonHeight = 420;
const QString kLayoutGridName = QStringLiteral("VsFlexGrid1");  // as the layout dialog is given it
const QString kGridName = QStringLiteral("VSFlexGrid1");
const QString kRemoveLineQuestion = QStringLiteral("确实要删除你选中的记录吗");

// Needs kind.counterpart to be set; buildHeader tests it before calling. The lambdas hold kind by
// reference, so the DjKind must outlive the field that uses this source.
TypeAheadSource counterpartSource(const DjKind& kind) {
    const CounterpartSpec& cp = *kind.counterpart;
    TypeAheadSource s;
    s.search = [&kind](const QString& t) { return TypeAheadQuery::counterpart(kind, t); };
    s.all = [&kind] { return TypeAheadQuery::counterpartAll(kind); };
    s.headers = [&kind](db::Connection& c) { return TypeAheadQuery::counterpartHeaders(c, kind); };
    s.codeField = cp.codeColumn;
    s.nameField = cp.nameColumn;
    s.picker = cp.picker;
    s.pickerSkipsNextChange = kind.counterpartPickerSkipsNextChange;
    const bool department = cp.pickerResult == PickerResult::Department;
    // The choice is read from the session variables when the lambda is called, from the department
    // pair or the partner pair depending on the spec. An empty name counts as nothing picked.
    s.pickerResult = [department]() -> std::optional<PickedRecord> {
        const QString name = department ? session::XzBmmc : session::XzDwmc;
        if (name.isEmpty()) return std::nullopt;
        return PickedRecord{department ? session::XzBmId : session::XzDwId, name, QString()};
    };
    return s;
}

// The fixed width matters beyond the look: resizeEvent reads it back to place the buttons at the
// right edge.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(px(width), px(kButtonHeight));
    return b;
}

}  // namespace

// The hooks exist before build, which calls them, and build comes before load, which fills the
// controls. The id property is set last because addLoad resets m_id to 0.
DocWindow::DocWindow(const DjKind& kind, const QString& editbz, qint64 id, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_hooks(docHooksFor(kind)), m_editbz(editbz), m_id(id) {
    setObjectName(kind.docForm);
    setWindowTitle(kind.docCaption);
    Qt::WindowFlags boxes = Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (kind.minimiseBox) boxes |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | boxes);
    build();
    resize(px(kind.clientWidth), px(kind.clientHeight));
    load();
    setProperty(kind.idMember.toUtf8().constData(), m_id);
}

DocWindow::~DocWindow() = default;

// Without a type combo the window's own kind stands. Otherwise index 1 gives row 1 of the same
// code, and every other index, -1 (nothing selected) included, gives row 0.
const DjKind& DocWindow::typeKind() const {
    if (!m_type) return m_kind;
    return djKind(m_kind.code, m_type->currentIndex() == 1 ? 1 : 0);
}

// Creates all the controls first, keyed by object name, and places them afterwards, so the kind
// can order them freely by name. A name in the kind's list that has no control is skipped.
void DocWindow::buildHeader() {
    m_header = new QGroupBox(this);
    m_header->setObjectName(QStringLiteral("Frame1"));
    const DocGeometry& g = m_kind.docGeometry;
    m_header->setGeometry(px(g.headerLeft), px(g.headerTop), px(g.headerWidth), px(g.headerHeight));

    // The controls, each with its label; placed below in the kind's order.
    struct Field {
        QString label;
        QWidget* widget;
        QWidget* button = nullptr;  // the counterpart's picker button
    };
    QHash<QString, Field> fields;
    auto combo = [this](const QString& name) {
        auto* c = new QComboBox(m_header);
        c->setObjectName(name);
        c->setEditable(false);
        return c;
    };

    if (m_kind.counterpart) {
        const CounterpartSpec& cp = *m_kind.counterpart;
        m_counterpart = new TypeAheadField(counterpartSource(m_kind), m_header, this, cp.fieldObject,
                                           cp.buttonObject, QStringLiteral("VSFlexGrid2"));
        m_counterpart->setPopupGeometry({m_kind.popupLeft, m_kind.popupTop, 5505, 2085});
        fields.insert(cp.fieldObject, {cp.label, m_counterpart->edit(), m_counterpart->button()});
    }
    m_date = new ::ui::DatePicker(m_header);
    m_date->setObjectName(QStringLiteral("dtpdqrq"));
    // An invalid login date falls back on today, so the picker starts from a real date.
    m_date->setDate(session::LoginYwrq.isValid() ? session::LoginYwrq : QDate::currentDate());
    fields.insert(m_date->objectName(), {m_kind.dateLabel, m_date});
    m_number = new QLineEdit(m_header);
    m_number->setObjectName(QStringLiteral("txtdjh"));
    m_number->setMaxLength(50);
    m_number->setAlignment(Qt::AlignCenter);
    fields.insert(m_number->objectName(), {m_kind.numberLabel, m_number});
    if (!m_kind.typeComboObject.isEmpty()) {
        m_type = combo(m_kind.typeComboObject);
        fields.insert(m_type->objectName(), {m_kind.typeLabel, m_type});
    }
    for (const WarehouseSpec& wh : m_kind.warehouses) {
        WarehouseField f;
        // A pointer into m_kind.warehouses, so that list must stay unchanged while the window
        // lives.
        f.spec = &wh;
        f.combo = combo(wh.comboObject);
        fields.insert(wh.comboObject, {wh.label, f.combo});
        m_warehouses.push_back(std::move(f));
    }
    m_handler = combo(QStringLiteral("cbojbr"));
    fields.insert(m_handler->objectName(), {m_kind.handlerLabel, m_handler});
    m_maker = new QLineEdit(m_header);
    m_maker->setObjectName(QStringLiteral("txtzdr"));
    m_maker->setMaxLength(m_kind.makerMaxLength);
    fields.insert(m_maker->objectName(), {m_kind.makerLabel, m_maker});

    m_remark = new QLineEdit(m_header);
    m_remark->setObjectName(QStringLiteral("txtbz"));
    if (m_kind.remarkMaxLength > 0) m_remark->setMaxLength(m_kind.remarkMaxLength);
    fields.insert(m_remark->objectName(), {m_kind.remarkLabel, m_remark});

    QStringList order = m_kind.headerFields;
    // The order for a kind that lists none. The remark is left out on purpose: a remark missing
    // from the order gets its own row further down.
    if (order.isEmpty()) {
        if (m_counterpart) order << m_kind.counterpart->fieldObject;
        order << m_date->objectName() << m_number->objectName();
        if (m_type) order << m_type->objectName();
        for (const WarehouseField& w : m_warehouses) order << w.spec->comboObject;
        order << m_handler->objectName() << m_maker->objectName();
    }
    QStringList starred = m_kind.starredFields;
    // The default marks go to the counterpart, the warehouses and the handler. The list steers
    // only the "*" labels.
    if (starred.isEmpty()) {
        if (m_counterpart) starred << m_kind.counterpart->fieldObject;
        for (const WarehouseField& w : m_warehouses) starred << w.spec->comboObject;
        starred << m_handler->objectName();
    }
    // Three places to a row: label, control and mark, in twips of the header frame.
    using Place = HeaderPlace;
    // Moves the control into its parent, adds the label and the mark, and notes the control in
    // m_headerOrder. The order of the calls therefore becomes the start of the tab order.
    auto placeField = [&](QWidget* parent, const QString& name, const Place& p, int y, int width) {
        const auto it = fields.constFind(name);
        if (it == fields.constEnd()) return;
        it->widget->setParent(parent);
        addLabel(parent, it->label, p.label, y);
        it->widget->setGeometry(px(p.control), px(y), px(width), px(300));
        // With control 1000 and width 1980 the button runs from 2695 to 2950, 30 twips before the
        // place's right end at 2980, and the box is cut to end before it.
        if (it->button) {
            // The picker button at the place's right end, beside the box: it covers no text.
            const QRect b(px(p.control + width - 285), px(y + 30), px(255), px(255));
            it->button->setGeometry(b);
            it->widget->resize(b.left() - 2 - it->widget->x(), it->widget->height());
        }
        if (starred.contains(name)) addMark(parent, p.mark, y);
        m_headerOrder << it->widget;
        if (it->button) m_headerOrder << it->button;
    };
    int usedRows = 0;
    // At most six fields, filled row by row: index 4 goes to place 4 % 3 = 1 of row 4 / 3 = 1. A
    // skipped name leaves its place empty and does not shift the fields after it.
    for (int i = 0; i < order.size() && i < 6; ++i) {
        if (!fields.contains(order[i])) continue;
        const Place& p = g.places[i % 3];
        // The remark named among the places reaches the header's right end.
        const int width = order[i] == m_remark->objectName() ? g.places[2].mark - p.control : p.width;
        placeField(m_header, order[i], p, g.rows[i / 3], width);
        usedRows = qMax(usedRows, i / 3 + 1);
    }
    if (!order.contains(m_remark->objectName())) {
        // The remark across the width, on a row of its own.
        placeField(m_header, m_remark->objectName(), g.remark, g.rows[2], g.remark.width);
        usedRows = 3;
    }
    // With the third row unused the frame loses one row step: rows at 300, 700 and 1100 would take
    // 400 twips off. resizeEvent starts the line frames from the height set here.
    m_header->resize(m_header->width(), px(usedRows < 3 ? g.headerHeight - (g.rows[2] - g.rows[1]) : g.headerHeight));
    // The fields that stand in the first lines frame, on a strip that goes under its grid; they
    // follow the header's fields in the tab order.
    if (!m_kind.linesFrameFields.isEmpty()) {
        // The first lines frame does not exist yet, so the strip belongs to the window until
        // buildLinePanel(0) moves it over.
        m_fieldStrip = new QFrame(this);
        m_fieldStrip->setFrameShape(QFrame::NoFrame);
        static constexpr Place strip[] = {{60, 1020, 1980, 3030}, {3420, 4380, 1980, 6390}};
        for (int i = 0; i < m_kind.linesFrameFields.size() && i < 2; ++i)
            placeField(m_fieldStrip, m_kind.linesFrameFields[i], strip[i], 45, strip[i].width);
        m_fieldStrip->resize(px(6600), px(390));
    }
}

// The set number indexes both m_kind.lineSets and m_panels, so panels must be built in ascending
// order from 0. The handlers capture that number and not a pointer to the panel, because p is
// moved into m_panels at the end and the container may move its elements as it grows.
void DocWindow::buildLinePanel(int set) {
    const LineSetSpec& ls = m_kind.lineSets[set];
    LinePanel p;
    p.spec = &ls;
    p.model = std::make_unique<LineGridModel>(session::SlDecimals, session::JeDecimals);
    p.frame = new QGroupBox(ls.caption, this);
    p.frame->setObjectName(ls.frameObject);
    p.grid = new ::ui::Grid(p.frame);
    p.grid->setObjectName(ls.gridObject);
    p.grid->setFitsNumbers(true);  // an amount widens its column when the lines are shown
    p.grid->move(px(kGridLeft), px(kGridTop));
    p.totalFrame = new QFrame(p.frame);
    // The first frame carries no number and the second is "Fram2", since set 1 gives set + 1 = 2.
    p.totalFrame->setObjectName(set == 0 ? QStringLiteral("Fram") : QStringLiteral("Fram%1").arg(set + 1));
    p.totalFrame->setFrameShape(QFrame::NoFrame);
    p.totalFrame->resize(px(4200), px(390));
    // A set without a total object leaves p.total null. The code that shows, recomputes or places
    // totals tests for that, and new code must do the same.
    if (!ls.totalObject.isEmpty()) {
        addLabel(p.totalFrame, ls.totalLabel, 60, 45);
        p.total = new QLineEdit(p.totalFrame);
        p.total->setObjectName(ls.totalObject);
        p.total->setReadOnly(true);
        p.total->setFocusPolicy(Qt::NoFocus);
        p.total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = p.total->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Active, QPalette::ToolTipBase));
        p.total->setPalette(pal);
        p.total->setGeometry(px(1080), px(45), px(m_kind.docGeometry.totalWidth), px(300));
        ::ui::setNumberBox(p.total);
    }
    // With several line sets each frame holds its own line buttons, at the left under its grid;
    // with one they stand in the window's row of buttons.
    QWidget* buttonParent = m_kind.lineSets.size() > 1 ? static_cast<QWidget*>(p.frame) : this;
    const int width = m_kind.docGeometry.lineButtonWidth;
    p.add = makeButton(buttonParent, ls.addButton, ls.addCaption, width);
    p.modify = makeButton(buttonParent, ls.modifyButton, ls.modifyCaption, width);
    p.remove = makeButton(buttonParent, ls.removeButton, ls.removeCaption, width);
    if (set == 0 && m_fieldStrip) m_fieldStrip->setParent(p.frame);
    connect(p.add, &QPushButton::clicked, this, [this, set] { addLine(set); });
    connect(p.modify, &QPushButton::clicked, this, [this, set] { modifyLine(set); });
    connect(p.remove, &QPushButton::clicked, this, [this, set] { removeLine(set); });
    // A double click follows the state of the modify button, so it does nothing once a save has
    // disabled that button.
    connect(p.grid, &::ui::Grid::dblClick, this, [this, set] {
        if (m_panels[set].modify->isEnabled()) modifyLine(set);
    });
    connect(p.grid, &::ui::Grid::afterSort, this, [this, set] { linesSorted(set); });
    m_panels.push_back(std::move(p));
}

// The steps depend on each other: the hooks add to the header frame, the first panel takes over
// the field strip made with the header, and the button row and the tab order need the panels'
// buttons.
void DocWindow::build() {
    m_title = new QLabel(m_kind.docTitle, this);
    m_title->setObjectName(m_kind.titleObject);
    QFont tf(QStringLiteral("隶书"));
    tf.setFamilies(::ui::fontFamilies(QStringLiteral("隶书")));
    tf.setPointSizeF(21.75);
    m_title->setFont(tf);
    m_title->setAlignment(Qt::AlignCenter);
    const DocGeometry& g = m_kind.docGeometry;
    m_title->setGeometry(px(g.titleLeft), px(g.titleTop), px(g.titleWidth > 0 ? g.titleWidth : m_kind.clientWidth),
                         px(g.titleHeight));

    if (!m_kind.blankLabel.isEmpty()) (new QLabel(this))->setObjectName(m_kind.blankLabel);
    buildHeader();
    m_hooks->buildHeaderExtra(*this, m_header);
    for (int set = 0; set < m_kind.lineSets.size(); ++set) buildLinePanel(set);

    m_layout = makeButton(this, QStringLiteral("cmdbgsz"), QStringLiteral("表格设置(&G)"), g.lineButtonWidth);
    m_print = makeButton(this, QStringLiteral("cmddy"), QStringLiteral("打印(&P)"), g.lineButtonWidth);
    m_save = makeButton(this, QStringLiteral("cmdbc"), QStringLiteral("保存(&S)"), g.buttonWidth);
    m_exit = makeButton(this, QStringLiteral("cmdtc"), QStringLiteral("退出(&X)"), g.buttonWidth);
    if (!m_kind.hasLayoutButton) m_layout->hide();
    int left = g.linesLeft;
    int placed = 0;
    QVector<QWidget*> buttons;
    for (const LinePanel& p : m_panels) buttons << p.add << p.modify << p.remove;
    if (m_kind.hasLayoutButton) buttons << m_layout;
    buttons << m_print;
    // The left edges come from buttonLefts as long as it has entries; after that each button
    // follows the one before. With a button width of 1200 a button at 3000 puts the next at 3000 +
    // 1200 + 30 = 4230. The tops are set later by resizeEvent.
    for (QWidget* b : buttons) {
        if (b->parentWidget() != this) continue;  // placed in its frame
        if (placed < g.buttonLefts.size()) left = g.buttonLefts[placed++];
        b->move(px(left), b->y());
        left += g.lineButtonWidth + 30;
    }
    if (lineSetCount() > 1) scopeLineButtonKeys();

    // Tab order: the header fields in their places, the remark, the buttons from the left, then
    // the line grids; in some kinds the counterpart's button follows the buttons.
    QVector<QWidget*> order = m_headerOrder;
    QWidget* pickerLast = m_counterpart && m_kind.pickerButtonLast ? m_counterpart->button() : nullptr;
    // Taken out of its header place first, so that the button is not in the chain twice when it is
    // appended later.
    if (pickerLast) order.removeAll(pickerLast);
    order << buttons << m_save << m_exit;
    if (m_kind.tabTail.isEmpty()) {
        if (pickerLast) order << pickerLast;
        for (const LinePanel& p : m_panels) order << p.grid;
    } else {
        // Each widget found is moved from its present place to the end, so tabTail gives the
        // closing part of the order. In this branch the line grids, and a picker button removed
        // above, are in the chain only if tabTail names them.
        for (const QString& name : m_kind.tabTail)
            if (auto* w = findChild<QWidget*>(name)) {
                order.removeAll(w);
                order << w;
            }
    }
    ::ui::chainTabOrder(order);
    // The popup is created with the header and the line frames after it; a later sibling lies on
    // top, so the popup is raised above them.
    if (m_counterpart) m_counterpart->popup()->raise();

    connect(m_layout, &QPushButton::clicked, this, &DocWindow::changeLayout);
    connect(m_print, &QPushButton::clicked, this, [this] { printDocument(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // QComboBox emits activated only for a choice made by the user. Filling the lists or setting
    // an index in code therefore does not run these handlers, and load can restore a document
    // without opening an editor.
    for (int f = 0; f < int(m_warehouses.size()); ++f)
        connect(m_warehouses[f].combo, &QComboBox::activated, this, [this, f](int i) { chooseWarehouseOf(f, i); });
    connect(m_handler, &QComboBox::activated, this, &DocWindow::chooseHandler);
    if (m_type) connect(m_type, &QComboBox::activated, this, &DocWindow::chooseType);
    if (m_counterpart) {
        m_counterpart->hideOnBackgroundClicks(this);
        m_counterpart->hideOnBackgroundClicks(m_header);
    }

    ::ui::TextBoxOptions opt;
    opt.escapeCloses = false;
    opt.enterInLists = m_kind.enterInLists;
    ::ui::installTextBoxBehaviour(this, opt);
}

// The order counts. Columns and layouts come first because the lines are shown through them, and
// the lists are filled before editLoad, which looks up the stored names in them. showLines comes
// last, when the models are complete. Any m_editbz other than "Add" or "Edit" leaves the document
// empty, and save refuses it.
void DocWindow::load() {
    // A closed year's archive is never written (NzjzReadOnly).
    if (session::closedYearSession()) m_save->setEnabled(false);
    for (int set = 0; set < lineSetCount(); ++set) {
        LinePanel& p = m_panels[set];
        ::ui::InitGridStyle(*p.grid, 1, p.spec->gridColumns);
        // The model takes over the columns of the freshly styled grid; applyLayout then replaces
        // them if a stored layout applies.
        p.model->setColumns(p.grid->columns());
        applyLayout(set);
    }
    if (m_counterpart) m_counterpart->setUp();
    m_maker->setText(session::LoginCzyXm);
    if (m_type) {
        m_type->addItems({djKind(m_kind.code, 0).typeText, djKind(m_kind.code, 1).typeText});
        chooseType(0);
    }
    fillHandlers();
    for (int f = 0; f < warehouseCount(); ++f) fillWarehouses(f);
    if (m_editbz == QLatin1String("Add")) addLoad();
    else if (m_editbz == QLatin1String("Edit")) editLoad();
    showLines();
}

// The proposed number goes into the box and into m_keptNumber. The user may edit the box, but the
// kept copy is what document() passes on as autodjh and what a RestoreNumber refusal puts back.
// Without a database or a proposal both are empty.
void DocWindow::addLoad() {
    m_keptNumber.clear();
    if (std::optional<db::Connection> c = session::openYearDb())
        if (const std::optional<QString> n = DocNumbering::propose(*c, m_kind, session::LoginYwrq))
            m_keptNumber = *n;
    m_number->setText(m_keptNumber);
    m_date->setDate(session::LoginYwrq);
    m_id = 0;
}

// Fills the controls from the stored document; the lists must be filled already. The kept ids of
// the handler and the warehouses come from the document and not from the lists. When a stored name
// is no longer listed, findText gives -1 and the combo shows nothing, while the kept id stays set.
void DocWindow::editLoad() {
    LoadResult r;
    if (std::optional<db::Connection> c = session::openYearDb()) r = DocumentStore::load(*c, m_kind, m_id);
    else r.message = session::yearDbFailureText();
    if (r.status == LoadResult::Status::Gone) {
        ::ui::info(this, r.message);
        return;
    }
    if (r.status == LoadResult::Status::Failed) {
        // A document that could not be read is not written over.
        m_save->setEnabled(false);
        ::ui::info(this, r.message);
        return;
    }
    const DocHeader& h = r.document.header;
    m_number->setText(h.djh);
    m_keptNumber = h.autodjh;
    if (m_counterpart) m_counterpart->setTextKeepingId(h.counterpart.text, h.counterpart.id);
    if (h.ywrq.isValid()) m_date->setDate(h.ywrq);
    m_keptHandler = h.handler.id;
    // Only the fields stored with a value are shown: a Null maker keeps the operator's name.
    if (!r.nullColumns.contains(QStringLiteral("zdr"))) m_maker->setText(h.zdr);
    m_remark->setText(h.bz);
    for (int f = 0; f < warehouseCount(); ++f) {
        const Chosen wh = h.warehouses.value(f);
        m_warehouses[f].kept = wh.id;
        m_warehouses[f].combo->setCurrentIndex(m_warehouses[f].combo->findText(wh.text));
    }
    m_handler->setCurrentIndex(m_handler->findText(h.handler.text));
    // Every stored type except 0 is shown as the second one.
    if (m_type) chooseType(h.type == 0 ? 0 : 1);
    if (m_counterpart) m_counterpart->hidePopup();
    for (int set = 0; set < lineSetCount(); ++set) {
        LinePanel& p = m_panels[set];
        // This is the total stored with the document, not a fresh sum; recomputeTotal replaces it
        // once the lines change. A Null total leaves the box as it was built.
        if (p.total && !r.nullColumns.contains(p.spec->headerTotalColumn))
            p.total->setText(::ui::formatNumber(h.totals.value(set), session::JeDecimals));
        for (const DocLine& l : r.document.lineSets.value(set))
            p.model->appendLine(l, lineAmount(*p.spec, l, session::JeDecimals));
        p.model->renumber();
        // An empty set has no current line, written as -1; showLines then leaves the grid's own
        // row alone.
        p.model->setCurrent(p.model->lineCount() > 0 ? 0 : -1);
    }
    m_hooks->loadHeaderExtra(*this, r.document);
    // A save would drop the stored lines that cannot be shown.
    if (!r.saveAllowed()) {
        m_save->setEnabled(false);
        ::ui::info(this, r.message);
    }
}

// m_handlerIds runs parallel to the combo: entry i is the id of item i, so both must change
// together. The closing item for a new employee has id 0 and is recognised by chooseHandler
// through its position, so it must stay last. A query that fails part way keeps the rows read so
// far. The list ends with nothing selected, and m_keptHandler is left to the caller.
void DocWindow::fillHandlers() {
    m_handler->clear();
    m_handlerIds.clear();
    if (std::optional<db::Connection> c = session::openYearDb()) try {
            db::Recordset rs = c->query(QStringLiteral("SELECT id, ygmc FROM ygxxb ORDER BY id"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                m_handler->addItem(rs.value(1).toString());
                m_handlerIds << rs.value(0).toLongLong();
            }
        } catch (const db::DbError&) {
        }
    if (!m_readOnlyView) {
        m_handler->addItem(kNewHandlerItem);
        m_handlerIds << 0;
    }
    m_handler->setCurrentIndex(-1);
}

// Items and ids run parallel, with the item for a new warehouse last under id 0. The method clears
// the selection but does not touch w.kept, so a caller that refills a list must restore the choice
// or reset the kept id itself.
void DocWindow::fillWarehouses(int field) {
    // Each warehouse field keeps its own id list, so that a refill of one never shifts the
    // other's ids under its names.
    WarehouseField& w = m_warehouses[field];
    w.combo->clear();
    w.ids.clear();
    if (std::optional<db::Connection> c = session::openYearDb()) try {
            db::Recordset rs = c->query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                w.combo->addItem(rs.value(1).toString());
                w.ids << rs.value(0).toLongLong();
            }
        } catch (const db::DbError&) {
        }
    if (!m_readOnlyView) {
        w.combo->addItem(kNewWarehouseItem);
        w.ids << 0;
    }
    w.combo->setCurrentIndex(-1);
}

// Keeps the field's kept id in step with its combo. The last item, outside the read-only view,
// stands for a new warehouse: after the editor all lists are refilled, and this field ends without
// a choice, so the user still has to pick the new entry.
void DocWindow::chooseWarehouseOf(int field, int index) {
    if (field < 0 || field >= warehouseCount()) return;
    WarehouseField& w = m_warehouses[field];
    if (index < 0 || index >= w.ids.size()) return;
    // Remembered so that choosing the same warehouse again does not reread the book quantities.
    const std::optional<qint64> before = w.kept;
    if (!m_readOnlyView && index == w.ids.size() - 1) {
        masterdata::showSimpleEditor(masterdata::MasterKind::Warehouse, masterdata::EditMode::NewAdd,
                                     0, this);
        // The other fields get the new warehouse too and keep their choice.
        for (int f = 0; f < warehouseCount(); ++f) {
            WarehouseField& o = m_warehouses[f];
            const QString text = o.combo->currentText();
            fillWarehouses(f);
            // The choice is looked up by id, since a new row can shift the positions. It is
            // restored only if the item found also carries the text shown before; otherwise the
            // field stays empty and its id is dropped, so that no hidden id is saved under an
            // empty name.
            if (f != field && o.kept) {
                const int at = int(o.ids.indexOf(*o.kept));
                if (at >= 0 && o.combo->itemText(at) == text) o.combo->setCurrentIndex(at);
                else o.kept.reset();
            }
        }
        w.kept.reset();
        return;
    }
    w.combo->setCurrentIndex(index);
    w.kept = w.ids[index];
    // A count's lines hold the book quantities of its own warehouse.
    if (m_kind.editorStyle == EditorStyle::Count && field == 0 && w.kept != before) rereadBooks();
}

// Hands a copy of each panel's lines to CountLines and puts the lines back one by one with their
// amounts worked out again, then redoes the total. Without a database the lines go back as they
// were. Nothing happens while no warehouse with an id above 0 is chosen, and empty panels are
// skipped.
void DocWindow::rereadBooks() {
    const std::optional<qint64> ckid = m_warehouses[0].kept;
    if (!ckid || *ckid <= 0) return;
    for (int set = 0; set < lineSetCount(); ++set) {
        LinePanel& p = m_panels[set];
        if (p.model->lineCount() == 0) continue;
        QVector<DocLine> lines = p.model->lines();
        if (std::optional<db::Connection> c = session::openYearDb())
            CountLines::rereadBooks(*c, *ckid, lines, session::SlDecimals);
        for (int i = 0; i < lines.size(); ++i)
            p.model->replaceLine(i, lines[i], lineAmount(*p.spec, lines[i], session::JeDecimals));
        recomputeTotal(set);
    }
    showLines();
}

// The last item, outside the read-only view, adds an employee. The list is then refilled with
// nothing selected and the kept id is dropped, so the handler has to be chosen again.
void DocWindow::chooseHandler(int index) {
    if (index < 0 || index >= m_handlerIds.size()) return;
    if (!m_readOnlyView && index == m_handlerIds.size() - 1) {
        masterdata::showSimpleEditor(masterdata::MasterKind::Employee, masterdata::EditMode::NewAdd,
                                     0, this);
        fillHandlers();
        m_keptHandler.reset();
        return;
    }
    m_handler->setCurrentIndex(index);
    m_keptHandler = m_handlerIds[index];
}

// Runs for the user's choice and from load and editLoad. The index must be set before typeKind is
// called, because typeKind reads the combo. Only captions change here: m_kind and the panels stay,
// and the type reaches the save through the document's header. The loop stops at the shorter of
// the two line set lists.
void DocWindow::chooseType(int index) {
    if (!m_type || index < 0 || index >= m_type->count()) return;
    m_type->setCurrentIndex(index);
    const DjKind& k = typeKind();
    setWindowTitle(k.docCaption);
    m_title->setText(k.docTitle);
    for (int set = 0; set < lineSetCount() && set < k.lineSets.size(); ++set)
        m_panels[set].frame->setTitle(k.lineSets[set].caption);
}

// Called after the constructor, when the lists already hold their items for new entries, so these
// are removed here together with their ids. The flag keeps a later refill from adding them back.
// It also tells the choose methods that the last item is now an ordinary one.
void DocWindow::setReadOnlyView() {
    m_readOnlyView = true;
    m_save->setEnabled(false);
    m_layout->setEnabled(false);
    m_print->setEnabled(true);
    // Read-only: the lists offer no item that adds a warehouse or an employee, the pickers
    // (the counterpart's here, the goods' in the line editor) no add button.
    if (m_counterpart) m_counterpart->setPickerReadOnly(true);
    for (WarehouseField& w : m_warehouses)
        if (!w.ids.isEmpty() && w.combo->itemText(w.combo->count() - 1) == kNewWarehouseItem) {
            w.combo->removeItem(w.combo->count() - 1);
            w.ids.removeLast();
        }
    if (!m_handlerIds.isEmpty() && m_handler->itemText(m_handler->count() - 1) == kNewHandlerItem) {
        m_handler->removeItem(m_handler->count() - 1);
        m_handlerIds.removeLast();
    }
}

// A layout that applies no column leaves the present columns in place. The flag makes the next
// showLines hand the columns to the grid; until then only the model has them.
void DocWindow::applyLayout(int set) {
    LinePanel& p = m_panels[set];
    const print::AppliedLayout a = print::loadGridSetColumns(m_kind.docForm, p.spec->gridObject, p.model->columns());
    if (a.applied > 0) p.model->setColumns(a.columns);
    p.columnsChanged = true;
}

void DocWindow::showLines() {
    for (int set = 0; set < lineSetCount(); ++set) showLines(set);
}

// Rewrites the whole grid from the model, so the model must be up to date before the call. Redraw
// is switched back to its earlier state and not simply on, so a caller that had switched it off
// keeps it off.
void DocWindow::showLines(int set) {
    LinePanel& p = m_panels[set];
    ::ui::Grid& g = *p.grid;
    const LineGridModel& m = *p.model;
    const bool was = g.redraw();
    g.setRedraw(false);
    if (p.columnsChanged) {
        g.gridModel()->setColumns(m.columns());
        p.columnsChanged = false;
    }
    // Row 0 is the header, so line i stands in row i + 1: three lines make four rows.
    const int n = m.lineCount();
    g.gridModel()->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < m.columnCount(); ++c) g.gridModel()->setText(i + 1, c, m.cellText(i, c));
        g.gridModel()->setCellData(i + 1, 0, i);  // the line behind the row, for the sort
    }
    g.setRedraw(was);
    if (m.current() >= 0) g.setCurrentCell(m.current() + 1, 0);
}

// Brings the model into the order the user sorted the grid into. Each row still carries the index
// its line had before the sort: if rows 1 to 3 now hold 2, 0 and 1, the order passed on is {2, 0,
// 1}. The closing showLines writes fresh indexes 0, 1, 2 into the rows; without it the next sort
// would report stale ones.
void DocWindow::linesSorted(int set) {
    LinePanel& p = m_panels[set];
    QVector<int> order;
    for (int r = 1; r < p.grid->gridModel()->rows(); ++r)
        order << p.grid->gridModel()->cellData(r, 0).toInt();
    p.model->reorder(order);
    if (p.spec->renumberAfterSort) p.model->renumber();
    p.model->setCurrent(p.grid->row() - 1);
    showLines(set);
}

void DocWindow::syncCurrent(int set) { m_panels[set].model->setCurrent(m_panels[set].grid->row() - 1); }

// If the model gives no total, the box keeps its old text.
void DocWindow::recomputeTotal(int set) {
    LinePanel& p = m_panels[set];
    if (!p.total) return;
    if (const std::optional<double> t = p.model->total())
        p.total->setText(::ui::formatNumber(*t, session::JeDecimals));
}

bool DocWindow::lineButtonsAllowed() {
    // The count reads its book quantities from its warehouse: a warehouse must be chosen first.
    if (const std::optional<QString> refused = DocValidator::checkLineButtons(m_kind, document().header)) {
        ::ui::info(this, *refused);
        return false;
    }
    return true;
}

// The editor works on the panel's own model, so its changes are in place when it closes, and
// linesChanged lets the grid follow while it is open. The book quantities are tied to the first
// warehouse, the same one rereadBooks uses. The callers renew the total afterwards.
void DocWindow::openLineEditor(int set, bool modify) {
    const LineSetSpec& ls = m_kind.lineSets[set];
    LineEditorDialog editor(m_kind, modify ? QStringLiteral("Edit") : QStringLiteral("Add"), lines(set),
                            m_hooks.get(), this, set);
    editor.setWindowTitle(modify ? ls.editorModifyCaption : ls.editorAddCaption);
    editor.goods()->setPickerReadOnly(m_readOnlyView);
    if (!m_warehouses.empty()) editor.setBookWarehouse(m_warehouses[0].kept);
    connect(&editor, &LineEditorDialog::linesChanged, this, [this, set] { showLines(set); });
    ::ui::execDialog(editor);
}

// Goes by the line count after the editor has closed, so it needs no report of what was added.
// Where the kind makes the added line current, four lines give index 3. The numbers and the total
// are renewed before the grid is drawn.
void DocWindow::addLine(int set) {
    if (!lineButtonsAllowed()) return;
    syncCurrent(set);
    LineGridModel& m = lines(set);
    openLineEditor(set, false);
    const bool any = m.lineCount() > 0;
    if (any && m_kind.addedLineBecomesCurrent) m.setCurrent(m.lineCount() - 1);
    m.renumber();
    recomputeTotal(set);
    showLines(set);
    // Else the last line is brought into view; the current line stays.
    if (any && !m_kind.addedLineBecomesCurrent) {
        ::ui::Grid& g = *m_panels[set].grid;
        g.scrollTo(g.model()->index(m.lineCount() - 1, 0));
    }
}

// The test for a current line comes before the warehouse check, so that without a line nothing
// happens and no message appears.
void DocWindow::modifyLine(int set) {
    syncCurrent(set);
    if (lines(set).current() < 0) return;
    if (!lineButtonsAllowed()) return;
    openLineEditor(set, true);
    recomputeTotal(set);
    showLines(set);
}

void DocWindow::removeLine(int set) {
    syncCurrent(set);
    LineGridModel& m = lines(set);
    const int cur = m.current();
    if (cur < 0) return;
    if (!masterdata::confirmDelete(this, kRemoveLineQuestion)) return;
    m.removeLine(cur);
    // The line that moves up into the gap becomes current. Removing index 2 of three lines gives
    // min(2, 1) = 1, the new last line; removing the only line gives min(0, -1) = -1, no current
    // line.
    m.setCurrent(qMin(cur, m.lineCount() - 1));
    recomputeTotal(set);
    showLines(set);
}

// Takes a snapshot of the window. The shown texts go along with the kept ids, since a name alone
// does not tell which record was chosen. The line sets follow the panels, so set i belongs to
// m_kind.lineSets[i]. The hook comes last and finds the common fields already filled.
Document DocWindow::document() const {
    Document d;
    DocHeader& h = d.header;
    h.id = m_id;
    h.djh = m_number->text();
    h.autodjh = m_keptNumber;
    if (m_counterpart) h.counterpart = {m_counterpart->edit()->text(), m_counterpart->chosenId()};
    h.ywrq = m_date->date();
    h.handler = {m_handler->currentText(), m_keptHandler};
    for (const WarehouseField& w : m_warehouses) h.warehouses << Chosen{w.combo->currentText(), w.kept};
    h.zdr = m_maker->text();
    // The totals are the save's: the sums of the lines.
    for (const LinePanel& p : m_panels) d.lineSets << p.model->lines();
    h.bz = m_remark->text();
    h.type = m_type && m_type->currentIndex() == 1 ? 1 : 0;
    m_hooks->readHeaderExtra(*this, d);
    return d;
}

// Returns true only when the document has been stored. The test of the button also binds callers
// other than the button itself: a closed year, the read-only view, a failed load and an earlier
// save in this window all disable it.
bool DocWindow::save() {
    if (!m_save->isEnabled()) return false;
    Mode mode;
    if (m_editbz == QLatin1String("Add")) mode = Mode::Add;
    else if (m_editbz == QLatin1String("Edit")) mode = Mode::Edit;
    else return false;
    const Document d = document();
    // The kind's own check runs before a connection is opened, so a refusal here costs no database
    // access.
    if (const std::optional<QString> refused = m_hooks->extraCheck(*this, d)) {
        ::ui::info(this, *refused);
        return false;
    }
    SaveOptions opt;
    opt.openYear = !session::closedYearSession();
    core::OutcomeOf<DocSaved> o;
    // The row of the type the window shows (damage or overflow).
    const DjKind& row = djKind(m_kind.code, d.header.type);
    if (std::optional<db::Connection> c = session::openYearDb()) o = DocumentSaver(*c).save(row, mode, d, opt);
    else o.message = session::yearDbFailureText();
    // Every message comes after the commit or the rollback, never while a write is open.
    if (!o.ok()) {
        if (!o.message.isEmpty()) ::ui::info(this, o.message);
        // A refusal can ask for a repair of the form: the counterpart is emptied, or the number
        // box gets m_keptNumber back. The focus is set after the message and the repair, on the
        // control named by the outcome, if there is one.
        if (o.refusal) {
            const Refusal& r = *o.refusal;
            if (r.fix == Fix::ClearCounterpart && m_counterpart) m_counterpart->setText(QString());
            if (r.fix == Fix::RestoreNumber) m_number->setText(m_keptNumber);
        }
        if (QWidget* f = o.focus.isEmpty() ? nullptr : findChild<QWidget*>(o.focus))
            f->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The id is stored in the member and in the property before saved is emitted, so a receiver
    // that reads the window finds the right one. For a new document it replaces the 0 from
    // addLoad.
    m_id = o.id;
    setProperty(m_kind.idMember.toUtf8().constData(), m_id);
    m_saved = true;
    ::ui::info(this, kSaved);
    readOnlyAfterSave();
    emit saved(m_id);
    return true;
}

// Printing, the layout and leaving stay possible. Disabling m_save also makes save() return at
// once, so one window stores its document a single time; disabling the modify buttons stops the
// double click as well.
void DocWindow::readOnlyAfterSave() {
    QVector<QWidget*> off{m_save, m_handler, m_maker, m_number, m_remark, m_date};
    for (const LinePanel& p : m_panels) off << p.add << p.modify << p.remove;
    for (const WarehouseField& w : m_warehouses) off << w.combo;
    if (m_type) off << m_type;
    for (QWidget* w : off) w->setEnabled(false);
    if (m_counterpart) {
        m_counterpart->edit()->setEnabled(false);
        m_counterpart->button()->setEnabled(false);
    }
}

// A kind without a counterpart counts as having one chosen. The permission rests on the first line
// set's count. A kind with its own form branches off to printAssemblyForm; the others print the
// first line set through PrintGrid with the header texts.
bool DocWindow::printDocument() {
    const bool chosen = !m_counterpart || m_counterpart->chosenId().has_value();
    if (!DocPrintTexts::canPrintDocument(m_kind, lines(0).lineCount(), chosen)) return false;
    if (m_kind.printStyle == PrintStyle::OwnForm) return printAssemblyForm();
    DocPrintInput in;
    if (m_counterpart) {
        in.counterpartText = m_counterpart->edit()->text();
        // Details are read only for counterparts kept in wldwb. If the database cannot be opened
        // or read, they stay empty and printing goes on.
        if (m_kind.counterpart->table == QLatin1String("wldwb"))
            if (std::optional<db::Connection> c = session::openYearDb()) try {
                    in.details = DocumentStore::partnerDetails(*c, *m_counterpart->chosenId());
                } catch (const db::DbError&) {
                }
    }
    in.djh = m_number->text();
    in.date = m_date->date();
    in.maker = m_maker->text();
    in.handler = m_handler->currentText();
    if (m_type) in.typeText = m_type->currentText();
    for (const WarehouseField& w : m_warehouses) in.warehouseTexts << w.combo->currentText();
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = m_kind.docForm;
    req.texts = toPrintTexts(DocPrintTexts::documentTexts(m_kind, in));
    req.partnerChosen = chosen;
    return print::PrintGrid(this, lines(0), req);
}

// With a single line set the second total is empty and the first set is passed in both places; an
// index of 1 would have no panel behind it.
bool DocWindow::printAssemblyForm() {
    AssemblyPrintInput in;
    in.djh = m_number->text();
    in.date = m_date->date();
    in.warehouseText = m_warehouses.empty() ? QString() : m_warehouses[0].combo->currentText();
    in.beforeTotalText = totalBox(0) ? totalBox(0)->text() : QString();
    in.afterTotalText = lineSetCount() > 1 && totalBox(1) ? totalBox(1)->text() : QString();
    in.handler = m_handler->currentText();
    in.maker = m_maker->text();
    return printAssemblyDocument(this, in, lines(0), lines(lineSetCount() > 1 ? 1 : 0));
}

void DocWindow::changeLayout() {
    // The lines stay in memory while the layout changes, never in a shared table: only the columns are new.
    if (print::showGridSetDialog(this, m_kind.docForm, kLayoutGridName)) applyLayout(0);
    lines(0).renumber();
    showLines();
}

void DocWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After a save the box is disabled and could not take the focus.
    if (m_counterpart && m_counterpart->edit()->isEnabled())
        m_counterpart->edit()->setFocus(Qt::OtherFocusReason);
}

// Reckons in twips from the window's outer size and converts to pixels only when placing. A place
// that would come out at or below zero is not applied, so in a very small window the controls keep
// their last position or size.
void DocWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize o = ::ui::outerTwips(*this);
    const int W = o.width(), H = o.height();
    const int framesWidth = W - 300;
    // Reckoned from the right: a window 12000 wide with exit and save buttons of 1200 puts exit at
    // 12000 - 1200 - 250 = 10550 and save at 10550 - 1200 - 30 = 9320.
    const int exitLeft = W - ::ui::twips(m_exit->width()) - 250;
    if (exitLeft > 0) {
        m_exit->move(px(exitLeft), m_exit->y());
        const int saveLeft = exitLeft - ::ui::twips(m_save->width()) - 30;
        if (saveLeft > 0) m_save->move(px(saveLeft), m_save->y());
        const int printLeft = saveLeft - ::ui::twips(m_print->width()) - 30;
        if (m_kind.printFollowsRightEdge && printLeft > 0) m_print->move(px(printLeft), m_print->y());
    }
    // One top serves all the buttons that are direct children of the window. Those in the header
    // or in a lines frame are not found by the search and keep to their own frame.
    const int top = H - kButtonHeight - 700;
    if (top > 0)
        for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) b->move(b->x(), px(top));
    // The line frames share the height between the header and the buttons, one under the other.
    const int n = lineSetCount();
    const DocGeometry& g = m_kind.docGeometry;
    // The header's height is read from the widget, because buildHeader may have made it lower than
    // the kind's figure.
    const int linesTop = g.headerTop + ::ui::twips(m_header->height()) + g.linesGap;
    const int framesHeight = H - g.linesHeightLess;
    if (framesHeight <= 0 || framesWidth <= 0 || n == 0) return;
    // Gaps of 60 twips lie between the frames: a height of 6060 for two sets gives (6060 - 60) / 2
    // = 3000 each, and the second frame starts 3060 below the first.
    const int each = (framesHeight - (n - 1) * 60) / n;
    for (int set = 0; set < n; ++set) {
        LinePanel& p = m_panels[set];
        p.frame->setGeometry(px(g.linesLeft), px(linesTop + set * (each + 60)), px(framesWidth), px(each));
        // Under the grid: the frame's own line buttons at the left, the fields of the strip, the
        // total at the right (one line set: at the left).
        const bool own = p.add->parentWidget() == p.frame;
        const bool under = p.total || own || (set == 0 && m_fieldStrip);
        // Anything under the grid costs 900 twips instead of 400. A frame of 3000 then has a grid
        // of 2100, which ends at 270 + 2100 = 2370, above the strip at 3000 - 500 = 2500.
        const int gridHeight = each - (under ? 900 : 400);
        if (framesWidth - 250 > 0 && gridHeight > 0) p.grid->resize(px(framesWidth - 250), px(gridHeight));
        const int strip = each - 500;
        if (strip > 0) {
            int x = kGridLeft;
            if (own)
                for (QPushButton* b : {p.add, p.modify, p.remove}) {
                    b->move(px(x), px(strip + 15));
                    x += g.lineButtonWidth + 30;
                }
            if (set == 0 && m_fieldStrip) m_fieldStrip->move(px(kGridLeft), px(strip));
            // With line buttons at the left the total moves to the right end: a frame 11700 wide
            // and a total frame of 4200 give 11700 - 130 - 4200 = 7370.
            const int totalLeft = own ? framesWidth - 130 - ::ui::twips(p.totalFrame->width()) : kGridLeft;
            p.totalFrame->move(px(totalLeft), px(strip));
        }
        // An empty total frame is hidden, as it could lie over the field strip, which uses the
        // same left edge.
        p.totalFrame->setVisible(p.total != nullptr);
    }
}

// Several frames carry line buttons with the same Alt keys: a key acts on the buttons of the
// frame that holds the focus; elsewhere it moves the focus from one such button to the next.
void DocWindow::scopeLineButtonKeys() {
    for (LinePanel& p : m_panels)
        for (QPushButton* b : {p.add, p.modify, p.remove}) b->installEventFilter(this);
}

// Qt marks a shortcut event as ambiguous when several widgets answer to the same key, and may
// deliver it to a button of the wrong frame. The filter then finds which of the three buttons was
// meant and clicks its counterpart in the frame with the focus. All other events, and keys pressed
// with the focus outside the line frames, go to the base class.
bool DocWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return QDialog::eventFilter(watched, event);
    // The button's place among its frame's three, and the frame holding the focus.
    int role = -1;
    for (const LinePanel& p : m_panels) {
        const QPushButton* own[] = {p.add, p.modify, p.remove};
        for (int r = 0; r < 3; ++r)
            if (own[r] == watched) role = r;
    }
    const QWidget* focus = QApplication::focusWidget();
    for (const LinePanel& p : m_panels) {
        if (role < 0 || !focus || !p.frame->isAncestorOf(focus)) continue;
        QPushButton* target = role == 0 ? p.add : role == 1 ? p.modify : p.remove;
        // A disabled target gets no click, but the event still counts as handled, so the key does
        // not jump to another frame's button.
        if (target->isEnabled()) target->animateClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Loads the document as for editing, and takes the save and the items for new entries away before
// the window is shown. Messages from loading therefore appear ahead of the window. The window
// lives on the stack and ends with the call.
void showDocumentReadOnly(const DjKind& kind, qint64 id, QWidget* parent) {
    DocWindow w(kind, QStringLiteral("Edit"), id, parent);
    w.setReadOnlyView();
    ::ui::execDialog(w);
}

}  // namespace documents
