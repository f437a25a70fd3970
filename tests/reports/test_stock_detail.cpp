// The stock detail window: its views and statements, the fill by column key, the interplay of
// the tree and the two combo boxes, and the window as the user sees it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <algorithm>

#include "app/MainWindow.h"
#include "app/Modules.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "db/Connection.h"
#include "documents/engine/EngineTestSupport.h"
#include "masterdata/category/CategoryTree.h"
#include "print/GridSet.h"
#include "reports/stock/StockDetail.h"
#include "reports/stock/StockDetailWindow.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

namespace {

using namespace reports::stock;

const reports::Decimals kPlaces{2, 2};

// Goods in two categories and a sub-category, stock in two warehouses:
//   A SP0001 key0001      dqsl 100   sxbj 100  xxbj 10   (at the upper alarm: no alarm)
//   B SP0002 key00010001  dqsl 100.5 sxbj 100  xxbj 0    (above the upper alarm)
//   C SP0003 key0002      dqsl 5     sxbj 0    xxbj 10   (below the lower alarm)
//   D SP0004 key0002      dqsl 1234.5 sxbj 0   xxbj 0    (no alarm at all)
//   E SP0005 key0099      dqsl 1     (its category row is missing: never listed)
//   F SP0006 key0002      dqsl 500   sxbj 200  xxbj 600  (both alarms)
class StockDetailTest : public enginetest::EngineTest {
protected:
    qint64 goodsD = 0, goodsE = 0, goodsF = 0;

    void SetUp() override {
        EngineTest::SetUp();
        db::Transaction tx(conn(), db::TxMode::Write);
        auto& c = tx.connection();
        c.exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0001', '五金', 'WJ', 0), "
               "('key00010001', '螺丝类', 'LSL', 0), ('key0002', '电器', 'DQ', 1)");
        goodsD = addGoods("SP0004", "灯泡", "DP4");
        goodsE = addGoods("SP0005", "孤品", "GP");
        goodsF = addGoods("SP0006", "开关", "KG");
        auto set = [&](qint64 id, const char* key, double dqsl, double sx, double xx) {
            c.exec("UPDATE spxxb SET lbkey = ?, dqsl = ?, sxbj = ?, xxbj = ?, pjjj = 2.5 WHERE id = ?",
                   {QString::fromLatin1(key), dqsl, sx, xx, id});
        };
        set(m().goodsA, "key0001", 100, 100, 10);
        set(m().goodsB, "key00010001", 100.5, 100, 0);
        set(m().goodsC, "key0002", 5, 0, 10);
        set(goodsD, "key0002", 1234.5, 0, 0);
        set(goodsE, "key0099", 1, 0, 0);
        set(goodsF, "key0002", 500, 200, 600);
        c.exec("UPDATE spxxb SET tm = '6901' WHERE id = ?", {m().goodsA});
        c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 0), (?, ?, -3), (?, ?, 7), (?, ?, 1)",
               {m().warehouse1, m().goodsA, m().warehouse1, m().goodsC, m().warehouse2, m().goodsB,
                m().warehouse1, goodsE});
        tx.commit();
    }

    // Codes of the goods a statement lists, in the order returned.
    QStringList codes(const DetailStatement& st) {
        db::Recordset rs = conn().query(st.sql, st.params);
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.moveTo(i);
            out << rs.text("spbh");
        }
        return out;
    }

    // A grid laid out from the goods list's stored layout.
    void layOut(ui::Grid& g) {
        ui::InitGridStyle(g, 1, kDetailColumns);
        print::LoadGridSet(g, kDetailLayoutForm, kGridName);
    }
    static QString cell(const ui::Grid& g, int row, const char* key) {
        const int c = g.gridModel()->columnIndex(QString::fromLatin1(key));
        return c < 0 ? QStringLiteral("<no column>") : g.gridModel()->text(row, c);
    }
    static QStringList gridCodes(const ui::Grid& g) {
        QStringList out;
        for (int r = 1; r < g.gridModel()->rows(); ++r) out << cell(g, r, "spbh");
        return out;
    }
};

