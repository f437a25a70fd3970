#include "admin/Backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QUuid>
#include <QtDebug>
#include <limits>
#include <optional>

#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/FileSwap.h"

namespace admin {

namespace {

BackupStepHook& hookSlot() {
    static BackupStepHook hook;
    return hook;
}

void step(const QString& name) {
    if (hookSlot()) hookSlot()(name);
}

// The record of a pair, beside it: named after the backup file, so that a later backup or
// restore of that pair finds it.
QString recordNameFor(const QString& pairName) {
    return QStringLiteral("~backup-%1.json")
        .arg(QString::fromLatin1(QCryptographicHash::hash(pairName.toUtf8(), QCryptographicHash::Sha1).toHex().left(16)));
}

// What a backup is about to do to its folder; every name is a plain file name in it.
struct BackupRecord {
    QString pair;  // the backup file; its companion is that name followed by "L"
    qint32 stamp = 0;
    QVector<db::files::Swap> replaces;  // the backup file, then its companion
    QStringList temps;                  // further temporary files the backup may leave

    QByteArray toJson() const {
        const QJsonObject o{{"operation", QStringLiteral("backup")},
                            {"pair", pair},
                            {"stamp", stamp},
                            {"replaces", db::files::swapsToJson(replaces)},
                            {"temps", QJsonArray::fromStringList(temps)},
                            {"whole", true}};
        return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }

    // False for a record that is not whole (cut short when the process ended); throws for a
    // whole record that is not the record of recordName or names other files.
    bool fromJson(const QByteArray& json, const QString& recordName) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
        const QJsonObject o = doc.object();
        if (!o.value(QLatin1String("whole")).toBool()) return false;
        const auto invalid = [](const QString& what) { return db::DbError(QStringLiteral("备份操作记录无效: ") + what); };
        pair = o.value(QLatin1String("pair")).toString();
        if (o.value(QLatin1String("operation")).toString() != QLatin1String("backup") || pair.isEmpty() ||
            pair.contains(QLatin1Char('/')) || recordNameFor(pair) != recordName)
            throw invalid(recordName);
        const auto isPairFile = [&](const QString& name) { return name == pair || name == companionOf(pair); };
        replaces = db::files::swapsFromJson(o.value(QLatin1String("replaces")).toArray(), isPairFile, invalid);
        temps = db::files::temporariesFromJson(o.value(QLatin1String("temps")).toArray(), invalid);
        stamp = o.value(QLatin1String("stamp")).toInt();
        return true;
    }
};

// The files of one backup in its folder, under its locked record.
class PairFiles {
public:
    PairFiles(QString folder, BackupRecord record, db::files::LockedRecord lock)
        : m_files(std::move(folder), QString(), step), m_record(std::move(record)), m_lock(std::move(lock)) {}

    QString path(const QString& name) const { return m_files.path(name); }
    const BackupRecord& record() const { return m_record; }
    void install(int i) const { m_files.install(m_record.replaces.at(i), nullptr); }

    // Neither temporary name is left once both new files are renamed into place (or before
    // the first was written, when nothing was replaced): only left-overs remain then.
    bool newPairInPlace() const {
        for (const db::files::Swap& s : m_record.replaces)
            if (QFileInfo::exists(path(s.incoming))) return false;
        return true;
    }
    // To the earlier pair, or on with the new one; then the temporary files and the record
    // go. Either can be repeated after a failure or a kill midway.
    void rollBack() {
        m_files.putBack(m_record.replaces);
        rollForward();
    }
    void rollForward() {
        m_files.removeTemporaries(m_record.replaces, m_record.temps);
        m_lock.remove();
    }

private:
    db::files::SwapFiles m_files;
    BackupRecord m_record;
    db::files::LockedRecord m_lock;
};

// Settles the record of a pair in the folder.
BackupRecovery recoverRecord(const QString& folder, const QString& recordName) {
    const QString recordPath = QDir(folder).filePath(recordName);
    db::files::LockedRecord lock;
    switch (db::files::LockedRecord::take(recordPath, lock)) {
    case db::files::LockedRecord::Take::Gone: return BackupRecovery::Nothing;
    case db::files::LockedRecord::Take::Busy: return BackupRecovery::Busy;
    case db::files::LockedRecord::Take::Locked: break;
    }
    BackupRecord record;
    if (!record.fromJson(lock.read(), recordName)) {
        // Cut short while it was written: the backup had not created any file yet.
        qWarning().noquote() << "dropping an unfinished backup record" << recordPath;
        lock.remove();
        return BackupRecovery::RolledBack;
    }
    PairFiles files(folder, record, std::move(lock));
    if (files.newPairInPlace()) {
        qWarning().noquote() << "finishing a backup that ended midway" << recordPath;
        files.rollForward();
        return BackupRecovery::RolledForward;
    }
    qWarning().noquote() << "undoing a backup that ended midway" << recordPath;
    files.rollBack();
    return BackupRecovery::RolledBack;
}

// A note in the user's own folder naming a running backup's record, held locked while it runs.
std::optional<db::files::LockedRecord> writeNote(const QString& recordPath) {
    const QString folder = backupNotesFolder();
    try {
        if (!QDir().mkpath(folder)) throw db::DbError(QStringLiteral("无法创建目录: ") + folder);
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".note");
        return db::files::LockedRecord::create(QDir(folder).filePath(name), recordPath.toUtf8());
    } catch (const std::exception& e) {
        // The pair is as safe without it; only the next start does not find the record.
        qWarning().noquote() << "backup note not written:" << db::failureReason(e);
        return std::nullopt;
    }
}

