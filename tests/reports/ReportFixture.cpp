/*
 * Seeds a year database with fixed rows through plain SQL and gives report tests the pieces they
 * share. SetUp lets the login base prepare first, then opens the year database and inserts goods,
 * partners, purchases and sales in one script. A test takes a definition from report(), conditions
 * from march() and a grid from layOut(), and reads the result by column key with cell().
 */
#include "ReportFixture.h"

#include "core/Session.h"
#include "print/GridSet.h"
#include "reports/ReportModule.h"
#include "ui/GridModel.h"

namespace reportstest {

const reports::ReportDefinition& report(const QString& formName) {
    // The static's initialiser registers the definitions on the first call, ahead of the first
    // lookup, and later calls skip it.
    static const bool registered = [] {
        reports::registerReports(reports::purchaseSalesReports());
        return true;
    }();
    (void)registered;
    const reports::ReportDefinition* d = reports::findReport(formName);
    if (!d) throw std::runtime_error("no report " + formName.toStdString());
    return *d;
}

void ReportFixture::exec(const QString& sql, const QVariantList& params) {
    db::Connection c = db::Connection::open(yearDb());
    c.exec(sql, params);
}

void ReportFixture::SetUp() {
    LoggedInTest::SetUp();
    db::Connection c = db::Connection::open(yearDb());
    // Header totals follow from the lines: CG001 is 10 * 2.5 + 4 * 2.5 = 35, and CG002 is 6 * 5 +
    // 1 * 7 = 37, where goods 99 has no spxxb row. CG003 has no lines, and CG004 is dated 28
    // February, a day before march() begins.
    c.execScript(QStringLiteral(
        "INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, '01', '一号库'), (2, '02', '二号库');"
        "INSERT INTO wldwb (id, dwbh, dwmc, dwlx) VALUES (1, 'S01', '甲供应', 1), (2, 'S02', '乙供应', 1),"
        " (3, 'S03', '丙供应', 1), (4, 'C01', '甲客户', 2);"
        "INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'Y01', '张三'), (2, 'Y02', '李四');"
        "INSERT INTO spxxb (id, spbh, spmc, ggxh, spdw) VALUES (1, 'G01', '螺丝', 'M3', '个'),"
        " (2, 'G02', '螺母', 'M4', '个');"
        // purchases
        "INSERT INTO cgb (id, djh, dwid, ywrq, jbrid, ckid, hjje, djlx) VALUES"
        " (1, 'CG001', 1, '2024-03-02', 1, 1, 35, 0),"
        " (2, 'CG002', 2, '2024-03-05', 2, 2, 37, 0),"
        " (3, 'CT001', 1, '2024-03-08', 1, 1, 12.5, 1),"
        " (4, 'CG003', 3, '2024-03-09', 2, 1, 0, 0),"
        " (5, 'CG004', 1, '2024-02-28', 1, 1, 100, 0),"
        " (6, 'CG005', 2, '2024-03-10', 2, 1, 0, 0);"
        "INSERT INTO cgb_mx (id, cgbid, spid, sl, dj) VALUES"
        " (1, 1, 1, 10, 2.5), (2, 1, 2, 4, 2.5),"
        " (3, 2, 1, 6, 5), (4, 2, 99, 1, 7),"
        " (5, 3, 1, 5, 2.5),"
        " (6, 5, 1, 100, 1),"
        " (7, 6, 2, NULL, 3), (8, 6, 2, 2, NULL);"
        // sales
        "INSERT INTO xsb (id, djh, dwid, ywrq, jbrid, ckid, hjje, djlx) VALUES"
        " (1, 'XS001', 4, '2024-03-03', 1, 1, 24, 0),"
        " (2, 'XT001', 4, '2024-03-04', 1, 1, 8, 1);"
        "INSERT INTO xsb_mx (id, xsbid, spid, sl, dj) VALUES (1, 1, 1, 3, 8), (2, 2, 1, 1, 8);"));
}

reports::Conditions ReportFixture::march(const reports::ReportDefinition& def) {
    reports::Conditions c;
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 15);
    c.partnerText = c.employeeText = c.goodsText = def.choice.allPrintText;
    return c;
}

void ReportFixture::layOut(const reports::ReportDefinition& def, ui::GridModel& grid) {
    grid.setCols(def.columnCount);
    grid.setRows(1);
    print::LoadGridSet(grid, def.formName, QStringLiteral("VSFlexGrid1"));
}

QString ReportFixture::cell(const ui::GridModel& grid, int row, const QString& key) {
    const int col = grid.columnIndex(key);
    // An absent column gives a marker with its key, so a failed comparison names it instead of
    // showing an empty cell.
    return col < 0 ? QStringLiteral("<no column %1>").arg(key) : grid.text(row, col);
}

}  // namespace reportstest
