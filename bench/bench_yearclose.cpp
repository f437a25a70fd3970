// Year-end close against one durable copy of the same year database (copied, flushed to disk,
// renamed), with warm pools (the session's keyed connections open, as in the running program)
// and with cold pools (every connection closed before the close); goal 5. STEP_TIMES=1 also
// prints when each step of one close begins.
//
// Data: the data folder CKGL_BENCH_DATA names (made by tools/datagen; copied before each close,
// never written) when set, else a fresh year of 200,000 document lines without stock counts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "BenchData.h"
#include "BenchRatios.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/FileOps.h"
#include "db/Schema.h"

namespace {

constexpr int kGoods = 2000;
constexpr int kWarehouses = 5;
constexpr int kLinesPerKind = 100000;  // purchase and sales lines: 200,000 in all
constexpr int kLinesPerDocument = 10;

QString g_template;  // the data folder copied before each close
int g_year = 2024;

QString dataDir() { return session::dataDir(); }

void buildSynthetic() {
    session::setProgramDir(benchdata::workFolder());
    db::ensureDatabases(dataDir());
    admin::YearStart(dataDir()).run(QDate(2024, 1, 2));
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
    g_template = benchdata::workFolder() + "/template";
    QDir().mkpath(g_template);
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"}) QFile::copy(dataDir() + "/" + f, g_template + "/" + f);
}

bool build() {
    if (qEnvironmentVariableIsEmpty("CKGL_BENCH_DATA")) {
        buildSynthetic();
        return true;
    }
    g_year = benchdata::useGeneratedYear(&g_template);
    return g_year > 0;
}

// Puts the data folder back to the started year of the template.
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

void ready(bool warm) {
    resetDataFolder();
    if (warm) warmPools();
}

bool closeYear(bool showSteps = false) {
    QElapsedTimer t;
    if (showSteps)
        admin::setYearStepHook([&t](const QString& s) {
            std::printf("  step %-12s from %6.1f ms\n", qPrintable(s), t.nsecsElapsed() / 1e6);
        });
    t.start();
    const admin::YearResult r = admin::YearClose(dataDir()).run(QDate(g_year, 12, 31), g_year, true);
    admin::setYearStepHook({});
    if (!r.done()) std::fprintf(stderr, "close failed: %s %s\n", qPrintable(r.message), qPrintable(r.reason));
    return r.done();
}

benchratios::Sides closeSides(bool warm) {
    ready(warm);
    auto copy = std::make_shared<QString>();
    auto failed = std::make_shared<bool>(false);
    benchratios::Sides out;
    out.timed.run = [failed] { *failed = !closeYear() || *failed; };
    out.timed.after = [warm] { ready(warm); };
    out.bare.run = [copy] {
        *copy = db::files::tempName(dataDir(), "bench");
        db::files::copy(g_template + "/qh_ckgl.mdb", *copy);
    };
    out.bare.after = [copy] { QFile::remove(*copy); };
    out.note = [failed] {
        return QStringLiteral("year database %1 MB%2")
            .arg(QFileInfo(g_template + "/qh_ckgl.mdb").size() / 1048576.0, 0, 'f', 1)
            .arg(*failed ? QStringLiteral("; A CLOSE FAILED") : QString());
    };
    return out;
}

bool prepare() {
    if (!build()) return false;
    ready(true);
    const std::string lines = "/" + std::to_string(benchdata::documentLines()) + "_lines";
    if (qEnvironmentVariableIsSet("STEP_TIMES")) {  // where the time goes
        closeYear(true);
        ready(true);
    }
    const benchratios::Rounds rounds{.minRounds = 5, .minMs = 0};
    benchratios::registerPair("yearclose/warm" + lines, 5, [] { return closeSides(true); }, rounds);
    benchratios::registerPair("yearclose/cold" + lines, 5, [] { return closeSides(false); }, rounds);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
