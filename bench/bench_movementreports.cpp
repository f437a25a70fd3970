// The damage, transfer, assembly, borrowing, department production and requisition reports on
// a generated year (a copy of the CKGL_BENCH_DATA folder, made by ckgl_datagen), each against its
// bare grouped statements read through the db layer on one connection in one read transaction.
// Prints, per report, the ratio of the report's query and fill to the bare statements (target:
// at most 1.5), best of three runs each after an untimed one.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "BenchData.h"
#include "BenchRatios.h"
#include "datagen/DataGen.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "print/GridSet.h"
#include "reports/ReportModule.h"
#include "reports/ReportQuery.h"
#include "reports/department/DepartmentReports.h"
#include "reports/movement/MovementReports.h"
#include "ui/GridModel.h"

namespace {

using namespace reports;
using benchratios::msOf;

QTemporaryDir* g_work = nullptr;
int g_year = 0;

bool prepare() {
    const QString source = datagen::benchDataFolder();
    if (source.isEmpty()) return false;
    g_work = new QTemporaryDir;
    if (!benchdata::copyDataFolder(source, g_work->path())) return false;
    db::Connection c = db::Connection::open(session::yearDbPath());
    g_year = c.scalar("SELECT CAST(substr(MAX(ywrq), 1, 4) AS INTEGER) FROM cgb").toInt();
    session::LoginYwrq = QDate(g_year, 12, 31);
    session::JeDecimals = 2;
    session::SlDecimals = 2;
    for (const char* t : {"bsbyb_mx", "ckdbb_mx", "czqb_mx", "czhb_mx", "jhb_mx", "scb_mx", "lyb_mx"})
        std::printf("%-9s %lld lines\n", t, c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong());
    return g_year > 0;
}

Conditions wholeYear(const ReportDefinition& def) {
    Conditions c;
    c.from = QDate(g_year, 1, 1);
    c.to = QDate(g_year, 12, 31);
    c.partnerText = c.employeeText = c.goodsText = c.departmentText = def.choice.allPrintText;
    return c;
}

// The statements of the requisition summary, whose rows its fill makes (two per goods item).
const QString kRequisitionPairs = QStringLiteral(
    "SELECT b.bmid, b.djlx, m.spid, s.spbh, s.spmc, s.ggxh, s.spdw, TOTAL(m.sl), IFNULL(AVG(m.dj), 0),"
    " TOTAL(m.sl * m.dj) FROM lyb b JOIN lyb_mx m ON m.lybid = b.id JOIN spxxb s ON s.id = m.spid"
    " WHERE b.ywrq >= ? AND b.ywrq <= ?{conditions} GROUP BY b.bmid, m.spid, b.djlx ORDER BY b.bmid, s.spbh, m.spid");
const QString kDepartments = QStringLiteral(
    "SELECT DISTINCT b.bmid, bm.bmbh, bm.bmmc FROM bmxxb bm JOIN lyb b ON bm.id = b.bmid"
    " WHERE b.ywrq >= ? AND b.ywrq <= ?{conditions} ORDER BY b.bmid");

double bare(const ReportDefinition& def, const Conditions& cond) {
    return msOf([&] {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Read);
        QStringList sqls;
        if (def.fill) sqls << kDepartments << kRequisitionPairs;
        if (def.grouping && !def.grouping->groupListSql.isEmpty()) sqls << def.grouping->groupListSql;
        if (!def.sql.isEmpty()) sqls << def.sql;
        for (const QString& sql : sqls) {
            const BoundStatement s = bindStatement(sql, def, cond);
            benchmark::DoNotOptimize(c.query(s.sql, s.params).recordCount());
        }
        tx.commit();
    });
}

std::map<QString, std::pair<double, double>> g_times;  // form -> report, bare (ms)

void BM_Report(benchmark::State& state, QString form) {
    const ReportDefinition& def = *findReport(form);
    const Conditions cond = wholeYear(def);
    ui::GridModel grid;
    grid.setCols(def.columnCount);
    print::LoadGridSet(grid, def.formName, QStringLiteral("VSFlexGrid1"));
    for (auto _ : state) {
        double best = 1e18, bestBare = 1e18;
        RunResult r;
        // One untimed run of each warms the page cache and the allocator.
        bare(def, cond);
        {
            db::Connection c = db::Connection::open(session::yearDbPath());
            runReport(c, def, cond, grid);
        }
        for (int i = 0; i < 3; ++i) {
            bestBare = std::min(bestBare, bare(def, cond));
            best = std::min(best, msOf([&] {
                db::Connection c = db::Connection::open(session::yearDbPath());
                r = runReport(c, def, cond, grid);
            }));
        }
        if (r.outcome == Outcome::Failed) state.SkipWithError(qPrintable(r.error));
        state.counters["bare_ms"] = bestBare;
        state.counters["report_ms"] = best;
        state.counters["ratio"] = best / bestBare;
        state.counters["rows"] = grid.rows() - 1;
        g_times[form] = {best, bestBare};
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<ReportDefinition> defs;
    return benchratios::runBenchmarks(
        argc, argv,
        {.before =
             [&] {
                 if (!prepare()) {
                     std::fprintf(stderr, "no generated year\n");
                     return false;
                 }
                 defs = movement::movementReports();
                 for (const ReportDefinition& d : department::departmentReports()) defs.push_back(d);
                 for (const ReportDefinition& d : defs)
                     benchmark::RegisterBenchmark(("Report/" + d.formName).toStdString().c_str(), BM_Report, d.formName)
                         ->Iterations(1)
                         ->Unit(benchmark::kMillisecond);
                 return true;
             },
         .after =
             [&] {
                 std::printf("\n%-26s %-16s %10s %10s %6s\n", "window", "caption", "report ms", "bare ms", "ratio");
                 for (const ReportDefinition& d : defs) {
                     const auto it = g_times.find(d.formName);
                     if (it == g_times.end()) continue;
                     std::printf("%-26s %-16s %10.1f %10.1f %6.2f%s\n", qPrintable(d.formName), qPrintable(d.caption),
                                 it->second.first, it->second.second, it->second.first / it->second.second,
                                 it->second.first / it->second.second > 1.5 ? "  (over 1.5)" : "");
                 }
             }});
}
