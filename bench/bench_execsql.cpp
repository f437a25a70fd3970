// ExecSql against a bare query on an open connection, and a 100,000-row recordset.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "db/Schema.h"

namespace {

QTemporaryDir* g_dir = nullptr;

void setUp() {
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    session::setProgramDir(g_dir->path());
    db::ensureDatabases(session::dataDir());
    db::Connection c = db::Connection::open(session::yearDbPath());
    db::Transaction t(c, db::TxMode::Write);
    for (int i = 0; i < 100000; ++i)
        c.exec("INSERT INTO fz_dwb (dwmc) VALUES (?)", {QString("单位%1").arg(i)});
    t.commit();
}

void BM_ExecSqlOneRow(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        auto rs = db::ExecSql("SELECT * FROM xtglb");
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_ExecSqlOneRow);

void BM_RawOneRow(benchmark::State& state) {
    setUp();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(session::yearDbPath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = ("PRAGMA key = " + db::quote(db::dbPassword())).toUtf8();
    sqlite3_exec(raw, key.constData(), nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM xtglb", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_RawOneRow);

void BM_Recordset100k(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        auto rs = db::ExecSql("SELECT * FROM fz_dwb");
        benchmark::DoNotOptimize(rs->recordCount());
    }
}
BENCHMARK(BM_Recordset100k)->Unit(benchmark::kMillisecond);

double perCall(void (*body)(), int n) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) body();
    return double(t.nsecsElapsed()) / n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    setUp();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(session::yearDbPath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = ("PRAGMA key = " + db::quote(db::dbPassword())).toUtf8();
    sqlite3_exec(raw, key.constData(), nullptr, nullptr, nullptr);
    static sqlite3* s_raw = raw;
    const double bare = perCall([] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s_raw, "SELECT * FROM xtglb", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {}
        sqlite3_finalize(st);
    }, 20000);
    const double exec = perCall([] { auto rs = db::ExecSql("SELECT * FROM xtglb"); }, 20000);
    std::printf("ExecSql one row: %.1f us, bare query: %.1f us, ratio %.2f (goal <= 3)\n",
                exec / 1000, bare / 1000, exec / bare);
    sqlite3_close(raw);
    db::Connection::closeAllPools();
    delete g_dir;
    return 0;
}
