#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/Keying.h"
#include "db/RawHandle.h"
#include "db/Statement.h"
#include "support/QtPrint.h"

namespace {

const QString kPassword = QStringLiteral("qh4061393");

class ConnectionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db::setDbPassword(kPassword);
        path = dir.filePath("t.db");
        { db::Connection::create(path).exec("CREATE TABLE t (a TEXT NOT NULL)"); }
    }
    void TearDown() override {
        db::failNthStatement(0);
        db::setDbPassword(kPassword);
        db::Connection::closeAllPools();
    }
    QStringList rows() {
        QStringList out;
        for (const QVariant& v :
             db::Connection::open(path).query("SELECT a FROM t ORDER BY rowid").column("a"))
            out << v.toString();
        return out;
    }
    QTemporaryDir dir;
    QString path;
};

// ---- owned statements --------------------------------------------------------------------------

// Whether a statement of the connection is still running (kept idle statements are not).
bool anyStatementRunning(db::Connection& c) {
    for (sqlite3_stmt* st = sqlite3_next_stmt(db::RawHandle::of(c), nullptr); st;
         st = sqlite3_next_stmt(db::RawHandle::of(c), st))
        if (sqlite3_stmt_busy(st)) return true;
    return false;
}

TEST_F(ConnectionFileTest, AFailedStatementLeavesNoPendingStatement) {
    db::Connection c = db::Connection::open(path);
    c.exec("INSERT INTO t (a) VALUES ('x'), ('y')");
    struct {
        const char* sql;
        QVariantList params;
    } failing[] = {
        {"SELEC 1", {}},                                    // prepare
        {"SELECT a FROM t WHERE a = ?", {}},                // parameter count
        {"SELECT 1; SELECT 2", {}},                         // two statements
        {"INSERT INTO t (a) VALUES (?)", {QVariant()}},     // step (NOT NULL)
        {"", {}},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.sql);
        try {
            c.query(f.sql, f.params);
        } catch (const db::DbError&) {
        }
        try {
            c.exec(f.sql, f.params);
        } catch (const db::DbError&) {
        }
        EXPECT_FALSE(anyStatementRunning(c));
    }
    EXPECT_THROW(c.exec("INSERT INTO t (a) VALUES (?)", {QVariant()}), db::DbError);
    EXPECT_EQ(rows(), QStringList({"x", "y"}));
}

// A statement run again on a connection is bound anew, not prepared anew: it gives the values
// of its new parameters, one of its text still in use does not disturb a second, a failure
// leaves it usable, a change of the schema in between is seen, and a released connection keeps
// none of them.
TEST_F(ConnectionFileTest, AStatementRunAgainIsBoundAnewWithWhatItFindsNow) {
    {
        db::Connection c = db::Connection::open(path);
        const QString insert = "INSERT INTO t (a) VALUES (?)";
        for (const char* v : {"a", "b", "c"}) c.exec(insert, {v});
        EXPECT_THROW(c.exec(insert, {QVariant()}), db::DbError);  // NOT NULL
        c.exec(insert, {"d"});
        const QString count = "SELECT count(*) FROM t WHERE a >= ?";
        EXPECT_EQ(c.scalar(count, {"b"}).toInt(), 3);
        EXPECT_EQ(c.scalar(count, {"d"}).toInt(), 1);
        {
            // The same text while a cursor of it is open: a statement of its own.
            db::Cursor outer(c, "SELECT a FROM t WHERE a >= ? ORDER BY a", {"c"});
            QStringList seen;
            while (outer.next()) {
                seen << outer.text(0);
                db::Cursor inner(c, "SELECT a FROM t WHERE a >= ? ORDER BY a", {"a"});
                int n = 0;
                while (inner.next()) ++n;
                EXPECT_EQ(n, 4);
            }
            EXPECT_EQ(seen, QStringList({"c", "d"}));
        }
        const QString all = "SELECT * FROM t ORDER BY rowid LIMIT 1";
        EXPECT_EQ(c.query(all).fieldCount(), 1);
        c.exec("ALTER TABLE t ADD COLUMN b TEXT");
        EXPECT_EQ(c.query(all).fieldCount(), 2);
        EXPECT_NE(sqlite3_next_stmt(db::RawHandle::of(c), nullptr), nullptr);  // kept idle
        EXPECT_FALSE(anyStatementRunning(c));
    }
    // The released connection went back to the pool without a statement.
    db::Connection again = db::Connection::open(path);
    EXPECT_EQ(sqlite3_next_stmt(db::RawHandle::of(again), nullptr), nullptr);
}

