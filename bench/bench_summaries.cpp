// The summaries, rankings and the sales profit over a year of purchase and sales documents,
// each against its bare grouped statement (the same grouping stepped through without building
// rows), with the statements each runs on small and on full data.
//
// Data: CKGL_BENCH_DATA names a data folder made by ckgl_datagen (qh_ckgl.mdb in it), read from
// a copy; or a program folder (data/qh_ckgl.mdb in it) where, when it holds no year database,
// one is generated through the document engine with CKGL_BENCH_LINES lines (default 1,000,000)
// and kept for the next run.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/Statement.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentSaver.h"
#include "print/FactoryLayouts.h"
#include "print/GridSet.h"
#include "reports/summary/SummaryQueries.h"
#include "reports/summary/SummaryReports.h"
#include "ui/GridMemory.h"
#include "ui/GridModel.h"

namespace {

using namespace reports::summary;
using documents::KindCode;

constexpr int kGoods = 20000, kSuppliers = 1000, kCustomers = 1000, kEmployees = 50, kWarehouses = 10;
constexpr int kLinesPerDoc = 10;

QTemporaryDir* g_tmp = nullptr;
QString g_db;
const Period kYear{QDate(2024, 1, 1), QDate(2024, 12, 31)};
const Decimals kDec{2, 2};

void generate(const QString& folder, int lines) {
    session::setProgramDir(folder);
    db::ensureDatabases(session::dataDir());
    db::Connection c = db::Connection::open(session::yearDbPath());
    {
        db::Transaction t(c, db::TxMode::Write);
        for (int i = 1; i <= kWarehouses; ++i)
            c.exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (?, ?, ?)", {i, QString("CK%1").arg(i), QString("仓库%1").arg(i)});
        for (int i = 1; i <= kEmployees; ++i)
            c.exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (?, ?, ?)", {i, QString("YG%1").arg(i), QString("员工%1").arg(i)});
        for (int i = 1; i <= kSuppliers + kCustomers; ++i)
            c.exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc, qkje) VALUES (?, ?, ?, ?, 0)",
                   {i, i <= kSuppliers ? 1 : 2, QString("DW%1").arg(i), QString("单位%1").arg(i)});
        for (int g = 1; g <= kGoods; ++g)
            c.exec("INSERT INTO spxxb (id, spbh, spmc, ggxh, spdw, dqsl, pjjj) VALUES (?, ?, ?, 'M6', '个', 0, 0)",
                   {g, QString("SP%1").arg(g, 5, 10, QChar('0')), QString("货品%1").arg(g)});
        t.commit();
    }
    // Receipts, purchase returns, issues and sales returns at 4 : 1 : 4 : 1, spread over the year.
    const KindCode kinds[] = {KindCode::Cgrk, KindCode::Cgrk, KindCode::Cgrk, KindCode::Cgrk, KindCode::Cgth,
                              KindCode::Xsck, KindCode::Xsck, KindCode::Xsck, KindCode::Xsck, KindCode::Xsth};
    documents::DocumentSaver saver(c);
    const int docs = lines / kLinesPerDoc;
    for (int d = 0; d < docs; ++d) {
        const documents::DjKind& k = documents::djKind(kinds[d % 10]);
        const bool purchase = k.code == KindCode::Cgrk || k.code == KindCode::Cgth;
        documents::Document doc;
        documents::DocHeader& h = doc.header;
        h.djh = QString("B%1").arg(d);
        h.autodjh = h.djh;
        const int partner = purchase ? 1 + (d * 7) % kSuppliers : kSuppliers + 1 + (d * 11) % kCustomers;
        h.counterpart = {QString("单位%1").arg(partner), partner};
        h.ywrq = QDate(2024, 1, 1).addDays(d % 366);
        const int emp = 1 + d % kEmployees, wh = 1 + d % kWarehouses;
        h.handler = {QString("员工%1").arg(emp), emp};
        h.warehouses = {{QString("仓库%1").arg(wh), wh}};
        h.zdr = "系统管理员";
        QVector<documents::DocLine> ls;
        for (int i = 0; i < kLinesPerDoc; ++i) {
            documents::DocLine l;
            l.spid = 1 + (d * 13 + i * 997) % kGoods;
            l.sl = 1 + (d + i) % 9;
            l.dj = 1.25 + (d * 3 + i) % 40;
            ls << l;
        }
        doc.lineSets = {ls};
        h.totals = {0};
        const documents::SaveOutcome o = saver.save(k, documents::Mode::Add, doc);
        if (!o.ok()) std::fprintf(stderr, "save refused: %s\n", qPrintable(o.message));
        if (d % 10000 == 0) std::fprintf(stderr, "generated %d of %d documents\n", d, docs);
    }
}

