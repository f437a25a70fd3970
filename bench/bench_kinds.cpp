// Every document kind on the generated year (a copy of the CKGL_BENCH_DATA folder, see
// tools/datagen), each against its bare work:
//   - each kind's list window opened on June, and refilled once open, against its bare period
//     query (goal 2 where the bare query takes at least 5 ms);
//   - a 500-line document of each kind of the standard stock shape saved against the least SQL
//     that stores the same rows and stock: the header and line inserts and one stock update per
//     line in one write transaction (goal 2);
//   - the number proposal of each header table against 1 ms (goal 1);
//   - the goods list and the goods picker opened against the bare list query (goal 2);
//   - the resident growth of a list window filled with 1,000,000 rows against the size of its
//     cell texts (goal 3).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <thread>

#include "BareSql.h"
#include "BenchData.h"
#include "BenchRatios.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocumentDeleter.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/ListQuery.h"
#include "documents/ui/DocListWindow.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "ui/Grid.h"

namespace {

using namespace documents;

QString g_source;  // the generated data folder
int g_year = 0;
QDate g_month;  // a business date in the month the lists show

QString kindName(const DjKind& k) { return k.typeComboObject.isEmpty() ? k.codeText : k.codeText + QString::number(k.type); }
bool isSimple(const DjKind& k) { return k.shape == StockShape::Standard; }

db::Connection yearDb() { return db::Connection::open(session::yearDbPath()); }

// ---- lists

bare::Bound periodQuery(const DjKind& k) {
    ListPeriod p;
    p.monthTag = QString::number(g_month.month());
    const SqlQuery q = ListQuery::periodQuery(k, p, g_month);
    return {q.sql, q.params};
}

struct BareQuery {
    db::Connection c = yearDb();
    bare::Bound q;
    bare::Cursor cursor;
    explicit BareQuery(bare::Bound b) : q(std::move(b)), cursor(c, q.sql) {}
    void run() { cursor.run(q.params); }
};

// Lists whose bare query takes less than 5 ms have no goal of their own; the line says so.
constexpr double kListGoalFromMs = 5;

// The window opened (built, filled, shown and painted).
benchratios::Sides listOpenSides(const DjKind* k) {
    auto b = std::make_shared<BareQuery>(periodQuery(*k));
    auto rows = std::make_shared<int>(0);
    benchratios::Sides out;
    out.timed.run = [k, rows] {
        DocListWindow w(*k);
        w.show();
        QCoreApplication::processEvents();
        *rows = w.grid()->gridModel()->rows() - 1;
    };
    out.bare.run = [b] { b->run(); };
    out.note = [rows] { return QStringLiteral("rows %1").arg(*rows); };
    out.goalFromBareMs = kListGoalFromMs;
    return out;
}

// The period fill of an open window (its 刷新).
benchratios::Sides listFillSides(const DjKind* k) {
    auto b = std::make_shared<BareQuery>(periodQuery(*k));
    auto w = std::make_shared<DocListWindow>(*k);
    w->show();
    QCoreApplication::processEvents();
    benchratios::Sides out;
    out.timed.run = [w] {
        w->periodFill();
        QCoreApplication::processEvents();
    };
    out.bare.run = [b] { b->run(); };
    out.note = [w] { return QStringLiteral("rows %1").arg(w->grid()->gridModel()->rows() - 1); };
    out.goalFromBareMs = kListGoalFromMs;
    return out;
}

// ---- saves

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

// A stored row without its id: the columns and values of an insert of the same row.
struct Row {
    QStringList columns;
    QVariantList values;
};

QVector<Row> rowsOf(db::Connection& c, const QString& sql, const QVariantList& params, const QStringList& skip) {
    QVector<Row> out;
    db::Recordset rs = c.query(sql, params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Row r;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (!skip.contains(rs.fieldName(i), Qt::CaseInsensitive)) {
                r.columns << rs.fieldName(i);
                r.values << rs.value(i);
            }
        out << r;
    }
    return out;
}

QString insertSql(const QString& table, const QStringList& columns) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The rows one save of the engine stores (read back from a save made and removed again), and the
// least SQL that stores them, prepared once.
struct BareSave {
    const DjKind& k;
    db::Connection c = yearDb();
    Row header;
    QVector<Row> lines;          // without their link column
    QVector<QVariantList> stock;  // per line: delta, ckid, spid
    int djhColumn = -1, autodjhColumn = -1;
    int serial = 0;
    std::unique_ptr<bare::Cursor> begin, commit, insertHeader, insertLine, moveStock;
    std::unique_ptr<bare::Cursor> deleteHeader, deleteLines;
    qint64 lastId = 0;

