// Every document kind on a generated year (CKGL_BENCH_DATA, made with CKGL_BENCH_LINES lines when
// missing; see tools/datagen), each against its bare work, with the ratios printed at the end:
//   - each kind's list window opened for a month against its bare period query (target 2x);
//   - a 500-line document of each of the eleven simple kinds saved against the bare SQL of the
//     statements that save runs, replayed on the raw connection (target 2x);
//   - the year-end close against one durable copy of the year database (target 5x);
//   - the goods list and the goods picker opened against the bare list query (target 2x);
//   - the heap a list window holding 100,000 rows takes against the size of its cell texts.
//   - the number proposal of each header table (no target; it reads the table).
// The benchmarks work on copies; the generated folder is never changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <malloc.h>
#include <QWidget>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <thread>

#include "BenchData.h"
#include "datagen/DataGen.h"
#include "app/Modules.h"
#include "app/YearOps.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/FileOps.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocumentDeleter.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/ListQuery.h"
#include "documents/ui/DocListWindow.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "ui/Grid.h"
#include "ui/GridMemory.h"

namespace {

using namespace documents;

QString g_source;          // the generated data folder
QTemporaryDir* g_work = nullptr;  // program folder of the copies: data/ holds the session's files
int g_year = 0;
QDate g_month;             // a business date in the month the lists show

QString workData() { return g_work->path() + QStringLiteral("/data"); }

// Copies the generated files into the work folder and logs in to its year.
bool prepare() {
    g_source = datagen::benchDataFolder();
    if (g_source.isEmpty()) return false;
    g_work = new QTemporaryDir;
    QDir().mkpath(workData());
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"})
        if (!QFile::copy(g_source + "/" + f, workData() + "/" + f)) return false;
    session::setProgramDir(g_work->path());
    db::Connection c = db::Connection::open(session::yearDbPath());
    g_year = c.scalar("SELECT CAST(substr(MAX(ywrq), 1, 4) AS INTEGER) FROM cgb").toInt();
    if (g_year == 0) return false;
    g_month = QDate(g_year, 6, 15);
    session::LoginUser = "system";
    session::LoginCzyId = "1";
    session::LoginCzyXm = "系统管理员";
    session::LoginYwrq = g_month;
    session::CountYear = g_year;
    session::OpenYearFlag = 1;
    session::QybzFlag = 1;
    session::JeDecimals = 2;
    session::SlDecimals = 2;
    return true;
}

// The bare query: the statement, its rows read into a recordset through the db layer.
int bareQuery(const QString& sql, const QVariantList& params) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    return c.query(sql, params).recordCount();
}

QString kindName(const DjKind& k) { return k.typeComboObject.isEmpty() ? k.codeText : k.codeText + QString::number(k.type); }

// ---- lists ----

void BM_ListWindow(benchmark::State& state, const DjKind* k) {
    for (auto _ : state) {
        DocListWindow w(*k);
        benchmark::DoNotOptimize(w.grid()->rows());
    }
}

void BM_ListQuery(benchmark::State& state, const DjKind* k) {
    ListPeriod p;
    p.monthTag = QString::number(g_month.month());
    const SqlQuery q = ListQuery::periodQuery(*k, p, g_month);
    for (auto _ : state) benchmark::DoNotOptimize(bareQuery(q.sql, q.params));
}

// The number proposal of a new document (the header table's numbers of the day read).
void BM_Propose(benchmark::State& state, const DjKind* k) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    for (auto _ : state) benchmark::DoNotOptimize(DocNumbering::propose(c, *k, g_month));
}

// ---- saves ----

// The statements a save ran, with their values written in (sqlite3_expanded_sql).
QStringList* g_trace = nullptr;
int traceStatement(unsigned, void*, void* stmt, void*) {
    if (!g_trace) return 0;
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
        *g_trace << QString::fromUtf8(sql);
        sqlite3_free(sql);
    }
    return 0;
}

struct SaveCase {
    const DjKind* kind = nullptr;
    Document doc;
    QStringList statements;  // of one save
    qint64 tracedId = 0;
    int serial = 0;
};
QMap<QString, SaveCase> g_saves;

