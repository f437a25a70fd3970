// Saving a purchase receipt of 100 and of 500 lines through the document engine against the
// bare SQL of the same inserts and updates in one write transaction, each statement prepared
// once (goal 2), with the statement counts of both; and a month of receipts read through the
// list query and made into cells against the bare query (goal 2).
//
// Data: a copy of the data folder CKGL_BENCH_DATA names (made by tools/datagen) when set, else a
// fresh year of 20,000 one-line receipts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/ListQuery.h"

namespace {

using namespace documents;

// Both the number of goods made for the synthetic year and the cap on the goods receipt() draws
// from, so receipts name the same first goods each time.
constexpr int kGoods = 2000;
constexpr int kMonthReceipts = 10000;

// Must stay the year hard-coded in buildSynthetic(), which does not set it; build() replaces it
// for a generated year, where 0 means there is none.
int g_year = 2024;
int g_serial = 0;

// The master rows a receipt names.
struct Parties {
    // The defaults are the rows with id 1 that buildSynthetic() inserts; readParties() overwrites
    // them for a generated year.
    qint64 supplier = 1, employee = 1, warehouse = 1;
    QString supplierName = "华东供应公司", employeeName = "张三", warehouseName = "一号仓库";
    QVector<qint64> goods;
} g_parties;

// Everything goes into one write transaction, as tens of thousands of inserts committed one by one
// would dominate the start of the bench.
void buildSynthetic() {
    benchdata::freshProgramFolder(benchdata::workFolder());
    db::Connection c = db::Connection::open(session::yearDbPath());
    db::Transaction t(c, db::TxMode::Write);
    c.exec("INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK1', '一号仓库')");
    c.exec("INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG1', '张三')");
    c.exec("INSERT INTO wldwb (id, dwlx, dwbh, dwmc) VALUES (1, 1, 'GYS1', '华东供应公司')");
    for (int g = 1; g <= kGoods; ++g) {
        c.exec("INSERT INTO spxxb (id, spbh, spmc, dqsl, pjjj) VALUES (?, ?, ?, ?, ?)",
               {g, QString("SP%1").arg(g, 5, 10, QChar('0')), QString("货品%1").arg(g), 10.0, 2.0});
        // Only odd goods get a stock row, so the first bare save of a receipt meets both cases: an
        // update for odd ids, an insert for even ones.
        if (g % 2) c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, ?, 10)", {g});
        g_parties.goods << g;
    }
    // A month of receipts in March and as many in other months, a line each.
    for (int d = 0; d < 2 * kMonthReceipts; ++d) {
        // The first 10,000 receipts cover March 1 to 31. The rest fall in January (even d) or June
        // (odd d), days 1 to 28: d = 10000 gives January 5, d = 10001 gives June 6.
        const QDate day = d < kMonthReceipts ? QDate(2024, 3, 1 + d % 31) : QDate(2024, 1 + (d % 2) * 5, 1 + d % 28);
        // d is part of the number, so receipts of the same day still differ: d = 0 gives
        // CGJH-2024-0301-00000.
        const QString djh = QString("CGJH-%1-%2").arg(day.toString("yyyy-MMdd")).arg(d, 5, 10, QChar('0'));
        c.exec("INSERT INTO cgb (djh, autodjh, dwid, ywrq, sjrq, jbrid, zdr, ckid, hjje, bz, djlx) "
               "VALUES (?, ?, 1, ?, ?, 1, '系统管理员', 1, ?, '备注', 0)",
               {djh, djh, day, day, 12.5 * (d % 100)});
        // The header's id has to be read before this insert runs, which sets a new last id. Goods
        // ids are 1 to kGoods, hence the + 1.
        c.exec("INSERT INTO cgb_mx (cgbid, spid, sl, dj, bz) VALUES (?, ?, 2, 3.25, '')",
               {c.lastInsertId(), d % kGoods + 1});
    }
    t.commit();
    session::LoginYwrq = QDate(2024, 3, 15);
}

