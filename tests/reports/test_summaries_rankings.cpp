// The rankings of suppliers, customers, employees and goods, and the sales profit: figures against
// independent statements over the document tables, nets from the displayed figures, zero rows,
// the warehouse condition and the profit's total row.
#include "reports/SummaryTestSupport.h"
#include "support/TestEnv.h"

namespace summarytest {
namespace {

using documents::KindCode;
using reports::summary::Entity;
using reports::summary::entityRanking;
using reports::summary::goodsRanking;
using reports::summary::salesProfit;
using reports::summary::Side;

// One parameter set for the ranking tests, a side combined with the kind of entity ranked. The
// table and column names are spliced into the SQL text rather than bound, so they have to be plain
// identifiers. gcol is the header column that holds the entity's id, while idKey is the report
// column that shows the same id. They differ for employees, jbrid against ygid, and coincide for
// partners, dwid in both.
struct EntityVariant {
    const char* name;
    Side side;
    Entity entity;
    KindCode in, back;
    const char* header;
    const char* lines;
    const char* link;
    const char* gcol;
    const char* idKey;
};

// The employees appear once per side because the same person handles purchases and sales, and each
// ranking may count one side's tables only.
const EntityVariant kEntities[] = {
    {"SupplierPurchase", Side::Purchase, Entity::Suppliers, KindCode::Cgrk, KindCode::Cgth, "cgb", "cgb_mx", "cgbid", "dwid", "dwid"},
    {"CustomerSales", Side::Sales, Entity::Customers, KindCode::Xsck, KindCode::Xsth, "xsb", "xsb_mx", "xsbid", "dwid", "dwid"},
    {"EmployeePurchase", Side::Purchase, Entity::Employees, KindCode::Cgrk, KindCode::Cgth, "cgb", "cgb_mx", "cgbid", "jbrid", "ygid"},
    {"EmployeeSales", Side::Sales, Entity::Employees, KindCode::Xsck, KindCode::Xsth, "xsb", "xsb_mx", "xsbid", "jbrid", "ygid"},
};

// Runs each test once per row of kEntities. The tests save documents through doc(), run the
// ranking, and compare its rows either with entitySum() or with literal texts through
// expectAmounts().
class EntityRankingTest : public SummaryTest, public ::testing::WithParamInterface<EntityVariant> {
protected:
    const EntityVariant& v() const { return GetParam(); }
    bool employees() const { return v().entity == Entity::Employees; }
    // The partner that fills the document when the ranked entity is an employee; doc() then varies
    // the handler and keeps this partner fixed.
    qint64 partnerOfSide() const { return v().side == Side::Purchase ? m().supplier : m().customer; }
    // A document of the receipt (0) or return (1) kind for the entity.
    void doc(int djlx, int d, qint64 entity, const QVector<documents::DocLine>& lines) {
        // The entity goes into the partner or the handler position depending on the variant, and
        // the other position gets a fixed value, so documents of two entities differ in the ranked
        // column alone.
        saveDoc(djlx == 0 ? v().in : v().back, day(d), employees() ? partnerOfSide() : entity,
                employees() ? entity : m().handler1, m().warehouse1, lines);
    }
    // The amount comes back positive for returns too, so callers negate it before comparing with
    // the report. Both period bounds are inclusive. The multi-argument arg() fills %1 to %3 in one
    // step, and the kind and the group column then take %4 and %5, which keeps the bound values in
    // the order from, to, id.
    double entitySum(int djlx, const QString& id, const Period& p) {
        return sum(QString("SELECT SUM(%1.sl*%1.dj) FROM %1 INNER JOIN %2 ON %1.%3 = %2.id WHERE djlx=%4 AND "
                           "ywrq>=? AND ywrq<=? AND %2.%5=?")
                       .arg(v().lines, v().header, v().link)
                       .arg(djlx)
                       .arg(v().gcol),
                   {p.from.toString("yyyy-MM-dd"), p.to.toString("yyyy-MM-dd"), id.toLongLong()});
    }
    // The three amounts of the entity's row.
    void expectAmounts(const Table& t, qint64 id, const char* in, const char* back, const char* net) {
        // The row is searched by id, since its position depends on which other entities the
        // database holds.
        int r = 0;
        while (r < t.rowCount() && t.cell(r, v().idKey) != QString::number(id)) ++r;
        // Stops before a cell past the last row is read when the id is not listed. A fatal
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_LT(r, t.rowCount()) << id;
        EXPECT_EQ(t.cell(r, "cgje"), in);
        EXPECT_EQ(t.cell(r, "thje"), back);
        EXPECT_EQ(t.cell(r, "hjje"), net);
    }
};

TEST_P(EntityRankingTest, EveryEntityIsListedWithItsPeriodsAmounts) {
    const qint64 first = employees() ? m().handler1 : partnerOfSide();
    // The customer is added only in the variant that needs it, because the conditional evaluates
    // just the chosen branch. The suppliers and employees already have a second entity in the
    // fixture.
    const qint64 second = employees() ? m().handler2
                          : v().side == Side::Purchase ? m().supplier2 : addPartner(2, "KH0002", "南方客户");
    // An entity without documents. A partner gets the type of the variant's side, 1 or 2, because
    // with the other type it would not belong in this ranking at all.
    const qint64 idle = employees() ? testenv::addEmployee("YG0003", "王五", "生产部")
                                    : addPartner(v().side == Side::Purchase ? 1 : 2, "ZZ0009", "闲置单位");
    // 3 x 2.5 + 1 x 0.125 is exactly 7.625, a tie at two places that binary floating point holds
    // without error, so the expected 7.63 also pins ties as rounding away from zero.
    doc(0, 2, first, {line(m().goodsA, 3, 2.5), line(m().goodsB, 1, 0.125)});
    doc(1, 9, first, {line(m().goodsA, 1, 2.5)});
    // The second entity's documents lie on the last and the first day of the month, so leaving out
    // either bound would change its amounts.
    doc(0, 31, second, {line(m().goodsC, 7, 1.1)});
    doc(1, 1, second, {line(m().goodsC, 2, 1.1)});
    doc(0, 15, second, {line(m().goodsC, 1, 1000)});
    // One day past the period. Counting it would raise the first entity's receipts from 7.63 to
    // 57.63. It is saved directly because doc() takes only a day number.
    saveDoc(v().in, QDate(2024, 2, 1), employees() ? partnerOfSide() : first, employees() ? first : m().handler1,
            m().warehouse1, {line(m().goodsA, 50, 1)});
    const Table t = entityRanking(conn(), v().side, v().entity, january(), two());
    // every entity of the kind, in id order; the idle one with zeros
    const QString table = employees() ? "ygxxb" : "wldwb";
    // Partners of both kinds share wldwb, so the expected count needs the type condition;
    // employees have a table of their own and need none.
    const QString where = employees() ? "" : QString(" WHERE dwlx = %1").arg(v().entity == Entity::Suppliers ? 1 : 2);
    EXPECT_EQ(t.rowCount(), count(table + where));
    EXPECT_EQ(t.dataRows(), t.rowCount());
    // One statement has to cover all entities, however many are listed.
    EXPECT_EQ(t.statements, 1);
    bool sawIdle = false;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString id = t.cell(r, v().idKey);
        // The ids are compared as numbers, since as text "10" would sort before "9". The strict
        // comparison also rules out an entity listed twice.
        if (r) { EXPECT_LT(t.cell(r - 1, v().idKey).toLongLong(), id.toLongLong()); }
        const double in = entitySum(0, id, january()), back = entitySum(1, id, january());
        EXPECT_EQ(t.cell(r, "cgje"), ui::formatNumber(in, 2)) << r;
        // Returns are shown negated, while entitySum() gives them positive.
        EXPECT_EQ(t.cell(r, "thje"), ui::formatNumber(-back, 2)) << r;
        EXPECT_EQ(num(t.cell(r, "hjje")), num(t.cell(r, "cgje")) + num(t.cell(r, "thje"))) << r;
        if (id == QString::number(idle)) {
            sawIdle = true;
            EXPECT_EQ(t.cell(r, "cgje"), "0.00");
            // Negating a floating-point zero gives minus zero, which must still be written without
            // a sign.
            EXPECT_EQ(t.cell(r, "thje"), "0.00");
            EXPECT_EQ(t.cell(r, "hjje"), "0.00");
        }
    }
    // Without this check the test could pass although the idle entity was never listed, because
    // the zero checks above run only when its row is met.
    EXPECT_TRUE(sawIdle);
    // the first entity: 7.625 received, 2.50 returned
    expectAmounts(t, first, "7.63", "-2.50", "5.13");
}

// 100.006 shows as 100.01 and 50.004 as 50.00, so the net is 50.01. Subtracting first would give
// 50.002 and show 50.00, a row that does not add up on screen.
TEST_P(EntityRankingTest, TheNetIsTheSumOfTheDisplayedAmounts) {
    const qint64 e = employees() ? m().handler1 : partnerOfSide();
    doc(0, 5, e, {line(m().goodsA, 1, 100.006)});
    doc(1, 6, e, {line(m().goodsA, 1, 50.004)});
    expectAmounts(entityRanking(conn(), v().side, v().entity, january(), two()), e, "100.01", "-50.00", "50.01");
}

TEST_P(EntityRankingTest, ReturnsOnlyGiveANegativeNetAndTheOtherSideNeverCounts) {
    const qint64 e = employees() ? m().handler1 : partnerOfSide();
    doc(1, 5, e, {line(m().goodsA, 2, 3)});
    const bool purchase = v().side == Side::Purchase;
    // In the employee variants this document has the same handler as the ranked entity, so only
    // the choice of tables keeps its 100 out of the row.
    saveDoc(purchase ? KindCode::Xsck : KindCode::Cgrk, day(5), purchase ? m().customer : m().supplier,
            m().handler1, m().warehouse1, {line(m().goodsA, 100, 1)});
    expectAmounts(entityRanking(conn(), v().side, v().entity, january(), two()), e, "0.00", "-6.00", "-6.00");
}

INSTANTIATE_TEST_SUITE_P(Rankings, EntityRankingTest, ::testing::ValuesIn(kEntities),
                         [](const ::testing::TestParamInfo<EntityVariant>& i) { return std::string(i.param.name); });

using RankingTest = SummaryTest;

// No documents are saved here, so the rows come from the master data alone. A stored NULL shows as
// an empty cell, which keeps it distinct from the "0.00" of a stored zero.
TEST_F(RankingTest, PartnerRankingsShowTheStoredAmountOwedAndOnlyTheirKind) {
    conn().exec("UPDATE wldwb SET qkje = NULL WHERE id = ?", {m().supplier});
    conn().exec("UPDATE wldwb SET qkje = 1234.5 WHERE id = ?", {m().supplier2});
    const Table s = entityRanking(conn(), Side::Purchase, Entity::Suppliers, january(), two());
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.cell(0, "dwbh"), "GYS0001");
    EXPECT_EQ(s.cell(0, "dwmc"), "华东供应公司");
    EXPECT_EQ(s.cell(0, "qkje"), "");
    EXPECT_EQ(s.cell(1, "qkje"), "1,234.50");
    const Table k = entityRanking(conn(), Side::Sales, Entity::Customers, january(), two());
    ASSERT_EQ(k.rowCount(), 1);
    EXPECT_EQ(k.cell(0, "dwmc"), "北方客户");
    EXPECT_EQ(k.cell(0, "qkje"), "0.00");
    // The position is checked as well as the presence: index 6 counts from zero, so the amount
    // owed is the seventh column. Employee rankings do not have the column at all.
    EXPECT_EQ(k.keys.indexOf("qkje"), 6);
    EXPECT_EQ(entityRanking(conn(), Side::Sales, Entity::Employees, january(), two()).keys.indexOf("qkje"), -1);
}

