/*
 * Runs the master-record store against a real year database and checks each reported outcome
 * against what the file then holds. The first suite takes a list as its parameter and puts the
 * same add, edit, delete, archive, transaction and caption cases to it; as lists may lack a code
 * column or a bz column, shared cases ask kind() before relying on either. The second suite plants
 * referring rows by plain SQL and expects deletes to be refused with the message of the check that
 * found them. Its looped cases empty the referring tables after each round, because a leftover row
 * could hide the next message. A short check of id parsing closes the set.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/Session.h"
#include "core/ParseId.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/MasterStore.h"
#include "masterdata/MasterTestSupport.h"
#include "support/TestEnv.h"

using namespace masterdata;

namespace {

// The list under test is the parameter, and the helpers fit records to it. A test can pass a code
// for a list that has none: rec() drops it, so only expectations about codes need a hasCode()
// guard.
class SimpleStoreTest : public PerListTest {
protected:
    // Counts with SQL rather than through the store, so a row wrongly written or left behind shows
    // up whatever the store reported. The table name is joined into the text because SQL cannot
    // bind identifiers; pass only names that come from kind().
    int count(const QString& table) {
        return db::Connection::open(yearDb()).scalar("SELECT count(*) FROM " + table).toInt();
    }
    Record rec(const QString& code, const QString& name, const QString& extra = QString()) {
        Record r;
        if (kind().hasCode()) r.insert(kind().codeColumn, code);
        r.insert(kind().nameColumn, name);
        // Without the third argument, bz is sent as a null QString rather than left out of the
        // record.
        if (kind().field("bz")) r.insert("bz", extra);
        return r;
    }
    // Uses EXPECT because googletest's fatal ASSERT macros need a function returning void. A
    // refused add is therefore reported here, but the calling test carries on with whatever id the
    // outcome holds.
    qint64 addOk(const QString& code, const QString& name) {
        core::OutcomeOf<MasterSaved> r = store().add(rec(code, name));
        EXPECT_TRUE(r.ok()) << r.message;
        return r.stored.value("id").toLongLong();
    }
};

TEST_P(SimpleStoreTest, ProposedCodeIsTheFirstFreeCounter) {
    const StoreOnFile store = this->store();
    // A list without codes has nothing to count up, so its proposal is empty text and the rest of
    // the case does not apply.
    if (!kind().hasCode()) {
        EXPECT_TRUE(store.proposeCode().isEmpty());
        return;
    }
    EXPECT_EQ(store.proposeCode(), code(1));
    addOk(code(1), "甲");
    addOk(code(3), "丙");
    // Counters 1 and 3 are taken, so the gap at 2 is offered, not the highest plus one, which
    // would be 4.
    EXPECT_EQ(store.proposeCode(), code(2));
    // Saving under the proposal itself fills the gap. Now 1, 2 and 3 are used and the next free
    // counter is 4.
    addOk(store.proposeCode(), "乙");
    EXPECT_EQ(store.proposeCode(), code(4));
}

TEST_P(SimpleStoreTest, AddStoresTrimmedTextAndReadsTheRowBack) {
    const StoreOnFile store = this->store();
    // The quote would end an SQL literal, and % and _ are LIKE wildcards, so the name survives
    // only if it is handled as data. Trimming affects the ends alone: the space between O'Brien
    // and 50%_ stays.
    core::OutcomeOf<MasterSaved> r = store.add(rec("  X01  ", "  O'Brien 50%_ ", " 备注 "));
    ASSERT_TRUE(r.ok()) << r.message;
    const qint64 id = r.stored.value("id").toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(r.stored.value(kind().nameColumn).toString(), QString("O'Brien 50%_"));
    // The outcome's stored values show what the caller is told; this second read shows what the
    // row really holds. Both must carry the trimmed text.
    auto back = store.read(id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->value(kind().nameColumn).toString(), QString("O'Brien 50%_"));
    if (kind().hasCode()) { EXPECT_EQ(back->value(kind().codeColumn).toString(), QString("X01")); }
    if (kind().field("bz")) { EXPECT_EQ(back->value("bz").toString(), QString("备注")); }
    // Optional fields left out are stored as empty text, not null.
    for (const auto& f : kind().fields) EXPECT_FALSE(back->value(f.column).isNull()) << f.column;
}

TEST_P(SimpleStoreTest, RequiredAndDuplicateChecksGiveTheListsMessages) {
    const StoreOnFile store = this->store();
    addOk("A1", "Main Store");
    struct Case {
        QString code, name;
        SaveCheck check;
    };
    // Every case must be refused against the single row A1 / Main Store. Blank input counts as
    // empty after trimming, and where both fields are blank the code is reported first if the list
    // has one. The name " main store " collides because the comparison ignores outer spaces and
    // letter case.
    QVector<Case> cases{
        {"   ", "   ", kind().hasCode() ? SaveCheck::CodeEmpty : SaveCheck::NameEmpty},
        {"B1", "  ", SaveCheck::NameEmpty},
        {"B2", " main store ", SaveCheck::NameExists},
    };
    if (kind().hasCode()) {
        // " a1 " becomes a1 and matches A1 regardless of case, while the name Other is free, so
        // the code alone causes this refusal.
        cases << Case{" a1 ", "Other", SaveCheck::CodeExists}
              << Case{"A1", "main store", SaveCheck::CodeExists};  // code tested first
    }
    for (const auto& c : cases) {
        core::OutcomeOf<MasterSaved> r = store.add(rec(c.code, c.name));
        EXPECT_EQ(int(r.status), int(core::Status::Refused)) << c.code << "/" << c.name;
        EXPECT_EQ(int(r.check), int(c.check)) << c.code << "/" << c.name;
        // The wording belongs to the list, so the expected message is looked up in texts() by the
        // kind of check instead of being written out here.
        const QString expected = c.check == SaveCheck::CodeEmpty    ? texts().codeEmpty
                                 : c.check == SaveCheck::NameEmpty  ? texts().nameEmpty
                                 : c.check == SaveCheck::CodeExists ? texts().codeExists
                                                                      : texts().nameExists;
        EXPECT_EQ(r.message, expected);
        // The focus names the column the user has to correct. When code and name both collide, as
        // with A1 / main store, it follows the check that was reported and points at the code.
        EXPECT_EQ(r.focus, c.check == SaveCheck::CodeEmpty || c.check == SaveCheck::CodeExists
                               ? kind().codeColumn
                               : kind().nameColumn);
    }
    // None of the refused adds may leave a row, so only the one from the start remains.
    EXPECT_EQ(count(kind().table), 1);
}

TEST_P(SimpleStoreTest, EditLeavesTheOwnRowOutAndNoticesADeletedRecord) {
    const StoreOnFile store = this->store();
    const qint64 a = addOk("A1", "Alpha");
    const qint64 b = addOk("B1", "Beta");
    // unchanged save
    EXPECT_TRUE(store.update(a, rec("A1", "Alpha")).ok());
    // rename, then take the other's name / code
    core::OutcomeOf<MasterSaved> r = store.update(a, rec("A1", " Alpha's 2 "));
    // The new name also carries an apostrophe and outer spaces, so update is held to the same
    // trimming and quoting as add.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.stored.value(kind().nameColumn).toString(), QString("Alpha's 2"));
    EXPECT_EQ(r.stored.value("id").toLongLong(), a);
    // BETA matches the other row's Beta without regard to case. Code A1 is the row's own and does
    // not count, which leaves the name as the reason.
    EXPECT_EQ(int(store.update(a, rec("A1", "BETA")).check), int(SaveCheck::NameExists));
    if (kind().hasCode()) {
        // The name X is free, so only b1 against the other row's B1 can cause the refusal.
        EXPECT_EQ(int(store.update(a, rec("b1", "X")).check), int(SaveCheck::CodeExists));
    }
    // deleted by another user
    ASSERT_TRUE(db::ExecAction(session::yearDbPath(), "DELETE FROM " + kind().table + " WHERE id = ?", {b}));
    // Row b was removed behind the store's back. Saving it must report Gone with the list's own
    // message and must not create the row again; the count of 1 at the end confirms that only row
    // a is left.
    core::OutcomeOf<MasterSaved> gone = store.update(b, rec("B1", "Beta"));
    EXPECT_EQ(int(gone.status), int(core::Status::Gone));
    EXPECT_EQ(gone.message, texts().goneOnSave);
    EXPECT_FALSE(store.read(b).has_value());
    EXPECT_EQ(count(kind().table), 1);
}

TEST_P(SimpleStoreTest, ClosedYearRefusesEveryWrite) {
    // Opens the same file as store() but with the read-only flag set, so the refusals below come
    // from the flag and not from the file.
    const StoreOnFile archive(GetParam(), yearDb(), /*readOnly=*/true);
    // Goes through the writable store(), since the archive would refuse this add as well.
    const qint64 a = addOk("A1", "Alpha");
    EXPECT_EQ(int(archive.add(rec("B1", "Beta")).status), int(core::Status::ReadOnly));
    EXPECT_EQ(int(archive.update(a, rec("A1", "Gamma")).status), int(core::Status::ReadOnly));
    EXPECT_EQ(int(archive.remove(a).status), int(core::Status::ReadOnly));
    EXPECT_EQ(count(kind().table), 1);
    // Reading stays possible in a closed year, and the name shows that the refused update changed
    // nothing.
    EXPECT_EQ(archive.read(a)->value(kind().nameColumn).toString(), QString("Alpha"));
}

