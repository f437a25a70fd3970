// Data initialisation: what it empties, what the boxes keep, one transaction over both files,
// the refusal on a closed year, and its window.
#include <QCheckBox>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "admin/AdminCommands.h"
#include "admin/AdminTestSupport.h"
#include "admin/DataInit.h"
#include "admin/DataInitDialog.h"
#include "app/MainWindow.h"
#include "core/Session.h"
#include "db/Statement.h"

namespace {

// The boxes as the window shows them, in order, with whether the user can untick them.
const struct {
    const char* caption;
    // Groups marked false are emptied without being named in the set passed to DataInit::run; the
    // tests name only optional ones there.
    bool optional;
} kBoxes[] = {{"采购记录", false},     {"销售记录", false},     {"生产记录", false},  {"领用记录", false},
              {"借入借出记录", false}, {"报损报溢记录", false}, {"仓库调拨记录", false},
              {"货品拆装记录", false}, {"期初信息", false},     {"存取款记录", false},
              {"其它收支记录", false}, {"货品信息", true},      {"货品单位", true},   {"仓库信息", true},
              {"供应商信息", true},    {"客户信息", true},      {"部门信息", true},   {"员工信息", true}};

// Tables that must be empty after a run with every box ticked. pdb and pdb_mx are not among them,
// since those must be kept.
const QStringList kDocumentTables = {"cgb", "cgb_mx", "xsb", "xsb_mx", "scb", "scb_mx", "lyb", "lyb_mx",
                                     "jhb", "jhb_mx", "bsbyb", "bsbyb_mx", "ckdbb", "ckdbb_mx", "czb",
                                     "czhb_mx", "czqb_mx", "ckglb_mx", "qckb", "qckcb", "qcjhb"};

// A fixture that puts at least one row into the tables concerned, so an emptied table can be told
// from one that never held anything, and gives the account file a closed and an open year. The
// tests run DataInit directly or through its window.
class DataInitTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem();
        db::Connection y = db::Connection::open(yearDb());
        db::Transaction t(y, db::TxMode::Write);
        for (const QString& table : kDocumentTables + QStringList{"pdb", "pdb_mx"})
            y.exec("INSERT INTO " + table + " DEFAULT VALUES");
        // dqsl and pjjj are not zero, so a test that keeps the goods can see them reset.
        y.exec("INSERT INTO spxxb (spbh, spmc, dqsl, pjjj) VALUES ('SP1', '螺丝', 5, 1.5)");
        y.exec("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0001', '五金')");
        y.exec("INSERT INTO fz_dwb (dwmc) VALUES ('个')");
        y.exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK1', '总库')");
        y.exec("INSERT INTO wldwb (dwbh, dwmc, dwlx, qkje) VALUES ('G1', '供应商甲', 1, 100), ('K1', '客户乙', 2, 50)");
        // Both kinds share the table and here even the key, so deleting by nkey without dwlx would
        // take the row that an unticked box keeps.
        y.exec("INSERT INTO wldwb_lb (nkey, ntext, dwlx) VALUES ('key0001', '供应商类', 1), ('key0001', '客户类', 2)");
        y.exec("INSERT INTO bmxxb (bmbh, bmmc) VALUES ('BM1', '生产部')");
        y.exec("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG1', '张三')");
        y.exec("UPDATE xtglb SET qybz=1, jews=3, dwmc='启衡'");
        t.commit();
        // The later year recorded first: the latest year goes, whatever the table's order.
        db::Connection a = db::Connection::open(accountDb());
        a.exec("INSERT INTO CountInfo (year, BeginDate, EndDate, bz, BakDataName) VALUES "
               "(2023, '2023-01-01', '2199-01-01', 0, ''), (2022, '2022-01-01', '2022-12-31', 1, 'bak2022.mdb')");
    }
    QString count(const QString& table, const QString& where = {}) {
        return db::Connection::open(yearDb())
            .scalar("SELECT count(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where))
            .toString();
    }
    // The third argument says whether the year in use is open; the test of a closed year passes
    // false and is refused.
    admin::InitResult run(const QSet<QString>& ticked) {
        return admin::DataInit(yearDb(), accountDb(), true).run(ticked);
    }
    // The names of the boxes the user can untick, as run expects them; taking one out keeps that
    // group's data.
    QSet<QString> allTicked() {
        QSet<QString> all;
        for (const admin::InitGroup& g : admin::initGroups())
            if (g.optional) all.insert(g.objectName);
        return all;
    }
};

