// The damage and overflow, transfer, assembly and borrowing reports on documents saved through
// the engine: their rows against independent sums of the stored lines, their windows, print
// and export.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>

#include "core/Session.h"
#include "documents/engine/DjKind.h"
#include "EngineReportFixture.h"
#include "documents/engine/EngineTestSupport.h"
#include "reports/ReportFrame.h"
#include "reports/ReportQuery.h"
#include "reports/movement/MovementReports.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/GridModel.h"

namespace {

using documents::djKind;
using documents::DocLine;
using documents::KindCode;
using documents::Mode;

using reportstest::cell;
using reportstest::rowsOf;
// Finds a report's definition among movementReports by its form name; the tests below take the
// result as a const reference.
constexpr auto def = &reportstest::definitionIn<&reports::movement::movementReports>;

// Compares the rows of a report with sums read straight from the line tables, so a wrong join or
// filter in the report cannot slip into the expectation too. saveDoc fills the tables, period
// builds the conditions, run fills the grid and sum asks the database. SetUp has already used two
// document numbers, which is why the first document a test saves is M-003.
class MovementReportTest : public reportstest::EngineReportTest {
protected:
    // d1 is the day of the stock, d2 and d3 are days of the tested documents. The usual period of
    // 2024-01-01 to d3 takes in d1 as well, so the purchases of SetUp lie inside it and must not
    // turn up in these reports.
    const QDate d1{2024, 1, 10}, d2{2024, 1, 12}, d3{2024, 1, 20};

    // Puts 500 of each goods into each warehouse at price 1, ahead of the dates on which the tests
    // move goods out.
    void SetUp() override {
        EngineTest::SetUp();
        // Stock to move in both warehouses.
        for (qint64 wh : {m().warehouse1, m().warehouse2})
            saveDoc(KindCode::Cgrk, d1, {wh}, {line(m().goodsA, 500, 1), line(m().goodsB, 500, 1)});
    }

    // Saves one document and returns its id, which the tests use to look for its rows or to change
    // its header afterwards. The type picks the variant of a kind, such as 0 for 报损 and 1 for 报溢
    // under Bsby. Warehouses go by position: for a transfer the first one sends and the second one
    // receives.
    qint64 saveDoc(KindCode code, const QDate& date, const QVector<qint64>& warehouses, const QVector<DocLine>& lines,
                   int type = 0, const QVector<DocLine>& second = {}) {
        // The kind decides how many warehouses and line sets the document has, and the two steps
        // below keep to those sizes: a warehouse too many is ignored, and second is dropped for a
        // kind with one line set.
        const documents::DjKind& k = djKind(code, type);
        documents::Document d = document(k, nextNumber("M"), lines);
        d.header.ywrq = date;
        for (int i = 0; i < warehouses.size() && i < d.header.warehouses.size(); ++i)
            d.header.warehouses[i] = {warehouses[i] == m().warehouse1 ? "一号仓库" : "二号仓库", warehouses[i]};
        // For a kind with two line sets the second is replaced even when the argument is left out,
        // so such a document then has an empty second set.
        if (d.lineSets.size() > 1) d.lineSets[1] = second;
        return saveNew(k, d);
    }

    // Leaves both warehouses and the partner unset, which the reports take as all of them; a test
    // narrows the result by setting the field on the returned copy.
    reports::Conditions period(const QDate& from, const QDate& to) const {
        reports::Conditions c;
        c.from = from;
        c.to = to;
        c.partnerText = QStringLiteral("全部单位");
        return c;
    }

