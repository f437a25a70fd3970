/*
 * Checks when goods may be deleted and what goes with them. GoodsDeleter::refusal gives the reason
 * against a delete, or an empty text, looking first at document and opening lines, then at
 * warehouse stock, then at the quantity on the goods row. deleteGoods applies the same reasons
 * itself before it removes the goods row together with its stock rows. The last test covers the
 * stock list per warehouse and the total quantity.
 */
#include <gtest/gtest.h>

#include "masterdata/goods/GoodsDeleter.h"
#include "masterdata/goods/GoodsStock.h"
#include "masterdata/CategoryTestSupport.h"

using namespace masterdata;

namespace {

// Two goods and two warehouses are enough to tell rows of the goods under test from rows of other
// goods, and one warehouse from the next.
class GoodsDeleteTest : public CategoryTest {
protected:
    void SetUp() override {
        CategoryTest::SetUp();
        category(Variant::Goods, "key0001", "原料", "YL");
        goodsId = item(Variant::Goods, "key0001", "YL000001");
        otherId = item(Variant::Goods, "key0001", "YL000002");
        ck1 = testenv::addWarehouse("CK0001", "一号库");
        ck2 = testenv::addWarehouse("CK0002", "二号库");
    }
    // Only asks and deletes nothing; an empty text means that no check objects.
    QString refusal(qint64 id) const {
        db::Connection c = conn();
        return GoodsDeleter().refusal(c, id);
    }
    void stock(qint64 ck, qint64 sp, const QVariant& qty) const {
        conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {ck, sp, qty});
    }
    int count(const QString& sql) const { return conn().scalar(sql).toInt(); }
    qint64 goodsId = 0, otherId = 0, ck1 = 0, ck2 = 0;
};

TEST_F(GoodsDeleteTest, EveryTableThatNamesTheGoodsRefuses) {
    struct Case {
        const char* table;
        const char* message;
    };
    // Listed in the order in which the checks report. Some tables share a message, such as czqb_mx
    // and czhb_mx.
    const Case cases[] = {
        {"cgb_mx", "采购信息中含有该货品记录，无法删除！"},
        {"xsb_mx", "销售信息中含有该货品记录，无法删除！"},
        {"jhb_mx", "借入借出信息中含有该货品记录，无法删除！"},
        {"czqb_mx", "拆装信息中含有该货品记录，无法删除！"},
        {"czhb_mx", "拆装信息中含有该货品记录，无法删除！"},
        {"bsbyb_mx", "报损报溢信息中含有该货品记录，无法删除！"},
        {"ckdbb_mx", "调拨信息中含有该货品记录，无法删除！"},
        {"scb_mx", "生产信息中含有该货品记录，无法删除！"},
        {"lyb_mx", "领用信息中含有该货品记录，无法删除！"},
        {"pdb_mx", "盘点信息中含有该货品记录，无法删除！"},
        {"qckcb", "期初信息中含有该货品记录，无法删除！"},
        {"qcjhb", "期初信息中含有该货品记录，无法删除！"},
    };
    for (const Case& c : cases) {
        conn().exec(QString("INSERT INTO %1 (spid) VALUES (?)").arg(c.table), {goodsId});
        // A line for some other id stands in the same table, so the check has to pick out the
        // lines of the goods asked about.
        conn().exec(QString("INSERT INTO %1 (spid) VALUES (?)").arg(c.table), {otherId + 100});
        EXPECT_EQ(refusal(goodsId), QString(c.message)) << c.table;
        // Called without relying on the answer above: the delete has to find the reason by itself,
        // report it as Refused and leave both goods rows in place.
        const core::OutcomeOf<GoodsDeleted> o = deleteGoods(yearDb(), goodsId, false);
        EXPECT_EQ(o.status, core::Status::Refused) << c.table;
        EXPECT_EQ(o.message, QString(c.message)) << c.table;
        EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 2) << c.table;
        // Emptied so that the next table's message can only come from its own line, and so that
        // nothing is left to object after the loop.
        conn().exec(QString("DELETE FROM %1").arg(c.table));
    }
    EXPECT_EQ(refusal(goodsId), QString());
}

// All three obstacles are present at once and are removed one by one, so each message shows which
// check comes next: sales line, opening line, then stock of 3.
TEST_F(GoodsDeleteTest, ChecksRunInOrder) {
    conn().exec("INSERT INTO qckcb (spid, ckid) VALUES (?, ?)", {goodsId, ck1});
    conn().exec("INSERT INTO xsb_mx (spid) VALUES (?)", {goodsId});
    stock(ck1, goodsId, 3.0);
    EXPECT_EQ(refusal(goodsId), QString("销售信息中含有该货品记录，无法删除！"));
    conn().exec("DELETE FROM xsb_mx");
    EXPECT_EQ(refusal(goodsId), QString("期初信息中含有该货品记录，无法删除！"));
    conn().exec("DELETE FROM qckcb");
    EXPECT_EQ(refusal(goodsId), QString("库存数量不为0，无法删除！"));
}

TEST_F(GoodsDeleteTest, LinesOfSeveralKindsGiveTheFirstTablesMessage) {
    // The tables are filled in an order different from that of the checks: scb_mx gets its line
    // before jhb_mx, yet the message is that of jhb_mx, which is checked earlier.
    const struct {
        QStringList tables;
        const char* message;
    } cases[] = {
        {{"scb_mx", "jhb_mx"}, "借入借出信息中含有该货品记录，无法删除！"},
        {{"pdb_mx", "ckdbb_mx", "czhb_mx"}, "拆装信息中含有该货品记录，无法删除！"},
        {{"qckcb", "lyb_mx"}, "领用信息中含有该货品记录，无法删除！"},
    };
    for (const auto& c : cases) {
        for (const QString& t : c.tables) conn().exec(QString("INSERT INTO %1 (spid) VALUES (?)").arg(t), {goodsId});
        EXPECT_EQ(refusal(goodsId), QString(c.message));
        for (const QString& t : c.tables) conn().exec(QString("DELETE FROM %1").arg(t));
    }
}

