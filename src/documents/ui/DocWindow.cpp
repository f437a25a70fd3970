#include "documents/ui/DocWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Session.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocPrintTexts.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/TypeAheadQuery.h"
#include "documents/ui/DocHooks.h"
#include "documents/ui/DocUi.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/TypeAheadField.h"
#include "masterdata/MasterListWindow.h"
#include "masterdata/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/Fonts.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/ListLayout.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;

// Designed places in twips of the client area; rows of the header frame.
constexpr int kHeaderLeft = 60, kHeaderTop = 840, kHeaderWidth = 12555, kHeaderHeight = 1560;
constexpr int kRow1 = 240, kRow2 = 660, kRow3 = 1080;
constexpr int kLinesLeft = 60, kLinesTop = 2460;
constexpr int kGridLeft = 120, kGridTop = 270;
constexpr int kLineButtonWidth = 1335, kButtonWidth = 1215, kButtonHeight = 420;
const QString kLayoutGridName = QStringLiteral("VsFlexGrid1");  // as the layout dialog is given it
const QString kGridName = QStringLiteral("VSFlexGrid1");
const QString kRemoveLineQuestion = QStringLiteral("确实要删除你选中的记录吗");

TypeAheadSource counterpartSource(const DjKind& kind) {
    const CounterpartSpec& cp = *kind.counterpart;
    TypeAheadSource s;
    s.search = [&kind](const QString& t) { return TypeAheadQuery::counterpart(kind, t); };
    s.all = [&kind] { return TypeAheadQuery::counterpartAll(kind); };
    s.headers = [&kind](db::Connection& c) { return TypeAheadQuery::counterpartHeaders(c, kind); };
    s.codeField = cp.codeColumn;
    s.nameField = cp.nameColumn;
    s.picker = cp.picker;
    const bool department = cp.pickerResult == PickerResult::Department;
    s.pickerResult = [department]() -> std::optional<PickedRecord> {
        const QString name = department ? session::XzBmmc : session::XzDwmc;
        if (name.isEmpty()) return std::nullopt;
        return PickedRecord{department ? session::XzBmId : session::XzDwId, name, QString()};
    };
    return s;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(px(width), px(kButtonHeight));
    return b;
}

}  // namespace