// 0.3 x 0.42 = 0.126 shows as 0.13 and 0.2 x 0.62 = 0.124 as 0.12, leaving 0.01. The unrounded
// difference of 0.002 would show as 0.00.
TEST_F(RankingTest, CustomerNetsWithTheirDisplayedAmounts) {
    saveDoc(KindCode::Xsck, day(3), m().customer, m().handler1, m().warehouse1, {line(m().goodsA, 0.3, 0.42)});
    saveDoc(KindCode::Xsth, day(4), m().customer, m().handler1, m().warehouse1, {line(m().goodsA, 0.2, 0.62)});
    const Table t = entityRanking(conn(), Side::Sales, Entity::Customers, january(), two());
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.cell(0, "cgje"), "0.13");
    EXPECT_EQ(t.cell(0, "thje"), "-0.12");
    EXPECT_EQ(t.cell(0, "hjje"), "0.01");
    // no decimal places: every amount ends in a point
    const Table z = entityRanking(conn(), Side::Sales, Entity::Customers, january(), {2, 0});
    // The format holds the quantity places first and the amount places second, here 2 and 0. 0.126
    // rounds to 0 and keeps both the digit and the point.
    EXPECT_EQ(z.cell(0, "cgje"), "0.");
}

// ---- goods rankings

struct GoodsVariant {
    const char* name;
    Side side;
    KindCode in, back;
    const char* header;
    const char* lines;
    const char* link;
};