qint32 newStamp() { return QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()); }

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

namespace {

// Whether `path` is `folder` or lies inside it.
bool isWithin(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
    const QString f = folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
    return path == f || path.startsWith(f + QLatin1Char('/'));
}

// File systems of the kernel and of the runtime, which hold no user's files.
bool isPseudoFileSystem(const QByteArray& type) {
    static const QByteArrayList pseudo = {
        "proc",      "sysfs",     "devtmpfs",   "devpts",     "tmpfs",      "ramfs",        "cgroup",
        "cgroup2",   "cpuset",    "securityfs", "pstore",     "efivarfs",   "bpf",          "debugfs",
        "tracefs",   "configfs",  "fusectl",    "mqueue",     "hugetlbfs",  "autofs",       "binfmt_misc",
        "rpc_pipefs", "nsfs",     "selinuxfs",  "nfsd",       "squashfs",   "overlay",      "aufs",
        "rootfs",    "none",      "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "fuse.snapfuse"};
    return type.isEmpty() || pseudo.contains(type);
}

// Mount points of the system's own folders, where no user keeps a backup; removable media
// mounted under /run/media are the user's.
bool isSystemMount(const QString& root) {
    static const QStringList system = {QStringLiteral("/proc"),     QStringLiteral("/sys"),
                                       QStringLiteral("/dev"),      QStringLiteral("/run"),
                                       QStringLiteral("/snap"),     QStringLiteral("/boot"),
                                       QStringLiteral("/efi"),      QStringLiteral("/etc"),
                                       QStringLiteral("/usr"),      QStringLiteral("/var/lib"),
                                       QStringLiteral("/var/snap"), QStringLiteral("/tmp")};
    if (isWithin(root, QStringLiteral("/run/media"))) return false;
    for (const QString& s : system)
        if (isWithin(root, s)) return true;
    return false;
}

}  // namespace

QList<MountedVolume> mountedVolumes() {
    QList<MountedVolume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) out.append({v.rootPath(), v.fileSystemType(), v.device(), v.isReadOnly()});
    return out;
}

QStringList backupVolumes(const QList<MountedVolume>& mounts, const QString& home) {
    // A folder mounted over again shows the last mount only.
    QHash<QString, qsizetype> last;
    for (qsizetype i = 0; i < mounts.size(); ++i) last[mounts[i].root] = i;
    QString homeVolume;
    for (const MountedVolume& m : mounts)
        if (isWithin(home, m.root) && m.root.size() > homeVolume.size()) homeVolume = m.root;

    QStringList out;
    const auto offer = [&out](const QString& root) {
        if (!root.isEmpty() && !out.contains(root)) out.append(root);
    };
    if (last.contains(QStringLiteral("/"))) offer(QStringLiteral("/"));
    offer(homeVolume);
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const MountedVolume& m = mounts[i];
        if (last.value(m.root) != i || m.readOnly || isPseudoFileSystem(m.type) || isSystemMount(m.root)) continue;
        offer(m.root);
    }
    return out;
}

QString backupNotesFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/ckgl/backups");
}

