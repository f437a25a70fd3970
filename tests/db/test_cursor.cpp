#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <vector>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "db/StartedQuery.h"
#include "support/QtPrint.h"

namespace {

class CursorTest : public ::testing::TestWithParam<db::Stepping> {
protected:
    QTemporaryDir dir;
    db::Connection open() {
        db::setDbPassword(QStringLiteral("qh4061393"));
        return db::Connection::create(dir.filePath("c.db"));
    }
};

INSTANTIATE_TEST_SUITE_P(Stepping, CursorTest, ::testing::Values(db::Stepping::InPlace, db::Stepping::Ahead),
                         [](const auto& info) {
                             return info.param == db::Stepping::Ahead ? std::string("Ahead") : std::string("InPlace");
                         });

// The cursor reads each stored type as the reports read it, finds columns by name without
// regard to case, and refuses a column the query does not give.
TEST_P(CursorTest, ReadsTypedColumnsAndRefusesUnknownOnes) {
    db::Connection c = open();
    c.exec("CREATE TABLE t (id INTEGER, mc TEXT, sl REAL)");
    c.exec("INSERT INTO t VALUES (7, '螺丝', 2.5), (NULL, NULL, 3.0)");

    db::Cursor cur(c, "SELECT id AS ID, mc, sl, mc AS mc FROM t ORDER BY rowid", {}, GetParam());
    EXPECT_EQ(cur.columnCount(), 4);
    EXPECT_EQ(cur.column("id"), 0) << "names without regard to case";
    EXPECT_EQ(cur.column("MC"), 1) << "the first of equal names";
    EXPECT_FALSE(cur.findColumn("dj"));
    EXPECT_THROW(cur.column("dj"), db::DbError);

    ASSERT_TRUE(cur.next());
    EXPECT_TRUE(cur.isInteger(0));
    EXPECT_EQ(cur.int64(0), 7);
    EXPECT_EQ(cur.text(0), QString("7"));
    EXPECT_TRUE(cur.isText(1));
    EXPECT_EQ(cur.text(1), QString("螺丝"));
    EXPECT_EQ(QString::fromUtf8(cur.utf8(1)), QString("螺丝"));
    EXPECT_EQ(cur.number(1), std::nullopt) << "a text is no number";
    EXPECT_EQ(cur.number(2), 2.5);
    EXPECT_EQ(cur.value(2), QVariant(2.5));
    EXPECT_THROW(cur.isNull(4), db::DbError) << "a column past the last";

    ASSERT_TRUE(cur.next());
    EXPECT_TRUE(cur.isNull(0));
    EXPECT_EQ(cur.int64(0), 0);
    EXPECT_EQ(cur.text(1), QString());
    EXPECT_FALSE(cur.value(1).isValid());
    EXPECT_EQ(cur.text(2), QString("3")) << "a whole real without a fraction";
    EXPECT_FALSE(cur.next());
    EXPECT_FALSE(cur.next()) << "the end stays the end";

    EXPECT_THROW(db::Cursor(c, "SELECT nope FROM t", {}, GetParam()), db::DbError);
    EXPECT_THROW(db::Cursor(c, "SELECT id FROM t WHERE id = ?", {}, GetParam()), db::DbError)
        << "a parameter unbound";
}

// Rows enough for many blocks, of every stored type (texts long and short, Chinese and
// empty, numbers stored as texts, blobs), read alike whichever way they are stepped.
TEST_P(CursorTest, ReadsManyRowsOfEveryTypeAlike) {
    db::Connection c = open();
    const QString rows = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
        "SELECT i, i * 0.25, CASE i % 4 WHEN 0 THEN '货品' || i WHEN 1 THEN '' WHEN 2 THEN printf('%.*c', i % 700 + 1, 'x') "
        "ELSE NULL END AS mc, CAST(i AS TEXT) || '.5', ' 12abc', x'00ff' || CAST(i AS BLOB) FROM n");
    struct Row {
        qint64 i;
        double r;
        QString mc;
        bool mcNull;
        double fromText;
        qint64 leading;
        QByteArray blob;
        QString real;
        qint64 realAsInteger;
        double integerAsReal;
    };
    const auto read = [&](db::Stepping s) {
        std::vector<Row> out;
        db::Cursor cur(c, rows, {}, s);
        while (cur.next()) {
            const QByteArrayView b = cur.utf8(5);
            if (out.size() == 2000) {  // a row well past those read in place
                for (int past : {-1, 6}) {
                    EXPECT_THROW(cur.type(past), db::DbError) << "a column before the first or past the last";
                    EXPECT_THROW(cur.int64(past), db::DbError);
                }
            }
            out.push_back({cur.int64(0), cur.real(1), cur.text(2), cur.isNull(2), cur.real(3), cur.int64(4),
                           QByteArray(b.data(), b.size()), cur.text(1), cur.int64(1), cur.real(0)});
        }
        return out;
    };
    const std::vector<Row> inPlace = read(db::Stepping::InPlace);
    const std::vector<Row> got = read(GetParam());
    ASSERT_EQ(got.size(), 3000u);
    for (size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(k);
        const Row& a = got[k];
        const Row& e = inPlace[k];
        EXPECT_EQ(a.i, qint64(k));
        EXPECT_EQ(a.r, k * 0.25);
        EXPECT_EQ(a.mc, e.mc);
        EXPECT_EQ(a.mcNull, k % 4 == 3);
        EXPECT_EQ(a.fromText, k + 0.5) << "a text's number";
        EXPECT_EQ(a.leading, 12) << "a text's leading number";
        EXPECT_EQ(a.blob, e.blob);
        EXPECT_EQ(a.real, e.real);
        EXPECT_EQ(a.realAsInteger, qint64(k * 0.25)) << "a real read as an integer";
        EXPECT_EQ(a.integerAsReal, double(k));
    }
    EXPECT_EQ(got[2].mc, QString(3, QLatin1Char('x')));
    EXPECT_EQ(got[4].mc, QStringLiteral("货品4"));
}

