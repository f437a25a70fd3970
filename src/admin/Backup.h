#pragma once
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

// Data backup: compacted copies of data/qh_ckgl.mdb and data/Account.mdb written as a pair,
// <name>.BAK and <name>.BAKL, keyed with the database password. The copies are written under
// fresh temporary names in the target folder and renamed into place; the live files are only
// read. A failure leaves the live files and any earlier pair of that name as they were.
namespace admin {

// The 14-digit stamp of a backup's default name: the business date as yyyyMMdd and the time
// the window opened as hhmmss.
QString backupStamp(const QDate& businessDate, const QTime& opened);
// "qh_ckgl" + stamp + ".BAK".
QString backupFileName(const QString& stamp);
// The folder joined with the file name: no separator after a root folder.
QString joinBackupPath(const QString& folder, const QString& fileName);
// The default folder: "sybak" in the user's home folder.
QString defaultBackupFolder();
// The companion of a backup file: its full name followed by "L".
inline QString companionOf(const QString& backupFile) { return backupFile + QLatin1Char('L'); }

struct BackupResult {
    bool ok = false;
    QString reason;  // why it failed
};

// Called with a step's name before it runs ("export", then "rename"); a throw fails the
// backup there (tests).
using BackupStepHook = std::function<void(const QString& step)>;
void setBackupStepHook(BackupStepHook hook);

class Backup {
public:
    explicit Backup(QString dataDir) : m_dir(std::move(dataDir)) {}
    // Writes the pair for `target` (the backup file's full path), replacing a pair there.
    BackupResult run(const QString& target) const;

private:
    QString m_dir;
};

namespace texts {
inline const QString kBackupOverwrite = QStringLiteral("此文件夹下已经有此文件，是否覆盖？");
inline const QString kBackupDone = QStringLiteral("数据备份完毕！");
inline const QString kBackupFailedTitle = QStringLiteral("备份异常");
}  // namespace texts

}  // namespace admin