TEST_F(StockDetailTest, EachViewListsItsGoods) {
    const struct {
        const char* what;
        DetailStatement st;
        QStringList expected;
    } cases[] = {
        {"all goods, by category key", allGoodsStatement(), {"SP0001", "SP0002", "SP0003", "SP0004", "SP0006"}},
        {"the root lists every goods item with a category row", categoryStatement("key"),
         {"SP0001", "SP0002", "SP0003", "SP0004", "SP0006"}},
        {"a category lists its sub-categories too", categoryStatement("key0001"), {"SP0001", "SP0002"}},
        {"a leaf category", categoryStatement("key00010001"), {"SP0002"}},
        {"the find node lists nothing", categoryStatement("keycz"), {}},
        {"a category missing from the table", categoryStatement("key0099"), {}},
        {"above the upper alarm: strictly, alarm 0 is off", alarmStatement(StockAlarm::AboveUpper),
         {"SP0002", "SP0006"}},
        {"below the lower alarm", alarmStatement(StockAlarm::BelowLower), {"SP0003", "SP0006"}},
        {"any alarm lists a goods item once", alarmStatement(StockAlarm::AnyAlarm), {"SP0002", "SP0003", "SP0006"}},
        {"all goods of the alarm combo", alarmStatement(StockAlarm::AllGoods),
         {"SP0001", "SP0002", "SP0003", "SP0004", "SP0006"}},
        {"a warehouse: every stock row, 0 and negative too, any category", warehouseStatement(m().warehouse1),
         {"SP0001", "SP0003"}},
        {"the other warehouse", warehouseStatement(m().warehouse2), {"SP0002"}},
        {"a warehouse without stock rows", warehouseStatement(9999), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(c.st), c.expected) << c.what;
}

TEST_F(StockDetailTest, CategoryKeyIsBoundNotSpliced) {
    // A key with a quote or a wildcard reaches the statement as a value and matches literally.
    EXPECT_EQ(codes(categoryStatement("key0001' OR '1'='1")), QStringList{});
    EXPECT_EQ(codes(categoryStatement("key_001")), QStringList{});
    EXPECT_EQ(codes(categoryStatement("%")), QStringList{});
}

TEST_F(StockDetailTest, FillWritesColumnsByKeyInTheirFormats) {
    ui::Grid g;
    layOut(g);
    ASSERT_EQ(g.gridModel()->cols(), kDetailColumns);
    ASSERT_EQ(fillDetailGrid(g, conn(), categoryStatement("key0002"), kPlaces), 3);
    ASSERT_EQ(g.gridModel()->rows(), 4);
    EXPECT_EQ(gridCodes(g), (QStringList{"SP0003", "SP0004", "SP0006"}));
    EXPECT_EQ(g.gridModel()->text(1, 0), "1");
    EXPECT_EQ(g.gridModel()->text(3, 0), "3");
    EXPECT_EQ(cell(g, 2, "dqsl"), "1,234.50");
    EXPECT_EQ(cell(g, 2, "pjjj"), "2.50");
    EXPECT_EQ(cell(g, 3, "sxbj"), "200.00");
    EXPECT_EQ(cell(g, 3, "xxbj"), "600.00");
    EXPECT_EQ(cell(g, 2, "sslb"), "电器");
    EXPECT_EQ(cell(g, 2, "lbkey"), "key0002");
    EXPECT_EQ(cell(g, 2, "id"), QString::number(goodsD));
    EXPECT_EQ(cell(g, 2, "pysz"), "DP4");
    EXPECT_EQ(cell(g, 2, "tm"), "");  // Null barcode
    EXPECT_EQ(cell(g, 2, "kcje"), "");  // a key outside the fill's table stays empty
    EXPECT_EQ(g.row(), 1);

    // The per-warehouse fill shows the warehouse's quantity, a shortfall with its minus.
    ASSERT_EQ(fillDetailGrid(g, conn(), warehouseStatement(m().warehouse1), kPlaces), 2);
    EXPECT_EQ(gridCodes(g), (QStringList{"SP0001", "SP0003"}));
    EXPECT_EQ(cell(g, 1, "dqsl"), "0.00");
    EXPECT_EQ(cell(g, 2, "dqsl"), "-3.00");
    EXPECT_EQ(cell(g, 1, "tm"), "6901");
    EXPECT_EQ(cell(g, 1, "id"), QString::number(m().goodsA));

    // No rows, and a statement that fails: the header row alone.
    EXPECT_EQ(fillDetailGrid(g, conn(), warehouseStatement(9999), kPlaces), 0);
    EXPECT_EQ(g.gridModel()->rows(), 1);
    ASSERT_EQ(fillDetailGrid(g, conn(), allGoodsStatement(), kPlaces), 5);
    EXPECT_EQ(fillDetailGrid(g, conn(), {DetailFill::Goods, "SELECT * FROM no_such_table", {}}, kPlaces), 0);
    EXPECT_EQ(g.gridModel()->rows(), 1);
}

TEST_F(StockDetailTest, TheThreeViewsExcludeEachOther) {
    const QVector<Warehouse> whs = readWarehouses(conn());
    ASSERT_EQ(whs.size(), 2);
    StockDetailBrowser b(whs);
    EXPECT_EQ(b.warehouseItems(), (QStringList{"一号仓库", "二号仓库", "全部仓库"}));
    EXPECT_EQ(b.warehouseIndex(), 2);
    EXPECT_EQ(b.alarm(), StockAlarm::AllGoods);
    EXPECT_EQ(codes(b.current()).size(), 5);

    EXPECT_EQ(codes(b.nodeClicked("key0001")), (QStringList{"SP0001", "SP0002"}));
    // A warehouse: the alarm combo back to all goods; the tree keeps its node.
    b.alarmChosen(StockAlarm::AboveUpper);
    DetailStatement st = b.warehouseChosen(0);
    EXPECT_EQ(st.fill, DetailFill::Warehouse);
    EXPECT_EQ(b.alarm(), StockAlarm::AllGoods);
    EXPECT_EQ(codes(st), (QStringList{"SP0001", "SP0003"}));
    // "全部仓库" after a warehouse: the selected category again, not all goods.
    st = b.warehouseChosen(2);
    EXPECT_EQ(st.fill, DetailFill::Goods);
    EXPECT_EQ(codes(st), (QStringList{"SP0001", "SP0002"}));
    // An alarm item while a warehouse is chosen: back to "全部仓库", alarm goods of all categories.
    b.warehouseChosen(1);
    st = b.alarmChosen(StockAlarm::BelowLower);
    EXPECT_EQ(b.warehouseIndex(), 2);
    EXPECT_EQ(codes(st), (QStringList{"SP0003", "SP0006"}));
    // A node click sets both back.
    st = b.nodeClicked("key00010001");
    EXPECT_EQ(b.alarm(), StockAlarm::AllGoods);
    EXPECT_EQ(b.warehouseIndex(), 2);
    EXPECT_EQ(codes(st), QStringList{"SP0002"});
}

TEST_F(StockDetailTest, AWarehouseNamedLikeTheAllItemIsStillItself) {
    conn().exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0003', '全部仓库')");
    const qint64 id = conn().lastInsertId();
    conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 4)", {id, goodsD});
    StockDetailBrowser b(readWarehouses(conn()));
    ASSERT_EQ(b.warehouseItems(), (QStringList{"一号仓库", "二号仓库", "全部仓库", "全部仓库"}));
    EXPECT_EQ(codes(b.warehouseChosen(2)), QStringList{"SP0004"});
    EXPECT_EQ(codes(b.warehouseChosen(3)).size(), 5);
}