    BareSave(const DjKind& kind, const Document& doc) : k(kind) {
        Document d = doc;
        d.header.djh = d.header.autodjh = k.numberPrefix + "BENCH-ROWS";
        const core::OutcomeOf<DocSaved> o = DocumentSaver(c).save(k, Mode::Add, d, saveOptions());
        if (!o.ok()) throw std::runtime_error(o.message.toStdString());
        const LineSetSpec& ls = k.lines();
        header = rowsOf(c, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(k.headerTable), {o.id}, {"id"}).value(0);
        lines = rowsOf(c, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY id").arg(ls.table, ls.linkColumn),
                       {o.id}, {"id", ls.linkColumn});
        DocumentDeleter(c).remove(k, o.id);
        const qint64 ckid = *doc.header.warehouses.value(0).id;
        for (const DocLine& l : doc.lines()) stock << QVariantList{k.stockSign * l.sl, ckid, *l.spid};
        djhColumn = int(header.columns.indexOf(QStringLiteral("djh")));
        autodjhColumn = int(header.columns.indexOf(QStringLiteral("autodjh")));
        begin = std::make_unique<bare::Cursor>(c, QStringLiteral("BEGIN IMMEDIATE"));
        commit = std::make_unique<bare::Cursor>(c, QStringLiteral("COMMIT"));
        insertHeader = std::make_unique<bare::Cursor>(c, insertSql(k.headerTable, header.columns));
        insertLine = std::make_unique<bare::Cursor>(c, insertSql(ls.table, QStringList{ls.linkColumn} + lines.value(0).columns));
        moveStock = std::make_unique<bare::Cursor>(
            c, QStringLiteral("UPDATE ckglb_mx SET kcsl = kcsl + ? WHERE ckid = ? AND spid = ?"));
        deleteHeader = std::make_unique<bare::Cursor>(c, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(k.headerTable));
        deleteLines = std::make_unique<bare::Cursor>(
            c, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(ls.table, ls.linkColumn));
    }

    void save() {
        QVariantList h = header.values;
        const QString djh = k.numberPrefix + "BENCH-BARE-" + QString::number(++serial);
        if (djhColumn >= 0) h[djhColumn] = djh;
        if (autodjhColumn >= 0) h[autodjhColumn] = djh;
        begin->exec();
        insertHeader->exec(h);
        lastId = c.lastInsertId();
        for (const Row& l : lines) insertLine->exec(QVariantList{lastId} + l.values);
        for (const QVariantList& s : stock) moveStock->exec(s);
        commit->exec();
    }

