// The department production and requisition reports and the goods production and requisition
// summaries on documents saved through the engine: groups, "合 计:" and "总 合 计:" against
// independent sums (returns negative), the drill-down, the waiting text, print and export.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "app/MainWindow.h"
#include "core/Commands.h"
#include "core/DrillDown.h"
#include "core/Session.h"
#include "documents/engine/DjKind.h"
#include "EngineReportFixture.h"
#include "documents/engine/EngineTestSupport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportQuery.h"
#include "reports/department/DepartmentReports.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridModel.h"
#include "ui/NumberFormat.h"

namespace {

using documents::djKind;
using documents::DocLine;
using documents::KindCode;
using documents::Mode;

using reportstest::cell;
using reportstest::rowsOf;
// Points at the one instance of definitionIn for these reports: the list is built on the first
// call, references into it stay valid for the whole run, and an unknown form name throws.
constexpr auto def = &reportstest::definitionIn<&reports::department::departmentReports>;

// Each test saves production or requisition documents with saveDoc(), runs a report over jan(),
// and compares the grid rows with literals and with net(), which sums the stored lines by its own
// SQL.
class DepartmentReportTest : public reportstest::EngineReportTest {
protected:
    // Lies inside the January period of jan(); the tests use 1 February as a period that finds
    // nothing.
    const QDate day{2024, 1, 12};
    qint64 dept2 = 0;

    void SetUp() override {
        // The base set-up has to come first, since the insert below already needs conn() and
        // saveDoc() needs the master data in m().
        EngineTest::SetUp();
        conn().exec("INSERT INTO bmxxb (bmbh, bmmc) VALUES ('BM0002', '装配部')");
        // Read straight after the insert, before saving a document adds rows of its own.
        dept2 = conn().lastInsertId();
        // 500 of each goods item are received before any test issues some. This document enters
        // neither the scb nor the lyb sums: the production total below is 32.00 in spite of it.
        saveDoc(KindCode::Cgrk, {}, {line(m().goodsA, 500, 1), line(m().goodsB, 500, 1)});
    }

    // Saves one document dated `day` and returns its id. The counterpart is replaced for dept2
    // only; another department id leaves what document() filled in, so the tests pass
    // m().department for that case. Warehouse 0 keeps the default, and any other id is stored
    // under the name 二号仓库, so it should be warehouse2.
    qint64 saveDoc(KindCode code, std::optional<qint64> dept, const QVector<DocLine>& lines,
                   qint64 warehouse = 0) {
        const documents::DjKind& k = djKind(code);
        // The receipt in SetUp takes D-001, so the first document of a test is D-002.
        documents::Document d = document(k, nextNumber("D"), lines);
        d.header.ywrq = day;
        if (dept && *dept == dept2) d.header.counterpart = {"装配部", dept2};
        if (warehouse) d.header.warehouses[0] = {"二号仓库", warehouse};
        return saveNew(k, d);
    }

    // Only the period and the "all" texts are set; a test narrows the result by setting
    // department, warehouse or type on its copy.
    reports::Conditions jan(const reports::ReportDefinition& d) const {
        reports::Conditions c;
        c.from = QDate(2024, 1, 1);
        c.to = QDate(2024, 1, 31);
        c.departmentText = c.goodsText = d.choice.allPrintText;
        return c;
    }

