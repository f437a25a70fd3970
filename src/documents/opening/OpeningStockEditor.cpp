/*
 * Edits one opening stock entry: goods item, warehouse, quantity and price, with the amount worked
 * out. Typing in the name box queries matching goods into a drop-down grid, and taking a row there
 * or using the picker fills the goods fields. The ids of the goods item and the warehouse are kept
 * beside the visible texts in m_spid and m_ckid, and the save reads them from there, so code that
 * changes a text must keep its id in step. A save checks the form, writes, reads the row back and
 * sends it out by signal, after which the dialog closes or is cleared for another entry.
 */
#include "documents/opening/OpeningStockEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ParseId.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "documents/engine/TypeAheadQuery.h"
#include "documents/opening/OpeningEditorParts.h"
#include "documents/opening/OpeningTexts.h"
#include "ui/ArrowNav.h"
#include "core/SessionYear.h"
#include "masterdata/SimpleEditor.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/FixedDialog.h"
#include "ui/MessageService.h"
#include "ui/NumberBox.h"
#include "ui/NumberFormat.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"

namespace documents::opening {

namespace {

using ui::px;

const QString kEdit = QStringLiteral("Edit");

// Up from the quantity and the price to the goods name; Right at the end of the quantity to the
// price; Left at the start of the price to the quantity.
const ui::ArrowMoves kQtyMoves{QStringLiteral("txtsl"), QStringLiteral("txtspmc"), {}, {},
                                       QStringLiteral("txtdj")};
const ui::ArrowMoves kPriceMoves{QStringLiteral("txtdj"), QStringLiteral("txtspmc"), {},
                                         QStringLiteral("txtsl"), {}};

// The object name is more than a label: the arrow moves name their targets by it, and eventFilter
// finds them with findChild.
QLineEdit* box(const QString& name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// build must run before load, which writes into the widgets.
OpeningStockEditor::OpeningStockEditor(const QString& editbz, qint64 qckcid, QWidget* parent)
    : QDialog(parent), m_editbz(editbz), m_qckcid(qckcid) {
    setObjectName(kStockEditorForm);
    ui::fixedDialog(this);
    build();
    load();
}

void OpeningStockEditor::build() {
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    // Lets eventFilter see presses on the frame, which hide the drop-down.
    m_frame->installEventFilter(this);
    auto* g = new QGridLayout(m_frame);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(10);

    m_name = box(QStringLiteral("txtspmc"), m_frame);
    ui::setMaxChars(m_name, 50);
    m_pick = new QPushButton(QStringLiteral(">"), m_frame);
    m_pick->setObjectName(QStringLiteral("cmdspmc"));
    m_pick->setFixedWidth(22);
    auto* star = new QLabel(QStringLiteral("*"), m_frame);
    star->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(0);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_pick);
    nameRow->addSpacing(3);
    nameRow->addWidget(star);

    m_spec = box(QStringLiteral("txtggxh"), m_frame);
    displayOnly(m_spec, Qt::AlignCenter, false);
    m_warehouse = new QComboBox(m_frame);
    m_warehouse->setObjectName(QStringLiteral("cbockmc"));
    m_warehouse->setEditable(false);
    m_unit = box(QStringLiteral("txtdw"), m_frame);
    displayOnly(m_unit, Qt::AlignCenter, false);
    m_qty = box(QStringLiteral("txtsl"), m_frame);
    ui::setMaxChars(m_qty, 20);
    m_price = box(QStringLiteral("txtdj"), m_frame);
    ui::setMaxChars(m_price, 50);
    m_amount = box(QStringLiteral("txthj"), m_frame);
    m_amount->setReadOnly(true);
    m_amount->setEnabled(false);
    for (QLineEdit* b : {m_qty, m_price, m_amount}) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setNumericField(m_qty);
    ui::setNumericField(m_price);
    ui::setNumberBox(m_amount);

    g->addWidget(fieldLabel(QStringLiteral("商品名称："), m_frame, QStringLiteral("lblspmc")), 0, 0);
    g->addLayout(nameRow, 0, 1, 1, 3);
    g->addWidget(fieldLabel(QStringLiteral("规格型号："), m_frame, QStringLiteral("lblggxh")), 0, 4);
    g->addWidget(m_spec, 0, 5);
    g->addWidget(fieldLabel(QStringLiteral("所在仓库："), m_frame, QStringLiteral("lblckmc")), 1, 0);
    g->addWidget(m_warehouse, 1, 1, 1, 3);
    g->addWidget(fieldLabel(QStringLiteral("单  位："), m_frame, QStringLiteral("lbldw")), 1, 4);
    g->addWidget(m_unit, 1, 5);
    g->addWidget(fieldLabel(QStringLiteral("期初数量："), m_frame, QStringLiteral("lblsl")), 2, 0);
    g->addWidget(m_qty, 2, 1);
    g->addWidget(fieldLabel(QStringLiteral("期初单价："), m_frame, QStringLiteral("lbldj")), 2, 2);
    g->addWidget(m_price, 2, 3);
    g->addWidget(fieldLabel(QStringLiteral("期初金额："), m_frame, QStringLiteral("lblhj")), 2, 4);
    g->addWidget(m_amount, 2, 5);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);