TEST_F(DataInitTest, EveryBoxTickedLeavesTheStateBeforeSystemStart) {
    // Only the operators' lines are compared, because CountInfo in the same file has to change.
    const QStringList operators = admintest::contentOf(accountDb()).filter("czyb");
    const QStringList layouts = admintest::rowsOf(yearDb(), "SELECT * FROM GridSet ORDER BY rowid");
    const admin::InitResult r = run(allTicked());
    ASSERT_TRUE(r.done()) << r.message;
    EXPECT_EQ(r.message, QString("系统初始化完成！请重启本系统，以使设置生效！"));
    for (const QString& t : kDocumentTables + QStringList{"spxxb", "spxxb_lb", "fz_dwb", "ckglb", "wldwb",
                                                           "wldwb_lb", "bmxxb", "ygxxb"})
        EXPECT_EQ(count(t), QString("0")) << t;
    // Kept: the stock counts, the layouts, the other settings, the operators, the closed year.
    EXPECT_EQ(count("pdb"), QString("1"));
    EXPECT_EQ(count("pdb_mx"), QString("1"));
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT * FROM GridSet ORDER BY rowid"), layouts);
    // Of the values set to 1, 3 and 启衡, only qybz goes back, to 0.
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT qybz, jews, dwmc FROM xtglb"), QStringList({"0|3|启衡"}));
    EXPECT_EQ(admintest::contentOf(accountDb()).filter("czyb"), operators);
    // The 2023 row is gone and the closed 2022 stays, although 2023 was inserted first.
    EXPECT_EQ(admintest::rowsOf(accountDb(), "SELECT year, bz FROM CountInfo"), QStringList({"2022|1"}));
    // The next login stands before system start, which records the year again.
    ASSERT_TRUE(testenv::login("system", "", QDate(2023, 5, 1)));
    EXPECT_EQ(session::QybzFlag, 0);
    EXPECT_TRUE(testenv::startYear(QDate(2023, 5, 1)));
}

TEST_F(DataInitTest, AnUntickedBoxKeepsItsMasterData) {
    QSet<QString> ticked = allTicked();
    ticked.remove("chkhpxx");   // 货品信息
    ticked.remove("chkgysxx");  // 供应商信息
    ASSERT_TRUE(run(ticked).done());
    // The goods stay, but their 5 and 1.5 become 0, as the documents are gone.
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT spmc, dqsl, pjjj FROM spxxb"), QStringList({"螺丝|0|0"}));
    EXPECT_EQ(count("spxxb_lb"), QString("1"));
    EXPECT_EQ(count("ckglb_mx"), QString("0"));
    // Suppliers and customers lie in one table: the unticked box keeps the row with dwlx 1 and its
    // 100 becomes 0, while the customer's row goes.
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT dwmc, dwlx, qkje FROM wldwb"), QStringList({"供应商甲|1|0"}));
    EXPECT_EQ(admintest::rowsOf(yearDb(), "SELECT ntext FROM wldwb_lb"), QStringList({"供应商类"}));
    EXPECT_EQ(count("ckglb"), QString("0"));
    EXPECT_EQ(count("ygxxb"), QString("0"));
}

// Fails the run at its first failure point, then at the second, and so on until one run succeeds.
// After each failure both files must hold what they held before.
TEST_F(DataInitTest, ItIsOneTransactionOverBothFiles) {
    const QStringList year = admintest::contentOf(yearDb());
    const QStringList account = admintest::contentOf(accountDb());
    int failures = 0;
    // There is no upper limit: the loop ends with a run that succeeds, or with an ASSERT, such as
    // the one on fired when a run fails for another reason.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        admin::InitResult r;
        bool fired = false;
        {
            // Armed for the run alone; the block ends before the comparisons, which read the
            // databases too, and fired is read while arm still exists.
            db::FailAt arm(n);
            r = run(allTicked());
            fired = arm.fired();
        }
        // Success only once committed: a failure after the commit (letting the attached file
        // go) leaves the initialised data, reported as done.
        if (r.done()) break;
        ASSERT_TRUE(fired);
        ++failures;
        EXPECT_EQ(r.status, admin::InitResult::Status::Failed);
        EXPECT_TRUE(r.message.startsWith("操作失败！")) << r.message;
        ASSERT_EQ(admintest::contentOf(yearDb()), year);
        ASSERT_EQ(admintest::contentOf(accountDb()), account);
    }
    // A low count would mean that the failures did not reach into the work, for example 0 if the
    // first run succeeded.
    EXPECT_GE(failures, 30);
    EXPECT_EQ(count("cgb"), QString("0"));
    // The connection went back to its pool without the attached file.
    EXPECT_EQ(db::Connection::open(yearDb()).query("PRAGMA database_list").recordCount(), 1);
}

