// The eleven windows on the report frame: names, captions, bar and buttons, the grid filled by
// key from the stored layout, the controls disabled while a query runs, row numbers of the
// rankings, the print texts; and pictures of each (CKGL_SCREENSHOTS).
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

#include "core/Session.h"
#include "reports/ReportFrame.h"
#include "reports/SummaryTestSupport.h"
#include "reports/summary/SummaryReports.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

namespace summarytest {
namespace {

using documents::KindCode;
using reports::ReportDefinition;
using reports::ReportFrame;

// Built on the first call and kept for the whole run, so the references def() hands out stay valid
// in every test.
const std::vector<ReportDefinition>& defs() {
    static const std::vector<ReportDefinition> d = reports::summaryReports();
    return d;
}
// Linear search by form name. An unknown name throws, which ends the test as failed, since a
// reference return leaves no way to say "not found".
const ReportDefinition& def(const QString& form) {
    for (const ReportDefinition& d : defs())
        if (d.formName == form) return d;
    throw std::runtime_error("no definition");
}

// The literal names of each window: caption, menu command, buttons and busy controls.
struct WindowCase {
    // Selects the definition and doubles as the expected object name, the suffix of the test name
    // and the base name of the picture file, so it must be unique and hold only letters, digits
    // and underscores.
    const char* form;
    const char* caption;
    const char* command;
    // Object names separated by spaces, split by words(). The order counts: it is compared with
    // the buttons sorted by their x position.
    const char* buttons;  // left to right
    // The names found disabled are collected in this same order, so the order here is free. A
    // button of the window missing from this list is checked to stay enabled.
    const char* busy;     // disabled while the query runs
    const char* bar;      // controls of the condition bar
    const char* field4;   // PageHeader_field4 with the conditions at opening
    // Drives two checks at once: the grid sorts by its header, and column 0 holds the row number
    // instead of an empty text.
    bool numbered;
};

// The menu command is written out for each window because it does not always follow from the form
// name: frmbbcx_xslrtj goes with bbcx_xsbb_xslrtj. The busy lists differ too; the two goods
// rankings and the profit window leave cmddc out, so there the export button must stay enabled
// during a query.
const WindowCase kWindows[] = {
    {"frmbbcx_cgbb_gysghhzb", "供应商供货汇总表", "bbcx_cgbb_gysghhzb", "cmdcx cmddy cmdsz cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmdtc cmddc", "optalldw optonedw txtdwmc cmddwmc dtpqsrq dtpjzrq",
     "供应商:全部供应商", false},
    {"frmbbcx_xsbb_khxshzb", "客户销售汇总表", "bbcx_xsbb_khxshzb", "cmdcx cmddy cmdsz cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmdtc cmddc", "optalldw optonedw txtdwmc cmddwmc dtpqsrq dtpjzrq",
     "客户:全部客户", false},
    {"frmbbcx_cgbb_ygcghzb", "员工采购汇总表", "bbcx_cgbb_ygcghzb", "cmdcx cmddy cmdsz cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmdtc cmddc cboygmc", "optallyg optoneyg cboygmc dtpqsrq dtpjzrq",
     "员工:全部员工", false},
    {"frmbbcx_xsbb_ygxshzb", "员工销售汇总表", "bbcx_xsbb_ygxshzb", "cmdcx cmddy cmdsz cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmdtc cmddc cboygmc", "optallyg optoneyg cboygmc dtpqsrq dtpjzrq",
     "员工:全部员工", false},
    {"frmbbcx_cgbb_gysghph", "供应商供货排行", "bbcx_cgbb_gysghph", "cmdcx cmddy cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmddc cmdtc", "dtpqsrq dtpjzrq", "仓库名称:", true},
    {"frmbbcx_cgbb_ygcgph", "员工采购排行", "bbcx_cgbb_ygcgph", "cmdcx cmddy cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmddc cmdtc", "dtpqsrq dtpjzrq", "仓库名称:", true},
    {"frmbbcx_xsbb_ygxsph", "员工销售排行", "bbcx_xsbb_ygxsph", "cmdcx cmddy cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmddc cmdtc", "dtpqsrq dtpjzrq", "仓库名称:", true},
    {"frmbbcx_cgbb_spcgph", "商品采购排行", "bbcx_cgbb_spcgph", "cmdcx cmddy cmddc cmdtc",
     "cmbckmc dtpqsrq dtpjzrq cmdcx cmddy cmdtc", "cmbckmc dtpqsrq dtpjzrq", "仓库名称:全部仓库", true},
    {"frmbbcx_xsbb_spxsph", "商品销售排行", "bbcx_xsbb_spxsph", "cmdcx cmddy cmddc cmdtc",
     "cmbckmc dtpqsrq dtpjzrq cmdcx cmddy cmdtc", "cmbckmc dtpqsrq dtpjzrq", "仓库名称:全部仓库", true},
    {"frmbbcx_xsbb_khxsph", "客户销售排行", "bbcx_xsbb_khxsph", "cmdcx cmddy cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmddc cmdtc", "dtpqsrq dtpjzrq", "", true},
    {"frmbbcx_xslrtj", "销售利润统计", "bbcx_xsbb_xslrtj", "cmdcx cmddy cmddc cmdtc",
     "dtpqsrq dtpjzrq cmdcx cmddy cmdtc", "dtpqsrq dtpjzrq", "", true},
};

// Runs the same checks for each entry of kWindows over one small set of documents.
class SummaryWindowTest : public SummaryTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    // The base set-up runs first, then one document of each of four kinds is stored: receipt,
    // purchase return, issue and sales return. Both the purchase and the sales windows need data
    // here, because the test demands at least one row below the heading. The two purchase
    // documents differ in supplier, handler and warehouse, so the groupings have more than one
    // member.
    void SetUp() override {
        SummaryTest::SetUp();
        const auto& g = m();
        saveDoc(KindCode::Cgrk, day(3), g.supplier, g.handler1, g.warehouse1, {line(g.goodsA, 2, 10), line(g.goodsB, 1, 4)});
        saveDoc(KindCode::Cgth, day(4), g.supplier2, g.handler2, g.warehouse2, {line(g.goodsA, 1, 10)});
        saveDoc(KindCode::Xsck, day(5), g.customer, g.handler1, g.warehouse1, {line(g.goodsA, 1, 18), line(g.goodsC, 4, 2.5)});
        saveDoc(KindCode::Xsth, day(6), g.customer, g.handler2, g.warehouse1, {line(g.goodsC, 1, 2.5)});
    }
    const WindowCase& w() const { return GetParam(); }
    // Skipping empty parts makes an empty string an empty list and lets doubled spaces pass.
    static QStringList words(const char* s) { return QString::fromUtf8(s).split(' ', Qt::SkipEmptyParts); }
};

// Follows one window from construction through a query to its print texts. The frame is never
// shown for the checks, so positions and enabled states must already be right on a hidden window.
TEST_P(SummaryWindowTest, OpensWithThePartsNamesAndQueriesIntoTheGrid) {
    const ReportDefinition& d = def(w().form);
    EXPECT_EQ(d.caption, QString::fromUtf8(w().caption));
    EXPECT_EQ(d.menuCommand, w().command);
    ReportFrame f(d);
    EXPECT_EQ(f.objectName(), w().form);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(w().caption));
    // buttons left to right with their captions
    QStringList order;
    // findChildren searches the whole tree, so the parent check is needed to keep only buttons
    // placed directly on the frame. Without it a nested one such as cmddwmc, which also starts
    // with "cmd", would count as a command button.
    QVector<QPushButton*> buttons;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->objectName().startsWith("cmd") && b->parent() == &f) buttons << b;
    // The search returns children in the order of the object tree, not as they stand on screen,
    // hence the sort by x.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (auto* b : buttons) order << b->objectName();
    EXPECT_EQ(order, words(w().buttons));
    // The ampersand marks the shortcut letter and is part of what text() returns, so it belongs in
    // the expected caption.
    const QHash<QString, QString> captions{{"cmdcx", "查询(&Q)"}, {"cmddy", "打印(&P)"}, {"cmdsz", "设置(&S)"},
                                           {"cmddc", "导出(&T)"}, {"cmdtc", "退出(&X)"}};
    for (auto* b : buttons) EXPECT_EQ(b->text(), captions.value(b->objectName()));
    for (const QString& name : words(w().bar)) EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
    // the default period: the business date's month up to the business date
    EXPECT_EQ(f.findChild<QDateEdit*>("dtpqsrq")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(f.findChild<QDateEdit*>("dtpjzrq")->date(), kBusinessDate);
    // busy: exactly the window's busy controls are disabled
    QStringList disabled;
    // The probe is called while the query is running, the only moment the disabled state can be
    // seen. Names are appended on each call, so a second call within one query would double the
    // list and fail the comparison below.
    ReportFrame::setBusyProbe([&](ReportFrame& fr) {
        for (const QString& name : words(w().busy))
            if (auto* c = fr.findChild<QWidget*>(name); c && !c->isEnabled()) disabled << name;
        for (auto* b : buttons)  // the other buttons keep their state
            if (!words(w().busy).contains(b->objectName())) { EXPECT_TRUE(b->isEnabled()) << b->objectName(); }
    });
    f.query();
    // The probe holds references to locals of this test, so it must be removed before they go out
    // of scope; a later query would otherwise call into dead variables.
    ReportFrame::setBusyProbe({});
    EXPECT_EQ(disabled, words(w().busy));
    // cboygmc is left out because its state after the query depends on the radio buttons: with all
    // employees chosen, as at opening, it goes back to disabled.
    for (const QString& name : words(w().busy))
        if (name != "cboygmc") { EXPECT_TRUE(f.findChild<QWidget*>(name)->isEnabled()) << name; }
    // the grid shows the computed table by key; rankings are numbered and sort by a header click
    ui::GridModel& g = *f.grid()->gridModel();
    EXPECT_EQ(g.cols(), d.columnCount);
    EXPECT_EQ(f.grid()->headerSort(), w().numbered);
    // A second model gets the grid's columns and is filled directly from the definition with the
    // frame's own conditions. The comparison therefore proves that the frame passes on conditions
    // and results unchanged; it does not prove the figures themselves.
    ui::GridModel expected;
    expected.setColumns(g.columns());
    reports::Conditions cond = f.shownConditions();
    d.fill(conn(), cond, {session::SlDecimals, session::JeDecimals}, expected);
    // Row 0 is the heading, so more than one row means there is data. Both row checks are
    // assertions because the loop below reads the two models by the same index.
    ASSERT_GT(g.rows(), 1);
    ASSERT_EQ(g.rows(), expected.rows());
    for (int r = 1; r < g.rows(); ++r) {
        for (int c = 1; c < g.cols(); ++c) EXPECT_EQ(g.text(r, c), expected.text(r, c)) << r << "," << c;
        EXPECT_EQ(g.text(r, 0), w().numbered ? QString::number(r) : QString()) << r;
    }
    // print texts of the rows on the grid
    const auto texts = reports::printTextsFor(d, f.shownConditions());
    QHash<QString, QString> byObj;
    for (const auto& [obj, text] : texts) byObj.insert(obj, text);
    EXPECT_EQ(byObj.value("PageHeader_field4", "<none>"), QString::fromUtf8(w().field4));
    EXPECT_EQ(byObj.value("PageHeader_field6"), "业务日期:2024-01-01至2024-01-15");
    EXPECT_FALSE(byObj.contains("PageHeader_bt"));

    // Pictures are taken only when the variable names a directory. Events are processed after
    // show() so that the new size is laid out before the grab.
    if (const QString dir = qEnvironmentVariable("CKGL_SCREENSHOTS"); !dir.isEmpty()) {
        f.resize(1000, 420);
        f.show();
        QApplication::processEvents();
        f.grab().save(QDir(dir).filePath(QString(w().form) + ".png"));
    }
}