DocWindow::DocWindow(const DjKind& kind, const QString& editbz, qint64 id, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_hooks(docHooksFor(kind)),
      m_editbz(editbz),
      m_id(id),
      m_lines(session::SlDecimals, session::JeDecimals) {
    setObjectName(kind.docForm);
    setWindowTitle(kind.docCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    build();
    resize(px(kind.clientWidth), px(kind.clientHeight));
    load();
    setProperty(kind.idMember.toUtf8().constData(), m_id);
}

DocWindow::~DocWindow() = default;

void DocWindow::build() {
    m_title = new QLabel(m_kind.docTitle, this);
    m_title->setObjectName(m_kind.titleObject);
    QFont tf(QStringLiteral("隶书"));
    tf.setFamilies(::ui::fontFamilies(QStringLiteral("隶书")));
    tf.setPointSizeF(21.75);
    m_title->setFont(tf);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(0, px(150), px(m_kind.clientWidth), px(600));

    m_header = new QGroupBox(this);
    m_header->setObjectName(QStringLiteral("Frame1"));
    m_header->setGeometry(px(kHeaderLeft), px(kHeaderTop), px(kHeaderWidth), px(kHeaderHeight));

    // Row 1: counterpart, date, number.
    if (m_kind.counterpart) {
        const CounterpartSpec& cp = *m_kind.counterpart;
        addLabel(m_header, cp.label, 120, kRow1);
        m_counterpart = new TypeAheadField(counterpartSource(m_kind), m_header, this, cp.fieldObject,
                                           cp.buttonObject, QStringLiteral("VSFlexGrid2"));
        m_counterpart->edit()->setGeometry(px(1080), px(kRow1), px(3315), px(300));
        m_counterpart->button()->setGeometry(px(4110), px(kRow1 + 30), px(255), px(255));
        m_counterpart->button()->raise();
        m_counterpart->setPopupGeometry({m_kind.popupLeft, m_kind.popupTop, 5505, 2085});
        addMark(m_header, 4440, kRow1);
    }
    addLabel(m_header, m_kind.dateLabel, 4800, kRow1);
    m_date = new QDateEdit(m_header);
    m_date->setObjectName(QStringLiteral("dtpdqrq"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setDate(session::LoginYwrq.isValid() ? session::LoginYwrq : QDate::currentDate());
    m_date->setGeometry(px(5820), px(kRow1), px(1980), px(300));
    addLabel(m_header, m_kind.numberLabel, 8400, kRow1);
    m_number = new QLineEdit(m_header);
    m_number->setObjectName(QStringLiteral("txtdjh"));
    m_number->setMaxLength(50);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setGeometry(px(9360), px(kRow1), px(3000), px(300));

    // Row 2: warehouse, handler, maker.
    const WarehouseSpec& wh = m_kind.warehouse();
    addLabel(m_header, wh.label, 120, kRow2);
    m_warehouse = new QComboBox(m_header);
    m_warehouse->setObjectName(wh.comboObject);
    m_warehouse->setEditable(false);
    m_warehouse->setGeometry(px(1080), px(kRow2), px(3315), px(300));
    addMark(m_header, 4440, kRow2);
    addLabel(m_header, m_kind.handlerLabel, 4800, kRow2);
    m_handler = new QComboBox(m_header);
    m_handler->setObjectName(QStringLiteral("cbojbr"));
    m_handler->setEditable(false);
    m_handler->setGeometry(px(5820), px(kRow2), px(1980), px(300));
    addMark(m_header, 7830, kRow2);
    addLabel(m_header, m_kind.makerLabel, 8400, kRow2);
    m_maker = new QLineEdit(m_header);
    m_maker->setObjectName(QStringLiteral("txtzdr"));
    m_maker->setMaxLength(m_kind.makerMaxLength);
    m_maker->setGeometry(px(9360), px(kRow2), px(3000), px(300));

    // Row 3: remark.
    addLabel(m_header, m_kind.remarkLabel, 120, kRow3);
    m_remark = new QLineEdit(m_header);
    m_remark->setObjectName(QStringLiteral("txtbz"));
    if (m_kind.remarkMaxLength > 0) m_remark->setMaxLength(m_kind.remarkMaxLength);
    m_remark->setGeometry(px(1080), px(kRow3), px(11280), px(300));

    m_hooks->buildHeaderExtra(*this, m_header);

    // The lines frame: the line grid and the total.
    const LineSetSpec& ls = m_kind.lines();
    m_linesFrame = new QGroupBox(ls.caption, this);
    m_linesFrame->setObjectName(ls.frameObject);
    m_linesFrame->move(px(kLinesLeft), px(kLinesTop));
    m_grid = new ::ui::Grid(m_linesFrame);
    m_grid->setObjectName(ls.gridObject);
    m_grid->move(px(kGridLeft), px(kGridTop));
    m_totalFrame = new QFrame(m_linesFrame);
    m_totalFrame->setObjectName(QStringLiteral("Fram"));
    m_totalFrame->setFrameShape(QFrame::NoFrame);
    m_totalFrame->resize(px(4200), px(390));
    if (!ls.totalObject.isEmpty()) {
        addLabel(m_totalFrame, ls.totalLabel, 60, 45);
        m_total = new QLineEdit(m_totalFrame);
        m_total->setObjectName(ls.totalObject);
        m_total->setReadOnly(true);
        m_total->setFocusPolicy(Qt::NoFocus);
        m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = m_total->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Active, QPalette::ToolTipBase));
        m_total->setPalette(p);
        m_total->setGeometry(px(1080), px(45), px(2700), px(300));
    }

    m_add = makeButton(this, ls.addButton, ls.addCaption, kLineButtonWidth);
    m_modify = makeButton(this, ls.modifyButton, ls.modifyCaption, kLineButtonWidth);
    m_remove = makeButton(this, ls.removeButton, ls.removeCaption, kLineButtonWidth);
    m_layout = makeButton(this, QStringLiteral("cmdbgsz"), QStringLiteral("表格设置(&G)"), kLineButtonWidth);
    m_print = makeButton(this, QStringLiteral("cmddy"), QStringLiteral("打印(&P)"), kLineButtonWidth);
    m_save = makeButton(this, QStringLiteral("cmdbc"), QStringLiteral("保存(&S)"), kButtonWidth);
    m_exit = makeButton(this, QStringLiteral("cmdtc"), QStringLiteral("退出(&X)"), kButtonWidth);
    int left = kLinesLeft;
    for (QPushButton* b : {m_add, m_modify, m_remove, m_layout, m_print}) {
        b->move(px(left), b->y());
        left += kLineButtonWidth + 30;
    }
    if (!m_kind.hasLayoutButton) m_layout->hide();

    // Tab order: counterpart, its button, date, number, warehouse, handler, maker, remark, the
    // buttons from the left, then the line grid; in some kinds the counterpart's button follows
    // the buttons.
    QVector<QWidget*> order;
    const bool pickerLast = m_kind.pickerButtonLast;
    if (m_counterpart) order << m_counterpart->edit();
    if (m_counterpart && !pickerLast) order << m_counterpart->button();
    order << m_date << m_number << m_warehouse << m_handler << m_maker << m_remark << m_add
          << m_modify << m_remove << m_layout << m_print << m_save << m_exit;
    if (m_counterpart && pickerLast) order << m_counterpart->button();
    order << m_grid;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    if (m_counterpart) m_counterpart->popup()->raise();

    connect(m_add, &QPushButton::clicked, this, &DocWindow::addLine);
    connect(m_modify, &QPushButton::clicked, this, &DocWindow::modifyLine);
    connect(m_remove, &QPushButton::clicked, this, &DocWindow::removeLine);
    connect(m_layout, &QPushButton::clicked, this, &DocWindow::changeLayout);
    connect(m_print, &QPushButton::clicked, this, [this] { printDocument(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_warehouse, &QComboBox::activated, this, &DocWindow::chooseWarehouse);
    connect(m_handler, &QComboBox::activated, this, &DocWindow::chooseHandler);
    connect(m_grid, &::ui::Grid::dblClick, this, [this] {
        if (m_modify->isEnabled()) modifyLine();
    });
    connect(m_grid, &::ui::Grid::afterSort, this, &DocWindow::linesSorted);
    if (m_counterpart) {
        m_counterpart->hideOnBackgroundClicks(this);
        m_counterpart->hideOnBackgroundClicks(m_header);
    }

    ::ui::TextBoxOptions opt;
    opt.escapeCloses = false;
    ::ui::installTextBoxBehaviour(this, opt);
}

void DocWindow::load() {
    // A closed year's archive is never written (NzjzReadOnly).
    if (masterdata::closedYearSession()) m_save->setEnabled(false);
    ::ui::InitGridStyle(*m_grid, 1, m_kind.lines().gridColumns);
    m_lines.setColumns(m_grid->columns());
    applyLayout();
    if (m_counterpart) m_counterpart->setUp();
    m_maker->setText(session::LoginCzyXm);
    fillHandlers();
    fillWarehouses();
    if (m_editbz == QLatin1String("Add")) addLoad();
    else if (m_editbz == QLatin1String("Edit")) editLoad();
    showLines();
}

void DocWindow::addLoad() {
    m_keptNumber.clear();
    if (std::optional<db::Connection> c = masterdata::openYearDb())
        if (const std::optional<QString> n = DocNumbering::propose(*c, m_kind, session::LoginYwrq))
            m_keptNumber = *n;
    m_number->setText(m_keptNumber);
    m_date->setDate(session::LoginYwrq);
    m_id = 0;
}

void DocWindow::editLoad() {
    LoadResult r;
    if (std::optional<db::Connection> c = masterdata::openYearDb()) r = DocumentStore::load(*c, m_kind, m_id);
    else r.message = kOperationFailed;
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
    const Chosen wh = h.warehouses.value(0);
    m_keptWarehouse = wh.id;
    if (h.ywrq.isValid()) m_date->setDate(h.ywrq);
    m_keptHandler = h.handler.id;
    m_maker->setText(h.zdr);
    if (m_total) m_total->setText(::ui::formatNumber(h.totals.value(0), session::JeDecimals));
    m_remark->setText(h.bz);
    m_warehouse->setCurrentIndex(m_warehouse->findText(wh.text));
    m_handler->setCurrentIndex(m_handler->findText(h.handler.text));
    if (m_counterpart) m_counterpart->hidePopup();
    for (const DocLine& l : r.document.lines())
        m_lines.appendLine(l, lineAmount(l.sl, l.dj, session::JeDecimals));
    m_lines.renumber();
    m_lines.setCurrent(m_lines.lineCount() > 0 ? 0 : -1);
    m_hooks->loadHeaderExtra(*this, r.document);
    // R48: a save would drop the stored lines that cannot be shown.
    if (!r.saveAllowed()) {
        m_save->setEnabled(false);
        ::ui::info(this, r.message);
    }
}

void DocWindow::fillHandlers() {
    m_handler->clear();
    m_handlerIds.clear();
    if (std::optional<db::Connection> c = masterdata::openYearDb()) try {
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

void DocWindow::fillWarehouses() {
    m_warehouse->clear();
    m_warehouseIds.clear();
    if (std::optional<db::Connection> c = masterdata::openYearDb()) try {
            db::Recordset rs = c->query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                m_warehouse->addItem(rs.value(1).toString());
                m_warehouseIds << rs.value(0).toLongLong();
            }
        } catch (const db::DbError&) {
        }
    if (!m_readOnlyView) {
        m_warehouse->addItem(kNewWarehouseItem);
        m_warehouseIds << 0;
    }
    m_warehouse->setCurrentIndex(-1);
}

void DocWindow::chooseWarehouse(int index) {
    if (index < 0 || index >= m_warehouseIds.size()) return;
    if (!m_readOnlyView && index == m_warehouseIds.size() - 1) {
        masterdata::showSimpleEditor(masterdata::MasterKind::Warehouse, masterdata::EditMode::NewAdd,
                                     0, this);
        fillWarehouses();
        m_keptWarehouse.reset();
        return;
    }
    m_warehouse->setCurrentIndex(index);
    m_keptWarehouse = m_warehouseIds[index];
}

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

void DocWindow::setReadOnlyView() {
    m_readOnlyView = true;
    m_save->setEnabled(false);
    m_layout->setEnabled(false);
    m_print->setEnabled(true);
    // R39: the lists offer no item that adds a warehouse or an employee.
    if (!m_warehouseIds.isEmpty() && m_warehouse->itemText(m_warehouse->count() - 1) == kNewWarehouseItem) {
        m_warehouse->removeItem(m_warehouse->count() - 1);
        m_warehouseIds.removeLast();
    }
    if (!m_handlerIds.isEmpty() && m_handler->itemText(m_handler->count() - 1) == kNewHandlerItem) {
        m_handler->removeItem(m_handler->count() - 1);
        m_handlerIds.removeLast();
    }
}

void DocWindow::applyLayout() {
    const print::AppliedLayout a = print::loadGridSetColumns(m_kind.docForm, kGridName, m_lines.columns());
    if (a.applied > 0) m_lines.setColumns(a.columns);
    m_columnsChanged = true;
}

void DocWindow::showLines() {
    ::ui::Grid& g = *m_grid;
    const bool was = g.redraw();
    g.setRedraw(false);
    if (m_columnsChanged) {
        g.setColumns(m_lines.columns());
        m_columnsChanged = false;
    }
    const int n = m_lines.lineCount();
    g.setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < m_lines.columnCount(); ++c) g.setText(i + 1, c, m_lines.cellText(i, c));
        g.setCellData(i + 1, 0, i);  // the line behind the row, for the sort
    }
    g.setRedraw(was);
    if (m_lines.current() >= 0) g.setCurrentCell(m_lines.current() + 1, 0);
}

void DocWindow::linesSorted() {
    QVector<int> order;
    for (int r = 1; r < m_grid->rows(); ++r) order << m_grid->cellData(r, 0).toInt();
    m_lines.reorder(order);
    m_lines.renumber();
    m_lines.setCurrent(m_grid->row() - 1);
    showLines();
}

void DocWindow::syncCurrent() { m_lines.setCurrent(m_grid->row() - 1); }

void DocWindow::recomputeTotal() {
    if (!m_total) return;
    if (const std::optional<double> t = m_lines.total())
        m_total->setText(::ui::formatNumber(*t, session::JeDecimals));
}

void DocWindow::openLineEditor(bool modify) {
    LineEditorDialog editor(m_kind, modify ? QStringLiteral("Edit") : QStringLiteral("Add"), m_lines,
                            m_hooks.get(), this);
    editor.setWindowTitle(modify ? m_kind.lines().editorModifyCaption : m_kind.lines().editorAddCaption);
    connect(&editor, &LineEditorDialog::linesChanged, this, &DocWindow::showLines);
    ::ui::execDialog(editor);
}

void DocWindow::addLine() {
    openLineEditor(false);
    if (m_lines.lineCount() > 0) m_lines.setCurrent(m_lines.lineCount() - 1);
    m_lines.renumber();
    recomputeTotal();
    showLines();
}

void DocWindow::modifyLine() {
    syncCurrent();
    if (m_lines.current() < 0) return;
    openLineEditor(true);
    recomputeTotal();
    showLines();
}

void DocWindow::removeLine() {
    syncCurrent();
    const int cur = m_lines.current();
    if (cur < 0) return;
    if (!masterdata::confirmDelete(this, kRemoveLineQuestion)) return;
    m_lines.removeLine(cur);
    m_lines.setCurrent(qMin(cur, m_lines.lineCount() - 1));
    recomputeTotal();
    showLines();
}

Document DocWindow::document() const {
    Document d;
    DocHeader& h = d.header;
    h.id = m_id;
    h.djh = m_number->text();
    h.autodjh = m_keptNumber;
    if (m_counterpart) h.counterpart = {m_counterpart->edit()->text(), m_counterpart->chosenId()};
    h.ywrq = m_date->date();
    h.handler = {m_handler->currentText(), m_keptHandler};
    h.warehouses = {Chosen{m_warehouse->currentText(), m_keptWarehouse}};
    h.zdr = m_maker->text();
    if (m_total)
        if (const std::optional<double> t = ::ui::parseNumber(m_total->text().trimmed())) h.totals = {*t};
    h.bz = m_remark->text();
    d.lineSets = {m_lines.lines()};
    m_hooks->readHeaderExtra(*this, d);
    return d;
}

bool DocWindow::save() {
    if (!m_save->isEnabled()) return false;
    Mode mode;
    if (m_editbz == QLatin1String("Add")) mode = Mode::Add;
    else if (m_editbz == QLatin1String("Edit")) mode = Mode::Edit;
    else return false;
    const Document d = document();
    if (const std::optional<QString> refused = m_hooks->extraCheck(*this, d)) {
        ::ui::info(this, *refused);
        return false;
    }
    SaveOptions opt;
    opt.openYear = !masterdata::closedYearSession();
    opt.quantityDecimals = session::SlDecimals;
    opt.amountDecimals = session::JeDecimals;
    SaveOutcome o;
    if (std::optional<db::Connection> c = masterdata::openYearDb()) o = DocumentSaver(*c).save(m_kind, mode, d, opt);
    else o.message = kOperationFailed;
    // Every message comes after the commit or the rollback (R4).
    if (!o.ok()) {
        if (!o.message.isEmpty()) ::ui::info(this, o.message);
        if (o.refusal) {
            const Refusal& r = *o.refusal;
            if (r.fix == Fix::ClearCounterpart && m_counterpart) m_counterpart->setText(QString());
            if (r.fix == Fix::RestoreNumber) m_number->setText(m_keptNumber);
            if (QWidget* f = r.focusObject.isEmpty() ? nullptr : findChild<QWidget*>(r.focusObject))
                f->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    m_id = o.id;
    setProperty(m_kind.idMember.toUtf8().constData(), m_id);
    m_saved = true;
    ::ui::info(this, kSaved);
    readOnlyAfterSave();
    emit saved(m_id);
    return true;
}

void DocWindow::readOnlyAfterSave() {
    for (QWidget* w : QVector<QWidget*>{m_save, m_add, m_modify, m_remove, m_warehouse, m_handler,
                                        m_maker, m_number, m_remark, m_date})
        w->setEnabled(false);
    if (m_counterpart) {
        m_counterpart->edit()->setEnabled(false);
        m_counterpart->button()->setEnabled(false);
    }
}

bool DocWindow::printDocument() {
    const bool chosen = !m_counterpart || m_counterpart->chosenId().has_value();
    if (!DocPrintTexts::canPrintDocument(m_kind, m_lines.lineCount(), chosen)) return false;
    DocPrintInput in;
    if (m_counterpart) {
        in.counterpartText = m_counterpart->edit()->text();
        if (m_kind.counterpart->table == QLatin1String("wldwb"))
            if (std::optional<db::Connection> c = masterdata::openYearDb()) try {
                    in.details = DocumentStore::partnerDetails(*c, *m_counterpart->chosenId());
                } catch (const db::DbError&) {
                }
    }
    in.djh = m_number->text();
    in.date = m_date->date();
    in.maker = m_maker->text();
    in.handler = m_handler->currentText();
    in.warehouseTexts = {m_warehouse->currentText()};
    print::PrintRequest req;
    req.formName = m_kind.docForm;
    req.texts = toPrintTexts(DocPrintTexts::documentTexts(m_kind, in));
    req.partnerChosen = chosen;
    return print::PrintGrid(this, m_lines, req);
}

void DocWindow::changeLayout() {
    // The lines stay in memory while the layout changes (R17): only the columns are new.
    if (print::showGridSetDialog(this, m_kind.docForm, kLayoutGridName)) applyLayout();
    m_lines.renumber();
    showLines();
}

void DocWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_counterpart && m_counterpart->edit()->isEnabled())
        m_counterpart->edit()->setFocus(Qt::OtherFocusReason);
}

void DocWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize o = ::ui::outerTwips(*this);
    const int W = o.width(), H = o.height();
    const int framesWidth = W - 300;
    if (framesWidth > 0) {
        m_linesFrame->resize(px(framesWidth), m_linesFrame->height());
        if (framesWidth - 250 > 0) m_grid->resize(px(framesWidth - 250), m_grid->height());
    }
    const int exitLeft = W - ::ui::twips(m_exit->width()) - 250;
    if (exitLeft > 0) {
        m_exit->move(px(exitLeft), m_exit->y());
        const int saveLeft = exitLeft - ::ui::twips(m_save->width()) - 30;
        if (saveLeft > 0) m_save->move(px(saveLeft), m_save->y());
    }
    const int top = H - ::ui::twips(m_add->height()) - 700;
    if (top > 0)
        for (QPushButton* b : {m_add, m_modify, m_remove, m_layout, m_print, m_save, m_exit})
            b->move(b->x(), px(top));
    const int framesHeight = H - 3800;
    if (framesHeight > 0) {
        m_linesFrame->resize(m_linesFrame->width(), px(framesHeight));
        if (framesHeight - 500 > 0) m_totalFrame->move(px(kGridLeft), px(framesHeight - 500));
        if (framesHeight - 900 > 0) m_grid->resize(m_grid->width(), px(framesHeight - 900));
    }
}

void showDocumentReadOnly(const DjKind& kind, qint64 id, QWidget* parent) {
    DocWindow w(kind, QStringLiteral("Edit"), id, parent);
    w.setReadOnlyView();
    ::ui::execDialog(w);
}

}  // namespace documents