    const OkExitButtons buttons = layOutEditor(this, m_frame, 9300);
    m_ok = buttons.ok;
    m_exit = buttons.exit;
    chainTabOrder({m_name, m_pick, m_warehouse, m_qty, m_price, m_amount, m_ok, m_exit});

    // The grid is a child of the dialog, not of the frame, and belongs to no layout, so it can lie
    // over the fields. showDropDown places it.
    m_dropDown = new ui::Grid(this);
    m_dropDown->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_dropDown->installEventFilter(this);
    m_dropDown->hide();

    // textChanged also fires when code sets the text, which is why setNameHeld needs m_hold. The
    // textEdited signal below fires for the user's edits alone, so a name set by code leaves
    // m_spid untouched.
    connect(m_name, &QLineEdit::textChanged, this, &OpeningStockEditor::nameChanged);
    // A name typed over a chosen goods item drops the choice.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_spid.clear(); });
    ui::setEnterAction(m_name, [this] {
        // More than one row means there is a match below the header; without one, Enter takes
        // nothing.
        if (m_dropDown->gridModel()->rows() > 1) takeRow(m_dropDown->row());
    });
    connect(m_pick, &QPushButton::clicked, this, &OpeningStockEditor::pickGoods);
    // activated fires for a choice by the user and not for setCurrentIndex, so load and
    // fillWarehouses can move the box without changing m_ckid.
    connect(m_warehouse, &QComboBox::activated, this, &OpeningStockEditor::warehouseChosen);
    connect(m_qty, &QLineEdit::textChanged, this, &OpeningStockEditor::calcLineAmount);
    connect(m_price, &QLineEdit::textChanged, this, &OpeningStockEditor::calcLineAmount);
    connect(m_dropDown, &QAbstractItemView::clicked, this, [this] { takeRow(m_dropDown->row()); });
    connect(m_ok, &QPushButton::clicked, this, &OpeningStockEditor::save);

