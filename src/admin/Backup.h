#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

// Data backup: compacted copies of data/qh_ckgl.mdb and data/Account.mdb written as a pair,
// <name>.BAK and <name>.BAKL, keyed with the database password. Both files carry the backup's
// stamp (a random number in the header's user version), so that a restore tells a pair written
// by one backup from two files of different backups. The copies are written under fresh
// temporary names in the target folder and renamed into place; the live files are only read.
// Before its first file the backup writes a record beside the pair (held locked while it runs),
// and a note in the user's own folder naming that record: a failure, or the next start or
// backup or restore of that pair after a kill, puts the earlier pair back unless both new files
// are in place, and removes the temporary files.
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
// A mounted file system, as the volume list sees it.
struct MountedVolume {
    QString root;       // where it is mounted
    QByteArray type;    // its file system: "ext4", "vfat", "proc", "tmpfs", ...
    QByteArray device;  // what is mounted: "/dev/sdb1", "tmpfs", "server:/share", ...
    bool readOnly = false;
};
// The file systems mounted on this machine that can be read now.
QList<MountedVolume> mountedVolumes();
// The volumes a backup can be written to, in the order offered: the root folder, the volume
// that holds `home`, then the other writable data volumes (disks, removable media, network
// shares) in mount order. Pseudo file systems (proc, sysfs, cgroup, devpts, tmpfs, overlay
// layers, squashfs images such as snaps), read-only mounts and mounts inside the system's own
// folders are left out; the root and the home folder's volume are offered whatever they are.
QStringList backupVolumes(const QList<MountedVolume>& mounts, const QString& home);
// The companion of a backup file: its full name followed by "L".
inline QString companionOf(const QString& backupFile) { return backupFile + QLatin1Char('L'); }

struct BackupResult {
    bool ok = false;
    QString reason;  // why it failed
};

// Called with a step's name before it runs ("export", then "rename", once per file); a throw
// fails the backup there (tests). "renamed" follows when both files are in place (a throw is
// ignored); the recovery calls "recover" before each file it moves or removes.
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

enum class BackupRecovery {
    Nothing,        // no backup of that pair had ended midway
    RolledBack,     // the earlier pair is back
    RolledForward,  // the new pair was in place: the left-overs were removed
    Busy,           // a backup of another running copy is writing that pair
};
// Brings the pair of a backup file to a whole pair after a backup that ended midway. Throws
// db::DbError when it cannot be mended.
BackupRecovery recoverBackup(const QString& backupFile);

// The folder of the notes that name the records of this user's running backups.
QString backupNotesFolder();

// At start: settles the pairs of this user's backups that ended midway, and removes the master
// journals that a transaction across both data files left when its process was killed. Never
// throws; what it cannot mend now is logged and left for a later start.
void removeLeftovers(const QString& dataDir);

namespace texts {
inline const QString kBackupOverwrite = QStringLiteral("此文件夹下已经有此文件，是否覆盖？");
inline const QString kBackupDone = QStringLiteral("数据备份完毕！");
inline const QString kBackupFailedTitle = QStringLiteral("备份异常");
inline const QString kBackupBusy = QStringLiteral("另一个程序正在写入此备份文件，请稍后再试！");
}  // namespace texts

}  // namespace admin