// The store writes where its caller's transaction writes: nothing stays unless the caller
// commits, and it begins no transaction of its own.
TEST_P(SimpleStoreTest, WritesJoinTheCallersTransaction) {
    // Saved before the transaction below begins, so this row has to survive the rollback.
    const qint64 a = addOk("A1", "Alpha");
    const StoreOnFile onFile = store();  // owns the store for the whole test
    const MasterStore& st = onFile.store();
    db::Connection c = db::Connection::open(yearDb());
    {
        db::Transaction tx(c, db::TxMode::Write);
        core::OutcomeOf<MasterSaved> b = st.add(tx, rec("B1", "Beta"));
        ASSERT_TRUE(b.ok()) << b.message;
        EXPECT_TRUE(st.update(tx, b.stored.value("id").toLongLong(), rec("B2", "Beta 2")).ok());
        // Collides with the name Beta 2, which exists only inside the open transaction. The
        // duplicate check must therefore read through tx, or it would miss rows its caller has
        // just written.
        EXPECT_EQ(int(st.add(tx, rec("B3", "beta 2")).check), int(SaveCheck::NameExists));
        EXPECT_TRUE(st.remove(tx, a).ok());
        // Counted on the transaction's own connection: one row before, one added, one removed,
        // which makes 1.
        EXPECT_EQ(c.scalar("SELECT count(*) FROM " + kind().table).toInt(), 1);
    }  // rolled back
    EXPECT_EQ(count(kind().table), 1);
    // The count is 1 both before and after the rollback, so it cannot tell the two states apart.
    // Finding Alpha again proves that the removal was undone and that the remaining row is not
    // Beta.
    EXPECT_TRUE(store().read(a).has_value());
    {
        db::Transaction tx(c, db::TxMode::Write);
        ASSERT_TRUE(st.add(tx, rec("C1", "Gamma")).ok());
        tx.commit();
    }
    // Alpha from the start plus the committed Gamma.
    EXPECT_EQ(count(kind().table), 2);
}