    // Installed before the shared behaviour, so that its focus colour and selection come first.
    for (QLineEdit* b : {m_name, m_qty, m_price}) b->installEventFilter(this);
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
}

// The order matters: the drop-down is set up before the name is written, because that write fills
// it, and the warehouses are listed before the stored one is looked up by name. The zeros give a
// new entry its starting values and stay in Edit mode where the stored field is Null.
void OpeningStockEditor::load() {
    // An archive is never written.
    if (session::closedYearSession()) m_ok->setEnabled(false);
    setupDropDown();
    fillWarehouses();
    m_amount->setText(ui::formatAmount(0));
    m_qty->setText(ui::formatQuantity(0));
    m_price->setText(ui::formatAmount(0));
    if (m_editbz == kEdit) {
        const std::optional<Row> r =
            readYearRow([this](db::Connection& c) { return OpeningStockQuery::entry(c, m_qckcid); });
        if (!r) {
            ui::info(this, kOperationWrong);
        } else {
            const auto has = [&r](const char* f) { return !r->value(QString::fromLatin1(f)).isNull(); };
            const auto get = [&r](const char* f) { return r->value(QString::fromLatin1(f)); };
            // The name is written as if typed, so that the drop-down holds its matches.
            if (has("spmc")) m_name->setText(get("spmc").toString());
            if (has("spid")) m_spid = get("spid").toString();
            if (has("ggxh")) m_spec->setText(get("ggxh").toString());
            if (has("spdw")) m_unit->setText(get("spdw").toString());
            if (has("ckid")) m_ckid = get("ckid").toString();
            // A name that is not in the box gives -1, which leaves the box without a choice.
            if (has("ckmc")) m_warehouse->setCurrentIndex(m_warehouse->findText(get("ckmc").toString()));
            if (has("qcsl")) m_qty->setText(ui::formatQuantity(get("qcsl").toDouble()));
            if (has("qcdj")) m_price->setText(ui::formatAmount(get("qcdj").toDouble()));
        }
    }
    // Writing the stored name above may have shown the drop-down, so it is hidden again before the
    // user sees the dialog.
    hideDropDown();
    m_name->setFocus();
}

// Prepares the grid with a header row and four columns. The captions come from the database; when
// it cannot be opened or read they stay empty and the drop-down still works as a grid.
void OpeningStockEditor::setupDropDown() {
    ui::InitGridStyle(*m_dropDown, 1, 4);
    QStringList headers{QString(), QString(), QString(), QString()};
    if (std::optional<db::Connection> c = session::openYearDb()) {
        try {
            headers = TypeAheadQuery::goodsHeaders(*c);
        } catch (const db::DbError&) {
        }
    }
    static const int widths[] = {0, 1400, 1500, 2400};
    for (int col = 0; col < 4; ++col) {
        // value() gives an empty text for a column beyond the end of the list, so a short header
        // list does no harm.
        m_dropDown->gridModel()->setCaption(col, headers.value(col));
        m_dropDown->gridModel()->setHeaderAlignment(col, Qt::AlignCenter);
        m_dropDown->gridModel()->setColAlignment(
            col, col == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        m_dropDown->gridModel()->setColWidth(col, widths[col]);
    }
    m_dropDown->gridModel()->setColHidden(0, true);
    // Column 0 holds the ids: a sort by a header keeps them.
    m_dropDown->setRenumberAfterSort(false);
}

void OpeningStockEditor::zcx_Vs1wgfz(const SqlQuery& query) {
    // Cutting back to the header row first means that a failed or empty query leaves no matches of
    // an earlier text behind.
    m_dropDown->gridModel()->setRows(1);
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return;
    db::Recordset rs;
    try {
        rs = c->query(query.sql, query.params);
    } catch (const db::DbError&) {
        return;
    }
    if (rs.recordCount() == 0) return;
    m_dropDown->setRedraw(false);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int row = m_dropDown->gridModel()->addRow();
        int col = 0;
        // takeRow relies on this order: the id in column 0 and the name in column 3.
        for (const char* f : {"id", "pysz", "spbh", "spmc"})
            m_dropDown->gridModel()->setText(row, col++, textOf(rs.value(QString::fromLatin1(f))));
    }
    m_dropDown->setRedraw(true);
    // Makes the first match current, so that Enter in the name box takes it without a move into
    // the grid.
    m_dropDown->setCurrentCell(1, 0);
}

// Keeps m_ckIds in step with the items of the box, index by index. Warehouses with the ids 3 and 7
// give {3, 7, 0}, where the last item is the one that adds a new warehouse and 0 is its id. If the
// read fails, that item is still there. The box ends without a choice, whatever it showed before.
void OpeningStockEditor::fillWarehouses() {
    m_warehouse->clear();
    m_ckIds.clear();
    if (std::optional<db::Connection> c = session::openYearDb()) {
        try {
            db::Recordset rs = c->query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                m_warehouse->addItem(rs.text(QStringLiteral("ckmc")));
                m_ckIds.append(rs.value(QStringLiteral("id")).toLongLong());
            }
        } catch (const db::DbError&) {
        }
    }
    m_warehouse->addItem(kAddNewWarehouse);
    m_ckIds.append(0);
    m_warehouse->setCurrentIndex(-1);
}

void OpeningStockEditor::warehouseChosen(int index) {
    // The box shows names, so the id is taken by position from m_ckIds.
    m_ckid = QString::number(m_ckIds.value(index));
    // Past this line the last item was chosen. m_ckid is then "0", and since the refill leaves the
    // box without a choice, the user still has to pick the warehouse just added.
    if (index != m_warehouse->count() - 1) return;
    masterdata::showSimpleEditor(masterdata::MasterKind::Warehouse, masterdata::EditMode::NewAdd, 0, this);
    fillWarehouses();
}

void OpeningStockEditor::nameChanged(const QString& text) {
    // Set while code writes a name that is already decided; a search would open the drop-down
    // again.
    if (m_hold) return;
    const std::optional<SqlQuery> q = TypeAheadQuery::goods(text);
    // No query for this text means there is nothing to search for, so the list goes away.
    if (!q) {
        hideDropDown();
        return;
    }
    showDropDown();
    zcx_Vs1wgfz(*q);
}