// Only the side varies here. No group or id column is needed because goods are identified by spid
// in the line tables of both sides.
const GoodsVariant kGoods[] = {
    {"GoodsPurchase", Side::Purchase, KindCode::Cgrk, KindCode::Cgth, "cgb", "cgb_mx", "cgbid"},
    {"GoodsSales", Side::Sales, KindCode::Xsck, KindCode::Xsth, "xsb", "xsb_mx", "xsbid"},
};

// Documents differ by warehouse and goods here, while partner and handler stay fixed for the side.
class GoodsRankingTest : public SummaryTest, public ::testing::WithParamInterface<GoodsVariant> {
protected:
    const GoodsVariant& v() const { return GetParam(); }
    qint64 partner() const { return v().side == Side::Purchase ? m().supplier : m().customer; }
    void doc(int djlx, int d, qint64 warehouse, const QVector<documents::DocLine>& lines) {
        saveDoc(djlx == 0 ? v().in : v().back, day(d), partner(), m().handler1, warehouse, lines);
    }
    // The independent figure for one goods item, positive for returns too. The period is fixed to
    // January 2024, so it can only check reports run for that month.
    double goodsSum(const char* expr, int djlx, const QString& spid, std::optional<qint64> wh) {
        QVariantList params{"2024-01-01", "2024-01-31", spid.toLongLong()};
        // The warehouse is bound last because its placeholder stands at the end of the statement;
        // with no warehouse there is neither a placeholder nor a value.
        if (wh) params << *wh;
        // The join to spxxb drops lines whose goods no longer exist. Without a chosen warehouse
        // the condition is ckid<>0, which leaves out documents with a zero or NULL warehouse
        // rather than taking every document.
        return sum(QString("SELECT SUM(%1) FROM (%2 INNER JOIN spxxb ON %2.spid = spxxb.id) INNER JOIN %3 ON "
                           "%2.%4 = %3.id WHERE ywrq>=? AND ywrq<=? AND djlx=%5 AND spid=?%6")
                       .arg(expr, v().lines, v().header, v().link)
                       .arg(djlx)
                       .arg(wh ? " AND ckid=?" : " AND ckid<>0"),
                   params);
    }
    // Checks only the rows that are present, and an empty table passes, so callers have to assert
    // the row count themselves to notice missing goods.
    void expectMatches(const Table& t, std::optional<qint64> wh) {
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString spid = t.cell(r, "spid");
            EXPECT_EQ(t.cell(r, "crsl"), ui::formatNumber(goodsSum("sl", 0, spid, wh), 2)) << r;
            EXPECT_EQ(t.cell(r, "crje"), ui::formatNumber(goodsSum("sl*dj", 0, spid, wh), 2)) << r;
            EXPECT_EQ(t.cell(r, "ctsl"), ui::formatNumber(-goodsSum("sl", 1, spid, wh), 2)) << r;
            EXPECT_EQ(t.cell(r, "ctje"), ui::formatNumber(-goodsSum("sl*dj", 1, spid, wh), 2)) << r;
            // Net quantity and net amount are each compared with the numbers read back from the
            // row's own cells, not with the tables.
            EXPECT_EQ(num(t.cell(r, "hjsl")), num(t.cell(r, "crsl")) + num(t.cell(r, "ctsl"))) << r;
            EXPECT_EQ(num(t.cell(r, "hjje")), num(t.cell(r, "crje")) + num(t.cell(r, "ctje"))) << r;
        }
    }
};