    // With TOTAL in the query, no matching line gives 0 and not NULL, so an expectation for
    // missing goods still formats as 0.00.
    double sum(const QString& sql, const QVariantList& p = {}) { return conn().scalar(sql, p).toDouble(); }
};

// ---- damage and overflow

TEST_F(MovementReportTest, DamageSummaryAddsEachKindPerGoodsAndWarehouse) {
    // Damage of the first goods is 2 + 3 + 5 = 10 in warehouse 1 and 7 in warehouse 2, and
    // overflow is 4 in warehouse 1. Two lines of one document, two documents and two warehouses
    // all have to be added up, while the 100 of the 21st would show at once if the end date
    // leaked.
    const qint64 a = m().goodsA, b = m().goodsB, w1 = m().warehouse1, w2 = m().warehouse2;
    saveDoc(KindCode::Bsby, d2, {w1}, {line(a, 2, 0), line(a, 3, 0)}, 0);
    saveDoc(KindCode::Bsby, d2, {w1}, {line(a, 5, 0)}, 0);
    saveDoc(KindCode::Bsby, d3, {w2}, {line(a, 7, 0), line(b, 1.5, 0)}, 0);
    saveDoc(KindCode::Bsby, d3, {w1}, {line(a, 4, 0)}, 1);
    saveDoc(KindCode::Bsby, QDate(2024, 1, 21), {w1}, {line(a, 100, 0)}, 0);  // after the period
    const auto& d = def("frmbbcx_bsbybb_bsbyhzb");

    // Repeats the report's sum with plain SQL for one kind (djlx 0 or 1) and one goods, over the
    // same period as the cases below. Two decimals match the text of the grid's quantity cells.
    auto oracle = [&](int kind, qint64 spid, std::optional<qint64> wh) {
        QVariantList p{kind, spid};
        QString sql = "SELECT TOTAL(m.sl) FROM bsbyb_mx m JOIN bsbyb h ON h.id = m.bsbybid WHERE h.djlx = ? AND "
                      "m.spid = ? AND h.ywrq BETWEEN '2024-01-01' AND '2024-01-20'";
        // The warehouse placeholder comes last in the statement, so its value has to be appended
        // after kind and goods.
        if (wh) { sql += " AND h.ckid = ?"; p << *wh; }
        return QString::number(sum(sql, p), 'f', 2);
    };
    struct Case {
        std::optional<qint64> wh;
        QStringList rows;
    };
    // Rows come by kind, then by goods, and hh is counted afresh for each result: 报溢 is row 3 over
    // all warehouses but row 2 in warehouse 1, where the second goods has no damage. Warehouse 2
    // has no overflow and gets no row for it, rather than one with zero.
    for (const Case& c : {Case{std::nullopt, {"1|报损|SP0001|" + oracle(0, a, {}), "2|报损|SP0002|" + oracle(0, b, {}),
                                              "3|报溢|SP0001|" + oracle(1, a, {})}},
                          Case{w1, {"1|报损|SP0001|" + oracle(0, a, w1), "2|报溢|SP0001|" + oracle(1, a, w1)}},
                          Case{w2, {"1|报损|SP0001|7.00", "2|报损|SP0002|1.50"}}}) {
        reports::Conditions cond = period(QDate(2024, 1, 1), d3);
        cond.warehouse = c.wh;
        EXPECT_EQ(rowsOf(run(d, cond), {"hh", "djlx", "spbh", "sl"}), c.rows);
    }
    // Fixed numbers check the oracle itself: 2 + 3 + 5 + 7 = 17 over both warehouses and 10 in the
    // first. Without them an oracle and a report that both found nothing would agree.
    EXPECT_EQ(oracle(0, a, {}), "17.00");
    EXPECT_EQ(oracle(0, a, w1), "10.00");
    // Both ends of the period count; an empty period leaves the header row alone.
    EXPECT_EQ(run(d, period(d3, d3)).rows(), 1 + 3);
    // The period is the 22nd to the 23rd, so the document of the 21st stays outside on this side
    // too.
    EXPECT_EQ(run(d, period(d3.addDays(2), d3.addDays(3))).rows(), 1);
}

// The later document is saved second but expected first, while the two lines of the earlier one
// keep the order in which they were entered.
TEST_F(MovementReportTest, DamageDetailListsLinesNewestFirstAndOpensTheDocument) {
    const qint64 a = m().goodsA, w1 = m().warehouse1;
    const qint64 early = saveDoc(KindCode::Bsby, d2, {w1}, {line(a, 2, 0), line(m().goodsB, 3, 0)}, 0);
    const qint64 late = saveDoc(KindCode::Bsby, d3, {w1}, {line(a, 4, 0)}, 1);
    // No warehouse has the id 0, so a report that dropped lines without a matching warehouse would
    // lose two of the three rows here.
    conn().exec("UPDATE bsbyb SET ckid = 0 WHERE id = ?", {early});  // listed, warehouse cell empty
    const auto& d = def("frmbbcx_bsbybb_bsbymxb");
    const ui::GridModel& g = run(d, period(QDate(2024, 1, 1), d3));
    // Counts the whole table without a period, which is right because all three lines saved here
    // fall inside the one queried.
    const int lines = int(sum("SELECT COUNT(*) FROM bsbyb_mx"));
    ASSERT_EQ(g.rows(), 1 + lines);
    EXPECT_EQ(rowsOf(g, {"bsbybid", "ywrq", "djlx", "ckmc", "spbh", "sl"}),
              (QStringList{QString::number(late) + "|2024-01-20|报溢|一号仓库|SP0001|4.00",
                           QString::number(early) + "|2024-01-12|报损||SP0001|2.00",
                           QString::number(early) + "|2024-01-12|报损||SP0002|3.00"}));
    EXPECT_EQ(cell(g, 1, "hh"), "");  // no row numbers
    // The document id sits in this column, and the 单据 button goes with it; the transfer detail
    // further down has neither.
    EXPECT_EQ(d.idKey, "bsbybid");
    EXPECT_TRUE(d.buttons.contains("cmddj"));
}

// ---- transfers

TEST_F(MovementReportTest, TransferSummaryIsPerDirectionAndGoods) {
    // From warehouse 1 to 2 the first goods moves 5 + 1 = 6, though its lines stand apart in the
    // document, and the second goods moves 3. The way back carries 2 of the first goods and must
    // stay a row of its own instead of being set off against the 6.
    const qint64 a = m().goodsA, b = m().goodsB, w1 = m().warehouse1, w2 = m().warehouse2;
    saveDoc(KindCode::Ckdb, d2, {w1, w2}, {line(a, 5, 0), line(b, 3, 0), line(a, 1, 0)});
    saveDoc(KindCode::Ckdb, d3, {w2, w1}, {line(a, 2, 0)});
    const auto& d = def("frmbbcx_ckdbbb_ckdbhzb");
    // Takes sender, receiver and goods in the order of the placeholders. It has no date condition,
    // since both transfers lie in the period of the cases.
    auto oracle = [&](qint64 f, qint64 t, qint64 spid) {
        return QString::number(sum("SELECT TOTAL(m.sl) FROM ckdbb_mx m JOIN ckdbb h ON h.id = m.ckdbbid WHERE "
                                   "h.fhckid = ? AND h.shckid = ? AND m.spid = ?", {f, t, spid}), 'f', 2);
    };
    struct Case {
        std::optional<qint64> from, to;
        QStringList rows;
    };
    // Either warehouse may be given alone: sender 2 leaves the way back, receiver 2 leaves the way
    // there. With warehouse 1 on both sides the two conditions hold together and no transfer meets
    // them, so the result is empty.
    for (const Case& c : {Case{{}, {}, {"1|一号仓库|二号仓库|SP0001|" + oracle(w1, w2, a),
                                        "2|一号仓库|二号仓库|SP0002|" + oracle(w1, w2, b),
                                        "3|二号仓库|一号仓库|SP0001|" + oracle(w2, w1, a)}},
                          Case{w2, {}, {"1|二号仓库|一号仓库|SP0001|2.00"}},
                          Case{{}, w2, {"1|一号仓库|二号仓库|SP0001|6.00", "2|一号仓库|二号仓库|SP0002|3.00"}},
                          Case{w1, w1, {}}}) {
        reports::Conditions cond = period(QDate(2024, 1, 1), d3);
        cond.warehouse = c.from;
        cond.toWarehouse = c.to;
        EXPECT_EQ(rowsOf(run(d, cond), {"hh", "chck", "shck", "spbh", "hjsl"}), c.rows);
    }
}

// Both transfers have the same date, so the expected order is that of their numbers, M-003 before
// M-004.
TEST_F(MovementReportTest, TransferDetailListsEveryLineAndOpensNoDocument) {
    const qint64 a = m().goodsA, w1 = m().warehouse1, w2 = m().warehouse2;
    saveDoc(KindCode::Ckdb, d2, {w1, w2}, {line(a, 5, 0), line(m().goodsB, 3, 0)});
    saveDoc(KindCode::Ckdb, d2, {w2, w1}, {line(a, 2, 0)});
    const auto& d = def("frmbbcx_ckdbbb_ckdbmxb");
    const ui::GridModel& g = run(d, period(QDate(2024, 1, 1), d3));
    EXPECT_EQ(rowsOf(g, {"djh", "ywrq", "chck", "shck", "spbh", "sl"}),
              (QStringList{"M-003|2024-01-12|一号仓库|二号仓库|SP0001|5.00",
                           "M-003|2024-01-12|一号仓库|二号仓库|SP0002|3.00",
                           "M-004|2024-01-12|二号仓库|一号仓库|SP0001|2.00"}));
    // Without an id column there is no document to open from a row, so the button for it has to be
    // missing as well.
    EXPECT_TRUE(d.idKey.isEmpty());
    EXPECT_FALSE(d.buttons.contains("cmddj"));
    // The export button is among the controls this report switches off while its query runs.
    EXPECT_TRUE(d.busyDisabled.contains("cmddc"));
}

// ---- assembly

TEST_F(MovementReportTest, AssemblySummaryShowsBothSectionsWithHeadings) {
    // The goods taken apart are 10 at 2 and 30 at 4, which makes 20 + 120 = 140 for 40 pieces. The
    // result is 5 pieces at 28, again 140, so both sections end in the same amount.
    const qint64 a = m().goodsA, b = m().goodsB, w1 = m().warehouse1;
    saveDoc(KindCode::Spcz, d2, {w1}, {line(a, 10, 2), line(a, 30, 4)}, 0, {line(b, 5, 28)});
    const auto& d = def("frmbbcx_spczbb_spczhzb");
    const ui::GridModel& g = run(d, period(QDate(2024, 1, 1), d3));
    const double avg = sum("SELECT AVG(dj) FROM czqb_mx WHERE spid = ?", {a});
    const double amount = sum("SELECT TOTAL(sl * dj) FROM czqb_mx WHERE spid = ?", {a});
    QStringList got;
    // Six cells are joined by five bars and one more is put in front, so the empty row reads as
    // six bars and a heading has three on each side.
    for (const QString& r : rowsOf(g, {"ywrq", "ckmc", "spbh", "sl", "dj", "je"})) got << "|" + r;
    EXPECT_EQ(got, (QStringList{"|||拆装前明细:|||", "|2024-01-12|一号仓库|SP0001|40.00|3.00|140.00", "||||||",
                                "|||拆装后明细:|||", "|2024-01-12|一号仓库|SP0002|5.00|28.00|140.00"}));
    // The amount over the quantity would be 140 / 40 = 3.50, so the two lines are chosen to tell
    // the two kinds of average apart.
    EXPECT_DOUBLE_EQ(avg, 3.0);  // the plain mean of the prices, not the amount over the quantity
    EXPECT_DOUBLE_EQ(amount, 140.0);
    // With the header as row 0, the headings are rows 1 and 4 and the empty row is 3; the goods
    // stand in rows 2 and 5.
    const int label = g.columnIndex("spbh");
    EXPECT_TRUE(g.cellBold(1, label));
    EXPECT_TRUE(g.cellBold(4, label));
    EXPECT_EQ(g.rowKind(3), reports::RowKind::Blank);
    // An empty period: the two headings and the empty row between them.
    EXPECT_EQ(rowsOf(run(d, period(d3.addDays(1), d3.addDays(1))), {"spbh"}),
              (QStringList{"拆装前明细:", "", "拆装后明细:"}));
    // The document belongs to warehouse 1, so warehouse 2 gives the same three fixed rows as an
    // empty period.
    reports::Conditions other = period(QDate(2024, 1, 1), d3);
    other.warehouse = m().warehouse2;
    EXPECT_EQ(run(d, other).rows(), 1 + 3);
    EXPECT_TRUE(d.headerSort);
}

TEST_F(MovementReportTest, AssemblyDetailGivesEachDocumentItsTwoLabelRows) {
    // The first document turns 1,234.5 at 2 into one piece at 2,469, enough to show the thousands
    // separator in quantity, price and amount. The second goes the other way round, so neither
    // goods is tied to one section.
    const qint64 a = m().goodsA, b = m().goodsB, w1 = m().warehouse1;
    saveDoc(KindCode::Spcz, d2, {w1}, {line(a, 1234.5, 2)}, 0, {line(b, 1, 2469)});
    saveDoc(KindCode::Spcz, d3, {w1}, {line(b, 2, 3)}, 0, {line(a, 1, 6)});
    const auto& d = def("frmbbcx_spczbb_spczmxb");
    const ui::GridModel& g = run(d, period(QDate(2024, 1, 1), d3));
    // Label rows repeat the number and warehouse of their document, and their text stands in the
    // goods column with the figures left empty.
    EXPECT_EQ(rowsOf(g, {"djh", "ckmc", "spbh", "sl", "dj", "je"}),
              (QStringList{"M-003|一号仓库|拆装前明细:|||", "M-003|一号仓库|SP0001|1,234.50|2.00|2,469.00",
                           "M-003|一号仓库|拆装后明细:|||", "M-003|一号仓库|SP0002|1.00|2,469.00|2,469.00",
                           "M-004|一号仓库|拆装前明细:|||", "M-004|一号仓库|SP0002|2.00|3.00|6.00",
                           "M-004|一号仓库|拆装后明细:|||", "M-004|一号仓库|SP0001|1.00|6.00|6.00"}));
    // Row 3 is the second label of M-003 and row 2 its goods line, so bold marks the labels and
    // not the whole document.
    EXPECT_TRUE(g.cellBold(3, g.columnIndex("spbh")));
    EXPECT_FALSE(g.cellBold(2, g.columnIndex("spbh")));
    QHash<QString, QString> texts;
    // The print texts come as pairs of an object name and its text; the hash lets the checks ask
    // for one by name.
    for (const auto& [obj, text] : reports::printTextsFor(d, period(QDate(2024, 1, 1), d3))) texts.insert(obj, text);
    EXPECT_EQ(texts.value("PageHeader_bt"), "货品拆装明细报表");
    EXPECT_EQ(texts.value("PageHeader_field4"), "仓库名称：全部仓库");
}

// ---- borrowing and lending

TEST_F(MovementReportTest, BorrowingSummaryOrdersKindsPerPartner) {
    // Borrowed are 10 at 2 and 1 at 4: 11 pieces, a plain mean price of 3.00 and an amount of 24.
    // The return of lent goods is saved before the lending and dated earlier, yet it is expected
    // last, so the kinds have their own fixed order that does not follow date or entry.
    const qint64 a = m().goodsA, b = m().goodsB, w1 = m().warehouse1;
    saveDoc(KindCode::Jr, d2, {w1}, {line(a, 10, 2), line(a, 1, 4)});
    saveDoc(KindCode::Jchr, d2, {w1}, {line(b, 2, 1)});
    saveDoc(KindCode::Jc, d3, {w1}, {line(b, 3, 5)});
    saveDoc(KindCode::Jrhc, d3, {w1}, {line(a, 4, 2)});
    const auto& d = def("frmbbcx_jrjcbb_jrjchzb");
    const ui::GridModel& g = run(d, period(QDate(2024, 1, 1), d3));
    const double je = sum("SELECT TOTAL(m.sl * m.dj) FROM jhb_mx m JOIN jhb h ON h.id = m.jhbid WHERE h.djlx = 0");
    EXPECT_EQ(rowsOf(g, {"hh", "dwmc", "djlx", "spbh", "hjsl", "pjdj", "hjje"}),
              (QStringList{"1|华东供应公司|借入|SP0001|11.00|3.00|" + QString::number(je, 'f', 2),
                           "2|华东供应公司|借出|SP0002|3.00|5.00|15.00",
                           "3|华东供应公司|借入还出|SP0001|4.00|2.00|8.00",
                           "4|华东供应公司|借出还入|SP0002|2.00|1.00|2.00"}));
    reports::Conditions other = period(QDate(2024, 1, 1), d3);
    // The documents above belong to 华东供应公司, so choosing the customer leaves the header row alone.
    other.partner = m().customer;
    EXPECT_EQ(run(d, other).rows(), 1);
    // The window test at the end shows the effect: a query stopped for want of a partner still
    // empties the grid.
    EXPECT_TRUE(d.clearBeforeChoiceCheck);
}

TEST_F(MovementReportTest, BorrowingDetailListsEveryLineWithItsAmount) {
    const qint64 a = m().goodsA, w1 = m().warehouse1;
    // Set before the first save and before the query. The expected rows show that it governs price
    // and amount, 2.0000 and 2,000.0000, while the quantity keeps two decimals.
    session::JeDecimals = 4;
    saveDoc(KindCode::Jr, d2, {w1}, {line(a, 3, 1.23456)});
    saveDoc(KindCode::Jc, d3, {w1}, {line(a, 1000, 2)});
    const qint64 gone = saveDoc(KindCode::Jchr, d3, {w1}, {line(a, 1, 1)});
    conn().exec("UPDATE jhb SET dwid = 999 WHERE id = ?", {gone});  // partner gone: not listed
    const ui::GridModel& g = run(def("frmbbcx_jrjcbb_jrjcmxb"), period(QDate(2024, 1, 1), d3));
    // Reads the price back as it was stored instead of assuming 1.23456, so any rounding on saving
    // enters the expectation as well. The single borrowed line is the one row with djlx 0.
    const double dj = conn().scalar("SELECT dj FROM jhb_mx m JOIN jhb h ON h.id = m.jhbid WHERE h.djlx = 0").toDouble();
    EXPECT_EQ(rowsOf(g, {"ywrq", "djlx", "dwmc", "sl", "dj", "hjje"}),
              (QStringList{"2024-01-12|借入|华东供应公司|3.00|" + QString::number(dj, 'f', 4) + "|" +
                               QString::number(3 * dj, 'f', 4),
                           "2024-01-20|借出|华东供应公司|1,000.00|2.0000|2,000.0000"}));
}

// ---- the windows

TEST_F(MovementReportTest, EachWindowShowsItsConditionsButtonsAndCaption) {
    // The controls are those that must exist, not a full list; the buttons are the complete bar
    // from left to right.
    struct Case {
        const char* form;
        const char* caption;
        QStringList controls;
        QStringList buttons;
    };
    const QStringList five{"cmdcx", "cmdsz", "cmddy", "cmddc", "cmdtc"};
    const QStringList six{"cmdcx", "cmddj", "cmdsz", "cmddy", "cmddc", "cmdtc"};
    const QStringList wh{"cbockmc", "dtpqsrq", "dtpjzrq"};
    for (const Case& c : {Case{"frmbbcx_bsbybb_bsbyhzb", "报损报溢汇总表", wh, five},
                          Case{"frmbbcx_bsbybb_bsbymxb", "报损报溢明细表", wh, six},
                          Case{"frmbbcx_ckdbbb_ckdbhzb", "仓库调拨汇总表", {"cbochck", "cboshck", "dtpqsrq"}, five},
                          Case{"frmbbcx_ckdbbb_ckdbmxb", "仓库调拨明细表", {"cbochck", "cboshck", "dtpjzrq"}, five},
                          Case{"frmbbcx_spczbb_spczhzb", "货品拆装汇总表", wh, five},
                          Case{"frmbbcx_spczbb_spczmxb", "货品拆装明细表", {"cmbckmc", "dtpqsrq"}, five},
                          Case{"frmbbcx_jrjcbb_jrjchzb", "借入借出汇总表",
                               {"optalldw", "optonedw", "txtdwmc", "cmddwmc", "dtpqsrq"}, five},
                          Case{"frmbbcx_jrjcbb_jrjcmxb", "借入借出明细表", {"dtpqsrq", "dtpjzrq"}, five}}) {
        const auto& d = def(c.form);
        reports::ReportFrame w(d);
        EXPECT_EQ(w.objectName(), c.form);
        EXPECT_EQ(w.windowTitle(), c.caption);
        for (const QString& name : c.controls) EXPECT_TRUE(w.findChild<QWidget*>(name)) << c.form << " " << name;
        QStringList buttons;
        // The button that picks a partner also starts with cmd but belongs to the conditions, so
        // it is left out of the comparison.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->objectName().startsWith("cmd") && b->objectName() != "cmddwmc") buttons << b->objectName();
        // findChildren does not go by position, so the names are sorted by x to compare what the
        // user sees.
        std::sort(buttons.begin(), buttons.end(), [&](const QString& x, const QString& y) {
            return w.findChild<QPushButton*>(x)->x() < w.findChild<QPushButton*>(y)->x();
        });
        EXPECT_EQ(buttons, c.buttons) << c.form;
        EXPECT_EQ(w.grid()->gridModel()->cols(), d.columnCount) << c.form;
        // No document of these kinds has been saved here, so a query may well find nothing; what
        // counts is that the SQL of each report runs without an error.
        w.query();
        EXPECT_NE(w.lastRun().outcome, reports::Outcome::Failed) << c.form << w.lastRun().error;
    }
}

TEST_F(MovementReportTest, TheTransferWindowQueriesByBothWarehousesAndPrintsThem) {
    // Both documents carry the business date, so the window's default period covers them and the
    // test need not touch the date fields.
    const qint64 a = m().goodsA, w1 = m().warehouse1, w2 = m().warehouse2;
    saveDoc(KindCode::Ckdb, kBusinessDate, {w1, w2}, {line(a, 5, 0)});
    saveDoc(KindCode::Ckdb, kBusinessDate, {w2, w1}, {line(a, 2, 0)});
    const auto& d = def("frmbbcx_ckdbbb_ckdbhzb");
    reports::ReportFrame w(d);
    auto* from = w.findChild<QComboBox*>("cbochck");
    auto* to = w.findChild<QComboBox*>("cboshck");
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->itemText(0), "全部仓库");
    EXPECT_EQ(to->count(), from->count());
    // Entry 0 stands for all warehouses, which puts the second warehouse at index 2.
    to->setCurrentIndex(2);
    ASSERT_EQ(to->currentText(), "二号仓库");
    EXPECT_EQ(from->currentText(), "全部仓库");  // independent selections
    w.query();
    EXPECT_EQ(rowsOf(*w.grid()->gridModel(), {"chck", "shck", "hjsl"}), QStringList{"一号仓库|二号仓库|5.00"});
    to->setCurrentIndex(0);  // the print names the conditions of the rows shown
    QHash<QString, QString> texts;
    // shownConditions gives the conditions of the last query, so the receiver still reads 二号仓库
    // although its box is back on 全部仓库.
    for (const auto& [obj, text] : reports::printTextsFor(d, w.shownConditions())) texts.insert(obj, text);
    EXPECT_EQ(texts.value("PageHeader_field4"), "出货仓库：全部仓库");
    EXPECT_EQ(texts.value("PageHeader_field5"), "收货仓库：二号仓库");