// Writes the name without starting a search. m_hold is dropped right after, so that the user's
// next keystroke searches again.
void OpeningStockEditor::setNameHeld(const QString& name) {
    m_hold = true;
    m_name->setText(name);
    m_hold = false;
}

// Takes a match from the drop-down. The grid supplies name and id, while unit, specification and
// price are read from the goods item itself. If that read finds nothing, those boxes and the focus
// stay as they were.
void OpeningStockEditor::takeRow(int row) {
    // Row 0 is the header, and an empty list has no other row.
    if (row < 1 || row >= m_dropDown->gridModel()->rows()) return;
    setNameHeld(m_dropDown->gridModel()->text(row, 3));
    m_spid = m_dropDown->gridModel()->text(row, 0);
    std::optional<Row> goods;
    if (std::optional<db::Connection> c = session::openYearDb()) {
        try {
            db::Recordset rs = c->query(QStringLiteral("SELECT spdw, ggxh, ysrkj FROM spxxb WHERE id = ?"),
                                        {m_spid.toLongLong()});
            // The values are read by position, so they must follow the column order of the SELECT.
            if (rs.recordCount() > 0)
                goods = Row{{"spdw", rs.value(0)}, {"ggxh", rs.value(1)}, {"ysrkj", rs.value(2)}};
        } catch (const db::DbError&) {
        }
    }
    if (goods) {
        m_unit->setText(textOf(goods->value("spdw")));
        m_spec->setText(textOf(goods->value("ggxh")));
        // A goods item without a preset price hands over 0.
        const QVariant price = goods->value("ysrkj");
        m_price->setText(ui::formatAmount(price.isNull() ? 0.0 : price.toDouble()));
        m_qty->setFocus();
    }
    hideDropDown();
}

// Takes a goods item from the picker, which hands its choice over in the session's Xz fields. A
// return without a name counts as no choice and leaves the boxes alone.
void OpeningStockEditor::pickGoods() {
    const bool chosen = core::runPicker(QStringLiteral("frmxz_sp"), this) && !session::XzSpmc.isEmpty();
    if (chosen) {
        setNameHeld(session::XzSpmc);
        const std::optional<qint64> id = core::parseId(session::XzSpId);
        // An id that cannot be parsed clears m_spid, so the id of the previous goods item never
        // stays under the new name.
        m_spid = id ? QString::number(*id) : QString();
        m_unit->setText(session::XzSpdw);
        m_spec->setText(session::XzGgxh);
        m_price->setText(ui::formatAmount(session::XzYsrkj));
        m_qty->setFocus();
    }
    hideDropDown();
}

// Runs on each change of quantity or price, including those made by load, takeRow and pickGoods.
void OpeningStockEditor::calcLineAmount() { showLineAmount(this, *m_qty, *m_price, m_amount); }

void OpeningStockEditor::showDropDown() {
    // The box sits inside the frame, so its lower edge is mapped to the dialog's coordinates,
    // which the grid uses. The height is capped to end 4 pixels above the dialog's bottom: in a
    // dialog 300 high with the edge at 60, at most 236 remain.
    const QPoint at = m_name->mapTo(this, QPoint(0, m_name->height()));
    // Over the fields below the name box, inside the dialog.
    m_dropDown->setGeometry(at.x(), at.y(), px(5300) + 22, qMin(px(2100), height() - at.y() - 4));
    m_dropDown->show();
    m_dropDown->raise();
}

void OpeningStockEditor::hideDropDown() { m_dropDown->hide(); }