// The first supplier, employee and warehouse of the generated year, and its goods.
void readParties() {
    db::Connection c = db::Connection::open(session::yearDbPath());
    // Takes the first two columns of the first row as id and name; ORDER BY id in the callers'
    // queries makes the choice the same on every run.
    const auto first = [&](const QString& sql, qint64& id, QString& name) {
        db::Recordset rs = c.query(sql);
        rs.moveFirst();
        id = rs.value(0).toLongLong();
        name = rs.value(1).toString();
    };
    first("SELECT id, dwmc FROM wldwb WHERE dwlx = 1 ORDER BY id LIMIT 1", g_parties.supplier, g_parties.supplierName);
    first("SELECT id, ygmc FROM ygxxb ORDER BY id LIMIT 1", g_parties.employee, g_parties.employeeName);
    first("SELECT id, ckmc FROM ckglb ORDER BY id LIMIT 1", g_parties.warehouse, g_parties.warehouseName);
    for (const QVariant& v : c.query("SELECT id FROM spxxb ORDER BY id").column("id")) g_parties.goods << v.toLongLong();
}

bool build() {
    if (qEnvironmentVariableIsEmpty("CKGL_BENCH_DATA")) {
        buildSynthetic();
        std::printf("data: %d one-line receipts\n", 2 * kMonthReceipts);
        return true;
    }
    g_year = benchdata::useGeneratedYear();
    if (g_year == 0) return false;
    // Comes after useGeneratedYear(), which logs in on December 31; the list benches look at
    // March.
    session::LoginYwrq = QDate(g_year, 3, 15);
    readParties();
    std::printf("data: the generated year, %lld document lines\n", static_cast<long long>(benchdata::documentLines()));
    return true;
}

// Makes an unsaved receipt. Each call takes a new number, so every save of a fresh receipt inserts
// a new document; apart from the number, receipts of one size are alike and both sides get equal
// work. Needs at least one entry in g_parties.goods.
Document receipt(int lines) {
    Document d;
    DocHeader& h = d.header;
    h.djh = QString("BENCH-%1").arg(++g_serial);
    h.autodjh = h.djh;
    h.counterpart = {g_parties.supplierName, g_parties.supplier};
    h.ywrq = QDate(g_year, 4, 15);  // outside the month listed
    h.handler = {g_parties.employeeName, g_parties.employee};
    h.warehouses = {{g_parties.warehouseName, g_parties.warehouse}};
    h.zdr = "系统管理员";
    QVector<DocLine> ls;
    const int goods = std::min<int>(int(g_parties.goods.size()), kGoods);
    for (int i = 0; i < lines; ++i) {
        DocLine l;
        // With 2000 goods, 500 lines take the indexes 0 to 1497 and no good twice. A shorter list
        // wraps: with 1000 goods, i = 334 takes index 2.
        l.spid = g_parties.goods[(i * 3) % goods];
        l.sl = 1 + i % 7;
        l.dj = 2.5 + i % 5;
        ls << l;
    }
    d.lineSets = {ls};
    // The bare header insert writes 0 for hjje as well.
    h.totals = {0};
    return d;
}

