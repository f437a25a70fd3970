/*
 * Restores a closed year's archive as the current year database and opens its CountInfo row again.
 * The run has two phases: the first takes the locks, makes the checks and writes the intent
 * record; the second builds the new file under a temporary name, changes the row, swaps the file
 * in and commits. Refusals return from the first phase, before this run has written anything of
 * its own. Once the intent exists, success and failure both pass through settle, which decides the
 * outcome from Account.mdb.
 */
#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <optional>

#include "admin/YearReopen.h"
#include "admin/YearOpsSupport.h"
#include "core/DocTables.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/FolderUse.h"
#include "documents/engine/DjKind.h"

namespace admin {

using namespace yearops;

namespace {

const QString kFailed = QStringLiteral("反结转不成功！");

// The refusal of the first header table that holds a row, or an empty text.
QString documentsEntered(db::Connection& c) {
    for (const YearReopen::HeaderCheck& h : YearReopen::headerChecks()) {
        // One row is enough to refuse, so the table is not counted.
        if (c.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(h.table)).recordCount() > 0)
            return h.message;
    }
    return QString();
}

// An archive name is a plain file name in the data folder.
bool isPlainFileName(const QString& name) {
    // The name is read from CountInfo and joined to the data folder; a separator or ".." could
    // lead out of it. "bak2023.mdb" passes, "old/bak2023.mdb" does not.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace

YearReopen::YearReopen(QString dataDir) : m_dataDir(std::move(dataDir)) {}

const QVector<YearReopen::HeaderCheck>& YearReopen::headerChecks() {
    // The header tables the close empties, in the reopen's order, each with its refusal.
    static const QVector<HeaderCheck> checks = [] {
        QVector<HeaderCheck> out;
        for (const core::DocTableSpec* t : core::docTables(core::DocTableOrder::Reopen)) {
            const auto kinds = documents::kindsOfTable(t->headerTable);
            // Several kinds can share a header table; one kind that is not kept is enough for the
            // table to be checked. A table without kinds gives false and is left out.
            const bool emptied = std::any_of(kinds.begin(), kinds.end(),
                                             [](const documents::DjKind* k) { return !k->keptAtYearClose; });
            if (emptied)
                out.append({t->headerTable, t->reopenWord + QStringLiteral("信息中已录入数据，无法进行反结转！")});
        }
        return out;
    }();
    return checks;
}

YearResult YearReopen::run(int countYear, bool started, const QString& sessionDbFile) const {
    const QDir dir(m_dataDir);
    const QString yearName = QStringLiteral("qh_ckgl.mdb");
    const QString yearPath = dir.filePath(yearName);
    const QString sessionPath = dir.filePath(sessionDbFile);

    // Only while no other running copy uses the data folder; refused so, it changes nothing
    // and the program goes on.
    YearHold hold;
    if (QString reason; !hold.takeFolder(m_dataDir, reason)) return failed(kFailed, reason, false);
    // Locals are destroyed in reverse order, so an early return ends guardTx, guard and held
    // before the hold on the folder is released.
    std::optional<YearFiles> files;
    // No document may be entered in the database that the restore replaces until it is
    // replaced. A copy of it is read through a handle closed only after the guard's lock ended.
    std::optional<db::files::HeldFile> held;
    std::optional<db::Connection> guard;
    std::optional<db::Transaction> guardTx;  // ended before guard
    QString archivePath;
    try {
        hold.lockAccount(m_dataDir);

        // Any later year recorded stops the reopen.
        db::Recordset later = hold.account->query(
            QStringLiteral("SELECT year FROM CountInfo WHERE year>? ORDER BY year"), {countYear});
        // The query sorts upwards, so the message names the nearest later year: for 2023 with rows
        // 2024 and 2025 it names 2024.
        if (later.recordCount() > 0)
            return refused(QStringLiteral(" %1年数据已启用,无法反结转！")
                               .arg(later.value(QStringLiteral("year")).toLongLong()));

        db::Recordset own = hold.account->query(
            QStringLiteral("SELECT rowid AS rid, * FROM CountInfo WHERE year=?"), {countYear});
        // A null bz converts to 0 and so counts as not closed.
        if (own.recordCount() > 0 && own.value(QStringLiteral("bz")).toInt() == 0)
            return refused(QStringLiteral(" %1年数据未结转,无法反结转！").arg(countYear));

        held.emplace(yearPath);
        guard.emplace(db::Connection::open(yearPath));
        guardTx.emplace(*guard, db::TxMode::Write);
        // When the session uses the year database itself, the check through guard below covers it.
        if (sessionPath != yearPath) {
            db::Connection session = db::Connection::open(sessionPath);
            const QString refusal = documentsEntered(session);
            if (!refusal.isEmpty()) return refused(refusal);
        }
        const QString refusal = documentsEntered(*guard);
        if (!refusal.isEmpty()) return refused(refusal);

        db::Recordset row;
        if (own.recordCount() > 0) {
            row = own;
        } else if (!started) {
            // Without a row of its own, the session falls back on the highest rowid, which need
            // not be the highest year.
            row = hold.account->query(QStringLiteral("SELECT rowid AS rid, * FROM CountInfo ORDER BY rowid"));
            if (row.recordCount() == 0) return refused(QStringLiteral("无数据，反结转失败！"));
            row.moveLast();
        } else {
            return refused(QStringLiteral("无数据，反结转失败！"));
        }
        const QString archiveName = row.text(QStringLiteral("BakDataName"));
        if (!isPlainFileName(archiveName))
            throw db::DbError(QStringLiteral("归档文件名无效: ") + archiveName);
        archivePath = dir.filePath(archiveName);
        if (!QFileInfo(archivePath).isFile())
            throw db::DbError(QStringLiteral("归档文件不存在: ") + archivePath);

        const auto temp = [&](const char* stem) { return db::files::tempFileName(m_dataDir, QLatin1String(stem)); };
        Intent intent;
        intent.operation = QStringLiteral("reopen");
        intent.countInfoRow = row.value(QStringLiteral("rid")).toLongLong();
        intent.committedBz = 0;
        intent.replaces = {{yearName, temp("reopen"), temp("keep"), temp("keep")}};
        // A run killed during the settings update can leave SQLite's journal beside the incoming
        // file, so the recovery has to know its name.
        intent.temps = {intent.replaces[0].incoming + QStringLiteral("-journal")};
        files.emplace(m_dataDir, intent);
        // Written before the copy is created, so that a run killed from here on leaves the
        // recovery the names to clean up.
        files->begin();
    } catch (const std::exception& e) {
        // Unlike the refusals above, an error here ends the program.
        return failed(kFailed, db::failureReason(e), true);
    }

    QString reason;
    bool committed = false;
    try {
        const QString tmp = files->path(files->intent().replaces[0].incoming);
        step(QStringLiteral("copy"));
        // The changes are made to a copy: the archive stays as it is, and the year database is
        // untouched until the replace step.
        db::files::writeCopy(archivePath, tmp);

        step(QStringLiteral("settings"));
        {
            db::Connection restored = db::Connection::open(tmp);
            if (restored.exec(QStringLiteral("UPDATE xtglb SET qybz=1")) == 0)
                throw db::DbError(QStringLiteral("系统设置不存在"));
        }
        // The block above has closed its connection; this drops the pooled one too, so none is
        // left on the file when it is renamed.
        db::Connection::closePool(tmp);

        step(QStringLiteral("yearRow"));
        // The new bz and BakDataName must agree with committedBz and committedArchive in the
        // intent, since YearFiles::committed compares them to tell whether the run took effect.
        if (hold.account->exec(QStringLiteral("UPDATE CountInfo SET BakDataName='', EndDate=?, bz=0 WHERE rowid=?"),
                          {QDate(2199, 1, 1), files->intent().countInfoRow}) != 1)
            throw db::DbError(QStringLiteral("年度记录已改变"));

        step(QStringLiteral("replace"));
        // The file goes in before the commit because rollForward relies on it being in place. A
        // run killed between the two leaves the CountInfo row unchanged, and the recovery puts the
        // old file back.
        files->install(0, &*held);

        step(QStringLiteral("commit"));
        hold.lock->commit();
        // Reached only when commit returned; a throw from it leaves the flag false and the
        // decision to settle.
        committed = true;
    } catch (const std::exception& e) {
        // No return here: the guard and the files still have to be released and settled below.
        reason = db::failureReason(e);
    }
    // The guard has seen the replaced file: it is not reused.
    guardTx.reset();
    guard.reset();
    db::Connection::closePool(yearPath);
    held.reset();

    // The result can differ from the flag passed in: if commit threw but the row shows the change,
    // the recovery in settle rolls forward and the reopen counts as done.
    const Settled settled = settle(m_dataDir, *hold.account, hold.lock, *files, committed, reason);
    if (settled.committed) return done(QStringLiteral("反结转成功！"));
    return failed(kFailed, reason, true);
}

}  // namespace admin
