// Saving a 500-line purchase receipt through the document engine against the bare SQL of the
// same inserts and updates in one transaction, with the statement counts of both; and a month of
// 10,000 receipts opened through the list query against the bare query.
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/ListQuery.h"
#include "ui/GridMemory.h"

namespace {

using namespace documents;

constexpr int kGoods = 2000;
constexpr int kMonthReceipts = 10000;

QTemporaryDir* g_dir = nullptr;
QString g_db;
int g_serial = 0;

void build() {
    if (g_dir) return;
    g_dir = new QTemporaryDir;
    session::setProgramDir(g_dir->path());
    db::ensureDatabases(session::dataDir());
    g_db = session::yearDbPath();
    db::Connection c = db::Connection::open(g_db);
    db::Transaction t(c, db::TxMode::Write);
    c.exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK1', '一号仓库')");
    c.exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG1', '张三')");
    c.exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc) VALUES (1, 1, 'GYS1', '华东供应公司')");
    for (int g = 1; g <= kGoods; ++g) {
        c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, ?, ?)",
               {g, QString("SP%1").arg(g, 5, 10, QChar('0')), QString("货品%1").arg(g), 10.0, 2.0});
        if (g % 2) c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, 10)", {g});
    }
    // A month of receipts in March and as many in other months, a line each.
    for (int d = 0; d < 2 * kMonthReceipts; ++d) {
        const QDate day = d < kMonthReceipts ? QDate(2024, 3, 1 + d % 31) : QDate(2024, 1 + (d % 2) * 5, 1 + d % 28);
        const QString djh = QString("CGJH-%1-%2").arg(day.toString("yyyy-MMdd")).arg(d, 5, 10, QChar('0'));
        c.exec("INSERT INTO cgb (djh, autodjh, dwid, ywrq, sjrq, jbrid, zdr, ckid, hjje, bz, djlx) "
               "VALUES (?, ?, 1, ?, ?, 1, '系统管理员', 1, ?, '备注', 0)",
               {djh, djh, day, day, 12.5 * (d % 100)});
        c.exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj, bz) VALUES (?, ?, 2, 3.25, '')",
               {c.lastInsertId(), d % kGoods + 1});
    }
    t.commit();
    session::LoginYwrq = QDate(2024, 3, 15);
}

Document receipt(int lines) {
    Document d;
    DocHeader& h = d.header;
    h.djh = QString("BENCH-%1").arg(++g_serial);
    h.autodjh = h.djh;
    h.counterpart = {"华东供应公司", 1};
    h.ywrq = QDate(2024, 4, 15);  // outside the month listed
    h.handler = {"张三", 1};
    h.warehouses = {{"一号仓库", 1}};
    h.zdr = "系统管理员";
    QVector<DocLine> ls;
    for (int i = 0; i < lines; ++i) {
        DocLine l;
        l.spid = (i * 3) % kGoods + 1;
        l.sl = 1 + i % 7;
        l.dj = 2.5 + i % 5;
        ls << l;
    }
    d.lineSets = {ls};
    h.totals = {0};
    return d;
}

// The same rows written by hand: header, lines, goods rows with the blend, stock rows.
void bareSave(db::Connection& c, const Document& d) {
    db::Transaction t(c, db::TxMode::Write);
    c.exec("INSERT INTO cgb (djh, autodjh, dwid, ywrq, sjrq, jbrid, zdr, ckid, hjje, bz, djlx) "
           "VALUES (?, ?, 1, ?, ?, 1, ?, 1, 0, '', 0)",
           {d.header.djh, d.header.autodjh, d.header.ywrq, QDateTime::currentDateTime(), d.header.zdr});
    const qint64 id = c.lastInsertId();
    for (const DocLine& l : d.lines())
        c.exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)", {id, *l.spid, l.sl, l.dj, l.bz});
    for (const DocLine& l : d.lines())
        c.exec("UPDATE spxxb SET pjjj = CASE WHEN dqsl + ?1 > 0 THEN (dqsl * pjjj + ?2) / (dqsl + ?1) ELSE pjjj END, "
               "dqsl = dqsl + ?1 WHERE id = ?3",
               {l.sl, lineAmount(l.sl, l.dj, 2), *l.spid});
    for (const DocLine& l : d.lines())
        if (c.exec("UPDATE ckglb_mx SET kcsl = kcsl + ? WHERE ckid = 1 AND spid = ?", {l.sl, *l.spid}) == 0)
            c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, ?)", {*l.spid, l.sl});
    t.commit();
}

void engineSave(db::Connection& c, const Document& d) {
    const SaveOutcome o = DocumentSaver(c).save(djKind(KindCode::Cgrk), Mode::Add, d);
    if (!o.ok()) std::fprintf(stderr, "save refused: %s\n", qPrintable(o.message));
}

// Statements a callback counts while it runs.
int countStatements(db::Connection& c, const std::function<void()>& f) {
    static int n;
    n = 0;
    sqlite3_trace_v2(c.raw(), SQLITE_TRACE_STMT, [](unsigned, void*, void*, void*) { return ++n, 0; }, nullptr);
    f();
    sqlite3_trace_v2(c.raw(), 0, nullptr, nullptr);
    return n;
}