// The form name replaces the running index in the test name, so a failure names its window and a
// filter can pick one.
INSTANTIATE_TEST_SUITE_P(Windows, SummaryWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.form); });

// Covers both states of the list around a query: it must return to what it was before, disabled
// under all employees and enabled under one.
TEST_F(SummaryTest, TheEmployeeListComesBackOnlyUnderOneEmployee) {
    saveDoc(KindCode::Cgrk, day(3), m().supplier, m().handler2, m().warehouse1, {line(m().goodsA, 2, 10)});
    ReportFrame f(def("frmbbcx_cgbb_ygcghzb"));
    auto* one = f.findChild<QRadioButton*>("optoneyg");
    auto* list = f.findChild<QComboBox*>("cboygmc");
    ASSERT_TRUE(one && list);
    EXPECT_FALSE(list->isEnabled());
    f.query();
    // The query disables its busy controls and then restores them; enabling all of them blindly
    // would open the list here.
    EXPECT_FALSE(list->isEnabled());
    // "员工姓名" with nobody picked: the query does nothing
    one->setChecked(true);
    EXPECT_TRUE(list->isEnabled());
    // The grid still holds the result of the first query, so an unchanged row count shows it was
    // neither refilled nor cleared.
    const int rows = f.grid()->gridModel()->rows();
    f.query();
    EXPECT_EQ(f.grid()->gridModel()->rows(), rows);
    // picking 李四 summarises that employee only; the list stays enabled
    list->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit list->activated(1);
    f.query();
    EXPECT_TRUE(list->isEnabled());
    ui::GridModel& g = *f.grid()->gridModel();
    // Heading, two rows for the one goods item, the subtotal at row 3, then two closing rows with
    // the grand total in the last, row 5.
    ASSERT_EQ(g.rows(), 1 + 2 + 1 + 2);
    EXPECT_EQ(g.text(1, g.columnIndex("ygmc")), "李四");
    EXPECT_EQ(g.text(1, g.columnIndex("djlx")), "采购进货");
    EXPECT_EQ(g.text(3, g.columnIndex("ygbh")), "合 计:");
    EXPECT_EQ(g.text(5, g.columnIndex("ygbh")), "总 合 计:");
    // The only document is 2 × 10, so the grand total equals it.
    EXPECT_EQ(g.text(5, g.columnIndex("hjje")), "20.00");
    EXPECT_TRUE(g.cellBold(5, 0));
    const auto texts = reports::printTextsFor(f.definition(), f.shownConditions());
    EXPECT_TRUE(texts.contains({"PageHeader_field4", "员工:李四"}));
}

