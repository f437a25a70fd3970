// The report definitions against a small fixture whose rows and totals are worked out by hand.
#include <gtest/gtest.h>

#include <functional>

#include "ReportFixture.h"
#include "core/Session.h"
#include "db/Statement.h"
#include "reports/ReportQuery.h"
#include "ui/GridModel.h"

using namespace reports;
using reportstest::report;

namespace {

// Runs report definitions against the fixture's year database and reads the filled grid back as
// plain text and row kinds, so expectations can be written as literal tables. A test takes a
// definition, starts from the conditions march() gives, narrows them if needed, and passes both to
// run(). That lays out the grid's columns before runReport fills them, and the tests then compare
// what rowsOf and kindsOf return. Other tests bypass run() to look at the bound statement itself
// or to make a chosen statement fail.
class ReportQueryTest : public reportstest::ReportFixture {
protected:
    // The connection lives only for this call, so each run sees what earlier statements committed;
    // the result and the grid outlive it. Places default to two for quantities and two for money.
    RunResult run(const ReportDefinition& def, const Conditions& cond, ui::GridModel& grid,
                  const Decimals& places = {2, 2}) {
        layOut(def, grid);
        db::Connection c = db::Connection::open(yearDb());
        return runReport(c, def, cond, places, grid);
    }
    // Rows as "key=text|key=text" over the given keys, one text per grid row.
    static QStringList rowsOf(const ui::GridModel& g, const QStringList& keys) {
        QStringList out;
        // Row 0 is the header, so reading starts at 1 and a grid with only its header gives an
        // empty list.
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (const QString& k : keys) cells << cell(g, r, k);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Walks the same rows as rowsOf, so entry i of both lists describes grid row i + 1.
    static QVector<RowKind> kindsOf(const ui::GridModel& g) {
        QVector<RowKind> out;
        for (int r = 1; r < g.rows(); ++r) out << g.rowKind(r);
        return out;
    }
};

constexpr RowKind D = RowKind::Data, S = RowKind::Subtotal, B = RowKind::Blank, T = RowKind::Total;

// One query and what it must leave in the grid. An empty narrow keeps the conditions of march() as
// they are; rows holds only the columns named in keys, and kinds needs one entry for each row.
struct Case {
    const char* what;
    const char* form;
    std::function<void(Conditions&)> narrow;
    QStringList keys;
    QStringList rows;
    QVector<RowKind> kinds;
};

TEST_F(ReportQueryTest, DefinitionsGiveTheHandWorkedRowsSubtotalsAndTotals) {
    const QStringList detailKeys = {"djh", "ywrq", "djlx", "ckmc", "spbh", "sl", "dj", "je", "hjje"};
    const QStringList partnerKeys = {"dwbh", "dwmc", "djh", "spbh", "sl", "je"};
    const QStringList employeeKeys = {"ygbh", "ygmc", "djh", "dwmc", "je"};
    const QStringList goodsKeys = {"spbh", "spmc", "djh", "djlx", "je"};
    // Amounts are quantity times price: 10 x 2.50 = 25.00, and a return of 5 gives -12.50. The
    // column hjje belongs to the document and is not summed from the lines shown: CG002 has 37.00
    // beside a single line of 30.00. Reports differ when nothing is found: the details leave the
    // header alone, while the goods summary still writes its blank row and a 0.00 total.
    const Case cases[] = {
        {"purchase detail: receipts before returns, numbers descending; the line of a goods item "
         "no longer stored is left out; empty quantity or price leaves the amount empty",
         "frmbbcx_cgbb_cgmxb", {}, detailKeys,
         {"CG005|2024-03-10|采购进货|一号库|G02||3.00||0.00",
          "CG005|2024-03-10|采购进货|一号库|G02|2.00|||0.00",
          "CG002|2024-03-05|采购进货|二号库|G01|6.00|5.00|30.00|37.00",
          "CG001|2024-03-02|采购进货|一号库|G01|10.00|2.50|25.00|35.00",
          "CG001|2024-03-02|采购进货|一号库|G02|4.00|2.50|10.00|35.00",
          "CT001|2024-03-08|采购退货|一号库|G01|-5.00|2.50|-12.50|-12.50"},
         {D, D, D, D, D, D}},
        {"purchase detail, returns only", "frmbbcx_cgbb_cgmxb", [](Conditions& c) { c.type = 1; },
         {"djh", "je"}, {"CT001|-12.50"}, {D}},
        {"purchase detail, one warehouse", "frmbbcx_cgbb_cgmxb",
         [](Conditions& c) { c.warehouse = 2; }, {"djh", "je"}, {"CG002|30.00"}, {D}},
        {"purchase detail, from after to: nothing", "frmbbcx_cgbb_cgmxb",
         [](Conditions& c) { std::swap(c.from, c.to); }, {"djh"}, {}, {}},
        {"sales detail on the sales tables", "frmbbcx_xsbb_xsmxb", {}, {"xsbid", "djh", "djlx", "sl", "je", "hjje"},
         {"1|XS001|销售出库|3.00|24.00|24.00", "2|XT001|销售退货|-1.00|-8.00|-8.00"}, {D, D}},
        {"supplier detail: a group per supplier by date; a supplier whose document has no lines "
         "keeps its 0 subtotal; blank row, grand total 25 + 10 - 12.5 + 30",
         "frmbbcx_cgbb_gysghmxb", {}, partnerKeys,
         {"S01|甲供应|CG001|G01|10.00|25.00", "S01|甲供应|CG001|G02|4.00|10.00",
          "S01|甲供应|CT001|G01|-5.00|-12.50", "合 计:|||||22.50",
          "S02|乙供应|CG002|G01|6.00|30.00", "S02|乙供应|CG005|G02||", "S02|乙供应|CG005|G02|2.00|",
          "合 计:|||||30.00", "合 计:|||||0.00", "|||||", "总 合 计:|||||52.50"},
         {D, D, D, S, D, D, D, S, S, B, T}},
        {"supplier detail, one supplier", "frmbbcx_cgbb_gysghmxb",
         [](Conditions& c) { c.partner = 2; }, {"dwbh", "djh", "je"},
         {"S02|CG002|30.00", "S02|CG005|", "S02|CG005|", "合 计:||30.00", "||", "总 合 计:||30.00"},
         {D, D, D, S, B, T}},
        {"supplier detail, nobody in the period: header row only", "frmbbcx_cgbb_gysghmxb",
         [](Conditions& c) { c.to = c.from = QDate(2024, 1, 1); }, {"dwbh"}, {}, {}},
        {"customer detail: returns subtract", "frmbbcx_xsbb_khxsmxb", {}, {"dwbh", "djh", "je"},
         {"C01|XS001|24.00", "C01|XT001|-8.00", "合 计:||16.00", "||", "总 合 计:||16.00"},
         {D, D, S, B, T}},
        {"employee purchase detail: employees with lines, the partner columns name the supplier",
         "frmbbcx_cgbb_ygcgmxb", {}, employeeKeys,
         {"Y01|张三|CG001|甲供应|25.00", "Y01|张三|CG001|甲供应|10.00", "Y01|张三|CT001|甲供应|-12.50",
          "合 计:||||22.50", "Y02|李四|CG002|乙供应|30.00", "Y02|李四|CG005|乙供应|",
          "Y02|李四|CG005|乙供应|", "合 计:||||30.00", "||||", "总 合 计:||||52.50"},
         {D, D, D, S, D, D, D, S, B, T}},
        {"employee purchase detail, one employee and receipts only", "frmbbcx_cgbb_ygcgmxb",
         [](Conditions& c) { c.employee = 1; c.type = 0; }, {"ygbh", "je"},
         {"Y01|25.00", "Y01|10.00", "合 计:|35.00", "|", "总 合 计:|35.00"}, {D, D, S, B, T}},
        {"employee sales detail", "frmbbcx_xsbb_ygxsmxb", {}, {"ygbh", "dwmc", "je"},
         {"Y01|甲客户|24.00", "Y01|甲客户|-8.00", "合 计:||16.00", "||", "总 合 计:||16.00"},
         {D, D, S, B, T}},
        {"goods purchase summary: a group per goods item; empty quantity or price counts 0",
         "frmbbcx_cgbb_spcghzb", {}, goodsKeys,
         {"G01|螺丝|CG001|采购进货|25.00", "G01|螺丝|CG002|采购进货|30.00", "G01|螺丝|CT001|采购退货|-12.50",
          "合 计:||||42.50", "G02|螺母|CG001|采购进货|10.00", "G02|螺母|CG005|采购进货|",
          "G02|螺母|CG005|采购进货|", "合 计:||||10.00", "||||", "总 合 计:||||52.50"},
         {D, D, D, S, D, D, D, S, B, T}},
        {"goods purchase summary, one goods item", "frmbbcx_cgbb_spcghzb",
         [](Conditions& c) { c.goods = 2; }, {"spbh", "je"},
         {"G02|10.00", "G02|", "G02|", "合 计:|10.00", "|", "总 合 计:|10.00"}, {D, D, D, S, B, T}},
        {"goods purchase summary, nothing found: blank and a 0 grand total", "frmbbcx_cgbb_spcghzb",
         [](Conditions& c) { c.warehouse = 2; c.type = 1; }, {"spbh", "je"},
         {"|", "总 合 计:|0.00"}, {B, T}},
        {"goods sales summary", "frmbbcx_xsbb_spxshzb", {}, {"spbh", "djh", "je"},
         {"G01|XS001|24.00", "G01|XT001|-8.00", "合 计:||16.00", "||", "总 合 计:||16.00"},
         {D, D, S, B, T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportDefinition& def = report(c.form);
        // Fresh conditions for each case, so one case's narrowing can't reach the next.
        Conditions cond = march(def);
        // Calling an empty std::function throws, hence the test before the call.
        if (c.narrow) c.narrow(cond);
        ui::GridModel grid;
        const RunResult r = run(def, cond, grid);
        // Only failure is ruled out here, because some cases rightly find no rows and the table
        // doesn't say which outcome each one has.
        EXPECT_NE(r.outcome, Outcome::Failed) << r.error.toStdString();
        EXPECT_EQ(rowsOf(grid, c.keys), c.rows);
        // The texts alone don't prove the kind: a row of separators could be a data row with empty
        // cells as well as a Blank one.
        EXPECT_EQ(kindsOf(grid), c.kinds);
    }
}

// Quantities, prices, amounts, subtotals and totals take the places handed to the run, never the
// session's (3 and 1 here); totals add the unrounded amounts and are rounded once.
TEST_F(ReportQueryTest, NumbersShowThePlacesTheRunIsGivenWhateverTheSessionHolds) {
    // Neither value appears in the places of the cases below, so a number formatted from the
    // session would show 3 or 1 decimals and fail the comparison.
    session::SlDecimals = 3;
    session::JeDecimals = 1;
    struct PlacesCase {
        Decimals places;
        QStringList rows;
    };
    // The first number governs quantities, the second prices and amounts alike. With no places the
    // decimal point stays, as in "10.", and halves round away from zero: 2.5 gives "3." and -12.5
    // gives "-13.". The subtotal shows the order of steps: 25 + 10 - 12.5 = 22.5 gives "23.",
    // whereas adding the rounded amounts, 25 + 10 - 13, would give 22.
    const PlacesCase cases[] = {
        {{0, 4},
         {"S01|G01|10.|2.5000|25.0000", "S01|G02|4.|2.5000|10.0000", "S01|G01|-5.|2.5000|-12.5000",
          "合 计:||||22.5000", "||||", "总 合 计:||||22.5000"}},
        {{4, 0},
         {"S01|G01|10.0000|3.|25.", "S01|G02|4.0000|3.|10.", "S01|G01|-5.0000|3.|-13.", "合 计:||||23.",
          "||||", "总 合 计:||||23."}},
    };
    const ReportDefinition& def = report("frmbbcx_cgbb_gysghmxb");
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.places.sl << " and " << c.places.je << " places");
        Conditions cond = march(def);
        // One supplier leaves a single group, so subtotal and grand total must agree.
        cond.partner = 1;
        ui::GridModel grid;
        const RunResult r = run(def, cond, grid, c.places);
        EXPECT_EQ(r.outcome, Outcome::Rows) << r.error.toStdString();
        EXPECT_EQ(rowsOf(grid, {"dwbh", "spbh", "sl", "dj", "je"}), c.rows);
    }
}

TEST_F(ReportQueryTest, SubtotalAndTotalRowsAreBoldNonDataRowsAndCarryOnlyLabelAndAmount) {
    const ReportDefinition& def = report("frmbbcx_cgbb_gysghmxb");
    ui::GridModel grid;
    run(def, march(def), grid);
    // The header plus the eleven rows of the unnarrowed supplier detail. The fixed row numbers
    // below depend on this count, so the test stops here if it changes.
    ASSERT_EQ(grid.rows(), 12);
    // Row 4 is the first supplier's subtotal, row 11 the grand total.
    for (int r : {4, 11}) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(grid.isDataRow(r));
        for (int col = 0; col < grid.cols(); ++col) {
            EXPECT_TRUE(grid.cellBold(r, col));
            const QString key = grid.colKey(col);
            // The label stands in dwbh and the sum in je; every other column must be empty, so no
            // supplier name or document number is carried down from the line above.
            if (key != "dwbh" && key != "je") { EXPECT_EQ(grid.text(r, col), QString()) << key.toStdString(); }
        }
    }
    // Row 1 is a data row of the same column, which shows that the bold belongs to the row and not
    // to the amount column.
    EXPECT_FALSE(grid.cellBold(1, grid.columnIndex("je")));
    // The document total of the detail report is bold on every row.
    const ReportDefinition& det = report("frmbbcx_cgbb_cgmxb");
    ui::GridModel g2;
    run(det, march(det), g2);
    // Here it is the other way round: the bold belongs to the column hjje, on data rows, and the
    // line amount beside it stays plain.
    for (int r = 1; r < g2.rows(); ++r) {
        EXPECT_TRUE(g2.cellBold(r, g2.columnIndex("hjje")));
        EXPECT_FALSE(g2.cellBold(r, g2.columnIndex("je")));
    }
}

TEST_F(ReportQueryTest, ConditionsAreBoundNeverSpliced) {
    const ReportDefinition& def = report("frmbbcx_cgbb_gysghmxb");
    // The ids 7 and 3 need no stored rows, since this statement is only built and never executed.
    Conditions c = march(def);
    c.partner = 7;
    c.type = 1;
    c.warehouse = 3;
    const BoundStatement bs = bindStatement(def.sql, def, c);
    EXPECT_FALSE(bs.sql.contains("{conditions}"));
    EXPECT_TRUE(bs.sql.contains("cgb.djlx = ?"));
    // Parameters are matched to the question marks by position, so their order is part of the
    // contract: from, to, type, warehouse, partner, whatever order the fields were set in. Dates
    // are bound as ISO text, ids and type as 64-bit integers.
    EXPECT_EQ(bs.params, (QVariantList{"2024-03-01", "2024-03-15", qint64(1), qint64(3), qint64(7)}));
    // A warehouse whose name reads "全部仓库" is still only itself: the id decides.
    exec("UPDATE ckglb SET ckmc = '全部仓库' WHERE id = 2");
    Conditions w = march(report("frmbbcx_cgbb_cgmxb"));
    w.warehouse = 2;
    // The text equals the wording for all warehouses. If the text decided, the documents of the
    // other warehouse would be listed as well as CG002.
    w.warehouseText = "全部仓库";
    ui::GridModel grid;
    run(report("frmbbcx_cgbb_cgmxb"), w, grid);
    EXPECT_EQ(rowsOf(grid, {"djh"}), QStringList{"CG002"});
}

TEST_F(ReportQueryTest, OneReadTransactionAndAStatementCountThatDoesNotGrowWithTheData) {
    // The expected count leaves out the BEGIN of the transaction. The supplier detail's five are
    // its group list, three look-ups of names and the line statement.
    struct Count {
        const char* form;
        int statements;
    };
    // The line statement, a group list, and one look-up per table of names.
    const Count counts[] = {{"frmbbcx_cgbb_cgmxb", 3}, {"frmbbcx_cgbb_gysghmxb", 5},
                            {"frmbbcx_xsbb_ygxsmxb", 6}, {"frmbbcx_cgbb_spcghzb", 3}};
    for (const Count& k : counts) {
        SCOPED_TRACE(k.form);
        const ReportDefinition& def = report(k.form);
        ui::GridModel grid;
        EXPECT_EQ(run(def, march(def), grid).statements, k.statements);
    }
    // Ten more suppliers with documents: still five statements.
    for (int i = 10; i < 20; ++i) {
        // Ids 10 to 19, each supplier with one receipt dated inside the period and one line of 1 x
        // 1, so that each adds a group and an amount of 1.00.
        exec("INSERT INTO wldwb (id, dwbh, dwmc, dwlx) VALUES (?, ?, ?, 1)", {i, QString("S%1").arg(i), QString("供%1").arg(i)});
        exec("INSERT INTO cgb (id, djh, dwid, ywrq, jbrid, ckid, hjje, djlx) VALUES (?, ?, ?, '2024-03-06', 1, 1, 1, 0)",
             {i, QString("CGX%1").arg(i), i});
        exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj) VALUES (?, 1, 1, 1)", {i});
    }
    ui::GridModel grid;
    const ReportDefinition& def = report("frmbbcx_cgbb_gysghmxb");
    const RunResult r = run(def, march(def), grid);
    // A look-up made per supplier or per document would raise this by at least ten.
    EXPECT_EQ(r.statements, 5);
    // The last row is the grand total: 52.50 from the fixture plus ten lines of 1.00.
    EXPECT_EQ(cell(grid, grid.rows() - 1, "je"), QString("62.50"));
}

