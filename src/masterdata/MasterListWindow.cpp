/*
 * Runs a list window whose captions, SQL and delete rules come from a kind definition. The
 * constructor starts the query for every record before it builds the controls, and the first fill
 * takes that query over. Later fills, from refresh, search or a new column layout, go through the
 * virtual fill(), so a subclass can redirect them. Adding and editing are left to subclass
 * editors, while a delete runs here: checks, question, transaction, then removal of the one grid
 * row. m_idCol links the grid to the database and has to be looked up again whenever the column
 * layout changes.
 */
#include "masterdata/MasterListWindow.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>

#include "core/ParseId.h"
#include "core/Write.h"
#include "masterdata/ListFill.h"
#include "masterdata/MasterSearchDialog.h"
#include "core/Session.h"
#include "core/SessionYear.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/ListLayout.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"

namespace masterdata {

namespace {
using ui::px;
}  // namespace

// The answer is read from clickedButton(), not from what execDialog returns. Escape or the title
// bar's close button counts as Cancel in a QMessageBox, so both give false.
bool confirmDelete(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kConfirmTitle, text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Only the captions change; the buttons stay the standard Ok and Cancel, which is why the
    // lookup at the end still finds them.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Ok);
    ui::execDialog(box);
    return box.clickedButton() == box.button(QMessageBox::Ok);
}

// m_k is a reference, so the kind definition must outlive the window.
MasterListWindow::MasterListWindow(const MasterKindDef& kind, QWidget* parent)
    : QWidget(parent), m_k(kind), m_store(kind, session::closedYearSession()) {
    const ListDef& l = m_k.list;
    // Every record, the first fill: stepped while the window builds itself.
    const ListQuery all = allRecords();
    // Begun before any widget exists, so the query is already under way while the controls are
    // built; fill() collects it through takeOpening().
    m_opening = session::beginOnYearDb(all.sql, all.params);
    setObjectName(l.formName);
    setWindowTitle(l.caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (l.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);

    m_body = new QSplitter(Qt::Horizontal, this);
    // Neither the pane nor the grid can be dragged down to nothing.
    m_body->setChildrenCollapsible(false);
    m_grid = new ui::Grid(m_body);
    m_grid->setObjectName(l.gridName);
    m_grid->setFitsNumbers(true);  // a number widens its column when the list is filled
    m_body->addWidget(m_grid);

    connect(addButton(Button::Add, l.addName, l.addCaption, 1275), &QPushButton::clicked, this,
            &MasterListWindow::addRecords);
    connect(addButton(Button::Modify, l.modifyName, l.modifyCaption, 1275), &QPushButton::clicked,
            this, &MasterListWindow::modifyRecord);
    connect(addButton(Button::Delete, l.deleteName, l.deleteCaption, 1275), &QPushButton::clicked,
            this, &MasterListWindow::deleteRecord);
    connect(addButton(Button::Find, l.findName, l.findCaption, 1155), &QPushButton::clicked, this,
            &MasterListWindow::find);
    connect(addButton(Button::Refresh, "cmdsx", QStringLiteral("刷新(&R)"), 1155),
            &QPushButton::clicked, this, &MasterListWindow::refresh);
    // Without this button the map has no Export entry and button(Button::Export) gives nullptr,
    // which callers have to allow for.
    if (l.exportButton)
        connect(addButton(Button::Export, "cmddc", QStringLiteral("导出(&T)"), 1155),
                &QPushButton::clicked, this, &MasterListWindow::exportGrid);
    connect(addButton(Button::Print, "cmddy", QStringLiteral("打印(&P)"), 1155),
            &QPushButton::clicked, this, &MasterListWindow::printGrid);
    connect(addButton(Button::Exit, "cmdtc", QStringLiteral("退出(&X)"), 1155),
            &QPushButton::clicked, this, &MasterListWindow::closeWindow);
    connect(addButton(Button::GridSettings, l.gridSettingsName, QStringLiteral("表格设置(&G)"), 1305),
            &QPushButton::clicked, this, &MasterListWindow::gridSettings);
    // A closed year's archive is read-only: nothing is deleted there.
    if (m_store.readOnly()) button(Button::Delete)->setEnabled(false);

    m_path = new QLabel(l.pathCaption, this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    // A double click obeys the state of the Modify button, so it opens no editor while the buttons
    // still wait for the first fill.
    connect(m_grid, &ui::Grid::dblClick, this, [this] {
        if (button(Button::Modify)->isEnabled()) modifyRecord();
    });

    // The order matters: the default style and column count come first, the stored layout then
    // replaces them, and only after that can the id column be found and the cells be filled by
    // column key.
    ui::InitGridStyle(*m_grid, 1, l.gridColumnCount);
    print::LoadGridSet(*m_grid, l.formName, l.gridName);
    findIdColumn();
    if (l.fillOnFirstActivation) {
        // Grid settings stay usable because they do not need the records; activate() enables the
        // others.
        for (QPushButton* b : m_buttons)
            if (b != button(Button::GridSettings)) b->setEnabled(false);
    } else {
        // During construction the virtual fill() resolves to this class's version, so a subclass
        // override is not reached by this first fill.
        fillAll();
        // Marks the first fill as done, so that showing the window later does not read the records
        // a second time.
        m_activated = true;
    }
    // The window is still hidden, so Qt delivers the resize event before it is first shown. By
    // then construction is over, and layoutControls() reaches a subclass override.
    resize(px(12000), px(8000));
}

// Export may be absent and is skipped by the null test. Delete is switched off again after the
// loop, since enabling the whole set would otherwise open it for a closed year.
void MasterListWindow::setButtonsEnabled(bool enabled) {
    for (Button b : {Button::Add, Button::Modify, Button::Delete, Button::Find, Button::Refresh,
                     Button::Export, Button::Print, Button::Exit})
        if (QPushButton* w = button(b)) w->setEnabled(enabled);
    if (m_store.readOnly()) button(Button::Delete)->setEnabled(false);
}

// The flag is set before the repaint and the fill, so a second call, whether queued or arriving in
// the meantime, returns at once instead of filling twice.
void MasterListWindow::activate() {
    if (m_activated) return;
    m_activated = true;
    // The window stands drawn before the records are read.
    if (isVisible()) repaint();
    fillAll();
    setButtonsEnabled(true);
}

void MasterListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Activated once it is on screen, so that it is painted before a long read.
    if (!m_activated) QTimer::singleShot(0, this, &MasterListWindow::activate);
}

void MasterListWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A second way into activate() beside showEvent(). Both may queue a timer for the same
    // opening; the flag in activate() makes the later one harmless.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated)
        QTimer::singleShot(0, this, &MasterListWindow::activate);
}

// setParent() hides a widget in Qt, hence the explicit show(). The splitter is hidden together
// with any pane in it, so setPane() has no visible effect after this.
void MasterListWindow::moveGridInto(QWidget* container) {
    m_grid->setParent(container);
    m_grid->show();
    m_body->hide();
}

QPushButton* MasterListWindow::addButton(Button b, const QString& name, const QString& caption,
                                         int widthTwips) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFixedSize(px(widthTwips), px(420));
    m_buttons.insert(b, button);
    return button;
}

