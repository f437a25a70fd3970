// The stock effect of a save and of a delete, one worked example per row, for every kind of the
// standard shape: the goods' total and average price, the warehouse's stock row.
#include <gtest/gtest.h>

#include <optional>

#include "documents/engine/DjKind.h"
#include "documents/engine/EngineTestSupport.h"

using namespace documents;

namespace {

struct PostingCase {
    const char* name;
    const char* code;
    double dqsl, pjjj;                         // goods A before
    std::optional<double> kcsl;                // warehouse 1 before; none: no stock row
    QVector<std::pair<double, double>> lines;  // sl, dj of goods A
    double dqslAfter, pjjjAfter, kcslAfter;
};

void PrintTo(const PostingCase& c, std::ostream* os) { *os << c.code << " " << c.name; }

const PostingCase kSaves[] = {
    // Stock in with the blended price: (qty * price + amount) / (qty + line qty).
    {"ProductionBlends", "scrk", 10, 5, 10.0, {{10, 8}}, 20, 6.5, 20},
    {"ProductionToAZeroTotalKeepsThePrice", "scrk", 4, 5, 4.0, {{-4, 8}}, 0, 5, 0},
    {"ProductionAddsTheFirstStockRow", "scrk", 0, 0, std::nullopt, {{3, 2}}, 3, 2, 3},
    {"RequisitionReturnBlends", "lyth", 10, 2, std::nullopt, {{5, 3}}, 15, 35.0 / 15, 5},
    {"RequisitionReturnToAZeroTotalKeepsThePrice", "lyth", -5, 4, -5.0, {{5, 3}}, 0, 4, 0},
    {"BorrowingOntoNothingTakesTheLinesPrice", "jr", 0, 0, std::nullopt, {{4, 2.5}}, 4, 2.5, 4},
    {"BorrowingToAZeroTotalKeepsThePrice", "jr", -3, 6, -3.0, {{3, 2}}, 0, 6, 0},
    {"BorrowingANegativeLineBlendsItsNegativeAmount", "jr", 10, 5, 10.0, {{-2, 8}}, 8, 34.0 / 8, 8},
    {"LentGoodsReturnedBlend", "jchr", 10, 2, 10.0, {{5, 3}}, 15, 35.0 / 15, 15},
    {"LentGoodsReturnedToAZeroTotalKeepThePrice", "jchr", -5, 3, std::nullopt, {{5, 1}}, 0, 3, 5},
    // A sales return stocks in at the average price.
    {"SalesReturnOntoNothing", "xsth", 0, 3, 0.0, {{10, 4}}, 10, 4, 10},
    {"SalesReturnToZero", "xsth", -5, 7, -5.0, {{5, 2}}, 0, 7, 0},
    {"SalesReturnBlends", "xsth", 20, 6.5, 20.0, {{10, 5}}, 30, 6, 30},
    // Blended twice in line order: 10 @ 6 + 10 @ 3 = 20 @ 4.5, then + 10 @ 6 = 30 @ 5; the
    // warehouse without a row for the goods gets one row for both lines.
    {"SalesReturnTwoLinesBlendTwice", "xsth", 10, 6, std::nullopt, {{10, 3}, {10, 6}}, 30, 5, 20},
    {"SalesReturnTwoLinesOntoNothing", "xsth", 0, 6, std::nullopt, {{10, 3}, {10, 6}}, 20, 4.5, 20},
    // Stock out leaves the price; more than is held goes negative.
    {"RequisitionIssueBeyondStock", "lyck", 3, 5, 3.0, {{5, 9}}, -2, 5, -2},
    {"RequisitionIssueOfGoodsNeverHeld", "lyck", 0, 7, std::nullopt, {{4, 1}}, -4, 7, -4},
    {"LendingBeyondStock", "jc", 3, 5, 3.0, {{5, 9}}, -2, 5, -2},
    {"LendingFromNoStockRow", "jc", 5, 5, std::nullopt, {{5, 9}}, 0, 5, -5},
    {"ReturningBorrowedGoods", "jrhc", 10, 4, 10.0, {{6, 1}}, 4, 4, 4},
    {"ReturningBorrowedGoodsFromNoStockRow", "jrhc", 0, 4, std::nullopt, {{2, 1}}, -2, 4, -2},
    {"SalesIssueBeyondStock", "xsck", 3, 5, 3.0, {{10, 8}}, -7, 5, -7},
    // Two lines of one goods item into a warehouse without a stock row: one row for the pair.
    {"SalesIssueTwoLinesNoRow", "xsck", 0, 5, std::nullopt, {{3, 8}, {2, 8}}, -5, 5, -5},
    {"PurchaseReturnTwoLinesNoRow", "cgth", 0, 6, std::nullopt, {{3, 8}, {2, 8}}, -5, 6, -5},
    {"PurchaseReturnOfTheWholeStock", "cgth", 10, 6, 10.0, {{10, 5}}, 0, 6, 0},
    {"PurchaseReturnWithANegativeQuantityRaises", "cgth", 10, 6, 10.0, {{-2, 5}}, 12, 6, 12},
};

// The stock as each example finds it when the stored document is deleted.
const PostingCase kDeletes[] = {
    {"ProductionReversal", "scrk", 10, 5, 10.0, {{4, 8}}, 6, 3, 6},  // (50 - 32) / 6
    {"ProductionReversalToAZeroTotalKeepsThePrice", "scrk", 4, 5, 4.0, {{4, 8}}, 0, 5, 0},
    // Below 0 the price stays, and no warning is given.
    {"ProductionReversalBelowZeroKeepsThePrice", "scrk", 3, 5, 3.0, {{4, 8}}, -1, 5, -1},
    {"RequisitionReturnReversal", "lyth", 10, 5, 10.0, {{4, 8}}, 6, 3, 6},
    {"RequisitionReturnReversalToAZeroTotal", "lyth", 4, 9, 4.0, {{4, 8}}, 0, 9, 0},
    // Line after line: (50 - 24) / 7 = 26 / 7, then (26 - 8) / 6 = 3.
    {"BorrowingReversalLineAfterLine", "jr", 10, 5, 10.0, {{3, 8}, {1, 8}}, 6, 3, 6},
    // (32 - 24) / 1 = 8, then the total comes to 0: 8 stays.
    {"BorrowingReversalToAZeroTotalKeepsThePrice", "jr", 4, 8, 4.0, {{3, 8}, {1, 8}}, 0, 8, 0},
    // 0 with 5 kept, then below 0: the price stays.
    {"LentGoodsReturnedReversalBelowZero", "jchr", 3, 5, 3.0, {{3, 8}, {1, 8}}, -1, 5, -1},
    // The sales return's delete takes its amount back out of the average.
    {"SalesReturnOneLine", "xsth", 30, 6, 12.0, {{10, 5}}, 20, 6.5, 2},
    {"SalesReturnTwoLines", "xsth", 30, 6, 30.0, {{10, 5}, {5, 8}}, 15, 6, 15},
    {"SalesReturnToZeroKeepsThePrice", "xsth", 10, 6, 10.0, {{10, 5}}, 0, 6, 0},
    // More sold since: the stock goes negative and the price stays.
    {"SalesReturnBelowZero", "xsth", 4, 6, 4.0, {{10, 5}}, -6, 6, -6},
    // The stock-out kinds give their quantities back and leave the price.
    {"RequisitionIssueGivesBack", "lyck", 1, 5, -2.0, {{4, 8}}, 5, 5, 2},
    // The stock row is made with the quantities given back.
    {"LendingGivesBackIntoANewRow", "jc", 1, 5, std::nullopt, {{3, 8}, {1, 8}}, 5, 5, 4},
    {"ReturningBorrowedGoodsGivesBack", "jrhc", -2, 7, -2.0, {{3, 8}, {1, 8}}, 2, 7, 2},
    {"SalesIssueGivesBack", "xsck", 5, 5, 5.0, {{3, 8}, {2, 9}}, 10, 5, 10},
    {"PurchaseReturnGivesBack", "cgth", 0, 6, 0.0, {{4, 5}}, 4, 6, 4},
    {"PurchaseReturnGivesBackIntoAMissingRow", "cgth", 0, 6, std::nullopt, {{4, 5}}, 4, 6, 4},
};

std::string caseName(const ::testing::TestParamInfo<PostingCase>& info) { return info.param.name; }

class KindPosting : public enginetest::EngineTest, public ::testing::WithParamInterface<PostingCase> {
protected:
    const DjKind& kind() const { return *djKindByCode(QString::fromUtf8(GetParam().code)); }
    QVector<DocLine> linesOf(const PostingCase& c) {
        QVector<DocLine> out;
        for (const auto& [sl, dj] : c.lines) out << line(m().goodsA, sl, dj);
        return out;
    }
    // Goods A at the case's total and price; warehouse 1 at its stock, the rest of the total
    // in warehouse 2, so that the total is the sum of the stock rows.
    void start(const PostingCase& c) {
        setGoods(m().goodsA, c.dqsl, c.pjjj);
        conn().exec("DELETE FROM ckglb_mx WHERE spid = ?", {m().goodsA});
        if (c.kcsl) setStock(m().warehouse1, m().goodsA, *c.kcsl);
        const double rest = c.dqsl - c.kcsl.value_or(0);
        if (rest != 0) setStock(m().warehouse2, m().goodsA, rest);
    }
    void expectAfter(const PostingCase& c) {
        EXPECT_NEAR(goods(m().goodsA).dqsl, c.dqslAfter, 1e-9);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjjAfter, 1e-9);
        ASSERT_TRUE(kcsl(m().warehouse1, m().goodsA).has_value());
        EXPECT_NEAR(*kcsl(m().warehouse1, m().goodsA), c.kcslAfter, 1e-9);
        EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);
        EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << goodsOffTheirStockRows().join(", ").toStdString();
    }
};