TEST_F(ReportQueryTest, AFailingStatementEndsTheQueryByTheReportsPolicyWithoutAMessage) {
    struct Fail {
        const char* what;
        const char* form;
        int failAt;  // statement that fails (BEGIN is the first)
        int rows;    // grid rows left, header included
    };
    // Since BEGIN counts as 1, the supplier detail's group list is statement 2, its look-ups are 3
    // to 5 and its line statement is 6. Adding or reordering statements in a report shifts these
    // numbers.
    const Fail fails[] = {
        {"detail: the failing statement reads as an empty result", "frmbbcx_cgbb_cgmxb", 2, 1},
        {"supplier detail: the group list fails: nothing written", "frmbbcx_cgbb_gysghmxb", 2, 1},
        {"supplier detail: a look-up of names fails: nothing written", "frmbbcx_cgbb_gysghmxb", 3, 1},
        {"supplier detail: the line statement fails: no totals", "frmbbcx_cgbb_gysghmxb", 6, 1},
    };
    for (const Fail& f : fails) {
        SCOPED_TRACE(f.what);
        const ReportDefinition& def = report(f.form);
        ui::GridModel grid;
        layOut(def, grid);
        grid.setRows(5);  // rows of an earlier query are cut first
        // Opened before the failure is armed, so that counting starts with the BEGIN of runReport.
        // This, and the leftover rows set above, is why run() is not used here.
        db::Connection c = db::Connection::open(yearDb());
        RunResult r;
        {
            db::FailAt fail(f.failAt);
            r = runReport(c, def, march(def), {2, 2}, grid);
            // Has to be asked while the guard is still in scope. It proves the chosen statement
            // was reached; without it, a number beyond the last statement would never trigger the
            // failure being tested.
            EXPECT_TRUE(fail.fired());
        }
        EXPECT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(grid.rows(), f.rows);
        for (int row = 1; row < grid.rows(); ++row) EXPECT_NE(grid.rowKind(row), RowKind::Total);
        // The caller learns of the failure from the outcome alone; the query itself must raise no
        // message.
        EXPECT_TRUE(messages.texts().isEmpty());
    }
}

