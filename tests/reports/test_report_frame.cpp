// The report window over its definitions: the bar, the busy state, the fill, merging, the
// printout with the conditions of its rows, and the drill-down.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ReportFixture.h"
#include "app/MainWindow.h"
#include "app/Shell.h"
#include "core/Commands.h"
#include "core/DrillDown.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "reports/ReportFrame.h"
#include "reports/summary/SummaryReports.h"
#include "support/KeyNav.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"

using namespace reports;
using reportstest::report;

namespace {

// Drives whole report windows over the rows that ReportFixture puts into the database. The tests
// find controls by their object names, start query(), print() or drillDown() as the user would,
// and read the result from the grid model, whose row 0 is the header. Probes, pickers and document
// openers are program-wide hooks, so a test that replaces one has to put the old one back.
class ReportFrameTest : public reportstest::ReportFixture {
protected:
    template <class T>
    static T* child(QWidget& w, const char* name) {
        // A missing control is reported here, but the null pointer is still returned, because
        // ASSERT cannot leave a function that returns a value. Callers that go on to use it may
        // assert once more.
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Prints the window and returns the text of the PDF of its preview.
    QString printedText(ReportFrame& f) {
        // Makes the program believe a printer is installed; otherwise print() stops with a message
        // and there is no preview to read.
        print::PrinterProbe old = print::setPrinterProbe([] { return true; });
        const QString text = testenv::printToPdf(programDir() + "/report.pdf", [&] { f.print(); }).text();
        print::setPrinterProbe(old);
        return text;
    }
};

TEST_F(ReportFrameTest, DetailWindowOpensWithItsBarButtonsAndDefaultPeriodAndNoRows) {
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    EXPECT_EQ(f.objectName(), QString("frmbbcx_cgbb_cgmxb"));
    EXPECT_EQ(f.windowTitle(), QString("采购明细表"));
    ASSERT_NE(child<QFrame>(f, "Frame1"), nullptr);
    const QStringList captions = {"查询(&Q)", "打印(&P)", "设置(&S)", "单据(&J)", "导出(&T)", "退出(&X)"};
    const char* names[] = {"cmdcx", "cmddy", "cmdsz", "cmddj", "cmddc", "cmdtc"};
    // Starts below any position a button can have, so the first comparison holds even for x = 0.
    int lastX = -1;
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = child<QPushButton>(f, names[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), captions[i]);
        EXPECT_GT(b->x(), lastX);  // left to right in this order
        lastX = b->x();
    }
    QComboBox* type = child<QComboBox>(f, "cbodjlx");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(0), QString("全部"));
    EXPECT_EQ(type->itemText(2), QString("采购退货"));
    EXPECT_EQ(type->currentIndex(), 0);
    QComboBox* wh = child<QComboBox>(f, "cbockmc");
    ASSERT_NE(wh, nullptr);
    EXPECT_EQ(wh->count(), 3);
    EXPECT_EQ(wh->itemText(0), QString("全部仓库"));
    EXPECT_EQ(wh->itemText(1), QString("一号库"));
    // The tag carries the id of the chosen warehouse as text, and 0 stands for all of them. It has
    // to follow the selection, as the change to index 2 shows.
    EXPECT_EQ(wh->property("tag").toString(), QString("0"));
    wh->setCurrentIndex(2);
    EXPECT_EQ(wh->property("tag").toString(), QString("2"));
    // These dates are the default period, and later tests rely on it when they query without
    // setting a date.
    EXPECT_EQ(child<QDateEdit>(f, "dtpqsrq")->date(), QDate(2024, 3, 1));
    EXPECT_EQ(child<QDateEdit>(f, "dtpjzrq")->date(), QDate(2024, 3, 15));
    // The window itself is not shown here, so isVisible() would be false for the panel in any
    // case; isHidden() tells whether the panel was hidden itself.
    EXPECT_TRUE(child<QFrame>(f, "Frame2")->isHidden());
    EXPECT_EQ(child<QLabel>(f, "lblwait")->text(), QString("正在查询,请稍后..."));
    // A window that has not been queried holds the header row and nothing else.
    EXPECT_EQ(f.grid()->gridModel()->rows(), 1);
    EXPECT_EQ(f.grid()->gridModel()->cols(), 16);
    EXPECT_FALSE(f.grid()->headerSort());
}

