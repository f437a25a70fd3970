// The moving average price of receipts and their reversal, one table row per case.
#include <gtest/gtest.h>

#include "documents/engine/AvgPrice.h"

namespace {

using documents::AvgPrice;
using documents::GoodsStock;
using documents::Purpose;

struct BlendCase {
    const char* why;
    GoodsStock before;
    double q, a;
    GoodsStock after;
};

const BlendCase kBlend[] = {
    {"10 at 5, receipt of 10 for 60", {10, 5}, 10, 60, {20, 5.5}},
    {"stock -5, receipt of 5: total 0 keeps the price", {-5, 8}, 5, 50, {0, 8}},
    {"stock -5, receipt of 10 for 100 takes its own unit cost", {-5, 8}, 10, 100, {5, 10}},
    {"near zero the receipt's cost, not 2008", {-9.99, 8}, 10, 100, {0.01, 10}},
    {"first receipt of 3 for 6", {0, 0}, 3, 6, {3, 2}},
    {"second line of the same goods: 2 for 8", {3, 2}, 2, 8, {5, 2.8}},
    {"receipt leaving stock below 0 keeps the price", {-10, 4}, 3, 30, {-7, 4}},
    {"negative receipt within stock blends", {10, 5}, -2, -10, {8, 5}},
};

TEST(AvgPrice, BlendTable) {
    for (const BlendCase& c : kBlend) {
        const GoodsStock s = AvgPrice::blend(c.before, c.q, c.a);
        EXPECT_DOUBLE_EQ(s.dqsl, c.after.dqsl) << c.why;
        EXPECT_DOUBLE_EQ(s.pjjj, c.after.pjjj) << c.why;
    }
}

struct UnblendCase {
    const char* why;
    GoodsStock before;
    double sl, a;
    Purpose purpose;
    bool reset;
    GoodsStock after;
};

const UnblendCase kUnblend[] = {
    {"reversing 10 at 6 from 20 at 5.5", {20, 5.5}, 10, 60, Purpose::Delete, true, {10, 5}},
    {"deleting the only receipt resets the price", {10, 5}, 10, 50, Purpose::Delete, true, {0, 0}},
    {"the undo before an edit keeps it", {10, 5}, 10, 50, Purpose::Undo, true, {0, 5}},
    {"a kind without the reset keeps it", {10, 5}, 10, 50, Purpose::Delete, false, {0, 5}},
    {"a formula below 0 keeps the price", {10.5, 5.5}, 10, 60, Purpose::Delete, true, {0.5, 5.5}},
    {"stock below 0 afterwards keeps the price", {3, 5}, 10, 50, Purpose::Delete, true, {-7, 5}},
    {"a reversal to exactly 0 from a rounding residue", {0.30000000000000004, 2}, 0.3, 0.6, Purpose::Delete,
     true, {0, 0}},
    // 8 at 0 received 5 for 30: 13 at 30/13, whose value 13 x 30/13 - 30 is -3.6e-15, not below 0.
    {"a remaining value within the tolerance of 0 gives the price 0", {13, 30.0 / 13}, 5, 30, Purpose::Undo,
     false, {8, 0}},
};

TEST(AvgPrice, UnblendTable) {
    for (const UnblendCase& c : kUnblend) {
        const GoodsStock s = AvgPrice::unblend(c.before, c.sl, c.a, c.purpose, c.reset);
        EXPECT_DOUBLE_EQ(s.dqsl, c.after.dqsl) << c.why;
        EXPECT_DOUBLE_EQ(s.pjjj, c.after.pjjj) << c.why;
    }
}

struct ConsumeCase {
    const char* why;
    GoodsStock before;
    double sl, a;
    GoodsStock after;
};

// The goods an assembly consumes, and the undo that gives them back.
const ConsumeCase kConsume[] = {
    {"consumed at the average price keeps it", {10, 5}, 2, 10, {8, 5}},
    {"consumed above it takes the amount out of the value", {10, 5}, 2, 16, {8, 4.25}},
    {"consuming the whole stock keeps the price", {2, 5}, 2, 7, {0, 5}},
    {"consuming from 0 goes below 0 and keeps the price", {0, 5}, 2, 10, {-2, 5}},
    {"consuming more than the stock keeps the price", {3, 5}, 4, 28, {-1, 5}},
};

TEST(AvgPrice, ConsumeTableAndItsExactInverse) {
    for (const ConsumeCase& c : kConsume) {
        const GoodsStock s = AvgPrice::consume(c.before, c.sl, c.a);
        EXPECT_DOUBLE_EQ(s.dqsl, c.after.dqsl) << c.why;
        EXPECT_DOUBLE_EQ(s.pjjj, c.after.pjjj) << c.why;
        const GoodsStock back = AvgPrice::unconsume(s, c.sl, c.a);
        EXPECT_DOUBLE_EQ(back.dqsl, c.before.dqsl) << c.why;
        // Where the consumption kept the price the undo keeps it too; otherwise it restores it.
        EXPECT_NEAR(back.pjjj, c.before.pjjj, 1e-12) << c.why;
        // And consuming again after the undo lands where the first consumption did.
        const GoodsStock again = AvgPrice::consume(back, c.sl, c.a);
        EXPECT_DOUBLE_EQ(again.dqsl, s.dqsl) << c.why;
        EXPECT_NEAR(again.pjjj, s.pjjj, 1e-12) << c.why;
    }
    // The undo of a line whose goods stand at or below 0 now keeps the price.
    EXPECT_EQ(AvgPrice::unconsume({-2, 4}, 2, 10), (GoodsStock{0, 4}));
    EXPECT_EQ(AvgPrice::unconsume({0, 4}, 2, 10), (GoodsStock{2, 4}));
}

// No step leaves a negative price: where a formula gives one, the price stays.
TEST(AvgPrice, NoStepLeavesANegativePrice) {
    const struct {
        const char* why;
        GoodsStock (*step)(GoodsStock, double, double);
        GoodsStock before;
        double q, a;
        GoodsStock after;
    } cases[] = {
        {"consuming 8 for 80 from 10 at 5: (50 - 80) / 2 would be -15", AvgPrice::consume, {10, 5}, 8, 80, {2, 5}},
        {"consuming at a value within the tolerance of 0 gives 0", AvgPrice::consume, {13, 30.0 / 13}, 5, 30, {8, 0}},
        {"the undo of a consumed line of 8 for -100: (10 - 100) / 10 would be -9", AvgPrice::unconsume, {2, 5}, 8,
         -100, {10, 5}},
        {"a receipt of -8 for -40 onto 10 at 1: (10 - 40) / 2 would be -15", AvgPrice::blend, {10, 1}, -8, -40, {2, 1}},
        {"a receipt at a negative unit cost onto no stock", AvgPrice::blend, {0, 3}, 2, -4, {2, 3}},
    };
    for (const auto& c : cases) {
        const GoodsStock s = c.step(c.before, c.q, c.a);
        EXPECT_DOUBLE_EQ(s.dqsl, c.after.dqsl) << c.why;
        EXPECT_DOUBLE_EQ(s.pjjj, c.after.pjjj) << c.why;
    }
    // A consumption that kept the price is undone by the inverse formula, and consuming again
    // lands where it did: re-saving an unchanged document keeps every price.
    const GoodsStock back = AvgPrice::unconsume({2, 5}, 8, 80);
    EXPECT_EQ(back, (GoodsStock{10, 9}));
    EXPECT_EQ(AvgPrice::consume(back, 8, 80), (GoodsStock{2, 5}));
}

TEST(AvgPrice, ReceiptsAndTheirReversalsComeBackToTheStart) {
    // 0.1 and 0.2 received, then both taken out: stock is 0 again, not a residue of 1e-17.
    GoodsStock s{0, 0};
    s = AvgPrice::blend(s, 0.1, 0.1);
    s = AvgPrice::blend(s, 0.2, 0.4);
    EXPECT_DOUBLE_EQ(s.dqsl, 0.3);
    s = AvgPrice::unblend(s, 0.1, 0.1, Purpose::Delete, true);
    EXPECT_DOUBLE_EQ(s.dqsl, 0.2);
    EXPECT_NEAR(s.pjjj, 2.0, 1e-12);
    s = AvgPrice::unblend(s, 0.2, 0.4, Purpose::Delete, true);
    EXPECT_EQ(s.dqsl, 0.0);
    EXPECT_EQ(s.pjjj, 0.0);
}

TEST(AvgPrice, MovesAndNormalisesQuantities) {
    EXPECT_DOUBLE_EQ(AvgPrice::move({10, 5}, -3).dqsl, 7);
    EXPECT_DOUBLE_EQ(AvgPrice::move({10, 5}, -3).pjjj, 5);
    EXPECT_EQ(AvgPrice::move({3, 5}, -3).dqsl, 0.0);
    EXPECT_DOUBLE_EQ(AvgPrice::move({0, 5}, -5).dqsl, -5);
    EXPECT_EQ(AvgPrice::normalise(2.8e-17), 0.0);
    EXPECT_EQ(AvgPrice::normalise(-9e-10), 0.0);
    EXPECT_DOUBLE_EQ(AvgPrice::normalise(1.23456789012), 1.23456789);
    EXPECT_DOUBLE_EQ(AvgPrice::normalise(0.1 + 0.2), 0.3);
    EXPECT_TRUE(AvgPrice::isZero(5e-10));
    EXPECT_FALSE(AvgPrice::isZero(2e-9));
}

}  // namespace
