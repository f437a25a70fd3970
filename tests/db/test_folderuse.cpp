// The data folder held in use by the running copies: a shared lock while logged in, taken
// alone by the operations that replace files; a copy whose files were replaced under it writes
// nothing more. Two lock objects of one process conflict as two running copies do (the
// two-process tests are in test_twoprocess.cpp and the year tests).
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FolderUse.h"
#include "support/QtPrint.h"
#include "support/ReadOnlyFolder.h"

namespace {

const QString kInUse = QStringLiteral("另一个程序正在使用数据文件，请关闭后再试！");

class FolderUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db::setDbPassword(QStringLiteral("qh4061393"));
        data = dir.filePath("data");
        ASSERT_TRUE(QDir().mkpath(data));
        for (const char* name : {"Account.mdb", "qh_ckgl.mdb"})
            db::Connection::create(file(name)).exec("CREATE TABLE t (a TEXT)");
        db::Connection::closeAllPools();
    }
    void TearDown() override {
        db::FolderUse::leave(data);
        db::FolderUse::setReplacedHandler({});
        db::Connection::closeAllPools();
    }
    QString file(const char* name) const { return QDir(data).filePath(name); }
    QStringList rows(const char* name) {
        db::Connection::closeAllPools();
        QStringList out;
        for (const QVariant& v : db::Connection::open(file(name)).query("SELECT a FROM t ORDER BY rowid").column("a"))
            out << v.toString();
        return out;
    }
    // A write in its own transaction; the failure's text, or empty.
    QString write(const char* name, const QString& value) {
        try {
            db::Connection c = db::Connection::open(file(name));
            db::Transaction tx(c, db::TxMode::Write);
            c.exec("INSERT INTO t (a) VALUES (?)", {value});
            tx.commit();
            return {};
        } catch (const db::DbError& e) {
            code = e.code();
            return e.message();
        }
    }
    // Another copy puts a copy of the year database with one more row in its place by rename.
    void replaceYearFile() {
        const QString tmp = file("qh_ckgl.mdb") + ".new";
        ASSERT_TRUE(QFile::copy(file("qh_ckgl.mdb"), tmp));
        { db::Connection::open(tmp).exec("INSERT INTO t (a) VALUES ('replaced')"); }
        db::Connection::closePool(tmp);
        ASSERT_EQ(std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(file("qh_ckgl.mdb")).constData()), 0);
    }

    QTemporaryDir dir;
    QString data;
    int code = 0;
};

// Shared by every copy, alone for one: each request against what another copy holds.
TEST_F(FolderUseTest, TheLockIsSharedByCopiesAndTakenAloneOnlyWithoutThem) {
    enum Hold { None, Shared, Alone };
    const struct {
        Hold other;
        bool share, alone;
    } cases[] = {{None, true, true}, {Shared, true, false}, {Alone, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.other));
        db::FolderLock other(data);
        if (c.other == Shared) { ASSERT_TRUE(other.share()); }
        if (c.other == Alone) { ASSERT_TRUE(other.takeAlone()); }
        db::FolderLock mine(data);
        EXPECT_EQ(mine.share(), c.share);
        mine.release();
        EXPECT_EQ(mine.takeAlone(), c.alone);
    }
    // A shared hold turned alone and back; a refused turn keeps the shared hold.
    db::FolderLock a(data), b(data);
    ASSERT_TRUE(a.share());
    ASSERT_TRUE(b.share());
    EXPECT_FALSE(a.takeAlone());
    EXPECT_TRUE(a.shared());
    b.release();
    EXPECT_TRUE(a.takeAlone());
    EXPECT_FALSE(b.share());
    EXPECT_TRUE(a.share());
    EXPECT_TRUE(b.share());
}

// A link to the folder, or another path to it, is the same folder.
TEST_F(FolderUseTest, AnotherPathToTheFolderIsTheSameFolder) {
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(data, link));
    for (const QString& path : {link, data + "/../data", link + "/"}) {
        SCOPED_TRACE(path.toStdString());
        db::FolderLock other(path);
        ASSERT_TRUE(other.share());
        try {
            db::FolderUse::Alone alone(data);
            ADD_FAILURE() << "taken alone while another copy uses the folder";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), kInUse);
        }
    }
}