// Handles the frame, the name, quantity and price boxes and the drop-down in one place. Returning
// true swallows the event; returning false passes it on, so the shared text box behaviour and the
// widget itself still get it.
bool OpeningStockEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame && event->type() == QEvent::MouseButtonPress) {
        hideDropDown();
        return false;
    }
    if (event->type() == QEvent::FocusOut && (watched == m_qty || watched == m_price)) {
        auto* b = static_cast<QLineEdit*>(watched);
        // Rewrites a number in its display format on leaving the box. Text that is no number stays
        // as typed, and the check at the save deals with it.
        if (const std::optional<double> v = ui::parseNumber(b->text()))
            b->setText(b == m_qty ? ui::formatQuantity(*v) : ui::formatAmount(*v));
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == m_name) {
        // The key still reaches the box afterwards, and the shorter text shows the list again if
        // it gives a query.
        if (k->key() == Qt::Key_Backspace) hideDropDown();
        if (k->key() == Qt::Key_Down && k->modifiers() == Qt::NoModifier) {
            // Focus moves only into a list that is already visible. With an empty name, the first
            // Down therefore opens the list of all goods and the second one enters it.
            if (m_dropDown->isVisible()) m_dropDown->setFocus();
            if (m_name->text().trimmed().isEmpty()) {
                showDropDown();
                zcx_Vs1wgfz(TypeAheadQuery::goodsAll());
            }
            return true;
        }
        return false;
    }
    if (watched == m_dropDown) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            takeRow(m_dropDown->row());
            return true;
        }
        // Row 1 is the first match, so Up from there leads back to the name box instead of the
        // header.
        if (k->key() == Qt::Key_Up && m_dropDown->row() == 1) {
            m_name->setFocus();
            return true;
        }
        return false;
    }
    if ((watched == m_qty || watched == m_price) && k->modifiers() == Qt::NoModifier) {
        const QString target =
            ui::arrowTarget(watched == m_qty ? kQtyMoves : kPriceMoves, k->key(), *static_cast<QLineEdit*>(watched));
        // An empty target means that the key is no move from here, for instance Left in the middle
        // of the price, and the box moves its cursor as usual.
        if (!target.isEmpty()) {
            if (auto* w = findChild<QWidget*>(target)) w->setFocus();
            return true;
        }
    }
    return false;
}

// Covers presses that reach the dialog itself, as eventFilter does for those on the frame.
void OpeningStockEditor::mousePressEvent(QMouseEvent* event) {
    hideDropDown();
    QDialog::mousePressEvent(event);
}

// Reads the row by m_qckcid, so save must store the id of the outcome before calling this.
Row OpeningStockEditor::savedRow(const OpeningStockEntry& e) const {
    const std::optional<Row> r =
        readYearRow([this](db::Connection& c) { return OpeningStockQuery::savedRow(c, m_qckcid); });
    if (r) return *r;
    // The entry as written, when it cannot be read back.
    return Row{{"id", m_qckcid},         {"ckid", e.ckid},
               {"spid", e.spid},         {"qcsl", e.qcsl},
               {"qcdj", e.qcdj},         {"spmc", m_name->text()},
               {"ckmc", m_warehouse->currentText()}, {"ggxh", m_spec->text()},
               {"spdw", m_unit->text()}};
}

void OpeningStockEditor::save() {
    // Repeats the check that disables the OK button in load, so a call that does not come from the
    // button writes nothing either.
    if (session::closedYearSession()) return;
    const OpeningStockService service(session::JeDecimals);
    const OpeningStockForm form{m_name->text(), m_spid,         m_warehouse->currentText(),
                                m_ckid,         m_qty->text(), m_price->text()};
    OpeningStockEntry e;
    core::IdOutcome out = service.check(form, &e);
    const bool edit = m_editbz == kEdit;
    // The lambda reads e, which check has filled. On false the save ends here: no signal is sent
    // and the input stays in the dialog.
    if (!writeChecked(this, out, [&](db::Transaction& tx) {
            return edit ? service.replace(tx, m_qckcid, e) : service.add(tx, e);
        }))
        return;
    // For a new entry this is the id of the inserted row. The mode is decided by m_editbz and not
    // by this id, so a further save in the same dialog adds another row.
    m_qckcid = out.id;
    const Row row = savedRow(e);
    if (edit) {
        emit rowChanged(row);
        ui::info(this, kModified);
        accept();
        return;
    }
    // Sent before the question, so the row is reported whichever answer follows.
    emit rowAdded(row);
    if (ui::askYesNo(this, kAddedAskAnother, ui::Icon::Information)) clearForNext();
    else accept();
}

// Readies the dialog for another entry. The warehouse and m_ckid stay, so several goods items can
// be entered for one warehouse in a row.
void OpeningStockEditor::clearForNext() {
    m_name->clear();
    // clear() does not fire textEdited, so the id has to be dropped here as well.
    m_spid.clear();
    m_unit->clear();
    m_qty->clear();
    m_price->clear();
    // Comes after quantity and price, because clearing those runs calcLineAmount on this box.
    m_amount->clear();
    m_name->setFocus();
}

}  // namespace documents::opening