// ---- transactions -----------------------------------------------------------------------------

// Only a Transaction begins and ends a transaction on a connection.
template <typename C>
concept EndsTransactionsItself = requires(C& c) { c.commit(); } || requires(C& c) { c.rollback(); } ||
                                 requires(C& c) { c.beginWrite(); } || requires(C& c) { c.beginRead(); };
static_assert(!EndsTransactionsItself<db::Connection>);

// A transaction ends once: a second commit, or a commit after its rollback, fails and commits
// nothing; one dropped unended rolls back.
TEST_F(ConnectionFileTest, ATransactionEndsOnceAndRollsBackWhenDropped) {
    enum class End { Commit, Rollback, Drop };
    const struct {
        End end;
        QStringList stored;
    } cases[] = {{End::Commit, {"x"}}, {End::Rollback, {}}, {End::Drop, {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.end));
        db::Connection c = db::Connection::open(path);
        c.exec("DELETE FROM t");
        {
            db::Transaction tx(c, db::TxMode::Write);
            c.exec("INSERT INTO t (a) VALUES ('x')");
            if (k.end == End::Commit) tx.commit();
            if (k.end == End::Rollback) tx.rollback();
            if (k.end != End::Drop) {
                EXPECT_TRUE(tx.done());
                EXPECT_FALSE(c.inTransaction());
                // The ended one commits nothing of a later transaction on the connection.
                db::Transaction later(c, db::TxMode::Write);
                c.exec("INSERT INTO t (a) VALUES ('later')");
                EXPECT_THROW(tx.commit(), db::DbError);
                EXPECT_TRUE(c.inTransaction());
            }
        }
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(rows(), k.stored);
    }
}

// ---- the failure hook --------------------------------------------------------------------------

// A save of five statements failed at each in turn writes nothing; unarmed it writes all.
TEST_F(ConnectionFileTest, FailureHookFailsEachStatementOfASaveInTurn) {
    auto save = [&] {
        db::Connection c = db::Connection::open(path);
        db::Transaction tx(c, db::TxMode::Write);            // 1 BEGIN IMMEDIATE
        c.exec("INSERT INTO t (a) VALUES ('x')");           // 2
        if (c.scalar("SELECT count(*) FROM t").toInt() != 1)  // 3
            throw db::DbError("count");
        c.exec("UPDATE t SET a = 'y'");                     // 4
        tx.commit();                                        // 5 COMMIT
    };
    int n = 1;
    for (;; ++n) {
        db::FailAt arm(n);
        bool threw = false;
        try {
            save();
        } catch (const db::DbError&) {
            threw = true;
        }
        if (!arm.fired()) {
            EXPECT_FALSE(threw);
            break;
        }
        EXPECT_TRUE(threw) << n;
        EXPECT_EQ(rows(), QStringList()) << n;
        ASSERT_LT(n, 10);
    }
    EXPECT_EQ(n, 6);
    EXPECT_EQ(rows(), QStringList({"y"}));
}