// The same rows written by hand, each statement prepared once: header, lines, goods rows with
// the blend, stock rows.
class BareSave {
public:
    // The connection must outlive this object, whose cursors hold statements on it. In the goods
    // update both right-hand sides see the old row, so the price is blended with the stock before
    // the receipt: 10 in stock at 2.0 plus 1 for an amount of 2.5 gives 22.5 / 11 = 2.045 and a
    // stock of 11. When the new stock is not above 0 the price stays, which also avoids a division
    // by zero. ?1 is bound once and used in four places.
    explicit BareSave(db::Connection& c)
        : m_c(c),
          m_begin(c, "BEGIN IMMEDIATE"),
          m_commit(c, "COMMIT"),
          m_header(c, "INSERT INTO cgb (djh, autodjh, dwid, ywrq, sjrq, jbrid, zdr, ckid, hjje, bz, djlx) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, '', 0)"),
          m_line(c, "INSERT INTO cgb_mx (cgbid, spid, sl, dj, bz) VALUES (?, ?, ?, ?, ?)"),
          m_goods(c, "UPDATE spxxb SET pjjj = CASE WHEN dqsl + ?1 > 0 THEN (dqsl * pjjj + ?2) / (dqsl + ?1) ELSE pjjj END, "
                     "dqsl = dqsl + ?1 WHERE id = ?3"),
          m_stock(c, "UPDATE ckglb_mx SET kcsl = kcsl + ? WHERE ckid = ? AND spid = ?"),
          m_newStock(c, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)") {}

    // Header, lines, goods and stock go in one transaction, whose commit is part of the timed
    // work. Each line must have its spid set, as receipt() does.
    void save(const Document& d) {
        const DocHeader& h = d.header;
        const qint64 ckid = g_parties.warehouse;
        m_begin.exec();
        m_header.exec({h.djh, h.autodjh, g_parties.supplier, h.ywrq, QDateTime::currentDateTime(), g_parties.employee,
                       h.zdr, ckid});
        // Read right after the header insert, on the connection the cursors run on; the line
        // inserts below change it.
        const qint64 id = m_c.lastInsertId();
        for (const DocLine& l : d.lines()) m_line.exec({id, *l.spid, l.sl, l.dj, l.bz});
        for (const DocLine& l : d.lines()) m_goods.exec({l.sl, lineAmount(l.sl, l.dj, 2), *l.spid});
        // An update that changed no row means the warehouse has no stock row for the good yet, so
        // one is inserted with the line's quantity. The untimed first save creates these rows, so
        // the timed ones take the update alone.
        for (const DocLine& l : d.lines())
            if (m_stock.exec({l.sl, ckid, *l.spid}) == 0) m_newStock.exec({ckid, *l.spid, l.sl});
        m_commit.exec();
    }

private:
    db::Connection& m_c;
    bare::Cursor m_begin, m_commit, m_header, m_line, m_goods, m_stock, m_newStock;
};

// A refused save is reported on stderr and the run goes on, so its time still counts.
void engineSave(db::Connection& c, const Document& d) {
    const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(djKind(KindCode::Cgrk), Mode::Add, d);
    if (!o.ok()) std::fprintf(stderr, "save refused: %s\n", qPrintable(o.message));
}

// A receipt of `lines` lines saved through each side; each document is made untimed.
benchratios::Sides saveSides(int lines) {
    // Both connections write the same database, in turn. c is declared before bareSave, which
    // prepares its statements on it and is destroyed first.
    struct State {
        db::Connection engine = db::Connection::open(session::yearDbPath());
        db::Connection c = db::Connection::open(session::yearDbPath());
        BareSave bareSave{c};
        Document next;
    };
    auto s = std::make_shared<State>();
    s->next = receipt(lines);
    benchratios::Sides out;
    out.timed.run = [s] { engineSave(s->engine, s->next); };
    // A saved receipt is replaced outside the timing, so the next save, of either side, finds a
    // new number.
    out.timed.after = [s, lines] { s->next = receipt(lines); };
    out.bare.run = [s] { s->bareSave.save(s->next); };
    out.bare.after = out.timed.after;
    // Runs after the timing and saves one more receipt through each side under the statement
    // trace. For 100 lines, save() runs 1 + 3 * 100 = 301 statements besides BEGIN and COMMIT,
    // 3.01 a line.
    out.note = [s, lines] {
        const Document a = receipt(lines), b = receipt(lines);
        const int e = bare::countStatements(s->engine, [&] { engineSave(s->engine, a); });
        const int n = bare::countStatements(s->c, [&] { s->bareSave.save(b); });
        return QStringLiteral("statements: engine %1 (%2 a line), bare %3 (%4 a line)")
            .arg(e)
            .arg(double(e) / lines, 0, 'f', 2)
            .arg(n)
            .arg(double(n) / lines, 0, 'f', 2);
    };
    return out;
}