    // The signed amount of a department's (or goods item's) lines: issues plus, returns minus.
    QString net(const QString& h, const QString& where, const QVariantList& p) {
        // Returns and issues share the lyb table, with positive quantities told apart by djlx: 0
        // is a return and counts as minus. Production has one direction and needs no sign.
        const QString sign = h == "lyb" ? "CASE WHEN b.djlx = 0 THEN -1 ELSE 1 END * " : "";
        const QString lines = h == "lyb" ? "lyb_mx m ON m.lybid = b.id" : "scb_mx m ON m.scbid = b.id";
        // TOTAL gives 0 rather than NULL when no line matches. `where` becomes part of the
        // statement while `p` fills its placeholders. There is no date condition, so the sum
        // agrees with a January report only while the test's documents are dated in January. The
        // text uses the session's amount places at the moment of the call.
        return ui::formatNumber(conn().scalar("SELECT TOTAL(" + sign + "m.sl * m.dj) FROM " + h + " b JOIN " + lines +
                                              " WHERE " + where, p).toDouble(),
                                session::JeDecimals);
    }
};

TEST_F(DepartmentReportTest, ProductionSummaryTotalsEachDepartment) {
    const qint64 a = m().goodsA, b = m().goodsB, d1 = m().department;
    saveDoc(KindCode::Scrk, d1, {line(a, 10, 2)});
    // SP0001 now has 10 * 2 + 1 * 4 = 24 on a quantity of 11. The expected pjdj of 3.00 is the
    // plain mean of the prices 2 and 4, not 24 / 11 = 2.18.
    saveDoc(KindCode::Scrk, d1, {line(a, 1, 4), line(b, 2, 1.5)});
    saveDoc(KindCode::Scrk, dept2, {line(b, 5, 1)});
    const auto& d = def("frmbbcx_qtbb_bmschzb");
    EXPECT_EQ(rowsOf(run(d, jan(d)), {"bmbh", "bmmc", "spbh", "hjsl", "pjdj", "hjje"}),
              (QStringList{"BM0001|生产部|SP0001|11.00|3.00|24.00", "BM0001|生产部|SP0002|2.00|1.50|3.00",
                           "合 计:|||||" + net("scb", "b.bmid = ?", {d1}), "BM0002|装配部|SP0002|5.00|1.00|5.00",
                           "合 计:|||||" + net("scb", "b.bmid = ?", {dept2}), "|||||",
                           "总 合 计:|||||" + net("scb", "1", {})}));
    // Pins the sum by hand as 24 + 3 + 5, so that net() and the report cannot agree on a wrong
    // figure.
    EXPECT_EQ(net("scb", "1", {}), "32.00");
    // Row 0 is the heading: the two goods rows of BM0001 are 1 and 2, its subtotal is 3, and after
    // BM0002, its subtotal and the blank row the grand total is 7.
    EXPECT_TRUE(m_grid.cellBold(3, 0));
    EXPECT_EQ(m_grid.rowKind(3), reports::RowKind::Subtotal);
    EXPECT_EQ(m_grid.rowKind(7), reports::RowKind::Total);
    // With one department chosen the grand total covers that department alone and equals its
    // subtotal.
    reports::Conditions one = jan(d);
    one.department = dept2;
    EXPECT_EQ(rowsOf(run(d, one), {"bmbh", "hjje"}), (QStringList{"BM0002|5.00", "合 计:|5.00", "|", "总 合 计:|5.00"}));
    one.from = one.to = QDate(2024, 2, 1);
    EXPECT_EQ(run(d, one).rows(), 1);  // nothing found: no totals
}

TEST_F(DepartmentReportTest, ProductionDetailAndGoodsSummaryListLinesPerGroup) {
    const qint64 a = m().goodsA, b = m().goodsB, d1 = m().department;
    // Set before saving, because the amount places decide how the engine rounds the prices it
    // stores.
    session::JeDecimals = 2;
    // Three equal lines of one document must stay three rows; a report that merged equal rows
    // would lose two of them.
    const qint64 s1 = saveDoc(KindCode::Scrk, d1, {line(a, 1, 0.3333), line(a, 1, 0.3333), line(a, 1, 0.3333)});
    const qint64 s2 = saveDoc(KindCode::Scrk, dept2, {line(b, 4, 2)}, m().warehouse2);
    const auto& detail = def("frmbbcx_qtbb_bmscmxb");
    const QString s1t = QString::number(s1), s2t = QString::number(s2);
    // The engine keeps prices to the amount places: 0.33 each.
    EXPECT_EQ(rowsOf(run(detail, jan(detail)), {"bmbh", "scbid", "ckmc", "spbh", "sl", "je"}),
              (QStringList{"BM0001|" + s1t + "|一号仓库|SP0001|1.00|0.33", "BM0001|" + s1t + "|一号仓库|SP0001|1.00|0.33",
                           "BM0001|" + s1t + "|一号仓库|SP0001|1.00|0.33", "合 计:|||||" + net("scb", "b.bmid = ?", {d1}),
                           "BM0002|" + s2t + "|二号仓库|SP0002|4.00|8.00", "合 计:|||||8.00", "|||||",
                           "总 合 计:|||||" + net("scb", "1", {})}));
    // The stored prices add up to 3 * 0.33 = 0.99; unrounded, 3 * 0.3333 would show as 1.00.
    EXPECT_EQ(net("scb", "b.bmid = ?", {d1}), "0.99");
    // Only the second document lies in warehouse2, so the group of BM0001 vanishes together with
    // its subtotal.
    reports::Conditions w2 = jan(detail);
    w2.warehouse = m().warehouse2;
    EXPECT_EQ(rowsOf(run(detail, w2), {"bmbh", "je"}), (QStringList{"BM0002|8.00", "合 计:|8.00", "|", "总 合 计:|8.00"}));

    // The same lines grouped by goods: the equal lines stay apart here too, and the total is 0.99
    // + 8.00 = 8.99.
    const auto& goods = def("frmbbcx_qtbb_spschzb");
    EXPECT_EQ(rowsOf(run(goods, jan(goods)), {"spbh", "sl", "dj", "je"}),
              (QStringList{"SP0001|1.00|0.33|0.33", "SP0001|1.00|0.33|0.33", "SP0001|1.00|0.33|0.33", "合 计:|||0.99",
                           "SP0002|4.00|2.00|8.00", "合 计:|||8.00", "|||", "总 合 计:|||8.99"}));
    reports::Conditions none = jan(goods);
    none.from = none.to = QDate(2024, 2, 1);
    // Unlike the department production summary, which leaves just the heading, this report writes
    // the blank row and a zero total when nothing is found.
    EXPECT_EQ(rowsOf(run(goods, none), {"spbh", "je"}), (QStringList{"|", "总 合 计:|0.00"}));
}

TEST_F(DepartmentReportTest, RequisitionSummaryGivesAnIssueAndAReturnRowPerGoods) {
    const qint64 a = m().goodsA, b = m().goodsB, d1 = m().department;
    // BM0001 nets to 19: issues of 10 * 2 + 1 * 4 = 24 and 1 * 1 = 1, less the return of 2 * 3 = 6
    // saved next.
    saveDoc(KindCode::Lyck, d1, {line(a, 10, 2), line(a, 1, 4), line(b, 1, 1)});
    saveDoc(KindCode::Lyth, d1, {line(a, 2, 3)});
    saveDoc(KindCode::Lyth, dept2, {line(b, 8, 0.5)});
    const auto& d = def("frmbbcx_qtbb_bmlyhzb");
    // Each goods item of a department gets both rows, the issue first, with zeros where one
    // direction has no lines. Returns turn quantity and amount negative but leave the average
    // price positive.
    EXPECT_EQ(rowsOf(run(d, jan(d)), {"bmbh", "spbh", "djlx", "hjsl", "pjdj", "hjje"}),
              (QStringList{"BM0001|SP0001|领用出库|11.00|3.00|24.00", "BM0001|SP0001|领用退货|-2.00|3.00|-6.00",
                           "BM0001|SP0002|领用出库|1.00|1.00|1.00", "BM0001|SP0002|领用退货|0.00|0.00|0.00",
                           "合 计:|||||" + net("lyb", "b.bmid = ?", {d1}),
                           "BM0002|SP0002|领用出库|0.00|0.00|0.00", "BM0002|SP0002|领用退货|-8.00|0.50|-4.00",
                           "合 计:|||||" + net("lyb", "b.bmid = ?", {dept2}), "|||||",
                           "总 合 计:|||||" + net("lyb", "1", {})}));
    EXPECT_EQ(net("lyb", "b.bmid = ?", {d1}), "19.00");
    // BM0002 has only the return of 8 * 0.5 = 4, so the grand total is 19 - 4 = 15.
    EXPECT_EQ(net("lyb", "1", {}), "15.00");
    // Two pairs of rows come before the first subtotal, which puts it in row 5.
    EXPECT_TRUE(m_grid.cellBold(5, 0));
    reports::Conditions none = jan(d);
    none.from = none.to = QDate(2024, 2, 1);
    EXPECT_EQ(run(d, none).rows(), 1);

    // The pairs show the places handed to the run, not the session's.
    session::SlDecimals = 3;
    // The session's places differ from those passed below, so a row formatted with the session's
    // would show up in the comparison.
    session::JeDecimals = 1;
    reports::Conditions one = jan(d);
    one.department = dept2;
    // The first number is the quantity places, the second the price and amount places. With 0
    // places a quantity keeps its decimal point, as in "-8.".
    EXPECT_EQ(rowsOf(run(d, one, reports::Decimals{0, 4}), {"bmbh", "djlx", "hjsl", "pjdj", "hjje"}),
              (QStringList{"BM0002|领用出库|0.|0.0000|0.0000", "BM0002|领用退货|-8.|0.5000|-4.0000",
                           "合 计:||||-4.0000", "||||", "总 合 计:||||-4.0000"}));
}

TEST_F(DepartmentReportTest, RequisitionDetailAndGoodsSummaryNegateReturns) {
    const qint64 a = m().goodsA, d1 = m().department;
    // Set before saving and kept for the first report, so prices, amounts and the text from net()
    // carry four places.
    session::JeDecimals = 4;
    const qint64 issue = saveDoc(KindCode::Lyck, d1, {line(a, 10, 2.5)});
    const qint64 ret = saveDoc(KindCode::Lyth, d1, {line(a, 4, 2.5)});
    const auto& detail = def("frmbbcx_qtbb_bmlymxb");
    struct Case {
        int type;  // -1 全部, 0 领用退货, 1 领用出库
        QStringList rows;
    };
    const QString i = "BM0001|" + QString::number(issue), r = "BM0001|" + QString::number(ret);
    // Without a type filter the subtotal is 25 - 10 = 15. Filtered to one type, both totals cover
    // just the rows left, so returns alone end at -10.
    for (const Case& c : {Case{-1, {i + "|领用出库|10.00|2.5000|25.0000", r + "|领用退货|-4.00|2.5000|-10.0000",
                                    "合 计:|||||" + net("lyb", "1", {}), "|||||", "总 合 计:|||||15.0000"}},
                          Case{0, {r + "|领用退货|-4.00|2.5000|-10.0000", "合 计:|||||-10.0000", "|||||",
                                   "总 合 计:|||||-10.0000"}},
                          Case{1, {i + "|领用出库|10.00|2.5000|25.0000", "合 计:|||||25.0000", "|||||",
                                   "总 合 计:|||||25.0000"}}}) {
        reports::Conditions cond = jan(detail);
        cond.type = c.type;
        EXPECT_EQ(rowsOf(run(detail, cond), {"bmbh", "lybid", "djlx", "sl", "dj", "je"}), c.rows) << c.type;
    }
    EXPECT_EQ(net("lyb", "1", {}), "15.0000");

    // The documents stay as saved; only the display changes, since run() takes the session's
    // places when none are passed.
    session::JeDecimals = 2;
    const auto& goods = def("frmbbcx_qtbb_splyhzb");
    EXPECT_EQ(rowsOf(run(goods, jan(goods)), {"spbh", "djlx", "sl", "dj", "je"}),
              (QStringList{"SP0001|领用出库|10.00|2.50|25.00", "SP0001|领用退货|-4.00|2.50|-10.00", "合 计:||||15.00",
                           "||||", "总 合 计:||||15.00"}));
}

TEST_F(DepartmentReportTest, RowsOpenTheirDocumentReadOnlyByType) {
    const qint64 a = m().goodsA, d1 = m().department;
    const qint64 issue = saveDoc(KindCode::Lyck, d1, {line(a, 3, 1)});
    const qint64 ret = saveDoc(KindCode::Lyth, d1, {line(a, 1, 1)});
    const qint64 made = saveDoc(KindCode::Scrk, d1, {line(a, 2, 1)});
    QStringList opened;
    // Swaps in an opener that just records code and id. It refers to the local `opened`, so the
    // earlier opener, which the call hands back, is restored before the test ends.
    const core::DocumentOpener before = core::setDocumentOpener([&](const QString& code, qint64 id, QWidget*) {
        opened << code + ":" + QString::number(id);
        return true;
    });
    // The window sets its period from the login date; 31 January makes it cover the whole month,
    // and with it the documents dated the 12th.
    session::LoginYwrq = QDate(2024, 1, 31);
    struct Case {
        const char* form;
        QStringList expected;  // per grid row, in order
    };
    for (const Case& c : {Case{"frmbbcx_qtbb_bmlymxb", {"lyck:" + QString::number(issue), "lyth:" + QString::number(ret)}},
                          Case{"frmbbcx_qtbb_splyhzb", {"lyck:" + QString::number(issue), "lyth:" + QString::number(ret)}},
                          Case{"frmbbcx_qtbb_bmscmxb", {"scrk:" + QString::number(made)}},
                          Case{"frmbbcx_qtbb_spschzb", {"scrk:" + QString::number(made)}}}) {
        reports::ReportFrame w(def(c.form));
        w.query();
        // Cleared after the query, so the list holds only what the drill-down calls below open.
        opened.clear();
        // Visits every row under the heading, so the comparison proves both which rows open a
        // document and in what order.
        for (int r = 1; r < w.grid()->gridModel()->rows(); ++r) {
            w.grid()->setCurrentCell(r, 1);
            w.drillDown();  // subtotal, blank and total rows open nothing
        }
        // Issues and returns come from the same table, so the code lyck or lyth has to follow from
        // the type of the row.
        EXPECT_EQ(opened, c.expected) << c.form;
    }
    core::setDocumentOpener(before);
}

TEST_F(DepartmentReportTest, EachWindowShowsItsConditionsAndButtons) {
    struct Case {
        const char* form;
        const char* caption;
        QStringList controls;
        QStringList buttons;
    };
    // The two lists differ by cmddj: it belongs to the four reports whose rows each come from one
    // document and can open it, while the two department summaries merge lines of several
    // documents.
    const QStringList summary{"cmdcx", "cmddy", "cmdsz", "cmddc", "cmdtc"};
    const QStringList lines{"cmdcx", "cmddy", "cmddj", "cmdsz", "cmddc", "cmdtc"};
    const QStringList bm{"optallbm", "optonebm", "txtbmmc", "cmdbmmc", "dtpqsrq", "dtpjzrq"};
    const QStringList sp{"optallsp", "optonesp", "txtspmc", "cmdspmc", "cbockmc", "dtpqsrq"};
    // Controls are only checked for presence, so an extra one does not fail the test; buttons are
    // compared as an exact list in order.
    for (const Case& c : {Case{"frmbbcx_qtbb_bmschzb", "部门生产汇总表", bm, summary},
                          Case{"frmbbcx_qtbb_bmscmxb", "部门生产明细表", bm + QStringList{"cbockmc"}, lines},
                          Case{"frmbbcx_qtbb_spschzb", "货品生产汇总表", sp, lines},
                          Case{"frmbbcx_qtbb_bmlyhzb", "部门领用汇总表", bm, summary},
                          Case{"frmbbcx_qtbb_bmlymxb", "部门领用明细表", bm + QStringList{"cbockmc", "cbodjlx"}, lines},
                          Case{"frmbbcx_qtbb_splyhzb", "货品领用汇总表", sp + QStringList{"cbodjlx"}, lines}}) {
        const auto& d = def(c.form);
        reports::ReportFrame w(d);
        EXPECT_EQ(w.objectName(), c.form);
        EXPECT_EQ(w.windowTitle(), c.caption);
        for (const QString& n : c.controls) EXPECT_TRUE(w.findChild<QWidget*>(n)) << c.form << " " << n;
        QStringList buttons;
        // The window may hold push buttons besides those of its button row, so only names listed
        // in the definition count.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (d.buttons.contains(b->objectName())) buttons << b->objectName();
        // findChildren does not return widgets by their place on screen, so the order is taken
        // from x(), which is measured from the parent widget.
        std::sort(buttons.begin(), buttons.end(), [&](const QString& x, const QString& y) {
            return w.findChild<QPushButton*>(x)->x() < w.findChild<QPushButton*>(y)->x();
        });
        EXPECT_EQ(buttons, c.buttons) << c.form;
        // Only the two reports with cbodjlx enter this block. The first two items stand at 0 and
        // 1, the type values used in the conditions, whereas 全部 is -1 there and not its index 2.
        if (auto* type = w.findChild<QComboBox*>("cbodjlx")) {
            QStringList items;
            for (int i = 0; i < type->count(); ++i) items << type->itemText(i);
            EXPECT_EQ(items, (QStringList{"领用退货", "领用出库", "全部"}));
            EXPECT_EQ(type->currentText(), "全部");
        }
        // section('_', 2) drops the first two parts: "frmbbcx_qtbb_bmschzb" leaves "bmschzb",
        // giving the command "bbcx_qtbb_bmschzb".
        EXPECT_EQ(d.menuCommand, "bbcx_qtbb_" + QString(c.form).section('_', 2));
    }
}

TEST_F(DepartmentReportTest, TheWaitingTextStandsStillAndTheSubjectIsCheckedFirst) {
    saveDoc(KindCode::Scrk, m().department, {line(m().goodsA, 2, 3)});
    session::LoginYwrq = QDate(2024, 1, 31);
    const auto& d = def("frmbbcx_qtbb_bmschzb");
    reports::ReportFrame w(d);
    QStringList seen;
    // The probe is called while a query runs and notes the waiting text, the state of Frame2, each
    // listed control that is still enabled, and cmdsz if it is disabled. Two entries in `seen`
    // therefore mean that the controls are locked and cmdsz is not.
    reports::ReportFrame::setBusyProbe([&](reports::ReportFrame& f) {
        auto* text = f.findChild<QLabel*>("lblwait");
        // A child of a window that is not shown reports itself as invisible, so a hidden window
        // also counts as "1" here.
        seen << text->text() << QString::number(f.findChild<QWidget*>("Frame2")->isVisible() ||
                                                !f.isVisible());
        for (const char* n : {"dtpqsrq", "cmdcx", "cmddy", "cmdtc", "cmddc"})
            if (f.findChild<QWidget*>(n)->isEnabled()) seen << n;
        if (!f.findChild<QWidget*>("cmdsz")->isEnabled()) seen << "cmdsz disabled";
    });
    w.query();
    // The probe is static and refers to the local `seen`, so it is removed as soon as the query is
    // over.
    reports::ReportFrame::setBusyProbe({});
    EXPECT_EQ(seen, (QStringList{"正在查询,请稍后...", "1"}));
    EXPECT_EQ(w.findChild<QLabel*>("lblwait")->text(), "正在查询,请稍后...");  // no tick ran meanwhile
    EXPECT_FALSE(w.findChild<QWidget*>("Frame2")->isVisible());
    // Besides the heading there are one goods row, the subtotal, the blank row and the grand
    // total.
    ASSERT_EQ(w.grid()->gridModel()->rows(), 1 + 4);
    // "部门" without a pick: nothing changes, the rows stay.
    w.findChild<QRadioButton*>("optonebm")->setChecked(true);
    EXPECT_TRUE(w.findChild<QWidget*>("cmdbmmc")->isEnabled());
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1 + 4);
    // Going back to all departments must also lock the picker again.
    w.findChild<QRadioButton*>("optallbm")->setChecked(true);
    EXPECT_FALSE(w.findChild<QWidget*>("cmdbmmc")->isEnabled());
}