// The store works on the file it is given and takes the archive flag from its caller, whatever
// the session says.
TEST_P(SimpleStoreTest, WorksOnTheGivenFileNotTheSessions) {
    const QString other = dataDir() + "/other.mdb";
    // Copying a database file while a connection has it open can miss changes not yet written to
    // it, so the pools are closed first.
    db::Connection::closeAllPools();
    ASSERT_TRUE(QFile::copy(yearDb(), other));
    addOk(code(1), "Alpha");  // in the session's year database only
    session::OpenYearFlag = 0;
    const StoreOnFile elsewhere(GetParam(), other);
    // In the session's database this code is already taken, so a store that looked there would
    // propose the second one.
    if (kind().hasCode()) { EXPECT_EQ(elsewhere.proposeCode(), code(1)); }
    // Code and name both exist in the session's file. The add succeeds only if the duplicate check
    // is confined to the file the store was given.
    core::OutcomeOf<MasterSaved> r = elsewhere.add(rec(code(1), "Alpha"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(db::Connection::open(other).scalar("SELECT count(*) FROM " + kind().table).toInt(), 1);
    EXPECT_EQ(count(kind().table), 1);
}

TEST_P(SimpleStoreTest, UnusedRecordIsDeleted) {
    const StoreOnFile store = this->store();
    const qint64 a = addOk("A1", "Alpha");
    // A second record shows that remove deletes the row it was asked for and no other.
    addOk("B1", "Beta");
    EXPECT_TRUE(store.inUseMessage(a).isEmpty());
    EXPECT_TRUE(store.remove(a).ok());
    EXPECT_FALSE(store.read(a).has_value());
    EXPECT_EQ(count(kind().table), 1);
}

TEST_P(SimpleStoreTest, LayoutCaptionsComeFromTheListsLayout) {
    auto conn = db::Connection::open(yearDb());
    // Clears the layout rows this form may already have, so that the captions depend only on the
    // rows inserted below.
    conn.exec("DELETE FROM GridSet WHERE FormName = ?", {texts().formName});
    const QString name = kind().nameColumn;
    const QString insert =
        "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign) VALUES (?, ?, ?, ?, ?)";
    conn.exec(insert, {texts().formName, "VSFlexGrid1", 1, "旧名", name});
    conn.exec(insert, {texts().formName, "VSFlexGrid1", 2, "新名", name});       // last wins
    conn.exec(insert, {texts().formName, "VSFlexGrid1", 3, QVariant(), "bz"});   // null caption
    conn.exec(insert, {texts().formName, "VSFlexGrid1", 4, "序号", "hh"});       // not a field
    // Comes last and has the highest Cols for this column, so its caption would win if the lookup
    // did not also filter on the grid's name.
    conn.exec(insert, {texts().formName, "OtherGrid", 5, "别的", name});
    const auto caps = store().layoutCaptions();
    // The caption is returned with a full-width colon added to the stored text.
    EXPECT_EQ(caps.value(name), QString("新名："));
    // A null caption yields no entry at all, not an empty one, so contains() tells a caller
    // whether the layout supplies a caption.
    EXPECT_FALSE(caps.contains("bz"));
    EXPECT_FALSE(caps.contains("hh"));
}

// Supplies the lists as parameters; googletest runs TEST_P cases only through such an
// instantiation.
CKGL_FOR_FOUR_LISTS(FourLists, SimpleStoreTest);

// In-use checks: one referring row at a time, the message of its check.
class InUseTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
    }
    // Makes a new store object on each call, so nothing held in one carries over to the next;
    // state passes between calls through the file.
    StoreOnFile store(MasterKind k) const { return StoreOnFile(k, yearDb()); }
    // Saves through the store like a user would. A kind without a code column ignores the code
    // argument, so callers can pass an empty one.
    qint64 add(MasterKind k, const QString& code, const QString& name) {
        Record r;
        const auto& c = masterKind(k);
        if (c.hasCode()) r.insert(c.codeColumn, code);
        r.insert(c.nameColumn, name);
        core::OutcomeOf<MasterSaved> s = store(k).add(r);
        EXPECT_TRUE(s.ok());
        return s.stored.value("id").toLongLong();
    }
};

