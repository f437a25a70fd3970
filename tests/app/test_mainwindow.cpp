/*
 * Runs the main window on a logged-in session and checks its frame, menus, child windows, closing
 * and help. The session globals decide what a new window shows, so tests that need another
 * operator or state set them before they build the window. Menu actions are found by object name
 * and triggered as a user would; child forms are opened through ShowChildForm or the navigation
 * screen. Message boxes are recorded and answered in advance, and other dialogs are intercepted,
 * so nothing waits for a user.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QFile>
#include <QTest>
#include <QUrl>

#include "admin/AdminCheck.h"
#include "core/Commands.h"
#include "app/MainWindow.h"
#include "app/Menu.h"
#include "app/Navigation.h"
#include "core/Session.h"
#include "app/Shell.h"
#include "support/TestEnv.h"

namespace {

// Records the addresses handed to the desktop instead of opening them.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its method name, so "open" must stay the name of a slot. That is why
    // the class needs Q_OBJECT and the moc file included at the end.
    UrlCatcher() {
        for (const char* s : {"http", "https", "file"}) QDesktopServices::setUrlHandler(s, this, "open");
    }
    // The handlers apply to the whole process and point to this object, so they must go when it
    // does.
    ~UrlCatcher() override {
        for (const char* s : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

// The 48 entries disabled before the system is started.
const QStringList kDisabledBeforeStart = {
    "ckgl_rkgl_cgrk", "ckgl_rkgl_xsth", "ckgl_rkgl_scrk", "ckgl_rkgl_lyth", "ckgl_rkgl_jchr",
    "ckgl_rkgl_jr", "ckgl_ckgl_xsck", "ckgl_ckgl_cgth", "ckgl_ckgl_lyck", "ckgl_ckgl_jrhc",
    "ckgl_ckgl_jc", "ckgl_bsby", "ckgl_spcz", "ckgl_ckdb", "ckgl_kcpd",
    "bbcx_cgbb_spcgmxb", "bbcx_cgbb_spcghzb", "bbcx_cgbb_spcgph", "bbcx_cgbb_gysghhzb",
    "bbcx_cgbb_gysghmxb", "bbcx_cgbb_gysghph", "bbcx_cgbb_ygcghzb", "bbcx_cgbb_ygcgmxb",
    "bbcx_cgbb_ygcgph", "bbcx_xsbb_xslrtj", "bbcx_xsbb_spxsmxb", "bbcx_xsbb_spxshzb",
    "bbcx_xsbb_spxsph", "bbcx_xsbb_khxshzb", "bbcx_xsbb_khxsmxb", "bbcx_xsbb_khxsph",
    "bbcx_xsbb_ygxshzb", "bbcx_xsbb_ygxsmxb", "bbcx_xsbb_ygxsph", "bbcx_ckbb_ckdbhzb",
    "bbcx_ckbb_ckdbmxb", "bbcx_ckbb_spczhzb", "bbcx_ckbb_spczmxb", "bbcx_ckbb_spsyhzb",
    "bbcx_ckbb_spsymxb", "bbcx_qtbb_bmschzb", "bbcx_qtbb_bmscmxb", "bbcx_qtbb_spschzb",
    "bbcx_qtbb_bmlyhzb", "bbcx_qtbb_bmlymxb", "bbcx_qtbb_splyhzb", "bbcx_qtbb_jrjchzb",
    "bbcx_qtbb_jrjcmxb"};

// Gives each test a prepared data folder and a login as "system" with a fixed business date, which
// the status bar texts depend on.
class MainWindowTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        loginAsSystem(QDate(2024, 3, 5));
    }
    // Searches the menus at any depth. A missing action is reported by name and returned as null.
    QAction* action(app::MainWindow& mw, const QString& name) {
        QAction* a = mw.menuBar()->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }
    // Separators are written as "-", so a comparison covers the grouping of the entries as well as
    // their order.
    QStringList captionsOf(QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QString("-") : a->text());
        return out;
    }
};

// Covers the fixed texts of the frame and, once the window is on the screen, how the status bar
// panels share its width.
TEST_F(MainWindowTest, TitleStatusBarAndMenuBar) {
    app::MainWindow mw;
    EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理"));
    EXPECT_EQ(mw.findChild<QLabel*>("stb1_2")->text(), QString("业务日期：2024年3月5日"));
    EXPECT_EQ(mw.findChild<QLabel*>("stb1_3")->text(), QString("当前用户：system"));
    EXPECT_FALSE(mw.findChild<QLabel*>("stb1_1")->text().isEmpty());
    // The panels are 8500, 4000 and 3000 twips wide in a window wide enough for them, and give
    // way in a narrower one instead of holding it wide.
    mw.setGeometry(0, 0, 1200, 700);
    mw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    // At 15 twips to the pixel, 8500 gives 566.7, 4000 gives 266.7 and 3000 gives 200. Together
    // they need 1034 pixels, which a window 1200 wide can hold.
    const int widths[] = {567, 267, 200};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mw.findChild<QLabel*>(QString("stb1_%1").arg(i + 1))->width(), widths[i]) << i;
    // 700 pixels is less than the panels' 1034, so the window reaches this width only if they can
    // shrink.
    mw.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(mw.width(), 700);

    QStringList bar;
    for (QAction* a : mw.menuBar()->actions()) bar << a->text();
    EXPECT_EQ(bar, QStringList({"系统管理", "仓库管理", "报表/查询", "基本信息", "帮助"}));
    EXPECT_EQ(captionsOf(mw.menuBar()->findChild<QMenu*>("xtgl")),
              QStringList({"系统启用", "-", "数据初始化", "数据备份", "系统恢复", "-", "操作员管理", "密码修改",
                           "系统设置", "导航界面", "-", "年终结转", "反结转", "-", "退出系统"}));
    EXPECT_EQ(captionsOf(mw.menuBar()->findChild<QMenu*>("bz")),
              QStringList({"访问启衡网站", "-", "关于软件...", "帮助"}));
    EXPECT_EQ(captionsOf(mw.menuBar()->findChild<QMenu*>("jbxx_qtgl")),
              QStringList({"部门管理", "员工管理", "货品单位管理"}));
    EXPECT_EQ(action(mw, "ckgl_bsby")->text(), QString("报损/报溢"));
    EXPECT_EQ(action(mw, "bbcx_kcmxbb")->text(), QString("库存明细报表"));
    // The navigation screen opens with the main window, and its entry carries the check mark while
    // it is open.
    EXPECT_TRUE(action(mw, "xtgl_dhjm")->isChecked());
}

// The document menus: one item per kind (damage and overflow one item), in the menus' order.
TEST_F(MainWindowTest, TheStockMenusHoldTheDocumentKinds) {
    app::MainWindow mw;
    // Works like captionsOf but lists object names. The captions are what the user reads; the
    // names are what the menu table and the commands go by, so both have to be in the right place.
    const auto namesOf = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << (a->isSeparator() ? QString("-") : a->objectName());
        return out;
    };
    QMenu* ckgl = mw.menuBar()->findChild<QMenu*>("ckgl");
    ASSERT_NE(ckgl, nullptr);
    EXPECT_EQ(captionsOf(ckgl), QStringList({"入库管理", "出库管理", "-", "报损/报溢", "货品拆装", "仓库调拨", "库存盘点"}));
    EXPECT_EQ(namesOf(ckgl), QStringList({"ckgl_rkgl", "ckgl_ckgl", "-", "ckgl_bsby", "ckgl_spcz", "ckgl_ckdb", "ckgl_kcpd"}));
    QMenu* in = mw.menuBar()->findChild<QMenu*>("ckgl_rkgl");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(captionsOf(in), QStringList({"采购进货入库", "销售退货入库", "生产产品入库", "领用退货入库", "借出还入", "借入"}));
    EXPECT_EQ(namesOf(in), QStringList({"ckgl_rkgl_cgrk", "ckgl_rkgl_xsth", "ckgl_rkgl_scrk", "ckgl_rkgl_lyth",
                                        "ckgl_rkgl_jchr", "ckgl_rkgl_jr"}));
    QMenu* out = mw.menuBar()->findChild<QMenu*>("ckgl_ckgl");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(captionsOf(out), QStringList({"销售提货出库", "采购退货出库", "领用出库", "借入还出", "借出"}));
    EXPECT_EQ(namesOf(out), QStringList({"ckgl_ckgl_xsck", "ckgl_ckgl_cgth", "ckgl_ckgl_lyck", "ckgl_ckgl_jrhc",
                                         "ckgl_ckgl_jc"}));
    // Each is an entry of the menu table, disabled until the system is started.
    for (const char* name : {"ckgl_rkgl_cgrk", "ckgl_ckgl_jc", "ckgl_bsby", "ckgl_kcpd"}) {
        // The table's own record is checked here, not the action built from it.
        const app::MenuEntry* e = app::findMenuEntry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->kind, app::MenuEntry::Kind::Item) << name;
        EXPECT_EQ(e->beforeStart, app::MenuEntry::State::Off) << name;
        EXPECT_EQ(e->afterStart, app::MenuEntry::State::On) << name;
        EXPECT_EQ(e->guard, app::MenuEntry::Guard::None) << name;
    }
}

// Builds one window for each value of the started flag and compares every entry of the menu table
// with the state expected for it. The flag is set first, because the window under test must be
// built with it.
TEST_F(MainWindowTest, MenuStateBeforeAndAfterSystemStart) {
    for (short started : {0, 1}) {
        SCOPED_TRACE(started);
        session::QybzFlag = started;
        app::MainWindow mw;
        int items = 0;
        for (const app::MenuEntry& e : app::menuEntries()) {
            QAction* a = action(mw, e.name);
            if (!a) continue;
            ++items;
            bool visible = true, enabled = true;
            if (!started && kDisabledBeforeStart.contains(e.name)) enabled = false;
            // These two entries change places: before the start 系统启用 is shown and 数据初始化 hidden,
            // afterwards it is the other way round. A hidden entry is disabled as well.
            if (!started && e.name == "xtgl_sjcsh") visible = enabled = false;
            if (started && e.name == "xtgl_xtqy") visible = enabled = false;
            EXPECT_EQ(a->isVisible(), visible) << e.name.toStdString();
            EXPECT_EQ(a->isEnabled(), enabled) << e.name.toStdString();
        }
        // The loop runs over the table itself and would not notice an entry missing from it; the
        // fixed count does.
        EXPECT_EQ(items, 99);
    }
    int disabled = 0;
    for (const app::MenuEntry& e : app::menuEntries())
        if (e.beforeStart == app::MenuEntry::State::Off) ++disabled;
    // Counts in the table what the list at the top names, so an entry switched off in the table
    // cannot go unlisted.
    EXPECT_EQ(disabled, 48);
}

// The session is on a closed year, yet its started value is 1. The menus go by that value: 系统启用 is
// hidden and the stock entries are enabled.
TEST_F(MainWindowTest, ClosedYearSessionGetsTheMenusOfItsStartedValue) {
    session::OpenYearFlag = 0;
    session::DbFileName = "bak2023.mdb";
    session::QybzFlag = 1;
    app::MainWindow mw;
    EXPECT_FALSE(action(mw, "xtgl_xtqy")->isVisible());
    EXPECT_TRUE(action(mw, "ckgl_rkgl_cgrk")->isEnabled());
}

TEST_F(MainWindowTest, AdministratorEntriesRefuseOtherOperators) {
    const QStringList adminOnly = {"xtgl_xtqy", "xtgl_czygl", "xtgl_sjhf", "xtgl_sjcsh", "xtgl_xtsz", "xtgl_nzjz"};
    const QStringList everyone = {"xtgl_sjbf", "xtgl_mmxg", "jbxx_khgl", "bbcx_kcmxbb", "ckgl_kcpd"};
    // The comparison with the administrator's name is case-sensitive, so "SYSTEM" is refused the
    // ordinary administrator entries. The reopening of a year accepts "system" and "SYSTEM" but
    // not "System", so it is not simply a comparison that ignores case.
    struct {
        const char* user;
        bool admin;
        bool reopen;
    } users[] = {{"system", true, true}, {"SYSTEM", false, true}, {"System", false, false}, {"zhang", false, false}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.user);
        session::LoginUser = u.user;
        for (const QString& name : adminOnly) {
            // Cleared before each entry, so that the texts compared below belong to this call
            // alone.
            messages.clear();
            EXPECT_EQ(app::menuGuardPasses(name, nullptr), u.admin) << name.toStdString();
            EXPECT_EQ(messages.texts(), u.admin ? QStringList() : QStringList({"无此功能权限！"}));
        }
        for (const QString& name : everyone) {
            messages.clear();
            EXPECT_TRUE(app::menuGuardPasses(name, nullptr)) << name.toStdString();
            EXPECT_TRUE(messages.texts().isEmpty());
        }
        messages.clear();
        EXPECT_EQ(app::menuGuardPasses("xtgl_fjz", nullptr), u.reopen);
    }
}

// The guard must act when the menu action is triggered, before any window is made.
TEST_F(MainWindowTest, RefusedEntryOpensNothing) {
    session::LoginUser = "zhang";
    app::MainWindow mw;
    int dialogs = 0;
    // Counts a dialog that should not appear and rejects it at once, so that it fails the test and
    // does not block it.
    ui::DialogInterceptor guard([&](QDialog& d) { ++dialogs; d.reject(); });
    // The navigation screen is already a child window, so the number is compared with its earlier
    // value and not with zero.
    const int children = mw.mdiArea()->subWindowList().size();
    action(mw, "xtgl_czygl")->trigger();
    action(mw, "xtgl_xtsz")->trigger();
    EXPECT_EQ(messages.texts(), QStringList({"无此功能权限！", "无此功能权限！"}));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(mw.mdiArea()->subWindowList().size(), children);
}

// ShowChildForm is given a form name and a factory. The factory may run only when no window of
// that name is open; otherwise the open one is returned and brought to the front with its contents
// untouched.
TEST_F(MainWindowTest, ShowChildFormOpensOnceAndRaisesTheOpenWindowUnchanged) {
    app::MainWindow mw;
    mw.show();
    int created = 0;
    // Counts its calls, which tells a newly made form from one found open.
    auto make = [&] {
        ++created;
        auto* w = new QLineEdit;
        w->setWindowTitle("测试窗口");
        return w;
    };
    auto* first = qobject_cast<QLineEdit*>(app::ShowChildForm(&mw, "frmtest_list", make));
    ASSERT_NE(first, nullptr);
    // The factory sets no object name; ShowChildForm does, and it finds the form again by it.
    EXPECT_EQ(first->objectName(), QString("frmtest_list"));
    auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    first->setText("kept");

    // Puts another form in front, so that the next call really has something to raise.
    app::ShowChildForm(&mw, "frmtest_other", make);
    EXPECT_NE(mw.mdiArea()->activeSubWindow(), sub);
    QWidget* again = app::ShowChildForm(&mw, "frmtest_list", make);
    EXPECT_EQ(again, first);
    // Two forms made in three calls: the third call found the first form.
    EXPECT_EQ(created, 2);
    EXPECT_EQ(first->text(), QString("kept"));
    EXPECT_EQ(mw.mdiArea()->activeSubWindow(), sub);

    sub->close();
    // A deletion put off until the event loop runs has to be carried out by hand here, or the
    // closed form could still be found by its name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* fresh = qobject_cast<QLineEdit*>(app::ShowChildForm(&mw, "frmtest_list", make));
    // After the close the same name makes a third form, and its empty text shows that nothing of
    // the first one was kept.
    EXPECT_EQ(created, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->text().isEmpty());
}

// Opened maximised; restored, it takes its designed 10905 × 6555 twips, centred on the screen.
TEST_F(MainWindowTest, RestoredTheMainWindowTakesItsDesignedSizeCentred) {
    app::MainWindow mw;
    mw.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    mw.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(mw.windowState(), Qt::WindowNoState);
    const QRect outer = mw.frameGeometry();
    // 10905 / 15 = 727 and 6555 / 15 = 437. The designed size is that of the whole window, so it
    // is compared with the frame and not with the client area.
    EXPECT_EQ(outer.size(), QSize(727, 437));
    const QRect screen = mw.screen()->availableGeometry();
    // Halving an odd width or height rounds, so the centres may lie one pixel apart.
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
    // On a real display with CKGL_SCREENSHOTS set: the screen as the user sees it.
    const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS");
    if (!dir.isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTest::qWait(600);  // the window manager frames the window
        EXPECT_TRUE(mw.screen()->grabWindow(0).save(dir + "/mainwindow_restored_screen.png"));
    }
}

// A maximised child names itself in the title while it is in front; the navigation screen in
// front leaves the program's name alone.
TEST_F(MainWindowTest, TheTitleNamesTheMaximisedChildOnlyWhileItIsInFront) {
    app::MainWindow mw;
    mw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    // The form's title is set inside the factory, so it is already there when the form is placed
    // in the main window.
    QWidget* child = app::ShowChildForm(&mw, "frmbbcx_xsbb_spxsph", [] {
        auto* w = new QWidget;
        w->setWindowTitle("商品销售排行");
        return w;
    });
    ASSERT_NE(child, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理 - [商品销售排行]"));
    QMdiSubWindow* nav = qobject_cast<QMdiSubWindow*>(mw.navigation()->parentWidget());
    ASSERT_NE(nav, nullptr);
    // A second round shows that the title follows each change of the front window and not just the
    // first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mw.mdiArea()->setActiveSubWindow(nav);
        QApplication::processEvents();
        EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理"));
        mw.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        QApplication::processEvents();
        EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理 - [商品销售排行]"));
    }
    // The maximised child behind writes the title itself when its own title changes: the
    // program's name comes back while the navigation screen stays in front.
    mw.mdiArea()->setActiveSubWindow(nav);
    QApplication::processEvents();
    // The title changes while the child is behind. It must not show now, but the new text must be
    // there once the child is in front again.
    child->setWindowTitle("商品销售排行榜");
    QApplication::processEvents();
    EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理"));
    mw.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理 - [商品销售排行榜]"));
}

// Each child opens maximised and is then restored. Whatever size it had, the result must be at
// least half the area each way, no larger than the area, and wholly inside it.
TEST_F(MainWindowTest, AChildRestoredFromMaximisedComesBackAtAUsableSize) {
    app::MainWindow mw;
    mw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    const QSize area = mw.mdiArea()->viewport()->size();
    // With a very low area the halves and tenths below would leave no room for a window frame.
    ASSERT_GT(area.height(), 200);
    struct Case {
        const char* form;
        QSize own;  // the size the window gave itself; empty: none
    };
    // The four cases are a window with no size of its own, one that fits, one far too small (120
    // by 40, which must grow to half the area) and one far too large (5000 by 4000, which must be
    // cut to it).
    const Case cases[] = {{"frmtest_plain", QSize()},
                          {"frmtest_sized", QSize(area.width() * 9 / 10, area.height() * 8 / 10)},
                          {"frmtest_small", QSize(120, 40)},
                          {"frmtest_huge", QSize(5000, 4000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QWidget* w = app::ShowChildForm(&mw, c.form, [&] {
            auto* child = new QWidget;
            if (!c.own.isEmpty()) child->resize(c.own);
            return child;
        });
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isMaximized());
        sub->showNormal();
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_GE(sub->width(), area.width() / 2);
        EXPECT_GE(sub->height(), area.height() / 2);
        EXPECT_LE(sub->width(), area.width());
        EXPECT_LE(sub->height(), area.height());
        EXPECT_TRUE(mw.mdiArea()->viewport()->rect().contains(sub->geometry()))
            << "in sight, beside the navigation screen and the other children";
        // QString makes this a comparison of text and not of pointers. At 90% by 80% of the area
        // the form fits with its frame, so its own size is kept exactly.
        if (c.form == QString("frmtest_sized")) { EXPECT_EQ(w->size(), c.own) << "its own size where it fits"; }
        sub->showMaximized();
        EXPECT_EQ(sub->size(), area);
    }
}

// Opened in a large main window, maximised, and restored after the main window shrank: the
// child comes back inside what the area shows.
TEST_F(MainWindowTest, AChildRestoredAfterTheMainWindowShrankLiesInsideTheArea) {
    app::MainWindow mw;
    mw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
    // The children open in an area made from this size, so a place and size worked out now can be
    // too large for the later one.
    mw.resize(1000, 720);
    QApplication::processEvents();
    for (const char* form : {"frmtest_first", "frmtest_second", "frmtest_third"})
        app::ShowChildForm(&mw, form, [] { return new QWidget; });
    auto* sub = mw.mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub && sub->isMaximized());
    // The main window shrinks while the child is still maximised. Its restored geometry has to fit
    // the area as it is at the restore, not as it was when the child opened.
    mw.resize(560, 380);
    QApplication::processEvents();
    sub->showNormal();
    QApplication::processEvents();
    const QRect shown = mw.mdiArea()->viewport()->rect();
    EXPECT_TRUE(shown.contains(sub->geometry()))
        << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height()
        << " in " << shown.width() << "x" << shown.height();
}

// The close box and the menu's 退出系统 lead to the same question. No must leave the window and its
// children as they were; Yes closes both.
TEST_F(MainWindowTest, ExitAsksAndNoKeepsTheSession) {
    app::MainWindow mw;
    mw.show();
    app::ShowChildForm(&mw, "frmtest_list", [] { return new QLineEdit; });

    // The answer is set before the question comes, since the recorder gives it in place of a user.
    messages.answer(ui::Answer::No);
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(mw.close());  // close box
    EXPECT_EQ(messages.last(), QString("确定退出本系统吗？"));
    EXPECT_EQ(messages.messages().last().icon, ui::Icon::Question);
    EXPECT_EQ(messages.messages().last().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(mw.isVisible());
    EXPECT_NE(app::findChildForm(&mw, "frmtest_list"), nullptr);

    messages.answer(ui::Answer::No);
    action(mw, "xtgl_tcxt")->trigger();
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(mw.isVisible());

    messages.answer(ui::Answer::Yes);
    action(mw, "xtgl_tcxt")->trigger();
    // Two questions were answered with No, and this is the third. If both the menu entry and the
    // close event asked, there would be four.
    EXPECT_EQ(messages.texts().size(), 3);  // asked once
    EXPECT_FALSE(mw.isVisible());
    EXPECT_EQ(app::findChildForm(&mw, "frmtest_list"), nullptr);
}

// There are two ways past the question: the function that closes the window for the program, and a
// property set on the window before an ordinary close().
TEST_F(MainWindowTest, TheProgramClosesItselfWithoutTheQuestion) {
    app::MainWindow mw;
    mw.show();
    app::closeMainWindowFromProgram(&mw);
    EXPECT_FALSE(mw.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());

    app::MainWindow other;
    other.show();
    other.setProperty("noExitQuestion", true);  // the year operations' way
    EXPECT_TRUE(other.close());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Two children open, the second closes: the child the user had before it comes to the front,
// whole, and every child that remains stays above the navigation screen; the navigation screen
// never comes over a maximised child.
TEST_F(MainWindowTest, AClosingChildLeavesTheOtherChildrenAboveTheNavigationScreen) {
    // The cases vary what could affect the order of the windows: the state of the first child, the
    // way the second was opened, and the way it was closed.
    const struct {
        const char* what;
        bool firstMaximised;  // else restored before the second opens
        bool secondFromNavigation;  // its button on the navigation screen, else the menu's command
        bool closedByExit;  // its 退出(&X), else the child window's own close
    } cases[] = {
        {"both maximised, the second from the menu, closed by 退出", true, false, true},
        {"both maximised, the second from the navigation screen, closed by 退出", true, true, true},
        {"both maximised, the second from the navigation screen, closed by its frame", true, true, false},
        {"the first restored, the second from the navigation screen", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app::MainWindow mw;
        mw.showMaximized();  // as after the login: room for the lists' least size
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mw));
        QMdiArea* area = mw.mdiArea();
        auto* nav = qobject_cast<QMdiSubWindow*>(mw.navigation()->parentWidget());
        ASSERT_NE(nav, nullptr);
        // A second child opened this way has the navigation screen as the window active just
        // before it, and yet the first child must come to the front when it closes.
        const auto openFromNavigation = [&](const char* button) {
            area->setActiveSubWindow(nav);  // the click on the screen makes it the active window
            QTest::mouseClick(mw.navigation()->findChild<QWidget*>(button), Qt::LeftButton);
        };
        openFromNavigation("UCkh");
        QWidget* first = app::findChildForm(&mw, "frmjbxx_khgl");
        ASSERT_NE(first, nullptr);
        auto* firstSub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        if (!c.firstMaximised) firstSub->showNormal();
        // The command by name goes the menu's way, so here the first child stays active until the
        // second opens.
        if (c.secondFromNavigation) openFromNavigation("UCgys");
        else ASSERT_TRUE(core::runCommand("jbxx_gysgl", &mw));
        QWidget* second = app::findChildForm(&mw, "frmjbxx_gysgl");
        ASSERT_NE(second, nullptr);
        // The second child has to be in front before it closes, otherwise the close would not
        // change the active window.
        ASSERT_EQ(area->activeSubWindow(), second->parentWidget());

        if (c.closedByExit) {
            // The button is found by its caption among all the buttons of the form.
            QPushButton* exit = nullptr;
            for (QPushButton* b : second->findChildren<QPushButton*>())
                if (b->text() == QString("退出(&X)")) exit = b;
            ASSERT_NE(exit, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return exit->isEnabled(); }));  // once the list has loaded
            QTest::mouseClick(exit, Qt::LeftButton);
        } else {
            second->parentWidget()->close();
        }
        // Carries out the put-off deletion of the closed child and then lets the remaining windows
        // settle, so that the final order is what is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_EQ(app::findChildForm(&mw, "frmjbxx_gysgl"), nullptr);

        EXPECT_EQ(area->activeSubWindow(), firstSub);
        EXPECT_EQ(firstSub->isMaximized(), c.firstMaximised);
        if (c.firstMaximised) {
            EXPECT_EQ(firstSub->geometry(), area->viewport()->rect()) << "the maximised child shows whole";
            EXPECT_EQ(mw.windowTitle(), QString("启衡仓库管理 - [客户管理]"));
        }
        // Where the two overlap, the child is in front of the navigation screen.
        const QRect both = firstSub->geometry() & nav->geometry() & area->viewport()->rect();
        ASSERT_FALSE(both.isEmpty());
        // The centre and two lower corners are tried, the corners four pixels inwards to keep off
        // the very edge.
        for (const QPoint p : {both.center(), both.bottomLeft() + QPoint(4, -4), both.bottomRight() - QPoint(4, 4)}) {
            // childAt() returns the innermost widget, such as a button or a list. The loop climbs
            // to the direct child of the viewport, which is the child window that is on top at
            // this point.
            QWidget* at = area->viewport()->childAt(p);
            while (at && at->parentWidget() != area->viewport()) at = at->parentWidget();
            EXPECT_EQ(at, firstSub) << p.x() << "," << p.y();
        }
    }
}

// The entry is a switch: one trigger closes the screen, after which navigation() is null and the
// mark is gone, and the next one opens it again.
TEST_F(MainWindowTest, NavigationEntryClosesAndReopensTheScreen) {
    app::MainWindow mw;
    mw.show();
    QAction* nav = action(mw, "xtgl_dhjm");
    ASSERT_NE(mw.navigation(), nullptr);
    EXPECT_EQ(mw.navigation()->objectName(), QString("frmdhjm"));

    nav->trigger();
    EXPECT_EQ(mw.navigation(), nullptr);
    EXPECT_FALSE(nav->isChecked());
    // Resizing the main window while the screen is closed must neither need it nor bring it back.
    mw.resize(900, 700);
    EXPECT_EQ(mw.navigation(), nullptr);

    nav->trigger();
    ASSERT_NE(mw.navigation(), nullptr);
    EXPECT_TRUE(nav->isChecked());
    EXPECT_TRUE(mw.navigation()->isVisible());
}

// The three entries take different ways: the help goes to the opener program, the web page to Qt's
// desktop service, and the about box is a dialog of the program.
TEST_F(MainWindowTest, HelpWebPageAndAboutBox) {
    UrlCatcher urls;
    // The help goes to the desktop's opener: here a script that notes the file it is given.
    const QString noted = programDir() + "/opened";
    QFile script(programDir() + "/opener.sh");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its first argument to the file `noted`, which is how the test learns what
    // it was given.
    script.write(QString("#!/bin/sh\necho \"$1\" > \"%1\"\n").arg(noted).toUtf8());
    script.close();
    // Without the execute permission the script could not be started as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The call returns the opener that was set before, which is put back once the help has been
    // checked.
    const QString opener = app::setDesktopOpener(script.fileName());
    app::MainWindow mw;
    action(mw, "bz_bz")->trigger();
    action(mw, "bz_qhwz")->trigger();
    // Two entries were triggered but just one address arrives here, because the help does not go
    // through QDesktopServices.
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls[0].scheme(), QString("https"));
    // The opener runs as a process of its own, so its file appears some time after the trigger.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(noted), 10000);
    QFile help(noted);
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    // echo ends the path with a line break, which trimmed() takes off.
    EXPECT_EQ(QString::fromUtf8(help.readAll()).trimmed(), programDir() + "/HELP.html");
    app::setDesktopOpener(opener);

    QString edition, title, form;
    // The texts are copied while the dialog is open, and accept() then closes it so that the
    // trigger below can return.
    ui::DialogInterceptor guard([&](QDialog& d) {
        form = d.objectName();
        title = d.windowTitle();
        edition = d.findChild<QLabel*>("lbledition")->text();
        d.accept();
    });
    action(mw, "bz_gy")->trigger();
    EXPECT_EQ(form, QString("frmbz_about"));
    EXPECT_EQ(title, QString("关于软件"));
    EXPECT_EQ(edition, QString("1.0"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace

#include "test_mainwindow.moc"