void build() {
    if (!g_db.isEmpty()) return;
    QString folder = qEnvironmentVariable("CKGL_BENCH_DATA");
    if (!qEnvironmentVariableIsEmpty("CKGL_DB_PASSWORD")) db::setDbPassword(qEnvironmentVariable("CKGL_DB_PASSWORD"));
    if (!folder.isEmpty() && QFileInfo::exists(folder + "/qh_ckgl.mdb")) {
        // A data folder made by ckgl_datagen: copied, so that the benchmark never writes to it.
        g_tmp = new QTemporaryDir;
        QDir().mkpath(g_tmp->path() + "/data");
        for (const char* f : {"Account.mdb", "qh_ckgl.mdb"})
            QFile::copy(folder + "/" + f, g_tmp->path() + "/data/" + f);
        folder = g_tmp->path();
    } else if (folder.isEmpty()) {
        g_tmp = new QTemporaryDir;
        folder = g_tmp->path();
    }
    QDir().mkpath(folder);
    session::setProgramDir(folder);
    if (!QFileInfo::exists(session::yearDbPath())) {
        const int lines = qEnvironmentVariableIsSet("CKGL_BENCH_LINES") ? qEnvironmentVariableIntValue("CKGL_BENCH_LINES")
                                                                        : 1000000;
        generate(folder, lines);
    }
    session::setProgramDir(folder);
    g_db = session::yearDbPath();
    session::SlDecimals = 2;
    session::JeDecimals = 2;
}

// ---- the reports and their bare grouped statements

struct Case {
    const char* name;
    std::function<int(db::Connection&, const Period&)> report;
    QString bare;  // the grouping of the report, stepped through
    int bareParams;
};

int runBare(db::Connection& c, const QString& sql, int params) {
    db::Transaction t(c, db::TxMode::Read);
    QVariantList p{"2024-01-01", "2024-12-31"};
    while (p.size() < params) p << p.front();
    db::Statement st(c.raw(), sql, p);
    int n = 0;
    while (st.step()) ++n;
    t.commit();
    return n;
}

QString pairBare(const char* h, const char* m, const char* link, const char* gcol) {
    return QString("SELECT h.%4, m.spid, p.spbh, p.spmc, p.ggxh, p.spdw, SUM(CASE WHEN h.djlx = 0 THEN m.sl END), "
                   "AVG(CASE WHEN h.djlx = 0 THEN m.dj END), SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                   "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), AVG(CASE WHEN h.djlx = 1 THEN m.dj END), "
                   "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) FROM (%1 h INNER JOIN %2 m ON h.id = m.%3) "
                   "INNER JOIN spxxb p ON m.spid = p.id WHERE h.ywrq >= ? AND h.ywrq <= ? GROUP BY h.%4, m.spid "
                   "ORDER BY h.%4, m.spid")
        .arg(h, m, link, gcol);
}

QString entityBare(const char* entity, const char* where, const char* h, const char* m, const char* link,
                   const char* gcol) {
    return QString("SELECT e.id, a.je0, a.je1 FROM %1 e LEFT JOIN (SELECT h.%6 AS gid, "
                   "SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END) AS je0, SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) AS je1 "
                   "FROM %4 m INNER JOIN %3 h ON m.%5 = h.id WHERE h.ywrq >= ? AND h.ywrq <= ? GROUP BY h.%6) a "
                   "ON a.gid = e.id%2 ORDER BY e.id")
        .arg(entity, where, h, m, link, gcol);
}