BackupRecovery recoverBackup(const QString& backupFile) {
    const QFileInfo info(backupFile.trimmed());
    return recoverRecord(info.absolutePath(), recordNameFor(info.fileName()));
}

void removeLeftovers(const QString& dataDir) {
    const QDir notes(backupNotesFolder());
    for (const QString& name : notes.entryList({QStringLiteral("*.note")}, QDir::Files | QDir::Hidden)) {
        try {
            db::files::LockedRecord note;
            if (db::files::LockedRecord::take(notes.filePath(name), note) != db::files::LockedRecord::Take::Locked)
                continue;  // its backup is running, or another start took it
            const QFileInfo record(QString::fromUtf8(note.read()));
            // A folder out of reach now (a medium taken out) is looked at again by a later start.
            if (!record.isAbsolute() || !QFileInfo(record.absolutePath()).isDir()) continue;
            if (recoverRecord(record.absolutePath(), record.fileName()) != BackupRecovery::Busy) note.remove();
        } catch (const std::exception& e) {
            qWarning().noquote() << "backup left unsettled:" << notes.filePath(name) << db::failureReason(e);
        }
    }
    try {
        const QStringList removed = db::files::removeLeftMasterJournals(
            dataDir, {QStringLiteral("qh_ckgl.mdb"), QStringLiteral("Account.mdb")});
        if (!removed.isEmpty()) qWarning().noquote() << "removed left master journals:" << removed.join(QLatin1Char(' '));
    } catch (const std::exception& e) {
        qWarning().noquote() << "master journals left:" << db::failureReason(e);
    }
}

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
    const QDir into(folder);
    const QString recordPath = into.filePath(recordNameFor(info.fileName()));
    std::optional<db::files::LockedRecord> note;
    std::optional<PairFiles> files;
    try {
        // A backup of this pair that ended midway is settled first.
        if (recoverBackup(target) == BackupRecovery::Busy) return {false, texts::kBackupBusy};
        note = writeNote(recordPath);

        const auto temp = [&](const char* stem) { return db::files::tempFileName(folder, QLatin1String(stem)); };
        BackupRecord record;
        record.pair = info.fileName();
        record.stamp = newStamp();
        for (const QString& name : {record.pair, companionOf(record.pair)})
            record.replaces.append({name, temp("backup"), QFileInfo::exists(into.filePath(name)) ? temp("backup-old") : QString(),
                                    temp("backup-old")});
        for (const db::files::Swap& s : record.replaces) record.temps << s.incoming + QStringLiteral("-journal");
        files.emplace(folder, record, db::files::LockedRecord::create(recordPath, record.toJson()));
    } catch (const std::exception& e) {
        try {
            if (note) note->remove();
        } catch (...) {
        }
        return {false, db::failureReason(e)};
    }

    const BackupRecord& record = files->record();
    const QString live[] = {data.filePath(QStringLiteral("qh_ckgl.mdb")), data.filePath(QStringLiteral("Account.mdb"))};
    QString reason;
    try {
        for (int i = 0; i < 2; ++i) {
            step(QStringLiteral("export"));
            db::files::exportCopy(live[i], files->path(record.replaces[i].incoming), record.stamp);
        }
        db::files::syncFolder(folder);
        for (int i = 0; i < 2; ++i) {
            step(QStringLiteral("rename"));
            files->install(i);
        }
    } catch (const std::exception& e) {
        reason = db::failureReason(e);
    }

    bool settled = true;
    if (reason.isEmpty()) {
        // Tests stop here to leave a whole new pair to the recovery; nothing fails now.
        try {
            step(QStringLiteral("renamed"));
        } catch (...) {
        }
        try {
            files->rollForward();
        } catch (const std::exception& e) {
            settled = false;
            qWarning().noquote() << "backup done, left to the recovery:" << db::failureReason(e);
        }
    } else {
        // The earlier pair back, or no pair where there was none.
        try {
            files->rollBack();
        } catch (const std::exception& e) {
            settled = false;
            reason += QStringLiteral("; ") + db::failureReason(e);
        }
    }
    files.reset();
    if (note && settled) {
        try {
            note->remove();
        } catch (const std::exception& e) {
            qWarning().noquote() << "backup note left:" << db::failureReason(e);
        }
    }
    if (!reason.isEmpty()) return {false, reason};
    return {true, {}};
}

}  // namespace admin
