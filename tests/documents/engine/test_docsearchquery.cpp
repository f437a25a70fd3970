// The warehouse document search: condition list and query over the list's layout.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocSearchQuery.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/ListQuery.h"

namespace {

using namespace documents;

// The name is both the key of the list's layout rows in GridSet and the key of its search target,
// and must keep its letter case for the latter.
const char* kReceipts = "frmckgl_rkgl_cgrkgl";

// Each test starts from one receipt layout and four documents. layout and doc add rows, and found
// builds a query from the stored layout, runs it and returns the numbers in result order.
class DocSearchQueryTest : public enginetest::EngineTest {
protected:
    // The base set-up runs first, because doc takes its supplier, handler and warehouse from the
    // master records in m().
    void SetUp() override {
        EngineTest::SetUp();
        db::Transaction tx(conn(), db::TxMode::Write);
        // The lists' factory layouts give way to the layouts the tests lay out.
        conn().exec("DELETE FROM GridSet WHERE FormName LIKE 'frmckgl%'");
        // A receipt list layout: position, caption, key, search field, Visible, Vis.
        struct R { int cols; const char* caption; const char* key; const char* field; int visible, vis; };
        // The rows cover the ways a column can drop out of the search: the row number has no
        // search field, the ID has Visible 0 and the remark has Vis 0, while the date and the
        // amount are shown and still not offered.
        const R rows[] = {{0, "行号", "hh", "", 1, 1},           {1, "ID", "id", "cgb.id", 0, 1},
                          {2, "单据号", "djh", "cgb.djh", 1, 1},  {3, "供应商", "dwmc", "wldwb.dwmc", 1, 1},
                          {4, "日期", "ywrq", "cgb.ywrq", 1, 1},  {5, "金额", "hjje", "cgb.hjje", 1, 1},
                          {6, "备注", "bz", "cgb.bz", 1, 0},      {7, "制单人", "zdr", "cgb.zdr", 1, 1},
                          {8, "经办人", "jbr", "ygxxb.ygmc", 1, 1}};
        for (const R& r : rows) layout(kReceipts, r.cols, r.caption, r.key, r.field, r.visible, r.vis);
        doc("cgb", "CGJH-0001", "2024-01-10", "王五", 0);
        doc("cgb", "CGJH-0002", "2024-01-12", "O'Neil", 0);
        doc("cgb", "CGTH-0003", "2024-01-12", "王五", 1);  // a return: never in the receipt list
        doc("cgb", "CGJH-2023", "2023-05-01", "赵六", 0);
        tx.commit();
    }
    // Caption, key and field are variants so that a test can store Null in them.
    void layout(const QString& form, int cols, const QVariant& caption, const QVariant& key,
                const QVariant& field, int visible = 1, int vis = 1) {
        conn().exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, Visible, Vis) "
                    "VALUES (?, 'VSFlexGrid1', ?, ?, ?, ?, ?, ?)",
                    {form, cols, caption, key, field, visible, vis});
    }
    // Every document gets the same supplier and handler, so a search for either matches all of
    // them and only number, date, maker and type tell them apart.
    void doc(const QString& table, const QString& djh, const QString& ywrq, const QString& zdr, int djlx) {
        conn().exec("INSERT INTO " + table + " (djh, autodjh, dwid, ywrq, jbrid, zdr, ckid, djlx) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {djh, djh, m().supplier, ywrq, m().handler1, zdr, m().warehouse1, djlx});
    }
    QStringList found(const QString& entry, const QString& keyword, const QString& form = kReceipts) {
        const auto q = DocSearchQuery::build(conn(), form, "VSFlexGrid1", entry, keyword);
        // A refused query gets a marker of its own, so that it cannot be mistaken for a query that
        // ran and found no rows.
        if (!q) return {"<no query>"};
        db::Recordset rs = conn().query(q->sql, q->params);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs.text("djh");
        return out;
    }
};

TEST_F(DocSearchQueryTest, OneTargetPerListFromTheKindTable) {
    ASSERT_EQ(DocSearchQuery::targets().size(), 15);
    const SearchTarget* t = DocSearchQuery::target(kReceipts);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->caption, QString("采购入库查询"));
    EXPECT_EQ(t->fillProcedure, QString("cgbsql_wgfz"));
    // The filter is optional: type 0 is a present value here, whereas the lists checked below hold
    // none at all.
    EXPECT_EQ(t->djlx, 0);
    EXPECT_EQ(DocSearchQuery::target("frmckgl_ckgl_xsckgl")->caption, QString("销售出库查询"));
    EXPECT_EQ(DocSearchQuery::target("frmckgl_ckgl_cgthgl")->caption, QString("采购退货查询"));
    EXPECT_EQ(DocSearchQuery::target("frmckgl_rkgl_xsthgl")->caption, QString("销售退货查询"));
    EXPECT_FALSE(DocSearchQuery::target("frmckgl_bsbygl")->djlx);  // both types
    EXPECT_FALSE(DocSearchQuery::target("frmckgl_rkgl_scrkgl")->djlx);
    EXPECT_EQ(DocSearchQuery::target(QString(kReceipts).toUpper()), nullptr);
}

