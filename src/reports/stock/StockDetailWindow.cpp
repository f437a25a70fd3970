/*
 * Builds the stock detail window and turns the user's choices into grid fills. Handlers pass a
 * choice to the StockDetailBrowser, bring the combos in line with its state and hand the returned
 * statement to run(), which opens the year database, fills the grid and shows the waiting panel
 * meanwhile. The first fill is put off until the window has been shown. Positions are computed in
 * twips by stockDetailLayout and applied in pixels by layoutControls, which runs after a resize
 * and after the tree is shown or hidden.
 */
#include "reports/stock/StockDetailWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "core/WindowHost.h"
#include "core/Session.h"
#include "core/SessionYear.h"
#include "db/Connection.h"
#include "masterdata/CategoryListWindow.h"
#include "masterdata/category/CategoryKind.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/CategoryTree.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "ui/EdgeHandle.h"
#include "ui/FrameCaption.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"
#include "ui/Twips.h"
#include "ui/WaitPanel.h"

namespace reports::stock {

namespace {

using ui::px;

QRect pxRect(const QRect& t) { return QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height())); }

// Outer frame of a child window beyond its client area, in twips.
constexpr int kFrameWidthTwips = 120;
// layoutControls adds these two to the client size to get the outer size the layout works with,
// and the minimum size has them taken off.
constexpr int kFrameHeightTwips = 465;
constexpr int kMinWidth = 12000;
constexpr int kMinHeight = 8000;
constexpr int kFrame1Width = 2865;
constexpr int kHandleWidth = 105;

// Without a year database the list is empty, and the warehouse combo then offers only its "all"
// item.
QVector<Warehouse> warehousesOfYear() {
    std::optional<db::Connection> c = session::openYearDb();
    return c ? readWarehouses(*c) : QVector<Warehouse>{};
}

}  // namespace

// Traced for 12000 x 8000 with the tree shown: frame1 is 2865 x 6700 at (90, 700), frame2 starts
// at x 3055 and is 8745 wide, and the grid in it is 8565 x 6340. With the tree hidden frame2
// starts at 90 and is 11810 wide. Small sizes can give negative widths or heights, which the
// caller has to handle.
StockDetailLayout stockDetailLayout(int W, int H, bool treeShown) {
    StockDetailLayout l;
    l.frame1 = QRect(90, 700, kFrame1Width, H - 700 - 600);
    const int f1h = l.frame1.height();
    l.tree = QRect(120, 210, kFrame1Width - 240, f1h - 210 - 150);
    if (treeShown)
        l.frame2 = QRect(90 + kFrame1Width + 100, 700, W - (90 + kFrame1Width + 200) - 100, f1h);
    else
        l.frame2 = QRect(90, 700, W - 90 - 100, f1h);
    l.grid = QRect(90, 210, l.frame2.width() - 2 * 90, f1h - 210 - 150);
    // The handle covers the middle three fifths of the frame's height: for 6700 it starts 1340
    // below the frame's top and is 4020 high. The division comes first, so a remainder is dropped
    // before multiplying.
    l.image1 = QRect(0, l.frame2.y() + f1h / 5, kHandleWidth, f1h / 5 * 3);
    // Image2 sits just left of frame2 and takes its vertical place from image1, which must be set
    // first.
    l.image2 = QRect(l.frame2.x() - kHandleWidth, l.image1.y(), kHandleWidth, l.image1.height());
    l.gridSettings = QRect(W - 1365 - 300, 200, 1365, 420);
    // Placed from the settings button leftwards, so it follows the right edge of the window too.
    l.merge = QRect(l.gridSettings.x() - 40 - 1050, l.gridSettings.y() + 80, 1050, 315);
    // Only the position is used; the label has already taken its size from its text.
    l.path = QRect(90 + 50, 300, 0, 0);
    return l;
}