Document document500(db::Connection& c, const DjKind& k) {
    const auto first = [&](const QString& sql) {
        db::Recordset rs = c.query(sql);
        rs.moveFirst();
        return std::pair{rs.value(0).toLongLong(), rs.value(1).toString()};
    };
    Document d;
    DocHeader& h = d.header;
    h.ywrq = g_month;
    const auto [eid, ename] = first("SELECT id, ygmc FROM ygxxb ORDER BY id LIMIT 1");
    h.handler = {ename, eid};
    if (k.counterpart) {
        const CounterpartSpec& cp = *k.counterpart;
        const auto [pid, pname] = first(QString("SELECT id, %1 FROM %2%3 ORDER BY id LIMIT 1")
                                            .arg(cp.nameColumn, cp.table, cp.filter.isEmpty() ? QString() : " WHERE " + cp.filter));
        h.counterpart = {pname, pid};
    }
    // The warehouse holding most goods: an issue of 500 lines takes what is there.
    const auto [wid, wname] = first("SELECT ckid, (SELECT ckmc FROM ckglb WHERE id = ckid) FROM ckglb_mx "
                                    "WHERE kcsl >= 1 GROUP BY ckid ORDER BY COUNT(*) DESC LIMIT 1");
    h.warehouses = {{wname, wid}};
    h.zdr = "系统管理员";
    QVector<DocLine> lines;
    db::Recordset rs = c.query("SELECT spid FROM ckglb_mx WHERE ckid = ? AND kcsl >= 1 ORDER BY spid LIMIT 500", {wid});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DocLine l;
        l.spid = rs.value(0).toLongLong();
        l.sl = 1;
        l.dj = 12.5;
        lines << l;
    }
    d.lineSets = {lines};
    return d;
}

SaveOptions saveOptions() {
    SaveOptions o;
    o.now = QDateTime(g_month, QTime(10, 0));
    return o;
}

SaveCase& saveCase(const DjKind* k) {
    SaveCase& s = g_saves[kindName(*k)];
    if (s.kind) return s;
    s.kind = k;
    db::Connection c = db::Connection::open(session::yearDbPath());
    s.doc = document500(c, *k);
    s.doc.header.djh = s.doc.header.autodjh = k->numberPrefix + "BENCH-TRACE";
    QStringList trace;
    g_trace = &trace;
    sqlite3_trace_v2(c.raw(), SQLITE_TRACE_STMT, traceStatement, nullptr);
    const SaveOutcome o = DocumentSaver(c).save(*k, Mode::Add, s.doc, saveOptions());
    sqlite3_trace_v2(c.raw(), 0, nullptr, nullptr);
    g_trace = nullptr;
    if (!o.ok()) std::fprintf(stderr, "%s: %s\n", qPrintable(k->codeText), qPrintable(o.message));
    s.tracedId = o.id;
    // Statements the trace shows as their text inside a trigger start with "--"; none here.
    s.statements = trace;
    DocumentDeleter(c).remove(*k, o.id);
    return s;
}

void BM_Save500(benchmark::State& state, const DjKind* k) {
    SaveCase& s = saveCase(k);
    db::Connection c = db::Connection::open(session::yearDbPath());
    for (auto _ : state) {
        Document d = s.doc;
        d.header.djh = d.header.autodjh = k->numberPrefix + "BENCH-" + QString::number(++s.serial);
        const SaveOutcome o = DocumentSaver(c).save(*k, Mode::Add, d, saveOptions());
        state.PauseTiming();
        if (!o.ok()) state.SkipWithError(qPrintable(o.message));
        DocumentDeleter(c).remove(*k, o.id);
        state.ResumeTiming();
    }
    state.counters["statements"] = s.statements.size();
}