TEST_F(DocSearchQueryTest, ConditionsAreTheShownColumnsButTheLeftOutOnes) {
    // One added column lacks its key and the other its caption, and neither may appear among the
    // conditions.
    layout(kReceipts, 9, "无键", QVariant(), "cgb.bz");
    layout(kReceipts, 10, QVariant(), "autodjh", "cgb.autodjh");
    EXPECT_EQ(DocSearchQuery::conditions(conn(), kReceipts, "VSFlexGrid1"),
              QStringList({"单据号", "供应商", "制单人", "经办人", "全部"}));
    // A list with no layout rows, and even an unknown form, still offers the entry for all
    // columns.
    EXPECT_EQ(DocSearchQuery::conditions(conn(), "frmckgl_ckgl_xsckgl", "VSFlexGrid1"), QStringList({"全部"}));
    EXPECT_EQ(DocSearchQuery::conditions(conn(), "frmsomething", "VSFlexGrid1"), QStringList({"全部"}));
}

TEST_F(DocSearchQueryTest, OneColumnContainsTheKeywordNewestFirstOfTheListsKindOnly) {
    // CGTH-0003 has the same maker, so only the type filter keeps it out of this result.
    EXPECT_EQ(found("制单人", "王"), QStringList({"CGJH-0001"}));
    EXPECT_EQ(found("单据号", "CGJH"), QStringList({"CGJH-0002", "CGJH-0001", "CGJH-2023"}));
    // Blanks around the keyword are dropped before the search.
    EXPECT_EQ(found("单据号", " 0002 "), QStringList({"CGJH-0002"}));
    EXPECT_EQ(found("制单人", "o'n"), QStringList({"CGJH-0002"}));  // a quote is searched, letter case ignored
    // Each underscore matches one character: J, H, the hyphen and 0 fit CGJH-0001 and CGJH-0002,
    // but CGJH-2023 has a 2 where the 0 is needed.
    EXPECT_EQ(found("单据号", "J__0"), QStringList({"CGJH-0002", "CGJH-0001"}));  // wildcards keep their meaning
    EXPECT_EQ(found("单据号", "J%1"), QStringList({"CGJH-0001"}));
    EXPECT_EQ(found("单据号", ""), QStringList({"CGJH-0002", "CGJH-0001", "CGJH-2023"}));
    EXPECT_EQ(found("不存在", "x"), QStringList({"<no query>"}));
    EXPECT_EQ(found("备注", "x"), QStringList({"<no query>"}));  // not shown
}

TEST_F(DocSearchQueryTest, AllColumnsSkipsTheLeftOutKeys) {
    EXPECT_EQ(found("全部", "赵"), QStringList({"CGJH-2023"}));
    // The handler's name is not stored in cgb but reached through ygxxb.ygmc, so this also shows
    // that the query joins that table.
    EXPECT_EQ(found("全部", "张三"), QStringList({"CGJH-0002", "CGJH-0001", "CGJH-2023"}));
    // Two receipts have a date in this month, yet none of the searched columns holds the text.
    EXPECT_EQ(found("全部", "2024-01"), QStringList());  // the date is never searched
    // A list whose layout has no searchable column finds nothing.
    EXPECT_EQ(found("全部", "", "frmckgl_ckgl_xsckgl"), QStringList());
}

TEST_F(DocSearchQueryTest, DamageListOffersTheWarehouseButAllColumnsSkipsIt) {
    const char* form = "frmckgl_bsbygl";
    layout(form, 1, "单据号", "djh", "bsbyb.djh");
    layout(form, 2, "仓库", "ckmc", "ckglb.ckmc");
    // The two documents have types 0 and 1 and must both be found, as this list has no type
    // filter; their dates fix the order.
    conn().exec("INSERT INTO bsbyb (djh, autodjh, ywrq, jbrid, ckid, djlx) VALUES ('BSBY-1', 'BSBY-1', '2024-01-15', ?, ?, 0), "
                "('BSBY-2', 'BSBY-2', '2024-01-14', ?, ?, 1)",
                {m().handler1, m().warehouse1, m().handler1, m().warehouse1});
    EXPECT_EQ(DocSearchQuery::conditions(conn(), form, "VSFlexGrid1"), QStringList({"单据号", "仓库", "全部"}));
    EXPECT_EQ(found("仓库", "一号", form), QStringList({"BSBY-1", "BSBY-2"}));
    // The warehouse name matches when its column is chosen, but not in the search over all
    // columns.
    EXPECT_EQ(found("全部", "一号", form), QStringList());
    EXPECT_EQ(found("全部", "BSBY", form), QStringList({"BSBY-1", "BSBY-2"}));
}

TEST_F(DocSearchQueryTest, TheResultFillsTheListByItsKeys) {
    const auto q = DocSearchQuery::build(conn(), kReceipts, "VSFlexGrid1", "单据号", "0001");
    ASSERT_TRUE(q);
    // The cells come back in the order of the keys passed in. ckmc is not in the receipt layout,
    // so the query has to supply more fields than the layout shows.
    const auto rows = ListQuery::cells(conn(), djKind(KindCode::Cgrk), *q, {"djh", "dwmc", "jbr", "ckmc"}, 2);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(0),
              QStringList({"CGJH-0001", "华东供应公司", "张三", "一号仓库"}));
}

TEST_F(DocSearchQueryTest, AnUnreadableLayoutEndsQuietly) {
    // Renaming the table makes reading the layout fail. This differs from a layout without rows,
    // where the search over all columns still gives a query; here no query is built for either
    // entry.
    conn().exec("ALTER TABLE GridSet RENAME TO GridSet_away");
    EXPECT_EQ(DocSearchQuery::conditions(conn(), kReceipts, "VSFlexGrid1"), QStringList({"全部"}));
    EXPECT_FALSE(DocSearchQuery::build(conn(), kReceipts, "VSFlexGrid1", "全部", "x"));
    EXPECT_FALSE(DocSearchQuery::build(conn(), kReceipts, "VSFlexGrid1", "单据号", "x"));
}

}  // namespace
