// The summaries per supplier, customer or handling employee and goods item: every pair's figures
// against one plain statement per pair and figure, subtotals and the grand total against the
// document tables, and the texts and signs of their rows.
#include "reports/SummaryTestSupport.h"

namespace summarytest {
namespace {

using documents::KindCode;
using reports::summary::Group;
using reports::summary::pairSummary;
using reports::summary::Side;

struct Variant {
    const char* name;
    Side side;
    Group group;
    KindCode in, back;
    const char* header;  // table of the independent statements
    const char* lines;
    const char* link;
    const char* gcol;      // the group column of the header
    const char* labelKey;  // column of "合 计:"
    const char* idKey;
    const char* text0;  // literal row texts
    const char* text1;
};

const Variant kVariants[] = {
    {"SupplierPurchase", Side::Purchase, Group::Partner, KindCode::Cgrk, KindCode::Cgth, "cgb", "cgb_mx",
     "cgbid", "dwid", "dwbh", "dwid", "采购进货", "采购退货"},
    {"CustomerSales", Side::Sales, Group::Partner, KindCode::Xsck, KindCode::Xsth, "xsb", "xsb_mx", "xsbid",
     "dwid", "dwbh", "dwid", "销售出库", "销售退货"},
    {"EmployeePurchase", Side::Purchase, Group::Employee, KindCode::Cgrk, KindCode::Cgth, "cgb", "cgb_mx",
     "cgbid", "jbrid", "ygbh", "ygid", "采购进货", "采购退货"},
    {"EmployeeSales", Side::Sales, Group::Employee, KindCode::Xsck, KindCode::Xsth, "xsb", "xsb_mx", "xsbid",
     "jbrid", "ygbh", "ygid", "销售出库", "销售退货"},
};

class PairSummaryTest : public SummaryTest, public ::testing::WithParamInterface<Variant> {
protected:
    const Variant& v() const { return GetParam(); }
    bool partner() const { return v().group == Group::Partner; }
    // The two groups of the variant: partners of its side, or the two handlers.
    qint64 group1() const { return partner() ? (v().side == Side::Purchase ? m().supplier : m().customer) : m().handler1; }
    qint64 group2() {
        if (!partner()) return m().handler2;
        if (!m_second) m_second = v().side == Side::Purchase ? m().supplier2 : addPartner(2, "KH0002", "南方客户");
        return m_second;
    }
    // A document of the variant's receipt (0) or return (1) kind for the group.
    qint64 doc(int djlx, int d, qint64 group, const QVector<documents::DocLine>& lines,
               qint64 warehouse = 0) {
        const qint64 partnerId = partner() ? group : group1ForOtherKey();
        const qint64 handler = partner() ? m().handler1 : group;
        return saveDoc(djlx == 0 ? v().in : v().back, day(d), partnerId, handler,
                       warehouse ? warehouse : m().warehouse1, lines);
    }
    qint64 group1ForOtherKey() const { return v().side == Side::Purchase ? m().supplier : m().customer; }

    // One figure of one pair, by a plain statement of its own.
    double pairFigure(const char* expr, int djlx, const QString& gid, const QString& spid, const Period& p) {
        return sum(QString("SELECT %1 FROM %2 INNER JOIN %3 ON %2.id = %3.%4 WHERE djlx=%5 AND ywrq>=? AND "
                           "ywrq<=? AND %6=? AND spid=?")
                       .arg(expr, v().header, v().lines, v().link)
                       .arg(djlx)
                       .arg(v().gcol),
                   {p.from.toString("yyyy-MM-dd"), p.to.toString("yyyy-MM-dd"), gid.toLongLong(), spid.toLongLong()});
    }