TEST_F(InUseTest, EveryReferringTableRefusesTheDeleteWithItsMessage) {
    struct Case {
        MasterKind kind;
        QString insert;  // "?" is the record's id
        QString message;
    };
    // A transfer row in ckdbb names a warehouse in two columns, fhckid and shckid, and either one
    // must block the delete. Stock blocks it when it differs from zero in either direction, hence
    // both 2.5 and -1.
    const QVector<Case> cases{
        {MasterKind::Warehouse, "INSERT INTO cgb (ckid) VALUES (?)", "采购信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO xsb (ckid) VALUES (?)", "销售信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO scb (ckid) VALUES (?)", "生产信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO lyb (ckid) VALUES (?)", "领用信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO jhb (ckid) VALUES (?)", "借货信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO czb (ckid) VALUES (?)", "拆装信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO bsbyb (ckid) VALUES (?)", "报损报溢信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO ckdbb (fhckid) VALUES (?)", "调拨信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO ckdbb (shckid) VALUES (?)", "调拨信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 2.5)", "该仓库中含有货品，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, -1)", "该仓库中含有货品，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO qckcb (ckid, spid) VALUES (?, 1)", "期初信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, "INSERT INTO pdb (ckid) VALUES (?)", "盘点信息中含有该仓库记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO cgb (jbrid) VALUES (?)", "采购信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO xsb (jbrid) VALUES (?)", "销售信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO lyb (jbrid) VALUES (?)", "领用信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO scb (jbrid) VALUES (?)", "生产信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO jhb (jbrid) VALUES (?)", "借货信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO czb (jbrid) VALUES (?)", "拆装信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO bsbyb (jbrid) VALUES (?)", "报损报溢信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO ckdbb (jbrid) VALUES (?)", "调拨信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, "INSERT INTO pdb (jbrid) VALUES (?)", "盘点信息中含有该员工记录，无法删除！"},
        {MasterKind::Department, "INSERT INTO scb (bmid) VALUES (?)", "生产信息中含有该部门记录，无法删除！"},
        {MasterKind::Department, "INSERT INTO lyb (bmid) VALUES (?)", "领用信息中含有该部门记录，无法删除！"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const StoreOnFile st = store(c.kind);
        ++n;
        // Each case gets its own code and name, C1 / N1, then C2 / N2. The refused deletes leave
        // the earlier records in place, so a repeated name would be rejected as a duplicate.
        const qint64 id = add(c.kind, "C" + QString::number(n), "N" + QString::number(n));
        // A row naming another record does not count.
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(), c.insert, {id + 1000})) << c.insert;
        // The table now holds a row, but for another id. A check that only asked whether the table
        // had rows would fail here.
        EXPECT_TRUE(st.inUseMessage(id).isEmpty()) << c.insert;
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(), c.insert, {id})) << c.insert;
        // The question asked beforehand and the delete itself must give the same message, so both
        // are compared with the same text.
        EXPECT_EQ(st.inUseMessage(id), c.message);
        core::Outcome r = st.remove(id);
        EXPECT_EQ(int(r.status), int(core::Status::Refused)) << c.insert;
        EXPECT_EQ(r.message, c.message);
        // A refused delete must leave the record where it was.
        EXPECT_TRUE(st.read(id).has_value()) << c.insert;
        // clean the referring tables for the next case
        for (const char* t : {"cgb", "xsb", "scb", "lyb", "jhb", "czb", "bsbyb", "ckdbb",
                              "ckglb_mx", "qckcb", "pdb"})
            db::ExecAction(session::yearDbPath(), QString("DELETE FROM ") + t);
    }
}

