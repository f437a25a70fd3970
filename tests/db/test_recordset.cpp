/*
 * Exercises reading rows through a recordset and writing changes back. A query fills the recordset
 * and its moves choose the current row; setValue changes a field there, and update or
 * deleteCurrent writes through the transaction passed in, so the change lasts only if that
 * transaction commits. The fixture builds a new database for each test, and stored results are
 * checked with separate queries. The closing tests cover opening connections and quoting text.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.db");
        db::Connection c = db::Connection::create(path);
        // The goods rows supply an ordinary quantity, a NULL quantity and an empty name, and the
        // check on qty refuses text. The two settings rows are identical and have no id, so a
        // write-back that matched on values alone would hit both.
        c.execScript(
            "CREATE TABLE goods (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE NOCASE,"
            " qty REAL CHECK (typeof(qty) IN ('integer','real','null')) DEFAULT 0);"
            "CREATE TABLE settings (qybz INTEGER DEFAULT 0, dwmc TEXT);"
            "INSERT INTO goods (name, qty) VALUES ('螺丝', 5), ('Bolt', NULL), ('', 2);"
            "INSERT INTO settings (qybz, dwmc) VALUES (0, 'A'), (0, 'A');");
    }
    // Pooled connections are closed while the folder still exists; dir removes it when the fixture
    // is destroyed.
    void TearDown() override { db::Connection::closeAllPools(); }
    QTemporaryDir dir;
    QString path;
};

TEST_F(RecordsetTest, MovesAndFieldsKeepNullApartFromEmpty) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT * FROM goods ORDER BY id");
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.text("NAME"), QString("螺丝"));  // field names without regard to case
    rs.moveNext();
    EXPECT_TRUE(rs.value("qty").isNull());
    rs.moveNext();
    EXPECT_FALSE(rs.value("name").isNull());
    EXPECT_EQ(rs.text("name"), QString());
    // This step goes past the third and last row, leaving no current row to read.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value("name"), db::DbError);
    // Back on a valid row, the next throw can only be due to the unknown field name.
    rs.moveFirst();
    EXPECT_THROW(rs.value("nosuch"), db::DbError);
}

TEST_F(RecordsetTest, FindComparesTextWithoutCase) {
    // The connection is a temporary that ends with this statement, yet the recordset can still be
    // searched.
    db::Recordset rs = db::Connection::open(path).query("SELECT * FROM goods ORDER BY id");
    EXPECT_TRUE(rs.find("name", "bolt"));
    // Positions count from 0, so the second row is 1. A search without a match ends at eof instead
    // of staying on the last hit.
    EXPECT_EQ(rs.position(), 1);
    EXPECT_FALSE(rs.find("name", "nut"));
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordsetTest, UpdateAddNewAndDeleteWriteBack) {
    {
        db::Connection c = db::Connection::open(path);
        db::Recordset rs = c.query("SELECT name, qty, id FROM goods ORDER BY id");
        db::Transaction tx(c, db::TxMode::Write);
        rs.moveNext();
        rs.setValue("qty", "7.5");  // numeric text is converted
        rs.update(tx);
        // Only the name is set on the new row. After update, the row also shows what the database
        // filled in: the default quantity 0 and an id above the 3 already used.
        rs.addNew();
        rs.setValue("name", "O'Neil 100%");
        rs.update(tx);
        EXPECT_EQ(rs.value("qty").toDouble(), 0.0);  // default re-read
        EXPECT_GT(rs.value("id").toLongLong(), 3);
        rs.moveFirst();
        rs.deleteCurrent(tx);
        // Three rows, one added and one deleted, make three again.
        EXPECT_EQ(rs.recordCount(), 3);
        tx.commit();
    }
    // Row 1 is gone, so the first row read back is Bolt with its new 7.5, and the last is the
    // added one. Its quote and percent sign must come back unchanged.
    db::Recordset back = db::Connection::open(path).query("SELECT name, qty FROM goods ORDER BY id");
    ASSERT_EQ(back.recordCount(), 3);
    EXPECT_EQ(back.value("qty").toDouble(), 7.5);
    back.moveLast();
    EXPECT_EQ(back.text("name"), QString("O'Neil 100%"));
}

TEST_F(RecordsetTest, TableWithoutIdIsWrittenBackOneRowAtATime) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT qybz, dwmc FROM settings");
    {
        db::Transaction tx(c, db::TxMode::Write);
        rs.setValue("qybz", 1);
        rs.update(tx);
        tx.commit();
    }
    // A sum of 2 would mean that both identical rows had been changed.
    EXPECT_EQ(c.scalar("SELECT sum(qybz) FROM settings").toInt(), 1);
    {
        db::Transaction tx(c, db::TxMode::Write);
        // The same recordset goes on after the first commit; its second row is deleted and the
        // changed one stays.
        rs.moveNext();
        rs.deleteCurrent(tx);
        tx.commit();
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM settings").toInt(), 1);
}

// The write-back runs on the caller's transaction and goes with it.
TEST_F(RecordsetTest, WriteBackJoinsTheCallersTransaction) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT * FROM goods ORDER BY id");
    {
        db::Transaction tx(c, db::TxMode::Write);
        rs.setValue("name", "changed");
        rs.update(tx);
        rs.moveNext();
        rs.deleteCurrent(tx);
        // The query uses the connection that holds the open transaction, so it sees the change
        // before any commit.
        EXPECT_EQ(c.scalar("SELECT count(*) FROM goods WHERE name = 'changed'").toInt(), 1);
    }  // rolled back
    EXPECT_EQ(c.scalar("SELECT count(*) FROM goods WHERE name = 'changed'").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM goods").toInt(), 3);

    // A transaction that is over, or one on another file, takes no write.
    db::Transaction done(c, db::TxMode::Write);
    done.commit();
    rs.moveFirst();
    rs.setValue("name", "late");
    EXPECT_THROW(rs.update(done), db::DbError);
    // The other file has a goods table too, so the refusal has to come from the transaction
    // belonging elsewhere and not from a missing table.
    const QString otherPath = dir.filePath("other.db");
    { db::Connection::create(otherPath).exec("CREATE TABLE goods (id INTEGER PRIMARY KEY, name TEXT)"); }
    db::Connection other = db::Connection::open(otherPath);
    db::Transaction elsewhere(other, db::TxMode::Write);
    EXPECT_THROW(rs.update(elsewhere), db::DbError);
    EXPECT_THROW(rs.deleteCurrent(elsewhere), db::DbError);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM goods WHERE name = 'late'").toInt(), 0);
}

TEST_F(RecordsetTest, TypedReadsKeepNullApartAndRefuseText) {
    db::Connection c = db::Connection::open(path);
    // Column x has no declared type, so SQLite keeps each value in the type it was inserted with.
    c.execScript("CREATE TABLE v (k TEXT, x);"
                 "INSERT INTO v VALUES ('null', NULL), ('int', 42), ('real', 2.5), ('neg', -2.5),"
                 " ('numtext', ' 12 '), ('realtext', '1.25'), ('empty', ''), ('word', 'abc'),"
                 " ('blob', x'01');");
    // An empty optional stands for NULL, while empty text throws. Whole-number reads round halves
    // away from zero, 2.5 to 3 and -2.5 to -3, and 1.25 gives 1; spaces around numeric text are
    // ignored.
    struct Case {
        const char* key;
        std::optional<qint64> i;
        std::optional<double> d;
        bool throws;
    } cases[] = {
        {"null", std::nullopt, std::nullopt, false},
        {"int", 42, 42.0, false},
        {"real", 3, 2.5, false},
        {"neg", -3, -2.5, false},
        {"numtext", 12, 12.0, false},
        {"realtext", 1, 1.25, false},
        {"empty", std::nullopt, std::nullopt, true},
        {"word", std::nullopt, std::nullopt, true},
        {"blob", std::nullopt, std::nullopt, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        db::Recordset rs = c.query("SELECT x FROM v WHERE k = ?", {QString(k.key)});
        if (k.throws) {
            EXPECT_THROW(rs.int64("x"), db::DbError);
            EXPECT_THROW(rs.real("x"), db::DbError);
            continue;
        }
        EXPECT_EQ(rs.int64("x"), k.i);
        EXPECT_EQ(rs.real("x"), k.d);
    }
    db::Recordset rs = c.query("SELECT x FROM v WHERE k = 'int'");
    EXPECT_THROW(rs.real("nosuch"), db::DbError);
    rs.moveNext();
    EXPECT_THROW(rs.int64("x"), db::DbError);  // no current row
}

TEST_F(RecordsetTest, NumericColumnsRefuseText) {
    db::Connection c = db::Connection::open(path);
    db::Recordset rs = c.query("SELECT * FROM goods");
    // setValue itself refuses the text, before any update reaches the database.
    EXPECT_THROW(rs.setValue("qty", "abc"), db::DbError);
    EXPECT_THROW(rs.setValue("qty", ""), db::DbError);
    EXPECT_THROW(c.exec("UPDATE goods SET qty = ?", {QString("x")}), db::DbError);
    // Bound values must carry their type; the recordset converts numeric text itself.
    EXPECT_THROW(c.exec("UPDATE goods SET qty = ? WHERE id = 1", {QString("3")}), db::DbError);
    rs.setValue("qty", " 3 ");
    db::Transaction tx(c, db::TxMode::Write);
    rs.update(tx);
    tx.commit();
    EXPECT_EQ(c.scalar("SELECT typeof(qty) FROM goods WHERE id = 1").toString(), QString("real"));
}

TEST_F(RecordsetTest, UpdateOfARowDeletedMeanwhileFails) {
    db::Recordset rs = db::Connection::open(path).query("SELECT * FROM goods ORDER BY id");
    // The recordset still holds row 1 as read earlier, so setValue works. The update then finds no
    // row to change, which must be an error and not a silent success.
    db::Connection::open(path).exec("DELETE FROM goods WHERE id = 1");
    rs.setValue("name", "x");
    db::Connection c = db::Connection::open(path);
    db::Transaction tx(c, db::TxMode::Write);
    EXPECT_THROW(rs.update(tx), db::DbError);
}

TEST_F(RecordsetTest, TransactionRollsBackUnlessCommitted) {
    db::Connection c = db::Connection::open(path);
    {
        db::Transaction t(c, db::TxMode::Write);
        c.exec("DELETE FROM goods");
    }
    // The block ended without a commit, so all three rows are back.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM goods").toInt(), 3);
    {
        db::Transaction t(c, db::TxMode::Write);
        db::Recordset rs = c.query("SELECT * FROM goods");
        rs.deleteCurrent(t);
        t.commit();
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM goods").toInt(), 2);
}

TEST(ConnectionTest, NeverCreatesAMissingFileAndFilesAreEncrypted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.db");
    EXPECT_THROW(db::Connection::open(path), db::DbError);
    EXPECT_FALSE(QFile::exists(path));
    { db::Connection::create(path).exec("CREATE TABLE t (a INTEGER)"); }
    // With the pools closed, the later open under another password cannot be handed a connection
    // that is already unlocked.
    db::Connection::closeAllPools();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file begins with this text.
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    f.close();
    db::setDbPassword("other");
    EXPECT_THROW(db::Connection::open(path), db::DbError);
    // The password is set for the whole process, so it is put back for the tests that follow.
    db::setDbPassword("qh4061393");
    EXPECT_NO_THROW(db::Connection::open(path));
    db::Connection::closeAllPools();
}

TEST(QuoteTest, DoublesSingleQuotes) {
    EXPECT_EQ(db::quote("O'Neil"), QString("'O''Neil'"));
    EXPECT_EQ(db::quote(""), QString("''"));
}

}  // namespace