TEST_F(StockDetailTest, WindowOpensOnAllGoodsAndFollowsTheUsersChoices) {
    StockDetailWindow w;
    auto* alarm = w.findChild<QComboBox*>("cbokcbj");
    auto* wh = w.findChild<QComboBox*>("cbockmc");
    ASSERT_TRUE(alarm && wh);
    QStringList alarmTexts, whTexts;
    for (int i = 0; i < alarm->count(); ++i) alarmTexts << alarm->itemText(i);
    for (int i = 0; i < wh->count(); ++i) whTexts << wh->itemText(i);
    EXPECT_EQ(alarmTexts, (QStringList{"全部货品", "全部报警货品", "低于下限报警货品", "高于上限报警货品"}));
    EXPECT_EQ(whTexts, (QStringList{"一号仓库", "二号仓库", "全部仓库"}));
    EXPECT_EQ(wh->currentText(), "全部仓库");
    EXPECT_EQ(alarm->currentText(), "全部货品");
    EXPECT_EQ(w.windowTitle(), "库存明细");
    EXPECT_EQ(w.objectName(), "frmbbcx_kcmx");
    EXPECT_EQ(w.findChild<QLabel*>("lblwait")->text(), "数据载入中，请稍后...");
    EXPECT_EQ(w.findChild<QLabel*>("lblpath")->text(), "路径：报表查询\\库存明细");
    EXPECT_FALSE(w.findChild<QCheckBox*>("chkhblb")->isChecked());
    EXPECT_TRUE(w.findChild<QWidget*>("cmdbgsz"));
    for (const char* absent : {"cmddy", "cmddc", "cmdtc"}) EXPECT_FALSE(w.findChild<QWidget*>(absent)) << absent;

    // The tree: root selected, find node, categories under their parents.
    masterdata::CategoryTree* t = w.tree();
    ASSERT_TRUE(t->rootNode());
    EXPECT_EQ(t->rootNode()->text(0), "货品类别");
    EXPECT_EQ(t->selectedKey(), "key");
    ASSERT_TRUE(t->node("keycz"));
    EXPECT_EQ(t->node("keycz")->text(0), "查找货品");
    ASSERT_TRUE(t->node("key00010001"));
    EXPECT_EQ(t->node("key00010001")->parent(), t->node("key0001"));

    // Nothing before the first activation; all goods at it; nothing again later.
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);
    w.activate();
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0001", "SP0002", "SP0003", "SP0004", "SP0006"}));
    EXPECT_FALSE(w.waitFrame()->isVisible());
    EXPECT_FALSE(w.waitTimer()->isActive());
    w.nodeClick(t->node("key0002"));
    w.activate();
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0003", "SP0004", "SP0006"}));

    w.chooseWarehouse(1);
    EXPECT_EQ(gridCodes(*w.grid()), QStringList{"SP0002"});
    EXPECT_EQ(cell(*w.grid(), 1, "dqsl"), "7.00");
    EXPECT_EQ(alarm->currentText(), "全部货品");
    w.chooseAlarm(int(StockAlarm::AnyAlarm));
    EXPECT_EQ(wh->currentText(), "全部仓库");
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0002", "SP0003", "SP0006"}));
    w.chooseWarehouse(2);
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0003", "SP0004", "SP0006"}));  // the node's goods again
    w.nodeClick(t->node("key0001"));
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0001", "SP0002"}));
    EXPECT_EQ(w.grid()->gridModel()->text(2, 0), "2");
}