    // Every data row equals the per-pair statements; each subtotal is its rows' amounts; the
    // grand total the subtotals'; the layout of rows is pair, pair, ..., subtotal, blank, total.
    void expectMatchesTables(const Table& t, const Period& p, std::optional<qint64> only = {}) {
        double grand = 0, sub = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            if (t.kind(r) == RowKind::Data) {
                const QString gid = t.cell(r, v().idKey), spid = t.cell(r, "spid");
                const int djlx = t.cell(r, "djlx") == QString::fromUtf8(v().text0) ? 0 : 1;
                const double sign = djlx ? -1 : 1;
                EXPECT_EQ(t.cell(r, "hjsl"), ui::formatNumber(sign * pairFigure("SUM(sl)", djlx, gid, spid, p), 2)) << r;
                EXPECT_EQ(t.cell(r, "pjdj"), ui::formatNumber(pairFigure("AVG(dj)", djlx, gid, spid, p), 2)) << r;
                const double je = pairFigure("SUM(sl*dj)", djlx, gid, spid, p);
                EXPECT_EQ(t.cell(r, "hjje"), ui::formatNumber(sign * je, 2)) << r;
                sub += sign * je;
            } else if (t.kind(r) == RowKind::Subtotal) {
                EXPECT_EQ(t.cell(r, v().labelKey), "合 计:");
                EXPECT_EQ(t.cell(r, "hjje"), ui::formatNumber(sub, 2));
                EXPECT_TRUE(t.bold(r));
                grand += sub;
                sub = 0;
            }
        }
        ASSERT_GE(t.rowCount(), 2);
        EXPECT_EQ(t.kind(t.rowCount() - 2), RowKind::Blank);
        EXPECT_EQ(t.kind(t.rowCount() - 1), RowKind::Total);
        EXPECT_EQ(t.cell(t.rowCount() - 1, v().labelKey), "总 合 计:");
        // The grand total against the whole tables: receipts less returns of the period.
        QVariantList params{p.from.toString("yyyy-MM-dd"), p.to.toString("yyyy-MM-dd")};
        if (only) params << *only;
        const double all = sum(QString("SELECT SUM(CASE WHEN djlx=0 THEN sl*dj ELSE -sl*dj END) FROM %1 INNER JOIN %2 "
                                       "ON %1.id = %2.%3 WHERE ywrq>=? AND ywrq<=?%4")
                                   .arg(v().header, v().lines, v().link, only ? QString(" AND %1=?").arg(v().gcol) : QString()),
                               params);
        EXPECT_EQ(t.cell(t.rowCount() - 1, "hjje"), ui::formatNumber(all, 2));
        EXPECT_EQ(t.cell(t.rowCount() - 1, "hjje"), ui::formatNumber(grand, 2));
    }