// Statements count on every connection, once each however many rows they step; opening a
// connection and rolling back count none; the hook fires once.
TEST_F(ConnectionFileTest, FailureHookCountsStatementsOnEveryConnection) {
    db::Connection::closeAllPools();
    db::FailAt arm(4);
    db::Connection a = db::Connection::open(path);
    a.exec("INSERT INTO t (a) VALUES ('1'), ('2'), ('3')");  // 1
    {
        db::Transaction tx(a, db::TxMode::Write);  // 2
        tx.rollback();
    }
    EXPECT_EQ(a.query("SELECT a FROM t").recordCount(), 3);  // 3
    db::Connection b = db::Connection::open(path);
    EXPECT_FALSE(arm.fired());
    EXPECT_THROW(b.exec("DELETE FROM t"), db::DbError);  // 4
    EXPECT_TRUE(arm.fired());
    EXPECT_EQ(rows(), QStringList({"1", "2", "3"}));
    EXPECT_NO_THROW(b.exec("DELETE FROM t WHERE a = '1'"));
    EXPECT_EQ(rows(), QStringList({"2", "3"}));
}

TEST_F(ConnectionFileTest, FailureHookCountsEachStatementOfAScript) {
    db::Connection c = db::Connection::open(path);
    {
        db::FailAt arm(2);
        EXPECT_THROW(c.execScript("INSERT INTO t (a) VALUES ('1');\n-- note\n"
                                  "INSERT INTO t (a) VALUES ('2'); INSERT INTO t (a) VALUES ('3');"),
                     db::DbError);
        EXPECT_TRUE(arm.fired());
    }
    EXPECT_EQ(rows(), QStringList({"1"}));
    c.execScript("INSERT INTO t (a) VALUES ('4');\n-- the end\n");
    EXPECT_EQ(rows(), QStringList({"1", "4"}));
}

// ---- keys --------------------------------------------------------------------------------------

// A file's key is derived once; further connections to it and to its copies reuse it.
TEST_F(ConnectionFileTest, AFileIsKeyedOnceForItAndItsCopies) {
    db::Connection::closeAllPools();
    db::keying::forget();
    const int derived = db::keying::derivationCount();
    const int opened = db::Connection::openedCount();
    { db::Connection::open(path); }
    db::Connection::closeAllPools();
    { db::Connection::open(path); }
    const QString copy = dir.filePath("copy.db");
    ASSERT_TRUE(QFile::copy(path, copy));
    { db::Connection::open(copy); }
    EXPECT_EQ(db::Connection::openedCount(), opened + 3);
    EXPECT_EQ(db::keying::derivationCount(), derived + 1);

    { db::Connection::create(dir.filePath("new.db")).exec("CREATE TABLE n (a)"); }
    EXPECT_EQ(db::keying::derivationCount(), derived + 2);  // a new file has a salt of its own

    db::setDbPassword("other");
    EXPECT_THROW(db::Connection::open(path), db::DbError);
    EXPECT_EQ(db::keying::derivationCount(), derived + 3);
}

