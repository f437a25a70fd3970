// The damage, transfer, assembly, borrowing, department production and requisition reports on
// the generated year (a copy of the CKGL_BENCH_DATA folder, see tools/datagen): each report
// window's query click over the whole year, filled and painted, against its bare statements
// (goal 1.3).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchData.h"
#include "BenchRatios.h"
#include "BenchReports.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "reports/ReportQuery.h"
#include "reports/department/DepartmentReports.h"
#include "reports/movement/MovementReports.h"

namespace {

using namespace reports;

int g_year = 0;
std::vector<ReportDefinition> g_defs;

// The statements of the requisition summary, whose rows its fill makes (two per goods item).
const QString kDepartments = QStringLiteral(
    "SELECT DISTINCT b.bmid, bm.bmbh, bm.bmmc FROM bmxxb bm JOIN lyb b ON bm.id = b.bmid"
    " WHERE b.ywrq >= ? AND b.ywrq <= ?{conditions} ORDER BY b.bmid");
const QString kRequisitionPairs = QStringLiteral(
    "SELECT b.bmid, b.djlx, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, TOTAL(m.sl), IFNULL(AVG(m.dj), 0),"
    " TOTAL(m.sl * m.dj) FROM lyb b JOIN lyb_mx m ON m.lybid = b.id JOIN spxxb s ON s.id = m.spid"
    " WHERE b.ywrq >= ? AND b.ywrq <= ?{conditions} GROUP BY b.bmid, m.spid, b.djlx ORDER BY b.bmid, s.spbh, m.spid");

benchratios::Sides sides(const ReportDefinition& def) {
    const QDate from(g_year, 1, 1), to(g_year, 12, 31);
    std::vector<bare::Bound> statements;
    if (def.fill) {
        Conditions cond;
        cond.from = from;
        cond.to = to;
        for (const QString& sql : {kDepartments, kRequisitionPairs}) {
            const BoundStatement b = bindStatement(sql, def, cond);
            statements.push_back({b.sql, b.params});
        }
    }
    return benchreports::reportSides(def, from, to, statements);
}

bool prepare() {
    g_year = benchdata::useGeneratedYear();
    if (g_year == 0) return false;
    db::Connection c = db::Connection::open(session::yearDbPath());
    for (const char* t : {"bsbyb_mx", "ckdbb_mx", "czqb_mx", "czhb_mx", "jhb_mx", "scb_mx", "lyb_mx"})
        std::printf("%-9s %lld lines\n", t, c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong());
    g_defs = movement::movementReports();
    for (const ReportDefinition& d : department::departmentReports()) g_defs.push_back(d);
    for (const ReportDefinition& d : g_defs)
        benchratios::registerPair("report/" + d.formName.toStdString(), 1.3, [&d] { return sides(d); });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
