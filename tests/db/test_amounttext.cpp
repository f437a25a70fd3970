#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <limits>

#include "db/AmountText.h"

namespace {

struct DxCase {
    double amount;
    const char* expected;
};

TEST(AmountToDx, WritesCapitals) {
    const DxCase cases[] = {
        // Worked examples.
        {1005.07, "壹仟零伍元零柒分"},
        {-120.5, "负壹佰贰拾元伍角整"},
        {1010000, "壹佰零壹万元整"},
        {1000010, "壹佰万零壹拾元整"},
        {100000001, "壹亿零壹元整"},
        {999999999.99, "玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        // Zero collapsing at every unit.
        {0, "零"},
        {10, "壹拾元整"},
        {101, "壹佰零壹元整"},
        {10000, "壹万元整"},
        {100000000, "壹亿元整"},
        {10000000, "壹仟万元整"},
        {100010000, "壹亿零壹万元整"},
        {1000100, "壹佰万零壹佰元整"},
        {123, "壹佰贰拾叁元整"},
        // Decimals: leading 元 dropped below 1, missing tenths keep their 零, no rounding.
        {0.5, "伍角整"},
        {0.05, "零伍分"},
        {1.005, "壹元整"},
        {12.345, "壹拾贰元叁角肆分"},
        {1.103, "壹元壹角整"},
        {20.3, "贰拾元叁角整"},
        {1000.01, "壹仟元零壹分"},
        {-0.05, "负零伍分"},
        {0.1 + 0.2, "叁角整"},  // the 15-digit form, not the binary value
        // Zero to the cent is 零, without a sign.
        {0.001, "零"},
        {-0.001, "零"},
        {0.00001, "零"},
        {-1e-12, "零"},
        // Out of range.
        {1000000000, "0"},
        {1234567890, "0"},
        {-1000000000, "0"},
        {1e15, "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const DxCase& c : cases)
        EXPECT_EQ(db::AmountToDx(c.amount), QString::fromUtf8(c.expected)) << "amount " << c.amount;
}

}  // namespace
