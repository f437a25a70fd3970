/*
 * Exercises CategoryStore on the goods, supplier and customer trees: reading the tree, choosing
 * keys and prefixes, and adding, editing and deleting with their refusals. Writes run through
 * small wrappers that open one transaction per call, while reads use a connection the test opens.
 * Suppliers and customers share their tables, so many tests plant rows of the other kind that
 * would change the result if they were counted. Where a refusal must write nothing, snapshot() is
 * compared before and after.
 */
#include <gtest/gtest.h>

#include <optional>

#include "db/Connection.h"
#include "core/Write.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/LbKey.h"
#include "masterdata/CategoryTestSupport.h"

using namespace masterdata;

namespace {

// The variant's own texts, written out.
struct Texts {
    const char* addHasItems;
    const char* deleteHasItems;
    const char* tooMany;
};
// default stands for customers.
Texts texts(CategoryVariant v) {
    switch (v) {
    case CategoryVariant::Goods:
        return {"此类别下已有货品，无法添加！", "该类别下有货品，无法删除！", "货品类别过多！"};
    case CategoryVariant::Suppliers:
        return {"此类别下已有供应商，无法添加！", "该类别下有供应商，无法删除！", "供应商类别过多！"};
    default:
        return {"此类别下已有客户，无法添加！", "该类别下有客户，无法删除！", "客户类别过多！"};
    }
}

// The other partner tree (goods for goods: no other rows share its table).
CategoryVariant other(CategoryVariant v) {
    // Goods also yield Suppliers here, so the tests ask for the other tree only when v() is a
    // partner kind.
    return v == CategoryVariant::Suppliers ? CategoryVariant::Customers : CategoryVariant::Suppliers;
}

class CategoryStoreTest : public CategoryTest, public ::testing::WithParamInterface<CategoryVariant> {
protected:
    CategoryVariant v() const { return GetParam(); }
    // Builds a new store at each call, so one test can switch between a writable and a read-only
    // one on the same rows.
    CategoryStore store(bool readOnly = false) const { return CategoryStore(categoryKind(v()), readOnly); }