// Each definition names the controls it locks, so the lists differ: the export button stays usable
// in the first and third report but is locked in the second.
TEST_F(ReportFrameTest, QueryShowsTheWaitingPanelAndDisablesTheReportsControlsWhileBusy) {
    struct Busy {
        const char* form;
        QStringList disabled;
        QStringList enabled;
    };
    const Busy cases[] = {
        {"frmbbcx_cgbb_cgmxb",
         {"cbodjlx", "cbockmc", "dtpqsrq", "dtpjzrq", "cmdcx", "cmddy", "cmddj", "cmdsz", "cmdtc"},
         {"cmddc", "VSFlexGrid1"}},
        {"frmbbcx_cgbb_gysghmxb",
         {"cbodjlx", "cbockmc", "dtpqsrq", "dtpjzrq", "cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc", "cmdtc"},
         {"VSFlexGrid1"}},
        {"frmbbcx_cgbb_spcghzb",
         {"cbodjlx", "cbockmc", "dtpqsrq", "dtpjzrq", "cmdcx", "cmddy", "cmddj", "cmdsz", "cmdtc"},
         {"cmddc"}},
    };
    for (const Busy& c : cases) {
        SCOPED_TRACE(c.form);
        ReportFrame f(report(c.form));
        // Set by the probe. If the query never called it, the checks inside would be skipped in
        // silence, and this flag turns that into a failure.
        bool probed = false;
        // The probe runs in the middle of query(), the one moment at which the busy state can be
        // seen from outside. It captures c and probed by reference, so it must be removed before
        // this pass of the loop ends.
        ReportFrame::setBusyProbe([&](ReportFrame& w) {
            probed = true;
            EXPECT_FALSE(w.findChild<QFrame*>("Frame2")->isHidden());
            for (const QString& n : c.disabled)
                EXPECT_FALSE(w.findChild<QWidget*>(n)->isEnabled()) << n.toStdString();
            for (const QString& n : c.enabled)
                EXPECT_TRUE(w.findChild<QWidget*>(n)->isEnabled()) << n.toStdString();
        });
        f.query();
        ReportFrame::setBusyProbe({});
        EXPECT_TRUE(probed);
        EXPECT_TRUE(f.findChild<QFrame*>("Frame2")->isHidden());
        // Everything locked during the query has to be usable again, or the window could neither
        // be queried a second time nor left by its button.
        for (const QString& n : c.disabled) EXPECT_TRUE(f.findChild<QWidget*>(n)->isEnabled());
        EXPECT_GT(f.grid()->gridModel()->rows(), 1);
    }
}

TEST_F(ReportFrameTest, WaitingTextCyclesThroughItsFourStatesAndIsNotReset) {
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    QLabel* l = child<QLabel>(f, "lblwait");
    // The label starts with three dots, so the first tick wraps round to none. Four ticks bring
    // the dots back and the fifth wraps again.
    const QStringList states = {"正在查询,请稍后", "正在查询,请稍后.", "正在查询,请稍后..", "正在查询,请稍后...",
                                "正在查询,请稍后"};
    for (const QString& s : states) {
        f.tick();
        EXPECT_EQ(l->text(), s);
    }
    // The text stands without dots after the fifth tick, and a query leaves it there instead of
    // returning to the three dots of a new window.
    f.query();
    EXPECT_EQ(l->text(), QString("正在查询,请稍后"));
}