    const QString pdf = dataDir() + "/ckdbhzb.pdf";
    const QString text = testenv::gridPdfText(d.formName, *w.grid(), texts, pdf);
    for (const char* expected : {"仓库调拨汇总表", "出货仓库：全部仓库", "收货仓库：二号仓库", "SP0001", "5.00"})
        EXPECT_TRUE(text.contains(testenv::unifyIdeographs(expected))) << expected << "\n" << text.toStdString();

    const QString txt = dataDir() + "/ckdbhzb.txt";
    // The false asks for the text form and not a sheet; the return value tells which form was
    // written.
    ASSERT_EQ(ui::WriteGridFile(*w.grid(), txt, false), ui::ExportForm::Text);
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after the last line break, which leaves the header and
    // one data row.
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "1\t一号仓库\t二号仓库\tSP0001\t螺丝\tM6\t个\t5.00");
    // Pictures are kept for looking at when the variable names a folder; a normal run skips this
    // block.
    if (qEnvironmentVariableIsSet("REPORT_SHOTS")) {
        w.resize(1100, 420);
        w.grab().save(qEnvironmentVariable("REPORT_SHOTS") + "/ckdbhzb.png");
        QFile::copy(pdf, qEnvironmentVariable("REPORT_SHOTS") + "/ckdbhzb.pdf");
    }
}

// Here the rows go although the query does not run, while 供应商供货明细表 keeps its old rows in the same
// situation.
TEST_F(MovementReportTest, TheBorrowingSummaryEmptiesItsGridBeforeStoppingWithoutAPartner) {
    saveDoc(KindCode::Jr, kBusinessDate, {m().warehouse1}, {line(m().goodsA, 1, 1)});
    reports::ReportFrame w(def("frmbbcx_jrjcbb_jrjchzb"));
    w.query();
    ASSERT_EQ(w.grid()->gridModel()->rows(), 2);
    auto* one = w.findChild<QRadioButton*>("optonedw");
    one->setChecked(true);
    EXPECT_TRUE(w.findChild<QWidget*>("cmddwmc")->isEnabled());
    w.query();
    EXPECT_EQ(w.grid()->gridModel()->rows(), 1);
}

}  // namespace