void BM_Save500Bare(benchmark::State& state, const DjKind* k) {
    SaveCase& s = saveCase(k);
    db::Connection c = db::Connection::open(session::yearDbPath());
    sqlite3* raw = c.raw();
    QVector<QByteArray> sql;
    for (const QString& st : s.statements) sql << st.toUtf8();
    for (auto _ : state) {
        for (const QByteArray& st : sql) {
            sqlite3_stmt* p = nullptr;
            if (sqlite3_prepare_v2(raw, st.constData(), int(st.size()), &p, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(raw));
                break;
            }
            while (sqlite3_step(p) == SQLITE_ROW) {}
            sqlite3_finalize(p);
        }
        state.PauseTiming();
        if (sqlite3_get_autocommit(raw) == 0) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        // The replayed rows out again (the stock figures stay as the save wrote them).
        const QString lines = k->lines().table, link = k->lines().linkColumn;
        c.exec(QString("DELETE FROM %1 WHERE %2 IN (SELECT id FROM %3 WHERE djh = ?) OR %2 = ?")
                   .arg(lines, link, k->headerTable), {s.doc.header.djh, s.tracedId});
        c.exec(QString("DELETE FROM %1 WHERE djh = ?").arg(k->headerTable), {s.doc.header.djh});
        state.ResumeTiming();
    }
}

// ---- year close ----

double copyOnce() { return benchdata::copyMs(g_source + "/qh_ckgl.mdb", workData()); }

// The close of a fresh copy of the generated year in its own program folder.
double closeOnce(QString* error) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    QDir().mkpath(data);
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"}) db::files::copy(g_source + "/" + f, data + "/" + f);
    db::Connection::open(data + "/Account.mdb").scalar("SELECT count(*) FROM CountInfo");
    db::Connection::open(data + "/qh_ckgl.mdb").scalar("SELECT count(*) FROM xtglb");
    QElapsedTimer t;
    // STEP_TIMES=1 prints when each step of the close begins.
    if (qEnvironmentVariableIsSet("STEP_TIMES"))
        app::setYearStepHook([&t](const QString& s) {
            std::printf("  step %-12s from %7.1f ms\n", qPrintable(s), t.nsecsElapsed() / 1e6);
        });
    t.start();
    const app::YearResult r = app::YearClose(data).run(QDate(g_year, 12, 31), g_year, true);
    const double ms = t.nsecsElapsed() / 1e6;
    app::setYearStepHook({});
    if (!r.done() && error) *error = r.message + " " + r.reason;
    db::Connection::closePool(data + "/Account.mdb");
    db::Connection::closePool(data + "/qh_ckgl.mdb");
    return r.done() ? ms : -1;
}

// ---- goods list and picker ----

const QString& goodsListSql() { return masterdata::masterKind(masterdata::MasterKind::Goods).list.listSql; }

void BM_GoodsListQuery(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bareQuery(goodsListSql(), {}));
}

void BM_GoodsListWindow(benchmark::State& state) {
    for (auto _ : state) {
        masterdata::GoodsListWindow w;
        w.activate();
        benchmark::DoNotOptimize(w.grid()->rows());
    }
}

// The picker shown and closed at once (the dialog's opening fill is what is timed).
void BM_GoodsPicker(benchmark::State& state) {
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        core::runPicker(QStringLiteral("frmxz_sp"), nullptr);
    }
}

// ---- memory ----

size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

struct Memory {
    int rows = 0;
    double textBytes = 0, heapBytes = 0;
};

// A list window of the issues filled with 100,000 rows (the year's rows repeated as needed).
Memory listMemory() {
    Memory m;
    const DjKind& k = djKind(KindCode::Xsck);
    SqlQuery q;
    q.sql = QString("SELECT * FROM (%1 WHERE xsb.djlx = 0) CROSS JOIN (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL "
                    "SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) ORDER BY n, ywrq DESC LIMIT 100000")
                .arg(k.listQueryHead);
    auto* w = new DocListWindow(k);
    const size_t before = heapInUse();
    w->sqlFill(q);
    const size_t after = heapInUse();
    ui::Grid* g = w->grid();
    m.rows = g->rows() - 1;
    for (int r = 1; r < g->rows(); ++r)
        for (int c = 0; c < g->cols(); ++c) m.textBytes += g->text(r, c).size() * sizeof(QChar);
    m.heapBytes = double(after) - double(before);
    if (qEnvironmentVariableIsSet("CKGL_BENCH_SHOW_ROW"))
        for (int c = 0; c < g->cols(); ++c) std::printf("  %s = '%s'\n", qPrintable(g->colKey(c)), qPrintable(g->text(1, c)));
    delete w;
    return m;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) times.insert(QString::fromStdString(r.benchmark_name()), r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

bool isSimple(const DjKind& k) { return k.shape == StockShape::Standard; }

}  // namespace

