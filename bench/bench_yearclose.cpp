// Year-end close of a year database holding 200,000 document lines, against one durable copy
// of the same file (copied, flushed to disk, renamed), with warm pools (the session's keyed
// connections open, as in the running program) and with cold pools (every connection closed
// before the close). STEP_TIMES=1 also prints when each step of one close begins.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchData.h"
#include "core/Session.h"
#include "app/YearOps.h"
#include "db/Connection.h"
#include "db/FileOps.h"
#include "db/Schema.h"

namespace {

constexpr int kGoods = 2000;
constexpr int kWarehouses = 5;
constexpr int kLinesPerKind = 100000;  // purchase and sales lines: 200,000 in all
constexpr int kLinesPerDocument = 10;

QTemporaryDir* g_dir = nullptr;
QString g_template;  // a prepared data folder, copied before each close

QString dataDir() { return session::dataDir(); }

void build() {
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    session::setProgramDir(g_dir->path());
    db::ensureDatabases(dataDir());
    app::YearStart(dataDir()).run(QDate(2024, 1, 2));
    db::Connection c = db::Connection::open(dataDir() + "/qh_ckgl.mdb");
    db::Transaction t(c, db::TxMode::Write);
    for (int g = 1; g <= kGoods; ++g) {
        c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, ?, ?)",
               {g, QString("SP%1").arg(g, 5, 10, QChar('0')), QString("货品%1").arg(g), 100.0, 1.5 + g % 7});
        for (int w = 1; w <= kWarehouses; ++w)
            c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)",
                   {w, g, (g + w) % 4 == 0 ? 0.0 : double(g % 50 + w)});
    }
    const struct { const char* header; const char* lines; const char* key; } kinds[] = {
        {"cgb", "cgb_mx", "cgbid"}, {"xsb", "xsb_mx", "xsbid"}};
    for (const auto& k : kinds) {
        for (int d = 1; d <= kLinesPerKind / kLinesPerDocument; ++d) {
            c.exec(QString("INSERT INTO %1 (djh, ywrq, dwid, ckid, hjje, djlx) VALUES (?, ?, ?, ?, ?, ?)").arg(k.header),
                   {QString("%1%2").arg(k.header).arg(d, 8, 10, QChar('0')), "2024-06-01", d % 30 + 1, d % kWarehouses + 1,
                    12.5 * d, 0});
            const qint64 id = c.lastInsertId();
            for (int l = 0; l < kLinesPerDocument; ++l)
                c.exec(QString("INSERT INTO %1 (%2, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)").arg(k.lines, k.key),
                       {id, (d * kLinesPerDocument + l) % kGoods + 1, 2.0, 3.25, "明细"});
        }
    }
    t.commit();
    db::Connection::closeAllPools();
    g_template = g_dir->path() + "/template";
    QDir().mkpath(g_template);
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"}) QFile::copy(dataDir() + "/" + f, g_template + "/" + f);
}

// Puts the data folder back to the prepared, started year.
void resetDataFolder() {
    db::Connection::closeAllPools();
    QDir(dataDir()).removeRecursively();
    QDir().mkpath(dataDir());
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"}) QFile::copy(g_template + "/" + f, dataDir() + "/" + f);
}

// Opens the keyed connections a session holds, so that the close takes them from the pools.
void warmPools() {
    db::Connection::open(dataDir() + "/Account.mdb").scalar("SELECT count(*) FROM CountInfo");
    db::Connection::open(dataDir() + "/qh_ckgl.mdb").scalar("SELECT count(*) FROM xtglb");
}

double closeOnce(bool warm, bool showSteps = false) {
    resetDataFolder();
    if (warm) warmPools();
    QElapsedTimer t;
    if (showSteps)
        app::setYearStepHook([&t](const QString& s) {
            std::printf("  step %-12s from %6.1f ms\n", qPrintable(s), t.nsecsElapsed() / 1e6);
        });
    t.start();
    const app::YearResult r = app::YearClose(dataDir()).run(QDate(2024, 12, 30), 2024, true);
    const double ms = t.nsecsElapsed() / 1e6;
    app::setYearStepHook({});
    if (!r.done()) std::fprintf(stderr, "close failed: %s\n", qPrintable(r.reason));
    return ms;
}

double copyOnce() { return benchdata::copyMs(g_template + "/qh_ckgl.mdb", dataDir()); }

void BM_YearClose(benchmark::State& state) {
    build();
    for (auto _ : state) {
        state.PauseTiming();
        resetDataFolder();
        if (state.range(0)) warmPools();
        state.ResumeTiming();
        const app::YearResult r = app::YearClose(dataDir()).run(QDate(2024, 12, 30), 2024, true);
        if (!r.done()) state.SkipWithError(qPrintable(r.reason));
    }
}
BENCHMARK(BM_YearClose)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyYearDb(benchmark::State& state) {
    build();
    for (auto _ : state) {
        state.PauseTiming();
        const QString dst = db::files::tempName(dataDir(), "bench");
        state.ResumeTiming();
        db::files::copy(g_template + "/qh_ckgl.mdb", dst);
        state.PauseTiming();
        QFile::remove(dst);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyYearDb)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    build();
    if (qEnvironmentVariableIsSet("STEP_TIMES")) closeOnce(true, true);  // where the time goes
    double warm = 1e300, cold = 1e300, copy = 1e300;
    for (int i = 0; i < 5; ++i) {
        warm = std::min(warm, closeOnce(true));
        cold = std::min(cold, closeOnce(false));
        copy = std::min(copy, copyOnce());
    }
    std::printf("year db %.1f MB, 200,000 document lines: one durable copy %.1f ms\n",
                QFileInfo(g_template + "/qh_ckgl.mdb").size() / 1048576.0, copy);
    std::printf("close with warm pools %.1f ms, ratio %.2f\n", warm, warm / copy);
    std::printf("close with cold pools %.1f ms, ratio %.2f\n", cold, cold / copy);
    db::Connection::closeAllPools();
    delete g_dir;
    return 0;
}