// Keys in the tree select as clicks do: each node reached lists its goods and sets both combos
// back, the root and the find node included; the tree's fill raises no node event.
TEST_F(StockDetailTest, KeysInTheTreeListTheNodeTheySelect) {
    StockDetailWindow w;
    w.activate();
    auto* alarm = w.findChild<QComboBox*>("cbokcbj");
    auto* wh = w.findChild<QComboBox*>("cbockmc");
    masterdata::CategoryTree* t = w.tree();
    // Shown: 查找货品, 货品类别, 五金 (closed, holding 螺丝类), 电器.
    const struct {
        Qt::Key key;
        const char* node;
        QStringList codes;
    } steps[] = {
        {Qt::Key_Down, "key0001", {"SP0001", "SP0002"}},
        {Qt::Key_Plus, "key0001", {"SP0001", "SP0002"}},  // opens the node, selects nothing new
        {Qt::Key_Down, "key00010001", {"SP0002"}},
        {Qt::Key_Down, "key0002", {"SP0003", "SP0004", "SP0006"}},
        {Qt::Key_Home, "keycz", {}},
        {Qt::Key_Down, "key", {"SP0001", "SP0002", "SP0003", "SP0004", "SP0006"}},
        {Qt::Key_Up, "keycz", {}},
        {Qt::Key_End, "key0002", {"SP0003", "SP0004", "SP0006"}},
    };
    for (const auto& s : steps) {
        // A warehouse view before each key; a node reached by the key sets it back.
        w.chooseWarehouse(1);
        ASSERT_EQ(gridCodes(*w.grid()), QStringList{"SP0002"});
        QTest::keyClick(t, s.key);
        EXPECT_EQ(t->selectedKey(), QString(s.node)) << s.node;
        if (s.key == Qt::Key_Plus) {
            EXPECT_EQ(wh->currentText(), "二号仓库") << "no node event";
            EXPECT_EQ(gridCodes(*w.grid()), QStringList{"SP0002"});
            continue;
        }
        EXPECT_EQ(gridCodes(*w.grid()), s.codes) << s.node;
        EXPECT_EQ(wh->currentText(), "全部仓库") << s.node;
        EXPECT_EQ(alarm->currentText(), "全部货品") << s.node;
    }
    w.chooseAlarm(int(StockAlarm::AnyAlarm));
    QTest::keyClick(t, Qt::Key_Up);
    EXPECT_EQ(t->selectedKey(), "key00010001");
    EXPECT_EQ(alarm->currentText(), "全部货品");
    EXPECT_EQ(gridCodes(*w.grid()), QStringList{"SP0002"});

    QSignalSpy events(t, &masterdata::CategoryTree::nodeClicked);
    w.splb_Treefz();
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(t->selectedKey(), "key");
    EXPECT_EQ(gridCodes(*w.grid()), QStringList{"SP0002"}) << "the grid keeps what it showed";
}

