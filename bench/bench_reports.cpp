// The purchase and sales detail and grouped reports on the generated year (a copy of the
// CKGL_BENCH_DATA folder, see tools/datagen): each report window's query click over the whole
// year, filled and painted, against its bare statements (goal 1.3); the resident growth of the
// sales detail over the year against its cell texts (goal 3); and the layout of the printout of
// a month of two of them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchData.h"
#include "BenchRatios.h"
#include "BenchReports.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "print/GridSet.h"
#include "print/GridReport.h"
#include "reports/ReportModule.h"
#include "reports/ReportQuery.h"
#include "ui/GridModel.h"

namespace {

using namespace reports;
using benchratios::msOf;

int g_year = 0;

Conditions wholeYear(const ReportDefinition& def) {
    Conditions c;
    c.from = QDate(g_year, 1, 1);
    c.to = QDate(g_year, 12, 31);
    c.partnerText = c.employeeText = c.goodsText = def.choice.allPrintText;
    return c;
}

// Laying out and paginating the printout of a filled report grid.
void BM_Print(benchmark::State& state, QString form) {
    const ReportDefinition& def = *findReport(form);
    ui::GridModel grid;
    grid.setCols(def.columnCount);
    print::LoadGridSet(grid, def.formName, QStringLiteral("VSFlexGrid1"));
    db::Connection c = db::Connection::open(session::yearDbPath());
    Conditions cond = wholeYear(def);
    cond.to = QDate(g_year, 1, 31);  // one month of lines
    const double fillMs = msOf([&] { runReport(c, def, cond, {session::SlDecimals, session::JeDecimals}, grid); });
    for (auto _ : state) {
        print::GridReport report;
        report.setGrid(&grid);
        report.setAmountDecimals(session::JeDecimals);
        report.target().formName = def.formName;
        report.target().gridName = QStringLiteral("Vsflexgrid1");
        const double ms = msOf([&] { report.run(); });
        state.counters["pages"] = report.pageCount();
        state.counters["print_ms"] = ms;
        state.counters["print_per_fill"] = ms / fillMs;
        std::printf("%-24s print: rows %d  pages %d  layout %.0f ms  fill %.0f ms  print/fill %.2f\n",
                    qPrintable(form), grid.rows() - 1, report.pageCount(), ms, fillMs, ms / fillMs);
    }
}

const char* const kForms[] = {"frmbbcx_cgbb_cgmxb",    "frmbbcx_xsbb_xsmxb",   "frmbbcx_cgbb_gysghmxb",
                              "frmbbcx_xsbb_khxsmxb",  "frmbbcx_cgbb_ygcgmxb", "frmbbcx_xsbb_ygxsmxb",
                              "frmbbcx_cgbb_spcghzb",  "frmbbcx_xsbb_spxshzb"};

bool prepare() {
    g_year = benchdata::useGeneratedYear();
    if (g_year == 0) return false;
    for (const char* f : kForms)
        benchratios::registerPair(std::string("report/") + f, 1.3, [f] {
            return benchreports::reportSides(*findReport(QString::fromLatin1(f)), QDate(g_year, 1, 1),
                                             QDate(g_year, 12, 31));
        });
    benchratios::registerLine("memory/report/frmbbcx_xsbb_xsmxb", [] {
        return benchreports::reportMemory(*findReport(QStringLiteral("frmbbcx_xsbb_xsmxb")), QDate(g_year, 1, 1),
                                          QDate(g_year, 12, 31));
    });
    for (const char* f : {"frmbbcx_cgbb_cgmxb", "frmbbcx_cgbb_gysghmxb"})
        benchmark::RegisterBenchmark((std::string("print/") + f).c_str(), BM_Print, QString::fromLatin1(f))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