const QStringList kListKeys{"hh", "id", "djh", "autodjh", "dwmc", "dwid", "ywrq", "ckmc", "ckid", "jbr", "zdr", "hjje", "bz"};
const ListPeriod kMarch{ListPeriod::Mode::Month, "3", {}, {}};

int listThroughEngine(db::Connection& c) {
    const DjKind& k = djKind(KindCode::Cgrk);
    auto rs = ListQuery::run(c, ListQuery::periodQuery(k, kMarch, QDate(2024, 3, 15)));
    return int(ListQuery::cells(k, *rs, kListKeys, 2).size());
}

int listBare(db::Connection& c) {
    db::Recordset rs = c.query(
        "SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc FROM ((cgb INNER JOIN wldwb ON cgb.dwid = wldwb.id) "
        "INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id) INNER JOIN ckglb ON cgb.ckid = ckglb.id WHERE cgb.djlx = 0 "
        "AND cgb.ywrq >= '2024-03-01' AND cgb.ywrq < '2024-04-01' ORDER BY cgb.ywrq DESC, cgb.autodjh DESC");
    return rs.recordCount();
}

// Saves of a receipt of range(0) lines through `save`, each receipt made outside the timing.
void timeSaves(benchmark::State& state, void (*save)(db::Connection&, const Document&)) {
    build();
    db::Connection c = db::Connection::open(g_db);
    for (auto _ : state) {
        state.PauseTiming();
        const Document d = receipt(int(state.range(0)));
        state.ResumeTiming();
        save(c, d);
    }
}

void BM_SaveEngine(benchmark::State& state) { timeSaves(state, engineSave); }
BENCHMARK(BM_SaveEngine)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SaveBare(benchmark::State& state) { timeSaves(state, bareSave); }
BENCHMARK(BM_SaveBare)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ListMonthEngine(benchmark::State& state) {
    build();
    db::Connection c = db::Connection::open(g_db);
    for (auto _ : state) benchmark::DoNotOptimize(listThroughEngine(c));
}
BENCHMARK(BM_ListMonthEngine)->Unit(benchmark::kMillisecond);

void BM_ListMonthBare(benchmark::State& state) {
    build();
    db::Connection c = db::Connection::open(g_db);
    for (auto _ : state) benchmark::DoNotOptimize(listBare(c));
}
BENCHMARK(BM_ListMonthBare)->Unit(benchmark::kMillisecond);

void BM_ListCellsOnly(benchmark::State& state) {
    build();
    db::Connection c = db::Connection::open(g_db);
    const DjKind& k = djKind(KindCode::Cgrk);
    auto rs = ListQuery::run(c, ListQuery::periodQuery(k, kMarch, QDate(2024, 3, 15)));
    for (auto _ : state) benchmark::DoNotOptimize(ListQuery::cells(k, *rs, kListKeys, 2).size());
}
BENCHMARK(BM_ListCellsOnly)->Unit(benchmark::kMillisecond);

// The best times of two actions run in turn, so that both meet the same load.
std::pair<double, double> bestOfEach(int runs, const std::function<void()>& a, const std::function<void()>& b) {
    double bestA = 1e300, bestB = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        bestA = std::min(bestA, t.nsecsElapsed() / 1e6);
        t.restart();
        b();
        bestB = std::min(bestB, t.nsecsElapsed() / 1e6);
    }
    return {bestA, bestB};
}

}  // namespace

int main(int argc, char** argv) {
    ui::keepGridMemory();  // as the program runs
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    build();
    db::Connection c = db::Connection::open(g_db);
    const auto [engine, bare] =
        bestOfEach(15, [&] { engineSave(c, receipt(500)); }, [&] { bareSave(c, receipt(500)); });
    std::printf("500-line receipt: engine %.1f ms, bare SQL %.1f ms, ratio %.2f (target <= 2)\n", engine, bare,
                engine / bare);
    for (int lines : {100, 500, 1000}) {
        const int e = countStatements(c, [&] { engineSave(c, receipt(lines)); });
        const int b = countStatements(c, [&] { bareSave(c, receipt(lines)); });
        std::printf("  %4d lines: engine %5d statements (%.2f a line), bare %5d (%.2f a line)\n", lines, e,
                    double(e) / lines, b, double(b) / lines);
    }
    if (qEnvironmentVariableIsSet("LIST_PARTS")) {
        const DjKind& k = djKind(KindCode::Cgrk);
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            auto rs = ListQuery::run(c, ListQuery::periodQuery(k, kMarch, QDate(2024, 3, 15)));
            const double q = t.nsecsElapsed() / 1e6;
            t.restart();
            const auto cells = ListQuery::cells(k, *rs, kListKeys, 2);
            std::printf("query %.1f ms, cells %.1f ms\n", q, t.nsecsElapsed() / 1e6);
        }
    }
    int rows = 0;
    const auto [list, listBareMs] = bestOfEach(9, [&] { rows = listThroughEngine(c); }, [&] { listBare(c); });
    std::printf("month of %d receipts: list query and cells %.1f ms, bare query %.1f ms, ratio %.2f (target <= 2)\n",
                rows, list, listBareMs, list / listBareMs);
    return 0;
}
