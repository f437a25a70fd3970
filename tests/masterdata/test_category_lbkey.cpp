/*
 * Checks the arithmetic on category keys, which works on strings alone. A key is "key" followed by
 * four digits per level, so its length gives the level and its leading part names the ancestors.
 * Parent, child, sub-tree test, rekeying and the depth limit of a move all rest on that form.
 */
#include <gtest/gtest.h>

#include "masterdata/category/LbKey.h"
#include "support/QtPrint.h"

using namespace masterdata;

// The level is (length - 3) / 4: key00010003 has 11 characters, hence level 2.
TEST(LbKey, ParentLevelAndChild) {
    struct Case {
        const char* key;
        const char* parent;
        int level;
    };
    const Case cases[] = {
        {"key0001", "key", 1},
        {"key00010003", "key0001", 2},
        {"key000100020001", "key00010002", 3},
        {"key000100010001000100010001", "key00010001000100010001", 6},
        {" key00030001", "key0003", 2},  // blanks around the parent part are dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lbkey::parentOf(c.key), QString(c.parent)) << c.key;
        // levelOf() gets the key trimmed, whereas parentOf() above has to drop the blank itself.
        EXPECT_EQ(lbkey::levelOf(QString(c.key).trimmed()), c.level) << c.key;
    }
    EXPECT_EQ(lbkey::child("key", 1), QString("key0001"));
    // The number is padded to four digits, 37 to 0037, which makes 9999 the highest child number.
    EXPECT_EQ(lbkey::child("key0002", 37), QString("key00020037"));
    EXPECT_EQ(lbkey::child("key0002", 9999), QString("key00029999"));
}

TEST(LbKey, SubTreeAndRekey) {
    EXPECT_TRUE(lbkey::isSelfOrBelow("key0001", "key0001"));
    EXPECT_TRUE(lbkey::isSelfOrBelow("key00010002", "key0001"));
    EXPECT_FALSE(lbkey::isSelfOrBelow("key0002", "key0001"));
    EXPECT_FALSE(lbkey::isSelfOrBelow("key0001", "key00010002"));
    EXPECT_TRUE(lbkey::isBelow("key00010002", "key0001"));
    EXPECT_FALSE(lbkey::isBelow("key0001", "key0001"));
    // Only the leading part is exchanged: key00020001 without key0002 leaves 0001, which is put
    // after key00010002.
    EXPECT_EQ(lbkey::moved("key00020001", "key0002", "key00010002"), QString("key000100020001"));
    EXPECT_EQ(lbkey::moved("key0002", "key0002", "key0005"), QString("key0005"));
    EXPECT_TRUE(lbkey::isRoot("key"));
    // The find node also starts with "key", so the root has to be matched as a whole.
    EXPECT_FALSE(lbkey::isRoot("keycz"));
    EXPECT_TRUE(lbkey::isFindNode("keycz"));
}

TEST(LbKey, DepthOfAMove) {
    // A 7-character category whose deepest key has 15 characters under targets of 23, 19, 15.
    const QString dragged = "key0009";
    EXPECT_FALSE(lbkey::fitsUnder(QString(23, 'k'), dragged, 15));  // 23 + 4 + 8 = 35
    EXPECT_FALSE(lbkey::fitsUnder(QString(19, 'k'), dragged, 15));  // 31
    EXPECT_TRUE(lbkey::fitsUnder(QString(15, 'k'), dragged, 15));   // 27
    EXPECT_TRUE(lbkey::fitsUnder("key0001", "key0002", 11));         // 7 + 4 + 11 - 7 = 15
    // 19 + 4 + 14 - 7 = 30 is still allowed. Real keys have 3 + 4n characters and never hit 30, so
    // the 14 is there just to pin the limit.
    EXPECT_TRUE(lbkey::fitsUnder(QString(19, 'k'), dragged, 14));   // exactly 30
}

TEST(LbKey, LikePrefixEscapesWildcards) {
    EXPECT_EQ(lbkey::likePrefix("key0001"), QString("key0001%"));
    // In LIKE an unescaped _ matches any one character and % any run of them. The backslash is
    // doubled too, and only the % added at the end stays a wildcard.
    EXPECT_EQ(lbkey::likePrefix("a_b%c\\"), QString("a\\_b\\%c\\\\%"));
}