TEST_P(GoodsRankingTest, GoodsOfThePeriodAndWarehouseWithTheirFigures) {
    const auto& g = m();
    doc(0, 2, g.warehouse1, {line(g.goodsA, 3, 2), line(g.goodsB, 1, 5)});
    doc(1, 3, g.warehouse1, {line(g.goodsA, 1, 2)});
    doc(0, 4, g.warehouse2, {line(g.goodsA, 10, 1.5), line(g.goodsC, 2, 0.5)});
    doc(1, 5, g.warehouse2, {line(g.goodsC, 1, 0.5)});
    // Outside the period; its 99 pieces would show up in the figures of goods C.
    saveDoc(v().in, QDate(2024, 2, 2), partner(), g.handler1, g.warehouse1, {line(g.goodsC, 99, 1)});
    const Table all = goodsRanking(conn(), v().side, january(), std::nullopt, two());
    ASSERT_EQ(all.rowCount(), 3);
    EXPECT_EQ(all.statements, 2);  // the period's lines, then the goods
    expectMatches(all, std::nullopt);
    EXPECT_EQ(all.cell(0, "spbh"), "SP0001");
    EXPECT_EQ(all.cell(0, "ggxh"), "M6");
    EXPECT_EQ(all.cell(0, "spdw"), "个");
    // Goods A over both warehouses: 3 received, 1 returned, 10 received, which makes 12.
    EXPECT_EQ(all.cell(0, "hjsl"), "12.00");
    EXPECT_EQ(all.cell(1, "ctsl"), "0.00");  // receipts only: returns 0, not negative
    EXPECT_EQ(all.cell(1, "hjje"), "5.00");
    // one warehouse: only its documents, for the list and for every figure
    const Table one = goodsRanking(conn(), v().side, january(), g.warehouse1, two());
    // Goods C moved only through the second warehouse, so it drops out of the list instead of
    // appearing with zeros.
    ASSERT_EQ(one.rowCount(), 2);
    expectMatches(one, g.warehouse1);
    EXPECT_EQ(one.cell(0, "hjsl"), "2.00");
    EXPECT_TRUE(goodsRanking(conn(), v().side, {day(9), day(1)}, std::nullopt, two()).isEmpty());
}

