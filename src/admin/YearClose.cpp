#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <future>
#include <optional>

#include "admin/YearClose.h"
#include "admin/YearOpsSupport.h"
#include "admin/YearRecovery.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/FolderUse.h"
#include "documents/engine/DjKind.h"

namespace admin {

using namespace yearops;

namespace {

const QString kFailed = QStringLiteral("年终结转不成功！");

QString ident(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

struct SchemaObject {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// The statement that makes the object in the attached database nx. The stored statement of a
// table, index, trigger or view starts with its kind and the unqualified name.
QString inNext(const SchemaObject& o) {
    for (const char* kind : {"CREATE TABLE ", "CREATE UNIQUE INDEX ", "CREATE INDEX ", "CREATE TRIGGER ",
                             "CREATE VIEW "}) {
        const QLatin1String k(kind);
        if (o.sql.startsWith(k)) return k + QStringLiteral("nx.") + o.sql.mid(k.size());
    }
    throw db::DbError(QStringLiteral("无法复制的数据库对象: ") + o.name);
}

// Copies the rows of one table (those the filter keeps) into nx. A table's rowids are kept
// where the compacting export keeps them: tables with an integer key or an index. A table with
// an index gets its indexes (`makeIndexes`) before its rows and is copied whole: into an empty
// table of the same indexes, SQLite takes its rows and index entries over as they are stored,
// rowids kept and nothing sorted again; the rows the filter drops are then deleted.
void copyRows(db::Connection& y, const QString& table, bool indexed, const QString& filter,
              const std::function<void()>& makeIndexes) {
    if (indexed) {
        makeIndexes();
        y.exec(QStringLiteral("INSERT INTO nx.%1 SELECT * FROM main.%1").arg(ident(table)));
        // Rows numbered anew would end below the greatest rowid wherever rowids have gaps.
        if (y.scalar(QStringLiteral("SELECT (SELECT max(rowid) FROM main.%1) IS (SELECT max(rowid) FROM nx.%1)")
                         .arg(ident(table)))
                .toInt() != 1)
            throw db::DbError(QStringLiteral("复制时行号改变: ") + table);
        if (!filter.isEmpty())
            y.exec(QStringLiteral("DELETE FROM nx.%1 WHERE (%2) IS NOT 1").arg(ident(table), filter));
        return;
    }
    // Without an index the export numbers the rows anew, as this copy does (but for an integer
    // key, which is kept).
    y.exec(QStringLiteral("INSERT INTO nx.%1 SELECT * FROM main.%1%2")
               .arg(ident(table), filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter));
}

// Writes into the empty database attached as nx what the next year keeps of the year database:
// its schema, every row but the documents (the stock counts stay), the stock rows but those of
// zero quantity, the counters, settings marked not started, and the opening stock rebuilt from
// the remaining stock at the goods' average price. The indexes of a copied table are made
// before its rows, those of the rebuilt opening stock after them. The result equals, row for
// row, a compacted copy of the year database emptied in place (the zero stock rows deleted may
// leave room in their pages).
void buildNextYear(db::Connection& y) {
    QVector<SchemaObject> objects;
    {
        db::Recordset rs = y.query(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM main.sqlite_master "
            "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            objects.append({rs.text(QStringLiteral("type")), rs.text(QStringLiteral("name")),
                            rs.text(QStringLiteral("tbl_name")), rs.text(QStringLiteral("sql"))});
    }
    const auto ofType = [&](const char* type, auto fn) {
        for (const SchemaObject& o : objects)
            if (o.type == QLatin1String(type)) fn(o);
    };
    const auto emptied = [](const QString& table) {
        return table.compare(QLatin1String("qckcb"), Qt::CaseInsensitive) == 0 ||
               YearClose::documentTables().contains(table, Qt::CaseInsensitive);
    };

    ofType("table", [&](const SchemaObject& o) { y.exec(inNext(o)); });
    QSet<QString> early;  // indexes made before their table's rows
    ofType("table", [&](const SchemaObject& o) {
        if (emptied(o.name)) return;
        const bool indexed = y.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master "
                                                     "WHERE type='index' AND tbl_name=?"),
                                      {o.name})
                                 .toInt() > 0;
        const bool stock = o.name.compare(QLatin1String("ckglb_mx"), Qt::CaseInsensitive) == 0;
        copyRows(y, o.name, indexed, stock ? QStringLiteral("(abs(kcsl) < 1e-9) IS NOT 1") : QString(),
                 [&] {
                     // The table's indexes made before its rows: the whole-table copy then
                     // takes their entries as they are instead of sorting them again.
                     for (const SchemaObject& i : objects)
                         if (i.type == QLatin1String("index") && i.table == o.name) {
                             y.exec(inNext(i));
                             early.insert(i.name);
                         }
                 });
    });
    // AUTOINCREMENT counters as they are, so that no id is given twice.
    if (y.scalar(QStringLiteral("SELECT count(*) FROM nx.sqlite_master WHERE name='sqlite_sequence'")).toInt() > 0) {
        y.exec(QStringLiteral("DELETE FROM nx.sqlite_sequence"));
        y.exec(QStringLiteral("INSERT INTO nx.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
    }
    // Triggers come before the writes of the next year's values, which they see as before.
    ofType("trigger", [&](const SchemaObject& o) { y.exec(inNext(o)); });

    if (y.exec(QStringLiteral("UPDATE nx.xtglb SET qybz=0")) == 0)
        throw db::DbError(QStringLiteral("系统设置不存在"));
    y.exec(QStringLiteral(
        "INSERT INTO nx.qckcb (ckid, spid, qcsl, qcdj) "
        "SELECT m.ckid, m.spid, m.kcsl, s.pjjj "
        "FROM nx.ckglb_mx AS m INNER JOIN nx.spxxb AS s ON m.spid = s.id ORDER BY m.rowid"));

    step(QStringLiteral("compact"));
    ofType("index", [&](const SchemaObject& o) {
        if (!early.contains(o.name)) y.exec(inNext(o));
    });
    ofType("view", [&](const SchemaObject& o) { y.exec(inNext(o)); });
    for (const char* pragma : {"user_version", "application_id"}) {
        const qint64 v = y.scalar(QStringLiteral("PRAGMA main.%1").arg(QLatin1String(pragma))).toLongLong();
        y.exec(QStringLiteral("PRAGMA nx.%1 = %2").arg(QLatin1String(pragma)).arg(v));
    }
}

}  // namespace

YearClose::YearClose(QString dataDir) : m_dataDir(std::move(dataDir)) {}

const QStringList& YearClose::documentTables() {
    // The header and line tables of every kind but those kept into the next year.
    static const QStringList tables = [] {
        QStringList out;
        for (const documents::DjKind& k : documents::allKinds()) {
            if (k.keptAtYearClose) continue;
            QStringList own{k.headerTable};
            for (const documents::LineSetSpec& s : k.lineSets) own << s.table;
            for (const QString& t : own)
                if (!out.contains(t)) out << t;
        }
        return out;
    }();
    return tables;
}

YearResult YearClose::run(const QDate& closeDate, int year, bool openYearSession) const {
    if (!openYearSession) return refused(QStringLiteral("无数据或为年度结转过的数据，结转失败！"));

    const QDir dir(m_dataDir);
    const QString yearName = QStringLiteral("qh_ckgl.mdb");
    const QString yearPath = dir.filePath(yearName);
    const QString archiveName = QStringLiteral("bak%1.mdb").arg(year);
    const QString archivePath = dir.filePath(archiveName);

    // Only while no other running copy uses the data folder, before anything is changed.
    YearHold hold;
    if (QString reason; !hold.takeFolder(m_dataDir, reason)) return failed(kFailed, reason, false);
    std::optional<YearFiles> files;
    try {
        hold.lockAccount(m_dataDir);

        db::Recordset row = hold.account->query(
            QStringLiteral("SELECT rowid AS rid, bz FROM CountInfo WHERE year=?"), {year});
        if (row.recordCount() == 0) return refused(QString());
        if (row.value(QStringLiteral("bz")).toInt() == 1)
            return refused(QStringLiteral("已经进行过年终结转，不能再结转！"));
        const QFileInfo oldArchive(archivePath);
        if ((oldArchive.exists() || oldArchive.isSymLink()) && !oldArchive.isFile())
            throw db::DbError(QStringLiteral("无法替换文件: ") + archivePath);

        const auto temp = [&](const char* stem) { return db::files::tempFileName(m_dataDir, QLatin1String(stem)); };
        Intent intent;
        intent.operation = QStringLiteral("close");
        intent.countInfoRow = row.value(QStringLiteral("rid")).toLongLong();
        intent.committedBz = 1;
        intent.committedArchive = archiveName;
        intent.replaces = {{archiveName, temp("bak"), oldArchive.exists() ? temp("keep") : QString(), temp("keep")},
                           {yearName, temp("next"), temp("keep"), temp("keep")}};
        intent.temps = {intent.replaces[1].incoming + QStringLiteral("-journal")};
        files.emplace(m_dataDir, intent);
        files->begin();
    } catch (const std::exception& e) {
        return failed(kFailed, db::failureReason(e), false);
    }

    QString reason;
    bool committed = false;
    {
        // Copies of the year database are read through a handle closed only after the year
        // connection has released its lock.
        std::optional<db::files::HeldFile> source;
        std::optional<db::Connection> y;
        std::optional<db::Transaction> yTx;  // ended before y
        std::future<void> archived;  // waited for before the files are settled
        try {
            const QString nextPath = files->path(files->intent().replaces[1].incoming);
            const QString archiveTemp = files->path(files->intent().replaces[0].incoming);
            db::files::createEmpty(nextPath);
            source.emplace(yearPath);
            y.emplace(db::Connection::open(yearPath));
            // The new file takes the year database's derived key. It is dropped on any failure:
            // it needs no journal, and is flushed once when built.
            y->attachNew(nextPath, QStringLiteral("nx"));
            y->exec(QStringLiteral("PRAGMA nx.journal_mode=OFF"));
            y->exec(QStringLiteral("PRAGMA nx.synchronous=OFF"));
            // The new file is built in memory and written once at the commit: no page is
            // encrypted, spilled and read back, and the index sorts stay off the disk. The
            // connection is closed after the close, so these settings go with it.
            y->exec(QStringLiteral("PRAGMA nx.cache_size=-1048576"));
            y->exec(QStringLiteral("PRAGMA main.cache_size=-262144"));
            y->exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
            // Every row the build writes meets the checks by construction: copied rows were
            // checked by the same schema, and the opening stock takes checked columns.
            y->exec(QStringLiteral("PRAGMA ignore_check_constraints=ON"));

            // The archive and the next year are made from one state of the year database:
            // no other connection writes it meanwhile. The archive is copied while the next
            // year is built (the copy waits on the disk, the build on the processor).
            yTx.emplace(*y, db::TxMode::Write);
            const QVariant version = y->scalar(QStringLiteral("PRAGMA main.data_version"));
            step(QStringLiteral("archive"));
            archived = std::async(std::launch::async, [&source, archiveTemp] { source->copyTo(archiveTemp); });

            step(QStringLiteral("prepare"));
            buildNextYear(*y);
            yTx->commit();
            y->exec(QStringLiteral("DETACH DATABASE nx"));
            db::files::syncFile(nextPath);
            archived.get();

            step(QStringLiteral("yearRow"));
            // Held again until the file is replaced; a write in between fails the close.
            yTx.emplace(*y, db::TxMode::Write);
            if (y->scalar(QStringLiteral("PRAGMA main.data_version")) != version)
                throw db::DbError(QStringLiteral("年度数据在结转时被修改"));
            if (hold.account->exec(QStringLiteral("UPDATE CountInfo SET EndDate=?, bz=1, BakDataName=? "
                                             "WHERE year=? AND (bz IS NULL OR bz<>1)"),
                              {closeDate, archiveName, year}) != 1)
                throw db::DbError(QStringLiteral("年度记录已改变"));

            step(QStringLiteral("placeArchive"));
            files->install(0);
            step(QStringLiteral("replace"));
            files->install(1, &*source);

            step(QStringLiteral("commit"));
            hold.lock->commit();
            committed = true;
        } catch (const std::exception& e) {
            reason = db::failureReason(e);
        }
        if (archived.valid()) archived.wait();
        // The year connection has seen the replaced file (or the attached one): it is not reused.
        yTx.reset();
        y.reset();
        db::Connection::closePool(yearPath);
        source.reset();
    }
    const Settled settled = settle(m_dataDir, *hold.account, hold.lock, *files, committed, reason);
    if (settled.committed) return done(QStringLiteral("年终转结成功！"));
    // A folder left unsettled (the files could not be put back) is mended by the next start,
    // before anything is written to it: the program ends.
    return failed(kFailed, reason, !settled.whole);
}

}  // namespace admin