// Starts from -1 so that a layout without an id column does not keep the old position. Should the
// key occur twice, the last column wins.
void MasterListWindow::findIdColumn() {
    m_idCol = -1;
    for (int c = 0; c < m_grid->gridModel()->cols(); ++c)
        if (m_grid->gridModel()->colKey(c) == QLatin1String("id")) m_idCol = c;
}

void MasterListWindow::fillAll() { fill(allRecords()); }

void MasterListWindow::fill(const ListQuery& query) {
    // The local pointer keeps the started query alive until fillByKeys has returned, and leaves
    // m_opening empty. Later fills therefore pass a null pointer and read with their own query.
    const std::unique_ptr<db::StartedQuery> opening = takeOpening();
    fillByKeys(*m_grid, query, listFillOptions(m_k), opening.get());
}

void MasterListWindow::refresh() { fillAll(); }

// Row 0 is the header, so fewer than two rows means an empty list. Callers treat nullopt as
// nothing to act on.
std::optional<qint64> MasterListWindow::currentId() const {
    if (m_grid->gridModel()->rows() < 2 || m_idCol < 0) return std::nullopt;
    const int row = m_grid->row();
    if (row < 1) return std::nullopt;
    return core::parseId(m_grid->gridModel()->text(row, m_idCol));
}

void MasterListWindow::appendRecord(const Record& r) {
    appendUnnumbered(r);
    ui::NumberGridRows(*m_grid);
}

// Column 0 is skipped here. A key for which listCellText gives no text leaves the new cell as
// addRow() made it.
int MasterListWindow::appendUnnumbered(const Record& r) {
    const int row = m_grid->gridModel()->addRow();
    for (int c = 1; c < m_grid->gridModel()->cols(); ++c)
        if (const auto text = listCellText(m_k, m_grid->gridModel()->colKey(c), r))
            m_grid->gridModel()->setText(row, c, *text);
    return row;
}

void MasterListWindow::patchCurrentRow(const Record& r) {
    const int row = m_grid->row();
    if (row < 1) return;
    for (int c = 1; c < m_grid->gridModel()->cols(); ++c) {
        const QString key = m_grid->gridModel()->colKey(c);
        // These columns keep their present text after an edit, even when the record brings a value
        // for them.
        if (m_k.keptOnEdit.contains(key)) continue;
        if (const auto text = listCellText(m_k, key, r)) m_grid->gridModel()->setText(row, c, *text);
    }
}

// The subclass's editor adds its rows while it is open, possibly several. Once it has closed, the
// cursor goes to the last row, and one numbering pass covers them all, including those from
// appendUnnumbered().
void MasterListWindow::addRecords() {
    if (!addAllowed()) return;
    openAddEditor();
    if (m_grid->gridModel()->rows() > 1) m_grid->setCurrentCell(m_grid->gridModel()->rows() - 1, 0);
    ui::NumberGridRows(*m_grid);
}

void MasterListWindow::modifyRecord() {
    if (const std::optional<qint64> id = currentId()) openEditEditor(*id);
}

