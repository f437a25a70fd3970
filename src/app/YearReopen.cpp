/*
 * Brings a closed year back from its archive. run() first checks the CountInfo rows and the
 * document tables, then prepares a copy of the archive under a temporary name, and only then
 * changes the year row and swaps the copy in, inside one transaction on Account.mdb. A check that
 * does not pass returns a refusal, while errors are thrown and become a failed result in the
 * single catch at the end.
 */
#include <QDir>
#include <QFileInfo>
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

const QString kFailed = QStringLiteral("反结转不成功！");

// The refusal of the first header table that holds a row, or an empty text.
QString documentsEntered(db::Connection& c) {
    // The order of headerChecks() decides the message: with rows in both cgb and xsb, the one for
    // cgb is returned.
    for (const YearReopen::HeaderCheck& h : YearReopen::headerChecks()) {
        // A table name cannot be a bound parameter, so it is put into the text. One row is enough
        // to refuse, hence LIMIT 1.
        if (c.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(h.table))).recordCount() > 0)
            return QString::fromUtf8(h.message);
    }
    return QString();
}

// An archive name is a plain file name in the data folder.
bool isPlainFileName(const QString& name) {
    // The name comes from the database and is joined to the data folder, so a separator or ".."
    // could lead out of it: "bak2023.mdb" passes, "../bak2023.mdb" does not.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace

YearReopen::YearReopen(QString dataDir) : m_dataDir(std::move(dataDir)) {}

const QVector<YearReopen::HeaderCheck>& YearReopen::headerChecks() {
    // Order and wording match reopenOrder 1 to 8 and reopenWord in core/DocTables.cpp, but nothing
    // here reads that table, so a change there has to be made here too.
    static const QVector<HeaderCheck> checks = {
        {"cgb", "采购信息中已录入数据，无法进行反结转！"},
        {"xsb", "销售信息中已录入数据，无法进行反结转！"},
        {"scb", "生产信息中已录入数据，无法进行反结转！"},
        {"lyb", "领用信息中已录入数据，无法进行反结转！"},
        {"czb", "拆装信息中已录入数据，无法进行反结转！"},
        {"ckdbb", "仓库调拨信息中已录入数据，无法进行反结转！"},
        {"bsbyb", "报损报溢信息中已录入数据，无法进行反结转！"},
        {"jhb", "借入借出信息中已录入数据，无法进行反结转！"}};
    return checks;
}

YearResult YearReopen::run(int countYear, bool started, const QString& sessionDbFile) const {
    const QDir dir(m_dataDir);
    const QString accountPath = dir.filePath(QStringLiteral("Account.mdb"));
    const QString yearPath = dir.filePath(QStringLiteral("qh_ckgl.mdb"));
    const QString sessionPath = dir.filePath(sessionDbFile);

    // Declared outside the try so that the catch can remove the file.
    QString tmp;
    try {
        db::Connection account = db::Connection::open(accountPath);

        // Any later year recorded stops the reopen.
        db::Recordset later = account.query(
            QStringLiteral("SELECT year FROM CountInfo WHERE year>? ORDER BY year"), {countYear});
        // The ascending order makes the message name the nearest later year: for 2023 with 2024
        // and 2025 recorded, it is 2024.
        if (later.recordCount() > 0)
            return refused(QStringLiteral(" %1年数据已启用,无法反结转！")
                               .arg(later.value(QStringLiteral("year")).toLongLong()));

        db::Recordset own = account.query(
            QStringLiteral("SELECT rowid AS rid, * FROM CountInfo WHERE year=?"), {countYear});
        // An open year has bz 0. A null bz also converts to 0 and is refused here.
        if (own.recordCount() > 0 && own.value(QStringLiteral("bz")).toInt() == 0)
            return refused(QStringLiteral(" %1年数据未结转,无法反结转！").arg(countYear));

        // No document may be entered in the database that the restore replaces until it is
        // replaced.
        std::optional<db::Connection> guard(db::Connection::open(yearPath));
        guard->beginWrite();
        // A session working on another file has that file's documents checked first. When the
        // paths are equal, the check through guard covers both.
        if (sessionPath != yearPath) {
            db::Connection session = db::Connection::open(sessionPath);
            const QString refusal = documentsEntered(session);
            if (!refusal.isEmpty()) return refused(refusal);
        }
        const QString refusal = documentsEntered(*guard);
        if (!refusal.isEmpty()) return refused(refusal);

        db::Recordset row;
        // The session year's own row wins. Without one, a database not yet started, as a close
        // leaves it, takes the row with the highest rowid. A started year without a row is
        // refused, as no other row may stand in for it.
        if (own.recordCount() > 0) {
            row = own;
        } else if (!started) {
            row = account.query(QStringLiteral("SELECT rowid AS rid, * FROM CountInfo ORDER BY rowid"));
            if (row.recordCount() == 0) return refused(QStringLiteral("无数据，反结转失败！"));
            row.moveLast();
        } else {
            return refused(QStringLiteral("无数据，反结转失败！"));
        }
        const qint64 rowid = row.value(QStringLiteral("rid")).toLongLong();
        const QString archiveName = row.text(QStringLiteral("BakDataName"));
        if (!isPlainFileName(archiveName))
            throw db::DbError(QStringLiteral("归档文件名无效: ") + archiveName);
        const QString archivePath = dir.filePath(archiveName);
        if (!QFileInfo(archivePath).isFile())
            throw db::DbError(QStringLiteral("归档文件不存在: ") + archivePath);

        step(QStringLiteral("copy"));
        tmp = db::files::tempName(m_dataDir, QStringLiteral("reopen"));
        db::files::copy(archivePath, tmp);

        step(QStringLiteral("settings"));
        {
            // The flag is set in the copy, so the archive stays as it was. The block closes this
            // connection before the file is renamed into place.
            db::Connection restored = db::Connection::open(tmp);
            if (restored.exec(QStringLiteral("UPDATE xtglb SET qybz=1")) == 0)
                throw db::DbError(QStringLiteral("系统设置不存在"));
        }

        db::Transaction accountTx(account, db::TxMode::Write);
        step(QStringLiteral("yearRow"));
        // The rowid was read before this transaction began, so a count other than 1 means the row
        // is no longer there.
        if (account.exec(QStringLiteral("UPDATE CountInfo SET BakDataName='', EndDate=?, bz=0 WHERE rowid=?"),
                         {QDate(2199, 1, 1), rowid}) != 1)
            throw db::DbError(QStringLiteral("年度记录已改变"));

        // The lock and the connection go before the swap, or guard would still hold the file being
        // replaced.
        guard->rollback();
        guard.reset();
        step(QStringLiteral("replace"));
        // Declared after accountTx and so destroyed before it: on an exception the old file goes
        // back while the transaction object still exists.
        FileSwap yearSwap(yearPath);
        yearSwap.install(tmp);
        // install() has used up the temporary file, so the catch has nothing left to discard.
        tmp.clear();

        step(QStringLiteral("commit"));
        // The commit precedes finish(), which drops the old file. If the commit throws, that file
        // is still there for the swap's destructor to put back.
        accountTx.commit();
        yearSwap.finish();
        return done(QStringLiteral("反结转成功！"));
    } catch (const std::exception& e) {
        // The locals of the try block are already destroyed here, so no connection of theirs has
        // the temporary file open.
        discard(tmp);
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        return failed(kFailed, dbe ? dbe->message() : QString::fromUtf8(e.what()), true);
    }
}

}  // namespace app