// A step that fails after some rows: the rows before it are read, then next() throws, and the
// connection runs the next statement. A failure at the first step is thrown by its next().
TEST_P(CursorTest, AFailedStepIsThrownAfterTheRowsBeforeIt) {
    db::Connection c = open();
    struct Case {
        const char* name;
        const char* sql;
        int rowsBefore;
    } const cases[] = {
        {"at once", "SELECT abs(-9223372036854775807 - 1)", 0},
        {"in the first block", "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                               "SELECT CASE WHEN i < 10 THEN i ELSE abs(-9223372036854775807 - 1) END FROM n", 10},
        {"many blocks on", "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "SELECT CASE WHEN i < 4321 THEN i ELSE abs(-9223372036854775807 - 1) END FROM n", 4321},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db::Transaction tx(c, db::TxMode::Read);
        int read = 0;
        bool thrown = false;
        {
            db::Cursor cur(c, QString::fromLatin1(k.sql), {}, GetParam());
            try {
                while (cur.next()) EXPECT_EQ(cur.int64(0), read++);
            } catch (const db::DbError& e) {
                thrown = true;
                EXPECT_TRUE(e.message().contains(QStringLiteral("overflow"))) << qPrintable(e.message());
            }
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(read, k.rowsBefore);
        EXPECT_EQ(c.scalar("SELECT 41 + 1").toInt(), 42);
        tx.commit();
    }
}

// A reader that stops early, before its first row or some blocks into a long result, leaves
// the connection whole: its transaction commits and the same statement runs again.
TEST_P(CursorTest, AReaderStoppingEarlyLeavesTheConnectionWhole) {
    db::Connection c = open();
    c.exec("CREATE TABLE t (id INTEGER)");
    c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
           "INSERT INTO t SELECT i FROM n");
    const QString sql = QStringLiteral("SELECT id FROM t ORDER BY id DESC");
    for (int stopAfter : {0, 1, 300, 5000}) {
        SCOPED_TRACE(stopAfter);
        db::Transaction tx(c, db::TxMode::Write);
        {
            db::Cursor cur(c, sql, {}, GetParam());
            for (int r = 0; r < stopAfter; ++r) {
                ASSERT_TRUE(cur.next());
                EXPECT_EQ(cur.int64(0), 20000 - r);
            }
        }
        c.exec("INSERT INTO t VALUES (0)");
        c.exec("DELETE FROM t WHERE id = 0");
        tx.commit();
        db::Cursor again(c, sql, {}, GetParam());
        ASSERT_TRUE(again.next());
        EXPECT_EQ(again.int64(0), 20000);
    }
}

// A connection's progress handler (a waiting text moving on) runs on the reader's thread only,
// also while the rows are stepped ahead.
TEST_P(CursorTest, TheProgressHandlerRunsOnTheReadersThreadOnly) {
    db::Connection c = open();
    int calls = 0;
    bool elsewhere = false;
    const std::thread::id reader = std::this_thread::get_id();
    const std::function<void()> progress = [&] {
        ++calls;
        elsewhere = elsewhere || std::this_thread::get_id() != reader;
    };
    c.setProgressHandler(50, &progress);
    db::Cursor cur(c, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                      "SELECT i FROM n ORDER BY i DESC", {}, GetParam());
    int rows = 0;
    while (cur.next()) ++rows;
    c.setProgressHandler(0, nullptr);
    EXPECT_EQ(rows, 20001);
    EXPECT_GT(calls, 0) << "the sort of the first step";
    EXPECT_FALSE(elsewhere);
}

// A cursor whose thread is started before its first row, while its reader does other work
// (another connection of the file reading and writing), reads what a cursor stepped in place
// reads: a short result, many rows of every type, and the rows before a failed step, which is
// then thrown.
class CursorStartedAheadTest : public ::testing::Test {
protected:
    // A file with the table t of `rows` rows 1, 2, ...
    void makeFile(int rows) {
        db::setDbPassword(QStringLiteral("qh4061393"));
        db::Connection c = db::Connection::create(path);
        c.exec("CREATE TABLE t (a)");
        c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO t SELECT i FROM n WHERE i <= ?",
               {rows, rows});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("c.db");
};

TEST_F(CursorStartedAheadTest, ReadsWhatACursorSteppedInPlaceReads) {
    makeFile(0);
    db::Connection c = db::Connection::open(path);
    const QString many = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) ");
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"short", "SELECT 1, 'a' UNION ALL SELECT 2.5, NULL UNION ALL SELECT x'00ff', '螺丝'"},
        {"many rows", many + "SELECT i, CASE i % 3 WHEN 0 THEN '货品' || i WHEN 1 THEN i * 0.25 ELSE NULL END FROM n ORDER BY i DESC"},
        {"failed after rows", many + "SELECT i, CASE WHEN i < 2345 THEN i ELSE abs(-9223372036854775807 - 1) END FROM n"},
        {"failed at once", "SELECT abs(-9223372036854775807 - 1), 1"},
    };
    // Each row's texts, and the failure that ended the rows.
    const auto read = [](db::Cursor& cur) {
        QStringList out;
        try {
            while (cur.next()) out << cur.text(0) + "|" + cur.text(1) + "|" + QString::number(int(cur.type(1)));
        } catch (const db::DbError& e) {
            out << "failed: " + e.message();
        }
        return out;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QStringList expected;
        {
            db::Cursor cur(c, k.sql, {}, db::Stepping::InPlace);
            expected = read(cur);
        }
        db::Cursor cur(c, k.sql, {}, db::Stepping::Ahead);
        cur.startAhead();
        {
            db::Connection other = db::Connection::open(path);
            other.exec("INSERT INTO t VALUES (1)");
            EXPECT_GT(other.scalar("SELECT count(*) FROM t").toInt(), 0);
        }
        EXPECT_EQ(read(cur), expected);
    }
}