int main(int argc, char** argv) {
    ui::keepGridMemory();  // as the program runs
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!prepare()) {
        std::fprintf(stderr, "no data folder\n");
        return 1;
    }
    app::registerModules();
    const bool picker = core::hasPicker(QStringLiteral("frmxz_sp"));
    for (const DjKind& k : allKinds()) {
        const std::string n = kindName(k).toStdString();
        benchmark::RegisterBenchmark(("list/window/" + n).c_str(), BM_ListWindow, &k)->Unit(benchmark::kMillisecond)->MinTime(0.3);
        benchmark::RegisterBenchmark(("list/bare/" + n).c_str(), BM_ListQuery, &k)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    }
    for (const DjKind& k : allKinds()) {
        if (!isSimple(k)) continue;
        const std::string n = kindName(k).toStdString();
        benchmark::RegisterBenchmark(("save500/saver/" + n).c_str(), BM_Save500, &k)->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark(("save500/bare/" + n).c_str(), BM_Save500Bare, &k)->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    for (const QString& table : headerTables()) {
        const DjKind* k = kindsOfTable(table).front();
        benchmark::RegisterBenchmark(("propose/" + table.toStdString()).c_str(), BM_Propose, k)->Unit(benchmark::kMillisecond)->MinTime(0.3);
    }
    benchmark::RegisterBenchmark("goods/bare", BM_GoodsListQuery)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark("goods/list", BM_GoodsListWindow)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    if (picker) benchmark::RegisterBenchmark("goods/picker", BM_GoodsPicker)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    const auto ratio = [&](const QString& what, const QString& a, const QString& b) {
        const double x = t.value(a), y = t.value(b);
        if (x > 0 && y > 0) std::printf("%-28s %9.2f ms against %9.2f ms, ratio %.2f\n", qPrintable(what), x, y, x / y);
    };
    std::printf("\n%u cores; data %s (year database %.1f MB)\n", std::thread::hardware_concurrency(),
                qPrintable(g_source), QFileInfo(g_source + "/qh_ckgl.mdb").size() / 1048576.0);
    for (const DjKind& k : allKinds()) {
        const QString n = kindName(k);
        ratio("list " + n + " (month " + QString::number(g_month.month()) + ")", "list/window/" + n + "/min_time:0.300",
              "list/bare/" + n + "/min_time:0.300");
    }
    for (const DjKind& k : allKinds())
        if (isSimple(k))
            ratio("save 500 lines " + kindName(k), "save500/saver/" + kindName(k) + "/iterations:5",
                  "save500/bare/" + kindName(k) + "/iterations:5");
    ratio("goods list", "goods/list/min_time:0.500", "goods/bare/min_time:0.500");
    if (picker)
        ratio("goods picker", "goods/picker/min_time:0.500", "goods/bare/min_time:0.500");
    else
        std::printf("goods picker: skipped (no frmxz_sp registered)\n");

    if (!qEnvironmentVariableIsSet("CKGL_BENCH_SKIP_CLOSE")) {
        double close = 1e300, copy = 1e300;
        QString error;
        for (int i = 0; i < 2; ++i) {
            const double c = closeOnce(&error);
            if (c > 0) close = std::min(close, c);
            copy = std::min(copy, copyOnce());
        }
        if (close < 1e300)
            std::printf("year close %.1f ms against one durable copy %.1f ms, ratio %.2f\n", close, copy, close / copy);
        else
            std::printf("year close failed: %s\n", qPrintable(error));
    }
    const Memory m = listMemory();
    std::printf("list window of %d rows: heap %.1f MB, cell texts %.1f MB, ratio %.2f (%.0f B/row)\n", m.rows,
                m.heapBytes / 1048576.0, m.textBytes / 1048576.0, m.heapBytes / m.textBytes, m.heapBytes / m.rows);
    db::Connection::closeAllPools();
    delete g_work;
    return 0;
}