TEST_F(DepartmentReportTest, PrintAndExportCarryTheTotals) {
    saveDoc(KindCode::Lyck, m().department, {line(m().goodsA, 10, 2)});
    saveDoc(KindCode::Lyth, m().department, {line(m().goodsA, 3, 2)});
    session::LoginYwrq = QDate(2024, 1, 31);
    const auto& d = def("frmbbcx_qtbb_bmlyhzb");
    reports::ReportFrame w(d);
    w.query();
    QHash<QString, QString> texts;
    // Keyed by the object name in the print layout, and built from the conditions the window
    // shows, so the header texts match the printed rows.
    for (const auto& [obj, text] : reports::printTextsFor(d, w.shownConditions())) texts.insert(obj, text);
    EXPECT_EQ(texts.value("PageHeader_field4"), "部门:全部部门");
    EXPECT_EQ(texts.value("PageHeader_field5"), "字段5");
    EXPECT_EQ(texts.value("PageHeader_field6"), "业务日期:2024-01-01至2024-01-31");
    // The goods report puts the document type in its second text, so only that entry is compared
    // and the period can stay unset.
    EXPECT_EQ(reports::printTextsFor(def("frmbbcx_qtbb_splyhzb"), [] {
                  reports::Conditions c;
                  c.goodsText = "全部货品";
                  c.typeText = "领用出库";
                  return c;
              }())
                  .value(1)
                  .second,
              "单据类型:领用出库");

    const QString pdf = dataDir() + "/bmlyhzb.pdf";
    const QString text = testenv::gridPdfText(d.formName, *w.grid(), texts, pdf);
    // The totals are looked for without the inner spaces they have in the grid, and each expected
    // text passes through unifyIdeographs before the search. 14.00 is the issue of 20 less the
    // return of 6.
    for (const char* expected : {"部门领用汇总表", "部门:全部部门", "领用出库", "领用退货", "-6.00", "合计:", "总合计:", "14.00"})
        EXPECT_TRUE(text.contains(testenv::unifyIdeographs(expected))) << expected << "\n" << text.toStdString();

    const QString txt = dataDir() + "/bmlyhzb.txt";
    ASSERT_EQ(ui::WriteGridFile(*w.grid(), txt, false), ui::ExportForm::Text);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    // Heading, issue, return, subtotal, blank row and grand total make six lines; a line end after
    // the last one adds an empty piece, hence "at least".
    ASSERT_GE(lines.size(), 6);
    // The leading tab is the empty first column, so the label stands in the second.
    EXPECT_TRUE(lines[3].startsWith("\t合 计:")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith("\t14.00")) << lines[3].toStdString();
    EXPECT_TRUE(lines[5].startsWith("\t总 合 计:")) << lines[5].toStdString();
    // Pictures are written only when REPORT_SHOTS names a folder. QFile::copy does not replace an
    // existing file, so an older PDF there stays.
    if (qEnvironmentVariableIsSet("REPORT_SHOTS")) {
        w.resize(1200, 420);
        w.grab().save(qEnvironmentVariable("REPORT_SHOTS") + "/bmlyhzb.png");
        QFile::copy(pdf, qEnvironmentVariable("REPORT_SHOTS") + "/bmlyhzb.pdf");
    }
}

}  // namespace

