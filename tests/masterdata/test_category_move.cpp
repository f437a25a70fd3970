/*
 * Drops categories onto one another through moveCategory() and checks the new keys, the items that
 * follow them and the reported outcome. The tests run once per tree and put the same rows into the
 * goods, supplier and customer trees, so that a move which strays into another tree becomes
 * visible. Refused and failed moves are checked by comparing snapshot() before and after. Several
 * tests make a chain of drops, where each one starts from the keys the last one left.
 */
#include <gtest/gtest.h>

#include "masterdata/category/CategoryMove.h"
#include "masterdata/CategoryTestSupport.h"

using namespace masterdata;

namespace {

// The refusal for a target that already holds items, worded per tree; default stands for
// customers.
const char* itemsMessage(CategoryVariant v) {
    switch (v) {
    case CategoryVariant::Goods: return "此类别下已有货品，拖动失败！";
    case CategoryVariant::Suppliers: return "此类别下已有供应商，拖动失败！";
    default: return "此类别下已有客户，拖动失败！";
    }
}

// Runs each test once per tree, with v() as the tree under test. The other two trees are filled
// alongside it and serve as witnesses.
class CategoryMoveTest : public CategoryTest, public ::testing::WithParamInterface<CategoryVariant> {
protected:
    CategoryVariant v() const { return GetParam(); }