// A customer's subtotal and the grand total wider than the amount column's stored width:
// the column widens to them, so that every amount shows whole (none ends in "…"), bold ones
// measured in bold.
TEST_F(SummaryTest, TheCustomerSummaryWidensItsAmountColumnToItsWidestSubtotal) {
    // The amounts are 1000 × 12345.67 = 12,345,670.00 and 9000 × 999.99 = 8,999,910.00, together
    // 21,345,580.00 in the subtotal.
    saveDoc(KindCode::Xsck, day(5), m().customer, m().handler1, m().warehouse1,
            {line(m().goodsA, 1000, 12345.67), line(m().goodsC, 9000, 999.99)});
    ReportFrame f(def("frmbbcx_xsbb_khxshzb"));
    ui::Grid& grid = *f.grid();
    ui::GridModel& g = *grid.gridModel();
    const int hjje = g.columnIndex("hjje");
    // Read before the query, because filling the grid may widen the column and the stored width
    // would be lost.
    const int stored = g.colWidth(hjje);
    f.query();
    ASSERT_EQ(g.rows(), 1 + 4 + 1 + 2);  // issue and return rows of two goods items
    EXPECT_EQ(g.text(5, g.columnIndex("dwbh")), "合 计:");
    EXPECT_EQ(g.text(5, hjje), "21,345,580.00");
    QFont boldFont = grid.font();
    boldFont.setBold(true);
    const QFontMetrics fm(grid.font()), fmBold(boldFont);
    // Guards the test itself: if the subtotal fitted the stored width, the loop below would pass
    // without any widening.
    ASSERT_GT(fmBold.horizontalAdvance(g.text(5, hjje)), ui::px(stored)) << "wider than the stored column";
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            // Only visible number cells must show whole; text columns may still be shortened.
            if (!g.isNumber(r, c) || grid.colHidden(c)) continue;
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
            EXPECT_LE((g.cellBold(r, c) ? fmBold : fm).horizontalAdvance(g.text(r, c)), grid.textRoom(c));
            EXPECT_EQ(grid.shownText(r, c), g.text(r, c));
        }
}