TEST_F(StockDetailTest, MergeCategoryCellsAndTheWaitingText) {
    StockDetailWindow w;
    w.activate();
    const int sslb = w.grid()->gridModel()->columnIndex("sslb");
    ASSERT_GE(sslb, 0);
    EXPECT_TRUE(w.grid()->gridModel()->mergeCol(sslb));
    w.nodeClick(w.tree()->node("key0002"));
    w.setMerged(true);
    EXPECT_EQ(w.grid()->gridModel()->mergeCells(), ui::MergeMode::Free);
    EXPECT_EQ(w.grid()->gridModel()->mergedRange(1, sslb), qMakePair(1, 3));
    w.setMerged(false);
    EXPECT_EQ(w.grid()->gridModel()->mergeCells(), ui::MergeMode::FixedOnly);
    EXPECT_EQ(w.grid()->gridModel()->mergedRange(1, sslb), qMakePair(1, 1));
    EXPECT_EQ(w.grid()->gridModel()->rows(), 4);  // nothing read again

    auto* label = w.findChild<QLabel*>("lblwait");
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        w.waitTick();
        seen << label->text();
    }
    EXPECT_EQ(seen, (QStringList{"数据载入中，请稍后....", "数据载入中，请稍后.....", "数据载入中，请稍后",
                                 "数据载入中，请稍后.", "数据载入中，请稍后..", "数据载入中，请稍后...",
                                 "数据载入中，请稍后...."}));
}