QString goodsBare(const char* h, const char* m, const char* link, bool price) {
    return QString("SELECT m.spid, p.spbh, p.spmc, p.ggxh, p.spdw%4, SUM(CASE WHEN h.djlx = 0 THEN m.sl END), "
                   "SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), SUM(CASE WHEN h.djlx = 1 THEN m.sl END), "
                   "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) FROM (%2 m INNER JOIN spxxb p ON m.spid = p.id) "
                   "INNER JOIN %1 h ON m.%3 = h.id WHERE h.ywrq >= ? AND h.ywrq <= ?%5 GROUP BY m.spid ORDER BY m.spid")
        .arg(h, m, link, price ? ", p.pjjj" : "", price ? "" : " AND h.ckid <> 0");
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"供应商供货汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Purchase, Group::Partner, p, {}, kDec).rowCount()); },
         pairBare("cgb", "cgb_mx", "cgbid", "dwid"), 2},
        {"客户销售汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Sales, Group::Partner, p, {}, kDec).rowCount()); },
         pairBare("xsb", "xsb_mx", "xsbid", "dwid"), 2},
        {"员工采购汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Purchase, Group::Employee, p, {}, kDec).rowCount()); },
         pairBare("cgb", "cgb_mx", "cgbid", "jbrid"), 2},
        {"员工销售汇总表", [](db::Connection& c, const Period& p) { return int(pairSummary(c, Side::Sales, Group::Employee, p, {}, kDec).rowCount()); },
         pairBare("xsb", "xsb_mx", "xsbid", "jbrid"), 2},
        {"供应商供货排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Purchase, Entity::Suppliers, p, kDec).rowCount()); },
         entityBare("wldwb", " WHERE e.dwlx = 1", "cgb", "cgb_mx", "cgbid", "dwid"), 2},
        {"员工采购排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Purchase, Entity::Employees, p, kDec).rowCount()); },
         entityBare("ygxxb", "", "cgb", "cgb_mx", "cgbid", "jbrid"), 2},
        {"员工销售排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Sales, Entity::Employees, p, kDec).rowCount()); },
         entityBare("ygxxb", "", "xsb", "xsb_mx", "xsbid", "jbrid"), 2},
        {"客户销售排行", [](db::Connection& c, const Period& p) { return int(entityRanking(c, Side::Sales, Entity::Customers, p, kDec).rowCount()); },
         entityBare("wldwb", " WHERE e.dwlx = 2", "xsb", "xsb_mx", "xsbid", "dwid"), 2},
        {"商品采购排行", [](db::Connection& c, const Period& p) { return int(goodsRanking(c, Side::Purchase, p, {}, kDec).rowCount()); },
         goodsBare("cgb", "cgb_mx", "cgbid", false), 2},
        {"商品销售排行", [](db::Connection& c, const Period& p) { return int(goodsRanking(c, Side::Sales, p, {}, kDec).rowCount()); },
         goodsBare("xsb", "xsb_mx", "xsbid", false), 2},
        {"销售利润统计", [](db::Connection& c, const Period& p) { return int(salesProfit(c, p, kDec).rowCount()); },
         goodsBare("xsb", "xsb_mx", "xsbid", true), 2},
    };
    return all;
}

void BM_Report(benchmark::State& state) {
    build();
    const Case& k = cases()[state.range(0)];
    state.SetLabel(k.name);
    db::Connection c = db::Connection::open(g_db);
    for (auto _ : state) benchmark::DoNotOptimize(k.report(c, kYear));
}
BENCHMARK(BM_Report)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Bare(benchmark::State& state) {
    build();
    const Case& k = cases()[state.range(0)];
    state.SetLabel(k.name);
    db::Connection c = db::Connection::open(g_db);
    for (auto _ : state) benchmark::DoNotOptimize(runBare(c, k.bare, k.bareParams));
}
BENCHMARK(BM_Bare)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(2);

int countStatements(db::Connection& c, const std::function<void()>& f) {
    static int n;
    n = 0;
    sqlite3_trace_v2(c.raw(), SQLITE_TRACE_STMT, [](unsigned, void*, void*, void* x) {
        const char* sql = static_cast<const char*>(x);  // the statement text
        if (sql && qstrnicmp(sql, "BEGIN", 5) != 0 && qstrnicmp(sql, "COMMIT", 6) != 0) ++n;
        return 0;
    }, nullptr);
    f();
    sqlite3_trace_v2(c.raw(), 0, nullptr, nullptr);
    return n;
}

