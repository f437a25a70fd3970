// Two running copies on one data folder: while one is logged in, the other's year-end close,
// reopen, restore and data initialisation refuse and change nothing; after it logs out they go
// on. A copy whose year file was replaced under it stores nothing more in any file and asks for
// a new login. The other copy is this test program started again for YearLockCopy.Run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/DataInit.h"
#include "admin/Restore.h"
#include "app/Login.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "admin/YearReopen.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ExecSql.h"
#include "db/FolderUse.h"
#include "support/SecondCopy.h"
#include "support/TestEnv.h"

namespace {

using testenv::SecondCopy;

const QString kInUse = QStringLiteral("另一个程序正在使用数据文件，请关闭后再试！");
const QByteArray kLoggedIn = "@@logged-in@@";
const QByteArray kSaving = "@@saving@@";

// One save of a purchase receipt with its line, in its own write transaction on the session's
// year database; the failure's text, or empty.
QString saveReceipt(int n) {
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        c.exec("INSERT INTO cgb (djh, autodjh, ywrq, djlx) VALUES (?, ?, '2024-06-01', 1)",
               {QString("CG%1").arg(n, 5, 10, QChar('0')), QString("CG%1").arg(n, 5, 10, QChar('0'))});
        c.exec("INSERT INTO cgb_mx (cgbid, spid, sl) VALUES (?, 1, 1)", {c.lastInsertId()});
        tx.commit();
        return {};
    } catch (const db::DbError& e) {
        return e.message();
    }
}

// The other copy: logs in as "system" into the program folder it was given, then plays its
// role. "idle": stays logged in until told to go. "saver": saves receipts until told to stop
// and reports "saved <n> failed <m>". "replaced": when told, tries a write into the year
// database, into Account.mdb and through ExecSql, reporting each failure's text.
TEST(YearLockCopy, Run) {
    const QString role = SecondCopy::role();
    if (role.isEmpty()) { GTEST_SKIP() << "runs only as the other copy of a two-process test"; }
    session::setProgramDir(SecondCopy::path());
    db::setDbPassword(QStringLiteral("qh4061393"));
    ui::MessageRecorder messages;
    const app::LoginOutcome in = app::performLogin("system", "", QDate(2024, 6, 1));
    ASSERT_TRUE(in.ok) << in.message.toStdString();
    SecondCopy::signal(kLoggedIn);
    if (role == QLatin1String("idle")) {
        SecondCopy::heard();
    } else if (role == QLatin1String("saver")) {
        int saved = 0, failed = 0;
        while (!SecondCopy::told()) {
            const QString failure = saveReceipt(saved + failed + 1);
            failure.isEmpty() ? ++saved : ++failed;
            if (saved + failed == 1) SecondCopy::signal(kSaving);
        }
        SecondCopy::signal(QString("saved %1 failed %2").arg(saved).arg(failed).toUtf8());
    } else if (role == QLatin1String("replaced")) {
        SecondCopy::heard();
        SecondCopy::signal(("year: " + saveReceipt(99)).toUtf8());
        QString account;
        try {
            db::Connection c = db::Connection::open(session::accountDbPath());
            db::Transaction tx(c, db::TxMode::Write);
            c.exec("INSERT INTO czyb (user, password) VALUES ('zhang', 'x')");
            tx.commit();
        } catch (const db::DbError& e) {
            account = e.message();
        }
        SecondCopy::signal(("account: " + account).toUtf8());
        SecondCopy::signal(db::ExecAction(session::yearDbPath(),
                                          "UPDATE xtglb SET dwmc='x'") ? "execsql: written" : "execsql: refused");
    } else {
        FAIL() << role.toStdString();
    }
}

class YearLockTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        testenv::DataFolderTest::SetUp();
        ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
        db::Connection::open(yearDb()).exec(
            "INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (1, 'SP1', '螺丝', 0, 0)");
    }
    void TearDown() override {
        db::FolderUse::leave(dataDir());
        testenv::DataFolderTest::TearDown();
    }
    static QStringList rows(const QString& path, const QString& sql) { return admintest::rowsOf(path, sql); }
    QStringList countInfo() { return rows(accountDb(), "SELECT year, EndDate, bz, BakDataName FROM CountInfo"); }
    // Every file of the data folder with its bytes.
    admintest::FolderBytes folder() const { return admintest::bytesOf(dataDir()); }
    admin::YearResult close() { return admin::YearClose(dataDir()).run(QDate(2025, 1, 5), 2024, true); }
    admin::YearResult reopen() { return admin::YearReopen(dataDir()).run(2024, false, "qh_ckgl.mdb"); }
};

// A copy saving in a loop while the other closes the year: the close refuses and changes
// nothing, every save lands in the year database; after the saver logs out the close archives
// all of them, and the reopen is not refused by a document in the next year's file.
TEST_F(YearLockTest, ACloseWhileAnotherCopySavesRefusesAndNoSaveLandsInAWrongFile) {
    SecondCopy saver("saver", programDir(), "YearLockCopy.Run");
    ASSERT_TRUE(saver.waitForLine(kSaving)) << saver.output().toStdString();
    const QStringList yearRow = countInfo();
    const admin::YearResult refused = close();
    EXPECT_EQ(refused.status, admin::YearResult::Status::Failed);
    EXPECT_EQ(refused.message, "年终结转不成功！" + kInUse);
    EXPECT_FALSE(refused.endsProgram);
    EXPECT_EQ(countInfo(), yearRow);
    EXPECT_FALSE(QFile::exists(dataDir() + "/bak2024.mdb"));
    for (const QString& n : QDir(dataDir()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(n.startsWith('~')) << n.toStdString();

    saver.tell("stop");
    ASSERT_EQ(saver.finish(), 0) << saver.output().toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression("saved (\\d+) failed (\\d+)").match(QString::fromUtf8(saver.output()));
    ASSERT_TRUE(m.hasMatch()) << saver.output().toStdString();
    const int saved = m.captured(1).toInt();
    EXPECT_GT(saved, 0);
    EXPECT_EQ(m.captured(2).toInt(), 0);

    ASSERT_TRUE(close().done());
    EXPECT_EQ(rows(dataDir() + "/bak2024.mdb", "SELECT count(*), count(DISTINCT djh) FROM cgb"),
              QStringList(QString("%1|%1").arg(saved)));
    EXPECT_EQ(rows(yearDb(), "SELECT count(*) FROM cgb"), QStringList("0"));
    const admin::YearResult reopened = reopen();
    EXPECT_TRUE(reopened.done()) << reopened.message.toStdString();
    EXPECT_EQ(rows(yearDb(), "SELECT count(*) FROM cgb"), QStringList(QString::number(saved)));
}

// An idle copy logged in: close, reopen, restore and initialisation each refuse with their
// failure message and the reason, and change no file; after it logs out each goes on.
TEST_F(YearLockTest, WhileAnotherCopyIsLoggedInNoOperationReplacesTheFiles) {
    saveReceipt(1);
    const QString backup = programDir() + "/qh_ckgl20240601.BAK";
    ASSERT_TRUE(admin::Backup(dataDir()).run(backup).ok);
    ASSERT_TRUE(close().done());

    const struct {
        const char* name;
        std::function<QString()> run;
        QString refusal;  // the failure message before the reason
    } ops[] = {
        {"close", [&] { return close().message; }, "年终结转不成功！"},
        {"reopen", [&] { return reopen().message; }, "反结转不成功！"},
        {"restore", [&] { return admin::Restore(dataDir()).run(backup).message; }, "操作失败！"},
        {"init", [&] { return admin::DataInit(yearDb(), accountDb(), true).run({}).message; }, "操作失败！"},
    };
    {
        SecondCopy idle("idle", programDir(), "YearLockCopy.Run");
        ASSERT_TRUE(idle.waitForLine(kLoggedIn)) << idle.output().toStdString();
        const admintest::FolderBytes before = folder();
        for (const auto& op : ops) {
            SCOPED_TRACE(op.name);
            const QString message = op.run();
            EXPECT_TRUE(message.startsWith(op.refusal) && message.endsWith(kInUse)) << message.toStdString();
            EXPECT_TRUE(folder() == before) << folder().names.join(' ').toStdString();
        }
        idle.tell("logout");
        ASSERT_EQ(idle.finish(), 0) << idle.output().toStdString();
    }
    // In the order each finds its files: closed, reopened, closed again, restored, initialised.
    EXPECT_TRUE(reopen().done());
    EXPECT_TRUE(close().done());
    const admin::RestoreResult restored = admin::Restore(dataDir()).run(backup);
    EXPECT_TRUE(restored.done()) << restored.message.toStdString();
    EXPECT_EQ(countInfo(), QStringList("2024|2199-01-01|0|"));
    const admin::InitResult initialised = admin::DataInit(yearDb(), accountDb(), true).run({});
    EXPECT_TRUE(initialised.done()) << initialised.message.toStdString();
    EXPECT_EQ(rows(yearDb(), "SELECT count(*) FROM cgb"), QStringList("0"));
}

// A copy whose year database was replaced under it (by a copy the lock did not reach) writes
// into no file: neither the new year database, nor Account.mdb, nor through ExecSql.
TEST_F(YearLockTest, ACopyWhoseFileWasReplacedStoresNothingInAnyFile) {
    SecondCopy other("replaced", programDir(), "YearLockCopy.Run");
    ASSERT_TRUE(other.waitForLine(kLoggedIn)) << other.output().toStdString();
    const QString next = dataDir() + "/next.mdb";
    ASSERT_TRUE(QFile::copy(yearDb(), next));
    db::Connection::open(next).exec("UPDATE xtglb SET dwmc='new file'");
    db::Connection::closeAllPools();
    ASSERT_EQ(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(yearDb()).constData()), 0);
    const admintest::FolderBytes before = folder();

    other.tell("go");
    ASSERT_EQ(other.finish(), 0) << other.output().toStdString();
    const QString out = QString::fromUtf8(other.output());
    EXPECT_TRUE(out.contains("year: " + kInUse)) << out.toStdString();
    EXPECT_TRUE(out.contains("account: " + kInUse)) << out.toStdString();
    EXPECT_TRUE(out.contains("execsql: refused")) << out.toStdString();
    EXPECT_TRUE(folder() == before);
    EXPECT_EQ(rows(yearDb(), "SELECT dwmc FROM xtglb"), QStringList("new file"));
}

// The window side: once the failure's message is closed, the open dialogs and the main window
// close from code and a new login is asked for.
TEST_F(YearLockTest, ACopyWhoseFileWasReplacedAsksForANewLogin) {
    ASSERT_TRUE(testenv::login("system", "", QDate(2024, 6, 1)));
    db::FolderUse::setReplacedHandler([](const QString&) { app::askForNewLogin(); });
    app::MainWindow window;
    window.show();
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(saveReceipt(1).isEmpty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(app::takeNewLoginRequest());

    ASSERT_TRUE(QFile::copy(yearDb(), dataDir() + "/next.mdb"));
    db::Connection::closeAllPools();
    ASSERT_TRUE(QFile::remove(yearDb()));
    ASSERT_TRUE(QFile::rename(dataDir() + "/next.mdb", yearDb()));
    EXPECT_EQ(saveReceipt(2), kInUse);
    for (int i = 0; i < 5 && window.isVisible(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(app::takeNewLoginRequest());
    EXPECT_TRUE(messages.texts().isEmpty());  // closed without the exit question
    db::FolderUse::setReplacedHandler({});

    app::endSession();
    EXPECT_TRUE(session::LoginUser.isEmpty());
    db::FolderLock other(dataDir());
    EXPECT_TRUE(other.takeAlone());
}

}  // namespace