TEST_F(StockDetailTest, TheHandlesHideAndShowTheTree) {
    StockDetailWindow w;
    w.resize(1000, 700);
    w.setTreeShown(true);
    EXPECT_TRUE(w.treeShown());
    const QRect withTree = w.findChild<QWidget*>("Frame2")->geometry();
    w.setTreeShown(false);
    EXPECT_FALSE(w.treeShown());
    EXPECT_TRUE(w.findChild<QWidget*>("Image1")->isVisibleTo(&w));
    EXPECT_FALSE(w.findChild<QWidget*>("Image2")->isVisibleTo(&w));
    const QRect without = w.findChild<QWidget*>("Frame2")->geometry();
    EXPECT_LT(without.left(), withTree.left());
    EXPECT_GT(without.width(), withTree.width());
    w.setTreeShown(true);
    EXPECT_EQ(w.findChild<QWidget*>("Frame2")->geometry(), withTree);

    // The layout: the goods pane ends 200 twips short of the width with the tree, 100 without.
    const StockDetailLayout a = stockDetailLayout(15000, 9000, true);
    EXPECT_EQ(a.frame2.x() + a.frame2.width(), 15000 - 200);
    EXPECT_EQ(a.frame1.height(), 9000 - 700 - 600);
    EXPECT_EQ(a.image1.height(), a.frame2.height() / 5 * 3);
    EXPECT_EQ(a.image2.x(), a.frame2.x() - 105);
    const StockDetailLayout b = stockDetailLayout(15000, 9000, false);
    EXPECT_EQ(b.frame2.x() + b.frame2.width(), 15000 - 100);
    EXPECT_EQ(b.gridSettings.x(), 15000 - 1365 - 300);
    EXPECT_EQ(b.merge.x(), b.gridSettings.x() - 40 - 1050);

    if (qEnvironmentVariableIsSet("STOCK_SHOTS")) {
        w.resize(1100, 650);
        w.activate();
        w.grab().save(qEnvironmentVariable("STOCK_SHOTS") + "/stock_detail.png");
    }
}

TEST_F(StockDetailTest, TheMenuItemOpensTheWindow) {
    app::registerModules();
    ASSERT_TRUE(core::hasCommand("bbcx_kcmxbb"));
    app::MainWindow main;
    main.show();
    ASSERT_TRUE(core::runCommand("bbcx_kcmxbb", &main));
    QWidget* opened = app::findChildForm(&main, "frmbbcx_kcmx");
    ASSERT_NE(qobject_cast<StockDetailWindow*>(opened), nullptr);
    // The menu item again raises the open window.
    core::runCommand("bbcx_kcmxbb", &main);
    EXPECT_EQ(app::findChildForm(&main, "frmbbcx_kcmx"), opened);
}

// More categories than the tree shows at once: the window opens with the tree's first node,
// the find node above the root, in view.
TEST_F(StockDetailTest, TheTreeOpensWithItsFirstNodeInView) {
    QStringList rows;
    for (int i = 10; i < 70; ++i) rows << QString("('key00%1', '类别%1', 'LB%1', 1)").arg(i);
    conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES " + rows.join(','));
    app::registerModules();
    app::MainWindow main;
    main.resize(1024, 768);
    main.show();
    ASSERT_TRUE(core::runCommand("bbcx_kcmxbb", &main));
    auto* w = qobject_cast<StockDetailWindow*>(app::findChildForm(&main, "frmbbcx_kcmx"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    masterdata::CategoryTree* t = w->tree();
    ASSERT_GT(t->verticalScrollBar()->maximum(), 0) << "more categories than the tree shows";
    EXPECT_EQ(t->itemAt(QPoint(2, 2)), t->node("keycz")) << "the find node at the top";
    EXPECT_EQ(t->verticalScrollBar()->value(), 0);
    EXPECT_EQ(t->selectedKey(), "key");
}

TEST_F(StockDetailTest, WithoutWarehousesOnlyTheAllItem) {
    conn().exec("DELETE FROM ckglb_mx");
    conn().exec("DELETE FROM ckglb");
    StockDetailWindow w;
    auto* wh = w.findChild<QComboBox*>("cbockmc");
    ASSERT_EQ(wh->count(), 1);
    EXPECT_EQ(wh->currentText(), "全部仓库");
    w.activate();
    w.nodeClick(w.tree()->node("key0001"));
    w.chooseWarehouse(0);
    EXPECT_EQ(gridCodes(*w.grid()), (QStringList{"SP0001", "SP0002"}));
}

}  // namespace
