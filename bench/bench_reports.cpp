// Each purchase and sales report against its bare statements through the db layer, on
// generated documents: the year database of a data folder made by ckgl_datagen
// (CKGL_BENCH_DATA naming it), or else 1,000,000 lines per side (CKGL_BENCH_LINES) written
// into a fresh year (kept in CKGL_BENCH_DATA when that names an empty folder). Prints, per
// report, the ratio of the report's query and fill to the bare statements, and the statements
// run.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "print/GridSet.h"
#include "print/ReportGrid.h"
#include "reports/ReportModule.h"
#include "reports/ReportQuery.h"
#include "ui/GridModel.h"

namespace {

using namespace reports;
using benchratios::msOf;

struct Data {
    QTemporaryDir dir;
    int lines = 0;
    Data() {
        db::setDbPassword(QStringLiteral("qh4061393"));
        const QByteArray given = qgetenv("CKGL_BENCH_DATA");
        if (!given.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(given) + "/qh_ckgl.mdb")) {
            // A data folder made by ckgl_datagen: copied as the program's data folder, so that
            // the benchmark never writes to it.
            benchdata::copyDataFolder(QString::fromLocal8Bit(given), dir.path());
        } else if (!given.isEmpty()) {
            // A folder without data gets the generated documents, kept for later runs.
            session::setProgramDir(QString::fromLocal8Bit(given));
            if (!QFileInfo::exists(session::yearDbPath())) {
                db::ensureDatabases(session::dataDir());
                generate();
            }
        } else {
            session::setProgramDir(dir.path());
            db::ensureDatabases(session::dataDir());
            generate();
        }
        session::LoginYwrq = QDate(2024, 12, 31);
        session::JeDecimals = 2;
        session::SlDecimals = 2;
        db::Connection c = db::Connection::open(session::yearDbPath());
        lines = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cgb_mx")).toInt();
    }
    void generate() {
        const int n = qEnvironmentVariableIntValue("CKGL_BENCH_LINES") > 0
                          ? qEnvironmentVariableIntValue("CKGL_BENCH_LINES")
                          : 1000000;
        const int docs = std::max(1, n / 10);
        db::Connection c = db::Connection::open(session::yearDbPath());
        c.beginWrite();
        auto script = [&](const QString& s) { c.execScript(s); };
        script(QStringLiteral(
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 10)"
            " INSERT INTO ckglb (id, ckbh, ckmc) SELECT i, printf('%02d', i), printf('仓库%d', i) FROM k;"
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 50)"
            " INSERT INTO ygxxb (id, ygbh, ygmc) SELECT i, printf('Y%03d', i), printf('员工%d', i) FROM k;"
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2000)"
            " INSERT INTO wldwb (id, dwbh, dwmc, dwlx) SELECT i, printf('W%05d', i), printf('单位%d', i),"
            " 1 + i % 2 FROM k;"
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000)"
            " INSERT INTO spxxb (id, spbh, spmc, ggxh, spdw) SELECT i, printf('G%06d', i),"
            " printf('货品%d', i), 'M' || (i % 30), '个' FROM k;"));
        for (const char* side : {"cgb", "xsb"}) {
            const QString h = QString::fromLatin1(side);
            script(QStringLiteral(
                       "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %2)"
                       " INSERT INTO %1 (id, djh, dwid, ywrq, jbrid, ckid, hjje, djlx) SELECT i,"
                       " printf('%1-%08d', i), 1 + (i * 7) % 2000, date('2024-01-01', '+' || (i % 365) || ' days'),"
                       " 1 + i % 50, 1 + i % 10, 0, CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END FROM k;"
                       "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %3)"
                       " INSERT INTO %1_mx (id, %1id, spid, sl, dj) SELECT i, 1 + (i - 1) / 10,"
                       " 1 + (i * 7919) % 20000, 1 + i % 17, 0.5 + (i % 97) / 4.0 FROM k;"
                       "UPDATE %1 SET hjje = (SELECT SUM(sl * dj) FROM %1_mx WHERE %1id = %1.id);")
                       .arg(h)
                       .arg(docs)
                       .arg(n));
        }
        c.commit();
    }
};

Data& data() {
    static Data d;
    return d;
}

Conditions wholeYear(const ReportDefinition& def) {
    Conditions c;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 12, 31);
    c.partnerText = c.employeeText = c.goodsText = def.choice.allPrintText;
    return c;
}

// The bare statements of a report through the db layer: the group list and the line statement
// as snapshots, on one connection in one read transaction.
double bare(const ReportDefinition& def, const Conditions& cond) {
    return msOf([&] {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Read);
        if (def.grouping && !def.grouping->groupListSql.isEmpty()) {
            const BoundStatement g = bindStatement(def.grouping->groupListSql, def, cond);
            benchmark::DoNotOptimize(c.query(g.sql, g.params).recordCount());
        }
        const BoundStatement s = bindStatement(def.sql, def, cond);
        benchmark::DoNotOptimize(c.query(s.sql, s.params).recordCount());
        tx.commit();
    });
}

void BM_Report(benchmark::State& state, QString form) {
    Data& d = data();
    const ReportDefinition& def = *findReport(form);
    const Conditions cond = wholeYear(def);
    for (auto _ : state) {
        const double bareMs = bare(def, cond);
        ui::GridModel grid;
        grid.setCols(def.columnCount);
        print::LoadGridSet(grid, def.formName, QStringLiteral("VSFlexGrid1"));
        RunResult r;
        const double reportMs = msOf([&] {
            db::Connection c = db::Connection::open(session::yearDbPath());
            r = runReport(c, def, cond, grid);
        });
        state.counters["bare_ms"] = bareMs;
        state.counters["report_ms"] = reportMs;
        state.counters["ratio"] = reportMs / bareMs;
        state.counters["statements"] = r.statements;
        state.counters["rows"] = grid.rows() - 1;
        std::printf("%-24s lines %d  bare %.0f ms  report %.0f ms  ratio %.2f  statements %d  rows %d\n",
                    qPrintable(form), d.lines, bareMs, reportMs, reportMs / bareMs, r.statements,
                    grid.rows() - 1);
    }
}

// Laying out and paginating the printout of a filled report grid.
void BM_Print(benchmark::State& state, QString form) {
    data();
    const ReportDefinition& def = *findReport(form);
    ui::GridModel grid;
    grid.setCols(def.columnCount);
    print::LoadGridSet(grid, def.formName, QStringLiteral("VSFlexGrid1"));
    db::Connection c = db::Connection::open(session::yearDbPath());
    Conditions cond = wholeYear(def);
    cond.to = QDate(2024, 1, 31);  // one month of lines
    const double fillMs = msOf([&] { runReport(c, def, cond, grid); });
    for (auto _ : state) {
        print::GridReport report;
        report.setGrid(&grid);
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

const bool kRegistered = [] {
    for (const char* f : kForms)
        benchmark::RegisterBenchmark((std::string("Report/") + f).c_str(), BM_Report, QString::fromLatin1(f))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const char* f : {"frmbbcx_cgbb_cgmxb", "frmbbcx_cgbb_gysghmxb"})
        benchmark::RegisterBenchmark((std::string("Print/") + f).c_str(), BM_Print, QString::fromLatin1(f))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return benchratios::runBenchmarks(argc, argv, {}); }