// The browser reads the warehouses before any control exists, since the combo items and their
// first selection come from it. The signals are connected last, after the combos and the tree are
// filled.
StockDetailWindow::StockDetailWindow(QWidget* parent) : QWidget(parent), m_browser(warehousesOfYear()) {
    setObjectName(kDetailForm);
    setWindowTitle(QStringLiteral("库存明细"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    m_path = new QLabel(QStringLiteral("路径：报表查询\\库存明细"), this);
    m_path->setObjectName(QStringLiteral("lblpath"));
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    m_path->setPalette(pal);
    m_path->adjustSize();

    auto* label2 = new QLabel(QStringLiteral("库存报警："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->adjustSize();
    label2->move(px(4080), px(337));
    m_alarm = new QComboBox(this);
    m_alarm->setObjectName(QStringLiteral("cbokcbj"));
    m_alarm->setGeometry(pxRect(QRect(5010, 277, 2235, 300)));
    auto* label1 = new QLabel(QStringLiteral("仓库名称："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->adjustSize();
    label1->move(px(7530), px(337));
    m_warehouse = new QComboBox(this);
    m_warehouse->setObjectName(QStringLiteral("cbockmc"));
    m_warehouse->setGeometry(pxRect(QRect(8460, 277, 1485, 300)));
    m_merge = new QCheckBox(QStringLiteral("合并类别"), this);
    m_merge->setObjectName(QStringLiteral("chkhblb"));
    m_gridSettings = new QPushButton(QStringLiteral("表格设置(&G)"), this);
    m_gridSettings->setObjectName(QStringLiteral("cmdbgsz"));

    m_frame1 = new QGroupBox(QStringLiteral("商品类别"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_tree = new masterdata::CategoryTree(m_frame1);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setDragAllowed(false);

    m_frame2 = new QGroupBox(QStringLiteral("商品信息"), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_grid = new ui::Grid(m_frame2);
    m_grid->setObjectName(kGridName);
    m_grid->setFitsNumbers(true);  // a stock figure widens its column when the rows are shown

    m_wait = new ui::WaitPanel(masterdata::kWaitText, m_frame2);
    m_wait->setGeometry(pxRect(QRect(1590, 3000, 3585, 1425)));
    QPalette wp = m_wait->label()->palette();
    wp.setColor(QPalette::WindowText, Qt::blue);
    m_wait->label()->setPalette(wp);

    m_image1 = new ui::EdgeHandle(QStringLiteral("Image1"), this, [this] { setTreeShown(true); });
    m_image2 = new ui::EdgeHandle(QStringLiteral("Image2"), this, [this] { setTreeShown(false); });
    // Loading: the tree shown with Image2 as its handle.
    m_image1->hide();

    // The basic style with one row comes first, then the saved layout is loaded over it, then
    // merging is set up for the category column "sslb". gridSettings repeats the last two steps in
    // the same order.
    ui::InitGridStyle(*m_grid, 1, kDetailColumns);
    print::LoadGridSet(*m_grid, kDetailLayoutForm, kGridName);
    ui::MergeGridCol(kDetailLayoutForm, *m_grid, kGridName, QStringLiteral("sslb"));
    m_grid->setRenumberAfterSort(true);

    // Items are chosen by the user through `activated`: choices made here run no statement.
    m_warehouse->addItems(m_browser.warehouseItems());
    m_alarm->addItems(alarmItems());
    selectAllItems();
    splb_Treefz();

    connect(m_tree, &masterdata::CategoryTree::nodeClicked, this, [this](QTreeWidgetItem* n) { nodeClick(n); });
    connect(m_alarm, &QComboBox::activated, this, &StockDetailWindow::chooseAlarm);
    connect(m_warehouse, &QComboBox::activated, this, &StockDetailWindow::chooseWarehouse);
    connect(m_merge, &QCheckBox::clicked, this, &StockDetailWindow::setMerged);
    connect(m_gridSettings, &QPushButton::clicked, this, &StockDetailWindow::gridSettings);

    // The minimum is meant for the outer window, so the frame is taken off: 12000 x 8000 becomes a
    // client area of 11880 x 7535 twips.
    setMinimumSize(px(kMinWidth - kFrameWidthTwips), px(kMinHeight - kFrameHeightTwips));
    resize(px(12000), px(8000));
    layoutControls();
}

// Setting an index from code does not emit `activated`, so this brings the combos in line with the
// browser without starting a fill.
void StockDetailWindow::selectAllItems() {
    m_warehouse->setCurrentIndex(m_browser.warehouseIndex());
    m_alarm->setCurrentIndex(int(m_browser.alarm()));
}

void StockDetailWindow::splb_Treefz() {
    const masterdata::CategoryKind& ck = masterdata::categoryKind(masterdata::CategoryVariant::Goods);
    masterdata::CategoryTreeRows rows;
    if (std::optional<db::Connection> c = session::openYearDb()) rows = masterdata::CategoryStore(ck).treeRows(*c);
    else rows.readFailed = true;
    m_tree->fill(ck.rootText, rows, ck.findText);
}

// Shared end of all fills. The connection is opened for this one fill and closed with its scope,
// and the decimal places are read from the session each time. If the database does not open, the
// grid is cut to its header so that no rows of the previous view remain under the new choice.
void StockDetailWindow::run(const DetailStatement& st) {
    m_waitSeen = m_wait->begin();
    const Decimals places{session::SlDecimals, session::JeDecimals};
    if (std::optional<db::Connection> c = session::openYearDb()) fillDetailGrid(*m_grid, *c, st, places);
    else
        m_grid->gridModel()->setRows(1);
    m_wait->end();
}

// Sets the fill kind itself, whatever the statement carries, so the quantity column shows dqsl.
void StockDetailWindow::zcx_spxxbsql_wgfz(const DetailStatement& st) {
    DetailStatement s = st;
    s.fill = DetailFill::Goods;
    run(s);
}

// The counterpart for one warehouse: the quantity column shows kcsl, so the statement has to
// select that field.
void StockDetailWindow::zcx_kcmxsql_wgfz(const DetailStatement& st) {
    DetailStatement s = st;
    s.fill = DetailFill::Warehouse;
    run(s);
}

void StockDetailWindow::activate() {
    if (m_activated) return;
    // Set before the fill, so a call that arrives while it runs returns at once.
    m_activated = true;
    zcx_spxxbsql_wgfz(m_browser.allGoods());
}

void StockDetailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer lets the show event finish before the fill starts. Several shows may queue
    // several calls; the flag in activate() lets one through.
    if (!m_activated) QTimer::singleShot(0, this, &StockDetailWindow::activate);
}

void StockDetailWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void StockDetailWindow::nodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    const DetailStatement st = m_browser.nodeClicked(masterdata::CategoryTree::keyOf(node));
    selectAllItems();
    zcx_spxxbsql_wgfz(st);
}

void StockDetailWindow::chooseAlarm(int index) {
    // The check comes before the cast to StockAlarm, so the browser receives one of the four named
    // values.
    if (index < 0 || index > int(StockAlarm::AboveUpper)) return;
    m_alarm->setCurrentIndex(index);
    const DetailStatement st = m_browser.alarmChosen(StockAlarm(index));
    // Choosing an alarm has moved the browser back to all warehouses; the other combo has to show
    // the same.
    m_warehouse->setCurrentIndex(m_browser.warehouseIndex());
    zcx_spxxbsql_wgfz(st);
}

void StockDetailWindow::chooseWarehouse(int index) {
    if (index < 0 || index >= m_warehouse->count()) return;
    m_warehouse->setCurrentIndex(index);
    const DetailStatement st = m_browser.warehouseChosen(index);
    m_alarm->setCurrentIndex(int(m_browser.alarm()));
    // Goes to run() directly because the fill kind depends on the choice: a warehouse gives the
    // Warehouse fill, the last item a Goods fill.
    run(st);
}

void StockDetailWindow::setMerged(bool merged) {
    // Keeps the box right when the method is called without a click. setChecked does not emit
    // `clicked`, so the handler is not entered again.
    m_merge->setChecked(merged);
    m_grid->gridModel()->setMergeCells(merged ? ui::MergeMode::Free : ui::MergeMode::FixedOnly);
}

// The function handed over reloads the layout before it refills, since the fill finds its columns
// by their keys. It then shows all goods while the browser's choices and the combos stay as they
// were.
void StockDetailWindow::gridSettings() {
    print::GridSetReload(this, kDetailLayoutForm, kGridName, [this] {
        print::LoadGridSet(*m_grid, kDetailLayoutForm, kGridName);
        ui::MergeGridCol(kDetailLayoutForm, *m_grid, kGridName, QStringLiteral("sslb"));
        zcx_spxxbsql_wgfz(m_browser.allGoods());
    });
}

void StockDetailWindow::setTreeShown(bool shown) {
    ui::setPaneShown(m_frame1, m_image1, m_image2, shown);
    // frame2 and the handles depend on whether the tree is shown, so the layout is worked out
    // again after the change.
    layoutControls();
}

// isHidden() reports only an explicit hide of the frame itself. isVisible() would also be false
// while the window is not yet shown, and the constructor's layout would then leave no room for the
// tree.
bool StockDetailWindow::treeShown() const { return !m_frame1->isHidden(); }


void StockDetailWindow::layoutControls() {
    // A resize event may come before the frames are created; there is nothing to place then.
    if (!m_frame1) return;
    const int W = ui::twips(width()) + kFrameWidthTwips;
    const int H = ui::twips(height()) + kFrameHeightTwips;
    const StockDetailLayout l = stockDetailLayout(W, H, treeShown());
    // A step whose size would be negative (a very small window) is skipped.
    auto place = [](QWidget* w, const QRect& r) {
        if (r.width() >= 0 && r.height() >= 0) w->setGeometry(pxRect(r));
    };
    place(m_frame1, l.frame1);
    place(m_tree, l.tree);
    // Works on the geometry set just before, so the order of the two calls matters: the tree is
    // first placed in the frame and then fitted below its caption. The grid gets the same
    // treatment in frame2.
    m_tree->setGeometry(ui::belowCaption(*m_frame1, m_tree->geometry()));
    place(m_frame2, l.frame2);
    place(m_grid, l.grid);
    m_grid->setGeometry(ui::belowCaption(*m_frame2, m_grid->geometry()));
    place(m_image1, l.image1);
    place(m_image2, l.image2);
    place(m_gridSettings, l.gridSettings);
    place(m_merge, l.merge);
    m_path->move(px(l.path.x()), px(l.path.y()));
}

QWidget* openStockDetail(QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, kDetailForm, [] { return new StockDetailWindow; });
}

}  // namespace reports::stock