// Two receipts in different warehouses, each with its own goods item, let the row count tell which
// warehouses were summed.
TEST_F(SummaryTest, TheGoodsRankingChoosesItsWarehouseById) {
    saveDoc(KindCode::Cgrk, day(3), m().supplier, m().handler1, m().warehouse1, {line(m().goodsA, 2, 10)});
    saveDoc(KindCode::Cgrk, day(3), m().supplier, m().handler1, m().warehouse2, {line(m().goodsB, 3, 1)});
    ReportFrame f(def("frmbbcx_cgbb_spcgph"));
    auto* wh = f.findChild<QComboBox*>("cmbckmc");
    ASSERT_TRUE(wh);
    EXPECT_EQ(wh->itemText(0), "全部仓库");
    EXPECT_EQ(wh->currentIndex(), 0);
    f.query();
    // Heading plus one row for each of the two goods items; after the choice of one warehouse only
    // one item is left, and its number starts again at 1.
    EXPECT_EQ(f.grid()->gridModel()->rows(), 3);
    wh->setCurrentIndex(wh->findText("二号仓库"));
    f.query();
    ui::GridModel& g = *f.grid()->gridModel();
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(1, g.columnIndex("spbh")), "SP0002");
    EXPECT_EQ(g.text(1, 0), "1");
    EXPECT_TRUE(reports::printTextsFor(f.definition(), f.shownConditions()).contains({"PageHeader_field4", "仓库名称:二号仓库"}));
}

