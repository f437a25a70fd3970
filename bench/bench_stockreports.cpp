// The stock reports on a generated year: the stock detail of all goods (the window's fill) and
// the stock-in/stock-out statistics of the year, each against its bare grouped query read
// through the db layer. Prints the ratios (target: at most 1.5).
//
// Data: with STOCK_BENCH_GENERATED set, the generated year of the data generator (its folder
// CKGL_BENCH_DATA, made there with CKGL_BENCH_LINES lines when missing), copied; otherwise 5,000
// goods in 200 categories, 10 warehouses with a stock row per goods item and warehouse, and
// STOCK_BENCH_LINES document lines (default 1,000,000) in headers of ten lines spread over the
// five counted header tables, their kinds and the year, written directly.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "datagen/DataGen.h"
#include "db/Connection.h"
#include "reports/stock/StockDetail.h"
#include "reports/stock/StockDetailWindow.h"
#include "reports/stock/StockStatistics.h"
#include "print/GridSet.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

namespace {

using namespace reports::stock;

constexpr int kGoods = 5000;
constexpr int kCategories = 200;
constexpr int kWarehouses = 10;
QDate kFrom(2024, 1, 1), kTo(2024, 12, 31);
int g_goods = kGoods;

qint64 lineCount() {
    bool ok = false;
    const qint64 n = qEnvironmentVariable("STOCK_BENCH_LINES").toLongLong(&ok);
    return ok && n > 0 ? n : 1000000;
}

struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        if (qEnvironmentVariableIsSet("STOCK_BENCH_GENERATED")) {
            useGenerated();
            return;
        }
        benchdata::freshProgramFolder(dir.path());
        session::LoginYwrq = kTo;
        session::LoginYwrq = kTo;
        QElapsedTimer t;
        t.start();
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) SELECT printf('key%04d', i), '类别' || i, "
                   "'LB' || i, 0 FROM n"),
               {kCategories});
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                   "INSERT INTO spxxb (spbh, spmc, pysz, spdw, ggxh, tm, lbkey, sxbj, xxbj, dqsl, pjjj) "
                   "SELECT printf('SP%06d', i), '货品' || i, 'HP' || i, '个', 'M' || (i % 30), printf('69%011d', i), "
                   "printf('key%04d', i % ? + 1), 500, 10, (i % 97) * 15.5, 3.125 + (i % 13) FROM n"),
               {kGoods, kCategories});
        c.exec(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO ckglb (ckbh, ckmc) SELECT printf('CK%04d', i), '仓库' || i FROM n"),
               {kWarehouses});
        c.exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) SELECT ckglb.id, spxxb.id, "
                              "spxxb.dqsl / 10 FROM ckglb, spxxb"));
        // Headers of ten lines: table by header number, djlx within the table's kinds, a day of
        // the year and a warehouse.
        const qint64 headers = lineCount() / 10;
        const struct {
            const char* table;
            const char* lines;
            const char* link;
            int kinds;
        } tables[] = {{"xsb", "xsb_mx", "xsbid", 2}, {"cgb", "cgb_mx", "cgbid", 2}, {"lyb", "lyb_mx", "lybid", 2},
                      {"jhb", "jhb_mx", "jhbid", 4}, {"scb", "scb_mx", "scbid", 0}};
        int t5 = 0;
        for (const auto& tb : tables) {
            const qint64 n = headers / 5 + (t5 < headers % 5 ? 1 : 0);
            const QString djlx = tb.kinds ? QStringLiteral("i % %1").arg(tb.kinds) : QStringLiteral("NULL");
            const QString djlxCol = tb.kinds ? QStringLiteral(", djlx") : QString();
            const QString djlxVal = tb.kinds ? QStringLiteral(", ") + djlx : QString();
            c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                                  "INSERT INTO %1 (djh, ywrq, ckid%2) SELECT '%1-' || i, date('2024-01-01', "
                                  "'+' || (i % 366) || ' days'), i % %3 + 1%4 FROM n")
                       .arg(QLatin1String(tb.table), djlxCol)
                       .arg(kWarehouses)
                       .arg(djlxVal),
                   {n});
            c.exec(QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 9) "
                                  "INSERT INTO %2 (%3, spid, sl, dj) SELECT h.id, (h.id * 7 + k.j * 131) % %4 + 1, "
                                  "1 + (h.id + k.j) % 20, 2.5 FROM %1 h, k")
                       .arg(QLatin1String(tb.table), QLatin1String(tb.lines), QLatin1String(tb.link))
                       .arg(kGoods),
                   {});
            ++t5;
        }
        tx.commit();
        std::printf("data: %d goods, %d warehouses, %lld document lines, made in %.1f s\n", kGoods, kWarehouses,
                    static_cast<long long>(headers * 10), t.elapsed() / 1000.0);
    }

    void useGenerated() {
        const QString source = datagen::benchDataFolder();
        if (source.isEmpty()) std::exit(1);
        benchdata::copyDataFolder(source, dir.path());
        session::OpenYearFlag = 1;
        session::SlDecimals = 2;
        session::JeDecimals = 2;
        db::Connection c = db::Connection::open(session::yearDbPath());
        const int year = c.scalar(QStringLiteral("SELECT CAST(substr(MAX(ywrq), 1, 4) AS INTEGER) FROM cgb")).toInt();
        kFrom = QDate(year, 1, 1);
        kTo = QDate(year, 12, 31);
        session::LoginYwrq = kTo;
        g_goods = c.scalar(QStringLiteral("SELECT COUNT(*) FROM spxxb INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey")).toInt();
        std::printf("data: the generated year %d of %s, %lld document lines\n", year, qPrintable(source),
                    c.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM cgb_mx) + (SELECT COUNT(*) FROM xsb_mx) + "
                                            "(SELECT COUNT(*) FROM scb_mx) + (SELECT COUNT(*) FROM lyb_mx) + "
                                            "(SELECT COUNT(*) FROM jhb_mx)")).toLongLong());
    }
};