// The window's fill: the definition's rows written into a grid laid out as the window lays it
// out (its column count, then its stored layout).
std::function<void()> windowFill(db::Connection& c, const Case& k, ui::GridModel& grid) {
    static const std::vector<reports::ReportDefinition> defs = reports::summaryReports();
    const reports::ReportDefinition* def = nullptr;
    for (const auto& d : defs)
        if (d.caption == QString::fromUtf8(k.name)) def = &d;
    grid.setColumns(ui::GridColumns(def->columnCount));
    if (c.scalar("SELECT COUNT(*) FROM GridSet WHERE FormName = ?", {def->formName}).toInt() == 0) {
        // Data generated before the window's factory layout existed: the layout added to the copy.
        QFile f(":/resources/layouts/" + def->formName + ".json");
        if (f.open(QIODevice::ReadOnly)) {
            db::Transaction t(c, db::TxMode::Write);
            print::insertFactoryLayout(c, print::parseFactoryLayout(def->formName, f.readAll()));
            t.commit();
        }
    }
    const print::AppliedLayout layout = print::loadGridSetColumns(def->formName, QStringLiteral("VSFlexGrid1"),
                                                                  grid.columns());
    if (layout.applied == 0) std::fprintf(stderr, "%s: no stored layout\n", qPrintable(def->formName));
    grid.setColumns(layout.columns);
    reports::Conditions cond;
    cond.from = kYear.from;
    cond.to = kYear.to;
    return [&c, def, cond, &grid] {
        grid.setRows(1);
        db::Transaction t(c, db::TxMode::Read);
        def->fill(c, cond, grid);
        t.commit();
    };
}

// Best of three (CKGL_BENCH_RUNS) of the window's fill, the report alone and its bare statement, run in turn.
void printRatios() {
    build();
    db::Connection c = db::Connection::open(g_db);
    const qint64 lines = c.scalar("SELECT (SELECT COUNT(*) FROM cgb_mx) + (SELECT COUNT(*) FROM xsb_mx)").toLongLong();
    std::printf("\n%lld purchase and sales lines; period %s to %s\n", lines, "2024-01-01", "2024-12-31");
    std::printf("%-20s %8s %10s %10s %10s %7s %11s %11s\n", "report", "rows", "window ms", "report ms", "bare ms",
                "ratio", "statements", "one-day");
    bool ok = true;
    // CKGL_BENCH_ONLY: the one report of that caption (for profiling).
    const QString only = qEnvironmentVariable("CKGL_BENCH_ONLY");
    for (const Case& k : cases()) {
        if (!only.isEmpty() && only != QString::fromUtf8(k.name)) continue;
        double best = 1e300, bestBare = 1e300, bestWindow = 1e300;
        int rows = 0;
        ui::GridModel grid;
        const std::function<void()> window = windowFill(c, k, grid);
        const int runs = qEnvironmentVariableIsSet("CKGL_BENCH_RUNS") ? qEnvironmentVariableIntValue("CKGL_BENCH_RUNS") : 3;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            window();
            bestWindow = std::min(bestWindow, t.nsecsElapsed() / 1e6);
            t.restart();
            rows = k.report(c, kYear);
            best = std::min(best, t.nsecsElapsed() / 1e6);
            t.restart();
            runBare(c, k.bare, k.bareParams);
            bestBare = std::min(bestBare, t.nsecsElapsed() / 1e6);
        }
        const int full = countStatements(c, [&] { k.report(c, kYear); });
        // The same report on a period of one day: the statements do not depend on the data.
        const int small = countStatements(c, [&] { k.report(c, {QDate(2024, 6, 1), QDate(2024, 6, 1)}); });
        const double ratio = bestWindow / bestBare;
        ok = ok && ratio <= 1.5 && full == small;
        std::printf("%-20s %8d %10.1f %10.1f %10.1f %7.2f %11d %11d\n", k.name, rows, bestWindow, best, bestBare, ratio,
                    full, small);
        std::fflush(stdout);
    }
    std::printf("%s\n", ok ? "every report within 1.5x of its bare grouped statement"
                           : "SOME REPORT ABOVE 1.5x OF ITS BARE STATEMENT");
}

}  // namespace

int main(int argc, char** argv) {
    ui::keepGridMemory();  // as the program runs
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    benchmark::Shutdown();
    return 0;
}