// A column whose field neither the statement nor a look-up gives is a fault of the definition:
// the query fails instead of showing blank cells.
TEST_F(ReportQueryTest, AColumnWithoutItsFieldFailsTheQuery) {
    // A copy, so that changing a column here leaves the definition other tests use untouched.
    ReportDefinition def = report("frmbbcx_cgbb_cgmxb");
    for (ColumnSpec& cs : def.columns)
        if (cs.key == QLatin1String("spmc")) cs.field = QStringLiteral("no_such_field");
    ui::GridModel grid;
    const RunResult r = run(def, march(def), grid);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    // The error has to name the missing field, which leads straight to the wrong column.
    EXPECT_TRUE(r.error.contains("no_such_field")) << r.error.toStdString();
}

// Names are found by id however the ids lie: far apart or negative.
TEST_F(ReportQueryTest, NamesAreFoundForIdsFarApartAndNegative) {
    const ReportDefinition& def = report("frmbbcx_cgbb_cgmxb");
    const QStringList keys = {"djh", "ckmc", "spbh"};
    ui::GridModel before;
    run(def, march(def), before);
    // The rows before any id changes are the yardstick. None of the three keys shows an id, so
    // renumbering must leave them identical.
    const QStringList expected = rowsOf(before, keys);
    // Two empty results would also compare equal and prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    // The first value does not fit in 32 bits, the second is below zero, and the third lies far
    // from the small ids around it.
    for (const qint64 id : {qint64(9000000000), qint64(-7), qint64(100000)}) {
        SCOPED_TRACE(id);
        {
            db::Connection c = db::Connection::open(yearDb());
            db::Transaction t(c, db::TxMode::Write);
            // Looked up by its code in each round, because the previous round has already given
            // the item another id.
            const qint64 old = c.scalar("SELECT id FROM spxxb WHERE spbh='G02'").toLongLong();
            c.exec("UPDATE spxxb SET id=? WHERE id=?", {id, old});
            // The purchase lines must follow the goods item to its new id within the same
            // transaction; otherwise they would point at an item that no longer exists and drop
            // out of the report.
            c.exec("UPDATE cgb_mx SET spid=? WHERE spid=?", {id, old});
            const qint64 wh = c.scalar("SELECT id FROM ckglb WHERE ckmc='一号库'").toLongLong();
            // The warehouse takes the next number, for example -6 when the goods item gets -7, and
            // the documents are moved along with it below.
            c.exec("UPDATE ckglb SET id=? WHERE id=?", {id + 1, wh});
            c.exec("UPDATE cgb SET ckid=? WHERE ckid=?", {id + 1, wh});
            // Committed, and the connection closed at the end of the block, before run() opens its
            // own and reads the new ids.
            t.commit();
        }
        ui::GridModel grid;
        run(def, march(def), grid);
        EXPECT_EQ(rowsOf(grid, keys), expected);
    }
}

}  // namespace