// The copy's own shared hold is turned alone for its operation (nested ones share it) and
// back; another copy can neither share nor have it meanwhile.
TEST_F(FolderUseTest, AnOperationTurnsTheCopysOwnHoldAloneAndBack) {
    ASSERT_TRUE(db::FolderUse::enter(data, {"Account.mdb", "qh_ckgl.mdb"}));
    db::FolderLock other(data);
    {
        db::FolderUse::Alone alone(data);
        {
            db::FolderUse::Alone nested(data);
            EXPECT_FALSE(other.share());
        }
        EXPECT_FALSE(other.share());
        // The operation's own replacement is not one made under this copy.
        replaceYearFile();
        EXPECT_EQ(write("qh_ckgl.mdb", "during"), QString());
    }
    EXPECT_TRUE(other.share());
    EXPECT_FALSE(other.takeAlone());
    EXPECT_EQ(write("qh_ckgl.mdb", "after"), QString());
    EXPECT_EQ(rows("qh_ckgl.mdb"), QStringList({"replaced", "during", "after"}));
    other.release();

    // Left, the folder is free; an operation without a login takes and frees it.
    db::FolderUse::leave(data);
    EXPECT_TRUE(other.takeAlone());
    other.release();
    { db::FolderUse::Alone alone(data); }
    EXPECT_TRUE(other.takeAlone());
}

// A copy whose year file was replaced under it writes into no file of the folder, neither
// the new year file (a fresh connection) nor Account.mdb, inside or outside a transaction; it is
// told once; a new login writes again.
TEST_F(FolderUseTest, ACopyWhoseFileWasReplacedWritesNothingMore) {
    ASSERT_TRUE(db::FolderUse::enter(data, {"Account.mdb", "qh_ckgl.mdb"}));
    int told = 0;
    db::FolderUse::setReplacedHandler([&](const QString& d) {
        ++told;
        EXPECT_EQ(d, data);
    });
    ASSERT_EQ(write("qh_ckgl.mdb", "before"), QString());
    replaceYearFile();
    for (const char* name : {"qh_ckgl.mdb", "Account.mdb", "qh_ckgl.mdb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write(name, "after"), kInUse);
        EXPECT_EQ(code, SQLITE_READONLY_DBMOVED);
    }
    try {
        db::Connection::open(file("Account.mdb")).exec("INSERT INTO t (a) VALUES ('outside')");
        ADD_FAILURE() << "a statement outside a transaction was written";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), kInUse);
    }
    EXPECT_EQ(told, 1);
    // Reading goes on.
    EXPECT_EQ(rows("qh_ckgl.mdb"), QStringList({"before", "replaced"}));
    EXPECT_TRUE(rows("Account.mdb").isEmpty());

    ASSERT_TRUE(db::FolderUse::enter(data, {"Account.mdb", "qh_ckgl.mdb"}));
    EXPECT_EQ(write("qh_ckgl.mdb", "new login"), QString());
    EXPECT_EQ(rows("qh_ckgl.mdb"), QStringList({"before", "replaced", "new login"}));

    // A removed file counts as replaced; a folder not entered is not watched.
    ASSERT_TRUE(QFile::remove(file("qh_ckgl.mdb")));
    EXPECT_EQ(write("Account.mdb", "x"), kInUse);
    db::FolderUse::leave(data);
    EXPECT_EQ(write("Account.mdb", "x"), QString());
}

// A folder that cannot be written: shared without a lock file, never taken alone (the reason
// names the folder).
TEST_F(FolderUseTest, AFolderThatCannotBeWrittenIsSharedButNeverTakenAlone) {
    const QString reason = QStringLiteral("数据文件夹无法写入：") + QDir::toNativeSeparators(data);
    {
        testenv::ReadOnlyFolder readOnly(data);
        EXPECT_FALSE(db::folderWritable(data));
        db::FolderLock lock(data);
        EXPECT_TRUE(lock.share());
        try {
            db::FolderUse::Alone alone(data);
            ADD_FAILURE() << "taken alone";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), reason);
        }
        EXPECT_TRUE(db::FolderUse::enter(data, {"Account.mdb"}));
    }
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(db::FolderLock::fileName())));
    EXPECT_TRUE(db::folderWritable(data, {"Account.mdb", "qh_ckgl.mdb", "missing.mdb"}));
}

}  // namespace
