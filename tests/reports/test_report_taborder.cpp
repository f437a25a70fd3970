// Where each report window puts the focus as it opens and where Tab takes it from there, walked
// with Tab key presses on the windows as the main window opens them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/MainWindow.h"
#include "app/Modules.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "ui/Grid.h"
#include "reports/ReportFrame.h"
#include "reports/ReportModule.h"
#include "support/KeyNav.h"
#include "support/TestEnv.h"

namespace {

using reports::ReportDefinition;
using reports::ReportFrame;
using testenv::focusName;
using testenv::tabChain;

class ReportTabOrderTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        app::registerModules();
        main = std::make_unique<app::MainWindow>();
        testenv::showActive(*main);
    }
    void TearDown() override {
        main.reset();
        LoggedInTest::TearDown();
    }
    // The window of the menu command, open and in front.
    QWidget* open(const QString& command, const QString& form) {
        EXPECT_TRUE(core::runCommand(command, main.get())) << command.toStdString();
        QApplication::processEvents();
        QWidget* w = app::findChildForm(main.get(), form);
        EXPECT_NE(w, nullptr) << form.toStdString();
        return w;
    }
    static void close(QWidget* w) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        QApplication::processEvents();
    }
    std::unique_ptr<app::MainWindow> main;
};

// The chains the windows' designs give, walked from the focus they open with.
TEST_F(ReportTabOrderTest, NamedWindowsOpenOnTheirFirstStopAndTabInTheirOrder) {
    const struct {
        const char* form;
        const char* chain;
    } cases[] = {
        // The type list stands left of the warehouse list.
        {"frmbbcx_cgbb_cgmxb", "cbodjlx cbockmc dtpqsrq dtpjzrq cmdcx cmddy cmdsz cmddj cmddc cmdtc VSFlexGrid1"},
        {"frmbbcx_xsbb_xsmxb", "cbodjlx cbockmc dtpqsrq dtpjzrq cmdcx cmddy cmdsz cmddj cmddc cmdtc VSFlexGrid1"},
        // 查询 holds the first stop; the buttons, the grid, then the bar as it reads.
        {"frmbbcx_qtbb_bmschzb", "cmdcx cmddy cmdsz cmddc cmdtc VSFlexGrid1 optallbm dtpqsrq dtpjzrq"},
        {"frmbbcx_qtbb_bmlyhzb", "cmdcx cmddy cmdsz cmddc cmdtc VSFlexGrid1 optallbm dtpqsrq dtpjzrq"},
        {"frmbbcx_qtbb_bmscmxb", "cmdcx cmddy cmddj cmdsz cmddc cmdtc VSFlexGrid1 optallbm cbockmc dtpqsrq dtpjzrq"},
        {"frmbbcx_qtbb_spschzb", "cmdcx cmddy cmddj cmdsz cmddc cmdtc VSFlexGrid1 optallsp cbockmc dtpqsrq dtpjzrq"},
        {"frmbbcx_qtbb_bmlymxb",
         "cmdcx cmddy cmddj cmdsz cmddc cmdtc VSFlexGrid1 optallbm cbockmc cbodjlx dtpqsrq dtpjzrq"},
        {"frmbbcx_qtbb_splyhzb",
         "cmdcx cmddy cmddj cmdsz cmddc cmdtc VSFlexGrid1 optallsp cbockmc cbodjlx dtpqsrq dtpjzrq"},
        // Windows whose order stays as it was.
        {"frmbbcx_cgbb_gysghmxb",
         "optalldw cbockmc cbodjlx dtpqsrq dtpjzrq cmdcx cmddy cmddj cmdsz cmddc cmdtc VSFlexGrid1"},
        {"frmbbcx_ckdbbb_ckdbmxb", "cbochck cboshck dtpqsrq dtpjzrq cmdcx cmdsz cmddy cmddc cmdtc VSFlexGrid1"},
        {"frmbbcx_cgbb_spcgph", "cmbckmc dtpqsrq dtpjzrq cmdcx cmddy cmddc cmdtc VSFlexGrid1"},
        {"frmbbcx_kcjetj", "cbockmc cmdcx cmddy cmddc cmdtc VSFlexGrid1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const ReportDefinition* d = reports::findReport(c.form);
        ASSERT_NE(d, nullptr);
        QWidget* w = open(d->menuCommand, c.form);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(tabChain().join(' '), QString::fromLatin1(c.chain));
        close(w);
    }
    // The stock detail window reads along its top row, then the tree and the grid beside it.
    QWidget* detail = open("bbcx_kcmxbb", "frmbbcx_kcmx");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(tabChain().join(' '), "cbokcbj cbockmc chkhblb cmdbgsz TreeView1 VSFlexGrid1");
}

// Every report window: the bar's stops as the bar reads (each right of the one before it in its
// row, or in a lower row), every enabled control of the bar once and a group of options once at
// its selected one; then the buttons from the left and the grid. Without a first stop of its own the
// window opens on the bar's first control; from the last stop Tab comes back to the first.
TEST_F(ReportTabOrderTest, EveryReportWindowsBarTabsAsItReads) {
    ASSERT_GE(reports::registeredReports().size(), 35u);
    for (const ReportDefinition& d : reports::registeredReports()) {
        SCOPED_TRACE(d.formName.toStdString());
        auto* w = qobject_cast<ReportFrame*>(open(d.menuCommand, d.formName));
        ASSERT_NE(w, nullptr);
        const QWidget* bar = w->findChild<QWidget*>("Frame1");
        QStringList chain = tabChain();
        // The stops the bar must give: its enabled controls, a group of options once.
        QList<QWidget*> expected;
        bool group = false;
        for (QWidget* c : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!(c->focusPolicy() & Qt::TabFocus) || !c->isEnabled()) continue;
            if (qobject_cast<QRadioButton*>(c)) {
                if (group) continue;
                group = true;
            }
            expected << c;
        }
        // The chain from the bar's first stop.
        qsizetype start = 0;
        while (start < chain.size() && !bar->findChild<QWidget*>(chain[start])) ++start;
        if (d.firstStop.isEmpty()) EXPECT_EQ(start, 0) << "the window opens on the bar's first control";
        else EXPECT_EQ(chain.value(0), d.firstStop);
        chain = chain.mid(start) + chain.first(start);
        ASSERT_GE(chain.size(), expected.size());
        const QWidget* before = nullptr;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QWidget* at = bar->findChild<QWidget*>(chain[i]);
            ASSERT_NE(at, nullptr) << chain[i].toStdString() << " is not in the bar";
            EXPECT_TRUE(expected.contains(at)) << chain[i].toStdString();
            if (before) {
                const QRect a = before->geometry(), b = at->geometry();
                const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
                EXPECT_TRUE(sameRow ? b.left() > a.left() : b.top() >= a.bottom() - 4)
                    << before->objectName().toStdString() << " -> " << at->objectName().toStdString();
            }
            before = at;
        }
        // The buttons from the left, then the grid, and nothing else.
        QStringList rest = chain.mid(expected.size());
        ASSERT_EQ(rest.size(), d.buttons.size() + 1) << chain.join(' ').toStdString();
        EXPECT_EQ(rest.takeLast(), "VSFlexGrid1");
        EXPECT_EQ(rest, d.buttons);
        for (qsizetype i = 1; i < rest.size(); ++i)
            EXPECT_LT(w->findChild<QWidget*>(rest[i - 1])->x(), w->findChild<QWidget*>(rest[i])->x());
        close(w);
    }
}

