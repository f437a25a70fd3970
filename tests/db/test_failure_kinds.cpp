// A database failure is classified by SQLite's extended result code and told in one form: only a
// unique index on the column in question tells a value already taken; every other failure is
// "操作失败！" followed by the reason on one line, in Chinese with the file or folder for the
// reasons a user meets, in the database's own words for the rest. Each case provokes the real failure
// where SQLite can be made to give it; a failing disk is stood in for by an injected code.
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "support/QtPrint.h"
#include "support/ReadOnlyFolder.h"

namespace {

class FailureKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.db");
        db::Connection::create(path).execScript(
            "CREATE TABLE t (code TEXT NOT NULL, qty REAL CHECK (typeof(qty) IN ('integer', 'real')), "
            "note TEXT);"
            "CREATE UNIQUE INDEX ux_t_code ON t (code);"
            "CREATE UNIQUE INDEX ux_t_note ON t (note);"
            "INSERT INTO t (code, qty, note) VALUES ('A', 1, 'n');");
    }
    void TearDown() override {
        db::failNthStatement(0);
        db::Connection::closeAllPools();
    }

    // The failure `run` raises; fails the test when it raises none.
    static std::optional<db::DbError> failureOf(const std::function<void()>& run) {
        try {
            run();
        } catch (const db::DbError& e) {
            return e;
        }
        ADD_FAILURE() << "no failure raised";
        return std::nullopt;
    }
    void insert(const QVariant& code, const QVariant& qty, const QVariant& note = {}) const {
        db::Connection::open(path).exec("INSERT INTO t (code, qty, note) VALUES (?, ?, ?)", {code, qty, note});
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(FailureKindTest, EachFailureHasItsKindAndOnlyAUniqueIndexOnTheColumnTellsAValueTaken) {
    const struct {
        const char* name;
        std::function<void()> run;
        db::FailureKind kind;
        bool codeTaken;     // told as the code already taken
        QString shown;      // the failure text
    } cases[] = {
        {"unique on the code", [&] { insert("A", 2); }, db::FailureKind::Unique, true,
         "操作失败！UNIQUE constraint failed: t.code"},
        {"unique on another column", [&] { insert("B", 2, "n"); }, db::FailureKind::Unique, false,
         "操作失败！UNIQUE constraint failed: t.note"},
        {"check", [&] { insert("B", "many"); }, db::FailureKind::Check, false,
         "操作失败！CHECK constraint failed: t"},
        {"not null", [&] { insert(QVariant(), 2); }, db::FailureKind::NotNull, false,
         "操作失败！NOT NULL constraint failed: t.code"},
        {"busy: another connection holds the write lock",
         [&] {
             db::Connection holder = db::Connection::open(path);
             db::Transaction held(holder, db::TxMode::Write);
             db::Connection c = db::Connection::open(path);
             c.exec("PRAGMA busy_timeout = 0");
             db::Transaction tx(c, db::TxMode::Write);
         },
         db::FailureKind::Busy, false, "操作失败！数据文件正被另一个程序使用，请稍后再试：" + path},
        {"disk full",
         [&] {
             db::Connection c = db::Connection::open(path);
             const QVariant pages = c.scalar("PRAGMA page_count");
             c.exec("PRAGMA max_page_count = " + pages.toString());
             c.exec("INSERT INTO t (code, qty) VALUES (hex(zeroblob(100000)), 1)");
         },
         db::FailureKind::Io, false, "操作失败！磁盘空间不足，无法写入：" + dir.path()},
        {"I/O error on write",
         [&] {
             db::Connection c = db::Connection::open(path);
             const db::FailAt arm(1, SQLITE_IOERR_WRITE);
             c.exec("INSERT INTO t (code, qty) VALUES ('B', 2)");
         },
         db::FailureKind::Io, false, "操作失败！语句按测试要求失败"},
        {"read-only file",
         [&] {
             const testenv::ReadOnlyFolder readOnly(dir.path());
             insert("B", 2);
         },
         db::FailureKind::ReadOnly, false, "操作失败！数据文件夹无法写入：" + dir.path()},
        {"damaged file",
         [&] {
             QFile f(dir.filePath("bad.db"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'x'));
             f.close();
             db::Connection::open(dir.filePath("bad.db"));
         },
         db::FailureKind::Damaged, false, "操作失败！数据文件已损坏，或者不能用数据库密码打开：" + dir.filePath("bad.db")},
        {"missing file", [&] { db::Connection::open(dir.filePath("gone.db")); }, db::FailureKind::Io, false,
         "操作失败！数据文件不存在：" + dir.filePath("gone.db")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<db::DbError> e = failureOf(c.run);
        if (!e) continue;
        EXPECT_EQ(e->kind(), c.kind) << e->message().toStdString() << " (code " << e->code() << ")";
        EXPECT_EQ(e->isUniqueViolationOn("t", "code"), c.codeTaken);
        EXPECT_EQ(e->isUniqueViolation(), c.kind == db::FailureKind::Unique);
        EXPECT_EQ(db::failureText(*e), c.shown);
    }
    // Nothing of the refused rows was stored.
    EXPECT_EQ(db::Connection::open(path).scalar("SELECT group_concat(code) FROM t").toString(), QString("A"));
}

TEST_F(FailureKindTest, TheFailureTextIsOneLineAfterTheCaption) {
    const struct {
        QString reason;
        QString caption;
        QString shown;
    } cases[] = {
        {"disk I/O error", db::kOperationFailed, "操作失败！disk I/O error"},
        {"first line\nsecond  line\n", db::kOperationFailed, "操作失败！first line second line"},
        {"", db::kOperationFailed, "操作失败！"},
        {"database is locked", "年终结转不成功！", "年终结转不成功！database is locked"},
    };
    for (const auto& c : cases) EXPECT_EQ(db::failureText(c.reason, c.caption), c.shown) << c.reason.toStdString();
}

}  // namespace