// 20.008 shows as 20.01 and 5.004 as 5.00, giving a net of 15.01, where the unrounded 15.004 would
// show 15.00. Goods B has no receipt and must still be listed, with zeros and a negative net.
TEST_P(GoodsRankingTest, NetsFromTheDisplayedFiguresAndReturnsOnly) {
    doc(0, 2, m().warehouse1, {line(m().goodsA, 20.008, 1)});
    doc(1, 3, m().warehouse1, {line(m().goodsA, 5.004, 1)});
    doc(1, 3, m().warehouse1, {line(m().goodsB, 2, 3)});
    const Table t = goodsRanking(conn(), v().side, january(), std::nullopt, two());
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.cell(0, "crsl"), "20.01");
    EXPECT_EQ(t.cell(0, "ctsl"), "-5.00");
    EXPECT_EQ(t.cell(0, "hjsl"), "15.01");
    EXPECT_EQ(t.cell(1, "crsl"), "0.00");
    EXPECT_EQ(t.cell(1, "crje"), "0.00");
    EXPECT_EQ(t.cell(1, "ctje"), "-6.00");
    EXPECT_EQ(t.cell(1, "hjje"), "-6.00");
}

INSTANTIATE_TEST_SUITE_P(Rankings, GoodsRankingTest, ::testing::ValuesIn(kGoods),
                         [](const ::testing::TestParamInfo<GoodsVariant>& i) { return std::string(i.param.name); });

// ---- sales profit

using SalesProfitTest = SummaryTest;