namespace {

// Every report window of the program opens from its menu entry, with its caption.
TEST_F(DepartmentReportTest, EveryReportMenuEntryOpensItsWindow) {
    QFile f(":/resources/menu/menu.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList items;
    for (const QString& row : QString::fromUtf8(f.readAll()).split('\n')) {
        const QStringList cells = row.split('\t');
        // The size test comes first because cells[3] is read; what is kept is the command, a tab
        // and the caption.
        if (cells.size() > 3 && cells[0].startsWith("bbcx") && cells[2] == "item") items << cells[0] + "\t" + cells[3];
    }
    // Pins the number of entries, so a lost one is noticed and an empty list cannot let the loop
    // below pass without opening a window.
    ASSERT_EQ(items.size(), 36);
    app::MainWindow mw;
    for (const QString& item : items) {
        const QString command = item.section('\t', 0, 0);
        const int before = mw.mdiArea()->subWindowList().size();
        ASSERT_TRUE(core::runCommand(command, &mw)) << command;
        QMdiSubWindow* sub = mw.mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget()) << command;
        // One more window than before shows that the command opened a new one and did not just
        // activate another.
        EXPECT_EQ(mw.mdiArea()->subWindowList().size(), before + 1) << command;
        EXPECT_TRUE(sub->widget()->objectName().startsWith("frmbbcx_")) << command;
        sub->close();
        // No event loop runs here, so deferred deletions are delivered by hand; otherwise closed
        // windows would wait in memory while the next ones open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
