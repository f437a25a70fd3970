/*
 * Checks which database file a login works on after a year has been started, closed and reopened,
 * and what happens when the closed year's archive cannot be opened. The tests run the real year
 * operations on the fixture's data folder, log in through performLogin or the dialog, and read the
 * result from the returned outcome and the global session values. As that session state outlives a
 * login, it is reset before each direct performLogin call.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <functional>

#include "app/Login.h"
#include "app/LoginDialog.h"
#include "core/Session.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "admin/YearReopen.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "db/FolderUse.h"
#include "support/TestEnv.h"

namespace {

using YearLoginTest = testenv::DataFolderTest;

// A login on a date of a closed year works on that year's archive, in closed-year mode; a
// later date works on the year database again.
TEST_F(YearLoginTest, ClosedYearLoginOpensTheArchiveAndReopenBringsTheDocumentsBack) {
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    db::Connection::open(yearDb()).exec(
        "INSERT INTO cgb (djh, autodjh, ywrq, hjje, djlx) VALUES ('CGJH-2024-0105-00001', "
        "'CGJH-2024-0105-00001', '2024-01-05', 12.5, 1)");
    ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2024, 12, 31), 2024, true).done());

    // 2024-06-01 lies inside the closed year, so the archive with its one purchase row is read.
    // 2025-01-02 is after the close of 2024-12-31 and gets the year database, which the close has
    // emptied, hence 0 rows.
    struct Case { QDate date; QString file; short open; int cgbRows; } cases[] = {
        {QDate(2024, 6, 1), "bak2024.mdb", 0, 1},
        {QDate(2025, 1, 2), "qh_ckgl.mdb", 1, 0},
    };
    for (const auto& c : cases) {
        session::reset();
        const app::LoginOutcome out = app::performLogin("system", "", c.date);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(session::DbFileName, c.file);
        EXPECT_EQ(session::OpenYearFlag, c.open);
        // Both logins expect 2024, although the second date is in 2025: no start has recorded 2025
        // yet.
        EXPECT_EQ(session::CountYear, 2024);
        auto rs = db::ExecSql(session::yearDbPath(), "SELECT count(*) FROM cgb");
        ASSERT_TRUE(rs.has_value());
        EXPECT_EQ(rs->value(0).toInt(), c.cgbRows);
    }

    // The same June date that opened the archive above must now lead to the year database, with
    // the purchase row back in it.
    ASSERT_TRUE(admin::YearReopen(dataDir()).run(2024, false, "qh_ckgl.mdb").done());
    session::reset();
    ASSERT_TRUE(app::performLogin("system", "", QDate(2024, 6, 1)).ok);
    EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(session::OpenYearFlag, 1);
    EXPECT_EQ(session::QybzFlag, 1);
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT count(*) FROM cgb")->value(0).toInt(), 1);
}

// A damaged archive is named as a damaged year file is at the start: the login into the
// closed year is refused (critical icon), nothing is changed or held, and the open year still
// logs in.
TEST_F(YearLoginTest, ADamagedArchiveIsNamedAndTheLoginChangesNothing) {
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    ASSERT_TRUE(admin::YearClose(dataDir()).run(QDate(2024, 12, 31), 2024, true).done());
    const QString archive = dataDir() + "/bak2024.mdb";
    const auto put = [&](const QByteArray& bytes) {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"overwritten", [&] { put(QByteArray(8192, 'x')); }},
        {"empty", [&] { put({}); }},
        {"another password", [&] {
             ASSERT_TRUE(QFile::remove(archive));
             db::setDbPassword("another");
             db::Connection::create(archive).exec("CREATE TABLE cgb (djh TEXT)");
             // The password setting applies to files opened later too, so it goes back before the
             // login touches the intact databases of the folder.
             db::setDbPassword("qh4061393");
         }},
    };
    const QString message = "数据文件无法用数据库密码打开，或者文件已损坏：\n" + QDir::toNativeSeparators(archive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        // A pooled connection could still serve the archive as it was before the damage, so the
        // pools are emptied before the login.
        db::Connection::closeAllPools();
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Read after the damage and before the login, so the comparison below covers just what the
        // login did.
        const QByteArray damaged = f.readAll();
        session::reset();
        const app::LoginOutcome out = app::performLogin("system", "", QDate(2024, 6, 1));
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.failure, app::LoginOutcome::Failure::YearFile);
        EXPECT_EQ(out.message, message);
        // A refused login must not leave the session pointing at the archive it could not open.
        EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
        EXPECT_EQ(session::OpenYearFlag, 0);
        QFile again(archive);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_TRUE(again.readAll() == damaged);
        // Taking the folder alone works if nobody else holds it, which shows that the refused
        // login let go of it.
        db::FolderLock other(dataDir());
        EXPECT_TRUE(other.takeAlone());
    }

    // The archive still has the damage of the last case, so the dialog must show the same message
    // as the direct calls.
    app::LoginDialog login;
    login.findChild<QDateEdit*>("dtpdlrq")->setDate(QDate(2024, 6, 1));
    login.findChild<QPushButton*>("cmdqd")->click();
    EXPECT_NE(login.result(), QDialog::Accepted);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.last(), message);
    EXPECT_EQ(messages.messages().last().icon, ui::Icon::Critical);

    session::reset();
    // This date falls after the close, so the login needs the year database and the damaged
    // archive does not stand in its way.
    EXPECT_TRUE(app::performLogin("system", "", QDate(2025, 1, 2)).ok);
    db::FolderUse::leave(dataDir());
}

}  // namespace