// Where documents of several kinds name the record, the first table in the delete's order speaks.
TEST_F(InUseTest, TheFirstOfSeveralDocumentTablesSpeaks) {
    struct Case {
        MasterKind kind;
        QStringList inserts;
        QString message;
    };
    // The table expected to speak is always inserted last, so insertion order cannot explain the
    // result. The order also depends on the kind: for an employee lyb comes before scb, for a
    // department scb comes before lyb. In the final case the stock row holds 0 and does not count,
    // so the pdb row behind it is reported.
    const QVector<Case> cases{
        {MasterKind::Employee, {"INSERT INTO scb (jbrid) VALUES (?)", "INSERT INTO lyb (jbrid) VALUES (?)"},
         "领用信息中含有该员工记录，无法删除！"},
        {MasterKind::Employee, {"INSERT INTO ckdbb (jbrid) VALUES (?)", "INSERT INTO jhb (jbrid) VALUES (?)"},
         "借货信息中含有该员工记录，无法删除！"},
        {MasterKind::Warehouse,
         {"INSERT INTO ckdbb (shckid) VALUES (?)", "INSERT INTO bsbyb (ckid) VALUES (?)", "INSERT INTO czb (ckid) VALUES (?)"},
         "拆装信息中含有该仓库记录，无法删除！"},
        {MasterKind::Department, {"INSERT INTO lyb (bmid) VALUES (?)", "INSERT INTO scb (bmid) VALUES (?)"},
         "生产信息中含有该部门记录，无法删除！"},
        // A counted warehouse that holds stock or opening stock is refused for them.
        {MasterKind::Warehouse,
         {"INSERT INTO pdb (ckid) VALUES (?)", "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 4)"},
         "该仓库中含有货品，无法删除！"},
        {MasterKind::Warehouse, {"INSERT INTO pdb (ckid) VALUES (?)", "INSERT INTO qckcb (ckid, spid) VALUES (?, 1)"},
         "期初信息中含有该仓库记录，无法删除！"},
        {MasterKind::Warehouse, {"INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 0)", "INSERT INTO pdb (ckid) VALUES (?)"},
         "盘点信息中含有该仓库记录，无法删除！"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        const qint64 id = add(c.kind, "S" + QString::number(n), "M" + QString::number(n));
        for (const QString& sql : c.inserts) ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                                                                        sql, {id})) << sql.toStdString();
        // Asks only for the message and deletes nothing, so the record stays behind and the next
        // round needs a new code and name.
        EXPECT_EQ(store(c.kind).inUseMessage(id), c.message);
        for (const char* t : {"cgb", "xsb", "scb", "lyb", "jhb", "czb", "bsbyb", "ckdbb", "pdb", "ckglb_mx", "qckcb"})
            db::ExecAction(session::yearDbPath(), QString("DELETE FROM ") + t);
    }
}