// There are two separate questions: d.question comes before anything is read, d.confirmation after
// the in-use checks. A kind may define either, both or neither; with an empty confirmation the
// separate check is skipped, and removeRecord() alone decides inside the transaction.
void MasterListWindow::deleteRecord() {
    if (m_grid->gridModel()->rows() <= 1 || m_grid->row() < 1) return;
    if (m_store.readOnly()) return;
    const DeleteDef& d = m_k.remove;
    if (!d.question.isEmpty() && !ui::askYesNo(this, d.question)) return;
    const std::optional<qint64> id = currentId();
    if (!id) return;
    if (!d.confirmation.isEmpty()) {
        // The checks are read first so that the question is only asked of a deletable record;
        // the delete runs them again inside its transaction.
        QString stop;
        try {
            // The connection lives only inside this try block, so it is gone before a message or
            // question waits for the user.
            db::Connection c = db::Connection::open(session::yearDbPath());
            QString failure;
            stop = deleteRefusal(c, *id, &failure);
            // A failed check must stop the delete as well, since deleteRefusal() then returns an
            // empty text that would otherwise read as "not in use".
            if (!failure.isEmpty()) stop = failure;
        } catch (const db::DbError& e) {
            stop = db::failureText(e.message());
        }
        if (!stop.isEmpty()) {
            ui::info(this, stop);
            return;
        }
        if (!confirmDelete(this, d.confirmation)) return;
    }
    const int row = m_grid->row();
    const core::Outcome r = core::writeInTransaction<core::Outcome>(
        session::yearDbPath(), [&](db::Transaction& tx) { return removeRecord(tx, *id); });
    // The grid row stays when the delete did not succeed; a failure without a message ends
    // silently.
    if (!r.ok()) {
        if (!r.message.isEmpty()) ui::info(this, r.message);
        return;
    }
    // Taking out the single row keeps the current search result in the grid, where a refill would
    // bring back every record.
    m_grid->gridModel()->removeRow(row);
    ui::NumberGridRows(*m_grid);
}

QString MasterListWindow::deleteRefusal(db::Connection& c, qint64 id, QString* failure) const {
    return m_store.inUseMessage(c, id, failure);
}

core::Outcome MasterListWindow::removeRecord(db::Transaction& tx, qint64 id) const {
    return m_store.remove(tx, id);
}

void MasterListWindow::find() {
    // The callback goes through the virtual fill(). Capturing this is sound because the search
    // dialog is modal and has closed before find() returns.
    showMasterSearch(this, m_k.list.formName, m_k.list.searchCaption,
                     [this](const ListQuery& q) { fill(q); }, m_k.list.gridName);
}

void MasterListWindow::gridSettings() {
    // A new layout can move or drop the id column, so its position is looked up again. The fill
    // here writes by column key and does not use m_idCol, which is why the lookup can follow it.
    print::GridSetReload(this, *m_grid, m_k.list.formName, m_k.list.gridName, [this] {
        layoutReloaded();
        fillAll();
        findIdColumn();
    });
}

void MasterListWindow::exportGrid() { ui::ExportGrid(this, *m_grid, 0); }

void MasterListWindow::printGrid() {
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = m_k.list.formName;
    req.shortPrinterMessage = m_k.list.shortPrinterMessage;
    print::PrintGrid(this, *m_grid, req);
}

// In an MDI area the parent is the sub-window frame; closing that takes the frame away too, and Qt
// asks this widget to close along with it. Elsewhere the cast gives null and the window closes
// itself.
void MasterListWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// The splitter takes ownership of the pane, which must not be null. Deleting the old one first
// leaves the grid as the only child, so the new pane becomes index 0 and the grid index 1. That
// order is what the stretch factors, handle(1) between the two, and the sizes rely on; extra width
// goes to the grid.
void MasterListWindow::setPane(QWidget* pane, int widthTwips, bool resizable) {
    if (m_pane) delete m_pane;
    m_pane = pane;
    m_body->insertWidget(0, pane);
    m_body->setStretchFactor(0, 0);
    m_body->setStretchFactor(1, 1);
    if (!resizable) pane->setFixedWidth(px(widthTwips));
    m_body->handle(1)->setEnabled(resizable);
    m_body->setSizes({px(widthTwips), qMax(0, m_body->width() - px(widthTwips))});
}

void MasterListWindow::setPaneVisible(bool visible) {
    if (m_pane) m_pane->setVisible(visible);
}

// Uses isHidden() instead of isVisible(), so a pane counts as visible even before the window
// itself has been shown.
bool MasterListWindow::isPaneVisible() const { return m_pane && !m_pane->isHidden(); }

void MasterListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

// The second group is listed from Exit inwards. Its Export entry is null for a list without that
// button.
void MasterListWindow::layoutControls() {
    ui::layoutListWindow(*this, {m_body,
                                 {button(Button::Add), button(Button::Modify), button(Button::Delete)},
                                 {button(Button::Exit), button(Button::Print), button(Button::Export),
                                  button(Button::Refresh), button(Button::Find)},
                                 button(Button::GridSettings),
                                 m_path});
}

}  // namespace masterdata
