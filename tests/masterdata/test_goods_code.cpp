/*
 * Checks how a code for new goods is proposed: the category's prefix followed by the lowest free
 * number from 1 up, padded to six digits. The plain tests pass a list of codes straight to
 * firstFreeGoodsCode; the last one goes through the database, where proposeGoodsCode finds the
 * prefix and the codes by category key.
 */
#include <gtest/gtest.h>

#include "masterdata/goods/GoodsCode.h"
#include "masterdata/CategoryTestSupport.h"

using namespace masterdata;

TEST(GoodsCode, FirstFreeNumberAfterThePrefix) {
    struct Case {
        const char* prefix;
        QStringList codes;
        const char* expected;
    };
    // With 1, 2 and 4 taken the gap gives 3, not 5. The proposal keeps the prefix as written even
    // when stored codes differ in case, and % and _ in a prefix stand for themselves.
    const Case cases[] = {
        {"YL", {}, "YL000001"},
        {"YL", {"YL000001", "YL000002", "YL000004"}, "YL000003"},
        {"YL", {"YL000001", "YL000003"}, "YL000002"},
        {"YL", {"YL000002"}, "YL000001"},
        {"", {}, "000001"},
        {"", {"000001"}, "000002"},
        {"YL", {"yl000001"}, "YL000002"},          // compared as the database compares codes
        {"YL", {"ABC", "YL1", "YL0000001"}, "YL000001"},  // codes of other shapes never match
        {"Y'L", {"Y'L000001"}, "Y'L000002"},
        {"%_", {"%_000001", "X000002"}, "%_000002"},
        {"yl", {"YL000001", "Yl000002", "YL000003x"}, "yl000003"},
        {"YL", {"YL000000", "YL99999999999999999999"}, "YL000001"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstFreeGoodsCode(c.prefix, c.codes), QString(c.expected)) << c.prefix;
}

TEST(GoodsCode, PastTheSixDigitsTheNumberGrows) {
    // Six digits are a minimum width: with 1 to 999999 all taken, the next number is 1000000 and
    // the code gets a seventh digit.
    QStringList all;
    all.reserve(999999);
    for (int n = 1; n <= 999999; ++n) all << "YL" + QString::number(n).rightJustified(6, '0');
    EXPECT_EQ(firstFreeGoodsCode("YL", all), QString("YL1000000"));
}

using GoodsCodeProposal = CategoryTest;

TEST_F(GoodsCodeProposal, OnlyGoodsOfTheCategoryItselfCount) {
    category(Variant::Goods, "key0001", "原料", "YL");
    category(Variant::Goods, "key0002", "空类", "KL");
    category(Variant::Goods, "key0003", "无前缀", QVariant(QMetaType(QMetaType::QString)));
    category(Variant::Goods, "key0004", "引号", "O'K");
    category(Variant::Goods, "key00050001", "子类", "ZL");
    for (const char* code : {"YL000001", "YL000002", "YL000004"}) item(Variant::Goods, "key0001", code);
    item(Variant::Goods, "key0004", "O'K000001");
    // Category key0002 also has the prefix KL but holds no goods, so its proposal is still
    // KL000001.
    item(Variant::Goods, "key00050001", "KL000001");  // another category's code with the same prefix

    struct Case {
        const char* key;
        std::optional<QString> expected;
    };
    // A category with a null prefix still gets a bare number, while a key that names no stored
    // category gives no proposal at all.
    const Case cases[] = {
        {"key0001", QString("YL000003")},
        {"key0002", QString("KL000001")},
        {"key0003", QString("000001")},
        {"key0004", QString("O'K000002")},
        {"key", std::nullopt},
        {"keycz", std::nullopt},
        {"key0009", std::nullopt},
        {"", std::nullopt},
    };
    db::Connection c = conn();
    for (const Case& k : cases) EXPECT_EQ(proposeGoodsCode(c, k.key), k.expected) << k.key;
}