TEST_F(ReportFrameTest, NumberAndTotalMergeWithinOneDocumentTheDateOverADaysDocuments) {
    // CG001 gets the date of CG002, which stands right above it; and CG002 the total of CG001.
    exec("UPDATE cgb SET ywrq = '2024-03-05' WHERE id = 1");
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    f.query();
    ui::Grid& g = *f.grid();
    // Six lines and the header: rows 1 and 2 are one document, row 3 is CG002 and rows 4 and 5 are
    // CG001.
    ASSERT_EQ(g.gridModel()->rows(), 7);
    // Free merging joins neighbours with equal text column by column, so the number and total
    // columns need a further limit at the edge of a document.
    EXPECT_EQ(g.gridModel()->mergeCells(), ui::MergeMode::Free);
    const int djh = g.gridModel()->columnIndex("djh"), ywrq = g.gridModel()->columnIndex("ywrq"),
              hjje = g.gridModel()->columnIndex("hjje");
    // A merged range is given as its first and last row, so 1 to 2 means both lines of the top
    // document share one number cell.
    EXPECT_EQ(g.gridModel()->mergedRange(1, djh), (QPair<int, int>(1, 2)));
    ASSERT_EQ(g.gridModel()->text(3, ywrq), g.gridModel()->text(4, ywrq));
    EXPECT_EQ(g.gridModel()->mergedRange(3, ywrq), (QPair<int, int>(3, 5)));  // CG002 and CG001's two lines
    EXPECT_EQ(g.gridModel()->mergedRange(4, djh), (QPair<int, int>(4, 5)));   // the numbers stay apart
    EXPECT_EQ(g.gridModel()->mergedRange(3, djh), (QPair<int, int>(3, 3)));
    // Gives CG002 the same total as CG001 below it. With equal texts, only the change of document
    // can still keep the two cells apart.
    g.gridModel()->setText(3, hjje, g.gridModel()->text(4, hjje));
    EXPECT_EQ(g.gridModel()->mergedRange(3, hjje),
              (QPair<int, int>(3, 3)));  // a total never spans two documents

    ReportFrame s(report("frmbbcx_cgbb_gysghmxb"));
    s.query();
    ui::Grid& sg = *s.grid();
    const int dwbh = sg.gridModel()->columnIndex("dwbh");
    // Two total rows stand directly below each other with the same label; they must stay two
    // cells, although the supplier code in rows 1 to 3 merges as usual.
    ASSERT_EQ(sg.gridModel()->text(8, dwbh), QString("合 计:"));
    ASSERT_EQ(sg.gridModel()->text(9, dwbh), QString("合 计:"));
    EXPECT_EQ(sg.gridModel()->mergedRange(8, dwbh), (QPair<int, int>(8, 8)));
    EXPECT_EQ(sg.gridModel()->mergedRange(1, dwbh), (QPair<int, int>(1, 3)));
}

TEST_F(ReportFrameTest, OneWithoutAChoiceDoesNothingAndThePickerNarrowsTheQuery) {
    ReportFrame f(report("frmbbcx_cgbb_gysghmxb"));
    f.query();
    // Kept to show later that a refused query leaves the result alone: the header and eleven rows.
    const int before = f.grid()->gridModel()->rows();
    ASSERT_EQ(before, 12);
    QRadioButton* one = child<QRadioButton>(f, "optonedw");
    QPushButton* pick = child<QPushButton>(f, "cmddwmc");
    QLineEdit* name = child<QLineEdit>(f, "txtdwmc");
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    one->setChecked(true);
    EXPECT_TRUE(pick->isEnabled());
    f.query();  // nothing chosen: the old rows stay
    EXPECT_EQ(f.grid()->gridModel()->rows(), before);
    // Stands in for the supplier dialog. A picker hands over its choice through the two session
    // variables and returns true to say that something was chosen; registering it returns the
    // previous one.
    core::Picker old = core::registerPicker("frmxz_gys", [](QWidget*) {
        session::XzDwId = 2;
        session::XzDwmc = "乙供应";
        return true;
    });
    pick->click();
    core::registerPicker("frmxz_gys", old);
    EXPECT_EQ(name->text(), QString("乙供应"));
    // The name can be set by the picker alone and stays closed to typing, so it cannot come to
    // differ from the chosen id.
    EXPECT_FALSE(name->isEnabled());
    f.query();
    // The same report and period now give six rows under the header instead of eleven.
    EXPECT_EQ(f.grid()->gridModel()->rows(), 7);
    EXPECT_EQ(f.grid()->gridModel()->text(6, f.grid()->gridModel()->columnIndex("je")), QString("30.00"));
    // Going back to all suppliers must also drop the old choice, or its name would stay in sight
    // while the query covers everybody.
    child<QRadioButton>(f, "optalldw")->setChecked(true);
    EXPECT_EQ(name->text(), QString());
    EXPECT_FALSE(pick->isEnabled());
}

