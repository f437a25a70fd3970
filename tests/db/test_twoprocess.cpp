#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FolderUse.h"
#include "support/QtPrint.h"
#include "support/SecondCopy.h"

// Two running copies on one data file: this program started again plays the other copy.
namespace {

using testenv::SecondCopy;

const QByteArray kLocked = "@@locked@@";

// The other copy's part. "hold": writes a row in an exclusive transaction and keeps it open
// for 1.5 seconds. "replace": puts a copy of the file with one more row in its place by rename,
// as a year-end close or a restore does. "use": holds the file's folder in use, as a logged-in
// copy does, until told to end.
TEST(SecondCopyProcess, Run) {
    const QString role = SecondCopy::role();
    if (role.isEmpty()) { GTEST_SKIP() << "runs only as the second copy of a two-process test"; }
    const QString path = SecondCopy::path();
    if (role == QLatin1String("hold")) {
        db::Connection c = db::Connection::open(path);
        c.exec("BEGIN EXCLUSIVE");
        c.exec("INSERT INTO t (a) VALUES ('second copy')");
        SecondCopy::signal(kLocked);
        QThread::msleep(1500);
        c.exec("COMMIT");
    } else if (role == QLatin1String("replace")) {
        const QString tmp = path + ".new";
        ASSERT_TRUE(QFile::copy(path, tmp));
        { db::Connection::open(tmp).exec("INSERT INTO t (a) VALUES ('replaced')"); }
        db::Connection::closeAllPools();
        ASSERT_EQ(std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()), 0);
    } else if (role == QLatin1String("use")) {
        ASSERT_TRUE(db::FolderUse::enter(QFileInfo(path).absolutePath(), {QFileInfo(path).fileName()}));
        SecondCopy::signal(kLocked);
        SecondCopy::heard();
    } else {
        FAIL() << role.toStdString();
    }
}

class TwoCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("qh_ckgl.mdb");
        { db::Connection::create(path).exec("CREATE TABLE t (a TEXT)"); }
        db::Connection::closeAllPools();
    }
    void TearDown() override { db::Connection::closeAllPools(); }
    QStringList rows() {
        db::Connection::closeAllPools();
        QStringList out;
        for (const QVariant& v : db::Connection::open(path).query("SELECT a FROM t ORDER BY rowid").column("a"))
            out << v.toString();
        return out;
    }
    // True while another connection holds a lock that keeps readers out (read without a key
    // and without waiting: a locked file answers busy, an unlocked one "not a database").
    bool lockedForReaders() {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const int rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        return rc == SQLITE_BUSY;
    }
    QTemporaryDir dir;
    QString path;
};

// A connection opened while the other copy writes waits for it instead of failing at once
// with "database is locked".
TEST_F(TwoCopiesTest, AConnectionOpenedWhileTheOtherCopyWritesWaitsForIt) {
    SecondCopy other("hold", path);
    ASSERT_TRUE(other.waitForLine(kLocked)) << other.output().toStdString();
    ASSERT_TRUE(lockedForReaders());
    const int opened = db::Connection::openedCount();
    try {
        db::Connection c = db::Connection::open(path);
        EXPECT_EQ(db::Connection::openedCount(), opened + 1);
        EXPECT_EQ(c.scalar("SELECT a FROM t").toString(), QString("second copy"));
        c.exec("INSERT INTO t (a) VALUES ('first copy')");
    } catch (const db::DbError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(other.finish(), 0) << other.output().toStdString();
    EXPECT_EQ(rows(), QStringList({"second copy", "first copy"}));
}

// A pooled connection whose file the other copy replaced is dropped when taken: the next save
// goes to the new file instead of failing with "attempt to write a readonly database".
TEST_F(TwoCopiesTest, ASaveAfterTheOtherCopyReplacedTheFileGoesToTheNewFile) {
    { db::Connection::open(path).exec("INSERT INTO t (a) VALUES ('before')"); }  // now pooled
    SecondCopy other("replace", path);
    ASSERT_EQ(other.finish(), 0) << other.output().toStdString();
    const int opened = db::Connection::openedCount();
    try {
        db::Connection c = db::Connection::open(path);
        db::Transaction tx(c, db::TxMode::Write);
        c.exec("INSERT INTO t (a) VALUES ('after')");
        tx.commit();
    } catch (const db::DbError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(db::Connection::openedCount(), opened + 1);  // the pooled one was not used
    EXPECT_EQ(rows(), QStringList({"before", "replaced", "after"}));
}

// While the other copy uses the folder (through another path to it) no operation takes it
// alone; once it ends, one does.
TEST_F(TwoCopiesTest, WhileTheOtherCopyUsesTheFolderNoOperationTakesItAlone) {
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(dir.path(), link));
    SecondCopy other("use", link + "/qh_ckgl.mdb");
    ASSERT_TRUE(other.waitForLine(kLocked)) << other.output().toStdString();
    try {
        db::FolderUse::Alone alone(dir.path());
        ADD_FAILURE() << "taken alone while the other copy uses the folder";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QString("另一个程序正在使用数据文件，请关闭后再试！"));
    }
    EXPECT_TRUE(db::FolderLock(dir.path()).share());
    other.tell("end");
    EXPECT_EQ(other.finish(), 0) << other.output().toStdString();
    EXPECT_NO_THROW({ db::FolderUse::Alone alone(dir.path()); });
}

// A copy that uses the folder stores nothing after the other copy replaced its file: neither
// into the old file nor into the new one.
TEST_F(TwoCopiesTest, AfterTheOtherCopyReplacedTheFileOfAFolderInUseNothingIsStored) {
    ASSERT_TRUE(db::FolderUse::enter(dir.path(), {"qh_ckgl.mdb"}));
    { db::Connection::open(path).exec("INSERT INTO t (a) VALUES ('before')"); }  // now pooled
    SecondCopy other("replace", path);
    ASSERT_EQ(other.finish(), 0) << other.output().toStdString();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            db::Connection c = db::Connection::open(path);
            db::Transaction tx(c, db::TxMode::Write);
            c.exec("INSERT INTO t (a) VALUES ('after')");
            tx.commit();
            ADD_FAILURE() << "stored after the file was replaced";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString("另一个程序正在使用数据文件，请关闭后再试！"));
        }
    }
    db::FolderUse::leave(dir.path());
    EXPECT_EQ(rows(), QStringList({"before", "replaced"}));
}

}  // namespace