// Two goods items give heading, two rows and the total at row 3, which is numbered like the
// others.
TEST_F(SummaryTest, TheProfitTotalRowStaysLastWhenSorted) {
    saveDoc(KindCode::Xsck, day(3), m().customer, m().handler1, m().warehouse1, {line(m().goodsA, 2, 10), line(m().goodsB, 1, 50)});
    ReportFrame f(def("frmbbcx_xslrtj"));
    f.query();
    ui::GridModel& g = *f.grid()->gridModel();
    ASSERT_EQ(g.rows(), 4);
    // This total is spelled with a full-width colon and no inner spaces, unlike the totals of the
    // summary windows, so the literals are not interchangeable.
    EXPECT_EQ(g.text(3, 2), "总合计：");
    EXPECT_EQ(g.text(3, 0), "3");
    // Sorts through the model, without a header click. An ordinary descending sort could carry the
    // total up among the goods; it has to stay below them.
    f.grid()->gridModel()->sortRows(g.columnIndex("lrze"), Qt::DescendingOrder);
    EXPECT_EQ(g.text(1, g.columnIndex("spbh")), "SP0002");
    EXPECT_EQ(g.text(3, 2), "总合计：");
}

}  // namespace
}  // namespace summarytest

namespace summarytest {
namespace {

// Ranking by a header click: equal amounts keep their order (suppliers by id) and every row,
// tied or not, takes the next number from the top.
TEST_F(SummaryTest, AHeaderClickRanksAndNumbersTiesInTurn) {
    const qint64 third = addPartner(1, "GYS0003", "第三供应商");
    // The three suppliers come to 1 × 50 = 50, 2 × 40 = 80 and 5 × 10 = 50, so the first and third
    // tie around a larger one.
    saveDoc(KindCode::Cgrk, day(3), m().supplier, m().handler1, m().warehouse1, {line(m().goodsA, 1, 50)});
    saveDoc(KindCode::Cgrk, day(3), m().supplier2, m().handler1, m().warehouse1, {line(m().goodsA, 2, 40)});
    saveDoc(KindCode::Cgrk, day(3), third, m().handler1, m().warehouse1, {line(m().goodsA, 5, 10)});
    ReportFrame f(def("frmbbcx_cgbb_gysghph"));
    f.query();
    ui::GridModel& g = *f.grid()->gridModel();
    const int cgje = g.columnIndex("cgje"), dwbh = g.columnIndex("dwbh");
    ASSERT_EQ(g.rows(), 4);
    // ascending by amount: 50.00 (GYS0001), 50.00 (GYS0003), 80.00 (GYS0002)
    emit f.grid()->horizontalHeader()->sectionClicked(cgje);
    EXPECT_EQ(g.text(1, dwbh), "GYS0001");
    EXPECT_EQ(g.text(2, dwbh), "GYS0003");
    EXPECT_EQ(g.text(3, dwbh), "GYS0002");
    // descending: the largest first, the tie in its order
    emit f.grid()->horizontalHeader()->sectionClicked(cgje);
    // Simply reversing the ascending order would give GYS0002, GYS0003, GYS0001. The tie must keep
    // its order, so the descending sort has to be stable in its own right.
    EXPECT_EQ(g.text(1, dwbh), "GYS0002");
    EXPECT_EQ(g.text(2, dwbh), "GYS0001");
    EXPECT_EQ(g.text(3, dwbh), "GYS0003");
    // Numbers belong to positions, not to rows: they are given out afresh after each sort.
    for (int r = 1; r < 4; ++r) EXPECT_EQ(g.text(r, 0), QString::number(r));
    EXPECT_EQ(g.text(1, cgje), "80.00");
}

}  // namespace
}  // namespace summarytest
