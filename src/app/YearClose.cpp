/*
 * Closes a year by archiving the year database, building next year's file from a copy of it, and
 * swapping both into the data folder. The slow work happens on temporary files while a write lock
 * holds the source still. The CountInfo update stays uncommitted until both files are in place, so
 * a failure at any step leaves the year unclosed. Refusals return before any file is copied; later
 * errors all end in the one handler.
 */
#include <QDir>
#include <QFile>
#include <QVariant>
#include <exception>
#include <optional>

#include "app/YearOps.h"
#include "app/YearOpsSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"

namespace app {

using namespace yearops;

namespace {

const QString kFailed = QStringLiteral("年终结转不成功！");

// Empties the documents, drops the zero stock rows and rebuilds the opening stock, in one
// transaction on the working copy.
void prepareNextYear(db::Connection& c) {
    db::Transaction t(c, db::TxMode::Write);
    // No WHERE clause, so a count of zero means the settings table has no row; the throw leaves
    // the transaction uncommitted.
    if (c.exec(QStringLiteral("UPDATE xtglb SET qybz=0")) == 0)
        throw db::DbError(QStringLiteral("系统设置不存在"));
    // The tolerance catches rounding residue: 0.0000000004 is deleted, 0.001 and -0.001 stay. It
    // must run before the insert below, or these rows would become opening stock.
    c.exec(QStringLiteral("DELETE FROM ckglb_mx WHERE abs(kcsl) < 1e-9"));
    c.exec(QStringLiteral("DELETE FROM qckcb"));
    for (const QString& table : YearClose::documentTables())
        c.exec(QStringLiteral("DELETE FROM ") + table);
    // Each remaining stock row becomes an opening row priced at the item's pjjj. The inner join
    // leaves out stock whose spid has no match in spxxb.
    c.exec(QStringLiteral(
        "INSERT INTO qckcb (ckid, spid, qcsl, qcdj) "
        "SELECT ckglb_mx.ckid, ckglb_mx.spid, ckglb_mx.kcsl, spxxb.pjjj "
        "FROM ckglb_mx INNER JOIN spxxb ON ckglb_mx.spid = spxxb.id ORDER BY ckglb_mx.rowid"));
    t.commit();
}

}  // namespace

YearClose::YearClose(QString dataDir) : m_dataDir(std::move(dataDir)) {}

// Tables emptied for the new year. A document table missing from this list would carry its old
// rows over, while tables such as spxxb are kept on purpose by their absence.
const QStringList& YearClose::documentTables() {
    static const QStringList tables = {
        QStringLiteral("cgb"),   QStringLiteral("cgb_mx"),   QStringLiteral("xsb"),
        QStringLiteral("xsb_mx"), QStringLiteral("scb"),     QStringLiteral("scb_mx"),
        QStringLiteral("lyb"),   QStringLiteral("lyb_mx"),   QStringLiteral("bsbyb"),
        QStringLiteral("bsbyb_mx"), QStringLiteral("czb"),   QStringLiteral("czhb_mx"),
        QStringLiteral("czqb_mx"), QStringLiteral("ckdbb"), QStringLiteral("ckdbb_mx"),
        QStringLiteral("jhb"),   QStringLiteral("jhb_mx")};
    return tables;
}

YearResult YearClose::run(const QDate& closeDate, int year, bool openYearSession) const {
    if (!openYearSession) return refused(QStringLiteral("无数据或为年度结转过的数据，结转失败！"));

    const QDir dir(m_dataDir);
    const QString accountPath = dir.filePath(QStringLiteral("Account.mdb"));
    const QString yearPath = dir.filePath(QStringLiteral("qh_ckgl.mdb"));
    const QString archiveName = QStringLiteral("bak%1.mdb").arg(year);
    const QString archivePath = dir.filePath(archiveName);

    QString tmpArchive;
    QString tmpWork;
    QString tmpNew;
    try {
        db::Connection account = db::Connection::open(accountPath);
        {
            db::Recordset row =
                account.query(QStringLiteral("SELECT bz FROM CountInfo WHERE year=?"), {year});
            // A year without a CountInfo row is refused with an empty text, unlike the refusal for
            // one already closed.
            if (row.recordCount() == 0) return refused(QString());
            if (row.value(QStringLiteral("bz")).toInt() == 1)
                return refused(QStringLiteral("已经进行过年终结转，不能再结转！"));
        }

        // No other connection writes the year database until it is replaced, so the archive,
        // the working copy and the file replaced are the same state.
        std::optional<db::Connection> guard(db::Connection::open(yearPath));
        // Taken before the first copy and held until just before the replacement; a write landing
        // in between would be in neither the archive nor the new file.
        guard->beginWrite();

        step(QStringLiteral("archive"));
        tmpArchive = db::files::tempName(m_dataDir, QStringLiteral("bak"));
        db::files::copy(yearPath, tmpArchive);

        step(QStringLiteral("prepare"));
        tmpWork = db::files::tempName(m_dataDir, QStringLiteral("close"));
        db::files::copy(yearPath, tmpWork);
        tmpNew = db::files::tempName(m_dataDir, QStringLiteral("compact"));
        {
            db::Connection work = db::Connection::open(tmpWork);
            // The working copy is dropped after the export and on any failure: it needs neither
            // a journal on disk, nor syncing, nor the overwriting of deleted rows.
            work.exec(QStringLiteral("PRAGMA secure_delete=OFF"));
            work.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            work.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            prepareNextYear(work);

            step(QStringLiteral("compact"));
            db::files::exportInto(work, tmpNew);
        }
        // The block above has ended, so the connection to the working copy is closed before its
        // file goes.
        discard(tmpWork);
        tmpWork.clear();

        db::Transaction accountTx(account, db::TxMode::Write);
        step(QStringLiteral("yearRow"));
        // Repeats the check made at the start, because the row may have changed since; any count
        // but 1 aborts. With year 2023 closed on 2023-12-31, the row names bak2023.mdb, which
        // chooseYear then picks for a login on 2023-06-15.
        if (account.exec(QStringLiteral("UPDATE CountInfo SET EndDate=?, bz=1, BakDataName=? "
                                        "WHERE year=? AND (bz IS NULL OR bz<>1)"),
                         {closeDate, archiveName, year}) != 1)
            throw db::DbError(QStringLiteral("年度记录已改变"));

        step(QStringLiteral("placeArchive"));
        // Both swaps are declared after accountTx, so on an exception they are destroyed first and
        // the account transaction last.
        FileSwap archiveSwap(archivePath);
        archiveSwap.install(tmpArchive);
        // The name is cleared once the file is installed, so the handler no longer discards it as
        // a leftover.
        tmpArchive.clear();

        // The lock was only for reading a stable state, so nothing is written back; the connection
        // must be closed before its file is replaced.
        guard->rollback();
        guard.reset();
        step(QStringLiteral("replace"));
        FileSwap yearSwap(yearPath);
        yearSwap.install(tmpNew);
        tmpNew.clear();

        step(QStringLiteral("commit"));
        // The commit comes before either finish, because until then a failing commit can still
        // undo both swaps.
        accountTx.commit();
        yearSwap.finish();
        archiveSwap.finish();
        return done(QStringLiteral("年终转结成功！"));
    } catch (const std::exception& e) {
        // The swaps have put the files back and the CountInfo change is rolled back.
        discard(tmpArchive);
        discard(tmpWork);
        discard(tmpNew);
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        return failed(kFailed, dbe ? dbe->message() : QString::fromUtf8(e.what()), false);
    }
}

}  // namespace app