// The start date entered by Shift+Tab from the end date starts at its year: "20240101" is
// 2024-01-01, and the query runs on it.
TEST_F(ReportFrameTest, AStartDateTypedAfterShiftTabIsTheQuerysStart) {
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    f.show();
    // Keyboard focus needs an active window; without it focusWidget() could be null and the keys
    // below would have no target.
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* from = child<QDateEdit>(f, "dtpqsrq");
    auto* to = child<QDateEdit>(f, "dtpjzrq");
    to->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), from);
    // Eight digits fill year, month and day one after another. If the focus entered at the day,
    // the same keys would give another date.
    QTest::keyClicks(QApplication::focusWidget(), "20240101");
    EXPECT_EQ(from->date(), QDate(2024, 1, 1));
    // The end date must be untouched and the focus still in the start field, which shows that no
    // digit ran over into the next control.
    EXPECT_EQ(to->date(), QDate(2024, 3, 15));
    EXPECT_EQ(QApplication::focusWidget(), from);
    QTest::mouseClick(child<QPushButton>(f, "cmdcx"), Qt::LeftButton);
    // Asks the query and not the field, so a date that was displayed but not passed on would be
    // noticed.
    EXPECT_EQ(f.shownConditions().from, QDate(2024, 1, 1));
    EXPECT_EQ(f.shownConditions().to, QDate(2024, 3, 15));
    EXPECT_GT(f.grid()->gridModel()->rows(), 1);
}

TEST_F(ReportFrameTest, PrintoutShowsTheConditionsOfItsRowsAndTotalsOnlyDataRows) {
    ReportFrame f(report("frmbbcx_cgbb_gysghmxb"));
    f.query();
    // Conditions changed after the query are not those of the rows on the grid.
    child<QComboBox>(f, "cbockmc")->setCurrentIndex(1);
    // The end date moves to the 31st without a new query, so the printout has to keep saying the
    // 15th.
    child<QDateEdit>(f, "dtpjzrq")->setDate(QDate(2024, 3, 31));
    // Blanks are taken out of the extracted text, so the expected strings are written without
    // them: 合 计: from the grid is looked for as 合计:.
    const QString text = printedText(f).remove(' ');
    EXPECT_TRUE(text.contains("供应商:全部供应商")) << text.toStdString();
    EXPECT_TRUE(text.contains("业务日期:2024-03-01至2024-03-15")) << text.toStdString();
    EXPECT_FALSE(text.contains("2024-03-31"));
    EXPECT_TRUE(text.contains("合计:"));
    // Page subtotal and total of the je column: the data rows only, not 3 x 52.50.
    EXPECT_FALSE(text.contains("157.50"));
    // The figure has to appear at least twice because the page subtotal and the total are the same
    // when the data rows add up to 52.50.
    EXPECT_GE(text.count("52.50"), 2);

    ReportFrame g(report("frmbbcx_cgbb_spcghzb"));
    // Index 1 is 采购退货 in this report, whereas 采购明细表 has it at index 2; each report brings its own
    // list of types.
    child<QComboBox>(g, "cbodjlx")->setCurrentIndex(1);
    g.query();
    const QString gt = printedText(g).remove(' ');
    EXPECT_TRUE(gt.contains("货品:全部货品")) << gt.toStdString();
    EXPECT_TRUE(gt.contains("单据类型:采购退货"));
}