db::Connection yearDb() { return db::Connection::open(session::yearDbPath()); }
int bareDetail();
int bareMovements();

// The database filled, and the process warmed up (page cache, allocator), so that the order in
// which the benchmarks run does not decide their times.
Fixture& fixture() {
    static Fixture f;
    static const bool warm = [] {
        for (int i = 0; i < 2; ++i) {
            bareDetail();
            bareMovements();
        }
        return true;
    }();
    (void)warm;
    return f;
}

int bareDetail() {
    db::Connection c = yearDb();
    const DetailStatement st = allGoodsStatement();
    return c.query(st.sql, st.params).recordCount();
}

int bareMovements() {
    db::Connection c = yearDb();
    return c.query(movementSql(0), movementParams(0, kFrom, kTo)).recordCount();
}

void BM_BareDetailQuery(benchmark::State& state) {
    fixture();
    for (auto _ : state) benchmark::DoNotOptimize(bareDetail());
}

void BM_StockDetailAllGoods(benchmark::State& state) {
    fixture();
    StockDetailWindow w;
    w.activate();
    for (auto _ : state) {
        w.zcx_spxxbsql_wgfz(allGoodsStatement());
        if (w.grid()->rows() != g_goods + 1) state.SkipWithError("rows");
        benchmark::DoNotOptimize(w.grid()->rows());
    }
}

void BM_BareMovementQuery(benchmark::State& state) {
    fixture();
    for (auto _ : state) benchmark::DoNotOptimize(bareMovements());
}

// The query and the fill of the report's grid, laid out from its factory layout.
void BM_MovementStatistics(benchmark::State& state) {
    fixture();
    ui::Grid g;
    ui::InitGridStyle(g, 1, 9);
    print::LoadGridSet(g, kMovementForm, kGridName);
    for (auto _ : state) {
        db::Connection c = yearDb();
        const MovementResult r = stockMovements(c, 0, kFrom, kTo, MovementType::All);
        fillMovementGrid(*g.gridModel(), r);
        if (!r.ok || g.rows() < 2) state.SkipWithError("rows");
        benchmark::DoNotOptimize(g.rows());
    }
}

BENCHMARK(BM_BareDetailQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StockDetailAllGoods)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BareMovementQuery)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_MovementStatistics)->Unit(benchmark::kMillisecond)->Iterations(4);

// The detail fill and its bare query timed in alternation, so that a change of the machine's
// load between the two benchmarks above does not show as a change of their ratio.
void interleavedDetailRatio() {
    StockDetailWindow w;
    w.activate();
    std::vector<double> bare, window, ratios;
    QElapsedTimer t;
    for (int i = 0; i < 41; ++i) {
        t.start();
        benchmark::DoNotOptimize(bareDetail());
        const double b = t.nsecsElapsed() / 1e6;
        t.start();
        w.zcx_spxxbsql_wgfz(allGoodsStatement());
        const double x = t.nsecsElapsed() / 1e6;
        bare.push_back(b);
        window.push_back(x);
        ratios.push_back(x / b);
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    std::printf("StockDetailAllGoods interleaved: median ratio %.2fx (%.1f ms / %.1f ms, %zu pairs)\n",
                median(ratios), median(window), median(bare), ratios.size());
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(
        argc, argv,
        {.before =
             [] {
                 fixture();
                 return true;
             },
         .times = [](const benchratios::Reporter& rep) {
             auto ratio = [&](const char* a, const char* b) {
                 const double x = rep.times.value(QLatin1String(a)), y = rep.times.value(QLatin1String(b));
                 if (x > 0 && y > 0) std::printf("%-28s %.2fx its bare query (%.1f ms / %.1f ms)\n", a, x / y, x, y);
             };
             ratio("BM_StockDetailAllGoods/min_time:1.000", "BM_BareDetailQuery/min_time:1.000");
             ratio("BM_MovementStatistics/iterations:4", "BM_BareMovementQuery/iterations:4");
             if (rep.times.contains(QStringLiteral("BM_StockDetailAllGoods/min_time:1.000"))) interleavedDetailRatio();
         }});
}
