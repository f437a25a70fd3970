/*
 * Runs SQL text against the current year's database and derives document numbers and codes from
 * the rows already stored there. The statement tests pass a path to db::ExecSql or db::ExecAction,
 * while the numbering functions work inside a transaction that the caller has opened. Session
 * state decides which file the path names, so changing it redirects the calls that follow. Where a
 * row is written through one connection and checked through another, the write has to be committed
 * first.
 */
#include <gtest/gtest.h>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "db/Numbering.h"
#include "db/DbError.h"
#include "support/TestEnv.h"

namespace {

class ExecSqlTest : public testenv::DataFolderTest {
protected:
    int count(const QString& table) {
        return db::Connection::open(yearDb()).scalar("SELECT count(*) FROM " + table).toInt();
    }
};

TEST_F(ExecSqlTest, ActionStatementsInAnyCaseAreExecutedAndReturnNothing) {
    // The order matters: two units are inserted, the update turns 箱 into 箱1, and the delete
    // removes 个, so exactly one row is left for the query below.
    const char* actions[] = {"INSERT INTO fz_dwb (dwmc) VALUES ('个')",
                             "  insert into fz_dwb (dwmc) values ('箱')",
                             "Update fz_dwb SET dwmc = dwmc || '1' WHERE dwmc = '箱'",
                             "delete FROM fz_dwb WHERE dwmc = '个'"};
    for (const char* sql : actions) {
        bool ok = false;
        // An action gives an empty optional just as a failure does, so only the ok flag tells them
        // apart.
        EXPECT_FALSE(db::ExecSql(session::yearDbPath(), sql, {}, &ok).has_value()) << sql;
        EXPECT_TRUE(ok) << sql;
    }
    auto rs = db::ExecSql(session::yearDbPath(), "SELECT dwmc FROM fz_dwb");
    ASSERT_TRUE(rs.has_value());
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->text("dwmc"), QString("箱1"));
}

TEST_F(ExecSqlTest, QueriesWithLeadingBlanksReturnAnUpdatableRecordset) {
    db::ExecAction(session::yearDbPath(), "INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)", {"CK0001", "主库"});
    auto rs = db::ExecSql(session::yearDbPath(), "   SELECT * FROM ckglb  ");
    ASSERT_TRUE(rs.has_value());
    ASSERT_EQ(rs->recordCount(), 1);
    // The quote would end an SQL literal if the value were spliced into the statement. Finding the
    // row again by a bound, exact match shows it was stored unchanged.
    rs->setValue("ckmc", "O'Brien 50%");
    db::Connection c = db::Connection::open(session::yearDbPath());
    db::Transaction tx(c, db::TxMode::Write);
    rs->update(tx);
    tx.commit();
    auto back = db::ExecSql(session::yearDbPath(), "SELECT ckmc FROM ckglb WHERE ckmc = ?", {"O'Brien 50%"});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->recordCount(), 1);
}

TEST_F(ExecSqlTest, EmptyAndFailingStatementsReturnNothingAndShowNothing) {
    const char* bad[] = {"", "   ", "SELECT * FROM nosuchtable", "DELETE FROM nosuchtable",
                         "INSERT INTO ckglb (nosuch) VALUES (1)", "SELEC 1"};
    for (const char* sql : bad) {
        // Starts as true so that the false expected below must have been written by the call.
        bool ok = true;
        EXPECT_FALSE(db::ExecSql(session::yearDbPath(), sql, {}, &ok).has_value()) << sql;
        EXPECT_FALSE(ok) << sql;
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST(IsActionStatementTest, WordsThatOnlyStartLikeAnActionAreQueries) {
    EXPECT_TRUE(db::isActionStatement(" delete from x"));
    EXPECT_FALSE(db::isActionStatement("SELECT 'INSERT'"));
    // The keyword must be a whole word: extra letters after it, or only its beginning as in DEL,
    // do not make an action.
    EXPECT_FALSE(db::isActionStatement("INSERTX"));
    EXPECT_FALSE(db::isActionStatement("DEL"));
}

TEST_F(ExecSqlTest, ClosedYearSessionWorksOnTheArchive) {
    EXPECT_EQ(session::yearDbPath(), yearDb());
    // The path is worked out from this name on each call, so the calls below go to the archive.
    session::DbFileName = "bak2023.mdb";
    EXPECT_TRUE(session::yearDbPath().endsWith("/data/bak2023.mdb"));
    EXPECT_FALSE(db::ExecSql(session::yearDbPath(),
                             "SELECT * FROM xtglb").has_value());  // never created by opening
    EXPECT_FALSE(QFile::exists(session::yearDbPath()));
}

class NumberingTest : public testenv::DataFolderTest {
protected:
    void addDoc(const QString& table, const QString& djh, const QString& autodjh) {
        // A fatal assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(db::ExecAction(session::yearDbPath(),
                                   "INSERT INTO " + table + " (djh, autodjh) VALUES (?, ?)",
                                   {djh, autodjh}));
    }
    // Each in a read transaction of its own.
    QString number(const QString& table, const QDate& date) {
        // Nothing is reserved by asking: the same number comes back until a document carrying it
        // is stored.
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction tx(c, db::TxMode::Read);
        return db::SwTimeDJH(tx, table, date);
    }
    QString code(const QString& table, const QString& column, const QString& prefix, int width) {
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction tx(c, db::TxMode::Read);
        return db::GetNewBh(tx, table, column, prefix, width);
    }
};