TEST_F(ReportFrameTest, DrillDownOpensTheRowsDocumentByItsTypeAndSkipsOtherRows) {
    QStringList opened;
    // Records the kind of document and its id in place of opening a window, and returns true as an
    // opener that found its document would.
    core::DocumentOpener old = core::setDocumentOpener([&](const QString& code, qint64 id, QWidget*) {
        opened << QString("%1:%2").arg(code).arg(id);
        return true;
    });
    ReportFrame f(report("frmbbcx_cgbb_gysghmxb"));
    // Nothing has been queried, so there is no row to open and the call must pass without an
    // effect.
    f.drillDown();  // header row only
    f.query();
    ui::Grid& g = *f.grid();
    // A return is opened as cgth and a purchase from the same report as cgrk, so the code follows
    // the row's type and not the report.
    g.setCurrentCell(3, 2);  // CT001
    f.drillDown();
    g.setCurrentCell(4, 2);  // 合 计:
    f.drillDown();
    g.setCurrentCell(10, 2);  // blank
    f.drillDown();
    g.setCurrentCell(1, 2);
    // A double click has to take the same way as drillDown(), here for the purchase in row 1.
    emit g.dblClick();

    ReportFrame x(report("frmbbcx_xsbb_xsmxb"));
    x.query();
    x.grid()->setCurrentCell(1, 2);
    x.drillDown();
    core::setDocumentOpener(old);
    // Six attempts leave three openings: the empty grid, the total row and the blank row add
    // nothing. The last one comes from the sales report and opens xsck.
    EXPECT_EQ(opened, (QStringList{"cgth:3", "cgrk:1", "xsck:1"}));
}

TEST_F(ReportFrameTest, SavedGridSettingsReloadTheLayoutAndQueryEvenBeforeAnyQuery) {
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    // The user moves the document number to the end and saves.
    exec("UPDATE GridSet SET ColName = '编号' WHERE FormName = 'frmbbcx_cgbb_cgmxb' AND ColsSign = 'djh'");
    // In the first pass the changed caption is already in the table, but the dialog reports no
    // save, so the window must go on showing the old one.
    for (int saved : {0, 1}) {
        SCOPED_TRACE(saved);
        ui::DialogInterceptor guard([&](QDialog& d) {
            // Both passes close the dialog by reject() and differ only in the value set before it,
            // so the way it closes does not decide about the reload.
            if (auto* g = qobject_cast<print::GridSetDialog*>(&d)) g->setXg(saved);
            d.reject();
        });
        f.gridSettings();
        EXPECT_EQ(guard.count(), 1);
        // Without a save the grid keeps its single header row. With one the window also runs the
        // query, and seven rows appear although query() was never called here.
        EXPECT_EQ(f.grid()->gridModel()->rows(), saved ? 7 : 1);
        const int djh = f.grid()->gridModel()->columnIndex("djh");
        EXPECT_EQ(f.grid()->gridModel()->caption(djh), QString(saved ? "编号" : "单据号"));
        // The number column must go on merging after the layout has been loaded again.
        EXPECT_TRUE(f.grid()->gridModel()->mergeCol(djh));
    }
}