TEST_F(GoodsDeleteTest, StockAndQuantityChecks) {
    struct Case {
        QVariant first, second;
        double dqsl;
        const char* message;
    };
    // One warehouse with stock is enough, even the second one, and a negative quantity counts as
    // not 0. With both warehouses at 0, a dqsl of 4 on the goods row still refuses, with its own
    // message.
    const Case cases[] = {
        {0.0, 2.0, 0, "库存数量不为0，无法删除！"},
        {-1.0, 0.0, 0, "库存数量不为0，无法删除！"},
        {0.0, 0.0, 4, "货品数量不为0，无法删除！"},
        {1e-12, -1e-12, 0, ""},  // below the tolerance counts as 0
    };
    for (const Case& c : cases) {
        // Clears the rows of the previous case, so that exactly two stock rows exist, one for each
        // warehouse.
        conn().exec("DELETE FROM ckglb_mx");
        stock(ck1, goodsId, c.first);
        stock(ck2, goodsId, c.second);
        conn().exec("UPDATE spxxb SET dqsl = ? WHERE id = ?", {c.dqsl, goodsId});
        EXPECT_EQ(refusal(goodsId), QString(c.message)) << c.message;
    }
    // Zero stock rows would go along with the goods, but the quantity on the goods row refuses the
    // delete, so both of them must still be there afterwards.
    conn().exec("UPDATE spxxb SET dqsl = 4 WHERE id = ?", {goodsId});
    conn().exec("UPDATE ckglb_mx SET kcsl = 0");
    const core::OutcomeOf<GoodsDeleted> o = deleteGoods(yearDb(), goodsId, false);
    EXPECT_EQ(o.message, QString("货品数量不为0，无法删除！"));
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 2);
}

TEST_F(GoodsDeleteTest, DeleteRemovesTheGoodsAndItsZeroStockRows) {
    stock(ck1, goodsId, 0.0);
    stock(ck2, goodsId, 0.0);
    // Stock of the other goods must neither block this delete nor be removed by it; it is the
    // single row counted at the end.
    stock(ck1, otherId, 7.0);
    // The last argument marks read-only use: the call ends with its own status before anything is
    // deleted, although these goods could be deleted.
    EXPECT_EQ(deleteGoods(yearDb(), goodsId, true).status, core::Status::ReadOnly);
    EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 2);

    const core::OutcomeOf<GoodsDeleted> o = deleteGoods(yearDb(), goodsId, false);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.stockRowsDeleted, 2);
    EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 1);
    // deleted meanwhile by another user: nothing left to delete, no refusal
    EXPECT_TRUE(deleteGoods(yearDb(), goodsId, false).ok());
}

TEST_F(GoodsDeleteTest, AFailedStockDeleteKeepsTheGoodsRow) {
    stock(ck1, goodsId, 0.0);
    // The trigger aborts each delete of a stock row, which makes the operation break off in the
    // middle of its writes.
    conn().execScript("CREATE TRIGGER test_refuse BEFORE DELETE ON ckglb_mx BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const core::OutcomeOf<GoodsDeleted> o = deleteGoods(yearDb(), goodsId, false);
    // An error from the database is told as Failed, not as Refused, which is kept for the checks.
    // The rows counted below show that no part of the delete stays behind.
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
    EXPECT_EQ(count("SELECT count(*) FROM spxxb"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ckglb_mx"), 1);
}

TEST_F(GoodsDeleteTest, StockPerWarehouse) {
    const qint64 ck3 = testenv::addWarehouse("CK0003", "三号库");
    // Stored for the second warehouse first, while the list is expected to begin with the first
    // one, so the result does not follow the order of insertion.
    stock(ck2, goodsId, 12.5);
    stock(ck1, goodsId, 0.0);
    stock(ck3, goodsId, 1.0);
    stock(ck1, otherId, 9.0);
    conn().exec("DELETE FROM ckglb WHERE id = ?", {ck3});  // a warehouse that no longer exists drops out
    // 13.5 still includes the 1.0 of the removed warehouse, while the listed rows add up to 12.5;
    // this shows that the total is read from the goods row and not summed from the list.
    conn().exec("UPDATE spxxb SET dqsl = 13.5 WHERE id = ?", {goodsId});

    db::Connection c = conn();
    const QVector<WarehouseStockRow> rows = warehouseStock(c, goodsId);
    // The row with quantity 0 stays in the list; only the one whose warehouse is gone is missing.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].ckid, ck1);
    EXPECT_EQ(rows[0].ckbh.toString(), QString("CK0001"));
    EXPECT_EQ(rows[0].ckmc.toString(), QString("一号库"));
    EXPECT_DOUBLE_EQ(rows[0].kcsl.toDouble(), 0);
    EXPECT_EQ(rows[1].ckmc.toString(), QString("二号库"));
    EXPECT_DOUBLE_EQ(rows[1].kcsl.toDouble(), 12.5);
    EXPECT_EQ(totalQuantity(c, goodsId), std::optional<double>(13.5));
    // Unknown goods have no total at all, which is different from a total of 0, and their stock
    // list is simply empty.
    EXPECT_EQ(totalQuantity(c, 9999), std::nullopt);
    EXPECT_TRUE(warehouseStock(c, 9999).isEmpty());
}

}  // namespace