class KindSave : public KindPosting {};
class KindDelete : public KindPosting {};

TEST_P(KindSave, PostsInTheKindsDirectionWithItsPriceRule) {
    const PostingCase& c = GetParam();
    const DjKind& k = kind();
    start(c);
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, "S-1", linesOf(c)));
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.message, "保存成功!");
    expectAfter(c);
    EXPECT_EQ(k.djlx ? count(k.headerTable, "djlx = ?", {*k.djlx}) : count(k.headerTable), 1);
    EXPECT_EQ(count(k.lines().table), c.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Examples, KindSave, ::testing::ValuesIn(kSaves), caseName);

TEST_P(KindDelete, ReversesTheStoredLines) {
    const PostingCase& c = GetParam();
    const DjKind& k = kind();
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, "S-1", linesOf(c)));
    ASSERT_TRUE(o.ok()) << o.message;
    start(c);
    const core::Outcome d = remove(k, o.id);
    ASSERT_TRUE(d.ok()) << d.message;
    EXPECT_EQ(d.message, "删除成功!");
    expectAfter(c);
    EXPECT_EQ(count(k.headerTable), 0);
    EXPECT_EQ(count(k.lines().table), 0);
    EXPECT_EQ(remove(k, o.id).message, QString("该单据已被网络其他用户删除！")) << "a second delete";
}

INSTANTIATE_TEST_SUITE_P(Examples, KindDelete, ::testing::ValuesIn(kDeletes), caseName);

}  // namespace