// Suppliers and customers are in use where a document of their own type or of any partner names
// them as its counterpart.
TEST_F(InUseTest, PartnersNamedByTheirDocuments) {
    struct Case {
        MasterKind kind;
        int dwlx;
        QStringList inserts;
        QString message;  // empty: not in use
    };
    // The cases with an empty message put the partner's id into bmid of scb or lyb. That column
    // refers to a department, so an equal number there is no reference to the partner. The
    // supplier case with jhb inserted before cgb shows that the order of the checks decides, not
    // the order of the rows.
    const QVector<Case> cases{
        {MasterKind::Supplier, 1, {"INSERT INTO cgb (dwid) VALUES (?)"}, "采购信息中含有该供应商记录，无法删除！"},
        {MasterKind::Supplier, 1, {"INSERT INTO jhb (dwid) VALUES (?)"}, "借货信息中含有该供应商记录，无法删除！"},
        {MasterKind::Supplier, 1, {"INSERT INTO jhb (dwid) VALUES (?)", "INSERT INTO cgb (dwid) VALUES (?)"},
         "采购信息中含有该供应商记录，无法删除！"},
        // another kind's documents name it only in damaged data, but still refer to it
        {MasterKind::Supplier, 1, {"INSERT INTO xsb (dwid) VALUES (?)", "INSERT INTO scb (bmid) VALUES (?)"},
         "销售信息中含有该供应商记录，无法删除！"},
        {MasterKind::Supplier, 1, {"INSERT INTO scb (bmid) VALUES (?)"}, ""},
        {MasterKind::Customer, 2, {"INSERT INTO xsb (dwid) VALUES (?)"}, "销售信息中含有该客户记录，无法删除！"},
        {MasterKind::Customer, 2, {"INSERT INTO jhb (dwid) VALUES (?)"}, "借货信息中含有该客户记录，无法删除！"},
        {MasterKind::Customer, 2, {"INSERT INTO cgb (dwid) VALUES (?)", "INSERT INTO lyb (bmid) VALUES (?)"},
         "采购信息中含有该客户记录，无法删除！"},
        {MasterKind::Customer, 2, {"INSERT INTO lyb (bmid) VALUES (?)"}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        // The partner row is written by SQL with its dwlx, so this test depends on the in-use
        // check alone and not on how partners are saved.
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                                   "INSERT INTO wldwb (dwlx, dwbh, dwmc) VALUES (?, ?, ?)",
                                   {c.dwlx, "W" + QString::number(n), "单位" + QString::number(n)}));
        db::Connection conn = db::Connection::open(yearDb());
        // Takes the highest id as that of the row just inserted. This holds because nothing else
        // writes to wldwb between the two statements.
        const qint64 id = conn.scalar("SELECT max(id) FROM wldwb").toLongLong();
        for (const QString& sql : c.inserts) ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                                                                        sql, {id})) << sql.toStdString();
        EXPECT_EQ(MasterStore(masterKind(c.kind), false).inUseMessage(conn, id), c.message) << n;
        for (const char* t : {"cgb", "xsb", "scb", "lyb", "jhb"}) db::ExecAction(session::yearDbPath(),
                                                                                 QString("DELETE FROM ") + t);
    }
}