// A query begun ahead holds the file's read lock only while it has rows to step: once its rows
// are all stepped, or once it is dropped unread, another connection writes at once.
TEST_F(CursorStartedAheadTest, ABegunQueryLetsOthersWriteOnceSteppedOrDropped) {
    makeFile(20000);
    const auto writeTakes = [&] {
        db::Connection other = db::Connection::open(path);
        QElapsedTimer t;
        t.start();
        other.exec("INSERT INTO t VALUES (0)");
        return t.elapsed();
    };
    {
        db::StartedQuery q(db::Connection::open(path), "SELECT a FROM t WHERE a < 4", {});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its three rows stepped
        EXPECT_LT(writeTakes(), 1000);
        EXPECT_EQ(q.take("SELECT a FROM t WHERE a < 5", {}), nullptr) << "another query";
        db::Cursor* cur = q.take("SELECT a FROM t WHERE a < 4", {});
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(q.take("SELECT a FROM t WHERE a < 4", {}), nullptr) << "one reader";
        int rows = 0;
        while (cur->next()) ++rows;
        EXPECT_EQ(rows, 3);
    }
    {
        // Many blocks: the thread waits for its reader with the statement open.
        db::StartedQuery q(db::Connection::open(path), "SELECT a FROM t ORDER BY a DESC", {});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(writeTakes(), 1000);
    // A statement that does not prepare leaves no cursor.
    db::StartedQuery bad(db::Connection::open(path), "SELECT nope FROM t", {});
    EXPECT_EQ(bad.take("SELECT nope FROM t", {}), nullptr);
}

}  // namespace