    qint64 m_second = 0;
};

TEST_P(PairSummaryTest, FiguresEqualThePerPairStatementsAndTotalsTheTables) {
    const auto& g = m();
    doc(0, 2, group1(), {line(g.goodsA, 1, 10), line(g.goodsA, 9, 20), line(g.goodsB, 2.5, 3.333)});
    doc(1, 3, group1(), {line(g.goodsA, 2, 19)});
    doc(0, 5, group2(), {line(g.goodsC, 4, 1.25), line(g.goodsA, 1, 7)}, g.warehouse2);
    doc(1, 31, group2(), {line(g.goodsB, 1, 4)});
    doc(0, 1, group1(), {line(g.goodsC, 3, 2)});
    doc(0, 12, group1(), {line(g.goodsA, 100, 1)});
    const Table t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    expectMatchesTables(t, january());
    // Two groups: group 1 with A, B, C; group 2 with A, B, C: six pairs, twelve rows.
    EXPECT_EQ(t.dataRows(), 12);
    EXPECT_EQ(t.rowCount(), 12 + 2 + 2);
    EXPECT_EQ(t.statements, 2);
}

TEST_P(PairSummaryTest, RowsOfAPairCarryTheirTextsSignsAndThePlainAverage) {
    const auto& g = m();
    doc(0, 2, group1(), {line(g.goodsA, 1, 10), line(g.goodsA, 9, 20)});
    doc(1, 3, group1(), {line(g.goodsB, 2, 4)});  // only returned
    const Table t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    ASSERT_EQ(t.rowCount(), 7);
    // goods A: received 10.00 at the plain average 15.00 for 190.00; its return row all zeros
    EXPECT_EQ(t.cell(0, "djlx"), QString::fromUtf8(v().text0));
    EXPECT_EQ(t.cell(0, "spbh"), "SP0001");
    EXPECT_EQ(t.cell(0, "spmc"), "螺丝");
    EXPECT_EQ(t.cell(0, "hjsl"), "10.00");
    EXPECT_EQ(t.cell(0, "pjdj"), "15.00");
    EXPECT_EQ(t.cell(0, "hjje"), "190.00");
    EXPECT_EQ(t.cell(1, "djlx"), QString::fromUtf8(v().text1));
    EXPECT_EQ(t.cell(1, "spbh"), "SP0001");
    for (const char* k : {"hjsl", "pjdj", "hjje"}) EXPECT_EQ(t.cell(1, k), "0.00") << k;
    // goods B only returned: a receipt row of zeros, the return negated, the average not
    for (const char* k : {"hjsl", "pjdj", "hjje"}) EXPECT_EQ(t.cell(2, k), "0.00") << k;
    EXPECT_EQ(t.cell(3, "hjsl"), "-2.00");
    EXPECT_EQ(t.cell(3, "pjdj"), "4.00");
    EXPECT_EQ(t.cell(3, "hjje"), "-8.00");
    // the group's identity on every row of its pairs, the labels on the subtotal and total only
    for (int r = 0; r < 4; ++r) EXPECT_EQ(t.cell(r, v().idKey), QString::number(group1())) << r;
    EXPECT_EQ(t.cell(0, v().labelKey), partner() ? (v().side == Side::Purchase ? "GYS0001" : "KH0001") : "YG0001");
    EXPECT_EQ(t.cell(0, partner() ? "dwmc" : "ygmc"),
              partner() ? (v().side == Side::Purchase ? "华东供应公司" : "北方客户") : "张三");
    EXPECT_EQ(t.cell(4, v().labelKey), "合 计:");
    EXPECT_EQ(t.cell(4, "hjje"), "182.00");
    EXPECT_EQ(t.cell(4, "spbh"), "");
    EXPECT_EQ(t.kind(5), RowKind::Blank);
    for (int k = 0; k < t.keys.size(); ++k) EXPECT_EQ(t.cell(5, k), "");
    EXPECT_EQ(t.cell(6, v().labelKey), "总 合 计:");
    EXPECT_EQ(t.cell(6, "hjje"), "182.00");
    EXPECT_TRUE(t.bold(6));
}

TEST_P(PairSummaryTest, AGroupWithOnlyReturnsHasANegativeSubtotal) {
    doc(1, 10, group1(), {line(m().goodsC, 3, 1.5)});
    const Table t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cell(2, "hjje"), "-4.50");
    EXPECT_EQ(t.cell(4, "hjje"), "-4.50");
}

TEST_P(PairSummaryTest, ThePeriodIncludesBothBoundsAndTheOneGroupChosen) {
    const auto& g = m();
    doc(0, 1, group1(), {line(g.goodsA, 1, 1)});
    doc(0, 31, group1(), {line(g.goodsA, 2, 1)});
    doc(0, 15, group2(), {line(g.goodsA, 4, 1)});
    saveDoc(v().in, QDate(2024, 2, 1), partner() ? group1() : group1ForOtherKey(),
            partner() ? m().handler1 : group1(), g.warehouse1, {line(g.goodsA, 8, 1)});
    const Table all = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    EXPECT_EQ(all.cell(all.rowCount() - 1, "hjje"), "7.00");
    const Table one = pairSummary(conn(), v().side, v().group, january(), group1(), two());
    ASSERT_EQ(one.rowCount(), 5);
    EXPECT_EQ(one.cell(0, "hjsl"), "3.00");
    EXPECT_EQ(one.cell(4, "hjje"), "3.00");
    expectMatchesTables(one, january(), group1());
    // a start after the end, or a chosen group without documents, gives no row at all
    EXPECT_TRUE(pairSummary(conn(), v().side, v().group, {day(20), day(10)}, std::nullopt, two()).isEmpty());
    EXPECT_TRUE(pairSummary(conn(), v().side, v().group, {day(2), day(14)}, group1(), two()).isEmpty());
}