    // The same rows in every tree, so that a move of one tree can be seen to leave the others alone.
    void everyTree(const QString& key, const QString& name) {
        // The prefix is name plus key, 甲key0001 for instance, so it differs from row to row within
        // a tree.
        for (Variant t : {Variant::Goods, Variant::Suppliers, Variant::Customers})
            category(t, key, name, QVariant(name + key));
    }
    // Writes the keys and the item lbkeys of the two trees not under test into one string. A test
    // takes it before the move and compares it afterwards.
    QString otherTrees() const {
        QStringList out;
        for (Variant t : {Variant::Goods, Variant::Suppliers, Variant::Customers}) {
            if (t == v()) continue;
            out << keys(t).join(',');
            const auto& k = categoryKind(t);
            // where() keeps suppliers and customers apart in their shared table. The order by id
            // is fixed, so the two strings differ only if an lbkey does.
            db::Recordset rs = conn().query("SELECT lbkey FROM " + k.itemTable + k.where() + " ORDER BY id");
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs.text("lbkey");
        }
        return out.join(' ');
    }
    // Files an item with the same code in each tree and returns the id of the one in the tree
    // under test; the copies are there to be left alone.
    qint64 itemsEverywhere(const QString& lbkey, const QString& code) {
        qint64 mine = 0;
        for (Variant t : {Variant::Goods, Variant::Suppliers, Variant::Customers}) {
            const qint64 id = item(t, lbkey, code);
            if (t == v()) mine = id;
        }
        return mine;
    }
    // The texts are those the tree on screen shows. They are passed apart from the keys and may
    // differ from the stored names, which some refusal cases use.
    core::OutcomeOf<CategoryMoved> drop(const QString& dragged, const QString& draggedText, const QString& target,
                     const QString& targetText, bool readOnly = false) {
        return moveCategory(categoryKind(v()), yearDb(), {dragged, draggedText, target, targetText}, readOnly);
    }
};

// Goods: key0001 holds key00010001 and key00010003; key0002 holds key00020001 with goods in it.
TEST_P(CategoryMoveTest, WorkedExampleMovesSubTreeAndItems) {
    everyTree("key0001", "甲");
    everyTree("key00010001", "甲一");
    everyTree("key00010003", "甲三");
    everyTree("key0002", "乙");
    everyTree("key00020001", "乙一");
    const qint64 g1 = itemsEverywhere("key00020001", "G1");
    const qint64 g2 = itemsEverywhere("key00010001", "G2");
    const QString others = otherTrees();

    // The highest child of key0001 is key00010003, so key0002 becomes key00010004, and its child
    // key00020001 becomes key000100040001. The free number 0002 is not filled.
    const core::OutcomeOf<CategoryMoved> o = drop("key0002", "乙", "key0001", "甲");
    ASSERT_EQ(o.status, core::Status::Done) << o.message;
    EXPECT_TRUE(o.message.isEmpty());
    // the next number after the highest child of the target
    EXPECT_EQ(o.newKey, QString("key00010004"));
    // Two categories, key0002 and key00020001, and one item, G1. G2 is filed under key00010001,
    // which does not move.
    EXPECT_EQ(o.categoriesRewritten, 2);
    EXPECT_EQ(o.itemsRewritten, 1);
    EXPECT_EQ(keys(v()), (QStringList{"key0001", "key00010001", "key00010003", "key00010004", "key000100040001"}));
    EXPECT_EQ(itemKey(v(), g1), QString("key000100040001"));
    EXPECT_EQ(itemKey(v(), g2), QString("key00010001"));
    EXPECT_EQ(otherTrees(), others);
    // names follow their keys
    EXPECT_EQ(conn().scalar("SELECT ntext FROM " + categoryKind(v()).categoryTable +
                            categoryKind(v()).where("nkey = 'key000100040001'"))
                  .toString(),
              QString("乙一"));
}

TEST_P(CategoryMoveTest, RefusalsAndNoOpsChangeNothing) {
    everyTree("key0001", "甲");
    everyTree("key00010001", "甲一");
    everyTree("key0002", "乙");
    everyTree("key0003", "丙");
    everyTree("key0004", "查找货品");
    everyTree("key0005", "查找供应商");
    everyTree("key0006", "查找客户");
    // Makes key0002 the target that refuses because of its items. In the Unchanged case the same
    // category is dragged, which its items do not prevent.
    itemsEverywhere("key0002", "G1");
    // The three find texts are stored in each tree under ordinary keys, so the find node is
    // recognised here by its text and not by the key keycz. Each tree is tested with its own text.
    const char* findText = v() == Variant::Goods ? "查找货品" : v() == Variant::Suppliers ? "查找供应商" : "查找客户";
    const char* findKey = v() == Variant::Goods ? "key0004" : v() == Variant::Suppliers ? "key0005" : "key0006";

    struct Case {
        const char *dragged, *draggedText, *target, *targetText;
        core::Status status;
        MoveCheck check;
        const char* message;
    };
    // An empty message marks a refusal that gives the user no text; the reason is then found in
    // check. Dropping key0001 onto itself reports SameText and not OntoOwnSubtree, which fixes the
    // order of those two checks. key0009 has no row, so it reports Gone both as dragged category
    // and as target.
    const Case cases[] = {
        {"key0001", "甲", "key0002", "乙", core::Status::Refused, MoveCheck::TargetHasItems, itemsMessage(v())},
        // names are unique in a tree; the tree on screen may show an old one
        {"key00010001", "甲一", "key0003", "甲一", core::Status::Refused, MoveCheck::SameText, ""},
        {"key0001", "甲", "key0001", "甲", core::Status::Refused, MoveCheck::SameText, ""},  // onto itself
        {"key0001", "甲", "key00010001", "甲一", core::Status::Refused, MoveCheck::OntoOwnSubtree, "父类别不允许拖动到子类别中去！"},
        {"key0001", "甲", findKey, findText, core::Status::Refused, MoveCheck::OntoFindNode, ""},
        {"key0002", "乙", "key", "root", core::Status::Refused, MoveCheck::Unchanged, ""},  // keeps its number on the root
        {"key", "root", "key0001", "甲", core::Status::Refused, MoveCheck::Nothing, ""},
        {"key0001", "甲", "", "", core::Status::Refused, MoveCheck::Nothing, ""},
        {"key0009", "gone", "key0003", "甲一", core::Status::Gone, MoveCheck::None, "该类别已被网络上其他用户删除，拖动失败！"},
        {"key0003", "甲一", "key0009", "gone", core::Status::Gone, MoveCheck::None, "该类别已被网络上其他用户删除，拖动失败！"},
    };
    // Taken once for the whole table: each refused drop must leave the same state, so the cases do
    // not depend on each other.
    const QString before = snapshot();
    for (const Case& c : cases) {
        const core::OutcomeOf<CategoryMoved> o = drop(c.dragged, c.draggedText, c.target, c.targetText);
        EXPECT_EQ(o.status, c.status) << c.dragged << " onto " << c.target;
        EXPECT_EQ(o.check, c.check) << c.dragged << " onto " << c.target;
        EXPECT_EQ(o.message, QString(c.message)) << c.dragged << " onto " << c.target;
        EXPECT_EQ(snapshot(), before) << c.dragged << " onto " << c.target;
    }
    // Nothing but readOnly stands against this move: key0001 has a sub-category but no items, and
    // the texts differ.
    EXPECT_EQ(drop("key0003", "甲一", "key0001", "甲", true).status, core::Status::ReadOnly);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(CategoryMoveTest, OntoRootOntoLeafAndOntoOwnParent) {
    everyTree("key0001", "甲");
    everyTree("key00010002", "甲二");
    everyTree("key000100020001", "甲二一");
    everyTree("key00010003", "甲三");
    everyTree("key0002", "乙");
    everyTree("key0003", "丙");
    const qint64 g = itemsEverywhere("key000100020001", "G1");
    const QString others = otherTrees();

    // on its own parent it keeps its key, although a lower number is free there
    core::OutcomeOf<CategoryMoved> o = drop("key00010002", "甲二", "key0001", "甲");
    EXPECT_EQ(o.check, MoveCheck::Unchanged);
    EXPECT_EQ(itemKey(v(), g), QString("key000100020001"));

    // on the root: the next top-level key after the highest, with its sub-tree and items
    o = drop("key00010002", "甲二", "key", "root");
    ASSERT_EQ(o.status, core::Status::Done);
    EXPECT_EQ(o.newKey, QString("key0004"));
    EXPECT_EQ(itemKey(v(), g), QString("key00040001"));

    // on a category without sub-categories and items: it becomes a parent
    o = drop("key0004", "甲二", "key0003", "丙");
    ASSERT_EQ(o.status, core::Status::Done);
    EXPECT_EQ(o.newKey, QString("key00030001"));
    EXPECT_EQ(itemKey(v(), g), QString("key000300010001"));
    EXPECT_EQ(keys(v()), (QStringList{"key0001", "key00010003", "key0002", "key0003", "key00030001",
                                      "key000300010001"}));

    // on its own parent again: nothing is written
    o = drop("key00030001", "甲二", "key0003", "丙");
    EXPECT_EQ(o.check, MoveCheck::Unchanged);
    EXPECT_EQ(otherTrees(), others);
}

TEST_P(CategoryMoveTest, DepthLimitOfTheDeepestMovedKey) {
    everyTree("key0009", "移");
    everyTree("key00090001", "移一");
    everyTree("key000900010001", "移一一");  // 15 characters
    QString key = "key0001";
    // Builds one chain of categories with keys of 7, 11, 15, 19 and 23 characters, one for each
    // target length the test needs.
    for (const char* name : {"一", "二", "三", "四", "五"}) {
        everyTree(key, name);
        key += "0001";
    }
    const QString before = snapshot();
    // targets of 23 and 19 characters pass the limit (35 and 31), 15 does not (27)
    core::OutcomeOf<CategoryMoved> o = drop("key0009", "移", "key00010001000100010001", "五");
    EXPECT_EQ(o.check, MoveCheck::TooDeep);
    EXPECT_EQ(o.message, QString("类别层已超出系统限制！"));
    o = drop("key0009", "移", "key0001000100010001", "四");
    EXPECT_EQ(o.check, MoveCheck::TooDeep);
    EXPECT_EQ(snapshot(), before);
    // The target already has the child key0001000100010001, so the moved category gets 0002. Its
    // deepest key grows from 15 to 27 characters, within the limit of 30.
    o = drop("key0009", "移", "key000100010001", "三");
    ASSERT_EQ(o.status, core::Status::Done);
    EXPECT_EQ(o.newKey, QString("key0001000100010002"));
    EXPECT_TRUE(keys(v()).contains("key000100010001000200010001"));
}

// A failure at any statement of the rewrite leaves every key and lbkey as it was.
TEST_P(CategoryMoveTest, FailureAtAnyUpdateLeavesEveryKey) {
    everyTree("key0001", "甲");
    everyTree("key00010001", "甲一");
    everyTree("key0002", "乙");
    everyTree("key00020001", "乙一");
    everyTree("key00020002", "乙二");
    itemsEverywhere("key00020001", "G1");
    itemsEverywhere("key00020002", "G2");
    itemsEverywhere("key00020002", "G3");
    const auto& k = categoryKind(v());
    db::Connection c = conn();
    // Holds how many more row updates may run before one is made to fail.
    c.exec("CREATE TABLE test_fail (remaining INTEGER)");
    c.exec("INSERT INTO test_fail VALUES (0)");
    // Each updated row in either table lowers the counter by one, and the update that brings it to
    // 0 is aborted. With remaining = 1 the first update fails, with 3 the third.
    for (const QString& table : {k.categoryTable, k.itemTable})
        c.execScript("CREATE TRIGGER test_fail_" + table + " BEFORE UPDATE ON " + table +
                     " BEGIN UPDATE test_fail SET remaining = remaining - 1;"
                     " SELECT RAISE(ABORT, 'forced failure') WHERE (SELECT remaining FROM test_fail) <= 0; END;");
    const QString before = snapshot();
    int failures = 0;
    // The failure point moves one update further in each round until the move gets through. The
    // bound of 20 ends the loop if it never does, and the count of failures below then does not
    // fit.
    for (int n = 1; n < 20; ++n) {
        // Set anew in each round, since the updates of the round before may have changed it.
        c.exec("UPDATE test_fail SET remaining = ?", {n});
        const core::OutcomeOf<CategoryMoved> o = drop("key0002", "乙", "key0001", "甲");
        if (o.status == core::Status::Done) {
            // Round n allows n - 1 updates. The move succeeds at n = 7, so the reported counts
            // must add up to the six rows really written.
            EXPECT_EQ(o.categoriesRewritten + o.itemsRewritten, n - 1);
            break;
        }
        ++failures;
        EXPECT_EQ(o.status, core::Status::Failed) << "update " << n;
        EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
        EXPECT_EQ(snapshot(), before) << "update " << n;
    }
    EXPECT_EQ(failures, 6);  // three categories, then three items
    // key00010001 was taken, so key0002 became key00010002 and its two children kept their own
    // last four digits.
    EXPECT_EQ(keys(v()), (QStringList{"key0001", "key00010001", "key00010002", "key000100020001", "key000100020002"}));
}

CKGL_FOR_THREE_TREES(ThreeTrees, CategoryMoveTest);

}  // namespace
