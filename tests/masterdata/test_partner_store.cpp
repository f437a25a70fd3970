/*
 * Exercises proposing a code, adding, editing, reading and deleting trading partners through
 * PartnerStore and savePartner, then checks the outcome and the stored rows. The parameterised
 * tests ask the fixture for the kind, its texts and its tables, so one body serves both partner
 * kinds. Each of them also plants rows of the other kind to show that they neither count nor
 * change. Setup writes straight to the tables, which allows states the save itself refuses, such
 * as a partner under a missing category. One plain test compares the delete's checks with the
 * registry of document kinds.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "db/DbError.h"
#include "core/Write.h"
#include "documents/engine/DjKind.h"
#include "masterdata/MasterStore.h"
#include "masterdata/PartnerTestSupport.h"
#include "masterdata/partners/PartnerStore.h"

using namespace masterdata;

namespace {

// The helpers keep no state of their own. propose and refusal open a fresh connection, remove runs
// in a new transaction, and add and update hand over the year database, so only the stored rows
// link one call to the next.
class PartnerStoreTest : public PartnerTest {
protected:
    PartnerStore store(bool readOnly = false) const { return PartnerStore(kind(), readOnly); }
    std::optional<QString> propose(const QString& key) const {
        db::Connection c = conn();
        return store().proposeCode(c, key);
    }
    // A complete form in 上海 with the given code and name.
    static PartnerForm form(const QString& code, const QString& name, const QString& key = "key00010001",
                            const QString& categoryName = "上海") {
        // Every text column gets an entry, so a test may change one field and leave the rest as
        // empty strings. The pinyin is filled because the save refuses a blank one.
        PartnerForm f;
        for (const QString& col : PartnerStore::textColumns()) f.values.insert(col, QString());
        f.values["dwbh"] = code;
        f.values["dwmc"] = name;
        f.values["pysz"] = "PY";
        f.categoryKey = key;
        f.categoryName = categoryName;
        return f;
    }
    // An add has no row yet, so the id is passed as 0. The new id comes back in the outcome.
    core::OutcomeOf<PartnerSaved> add(const PartnerForm& f, bool readOnly = false) const {
        return savePartner(yearDb(), kind(), PartnerSaveMode::Add, 0, f, readOnly);
    }
    core::OutcomeOf<PartnerSaved> update(qint64 id, const PartnerForm& f) const {
        return savePartner(yearDb(), kind(), PartnerSaveMode::Edit, id, f, false);
    }
    QString refusal(qint64 id) const {
        db::Connection c = conn();
        return store().inUseRefusal(c, id);
    }
    // The store's remove takes a transaction rather than a connection, so the in-use checks and
    // the delete run inside the same one.
    core::Outcome remove(qint64 id, bool readOnly = false) const {
        return core::writeInTransaction<core::Outcome>(
            yearDb(), [&](db::Transaction& tx) { return store(readOnly).remove(tx, id); });
    }
};

// LbPrefixCode: the category's prefix and the smallest free six-digit number among the
// partners of the kind filed in exactly that category.
TEST_P(PartnerStoreTest, TheCodeProposalFillsTheFirstGapOfItsOwnCategoryAndKind) {
    // The cases rely on the seeded regions having the prefixes SH for key00010001 and JS for
    // key00010002. The two categories added below cover a null prefix and a prefix with a quote in
    // it.
    regions();
    category("key0003", "无前缀", QVariant());
    category("key0004", "引号", "O'");
    const int other = otherDwlx();
    const struct {
        const char* key;
        QStringList ownCodes;     // partners of the kind in that category
        QStringList elsewhere;    // same codes in another category, or of the other kind there
        // nullopt means that no code is proposed, as for key9999, the bare root key and an empty
        // key. A null prefix is different: it still yields plain numbers such as 000002.
        std::optional<QString> proposal;
    } cases[] = {
        {"key00010001", {}, {}, QString("SH000001")},
        {"key00010001", {"SH000001", "SH000002", "SH000004"}, {}, QString("SH000003")},
        {"key00010001", {"SH000001", "sh000002", "SH0003", "X000003"}, {}, QString("SH000003")},
        {"key00010002", {}, {"JS000001", "JS000002"}, QString("JS000001")},
        {"key0003", {"000001"}, {}, QString("000002")},
        {"key0004", {"O'000001"}, {}, QString("O'000002")},
        {"key9999", {}, {}, std::nullopt},
        {"key", {}, {}, std::nullopt},
        {"", {}, {}, std::nullopt},
    };
    // In the third case sh000002 occupies number 2 although its case differs, while SH0003 lacks
    // six digits and X000003 has another prefix. Neither of those occupies 3, so SH000003 is
    // proposed.
    for (const auto& c : cases) {
        // The table is emptied first because codes left over from the previous case would shift
        // the first gap.
        conn().exec("DELETE FROM wldwb");
        for (const QString& code : c.ownCodes) partner(c.key, code, "单位" + code);
        // Elsewhere: the codes in another category of the kind and under the key in the other kind.
        for (const QString& code : c.elsewhere) {
            partner("key0002", code, "别处" + code);
            partner(c.key, code, "另一类" + code, {}, other);
        }
        EXPECT_EQ(propose(c.key), c.proposal) << c.key << " " << c.ownCodes.join(",");
    }
}

// The save's checks in their order, the duplicate test within the kind, the category test.
TEST_P(PartnerStoreTest, TheSaveChecksInOrderAndStoresTheTwentyColumnsTrimmed) {
    regions();
    // This duplicate is filed under key00010002 while the forms below use key00010001, so the
    // codeExists cases also show that the duplicate test spans the categories of a kind.
    partner("key00010002", "JS000001", "已有");
    partner("key00010001", "SH000009", "另一类的", {}, otherDwlx());
    // A form with several faults shows the order: with name and code both empty the message is
    // about the name. A blank category name is refused even when the key is valid, and a filled
    // name does not help a key that is a parent, missing or the root.
    const struct {
        PartnerForm f;
        QString message;  // empty: saved
        QString focus;
    } cases[] = {
        {form("SH000001", "  "), texts().nameEmpty, ""},
        {form("", ""), texts().nameEmpty, ""},
        {form(" ", "名"), texts().codeEmpty, ""},
        {[] { PartnerForm f = form("SH000001", "名"); f.values["pysz"] = "  "; return f; }(), texts().pinyinEmpty, ""},
        {form("SH000001", "名", "key00010001", " "), texts().categoryEmpty, ""},
        {form("js000001", "名"), texts().codeExists, "txtdwbh"},  // case ignored
        {form(" JS000001 ", "名"), texts().codeExists, "txtdwbh"},  // blanks trimmed
        {form("SH000001", "名", "key0001", "华东"), texts().categoryEmpty, ""},  // has sub-categories
        {form("SH000001", "名", "key0009", "不存在"), texts().categoryEmpty, ""},
        {form("SH000001", "名", "key", "供应商类别"), texts().categoryEmpty, ""},
        {form("SH000009", "名"), "", ""},  // the other kind's code is free here
    };
    for (const auto& c : cases) {
        const core::OutcomeOf<PartnerSaved> o = add(c.f);
        EXPECT_EQ(o.message, c.message) << c.f.values["dwbh"] << "/" << c.f.values["dwmc"];
        EXPECT_EQ(o.focus, c.focus) << c.f.values["dwbh"];
        EXPECT_EQ(o.ok(), c.message.isEmpty());
    }
    // Three rows exist by now, JS000001, the other kind's SH000009 and the one just saved. The
    // expected 2 shows that the count covers this kind alone and that no refused form left a row.
    EXPECT_EQ(partnerCount(), 2);

    // Every column trimmed of its ordinary spaces only; the key untouched; the kind's own dwlx.
    PartnerForm f = form("  SH000002 ", " 上海　一厂 ");
    // Each remaining column gets its own name and a running number between blanks, for example "
    // email8 ". A value stored in the wrong column, or left untrimmed, would therefore show up.
    int n = 0;
    for (const QString& col : PartnerStore::textColumns())
        if (col != "dwbh" && col != "dwmc") f.values[col] = QString(" %1%2 ").arg(col).arg(++n);
    const core::OutcomeOf<PartnerSaved> o = add(f);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(stored(o.id, "dwbh").toString(), QString("SH000002"));
    // The full-width space inside the name survives, since trimming works on the ends and does not
    // rewrite the middle.
    EXPECT_EQ(stored(o.id, "dwmc").toString(), QString("上海　一厂"));
    EXPECT_EQ(stored(o.id, "email").toString(), QString("email8"));
    EXPECT_EQ(stored(o.id, "fjsx2").toString(), QString("fjsx216"));
    EXPECT_EQ(stored(o.id, "lbkey").toString(), QString("key00010001"));
    EXPECT_EQ(stored(o.id, "dwlx").toInt(), dwlx());
    EXPECT_EQ(o.stored.value("id").toLongLong(), o.id);
    EXPECT_EQ(o.stored.value("qkje").toDouble(), 0.0);

    // A closed year's archive is never written.
    EXPECT_EQ(add(form("SH000003", "名"), true).status, core::Status::ReadOnly);
    EXPECT_EQ(partnerCount(), 3);
}

TEST_P(PartnerStoreTest, EditKeepsItsOwnCodeRefusesAnothersAndFindsADeletedPartnerGone) {
    regions();
    const qint64 a = partner("key00010001", "SH000001", "甲");
    partner("key00010001", "SH000002", "乙");
    const qint64 foreign = partner("key00010001", "SH000003", "别类", {}, otherDwlx());

    // Saving a partner under its unchanged code must not trip over its own row, so the duplicate
    // test has to leave out the id being edited.
    EXPECT_TRUE(update(a, form("SH000001", "甲改")).ok());
    EXPECT_EQ(stored(a, "dwmc").toString(), QString("甲改"));
    EXPECT_EQ(update(a, form("sh000002", "甲")).message, texts().codeExists);
    // The other kind's code is no duplicate; its partner is no partner of this kind.
    EXPECT_TRUE(update(a, form("SH000003", "甲", "key00010002", "江苏")).ok());
    EXPECT_EQ(stored(a, "lbkey").toString(), QString("key00010002"));
    // SH000009 is free and the form is complete, so the kind of the row is the one thing left that
    // can stop this edit.
    const core::OutcomeOf<PartnerSaved> wrongKind = update(foreign, form("SH000009", "改不了"));
    EXPECT_EQ(wrongKind.status, core::Status::Gone);
    EXPECT_EQ(wrongKind.message, texts().gone);
    EXPECT_EQ(stored(foreign, "dwmc").toString(), QString("别类"));
    EXPECT_EQ(stored(foreign, "dwlx").toInt(), otherDwlx());

    // Deleted meanwhile, or filed under a category row that is gone: nothing written.
    conn().exec("UPDATE wldwb SET lbkey = 'key0009' WHERE id = ?", {a});
    EXPECT_EQ(update(a, form("SH000001", "无类")).status, core::Status::Gone);
    // The name is still 甲 from the last successful edit, which shows that the refused one wrote
    // nothing.
    EXPECT_EQ(stored(a, "dwmc").toString(), QString("甲"));
    conn().exec("DELETE FROM wldwb WHERE id = ?", {a});
    EXPECT_EQ(update(a, form("SH000001", "已删")).message, texts().gone);
    // Of the three partners a is deleted and the foreign one is of the other kind, which leaves
    // SH000002.
    EXPECT_EQ(partnerCount(), 1);
}

// The delete's in-use checks: every document kind whose header names a trading partner blocks
// it, the kind's own documents first, then borrowing, then the other kind's documents.
TEST_P(PartnerStoreTest, DocumentsOfEveryKindThatNameThePartnerBlockItsDelete) {
    regions();
    const struct {
        QString table;
        int djlx;
        QString message;
    } cases[] = {
        {texts().ownTable, 0, texts().ownDocuments}, {texts().ownTable, 1, texts().ownDocuments},
        {"jhb", 0, texts().borrowing},              {"jhb", 3, texts().borrowing},
        {texts().otherTable, 0, texts().otherDocuments},
    };
    // The counter gives each case a partner of its own, so a document from an earlier case cannot
    // be what blocks the delete.
    int n = 0;
    for (const auto& c : cases) {
        const qint64 id = partner("key00010001", QString("SH%1").arg(++n), "用过的");
        // A table name cannot be a bound parameter, so it is put into the text, while the values
        // stay bound.
        conn().exec(QString("INSERT INTO %1 (djh, dwid, djlx) VALUES (?, ?, ?)").arg(c.table),
                    {QString("D%1").arg(id), id, c.djlx});
        EXPECT_EQ(refusal(id), c.message) << c.table;
        const core::Outcome r = remove(id);
        EXPECT_EQ(r.status, core::Status::Refused);
        EXPECT_EQ(r.message, c.message);
        // A refusal must leave the row in place, so the partner is read back by its id.
        EXPECT_EQ(stored(id, "id").toLongLong(), id);
    }
    // Own documents are tested before borrowing.
    const qint64 both = partner("key00010001", "SH900001", "两种");
    conn().exec(QString("INSERT INTO %1 (djh, dwid) VALUES ('B1', ?)").arg(texts().ownTable), {both});
    conn().exec("INSERT INTO jhb (djh, dwid, djlx) VALUES ('B2', ?, 0)", {both});
    EXPECT_EQ(refusal(both), texts().ownDocuments);

    // Unused: deleted, alone; a partner of the other kind is not touched by this kind's delete.
    const qint64 free = partner("key00010001", "SH900002", "没用过");
    const qint64 foreign = partner("key00010001", "SH900003", "别类", {}, otherDwlx());
    EXPECT_TRUE(refusal(free).isEmpty());
    EXPECT_EQ(remove(free, true).status, core::Status::ReadOnly);
    EXPECT_TRUE(remove(free).ok());
    EXPECT_TRUE(stored(free, "id").isNull());
    // A delete that matches no row of this kind still reports success. The outcome alone therefore
    // does not prove that a row went, and the next line looks at the table.
    EXPECT_TRUE(remove(foreign).ok());
    EXPECT_EQ(stored(foreign, "id").toLongLong(), foreign);
}

TEST(PartnerInUseChecks, CoverEveryDocumentTableThatNamesATradingPartner) {
    // Several document kinds can share a header table, and the set folds them into one
    // table.column entry.
    QSet<QString> named;
    for (const documents::DjKind& k : documents::allKinds())
        if (k.counterpart && k.counterpart->table == "wldwb")
            named.insert(k.headerTable + "." + k.counterpart->column);
    // With an empty registry two empty sets would compare equal and the test would prove nothing.
    ASSERT_FALSE(named.isEmpty());
    for (MasterKind m : {MasterKind::Supplier, MasterKind::Customer}) {
        QSet<QString> checked;
        for (const InUseCheck& c : masterKind(m).remove.inUseChecks) {
            // The four characters of " = ?" are cut off next, so a condition in another form has
            // to stop the test here. A condition "dwid = ?" on jhb becomes "jhb.dwid".
            ASSERT_TRUE(c.where.endsWith(" = ?")) << c.where;
            checked.insert(c.table + "." + c.where.chopped(4));
        }
        // Set equality works both ways: a document table without a check fails, and so does a
        // check that no document kind accounts for. The order of the checks is not covered here.
        EXPECT_EQ(checked, named) << int(m);
    }
}

TEST_P(PartnerStoreTest, ReadFindsOnlyPartnersOfTheKindInACategoryOfTheKind) {
    regions();
    // Own and foreign share the code SH000001, which is allowed across kinds. The null pinyin
    // shows that read hands a null through instead of an empty string.
    const qint64 own = partner("key00010001", "SH000001", "本类", {{"pysz", QVariant()}});
    const qint64 foreign = partner("key00010001", "SH000001", "别类", {}, otherDwlx());
    const qint64 orphan = partner("key0009", "X1", "无类");
    // key0005 exists for the other kind alone, so a partner of this kind filed there has a
    // matching key but no category of its own kind, and read does not find it.
    category("key0005", "另一类独有", "DY", otherDwlx());
    const qint64 underForeignCategory = partner("key0005", "X2", "挂错类");
    db::Connection c = conn();
    const std::optional<Record> r = store().read(c, own);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->value("ntext").toString(), QString("上海"));
    EXPECT_EQ(r->value("nkey").toString(), QString("key00010001"));
    EXPECT_TRUE(r->value("pysz").isNull());
    for (qint64 id : {foreign, orphan, underForeignCategory}) EXPECT_FALSE(store().read(c, id).has_value()) << id;
}

// GoogleTest runs a TEST_P body only for an instantiated suite, so the parameterised tests above
// depend on this line.
CKGL_FOR_BOTH_PARTNERS(Partners, PartnerStoreTest);

}  // namespace