// The files open in the standard form, PRAGMA key = '<password>' with the page size of new
// files, and files keyed that way (at the engine's default page size) open here.
TEST(KeyingTest, FilesOpenWithThePasswordInTheStandardForm) {
    QTemporaryDir dir;
    for (const QString& password : {kPassword, QString("库存'密码 1")}) {
        SCOPED_TRACE(password.toStdString());
        db::setDbPassword(password);
        const QString ours = dir.filePath("ours.db");
        const QString theirs = dir.filePath("theirs.db");
        QFile::remove(ours);
        QFile::remove(theirs);
        { db::Connection::create(ours).execScript("CREATE TABLE t (a); INSERT INTO t VALUES ('ours');"); }
        db::Connection::closeAllPools();

        const QByteArray pragma = ("PRAGMA key = " + db::quote(password) + ";").toUtf8();
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ours).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_exec(raw, (pragma + "PRAGMA cipher_page_size = 4096;").constData(), nullptr, nullptr, nullptr);
        EXPECT_EQ(sqlite3_exec(raw, "SELECT * FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(theirs).constData(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        sqlite3_exec(raw, pragma.constData(), nullptr, nullptr, nullptr);
        EXPECT_EQ(sqlite3_exec(raw, "CREATE TABLE t (a); INSERT INTO t VALUES ('theirs');", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        EXPECT_EQ(db::Connection::open(theirs).scalar("SELECT a FROM t").toString(), QString("theirs"));
        db::Connection::closeAllPools();
    }
    db::setDbPassword(kPassword);
}

// A file attached without a KEY clause takes the main file's key and salt: it is encrypted,
// opens with the password, and opens here without another derivation.
TEST_F(ConnectionFileTest, AFileAttachedWithoutAKeyIsKeyedLikeTheMainFile) {
    const QString attached = dir.filePath("attached.db");
    {
        QFile f(attached);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        db::Connection c = db::Connection::open(path);
        c.attachNew(attached, "n");
        c.exec("CREATE TABLE n.x (a)");
        c.exec("INSERT INTO n.x VALUES (7)");
        c.exec("DETACH DATABASE n");
    }
    QFile f(attached);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    const int derived = db::keying::derivationCount();
    EXPECT_EQ(db::Connection::open(attached).scalar("SELECT a FROM x").toInt(), 7);
    EXPECT_EQ(db::keying::derivationCount(), derived);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(attached).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA key = 'qh4061393'; PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(raw, "SELECT a FROM x", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
}

// A file keyed in the standard form at the engine's default page size, with `pages` pages.
void writeOldFile(const QString& path, int pages) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA key = 'qh4061393'; CREATE TABLE t (a);", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int count = 0; count < pages;) {
        sqlite3_exec(raw, "INSERT INTO t VALUES (zeroblob(600))", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "PRAGMA page_count", -1, &st, nullptr);
        sqlite3_step(st);
        count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    ASSERT_EQ(QFileInfo(path).size(), qint64(pages) * 1024);
}

int pageSize(db::Connection& c, const char* schema = "main") {
    return c.scalar(QString("PRAGMA %1.page_size").arg(schema)).toInt();
}

// Files of the engine's default page size, as every file was written before, open, take writes
// and attach at their size, whether or not their length could be one of the new size; new
// files, new files attached to an old one and compacted copies are written at the new size.
TEST_F(ConnectionFileTest, OldFilesAreReadAtTheirPageSizeAndNewFilesAreWrittenAtTheNewOne) {
    ASSERT_EQ(QFileInfo(path).size() % 4096, 0);
    {
        db::Connection c = db::Connection::open(path);
        EXPECT_EQ(pageSize(c), 4096);
    }
    for (const int pages : {7, 8}) {  // 8 pages of 1,024 bytes could be two of 4,096
        SCOPED_TRACE(pages);
        const QString old = dir.filePath(QString("old%1.db").arg(pages));
        writeOldFile(old, pages);
        db::Connection::closeAllPools();
        {
            db::Connection c = db::Connection::open(old);
            EXPECT_EQ(pageSize(c), 1024);
            EXPECT_EQ(c.exec("INSERT INTO t VALUES ('kept')"), 1);
        }
        db::Connection::closeAllPools();
        EXPECT_EQ(db::Connection::open(old).scalar("SELECT count(*) FROM t WHERE a = 'kept'").toInt(), 1);

        // An old file attached to a new one, and a new file to an old one.
        {
            db::Connection c = db::Connection::open(path);
            c.attach(old, "o");
            EXPECT_EQ(pageSize(c, "o"), 1024);
            EXPECT_EQ(c.scalar("SELECT count(*) FROM o.t WHERE a = 'kept'").toInt(), 1);
            c.exec("DETACH DATABASE o");
        }
        const QString fresh = dir.filePath(QString("fresh%1.db").arg(pages));
        QFile(fresh).open(QIODevice::WriteOnly);
        {
            db::Connection c = db::Connection::open(old);
            c.attachNew(fresh, "n");
            c.exec("CREATE TABLE n.x (a)");
            c.exec("INSERT INTO n.x VALUES (5)");
            EXPECT_EQ(pageSize(c, "n"), 4096);
            c.exec("DETACH DATABASE n");
        }
        const QString compacted = dir.filePath(QString("compacted%1.db").arg(pages));
        db::files::exportCopy(old, compacted);
        db::Connection::closeAllPools();
        for (const QString& file : {fresh, compacted}) {
            db::Connection c = db::Connection::open(file);
            EXPECT_EQ(pageSize(c), 4096);
            EXPECT_EQ(QFileInfo(file).size() % 4096, 0);
        }
        EXPECT_EQ(db::Connection::open(fresh).scalar("SELECT a FROM x").toInt(), 5);
        EXPECT_EQ(db::Connection::open(compacted).scalar("SELECT count(*) FROM t").toInt(),
                  db::Connection::open(old).scalar("SELECT count(*) FROM t").toInt());
    }
    // A file of neither size is refused as before.
    const QString foreign = dir.filePath("foreign.db");
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    try {
        db::Connection::open(foreign);
        ADD_FAILURE() << "a file of other bytes opened";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isWrongKeyOrDamaged()) << e.message().toStdString();
    }
}

TEST_F(ConnectionFileTest, AnEmptyPasswordNeitherCreatesNorOpensAFile) {
    db::setDbPassword("");
    const QString fresh = dir.filePath("fresh.db");
    EXPECT_THROW(db::Connection::create(fresh), db::DbError);
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_THROW(db::Connection::open(path), db::DbError);
    db::setDbPassword(kPassword);
    EXPECT_NO_THROW(db::Connection::open(path));
}

// ---- the pool ----------------------------------------------------------------------------------

TEST_F(ConnectionFileTest, AFolderReachedThroughALinkIsTheSameFolder) {
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(dir.path(), link));
    const QString viaLink = link + "/t.db";
    db::Connection::closeAllPools();
    { db::Connection::open(viaLink); }
    const int opened = db::Connection::openedCount();
    { db::Connection::open(path); }
    EXPECT_EQ(db::Connection::openedCount(), opened);  // the pooled connection
    db::Connection::closePool(path);
    { db::Connection::open(viaLink); }
    EXPECT_EQ(db::Connection::openedCount(), opened + 1);

    const QString real = QDir(dir.path()).canonicalPath();
    EXPECT_EQ(db::canonicalPath(viaLink), real + "/t.db");
    EXPECT_EQ(db::canonicalPath(link + "/new/sub/../x.db"), real + "/new/x.db");
    EXPECT_EQ(db::canonicalPath(link), real);
}

// A path through a link that now leads to another folder reaches that folder's file, not a
// pooled connection of the one it led to before.
TEST_F(ConnectionFileTest, APathThroughAMovedLinkReachesTheFileItLeadsToNow) {
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    { db::Connection::create(other + "/t.db").exec("CREATE TABLE t (a TEXT NOT NULL)"); }
    db::Connection::open(other + "/t.db").exec("INSERT INTO t VALUES ('other')");
    db::Connection::open(path).exec("INSERT INTO t VALUES ('first')");

    const QString link = dir.filePath("link");
    const QString viaLink = link + "/t.db";
    const auto firstRow = [&] { return db::Connection::open(viaLink).scalar("SELECT a FROM t").toString(); };
    ASSERT_TRUE(QFile::link(dir.path(), link));
    EXPECT_EQ(firstRow(), "first");
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(other, link));
    EXPECT_EQ(firstRow(), "other");
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(dir.path(), link));
    EXPECT_EQ(firstRow(), "first");
}

// A pooled connection whose file is gone is not handed out.
TEST_F(ConnectionFileTest, APooledConnectionOfARemovedFileIsDropped) {
    { db::Connection::open(path); }
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(db::Connection::open(path), db::DbError);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