TEST_F(SalesProfitTest, FiguresCostAndProfitFromTheDisplayedValuesWithATotalRow) {
    const auto& g = m();
    saveDoc(KindCode::Xsck, day(2), g.customer, g.handler1, g.warehouse1, {line(g.goodsA, 4, 3), line(g.goodsC, 2, 1.5)});
    // The return goes into another warehouse than the sale and still reduces the net of goods A,
    // as the profit report takes no warehouse.
    saveDoc(KindCode::Xsth, day(3), g.customer, g.handler1, g.warehouse2, {line(g.goodsA, 1, 3)});
    saveDoc(KindCode::Xsth, day(4), g.customer, g.handler1, g.warehouse1, {line(g.goodsB, 2, 5)});
    // A purchase of goods that also have a sales return; its 50 pieces must not reach any sold or
    // returned figure.
    saveDoc(KindCode::Cgrk, day(4), g.supplier, g.handler1, g.warehouse1, {line(g.goodsB, 50, 9)});
    // the price is the one of the moment the report runs
    setGoods(g.goodsA, 100, 1.3349);
    // The prices are set after all documents are saved, so nothing that saving does to them can
    // influence the expected costs.
    setGoods(g.goodsB, 100, 2);
    setGoods(g.goodsC, 100, 0);
    const double priceA = conn().scalar("SELECT pjjj FROM spxxb WHERE id = ?", {g.goodsA}).toDouble();
    const Table t = salesProfit(conn(), january(), two());
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.statements, 2);
    // A: sold 4 for 12, returned 1 for 3, net 3 at the shown price 1.33 costs 3.99
    EXPECT_EQ(t.cell(0, "pjjj"), ui::formatNumber(priceA, 2));
    EXPECT_EQ(t.cell(0, "pjjj"), "1.33");
    EXPECT_EQ(t.cell(0, "xcsl"), "4.00");
    EXPECT_EQ(t.cell(0, "xcje"), "12.00");
    // Returns are shown positive here, unlike in the rankings, and are subtracted when net and
    // profit are formed.
    EXPECT_EQ(t.cell(0, "xtsl"), "1.00");
    EXPECT_EQ(t.cell(0, "xtje"), "3.00");
    EXPECT_EQ(t.cell(0, "hjsl"), "3.00");
    // The stored price would give 3 x 1.3349 = 4.0047 and show 4.00, so 3.99 proves that the
    // displayed price is used. The profit follows as 12 - 3 - 3.99 = 5.01.
    EXPECT_EQ(t.cell(0, "cgje"), "3.99");
    EXPECT_EQ(t.cell(0, "lrze"), "5.01");
    // B: returned only: net -2 costs -2 x its price, the profit minus the return minus that cost
    const double priceB = num(t.cell(1, "pjjj"));
    EXPECT_EQ(t.cell(1, "xcsl"), "0.00");
    EXPECT_EQ(t.cell(1, "hjsl"), "-2.00");
    // With the price at 2.00 the cost is -4.00 and the profit 0 - 10 + 4 = -6.00: goods that come
    // back lower the cost.
    EXPECT_EQ(t.cell(1, "cgje"), ui::formatNumber(-2 * priceB, 2));
    EXPECT_EQ(t.cell(1, "lrze"), ui::formatNumber(-10 + 2 * priceB, 2));
    // C: price 0: cost 0, profit the amount sold
    EXPECT_EQ(t.cell(2, "cgje"), "0.00");
    EXPECT_EQ(t.cell(2, "lrze"), "3.00");
    // the total row: label, sums of the displayed figures, the listed prices' among them, bold
    EXPECT_EQ(t.kind(3), RowKind::Total);
    EXPECT_TRUE(t.bold(3));
    EXPECT_EQ(t.cell(3, "spbh"), "总合计：");
    // The expected sums are built from the displayed cells, for example 1.33 + 2.00 + 0.00 = 3.33
    // for the prices and 5.01 - 6.00 + 3.00 = 2.01 for the profit.
    for (const char* k : {"pjjj", "xcsl", "xcje", "xtsl", "xtje", "hjsl", "cgje", "lrze"}) {
        double s = 0;
        for (int r = 0; r < 3; ++r) s += num(t.cell(r, k));
        EXPECT_EQ(t.cell(3, k), ui::formatNumber(s, 2)) << k;
    }
    // independent sums of the sold amounts
    EXPECT_EQ(t.cell(3, "xcje"),
              ui::formatNumber(sum("SELECT SUM(sl*dj) FROM xsb_mx INNER JOIN xsb ON xsb_mx.xsbid = xsb.id WHERE djlx=0", {}), 2));
}

TEST_F(SalesProfitTest, ALineWithoutAPriceAddsItsQuantityOnlyAndLinesOfGoneGoodsCountNowhere) {
    saveDoc(KindCode::Xsck, day(5), m().customer, m().handler1, m().warehouse1,
            {line(m().goodsB, 2, 3), line(m().goodsB, 5, 7)});
    // In SQL a quantity times NULL is NULL, and SUM skips it. The line therefore adds its 5 pieces
    // but no amount: 2 + 5 = 7 pieces for 2 x 3 = 6.00.
    conn().exec("UPDATE xsb_mx SET dj = NULL WHERE sl = 5");
    // Copying xsbid from an existing line attaches the new one to a real document, so only its
    // goods id, which has no master row, can keep it out. LIMIT 1 makes it a single line.
    conn().exec("INSERT INTO xsb_mx (xsbid, spid, sl, dj) SELECT xsbid, 4711, 9, 9 FROM xsb_mx LIMIT 1");
    const Table t = salesProfit(conn(), january(), two());
    ASSERT_EQ(t.rowCount(), 2);  // B and the total row
    EXPECT_EQ(t.cell(0, "spbh"), "SP0002");
    EXPECT_EQ(t.cell(0, "xcsl"), "7.00");
    EXPECT_EQ(t.cell(0, "xcje"), "6.00");
    // The total shows 7.00 and not 16.00, so the line of unknown goods is not added behind the
    // listed rows either.
    EXPECT_EQ(t.cell(1, "xcsl"), "7.00");
}