TEST_P(PairSummaryTest, MissingMasterRowsLeaveTheirDocumentsOrGoodsOut) {
    const auto& g = m();
    const qint64 gone = addGoods("SP0099", "旧货品");
    doc(0, 3, group1(), {line(g.goodsA, 1, 5), line(gone, 2, 5)});
    doc(0, 4, group2(), {line(gone, 1, 5)});
    conn().exec("DELETE FROM spxxb WHERE id = ?", {gone});
    // group 2's documents hold only lines of the deleted goods: a subtotal of 0 and no rows
    Table t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    ASSERT_EQ(t.rowCount(), 2 + 1 + 1 + 2);
    EXPECT_EQ(t.cell(2, "hjje"), "5.00");
    EXPECT_EQ(t.cell(3, v().labelKey), "合 计:");
    EXPECT_EQ(t.cell(3, "hjje"), "0.00");
    EXPECT_EQ(t.cell(5, "hjje"), "5.00");
    // a document whose group row is gone is left out
    conn().exec(partner() ? "DELETE FROM wldwb WHERE id = ?" : "DELETE FROM ygxxb WHERE id = ?", {group2()});
    t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    EXPECT_EQ(t.rowCount(), 2 + 1 + 2);
}

TEST_P(PairSummaryTest, ADocumentWithoutLinesListsItsGroupWithASubtotalOfZero) {
    doc(0, 3, group1(), {line(m().goodsA, 1, 5)});
    const qint64 bare = doc(1, 4, group2(), {line(m().goodsA, 1, 5)});
    conn().exec(QString("DELETE FROM %1 WHERE %2 = ?").arg(v().lines, v().link), {bare});
    const Table t = pairSummary(conn(), v().side, v().group, january(), std::nullopt, two());
    ASSERT_EQ(t.rowCount(), 2 + 1 + 1 + 2);
    EXPECT_EQ(t.cell(3, v().labelKey), "合 计:");
    EXPECT_EQ(t.cell(3, "hjje"), "0.00");
    EXPECT_EQ(t.cell(5, "hjje"), "5.00");
}

TEST_P(PairSummaryTest, TheOtherSideNeverCounts) {
    const bool purchase = v().side == Side::Purchase;
    saveDoc(purchase ? KindCode::Xsck : KindCode::Cgrk, day(5), purchase ? m().customer : m().supplier,
            m().handler1, m().warehouse1, {line(m().goodsA, 1, 1)});
    EXPECT_TRUE(pairSummary(conn(), v().side, v().group, january(), std::nullopt, two()).isEmpty());
}

TEST_P(PairSummaryTest, StatementsDoNotGrowWithTheData) {
    const auto run = [&] { pairSummary(conn(), v().side, v().group, january(), std::nullopt, two()); };
    const int empty = countStatements(run);
    for (int i = 0; i < 6; ++i) doc(i % 2, 2 + i, i % 3 ? group1() : group2(), {line(m().goodsA, 1, 2), line(m().goodsB, 1, 3)});
    EXPECT_EQ(countStatements(run), empty);
    EXPECT_EQ(empty, 2);
}

INSTANTIATE_TEST_SUITE_P(Summaries, PairSummaryTest, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace summarytest
