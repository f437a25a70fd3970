#include "admin/Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include "db/DbError.h"
#include "db/FileOps.h"

namespace admin {

namespace {

BackupStepHook& hookSlot() {
    static BackupStepHook hook;
    return hook;
}

void step(const QString& name) {
    if (hookSlot()) hookSlot()(name);
}

// One file of the pair: the live database, its backup name, the compacted copy under a
// temporary name, and the earlier file of the backup name kept aside while it is replaced.
struct PairFile {
    QString live;
    QString target;
    QString incoming;
    QString kept;
    bool replaced = false;
};

}  // namespace

void setBackupStepHook(BackupStepHook hook) { hookSlot() = std::move(hook); }

QString backupStamp(const QDate& businessDate, const QTime& opened) {
    return businessDate.toString(QStringLiteral("yyyyMMdd")) + opened.toString(QStringLiteral("HHmmss"));
}

QString backupFileName(const QString& stamp) {
    return QStringLiteral("qh_ckgl") + stamp + QStringLiteral(".BAK");
}

QString joinBackupPath(const QString& folder, const QString& fileName) {
    if (folder.endsWith(QLatin1Char('/'))) return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString defaultBackupFolder() { return QDir::homePath() + QStringLiteral("/sybak"); }

BackupResult Backup::run(const QString& targetText) const {
    const QString target = targetText.trimmed();
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (target.isEmpty() || info.isDir() || target.endsWith(QLatin1Char('/')))
        return {false, QStringLiteral("备份文件名无效: ") + target};
    if (!QFileInfo(folder).isDir()) return {false, QStringLiteral("备份文件夹不存在: ") + folder};
    if (!QFileInfo(folder).isWritable()) return {false, QStringLiteral("备份文件夹不能写入: ") + folder};
    if (QFileInfo(companionOf(target)).isDir())
        return {false, QStringLiteral("备份文件名无效: ") + companionOf(target)};

    const QDir data(m_dir);
    QVector<PairFile> pair = {{data.filePath(QStringLiteral("qh_ckgl.mdb")), info.absoluteFilePath(), {}, {}},
                              {data.filePath(QStringLiteral("Account.mdb")), companionOf(info.absoluteFilePath()), {}, {}}};
    QString reason;
    try {
        for (PairFile& f : pair) {
            step(QStringLiteral("export"));
            f.incoming = db::files::tempName(folder, QStringLiteral("backup"));
            db::files::exportCopy(f.live, f.incoming);
        }
        db::files::syncFolder(folder);
        for (PairFile& f : pair) {
            step(QStringLiteral("rename"));
            if (QFileInfo::exists(f.target)) {
                f.kept = db::files::tempName(folder, QStringLiteral("backup-old"));
                if (!db::files::link(f.target, f.kept)) db::files::writeCopy(f.target, f.kept);
            }
            db::files::replace(f.incoming, f.target);
            f.replaced = true;
        }
        db::files::syncFolder(folder);
    } catch (const std::exception& e) {
        reason = db::failureReason(e);
    }
    // A pair replaced halfway gets its earlier file back, or loses the new one.
    if (!reason.isEmpty()) {
        for (PairFile& f : pair) {
            if (!f.replaced) continue;
            try {
                if (!f.kept.isEmpty()) db::files::replace(f.kept, f.target);
                else db::files::remove(f.target);
            } catch (const std::exception& e) {
                reason += QStringLiteral("; ") + db::failureReason(e);
            }
        }
    }
    for (const PairFile& f : pair)
        for (const QString& t : {f.incoming, f.kept})
            if (!t.isEmpty()) QFile::remove(t);
    if (!reason.isEmpty()) return {false, reason};
    return {true, {}};
}

}  // namespace admin
