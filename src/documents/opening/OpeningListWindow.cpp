/*
 * Shows opening records in a grid and lets the user add, edit, delete, export and print them.
 * OpeningListDef supplies the query, the measures and the cell texts; a subclass supplies the
 * editors and the delete itself. The constructor builds the controls, loads the grid layout, fills
 * the rows and then finds the id column, through which edit and delete reach the record of the
 * current row.
 */
#include "documents/opening/OpeningListWindow.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include "core/ParseId.h"
#include "core/Session.h"
#include "documents/opening/OpeningTexts.h"
#include "masterdata/ListFill.h"
#include "masterdata/MasterStore.h"
#include "print/GridSet.h"
#include "print/PrintGrid.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridHelpers.h"
#include "ui/Twips.h"

namespace documents::opening {

namespace {
using ui::px;
// The designed layout is given for the window's outer size; a child's frame adds this much.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 465;
}  // namespace

OpeningListWindow::OpeningListWindow(const OpeningListDef& def, QWidget* parent)
    : QWidget(parent), m_def(def) {
    setObjectName(m_def.formName);
    setWindowTitle(m_def.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    m_grid = new ui::Grid(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setFitsNumbers(true);  // a quantity or amount widens its column when the list is filled
    connect(addButton(QStringLiteral("cmdxz"), QStringLiteral("新增期初(&A)")), &QPushButton::clicked,
            this, &OpeningListWindow::addRecords);
    connect(addButton(QStringLiteral("cmdxg"), QStringLiteral("修改期初(&E)")), &QPushButton::clicked,
            this, &OpeningListWindow::modifyRecord);
    connect(addButton(QStringLiteral("cmdsc"), QStringLiteral("删除期初(&D)")), &QPushButton::clicked,
            this, &OpeningListWindow::deleteRecord);
    connect(addButton(QStringLiteral("cmddc"), QStringLiteral("导出(&T)")), &QPushButton::clicked, this,
            &OpeningListWindow::exportGrid);
    connect(addButton(QStringLiteral("cmddy"), QStringLiteral("打印(&P)")), &QPushButton::clicked, this,
            &OpeningListWindow::printGrid);
    connect(addButton(QStringLiteral("cmdtc"), QStringLiteral("退出(&X)")), &QPushButton::clicked, this,
            &OpeningListWindow::closeWindow);

    m_path = new QLabel(m_def.pathCaption, this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    // Opening balances are entered before the year is started; an archive is never written.
    m_locked = session::QybzFlag == 1 || session::OpenYearFlag == 0;
    // The session flags are read once, so a list that is already open keeps its state if they
    // change later. Export, print and exit stay usable.
    if (m_locked)
        for (const char* name : {"cmdxz", "cmdxg", "cmdsc"}) button(QString::fromLatin1(name))->setEnabled(false);

    // Following the state of the edit button means that disabling it also shuts out the double
    // click.
    connect(m_grid, &ui::Grid::dblClick, this, [this] {
        if (button(QStringLiteral("cmdxg"))->isEnabled()) modifyRecord();
    });

    // The grid's columns must stand before the fill, which matches fields to columns by key.
    ui::InitGridStyle(*m_grid, 1, m_def.gridColumns);
    print::LoadGridSet(*m_grid, m_def.formName, kGridName);
    fillAll();
    // Searched once the layout is loaded and the columns are settled. Without an id column m_idCol
    // stays -1, and currentId finds no record.
    for (int c = 0; c < m_grid->gridModel()->cols(); ++c)
        if (m_grid->gridModel()->colKey(c) == QLatin1String("id")) {
            m_idCol = c;
            break;
        }
    // Sized last, because a resize leads to layoutControls, which needs the grid, the buttons and
    // the path label to exist.
    resize(px(12000), px(8000));
}

QPushButton* OpeningListWindow::addButton(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    const bool wide = name == QLatin1String("cmdxz") || name == QLatin1String("cmdxg") ||
                      name == QLatin1String("cmdsc");
    b->setFixedSize(px(wide ? 1275 : 1155), px(420));
    m_buttons.insert(name, b);
    return b;
}

void OpeningListWindow::fill(const masterdata::ListQuery& query) {
    ui::FillByColKeyOptions opt;
    // A field the query lacks reads as an invalid QVariant instead of raising an error. A nullopt
    // from cellText becomes an empty text here, whereas writeRow leaves the existing cell alone.
    opt.compute = [this](const db::Recordset& rs, const QString& key, QString* text) {
        const auto field = [&rs](const QString& name) {
            return rs.hasField(name) ? rs.value(name) : QVariant();
        };
        *text = m_def.cellText(key, field).value_or(QString());
        return true;
    };
    masterdata::fillByKeys(*m_grid, query, opt);
}

void OpeningListWindow::fillAll() { fill({m_def.listSql, {}}); }

std::optional<qint64> OpeningListWindow::currentId() const {
    // Row 0 is the header, so fewer than two rows means no records, and a current row below 1 is
    // not a record.
    if (m_grid->gridModel()->rows() < 2 || m_idCol < 0 || m_grid->row() < 1) return std::nullopt;
    return core::parseId(m_grid->gridModel()->text(m_grid->row(), m_idCol));
}

void OpeningListWindow::writeRow(int row, const Row& r) {
    const auto field = [&r](const QString& name) { return r.value(name); };
    for (int c = 1; c < m_grid->gridModel()->cols(); ++c)
        if (const auto text = m_def.cellText(m_grid->gridModel()->colKey(c), field))
            m_grid->gridModel()->setText(row, c, *text);
}

void OpeningListWindow::addRecords() {
    // Tested here as well because the method is public and can be called without the button. After
    // the editor returns, afterAdd runs whether or not anything was saved.
    if (m_locked) return;
    openAddEditor();
    afterAdd();
}

void OpeningListWindow::modifyRecord() {
    if (m_locked) return;
    if (const std::optional<qint64> id = currentId()) openEditEditor(*id);
}

void OpeningListWindow::deleteRecord() {
    if (m_locked || m_grid->gridModel()->rows() < 2 || m_grid->row() < 1) return;
    // The row is noted before removeRecord runs, so the grid loses the row whose id was read even
    // if the current row changes meanwhile. A refused or failed delete leaves the grid untouched.
    const int row = m_grid->row();
    const std::optional<qint64> id = currentId();
    if (!id || !removeRecord(*id)) return;
    m_grid->gridModel()->removeRow(row);
    ui::NumberGridRows(*m_grid);
}

void OpeningListWindow::exportGrid() { ui::ExportGrid(this, *m_grid, 0); }

void OpeningListWindow::printGrid() {
    print::PrintRequest req(session::LoginCzyXm, session::JeDecimals);
    req.formName = m_def.formName;
    print::PrintGrid(this, *m_grid, req);
}

void OpeningListWindow::closeWindow() {
    // In an MDI area the parent is the subwindow frame, which has to close together with its
    // content; elsewhere the cast gives null and the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void OpeningListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void OpeningListWindow::layoutControls() {
    // A client width of 11880 twips gives W = 12000: the grid then spans 100 to 11750, and the
    // exit button ends at 11750 too, apart from pixel rounding.
    const int W = ui::twips(width()) + kFrameWidthTwips;
    const int H = ui::twips(height()) + kFrameHeightTwips;
    // The grid keeps its last place while the window is too small for it.
    if (W - 350 > 0 && H - m_def.gridHeightMarginTwips > 0)
        m_grid->setGeometry(px(100), px(m_def.gridTopTwips), px(W - 350),
                            px(H - m_def.gridHeightMarginTwips));
    // With H = 8465 and the default top 900 and margin 2200, the grid ends at 7165 and the buttons
    // start at 7365, leaving a gap of 200 twips.
    const int top = px(H - 1100);
    QPushButton* prev = button(QStringLiteral("cmdxz"));
    prev->move(px(100), top);
    for (const char* name : {"cmdxg", "cmdsc"}) {
        QPushButton* b = button(QString::fromLatin1(name));
        b->move(prev->x() + prev->width() + px(30), top);
        prev = b;
    }
    // The right-hand group is placed from the exit button leftwards, so on screen it reads export,
    // print, exit.
    prev = button(QStringLiteral("cmdtc"));
    prev->move(px(W - 250) - prev->width(), top);
    for (const char* name : {"cmddy", "cmddc"}) {
        QPushButton* b = button(QString::fromLatin1(name));
        b->move(prev->x() - b->width() - px(30), top);
        prev = b;
    }
    m_path->move(px(200), px(m_def.pathTopTwips));
}

}  // namespace documents::opening