TEST_F(SalesProfitTest, NoSalesLinesGiveNoRowsAndQuantitiesKeepTheirPlaces) {
    saveDoc(KindCode::Cgrk, day(4), m().supplier, m().handler1, m().warehouse1, {line(m().goodsB, 5, 9)});
    // Without any sales line even the total row is absent, so callers can rely on isEmpty().
    EXPECT_TRUE(salesProfit(conn(), january(), two()).isEmpty());
    saveDoc(KindCode::Xsck, day(5), m().customer, m().handler1, m().warehouse1, {line(m().goodsB, 1.5, 2)});
    EXPECT_TRUE(salesProfit(conn(), {day(6), day(1)}, two()).isEmpty());
    // Different places for quantities and amounts make it visible which format a cell uses: 1.5
    // pieces appear as 1.500 in the goods row and as 1.5 in the total.
    const Table t = salesProfit(conn(), january(), {3, 1});
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.cell(0, "xcsl"), "1.500");
    EXPECT_EQ(t.cell(1, "xcsl"), "1.5") << "a quantity total in the amount format";
    EXPECT_EQ(t.cell(1, "xcje"), "3.0");
}

// The total row sums each of the eight figure columns, the average price included, as the
// rows show them, and writes every sum in the amount format: with quantities at 0 places and
// amounts at 4, its quantities carry four places, and its price is the sum of the listed prices.
TEST_F(SalesProfitTest, TheTotalRowWritesEveryFigureThePriceIncludedInTheAmountFormat) {
    const auto& g = m();
    saveDoc(KindCode::Xsck, day(2), g.customer, g.handler1, g.warehouse1, {line(g.goodsA, 3, 2.5), line(g.goodsB, 7, 1.25)});
    saveDoc(KindCode::Xsth, day(3), g.customer, g.handler1, g.warehouse1, {line(g.goodsA, 1, 2.5)});
    // Chosen so that rounding the price first matters at four places: 2 x 1.2346 = 2.4692, whereas
    // 2 x 1.23456 = 2.46912 would show 2.4691.
    setGoods(g.goodsA, 100, 1.23456);
    setGoods(g.goodsB, 100, 0.5);
    const Table t = salesProfit(conn(), january(), {0, 4});
    ASSERT_EQ(t.rowCount(), 3);
    // the goods rows with quantities without places, prices and amounts with four; the total
    // row with four places throughout
    const struct {
        // The members are the column, the expected texts of goods A and goods B in row order, and
        // the total. Each total is the sum of the two texts before it, such as 2.5308 + 5.2500 =
        // 7.7808 for the profit.
        const char* key;
        const char* a;
        const char* b;
        const char* total;
    } columns[] = {
        {"pjjj", "1.2346", "0.5000", "1.7346"},     {"xcsl", "3.", "7.", "10.0000"},
        {"xcje", "7.5000", "8.7500", "16.2500"},    {"xtsl", "1.", "0.", "1.0000"},
        {"xtje", "2.5000", "0.0000", "2.5000"},     {"hjsl", "2.", "7.", "9.0000"},
        {"cgje", "2.4692", "3.5000", "5.9692"},     {"lrze", "2.5308", "5.2500", "7.7808"},
    };
    EXPECT_EQ(t.cell(2, "spbh"), "总合计：");
    // The column name is attached to each check because all columns share these three lines, and a
    // failure would otherwise not tell which one is wrong.
    for (const auto& c : columns) {
        EXPECT_EQ(t.cell(0, c.key), c.a) << c.key;
        EXPECT_EQ(t.cell(1, c.key), c.b) << c.key;
        EXPECT_EQ(t.cell(2, c.key), c.total) << c.key;
    }
}

}  // namespace
}  // namespace summarytest
