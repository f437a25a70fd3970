/*
 * Checks the login at three levels. The plain functions are called first, on databases that a
 * fixture lays out in a data folder: they read the operators, the credentials and the settings,
 * and write what they find into the session globals. The window tests then drive the dialog by
 * mouse and keyboard over the same databases and look at its result, the recorded messages, the
 * focus and those same globals. The last test covers the lock that keeps a second copy off the
 * same data folder. Rows are written before the call or the dialog that is to read them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Login.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "core/Session.h"
#include "app/Startup.h"
#include "db/Connection.h"
#include "db/Password.h"
#include "support/TestEnv.h"

namespace {

// Lets a test add rows to the account and year databases before the code under test opens them.
// Each helper keeps its connection in a local variable, so none of them outlives the helper that
// opened it.
class LoginTest : public testenv::DataFolderTest {
protected:
    // The stored password is scrambled together with the user name, so the same password gives a
    // row that fits this operator and no plain text can be compared with it. `xm` is a QVariant so
    // that a test can leave the column NULL.
    void addOperator(const QString& user, const QString& password, const QVariant& xm) {
        db::Connection c = db::Connection::open(accountDb());
        c.exec("INSERT INTO czyb (user, password, xm, bz) VALUES (?, ?, ?, '')",
               {user, db::PwdScramble(user, password), xm});
    }
    // The tests pass `bz` 1 with an archive name for a closed year, and `bz` 0 with a null `bak`
    // for the year still open.
    void addYear(int year, const QString& begin, const QString& end, int bz, const QVariant& bak) {
        db::Connection c = db::Connection::open(accountDb());
        c.exec("INSERT INTO CountInfo (year, BeginDate, EndDate, bz, BakDataName) VALUES (?, ?, ?, ?, ?)",
               {year, begin, end, bz, bak});
    }
    // Takes a whole statement, since the tests need to change the settings row, to empty a column
    // and to delete the row altogether.
    void setSettings(const QString& sql) {
        db::Connection c = db::Connection::open(yearDb());
        c.exec(sql);
    }
};

// "zhang" is added before "li", so a list sorted by name would fail here. The NULL `xm` of "li"
// does not drop it from the list, and a database that is not there gives an empty list.
TEST_F(LoginTest, OperatorNamesInIdOrder) {
    addOperator("zhang", "abc", "张三");
    addOperator("li", "", QVariant());
    EXPECT_EQ(app::operatorNames(accountDb()), QStringList({"system", "zhang", "li"}));
    EXPECT_TRUE(app::operatorNames(dataDir() + "/missing.mdb").isEmpty());
}

// Spaces around name and password are ignored, so three spaces count as the empty password of
// "system". A password is good for its own operator only: "abc" opens "zhang" but not "system".
// The entry with quotes is compared as text and finds nobody.
TEST_F(LoginTest, CredentialsCheckTrimsAndBindsNameToPassword) {
    addOperator("zhang", "abc", "张三");
    struct {
        const char* name;
        const char* password;
        bool found;
    } cases[] = {
        {"system", "", true},       {"system", "   ", true},  {" system ", "", true},
        {"system", "x", false},     {"zhang", "abc", true},   {"zhang", "  abc ", true},
        {"zhang", "ab", false},     {"zhang", "", false},     {"system", "abc", false},
        {"nobody", "", false},      {"zhang", "abc' OR '1'='1", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + "/" + k.password);
        EXPECT_EQ(app::checkCredentials(accountDb(), k.name, k.password).found, k.found);
    }
    // "system" is in the table from the start, so the first operator added gets id 2.
    const app::OperatorRow row = app::checkCredentials(accountDb(), "zhang", "abc");
    EXPECT_EQ(row.id, QString("2"));
    EXPECT_EQ(row.xm.toString(), QString("张三"));
    EXPECT_FALSE(app::checkCredentials(dataDir() + "/missing.mdb", "system", "").found);
}

// Goes through four states: the row as installed, a row with an empty column, no row, and no
// database. `jews` tells them apart, being 2 as installed, 0 when NULL and 4 as the fallback.
TEST_F(LoginTest, SettingsReadWithTheirFallbacks) {
    app::SystemSettings s = app::readSystemSettings(yearDb());
    EXPECT_EQ(s.qybz, 0);
    EXPECT_EQ(s.jews, 2);
    EXPECT_EQ(s.xsws, 2);

    setSettings("UPDATE xtglb SET qybz = 1, jews = NULL, xsws = 3");
    s = app::readSystemSettings(yearDb());
    EXPECT_EQ(s.qybz, 1);
    EXPECT_EQ(s.jews, 0);  // an empty column gives 0, not the fallback
    EXPECT_EQ(s.xsws, 3);

    setSettings("DELETE FROM xtglb");
    s = app::readSystemSettings(yearDb());
    EXPECT_EQ(s.qybz, 0);
    EXPECT_EQ(s.jews, 4);
    EXPECT_EQ(s.xsws, 2);

    // No such database exists, and the result is the same as for a table without a row.
    s = app::readSystemSettings(dataDir() + "/bak2030.mdb");
    EXPECT_EQ(s.qybz, 0);
    EXPECT_EQ(s.jews, 4);
    EXPECT_EQ(s.xsws, 2);
}

// Name, password and `xm` all carry spaces here, and the session must hold them trimmed. The
// decimals 3 and 1 differ from both the installed values and the fallbacks, so they can only come
// from the row.
TEST_F(LoginTest, LoginSetsTheSessionValues) {
    setSettings("UPDATE xtglb SET qybz = 1, jews = 3, xsws = 1");
    addOperator("zhang", "abc", "  张三 ");
    const app::LoginOutcome out = app::performLogin(" zhang ", " abc", QDate(2024, 3, 5));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(session::LoginUser, QString("zhang"));
    EXPECT_EQ(session::LoginCzyId, QString("2"));
    EXPECT_EQ(session::LoginCzyXm, QString("张三"));
    EXPECT_EQ(session::LoginYwrq, QDate(2024, 3, 5));
    EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(session::OpenYearFlag, 1);
    // No year has been added to CountInfo, so there is no last closed year to report.
    EXPECT_EQ(session::CountYear, 0);
    EXPECT_EQ(session::QybzFlag, 1);
    EXPECT_EQ(session::JeDecimals, 3);
    EXPECT_EQ(session::SlDecimals, 1);
}

// One closed year, 2023-01-03 to 2023-12-30, and two dates: 2024-01-05 lies after it and opens the
// year database, 2023-05-01 lies within it and selects the archive.
TEST_F(LoginTest, ClosedYearSessionsTakeTheArchiveOrItsFallbacks) {
    addYear(2023, "2023-01-03", "2023-12-30", 1, "bak2023.mdb");
    // The day after the close, before the next start: the year database, not started.
    app::LoginOutcome out = app::performLogin("system", "", QDate(2024, 1, 5));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(session::CountYear, 2023);
    EXPECT_EQ(session::OpenYearFlag, 1);
    EXPECT_EQ(session::QybzFlag, 0);

    // Inside the closed year, whose archive is missing here: the settings fall back.
    session::reset();
    // The session was cleared just before, so nothing left by the first login can satisfy these
    // checks. JeDecimals 4 shows the fallback at work, as the year database would have given 2.
    out = app::performLogin("system", "", QDate(2023, 5, 1));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(session::DbFileName, QString("bak2023.mdb"));
    EXPECT_EQ(session::OpenYearFlag, 0);
    EXPECT_EQ(session::CountYear, 2023);
    EXPECT_EQ(session::QybzFlag, 0);
    EXPECT_EQ(session::JeDecimals, 4);
    EXPECT_EQ(session::SlDecimals, 2);
}

TEST_F(LoginTest, RefusalsKeepTheYearButARefusedDateLeavesTheOperatorSet) {
    app::LoginOutcome out = app::performLogin("system", "wrong", QDate(2024, 3, 5));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, QString("登录信息输入错误，请重新输入！"));
    // Wrong credentials stop the login before the operator is noted, unlike the refused date
    // below.
    EXPECT_TRUE(session::LoginUser.isEmpty());

    // The open year begins on 2024-01-02, so 2023-12-31 falls before it. The operator and the date
    // are already in the session when the date is refused, while CountYear is still 0.
    addYear(2024, "2024-01-02", "2199-01-01", 0, QVariant());
    out = app::performLogin("system", "", QDate(2023, 12, 31));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, QString("该登录日期无效，无法登录！"));
    EXPECT_EQ(session::LoginUser, QString("system"));
    EXPECT_EQ(session::LoginYwrq, QDate(2023, 12, 31));
    EXPECT_EQ(session::CountYear, 0);
}

// ---- the window ------------------------------------------------------------------------------

class LoginWindowTest : public LoginTest {
protected:
    // The dialog is often the last window to close; without this its closing would ask the
    // application to quit in the middle of the run.
    void SetUp() override {
        LoginTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Waits until the dialog is active, because QApplication::focusWidget() and the key events
    // sent to it mean nothing before that.
    void open(app::LoginDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Returns a value, so it cannot use a gtest ASSERT; a missing widget is reported by its name
    // and null is returned.
    template <class T> T* get(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(LoginWindowTest, NewInstallationLogsInAsSystemWithAnEmptyPassword) {
    app::LoginDialog d;
    EXPECT_EQ(d.objectName(), QString("frmload"));
    EXPECT_EQ(d.windowTitle(), QString("系统登录"));
    open(d);
    auto* user = get<QComboBox>(d, "cboyhm");
    EXPECT_EQ(user->count(), 1);
    EXPECT_EQ(user->currentText(), QString("system"));
    EXPECT_EQ(get<QDateEdit>(d, "dtpdlrq")->date(), QDate::currentDate());
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>(d, "txtmm"));
    EXPECT_EQ(get<QLineEdit>(d, "txtmm")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(get<QPushButton>(d, "cmdqd")->text(), QString("确 定(&O)"));
    EXPECT_EQ(get<QPushButton>(d, "cmdtc")->text(), QString("退 出(&X)"));

    QTest::mouseClick(get<QPushButton>(d, "cmdqd"), Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(session::LoginUser, QString("system"));
    EXPECT_EQ(session::LoginYwrq, QDate::currentDate());

    // The main window is built after the login, and its status bar must show the date and the
    // operator that the login left in the session.
    app::MainWindow mw;
    EXPECT_EQ(mw.objectName(), QString("MDIfrmmain"));
    EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理"));
    const QDate t = QDate::currentDate();
    EXPECT_EQ(get<QLabel>(mw, "stb1_2")->text(),
              QString("业务日期：%1年%2月%3日").arg(t.year()).arg(t.month()).arg(t.day()));
    EXPECT_EQ(get<QLabel>(mw, "stb1_3")->text(), QString("当前用户：system"));
}

// The rejected text stays in the box but wholly selected, so the next key typed replaces it.
TEST_F(LoginWindowTest, WrongPasswordKeepsTheWindowWithTheFocusInThePassword) {
    app::LoginDialog d;
    open(d);
    auto* pw = get<QLineEdit>(d, "txtmm");
    QTest::keyClicks(pw, "secret");
    QTest::mouseClick(get<QPushButton>(d, "cmdqd"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"登录信息输入错误，请重新输入！"}));
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(pw->text(), QString("secret"));
    EXPECT_EQ(QApplication::focusWidget(), pw);
    EXPECT_EQ(pw->selectedText(), QString("secret"));
}

TEST_F(LoginWindowTest, InvalidDateIsRefused) {
    addYear(2024, "2024-01-02", "2199-01-01", 0, QVariant());
    app::LoginDialog d;
    open(d);
    // This is the EndDate of the open year itself, and it is refused too.
    get<QDateEdit>(d, "dtpdlrq")->setDate(QDate(2199, 1, 1));
    QTest::mouseClick(get<QPushButton>(d, "cmdqd"), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"该登录日期无效，无法登录！"}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), int(QDialog::Accepted));
}

TEST_F(LoginWindowTest, EnterInThePasswordLogsIn) {
    app::LoginDialog d;
    open(d);
    QTest::keyClick(get<QLineEdit>(d, "txtmm"), Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// Enter in the date only moves the focus to the OK button; the second Enter goes to that button
// and logs in. In the password box one Enter is enough.
TEST_F(LoginWindowTest, EnterInTheDateMovesToOkAndASecondEnterLogsIn) {
    app::LoginDialog d;
    open(d);
    auto* date = get<QDateEdit>(d, "dtpdlrq");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), get<QPushButton>(d, "cmdqd"));
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// A date typed into 日期 stays there, however the keyboard reached it from the password box
// (the tab order runs 密码, 确定, 退出, 用户名, 日期), and the login takes it.
TEST_F(LoginWindowTest, ADateTypedIntoTheDateStaysThereAndTheLoginTakesIt) {
    // The first case walks the whole tab order forward, the others step back once. The typed texts
    // cover the full form, a month and day without leading zeros, and digits without separators.
    struct {
        QList<Qt::Key> keys;
        const char* typed;
        QDate date;
    } cases[] = {
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, "2024-12-31", {2024, 12, 31}},
        {{Qt::Key_Backtab}, "2024-1-5", {2024, 1, 5}},
        {{Qt::Key_Backtab}, "20241231", {2024, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        app::LoginDialog d;
        open(d);
        auto* pw = get<QLineEdit>(d, "txtmm");
        ASSERT_EQ(QApplication::focusWidget(), pw);
        // Each key goes to whatever has the focus at that moment, so the walk follows the real tab
        // order.
        for (Qt::Key k : c.keys) QTest::keyClick(QApplication::focusWidget(), k);
        auto* date = get<QDateEdit>(d, "dtpdlrq");
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(date->date(), c.date);
        // The password box had the focus at first; it must not have caught any of the typed
        // digits.
        EXPECT_EQ(pw->text(), QString());
        ASSERT_EQ(QApplication::focusWidget(), date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), get<QPushButton>(d, "cmdqd"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(session::LoginYwrq, c.date);
    }
}

// The session stays without an operator, which shows that leaving does not pass through the login.
TEST_F(LoginWindowTest, ExitClosesWithoutLogin) {
    app::LoginDialog d;
    open(d);
    QTest::mouseClick(get<QPushButton>(d, "cmdtc"), Qt::LeftButton);
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_TRUE(session::LoginUser.isEmpty());
}

// ---- one running copy --------------------------------------------------------------------------

TEST(RunningCopyTest, SecondCopyOnTheSameDataFolderIsRefused) {
    // This test has no fixture, so it sets up its own recorder for the refusal messages.
    ui::MessageRecorder messages;
    QTemporaryDir program;
    QTemporaryDir locks;
    const QString dataDir = program.filePath("data");
    // Before the first start the data folder does not exist yet.
    std::unique_ptr<QLockFile> first = app::lockRunningCopy(dataDir, nullptr, locks.path());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_TRUE(QDir().mkpath(dataDir));

    // `first` still holds the lock here. Each refusal returns null and adds one message, three in
    // all.
    EXPECT_EQ(app::lockRunningCopy(dataDir, nullptr, locks.path()), nullptr);
    // The same folder reached through a link, or spelt otherwise, is the same installation.
    const QString link = locks.filePath("program-link");
    ASSERT_TRUE(QFile::link(program.path(), link));
    EXPECT_EQ(app::lockRunningCopy(link + "/data", nullptr, locks.path()), nullptr);
    EXPECT_EQ(app::lockRunningCopy(program.path() + "/./data/", nullptr, locks.path()), nullptr);
    EXPECT_EQ(messages.texts(), QStringList({"程序已经运行！", "程序已经运行！", "程序已经运行！"}));

    // Another data folder is another installation.
    QTemporaryDir other;
    EXPECT_NE(app::lockRunningCopy(other.path(), nullptr, locks.path()), nullptr);

    // Destroying the QLockFile releases the lock. The folder can then be locked again, even by way
    // of the link, and the message count stays at three.
    first.reset();
    EXPECT_NE(app::lockRunningCopy(link + "/data", nullptr, locks.path()), nullptr);
    EXPECT_EQ(messages.texts().size(), 3);
}

}  // namespace