// Tab reaches the all/one choice at the option that is selected: Space there keeps the choice and
// the chosen name.
TEST_F(ReportTabOrderTest, TabReachesTheChoiceAtItsSelectedOption) {
    auto* w = qobject_cast<ReportFrame*>(open("bbcx_cgbb_gysghmxb", "frmbbcx_cgbb_gysghmxb"));
    ASSERT_NE(w, nullptr);
    auto* one = w->findChild<QRadioButton*>("optonedw");
    auto* name = w->findChild<QWidget*>("txtdwmc");
    one->click();
    core::Picker old = core::registerPicker("frmxz_gys", [](QWidget*) {
        session::XzDwId = 2;
        session::XzDwmc = "乙供应";
        return true;
    });
    w->findChild<QPushButton*>("cmddwmc")->click();
    core::registerPicker("frmxz_gys", old);
    ASSERT_EQ(name->property("text").toString(), "乙供应");
    w->grid()->setFocus();
    testenv::press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "optonedw");
    testenv::press(Qt::Key_Space);
    EXPECT_TRUE(one->isChecked());
    EXPECT_EQ(name->property("text").toString(), "乙供应");
    testenv::press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "cmddwmc") << "the picker follows, the disabled name passed over";
    w->findChild<QRadioButton*>("optalldw")->click();
    w->grid()->setFocus();
    testenv::press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "optalldw");
}

// The six department and goods windows of production and requisition open on 查询, so that
// Space runs the query at once.
TEST_F(ReportTabOrderTest, SpaceRunsTheQueryOfTheWindowsThatOpenOnIt) {
    int queries = 0;
    ReportFrame::setBusyProbe([&](ReportFrame&) { ++queries; });
    for (const char* form : {"frmbbcx_qtbb_bmschzb", "frmbbcx_qtbb_bmscmxb", "frmbbcx_qtbb_spschzb",
                             "frmbbcx_qtbb_bmlyhzb", "frmbbcx_qtbb_bmlymxb", "frmbbcx_qtbb_splyhzb"}) {
        SCOPED_TRACE(form);
        queries = 0;
        QWidget* w = open(reports::findReport(form)->menuCommand, form);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(focusName(), "cmdcx");
        testenv::press(Qt::Key_Space);
        EXPECT_EQ(queries, 1);
        EXPECT_EQ(focusName(), "cmdcx") << "the focus stays on 查询 after the query";
        close(w);
    }
    ReportFrame::setBusyProbe({});
}

}  // namespace