TEST_F(InUseTest, FirstCheckInOrderSpeaks) {
    const qint64 ck = add(MasterKind::Warehouse, "CK1", "主库");
    db::ExecAction(session::yearDbPath(), "INSERT INTO qckcb (ckid, spid) VALUES (?, 1)", {ck});
    db::ExecAction(session::yearDbPath(), "INSERT INTO cgb (ckid) VALUES (?)", {ck});
    // The opening stock row was inserted first, yet the purchase message is expected: remove
    // follows the fixed order of its checks and stops at the first hit.
    EXPECT_EQ(store(MasterKind::Warehouse).remove(ck).message,
              QString("采购信息中含有该仓库记录，无法删除！"));
}

// Stock rows without a real quantity do not hold a warehouse; they are deleted along with it. Both
// 0 and 1e-12 count as empty, so the check allows for rounding residue instead of testing for
// exact zero.
TEST_F(InUseTest, WarehouseWithEmptyStockRowsGoesWithThem) {
    const qint64 ck = add(MasterKind::Warehouse, "CK1", "主库");
    const qint64 other = add(MasterKind::Warehouse, "CK2", "分库");
    db::ExecAction(session::yearDbPath(), "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 0)", {ck});
    db::ExecAction(session::yearDbPath(),
                   "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 2, 1e-12)", {ck});
    db::ExecAction(session::yearDbPath(),
                   "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 5)", {other});
    EXPECT_TRUE(store(MasterKind::Warehouse).remove(ck).ok());
    auto rs = db::ExecSql(session::yearDbPath(), "SELECT ckid FROM ckglb_mx");
    ASSERT_TRUE(rs.has_value());
    // Three stock rows went in. The two of the deleted warehouse must be gone and the other
    // warehouse's row must remain.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value("ckid").toLongLong(), other);
}

// ygxxb and spxxb keep the department and the unit as copied text, not as an id. Such rows must
// neither block the delete nor be changed by it, so the old names are still there afterwards.
TEST_F(InUseTest, NamesCopiedAsTextDoNotHoldDepartmentsOrUnits) {
    const qint64 bm = add(MasterKind::Department, "BM1", "生产部");
    const qint64 dw = add(MasterKind::Unit, "", "个");
    db::ExecAction(session::yearDbPath(), "INSERT INTO ygxxb (ygbh, ygmc, ssbm) VALUES ('Y1', '张三', '生产部')");
    db::ExecAction(session::yearDbPath(), "INSERT INTO spxxb (spmc, spdw) VALUES ('螺丝', '个')");
    EXPECT_TRUE(store(MasterKind::Department).remove(bm).ok());
    EXPECT_TRUE(store(MasterKind::Unit).remove(dw).ok());
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT ssbm FROM ygxxb")->text("ssbm"), QString("生产部"));
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT spdw FROM spxxb")->text("spdw"), QString("个"));
}

TEST_F(InUseTest, FailureIsReportedAndNothingIsDeleted) {
    const qint64 ck = add(MasterKind::Warehouse, "CK1", "主库");
    // With this table gone, one of the warehouse's in-use checks cannot run. The other referring
    // tables hold nothing for this record, so no earlier check refuses and the failing one is
    // reached.
    db::Connection::open(yearDb()).exec("DROP TABLE pdb");
    core::Outcome r = store(MasterKind::Warehouse).remove(ck);
    // A check that fails must not be taken as finding nothing, or the delete would go ahead
    // unchecked. The outcome is Failed, its message carries the database's own error text, and the
    // record is still there.
    EXPECT_EQ(int(r.status), int(core::Status::Failed));
    EXPECT_EQ(r.message, QString("操作失败！no such table: pdb"));
    EXPECT_TRUE(store(MasterKind::Warehouse).read(ck).has_value());
}

TEST(ParseIdTest, OnlyWholeNumbersAreIds) {
    // Outer spaces are accepted; what lies between them must be a number as a whole.
    EXPECT_EQ(core::parseId(" 12 "), std::optional<qint64>(12));
    // A parser that stopped at the first character that is not a digit would read 1 from "1.5" and
    // from "1 OR 1=1", and 12 from "12;". Empty text likewise gives no value rather than 0.
    for (const char* bad : {"", "abc", "1.5", "1 OR 1=1", "12;"}) EXPECT_FALSE(core::parseId(bad)) << bad;
}

}  // namespace