TEST_F(NumberingTest, DailyCounterPerHeaderTableAcrossKinds) {
    const QDate d(2024, 3, 15);
    EXPECT_EQ(number("cgb", d), QString("2024-0315-00001"));
    addDoc("cgb", "CGJH-2024-0315-00001", "CGJH-2024-0315-00001");
    EXPECT_EQ(number("cgb", d), QString("2024-0315-00002"));
    // The counter ignores the kind in front, so a CGTH document moves on the number that the next
    // CGJH one gets.
    addDoc("cgb", "CGTH-2024-0315-00002", "CGTH-2024-0315-00002");
    EXPECT_EQ(number("cgb", d), QString("2024-0315-00003"));
    EXPECT_EQ(number("xsb", d), QString("2024-0315-00001"));
    EXPECT_EQ(number("cgb", QDate(2024, 3, 16)), QString("2024-0316-00001"));
    EXPECT_EQ(number("jhb", QDate(2024, 1, 5)), QString("2024-0105-00001"));
}

TEST_F(NumberingTest, EditedNumbersCountAndForeignDatesDoNot) {
    const QDate d(2024, 3, 15);
    // The date is matched on autodjh but the counter is taken from djh: 00040 counts for the 15th,
    // 00099 belongs to the 16th, so the next is 00041.
    addDoc("cgb", "CGJH-2024-0315-00040", "CGJH-2024-0315-00001");
    addDoc("cgb", "CGJH-2024-0315-00099", "CGJH-2024-0316-00001");  // generated on another date
    EXPECT_EQ(number("cgb", d), QString("2024-0315-00041"));
    // This row belongs to the date, so its unreadable counter raises an error instead of being
    // passed over.
    addDoc("cgb", "CGJH-2024-0315-0004x", "CGJH-2024-0315-00002");
    EXPECT_THROW(number("cgb", d), db::DbError);
}

TEST_F(NumberingTest, CounterStopsAtTheSixteenBitLimit) {
    // 32766 still leaves room for 32767, the largest signed 16-bit value; after that the call
    // throws instead of wrapping.
    addDoc("pdb", "KCPD-2024-0315-32766", "KCPD-2024-0315-32766");
    EXPECT_EQ(number("pdb", QDate(2024, 3, 15)), QString("2024-0315-32767"));
    addDoc("pdb", "KCPD-2024-0315-32767", "KCPD-2024-0315-32767");
    EXPECT_THROW(number("pdb", QDate(2024, 3, 15)), db::DbError);
    EXPECT_THROW(number("pdb; DROP TABLE pdb", QDate(2024, 3, 15)), db::DbError);
}

TEST_F(NumberingTest, NewCodeFillsTheLowestGap) {
    struct Case { QStringList stored; QString expected; } cases[] = {
        {{}, "CK0001"},
        {{"CK0001", "CK0002", "CK0004"}, "CK0003"},
        {{"ck0001"}, "CK0002"},
        {{"CK001", "X0001", "CK00001"}, "CK0001"},
    };
    // Each case starts from an empty table, as leftover codes would fill the gaps it looks for.
    for (const auto& c : cases) {
        db::ExecAction(session::yearDbPath(), "DELETE FROM ckglb");
        int i = 0;
        for (const QString& code : c.stored)
            ASSERT_TRUE(db::ExecAction(session::yearDbPath(), "INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)",
                                       {code, QString("库%1").arg(++i)}));
        EXPECT_EQ(code("ckglb", "ckbh", "CK", 4), c.expected) << c.stored.join(',').toStdString();
    }
}

TEST_F(NumberingTest, CodesGrowPastTheWidth) {
    // With U0001 to U9999 all taken there is no gap, so the width acts as a minimum and the next
    // code has five digits.
    db::Connection c = db::Connection::open(yearDb());
    db::Transaction t(c, db::TxMode::Write);
    for (int n = 1; n <= 9999; ++n)
        c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {QString("U%1").arg(n, 4, 10, QChar('0'))});
    t.commit();
    EXPECT_EQ(code("fz_dwb", "dwmc", "U", 4), QString("U10000"));
}

// A save takes its number and code inside its own write transaction, seeing its own rows.
TEST_F(NumberingTest, ChecksRunInTheCallersTransaction) {
    db::Connection c = db::Connection::open(yearDb());
    db::Transaction tx(c, db::TxMode::Write);
    c.exec("INSERT INTO cgb (djh, autodjh) VALUES (?, ?)",
           {"CGJH-2024-0315-00007", "CGJH-2024-0315-00007"});
    c.exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '主库')");
    // The uncommitted 00007 is visible because the lookup runs on the same transaction, hence
    // 00008.
    EXPECT_EQ(db::SwTimeDJH(tx, "cgb", QDate(2024, 3, 15)), QString("2024-0315-00008"));
    EXPECT_EQ(db::GetNewBh(tx, "ckglb", "ckbh", "CK", 4), QString("CK0002"));
    tx.rollback();
    // After the rollback a new connection finds neither row, so both sequences start at one again.
    EXPECT_EQ(number("cgb", QDate(2024, 3, 15)), QString("2024-0315-00001"));
    EXPECT_EQ(code("ckglb", "ckbh", "CK", 4), QString("CK0001"));
}

}  // namespace