    // The store is handed the transaction and not a connection, so its checks and its insert
    // belong to the same unit of work. edit() and remove() work the same way.
    core::OutcomeOf<CategoryWritten> add(const QString& parent, const QString& name, const QString& prefix, bool ro = false) {
        return core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(
            yearDb(), [&](db::Transaction& tx) { return store(ro).add(tx, parent, name, prefix); });
    }
    core::OutcomeOf<CategoryWritten> edit(const QString& key, const QString& name, const QString& prefix) {
        return core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(
            yearDb(), [&](db::Transaction& tx) { return store().edit(tx, key, name, prefix); });
    }
    core::OutcomeOf<CategoryWritten> remove(const QString& key, bool ro = false) {
        return core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(yearDb(),
                                               [&](db::Transaction& tx) { return store(ro).remove(tx, key); });
    }
    // Rows of the other tree with the same keys, names and prefixes, which must never count.
    void mirrorInOtherTree(const QStringList& keys) {
        // Goods have their table to themselves, so there is no second tree to plant rows in.
        if (v() == CategoryVariant::Goods) return;
        // Name and prefix are made from the key, 别的key0003 and Qkey0003 for key0003, so the
        // planted rows do not clash among themselves.
        for (const QString& k : keys) category(other(v()), k, "别的" + k, "Q" + k);
    }
};

TEST_P(CategoryStoreTest, TreeRowsInKeyOrderWithoutOrphans) {
    db::Connection c = conn();
    // A tree without categories gives an empty list.
    EXPECT_TRUE(store().treeRows(c).nodes.isEmpty());

    // Inserted out of key order on purpose, so the sorting must come from treeRows().
    category(v(), "key0002", "B", "PB");
    category(v(), "key00010001", "A1", "PA1", true);
    category(v(), "key0001", "A", "PA", true);
    // Its direct parent key00030001 does exist but is an orphan itself, as key0003 is missing.
    // Looking one level up is therefore not enough to leave this row out.
    category(v(), "key000300010001", "orphan child", "PO2");
    category(v(), "key00030001", "orphan", "PO1");
    category(v(), "key0004", "D", "PD");
    if (v() != CategoryVariant::Goods) category(other(v()), "key0009", "other tree", "PX");

    const CategoryTreeRows rows = store().treeRows(c);
    EXPECT_FALSE(rows.readFailed);
    QStringList got;
    // Each node is written as key>parent:text, with a + when expanded, so one comparison covers
    // order, parent, text and state.
    for (const auto& n : rows.nodes)
        got << n.key + ">" + n.parentKey + ":" + n.text + (n.expanded ? "+" : "");
    EXPECT_EQ(got, (QStringList{"key0001>key:A+", "key00010001>key0001:A1+", "key0002>key:B", "key0004>key:D"}));
}

TEST_P(CategoryStoreTest, FreeChildKeyComesFromTheTable) {
    struct Case {
        QStringList rows;
        const char* parent;
        // Key of the category being moved, or empty when the number is wanted for a new one.
        const char* moving;
        std::optional<QString> expected;
    };
    const char* six = "key000100010001000100010001";  // 27 characters, the sixth level
    // Under a parent of 23 characters a child has 27 and fits; under the 27 characters of `six` it
    // would have 31, past the limit of 30, so there is no key. The 9999 cases show that gaps are
    // used only once the highest number is taken: with key0002 and key9999 stored, key0001 is
    // given.
    const Case cases[] = {
        {{}, "key", "", QString("key0001")},
        // the next number after the highest in the table, gaps stay
        {{"key0001", "key0003"}, "key", "", QString("key0004")},
        {{"key0001", "key00010001", "key00010003"}, "key0001", "", QString("key00010004")},
        // a row the tree cannot show (its parent key0003 is missing) still takes its number
        {{"key0001", "key0002", "key00030001"}, "key", "", QString("key0004")},
        // a category moved onto its own parent keeps its key; elsewhere it takes the next number
        {{"key0001", "key0002"}, "key", "key0002", QString("key0002")},
        {{"key0002", "key0003"}, "key", "key0002", QString("key0002")},
        {{"key0002", "key00020001", "key0003"}, "key0003", "key00020001", QString("key00030001")},
        // past 9999 the lowest free number
        {{"key0002", "key9999"}, "key", "", QString("key0001")},
        {{"key0001", "key9999"}, "key", "", QString("key0002")},
        {{}, "key00010001000100010001", "", QString("key000100010001000100010001")},
        {{}, six, "", std::nullopt},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Deletes without a WHERE, so the planted rows of the other tree go as well and each case
        // starts from an empty table.
        conn().exec("DELETE FROM " + categoryKind(v()).categoryTable);
        int n = 0;
        for (const QString& k : c.rows) {
            // The counter gives each row its own name and prefix.
            ++n;
            category(v(), k, QString("C%1").arg(n), QString("P%1").arg(n));
        }
        // Counting these rows would push the next top-level number to 0006, for instance in the
        // first case, which expects key0001.
        mirrorInOtherTree({"key0001", "key0002", "key0003", "key0004", "key0005"});
        db::Connection db = conn();
        EXPECT_EQ(store().freeChildKey(db, c.parent, c.moving), c.expected) << "case " << i;
        ++i;
    }
}

TEST_P(CategoryStoreTest, PrefixProposalAppendsStarsWhileTaken) {
    db::Connection c = conn();
    // The name is trimmed and each character gives its pinyin initial: 文具用品 becomes WJYP.
    EXPECT_EQ(store().proposePrefix(c, "  文具用品 "), QString("WJYP"));
    category(v(), "key0001", "甲", "wjyp");  // compared without regard to case
    EXPECT_EQ(store().proposePrefix(c, "文具用品"), QString("WJYP*"));
    // With WJYP and WJYP* both taken, a second star is needed, so the new proposal has to be
    // checked again after each star.
    category(v(), "key0002", "乙", "WJYP*");
    EXPECT_EQ(store().proposePrefix(c, "文具用品"), QString("WJYP**"));
    if (v() != CategoryVariant::Goods) {
        category(other(v()), "key0001", "丙", "BG");
        // BG is in use in the other partner tree only, which does not make it taken here.
        EXPECT_EQ(store().proposePrefix(c, "办公"), QString("BG"));
    }
    // Latin letters pass unchanged. The apostrophe would end a string literal if the prefix were
    // pasted into the SQL text.
    EXPECT_EQ(store().proposePrefix(c, "O'Neil"), QString("O'Neil"));
    EXPECT_EQ(store().storedPrefix(c, "key0002"), std::optional<QString>("WJYP*"));
    // A QVariant built from the type alone is null, so pysz is stored as NULL. storedPrefix()
    // answers nullopt for it, just as for the missing key0009.
    category(v(), "key0003", "丁", QVariant(QMetaType(QMetaType::QString)));
    EXPECT_EQ(store().storedPrefix(c, "key0003"), std::nullopt);
    EXPECT_EQ(store().storedPrefix(c, "key0009"), std::nullopt);
}

TEST_P(CategoryStoreTest, AddRefusalsInOrder) {
    const Texts t = texts(v());
    category(v(), "key0001", "文具", "WJ");
    category(v(), "key0002", "纸张", "ZZ");
    item(v(), "key0002", "I1");
    const char* deep = "key000100010001000100010001";
    // The row must exist, or the case would end as a deleted parent and not as a lack of child
    // keys. That its own ancestors are missing does not matter here.
    category(v(), deep, "深处", "SC");
    mirrorInOtherTree({"key0003"});

    struct Case {
        const char* parent;
        const char* name;
        const char* prefix;
        const char* message;
        // Name of the input field the refusal points to, or empty when it points to none. A
        // missing prefix names txtbhqz, whereas a prefix already in use names nothing.
        const char* focus;
        bool tooMany;  // refused for want of a free child number
    };
    // With name and prefix both blank the name is reported first, and with both in use the prefix
    // is. " wj " collides with WJ because it is trimmed and compared without regard to case.
    const Case cases[] = {
        {"key", "   ", "X", "请填写类别名称！", "txtlbmc", false},
        {"key", "", "", "请填写类别名称！", "txtlbmc", false},
        {"key", "笔", "  ", "请填写编号前缀！", "txtbhqz", false},
        {"key", "笔", " wj ", "已存在该前缀编号，请更换！", "", false},
        {"key", " 文具 ", "B", "存在该类别名称，请更换！", "txtlbmc", false},
        {"key", "纸张", "WJ", "已存在该前缀编号，请更换！", "", false},  // prefix first
        {"key0002", "笔", "B", t.addHasItems, "", false},
        {"key0009", "笔", "B", "该类别已被网络上其他用户删除，无法添加！", "", false},
        {deep, "笔", "B", t.tooMany, "", true},
    };
    const QString before = snapshot();
    for (const Case& c : cases) {
        const core::OutcomeOf<CategoryWritten> o = add(c.parent, c.name, c.prefix);
        EXPECT_EQ(o.status, core::Status::Refused) << c.name << "/" << c.prefix;
        EXPECT_EQ(o.tooMany, c.tooMany) << c.name << "/" << c.prefix;
        EXPECT_EQ(o.message, QString(c.message)) << c.name << "/" << c.prefix;
        EXPECT_EQ(o.focus, QString(c.focus)) << c.name << "/" << c.prefix;
    }
    EXPECT_EQ(snapshot(), before);
    // Name, prefix and parent would pass in a writable store, so only the read-only state can
    // refuse them.
    EXPECT_EQ(add("key", "笔", "B", true).status, core::Status::ReadOnly);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(CategoryStoreTest, AddStoresTrimmedUnderTheNextKey) {
    category(v(), "key0001", "文具", "WJ");
    category(v(), "key0003", "纸张", "ZZ");
    mirrorInOtherTree({"key0002"});
    // The highest top-level number is 3, so the new key is key0004 and the gap at 0002 stays.
    // Outer blanks are removed, while the inner blank and the apostrophe must survive.
    const core::OutcomeOf<CategoryWritten> top = add("key", "  O'Brien 笔 ", " OB ");
    ASSERT_TRUE(top.ok()) << top.message;
    EXPECT_EQ(top.key, QString("key0004"));
    const core::OutcomeOf<CategoryWritten> sub = add("key0001", "铅笔", "QB");
    ASSERT_TRUE(sub.ok());
    EXPECT_EQ(sub.key, QString("key00010001"));

    const auto& k = categoryKind(v());
    // Selects * because the column dwlx is read below for partner kinds only.
    db::Recordset rs = conn().query("SELECT * FROM " + k.categoryTable + k.where("nkey = ?"), {"key0004"});
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.text("ntext"), QString("O'Brien 笔"));
    EXPECT_EQ(rs.text("pysz"), QString("OB"));
    // A new category starts collapsed.
    EXPECT_EQ(rs.value("nexpanded").toInt(), 0);
    if (k.partner()) { EXPECT_EQ(rs.value("dwlx").toInt(), k.dwlx); }
    EXPECT_EQ(keys(v()), (QStringList{"key0001", "key00010001", "key0003", "key0004"}));
}

TEST_P(CategoryStoreTest, EditRefusalsAndTrimmedStore) {
    category(v(), "key0001", "文具", "WJ");
    category(v(), "key0002", "纸张", "ZZ");
    mirrorInOtherTree({"key0003"});
    struct Case {
        const char* key;
        const char* name;
        const char* prefix;
        const char* message;
        const char* focus;
    };
    // In the key0009 case name and prefix are both in use by key0001, yet the answer is that the
    // category is gone: existence is checked before duplicates. For goods key0003 does not exist
    // at all; for partners it exists only in the other tree, with the same answer.
    const Case cases[] = {
        {"key0001", " ", "WJ", "请填写类别名称！", "txtlbmc"},
        {"key0001", "文具", "", "请填写编号前缀！", "txtbhqz"},
        {"key0009", "文具", "WJ", "该类别已被网络上其他用户删除，无法修改！", ""},
        {"key0003", "文具", "WJ", "该类别已被网络上其他用户删除，无法修改！", ""},  // other tree's key only
        {"key0001", "文具", " zz ", "已存在该前缀编号，请更换！", ""},
        {"key0001", "纸张", "WJ", "存在该类别名称，请更换！", "txtlbmc"},
    };
    for (const Case& c : cases) {
        const core::OutcomeOf<CategoryWritten> o = edit(c.key, c.name, c.prefix);
        EXPECT_EQ(o.status, core::Status::Refused) << c.key << c.name;
        EXPECT_EQ(o.message, QString(c.message)) << c.key << c.name;
        EXPECT_EQ(o.focus, QString(c.focus)) << c.key << c.name;
    }
    // Its own name and prefix pass; both are stored trimmed.
    EXPECT_TRUE(edit("key0001", "文具", "WJ").ok());
    const core::OutcomeOf<CategoryWritten> o = edit("key0001", "  办公文具 ", " BGWJ ");
    ASSERT_TRUE(o.ok());
    // The outcome carries the name as stored, without the blanks that were typed.
    EXPECT_EQ(o.name, QString("办公文具"));
    const auto& k = categoryKind(v());
    db::Recordset rs = conn().query("SELECT ntext, pysz FROM " + k.categoryTable + k.where("nkey = 'key0001'"));
    rs.moveFirst();
    EXPECT_EQ(rs.text("ntext"), QString("办公文具"));
    EXPECT_EQ(rs.text("pysz"), QString("BGWJ"));
}

TEST_P(CategoryStoreTest, TreeEditorRefusals) {
    const Texts t = texts(v());
    category(v(), "key0001", "文具", "WJ");
    category(v(), "key00010001", "笔", "B");
    category(v(), "key0002", "纸张", "ZZ");
    category(v(), "key0003", "空", "K");
    item(v(), "key00010001", "I1");
    item(v(), "key0002", "I2");
    // Gives the other tree's key0003 a sub-category and an item, either of which would block
    // deleting key0003 here if dwlx were left out of the check.
    if (v() != CategoryVariant::Goods) {
        category(other(v()), "key00030001", "别的子类", "Q1");
        item(other(v()), "key0003", "O1");
    }
    db::Connection c = conn();
    const CategoryStore s = store();
    // add: only items filed in the category itself refuse
    EXPECT_EQ(s.addRefusal(c, "key"), QString());
    // The item sits in key00010001 and not in key0001 itself, so another sub-category may be
    // added. key0002 holds one directly and refuses.
    EXPECT_EQ(s.addRefusal(c, "key0001"), QString());
    EXPECT_EQ(s.addRefusal(c, "key0002"), QString(t.addHasItems));
    EXPECT_EQ(s.addRefusal(c, "key0003"), QString());
    // Takes no connection: the answer depends on the key alone, and only the root is refused.
    EXPECT_EQ(s.modifyRefusal("key"), QString("无法修改顶级类别！"));
    EXPECT_EQ(s.modifyRefusal("key0001"), QString());

    struct Case {
        const char* key;
        const char* message;
    };
    // key0001 is refused for its sub-category, as no item is filed in it directly. key00010001 and
    // key0002 have no children and are refused for their items.
    const Case cases[] = {
        {"key", "不允许删除顶级类别！"},
        {"key0001", "该类别下有子类别，无法删除！"},
        {"key00010001", t.deleteHasItems},
        {"key0002", t.deleteHasItems},
        {"key0003", ""},  // the other tree's sub-category and partner do not count
    };
    for (const Case& d : cases) EXPECT_EQ(s.deleteRefusal(c, d.key), QString(d.message)) << d.key;
}

TEST_P(CategoryStoreTest, DeleteChecksAgainAndRemovesOneRow) {
    category(v(), "key0001", "文具", "WJ");
    category(v(), "key0002", "纸张", "ZZ");
    mirrorInOtherTree({"key0001", "key0002"});
    item(v(), "key0002", "I2");
    const QString before = snapshot();
    // No deleteRefusal() call came before, so the refusal must come from remove() itself.
    core::OutcomeOf<CategoryWritten> o = remove("key0002");
    EXPECT_EQ(o.status, core::Status::Refused);
    EXPECT_EQ(o.message, QString(texts(v()).deleteHasItems));
    // Nothing is filed under key0001, so only readOnly stops this delete. The same call on a
    // writable store succeeds below.
    EXPECT_EQ(remove("key0001", true).status, core::Status::ReadOnly);
    EXPECT_EQ(snapshot(), before);

    EXPECT_TRUE(remove("key0001").ok());
    EXPECT_EQ(keys(v()), QStringList{"key0002"});
    // Both planted rows must remain, so the delete may not go by nkey alone.
    if (v() != CategoryVariant::Goods) { EXPECT_EQ(keys(other(v())), (QStringList{"key0001", "key0002"})); }
}

TEST_P(CategoryStoreTest, ExpandedStateIsStoredPerTree) {
    category(v(), "key0001", "文具", "WJ");
    mirrorInOtherTree({"key0001"});
    // Writes in a transaction of its own and commits whatever the result, so that stored() can
    // read the value through another connection. Returns whether setExpanded() reports a write.
    auto set = [&](const QString& key, bool on, bool ro = false) {
        db::Connection c = conn();
        db::Transaction tx(c, db::TxMode::Write);
        const bool wrote = store(ro).setExpanded(tx, key, on);
        tx.commit();
        return wrote;
    };
    const auto& k = categoryKind(v());
    // Reads key0001 from the given tree, with where() picking the right one of two rows that share
    // the key in the partner table.
    auto stored = [&](CategoryVariant tree) {
        const auto& kk = categoryKind(tree);
        return conn().scalar("SELECT nexpanded FROM " + kk.categoryTable + kk.where("nkey = 'key0001'")).toInt();
    };
    EXPECT_TRUE(set("key0001", true));
    EXPECT_EQ(stored(v()), 1);
    if (k.partner()) { EXPECT_EQ(stored(other(v())), 0); }
    // A read-only store reports that nothing was written, and the value stays 1.
    EXPECT_FALSE(set("key0001", false, true));
    EXPECT_EQ(stored(v()), 1);
    EXPECT_TRUE(set("key0001", false));
    EXPECT_EQ(stored(v()), 0);
    // Neither the root nor the find node has a row in the table here, so there is nowhere to keep
    // their state and the result is false.
    EXPECT_FALSE(set("key", true));
    EXPECT_FALSE(set("keycz", true));
}

CKGL_FOR_THREE_TREES(ThreeTrees, CategoryStoreTest);

}  // namespace
