/*
 * Shows the stored documents of one kind in a grid, chosen by month or by date range, and starts
 * adding, editing, deleting, searching, exporting and printing from there. The period controls are
 * read into a ListPeriod, turned into a query and run by sqlFill, which the search dialog also
 * feeds with queries of its own. Editing and deleting take their document from the grid's current
 * row through a remembered position of the id column, so that position is looked up again whenever
 * the columns may have changed. After a save or a successful delete the period query runs again.
 */
#include "documents/ui/DocListWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/WindowHost.h"
#include "core/Session.h"
#include "documents/engine/DocPrintTexts.h"
#include "documents/engine/DocumentDeleter.h"
#include "documents/ui/DocSearchDialog.h"
#include "documents/ui/DocUi.h"
#include "documents/ui/DocWindow.h"
#include "core/SessionYear.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "ui/TabOrder.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/ListLayout.h"
#include "ui/MessageService.h"
#include "ui/DatePicker.h"
#include "ui/Twips.h"

namespace documents {

namespace {
using ::ui::px;
// Together with the kind's listForm this name identifies the grid when its settings are loaded,
// when they are edited and when the search dialog opens, so all three must use the same one.
const QString kGridName = QStringLiteral("VSFlexGrid1");

QDateEdit* makeDatePicker(QWidget* parent, const char* name) {
    auto* d = new ::ui::DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setFixedSize(px(1695), px(300));
    return d;
}
}  // namespace

// The order of the steps matters: the query is begun first, the widgets are made and given their
// opening values, the period signals are connected after that, and the last statement fills the
// grid.
DocListWindow::DocListWindow(const DjKind& kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // The opening period, the business date's month: its rows are stepped while the window
    // builds itself.
    const QDate today = session::LoginYwrq.isValid() ? session::LoginYwrq : QDate::currentDate();
    // This must describe the same period that period() yields at the end of the constructor, or
    // the rows begun here go unused. On a 15 March business date both sides give month mode, tag
    // "3" and 15 March as both dates.
    const SqlQuery opening = ListQuery::periodQuery(
        kind, ListPeriod{ListPeriod::Mode::Month, QString::number(today.month()), today, today}, session::LoginYwrq);
    // Owned by the constructor and only lent to sqlFill, so the begun query ends with the
    // construction and later fills open a connection of their own.
    std::unique_ptr<db::StartedQuery> openingRows = session::beginOnYearDb(opening.sql, opening.params);

    setObjectName(kind.listForm);
    setWindowTitle(kind.listCaption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The option buttons lie under the lists they belong to.
    m_optMonth = new QRadioButton(this);
    m_optMonth->setObjectName(QStringLiteral("optmonth"));
    m_optMonth->setFixedSize(px(765), px(285));
    // placeRangeMark stretches these leading blanks to position the mark, and its own blank count
    // must equal the number written here.
    m_optRange = new QRadioButton(QStringLiteral("                   至"), this);
    m_optRange->setObjectName(QStringLiteral("optqz"));
    m_optRange->setFixedSize(px(2355), px(255));
    ::ui::tabStopAtSelected({m_optMonth, m_optRange});
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cmbmonth"));
    m_month->setEditable(false);
    m_month->setFixedSize(px(1035), px(300));
    m_from = makeDatePicker(this, "dtpqsrq");
    m_to = makeDatePicker(this, "dtpjzrq");

    m_gridButton = addButton(QStringLiteral("cmdgrid"), QStringLiteral("表格设置(&G)"), 1305);
    m_path = new QLabel(kind.pathLabel, this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    m_grid = new ::ui::Grid(this);
    m_grid->setObjectName(kGridName);
    m_grid->setFitsNumbers(true);  // a total widens its column when the list is filled
    m_add = addButton(QStringLiteral("cmdxz"), kind.addButtonCaption(), 1395);
    m_modify = addButton(QStringLiteral("cmdxg"), kind.modifyButtonCaption(), 1395);
    m_delete = addButton(QStringLiteral("cmdsc"), kind.deleteButtonCaption(), 1395);
    m_find = addButton(QStringLiteral("cmdcz"), QStringLiteral("查找(&Q)"), 1155);
    m_refresh = addButton(QStringLiteral("cmdsx"), QStringLiteral("刷新(&R)"), 1155);
    m_export = addButton(QStringLiteral("cmddc"), QStringLiteral("导出(&T)"), 1155);
    m_print = addButton(QStringLiteral("cmddy"), QStringLiteral("打印(&P)"), 1155);
    m_exit = addButton(QStringLiteral("cmdtc"), QStringLiteral("退出(&X)"), 1155);
    // A closed year's archive is read-only: nothing is deleted there.
    if (session::closedYearSession()) m_delete->setEnabled(false);

    connect(m_add, &QPushButton::clicked, this, &DocListWindow::addDocument);
    connect(m_modify, &QPushButton::clicked, this, &DocListWindow::modifyDocument);
    connect(m_delete, &QPushButton::clicked, this, &DocListWindow::deleteDocument);
    connect(m_find, &QPushButton::clicked, this, &DocListWindow::find);
    connect(m_refresh, &QPushButton::clicked, this, &DocListWindow::periodFill);
    connect(m_export, &QPushButton::clicked, this, &DocListWindow::exportGrid);
    connect(m_print, &QPushButton::clicked, this, [this] { printList(); });
    connect(m_exit, &QPushButton::clicked, this, &DocListWindow::closeWindow);
    connect(m_gridButton, &QPushButton::clicked, this, &DocListWindow::gridSettings);
    // A double click reaches the grid and not the button, so the button's enabled state has to be
    // tested here.
    connect(m_grid, &::ui::Grid::dblClick, this, [this] {
        if (m_modify->isEnabled()) modifyDocument();
    });

    // Opening.
    ::ui::InitGridStyle(*m_grid, 1, kind.listColumns);
    // The saved settings go over the kind's default columns set just before; the id column is
    // looked up only after both.
    print::LoadGridSet(*m_grid, kind.listForm, kGridName);
    m_month->addItems(ListQuery::monthItems());
    // The list counts from 0 and the tag from 1: March is index 2 with tag "3". The tag is set by
    // hand because no signal handler is connected yet.
    m_month->setCurrentIndex(today.month() - 1);
    m_monthTag = QString::number(today.month());
    m_from->setDate(today);
    m_to->setDate(today);
    m_optMonth->setChecked(true);
    setEnabledStates();
    findIdColumn();

    // Connected only now, since setDate above would otherwise emit dateChanged and run a fill for
    // a half-prepared window.
    connect(m_month, &QComboBox::activated, this, &DocListWindow::chooseMonth);
    connect(m_optMonth, &QRadioButton::clicked, this, [this] { setRangeMode(false); });
    connect(m_optRange, &QRadioButton::clicked, this, [this] { setRangeMode(true); });
    connect(m_from, &QDateEdit::dateChanged, this, &DocListWindow::periodFill);
    connect(m_to, &QDateEdit::dateChanged, this, &DocListWindow::periodFill);

    QVector<QWidget*> order{m_add, m_modify, m_delete, m_find, m_refresh, m_export, m_print, m_exit,
                            m_gridButton, m_month, m_grid, m_to, m_from, m_optMonth, m_optRange};
    // Positions 3 and 4 are the find and refresh buttons; a change to the list above must keep
    // them there.
    if (kind.listRefreshBeforeFind) order.swapItemsAt(3, 4);
    ::ui::chainTabOrder(order);

    m_optMonth->lower();
    m_optRange->lower();
    resize(px(11340), px(7035));
    // The controls' period, read from the begun query where it is that one.
    sqlFill(ListQuery::periodQuery(m_kind, period(), session::LoginYwrq), openingRows.get());
}

QPushButton* DocListWindow::addButton(const QString& name, const QString& caption, int widthTwips) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setFixedSize(px(widthTwips), px(420));
    return b;
}

// Call this after anything that can reorder or replace the columns; a negative position makes
// currentId return nothing.
void DocListWindow::findIdColumn() { m_idCol = m_grid->gridModel()->columnIndex(QStringLiteral("id")); }

void DocListWindow::setEnabledStates() {
    const bool range = m_optRange->isChecked();
    m_month->setEnabled(!range);
    m_from->setEnabled(range);
    m_to->setEnabled(range);
}

// Both the month tag and the dates are always filled in, and the mode tells which of them counts.
// The month comes from m_monthTag, not from the text shown in the box.
ListPeriod DocListWindow::period() const {
    ListPeriod p;
    p.mode = m_optRange->isChecked() ? ListPeriod::Mode::Range : ListPeriod::Mode::Month;
    p.monthTag = m_monthTag;
    p.from = m_from->date();
    p.to = m_to->date();
    return p;
}

// Also the way back from a search: it replaces the found rows with those of the period still set
// in the controls.
void DocListWindow::periodFill() {
    sqlFill(ListQuery::periodQuery(m_kind, period(), session::LoginYwrq));
}

// Takes the rows from the begun query if one is passed and yields a cursor for this SQL and these
// parameters; otherwise it opens the year database and runs the query itself.
void DocListWindow::sqlFill(const SqlQuery& query, db::StartedQuery* started) {
    // The earlier redraw state is put back at the end instead of plain true, so a caller that had
    // drawing switched off keeps it off.
    const bool was = m_grid->redraw();
    m_grid->setRedraw(false);
    ::ui::GridModel& g = *m_grid->gridModel();
    // Leaves just the heading row, so old documents do not stay on view when the database cannot
    // be opened.
    g.setRows(1);
    bool filled = false;
    if (db::Cursor* cur = started ? started->take(query.sql, query.params) : nullptr) {
        filled = ListQuery::fill(*cur, m_kind, g, session::JeDecimals);
    } else {
        std::optional<db::Connection> c = session::openYearDb();
        filled = c && ListQuery::fill(*c, m_kind, query, g, session::JeDecimals);
    }
    if (filled) ::ui::NumberGridRows(*m_grid);
    m_grid->setRedraw(was);
    // Row 0 is the heading, so the first document is row 1; an empty list has one row and gets no
    // selection.
    if (g.rows() > 1) m_grid->setCurrentCell(1, 0);
}

void DocListWindow::chooseMonth(int index) {
    // A text that gives no tag leaves the previous month in force, and the list is filled all the
    // same.
    if (const std::optional<QString> tag = ListQuery::monthTag(m_month->itemText(index))) m_monthTag = *tag;
    periodFill();
}

// setChecked does not emit clicked, so the handlers that call this are not entered again.
void DocListWindow::setRangeMode(bool range) {
    (range ? m_optRange : m_optMonth)->setChecked(true);
    setEnabledStates();
    periodFill();
}

// Needs a row below the heading, a known id column and a whole number in the cell: " 42 " gives
// 42, while an empty cell or "12a" gives nothing.
std::optional<qint64> DocListWindow::currentId() const {
    if (m_grid->gridModel()->rows() < 2 || m_idCol < 0 || m_grid->row() < 1) return std::nullopt;
    bool ok = false;
    const qint64 id = m_grid->gridModel()->text(m_grid->row(), m_idCol).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The document window runs modally on the stack, and each save refills the list behind it while it
// is still open.
void DocListWindow::openDocument(const QString& editbz, qint64 id) {
    DocWindow w(m_kind, editbz, id, this);
    connect(&w, &DocWindow::saved, this, &DocListWindow::periodFill);
    ::ui::execDialog(w);
    // Kinds with this flag refill on closing even when nothing was saved.
    if (m_kind.refillListOnDocClose) periodFill();
}

void DocListWindow::addDocument() { openDocument(QStringLiteral("Add"), 0); }

void DocListWindow::modifyDocument() {
    if (const std::optional<qint64> id = currentId()) openDocument(QStringLiteral("Edit"), *id);
}

void DocListWindow::deleteDocument() {
    if (m_grid->gridModel()->rows() < 2 || !m_delete->isEnabled()) return;
    // The id cell must hold a whole number before anything is asked or deleted.
    const std::optional<qint64> id = currentId();
    if (!id) return;
    if (!::ui::askYesNo(this, m_kind.deleteConfirmation, ::ui::Icon::Question, ::ui::Answer::Yes)) return;
    core::Outcome o;
    // The connection lives only inside this if, so it is gone before the message box below waits
    // for the user.
    if (std::optional<db::Connection> c = session::openYearDb()) {
        DeleteOptions opt;
        opt.openYear = !session::closedYearSession();
        o = DocumentDeleter(*c).remove(m_kind, *id, opt);
    } else {
        o.message = session::yearDbFailureText();
    }
    // The message comes after the commit or the rollback, never while a write is open.
    if (!o.message.isEmpty()) ::ui::info(this, o.message);
    // After a failure the rows and the selection stay as they were.
    if (o.ok()) periodFill();
}

// The dialog hands its query straight to sqlFill, leaving the period controls unchanged.
void DocListWindow::find() {
    DocSearchDialog dlg(m_kind.listForm, kGridName, [this](const SqlQuery& q) { sqlFill(q); }, this);
    dlg.setWindowTitle(m_kind.searchCaption);
    ::ui::execDialog(dlg);
}

void DocListWindow::gridSettings() {
    // The list does not reset xg before it shows the dialog.
    print::GridSetReload(
        this, *m_grid, m_kind.listForm, kGridName,
        [this] {
            // New settings may have moved the id column, so it is found again before the rows are
            // refilled.
            findIdColumn();
            periodFill();
        },
        print::XgStart::Kept);
}

void DocListWindow::exportGrid() { ::ui::ExportGrid(this, *m_grid, 0); }

// The heading texts follow the controls and not the rows: after a search they still name the
// chosen month or range.
bool DocListWindow::printList() {
    ListPrintInput in;
    in.monthMode = m_optMonth->isChecked();
    in.monthText = m_month->currentText();
    in.from = m_from->date();
    in.to = m_to->date();
    in.operatorName = session::LoginCzyXm;
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = m_kind.listForm;
    req.texts = toPrintTexts(DocPrintTexts::listTexts(in));
    return print::PrintGrid(this, *m_grid, req);
}

// In an MDI area the parent is the frame around this widget, and closing the frame takes the list
// with it.
void DocListWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void DocListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

// The shared layout runs first because the period bar hangs on the grid button's position, and
// each control is then placed from its right-hand neighbour. With the button at 9000 twips the end
// picker starts at 7205, the start picker at 5260, the range option at 5010 and the month list at
// 3875, rounding to pixels aside.
void DocListWindow::layoutControls() {
    ::ui::layoutListWindow(*this, {m_grid,
                                   {m_add, m_modify, m_delete},
                                   {m_exit, m_print, m_export, m_refresh, m_find},
                                   m_gridButton,
                                   m_path});
    // The period bar, from the layout button leftwards.
    m_to->move(m_gridButton->x() - m_to->width() - px(100), px(370));
    m_from->move(m_to->x() - m_from->width() - px(250), px(370));
    m_optRange->move(m_from->x() - px(250), px(420));
    m_month->move(m_optRange->x() - m_month->width() - px(100), px(370));
    m_optMonth->move(m_month->x() - px(300), px(420));
    placeRangeMark();
}

void DocListWindow::placeRangeMark() {
    // The blanks of the range option's caption run under the start picker, so that its 至
    // shows in the gap between the two pickers whatever the face's blank width.
    QStyleOptionButton o;
    o.initFrom(m_optRange);
    const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &o, m_optRange);
    // Starts from the window's font, not the option's own, which already carries the letter
    // spacing of the previous layout.
    QFont f = font();
    const QString blanks(19, QLatin1Char(' '));
    const double gapCentre = m_from->x() + m_from->width() + (m_to->x() - m_from->x() - m_from->width()) / 2.0;
    // The width the blanks must fill, counted from where the option's caption begins, so that the
    // mark's middle falls on the middle of the gap.
    const double target = gapCentre - QFontMetricsF(f).horizontalAdvance(QStringLiteral("至")) / 2 -
                          m_optRange->x() - text.x();
    // Measured as laid out (fractional blank widths add up over 19 blanks), corrected once.
    double spacing = 0;
    // The missing width is shared among the blanks: if they measure 76 pixels and 114 are wanted,
    // each gets 2 more. The second round measures with that spacing applied and spreads what is
    // still missing.
    for (int round = 0; round < 2; ++round) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        spacing += (target - QFontMetricsF(f).horizontalAdvance(blanks)) / blanks.size();
    }
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    m_optRange->setFont(f);
    m_optRange->resize(m_optRange->sizeHint());
}

// The window is built by a callback that holds the kind by reference, so the kind must outlive the
// call.
QWidget* openDocumentList(const DjKind& kind, QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, kind.listForm, [&kind] { return new DocListWindow(kind); });
}

}  // namespace documents
