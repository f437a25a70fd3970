#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "db/FileSwap.h"

// Data restore: a backup pair (<name>.BAK and <name>.BAKL) put in place of data/qh_ckgl.mdb and
// data/Account.mdb. A backup of that pair that ended midway is settled first. The pair is copied
// into the data folder under temporary names and checked there (it opens with the database
// password, holds the program's tables, and its two files were written by one backup); then the current
// files are kept aside and both are replaced by rename. A failure puts the current pair back; a
// run killed at any moment is finished or undone by the next start (recoverRestore), from the
// intent record the restore writes into the data folder before its first file.
namespace admin {

struct RestoreResult {
    enum class Status { Done, Refused, Failed } status = Status::Refused;
    QString message;  // shown with the information icon
    QString reason;   // the error behind a failure
    bool endsProgram = false;  // the previous pair could not be put back: the next start mends it
    bool done() const { return status == Status::Done; }
};

// Called with a step's name before it runs; a throw fails the restore there (tests). Steps:
// "copy", "check", "replace" (once per file), "commit"; "committed" after the commit (a throw
// is ignored); the recovery calls "recover" before each file it moves or removes.
using RestoreStepHook = std::function<void(const QString& step)>;
void setRestoreStepHook(RestoreStepHook hook);

class Restore {
public:
    explicit Restore(QString dataDir) : m_dir(std::move(dataDir)) {}
    // Restores the pair of the backup file (full path as chosen).
    RestoreResult run(const QString& backupFile) const;

private:
    QString m_dir;
};

enum class RestoreRecovery {
    Nothing,        // no restore had ended midway
    RolledBack,     // one had not committed: the previous pair is back
    RolledForward,  // one had committed: its leftovers were removed
    Busy,           // another running copy is restoring: left to it
};
// Brings the data folder to a whole pair after a restore that ended midway. Cheap when there
// is nothing to do (no database is opened). Throws db::DbError when the folder cannot be mended.
RestoreRecovery recoverRestore(const QString& dataDir);

// The restore's record of what it does to the data folder (every name a plain file name in it).
struct RestoreIntent {
    // "qh_ckgl.mdb" and "Account.mdb", each with its restored copy and the current file kept aside.
    using Replace = db::files::Swap;
    QVector<Replace> replaces;
    QStringList temps;     // further temporary files the restore may leave
    bool committed = false;

    QByteArray toJson() const;
    // False for a record that is not whole (written when the process ended). Throws db::DbError
    // for a whole record naming other files.
    bool fromJson(const QByteArray& json);
};
QString restoreIntentFileName();

namespace texts {
inline const QString kRestoreWarning = QStringLiteral("强烈要求用户只有在数据或文件丢失等情况下使用恢复功能！");
inline const QString kRestoreNoFile = QStringLiteral("请选择备份文件！");
inline const QString kRestoreMissing = QStringLiteral("数据文件不存在！");
inline const QString kRestoreHalfPair = QStringLiteral("数据文件不全！");
inline const QString kRestoreDone = QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！");
inline const QString kRestoreWrongKey =
    QStringLiteral("备份文件不能用本系统的数据库密码打开，或者文件已损坏，无法恢复！");
inline const QString kRestoreNotOurs = QStringLiteral("所选文件不是本系统的备份文件，无法恢复！");
inline const QString kRestoreMixedPair = QStringLiteral("备份文件不完整或不属于同一次备份，无法恢复！");
}  // namespace texts

}  // namespace admin