// The window does not reset the dialog's outcome before it opens it: closed by its close box
// after a saved use, the dialog still reports the save, and the query runs again.
TEST_F(ReportFrameTest, TheLayoutDialogKeepsTheOutcomeOfItsLastUse) {
    for (const char* form : {"frmbbcx_cgbb_cgmxb", "frmbbcx_cgbb_gysghmxb"}) {
        SCOPED_TRACE(form);
        ReportFrame f(report(form));
        ui::DialogInterceptor saved([](QDialog& d) {
            qobject_cast<print::GridSetDialog*>(&d)->setXg(1);
            d.reject();
        });
        f.gridSettings();
        // Makes sure the first use really took place; the next check would mean nothing without
        // it.
        ASSERT_EQ(saved.count(), 1);
        // The dialog can report 0 or 1, so -1 left over at the end would show that it never
        // opened.
        int seen = -1;
        // Reads the outcome and closes the dialog without setting it, as its close box does.
        ui::DialogInterceptor closeBox([&](QDialog& d) {
            seen = qobject_cast<print::GridSetDialog*>(&d)->xg();
            d.reject();
        });
        f.gridSettings();
        EXPECT_EQ(seen, 1);
        // Left by 退出: the next use starts from 0 again.
        ui::DialogInterceptor left([](QDialog& d) {
            qobject_cast<print::GridSetDialog*>(&d)->setXg(0);
            d.reject();
        });
        f.gridSettings();
    }
}

// A query started by Alt+Q gives the keyboard back: Alt+P and Alt+X work without a click.
TEST_F(ReportFrameTest, AfterAQueryByItsKeyTheWindowsKeysWorkOn) {
    // The report is opened by its menu command inside the main window, because the question is
    // where the focus lies after the real way of opening it.
    app::MainWindow mw;
    mw.show();
    QApplication::setActiveWindow(&mw);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mw));
    ASSERT_TRUE(core::runCommand("bbcx_cgbb_spcgmxb", &mw));
    auto* w = qobject_cast<ReportFrame*>(app::findChildForm(&mw, "frmbbcx_cgbb_cgmxb"));
    ASSERT_NE(w, nullptr);
    // The keys go where the user's keys go: to the focus as the opening left it.
    auto keys = [&mw] { return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&mw); };
    // The focus must already be in the report, or the first Alt+Q would go to the main window.
    ASSERT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    // The spy has to exist before the key is sent, or the click it waits for could be missed.
    QSignalSpy queried(child<QPushButton>(*w, "cmdcx"), &QPushButton::clicked);
    QTest::keyClick(keys(), Qt::Key_Q, Qt::AltModifier);
    // A button pressed by its shortcut may send clicked() only after a short delay, so the test
    // accepts a click that has already come and otherwise waits up to two seconds.
    ASSERT_TRUE(queried.count() > 0 || queried.wait(2000));
    EXPECT_EQ(w->grid()->gridModel()->rows(), 7);
    ASSERT_TRUE(w->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the report";
    // With no printer reported, print() ends in a message that the test can read, and no preview
    // opens to hold it up.
    print::PrinterProbe old = print::setPrinterProbe([] { return false; });
    QSignalSpy printed(child<QPushButton>(*w, "cmddy"), &QPushButton::clicked);
    QTest::keyClick(keys(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(printed.count() > 0 || printed.wait(2000));
    print::setPrinterProbe(old);
    EXPECT_EQ(messages.last(), QString("您还没有安装打印机！！"));
    // Closing may delete the window, and a plain pointer would then dangle; QPointer turns null
    // instead.
    QPointer<ReportFrame> open(w);
    QSignalSpy closed(child<QPushButton>(*w, "cmdtc"), &QPushButton::clicked);
    QTest::keyClick(keys(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(closed.count() > 0 || closed.wait(2000));
    // Deletions put off with deleteLater() are carried out now, so the check below sees the final
    // state: the window either gone or merely closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull() || !open->isVisible());
}

// The grid is one stop of the report's tab order: Tab and Shift+Tab leave it for the controls
// after and before it, the arrows move between its rows.
TEST_F(ReportFrameTest, TabAndShiftTabLeaveTheGrid) {
    using testenv::focusName;
    using testenv::press;
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    testenv::showActive(f);
    f.query();
    ASSERT_GE(f.grid()->gridModel()->rows(), 3);
    f.grid()->setFocus();
    // Looks for the first shown column from 1 on, since a layout may hide some and the current
    // cell should be one the user can see.
    int shown = 1;
    while (f.grid()->colHidden(shown)) ++shown;
    f.grid()->setCurrentCell(1, shown);
    press(Qt::Key_Down);
    // Down moves the current row from 1 to 2, so the arrows belong to the grid while Tab leaves
    // it.
    EXPECT_EQ(f.grid()->row(), 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "cbodjlx") << "the conditions follow the grid, from the bar's left";
    f.grid()->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "cmdtc") << "the buttons come before it";
}

// Command and form names do not match in each case: bbcx_cgbb_spcgmxb opens frmbbcx_cgbb_cgmxb.
// The table ties them together, and a wrong pairing shows in the form name or the caption.
TEST_F(ReportFrameTest, EachMenuEntryOpensItsReportOnceAsAChildWindow) {
    struct Entry {
        const char* command;
        const char* form;
        const char* caption;
    };
    const Entry entries[] = {
        {"bbcx_cgbb_spcgmxb", "frmbbcx_cgbb_cgmxb", "采购明细表"},
        {"bbcx_xsbb_spxsmxb", "frmbbcx_xsbb_xsmxb", "销售明细表"},
        {"bbcx_cgbb_gysghmxb", "frmbbcx_cgbb_gysghmxb", "供应商供货明细表"},
        {"bbcx_xsbb_khxsmxb", "frmbbcx_xsbb_khxsmxb", "客户销售明细表"},
        {"bbcx_cgbb_ygcgmxb", "frmbbcx_cgbb_ygcgmxb", "员工采购明细表"},
        {"bbcx_xsbb_ygxsmxb", "frmbbcx_xsbb_ygxsmxb", "员工销售明细表"},
        {"bbcx_cgbb_spcghzb", "frmbbcx_cgbb_spcghzb", "商品采购汇总表"},
        {"bbcx_xsbb_spxshzb", "frmbbcx_xsbb_spxshzb", "商品销售汇总表"},
    };
    app::MainWindow mw;
    mw.show();
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.command);
        ASSERT_TRUE(core::runCommand(e.command, &mw));
        auto* w = qobject_cast<ReportFrame*>(app::findChildForm(&mw, e.form));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.caption));
        // Gives the window rows, so that a second opening that rebuilt or emptied it would be
        // noticed by the row count.
        w->query();
        const int rows = w->grid()->gridModel()->rows();
        EXPECT_GT(rows, 1);
        ASSERT_TRUE(core::runCommand(e.command, &mw));  // again: the same window, rows kept
        // The pointer must be the same one, which rules out a second window of the same name.
        EXPECT_EQ(app::findChildForm(&mw, e.form), w);
        EXPECT_EQ(w->grid()->gridModel()->rows(), rows);
    }
}

