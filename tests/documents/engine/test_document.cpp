// Line amounts and stored numbers as the line editor shows them.
#include <gtest/gtest.h>

#include "documents/engine/Document.h"

namespace {

using documents::lineAmount;
using documents::roundShown;

TEST(Document, LineAmountsAsTheLineEditorShowsThem) {
    struct Case { double sl, dj; int decimals; double amount; };
    const Case cases[] = {
        {2, 3.5, 4, 7},            // 2.00 x 3.5000 = 7.0000
        {1234.5, 2, 4, 2469},      // 1,234.50 x 2 = 2,469.0000
        {-3, 3.5, 4, -10.5},       // negative quantities pass
        {0.33, 0.33, 2, 0.11},     // 0.1089 shown with two places
        {1.01, 2.68, 2, 2.71},
        {7, 1, 0, 7},
        {0.5, 0.5, 0, 0},          // 0.25 at no places
        {1.5, 1, 0, 2},            // half away from zero
        {-1.5, 1, 0, -2},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(lineAmount(c.sl, c.dj, c.decimals), c.amount) << c.sl << " x " << c.dj;
}

TEST(Document, NumbersRoundedAsShown) {
    EXPECT_DOUBLE_EQ(roundShown(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(roundShown(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(roundShown(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundShown(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(roundShown(1234.5, 2), 1234.5);
    EXPECT_EQ(roundShown(-0.001, 2), 0.0);
}

}  // namespace