    // The saved rows out again and the stock back.
    void undo() {
        begin->exec();
        deleteLines->exec({lastId});
        deleteHeader->exec({lastId});
        for (const QVariantList& s : stock) moveStock->exec({-s[0].toDouble(), s[1], s[2]});
        commit->exec();
    }
};

benchratios::Sides saveSides(const DjKind* k) {
    db::Connection setup = yearDb();
    const Document doc = document500(setup, *k);
    auto b = std::make_shared<BareSave>(*k, doc);
    struct Engine {
        db::Connection c = yearDb();
        Document doc;
        qint64 id = 0;
        int serial = 0;
        QString error;
    };
    auto e = std::make_shared<Engine>();
    e->doc = doc;
    benchratios::Sides out;
    out.timed.run = [k, e] {
        Document d = e->doc;
        d.header.djh = d.header.autodjh = k->numberPrefix + "BENCH-" + QString::number(++e->serial);
        const core::OutcomeOf<DocSaved> o = DocumentSaver(e->c).save(*k, Mode::Add, d, saveOptions());
        e->id = o.ok() ? o.id : 0;
        if (!o.ok()) e->error = o.message;
    };
    out.timed.after = [k, e] {
        if (e->id) DocumentDeleter(e->c).remove(*k, e->id);
    };
    out.bare.run = [b] { b->save(); };
    out.bare.after = [b] { b->undo(); };
    out.note = [k, e, b] {
        Document d = e->doc;
        d.header.djh = d.header.autodjh = k->numberPrefix + "BENCH-COUNT";
        core::OutcomeOf<DocSaved> o;
        const int engine =
            bare::countStatements(e->c, [&] { o = DocumentSaver(e->c).save(*k, Mode::Add, d, saveOptions()); });
        if (o.ok()) DocumentDeleter(e->c).remove(*k, o.id);
        return QStringLiteral("%1 lines; statements of a save %2, bare %3%4")
            .arg(e->doc.lines().size())
            .arg(engine)
            .arg(1 + 2 * b->lines.size())
            .arg(e->error.isEmpty() ? QString() : QStringLiteral("; FAILED: ") + e->error);
    };
    return out;
}

// ---- the number proposal

std::function<void()> propose(const DjKind* k) {
    auto c = std::make_shared<db::Connection>(yearDb());
    return [k, c] { benchmark::DoNotOptimize(DocNumbering::propose(*c, *k, g_month)); };
}

// ---- goods list and picker

benchratios::Sides goodsSides(bool picker) {
    auto b = std::make_shared<BareQuery>(bare::Bound{masterdata::masterKind(masterdata::MasterKind::Goods).list.listSql, {}});
    benchratios::Sides out;
    if (picker) {
        // The picker shown and closed at once: its opening fill and paint are timed.
        out.timed.run = [] {
            QTimer::singleShot(0, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
            core::runPicker(QStringLiteral("frmxz_sp"), nullptr);
        };
    } else {
        out.timed.run = [] {
            masterdata::GoodsListWindow w;
            w.activate();
            w.show();
            QCoreApplication::processEvents();
        };
    }
    out.bare.run = [b] { b->run(); };
    return out;
}

// ---- memory

// The list rows of the sales issues, repeated to `rows` rows.
SqlQuery manyRows(int rows) {
    const DjKind& k = djKind(KindCode::Xsck);
    const qint64 issues = yearDb().scalar(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE djlx = 0")).toLongLong();
    SqlQuery q;
    q.sql = QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?) "
                           "SELECT * FROM k CROSS JOIN (%1 WHERE xsb.djlx = 0) LIMIT ?")
                .arg(k.listQueryHead);
    q.params = {rows / std::max<qint64>(issues, 1) + 1, rows};
    return q;
}

benchratios::Line listMemory(int rows) {
    const SqlQuery q = manyRows(rows);
    auto w = std::make_unique<DocListWindow>(djKind(KindCode::Xsck));
    w->show();
    QCoreApplication::processEvents();
    benchratios::Line l = benchratios::gridMemory(*w->grid(), [&] {
        w->sqlFill(q);
        QCoreApplication::processEvents();
    });
    w.reset();
    db::Connection c = yearDb();
    bare::Cursor cursor(c, q.sql);
    l.detail += QStringLiteral(", bare query %1 ms").arg(benchratios::msOf([&] { cursor.run(q.params); }), 0, 'f', 0);
    return l;
}

bool prepare() {
    g_year = benchdata::useGeneratedYear(&g_source);
    if (g_year == 0) return false;
    g_month = QDate(g_year, 6, 15);
    session::LoginYwrq = g_month;
    std::printf("%u cores; data %s (year database %.1f MB)\n", std::thread::hardware_concurrency(), qPrintable(g_source),
                QFileInfo(g_source + "/qh_ckgl.mdb").size() / 1048576.0);
    for (const DjKind& k : allKinds()) {
        const std::string n = kindName(k).toStdString();
        benchratios::registerPair("list/open/" + n, 2, [&k] { return listOpenSides(&k); });
        benchratios::registerPair("list/fill/" + n, 2, [&k] { return listFillSides(&k); });
    }
    for (const DjKind& k : allKinds())
        if (isSimple(k))
            benchratios::registerPair("save500/" + kindName(k).toStdString(), 2, [&k] { return saveSides(&k); },
                                      {.minRounds = 11, .minMs = 0});
    for (const QString& table : headerTables()) {
        const DjKind* k = kindsOfTable(table).front();
        benchratios::registerAgainst("propose/" + table.toStdString(), 1, 1, [k] { return propose(k); },
                                     {.minRounds = 21, .minMs = 0});
    }
    benchratios::registerPair("goods/list", 2, [] { return goodsSides(false); });
    if (core::hasPicker(QStringLiteral("frmxz_sp")))
        benchratios::registerPair("goods/picker", 2, [] { return goodsSides(true); });
    benchratios::registerLine("memory/list_1000000_rows", [] { return listMemory(1000000); });
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return benchratios::runBenchmarks(argc, argv, {.before = prepare});
}