const QStringList kListKeys{"hh", "id", "djh", "autodjh", "dwmc", "dwid", "ywrq", "ckmc", "ckid", "jbr", "zdr", "hjje", "bz"};

// Holds the month but no year; callers pass a date in g_year beside it.
ListPeriod march() { return {ListPeriod::Mode::Month, "3", {}, {}}; }

// The month's receipts through the list query, made into the list's cells.
benchratios::Sides listSides() {
    struct State {
        db::Connection c = db::Connection::open(session::yearDbPath());
        bare::Cursor cursor{c,
                            "SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc FROM ((cgb INNER JOIN wldwb ON cgb.dwid = "
                            "wldwb.id) INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id) INNER JOIN ckglb ON cgb.ckid = ckglb.id "
                            "WHERE cgb.djlx = 0 AND cgb.ywrq >= ? AND cgb.ywrq < ? ORDER BY cgb.ywrq DESC, cgb.autodjh DESC"};
        int rows = 0;
    };
    auto s = std::make_shared<State>();
    benchratios::Sides out;
    out.timed.run = [s] {
        const DjKind& k = djKind(KindCode::Cgrk);
        // Building the query is part of the timed work. A query that gives no value shows as rows
        // 0 in the note.
        s->rows = int(ListQuery::cells(s->c, k, ListQuery::periodQuery(k, march(), QDate(g_year, 3, 15)), kListKeys, 2)
                          .value_or(QVector<QStringList>())
                          .size());
    };
    // The end is exclusive, so all of March 31 is in and April 1 is out. The receipts the save
    // benches add are dated April 15 and leave the row count unchanged.
    out.bare.run = [s] { s->cursor.run({QDate(g_year, 3, 1), QDate(g_year, 4, 1)}); };
    out.note = [s] { return QStringLiteral("rows %1").arg(s->rows); };
    return out;
}

// The absolute time of making the cells, with the query built once outside the loop; it has no
// bare side and adds no ratio line.
void BM_ListCells(benchmark::State& state) {
    db::Connection c = db::Connection::open(session::yearDbPath());
    const DjKind& k = djKind(KindCode::Cgrk);
    const SqlQuery q = ListQuery::periodQuery(k, march(), QDate(g_year, 3, 15));
    for (auto _ : state) benchmark::DoNotOptimize(ListQuery::cells(c, k, q, kListKeys, 2));
}

// Runs as the `before` hook, since the data must exist before the names can carry its line count.
// The count is taken once, before the saves add lines.
bool prepare() {
    if (!build()) return false;
    // The names say the size of the year they ran on.
    const std::string lines = "/" + std::to_string(benchdata::documentLines()) + "_lines";
    // With minMs 0 the pair stops after exactly 11 rounds unless CKGL_BENCH_ROUNDS says otherwise,
    // so the saves grow the tables by a fixed amount: 12 runs and one counted save a side, 26
    // receipts in all.
    benchratios::registerPair("docsave/save100" + lines, 2, [] { return saveSides(100); }, {.minRounds = 11, .minMs = 0});
    benchratios::registerPair("docsave/save500" + lines, 2, [] { return saveSides(500); }, {.minRounds = 11, .minMs = 0});
    // Only reads, so the default rounds do: at least 5, and until each side has taken 500 ms, up
    // to 101.
    benchratios::registerPair("docsave/list_month" + lines, 2, listSides);
    benchmark::RegisterBenchmark("docsave/list_cells", BM_ListCells)->Unit(benchmark::kMillisecond);
    return true;
}

}  // namespace

// A false from prepare() ends the program with 1 before a benchmark runs.
int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