// A new query shows its rows from the first one and keeps no current row of the last result,
// however far down the last rows were scrolled (the type changed in between).
TEST_F(ReportFrameTest, ANewQueryShowsItsRowsFromTheFirst) {
    QString lines;
    // Adds 400 lines to document 1, from (100, 1, 1, 1, 1) to (499, 1, 1, 400, 1); a comma goes
    // before each group but the first.
    for (int i = 0; i < 400; ++i) lines += QString("%1(%2, 1, 1, %3, 1)").arg(i ? "," : "").arg(100 + i).arg(i + 1);
    exec("INSERT INTO cgb_mx (id, cgbid, spid, sl, dj) VALUES " + lines);
    ReportFrame f(report("frmbbcx_cgbb_cgmxb"));
    // The window is far too low for 400 rows, so the grid is bound to have something to scroll.
    f.resize(900, 450);
    f.show();
    f.query();
    QApplication::processEvents();
    ui::Grid& g = *f.grid();
    ASSERT_GT(g.gridModel()->rows(), 400);
    // The user scrolls down and clicks a row there.
    auto scrollDown = [&g] {
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        // A current row near the end is set as well, because resetting the scroll bar alone would
        // leave it behind in the new result.
        g.setCurrentCell(g.gridModel()->rows() - 2, 1);
        QApplication::processEvents();
    };
    scrollDown();
    ASSERT_GT(g.rowAt(0), 300) << "scrolled down";
    for (int type : {1, 0}) {  // 采购进货, then 全部 again
        SCOPED_TRACE(type);
        child<QComboBox>(f, "cbodjlx")->setCurrentIndex(type);
        f.query();
        QApplication::processEvents();
        // Document 1 is a purchase, so its 400 lines are in both results; a short list would stand
        // at the top in any case and prove nothing.
        ASSERT_GT(g.gridModel()->rows(), 400);
        EXPECT_EQ(g.verticalScrollBar()->value(), 0);
        EXPECT_EQ(g.rowAt(0), 0) << "the first row at the top";
        EXPECT_EQ(g.row(), -1) << "no current row left from the last result";
        // Scrolls down again so that the second pass starts from the same position as the first.
        scrollDown();
    }

    // A report that fills its grid itself: the customer ranking of 400 customers, a new period.
    QString partners;
    // The number fills all three places marked %2, so the first partner is (100, 'K100', '客户100',
    // 2).
    for (int i = 0; i < 400; ++i) partners += QString("%1(%2, 'K%2', '客户%2', 2)").arg(i ? "," : "").arg(100 + i);
    exec("INSERT INTO wldwb (id, dwbh, dwmc, dwlx) VALUES " + partners);
    static const std::vector<ReportDefinition> summaries = reports::summaryReports();
    const auto ranking = std::find_if(summaries.begin(), summaries.end(),
                                      [](const ReportDefinition& d) { return d.formName == "frmbbcx_xsbb_khxsph"; });
    ASSERT_NE(ranking, summaries.end());
    ReportFrame r(*ranking);
    r.resize(900, 450);
    r.show();
    r.query();
    QApplication::processEvents();
    ui::Grid& rg = *r.grid();
    // The new customers have no sales here, yet the ranking lists them, which is what makes this
    // result long enough to scroll.
    ASSERT_GT(rg.gridModel()->rows(), 400);
    rg.verticalScrollBar()->setValue(rg.verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(rg.rowAt(0), 300);
    // A changed start date makes the second query a new one over another period, not a repeat of
    // the first.
    child<QDateEdit>(r, "dtpqsrq")->setDate(QDate(2024, 1, 1));
    r.query();
    QApplication::processEvents();
    EXPECT_EQ(rg.verticalScrollBar()->value(), 0);
    EXPECT_EQ(rg.rowAt(0), 0);
}

// Pictures of a detail and a grouped report and of the printout's first page, written to the
// folder named by CKGL_SHOT_DIR (when set) to be looked at.
TEST_F(ReportFrameTest, DetailAndGroupedWindowsAndTheirPrintoutDrawTheirRows) {
    // The variable is empty when not set, and the test then writes no file and only checks that
    // each window can be drawn.
    const QString dir = qEnvironmentVariable("CKGL_SHOT_DIR");
    for (const char* form : {"frmbbcx_cgbb_cgmxb", "frmbbcx_cgbb_gysghmxb"}) {
        SCOPED_TRACE(form);
        ReportFrame f(report(form));
        f.resize(1100, 520);
        f.show();
        f.query();
        const QImage shot = f.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (!dir.isEmpty()) shot.save(dir + "/" + form + ".png");
        if (!dir.isEmpty()) {
            // The printer probe is replaced just around the printout and put back at once, so the
            // next window starts with the usual one.
            print::PrinterProbe old = print::setPrinterProbe([] { return true; });
            testenv::printToPdf(dir + "/" + form + ".pdf", [&] { f.print(); });
            print::setPrinterProbe(old);
        }
    }
}

}  // namespace