TEST_F(DataInitTest, AClosedYearIsNotInitialised) {
    const QStringList year = admintest::contentOf(yearDb());
    const admin::InitResult r = admin::DataInit(yearDb(), accountDb(), false).run(allTicked());
    EXPECT_EQ(r.status, admin::InitResult::Status::Refused);
    EXPECT_EQ(r.message, QString("该年数据已经结转，无法进行数据初始化！"));
    EXPECT_EQ(admintest::contentOf(yearDb()), year);
    session::OpenYearFlag = 0;
    int dialogs = 0;
    // Counts dialogs, because the refusal must come before the window is opened.
    ui::DialogInterceptor none([&](QDialog&) { ++dialogs; });
    admin::showDataInit(nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(messages.texts(), QStringList({"该年数据已经结转，无法进行数据初始化！"}));
}

// The latest year closed (its archive holds it): its row and both files stay as they are, or
// the next login of that year would open the emptied year file instead of the archive.
TEST_F(DataInitTest, ALatestYearThatIsClosedIsNotInitialised) {
    // The run below still passes true for an open year, so the refusal has to come from this row
    // of CountInfo.
    db::Connection::open(accountDb()).exec("UPDATE CountInfo SET bz=1, BakDataName='bak2023.mdb' WHERE year=2023");
    db::Connection::closeAllPools();
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray year = bytes(yearDb()), account = bytes(accountDb());
    // The lambda gives an empty array for a file it cannot open, and two empty arrays would
    // compare equal.
    ASSERT_FALSE(year.isEmpty());
    const admin::InitResult r = run(allTicked());
    EXPECT_EQ(r.status, admin::InitResult::Status::Refused);
    EXPECT_EQ(r.message, QString("最后一个会计年度已经结转，无法进行数据初始化！"));
    db::Connection::closeAllPools();
    EXPECT_TRUE(bytes(yearDb()) == year);
    EXPECT_TRUE(bytes(accountDb()) == account);
    // An open latest year behind a closed one is initialised as before.
    db::Connection::open(accountDb()).exec("UPDATE CountInfo SET bz=0 WHERE year=2023");
    EXPECT_TRUE(run(allTicked()).done());
    EXPECT_EQ(db::Connection::open(accountDb()).scalar("SELECT group_concat(year) FROM CountInfo").toString(),
              QString("2022"));
}

TEST_F(DataInitTest, TheWindowAsksFirstAndEndsTheProgramAfterwards) {
    app::MainWindow mw;
    mw.show();
    const QStringList year = admintest::contentOf(yearDb());
    int shown = 0;
    {
        // Runs while showDataInit, called below, is waiting in the dialog. An ASSERT leaves only
        // this lambda, and shown is raised after the first one, so a dialog of another type leaves
        // it at 0.
        ui::DialogInterceptor handler([&](QDialog& d) {
            auto* w = qobject_cast<admin::DataInitDialog*>(&d);
            ASSERT_NE(w, nullptr);
            ++shown;
            EXPECT_EQ(w->objectName(), QString("frmxtgl_sjcsh"));
            EXPECT_EQ(w->windowTitle(), QString("数据初始化"));
            EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), QString("注意：系统初始化后，系统将回到初始状态"));
            EXPECT_EQ(w->findChild<QPushButton*>("cmdcsh")->text(), QString("初始化(&I)"));
            EXPECT_EQ(w->findChild<QPushButton*>("cmdtc")->text(), QString("退出(&X)"));
            // findChildren follows the order of the child objects, so the loop checks the order of
            // the boxes against kBoxes as well.
            const QList<QCheckBox*> boxes = w->findChildren<QCheckBox*>();
            ASSERT_EQ(boxes.size(), 18);
            for (int i = 0; i < 18; ++i) {
                EXPECT_EQ(boxes[i]->text(), QString(kBoxes[i].caption));
                EXPECT_TRUE(boxes[i]->isChecked());
                EXPECT_EQ(boxes[i]->isEnabled(), kBoxes[i].optional) << kBoxes[i].caption;
            }
            // No: nothing changes and the window stays.
            messages.answer(ui::Answer::No);
            // The question is put and answered within the click, so the answer has to be set
            // beforehand.
            QTest::mouseClick(w->findChild<QPushButton*>("cmdcsh"), Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList({"数据初始化前请先备份数据！确定初始化吗？"}));
            EXPECT_EQ(messages.messages()[0].icon, ui::Icon::Information);
            EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
            EXPECT_EQ(admintest::contentOf(yearDb()), year);
            EXPECT_EQ(w->result(), 0);
            // Unticked after the question was answered with No, so the second click shows that the
            // window passes its boxes on: bmxxb keeps its one row while cgb is emptied.
            w->box("chkbmxx")->setChecked(false);  // 部门信息 kept
            messages.answer(ui::Answer::Yes);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdcsh"), Qt::LeftButton);
        });
        admin::showDataInit(&mw);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages.last(), QString("系统初始化完成！请重启本系统，以使设置生效！"));
    EXPECT_FALSE(mw.isVisible());  // closed without the exit question
    EXPECT_FALSE(messages.texts().contains("确定退出本系统吗？"));
    EXPECT_EQ(count("bmxxb"), QString("1"));
    EXPECT_EQ(count("cgb"), QString("0"));
}

}  // namespace
