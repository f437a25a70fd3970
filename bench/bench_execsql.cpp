// ExecSql of a one-row query against the same query prepared once and stepped bare on an open
// connection (goal 3), a thousand calls a side; and a 100,000-row recordset.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"

namespace {

// Times reads through ExecSql and pairs the one-row read with a cursor that stays prepared. Each
// benchmark calls setUp first, which fills the year database on the first call and returns at once
// on later ones. The two BENCHMARK functions time one ExecSql per iteration, while each side of
// the pair made by oneRowSides does kCalls reads per run.
constexpr int kCalls = 1000;


void setUp() {
    static bool done = false;
    if (std::exchange(done, true)) return;
    benchdata::freshProgramFolder(benchdata::workFolder());
    db::Connection c = db::Connection::open(session::yearDbPath());
    // One transaction holds all the inserts; committing each row by itself would make the set-up
    // far slower.
    db::Transaction t(c, db::TxMode::Write);
    for (int i = 0; i < 100000; ++i) c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {QString("单位%1").arg(i)});
    t.commit();
}

void BM_ExecSqlOneRow(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        auto rs = db::ExecSql(session::yearDbPath(), "SELECT * FROM xtglb");
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_ExecSqlOneRow);

void BM_Recordset100k(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        auto rs = db::ExecSql(session::yearDbPath(), "SELECT * FROM fz_dwb");
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(BM_Recordset100k)->Unit(benchmark::kMillisecond);

benchratios::Sides oneRowSides() {
    setUp();
    struct State {
        // The cursor is built from c, so c must stay declared before it; it is then also destroyed
        // after it.
        db::Connection c = db::Connection::open(session::yearDbPath());
        bare::Cursor cursor{c, "SELECT * FROM xtglb"};
    };
    auto s = std::make_shared<State>();
    benchratios::Sides out;
    out.timed.run = [] {
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(db::ExecSql(session::yearDbPath(),
                                                                              "SELECT * FROM xtglb"));
    };
    // Capturing s keeps the connection and cursor alive between runs, so opening and preparing
    // stay out of the bare time.
    out.bare.run = [s] {
        for (int i = 0; i < kCalls; ++i) s->cursor.run({});
    };
    out.note = [] { return QStringLiteral("%1 calls a side").arg(kCalls); };
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    benchratios::registerPair("execsql/one_row", 3, oneRowSides);
    return benchratios::runBenchmarks(argc, argv);
}
