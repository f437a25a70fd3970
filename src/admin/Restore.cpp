#include "admin/Restore.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtDebug>
#include <cerrno>
#include <optional>

#include "admin/Backup.h"
#include "app/YearRecovery.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "masterdata/MasterStore.h"

namespace admin {

namespace {

constexpr int kSqliteBusy = 5;  // SQLITE_BUSY
const QString kYearFile = QStringLiteral("qh_ckgl.mdb");
const QString kAccountFile = QStringLiteral("Account.mdb");

RestoreStepHook& hookSlot() {
    static RestoreStepHook hook;
    return hook;
}

void step(const QString& name) {
    if (hookSlot()) hookSlot()(name);
}

QString reasonOf(const std::exception& e) {
    const auto* dbe = dynamic_cast<const db::DbError*>(&e);
    return dbe ? dbe->message() : QString::fromUtf8(e.what());
}

bool isPairFile(const QString& name) { return name == kYearFile || name == kAccountFile; }

bool isTemporary(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^~[A-Za-z0-9_.-]{1,80}$"));
    return re.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

// Removes a file that may already be gone (a second run may remove it first).
void removeIfPresent(const QString& path) {
    db::Connection::closePool(path);
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw db::DbError(QStringLiteral("无法删除文件: ") + path);
}

// The data folder's files of one restore, under a write transaction on Account.mdb.
class RestoreFiles {
public:
    RestoreFiles(QString dir, RestoreIntent intent) : m_dir(std::move(dir)), m_intent(std::move(intent)) {}

    QString path(const QString& name) const { return QDir(m_dir).filePath(name); }
    const RestoreIntent& intent() const { return m_intent; }

    void begin() { db::files::writeNew(path(restoreIntentFileName()), m_intent.toJson()); }

    // Keeps the current file of replaces[i] aside and renames the restored copy in its place.
    // `held` is a handle of the current file opened before this process locked it.
    void install(int i, const db::files::HeldFile* held) {
        const RestoreIntent::Replace& r = m_intent.replaces.at(i);
        if (!r.kept.isEmpty()) {
            if (!db::files::link(path(r.file), path(r.kept))) {
                // Without hard links the file is copied aside; only a whole copy gets the name.
                if (held) held->copyTo(path(r.keptPart));
                else db::files::writeCopy(path(r.file), path(r.keptPart));
                db::files::replace(path(r.keptPart), path(r.kept));
            }
            db::files::syncFolder(m_dir);
        }
        db::files::replace(path(r.incoming), path(r.file));
        db::files::syncFolder(m_dir);
    }

    // The record rewritten as committed, by rename: it is either the old one or the new one.
    void markCommitted() {
        RestoreIntent done = m_intent;
        done.committed = true;
        const QString part = path(m_intent.temps.last());
        db::files::writeNew(part, done.toJson());
        db::files::replace(part, path(restoreIntentFileName()));
        db::files::syncFolder(m_dir);
        m_intent = done;
    }

    // Back to the previous pair, then the temporary files and the record go. Can be repeated
    // after a failure or a kill midway.
    void rollBack() {
        for (qsizetype i = m_intent.replaces.size() - 1; i >= 0; --i) {
            const RestoreIntent::Replace& r = m_intent.replaces.at(i);
            step(QStringLiteral("recover"));
            if (r.kept.isEmpty()) {
                // There was no file: whatever has the name now is the restored one.
                removeIfPresent(path(r.file));
            } else if (QFileInfo::exists(path(r.kept))) {
                // Both names of one file when the rename had not happened: the kept one goes.
                db::files::replace(path(r.kept), path(r.file));
                removeIfPresent(path(r.kept));
            }
        }
        db::files::syncFolder(m_dir);
        removeTemporaries();
        removeRecord();
    }

    // The restored pair is in place before the commit: the previous one and the rest go.
    void rollForward() {
        removeTemporaries();
        removeRecord();
    }

private:
    void removeTemporaries() {
        QStringList names = m_intent.temps;
        for (const RestoreIntent::Replace& r : m_intent.replaces) names << r.incoming << r.keptPart << r.kept;
        for (const QString& name : names) {
            if (name.isEmpty()) continue;
            step(QStringLiteral("recover"));
            removeIfPresent(path(name));
        }
    }
    void removeRecord() {
        removeIfPresent(path(restoreIntentFileName()));
        db::files::syncFolder(m_dir);
    }

    QString m_dir;
    RestoreIntent m_intent;
};

// Settles a restore record under the caller's write transaction on Account.mdb.
RestoreRecovery recoverUnderLock(const QString& dataDir, bool report) {
    const QString recordPath = QDir(dataDir).filePath(restoreIntentFileName());
    if (!QFileInfo::exists(recordPath)) return RestoreRecovery::Nothing;
    QFile f(recordPath);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("无法读取文件: ") + recordPath);
    const QByteArray json = f.readAll();
    f.close();
    RestoreIntent intent;
    if (!intent.fromJson(json)) {
        // Cut short while it was written: the restore had not created any file yet.
        if (report) qWarning().noquote() << "dropping an unfinished restore record";
        removeIfPresent(recordPath);
        db::files::syncFolder(dataDir);
        return RestoreRecovery::RolledBack;
    }
    RestoreFiles files(dataDir, intent);
    if (intent.committed) {
        if (report) qWarning().noquote() << "finishing a restore that ended midway";
        files.rollForward();
        return RestoreRecovery::RolledForward;
    }
    if (report) qWarning().noquote() << "undoing a restore that ended midway";
    files.rollBack();
    return RestoreRecovery::RolledBack;
}

// Whether an opened copy is a database of the program: empty, or the refusal.
QString checkCopy(db::Connection& c, bool year) {
    if (c.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok"))
        return texts::kRestoreWrongKey;
    static const QStringList yearTables = {"xtglb", "GridSet", "Reportset", "Report", "ckglb", "spxxb",
                                           "ckglb_mx", "wldwb", "cgb", "cgb_mx", "xsb", "pdb"};
    static const QStringList accountTables = {"czyb", "CountInfo", "edition"};
    for (const QString& t : year ? yearTables : accountTables)
        if (c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), {t})
                .toInt() == 0)
            return texts::kRestoreNotOurs;
    if (!year && c.scalar(QStringLiteral("SELECT count(*) FROM czyb WHERE user=?"), {QStringLiteral("system")})
                         .toInt() == 0)
        return texts::kRestoreNotOurs;
    return QString();
}

RestoreResult result(RestoreResult::Status s, const QString& message, const QString& reason = {}) {
    RestoreResult r;
    r.status = s;
    r.message = message;
    r.reason = reason;
    if (!reason.isEmpty()) qWarning().noquote() << "restore failed:" << reason;
    return r;
}

}  // namespace

void setRestoreStepHook(RestoreStepHook hook) { hookSlot() = std::move(hook); }

QString restoreIntentFileName() { return QStringLiteral("~restore-operation.json"); }

QByteArray RestoreIntent::toJson() const {
    QJsonArray reps;
    for (const Replace& r : replaces)
        reps.append(QJsonObject{{"file", r.file}, {"incoming", r.incoming}, {"kept", r.kept}, {"keptPart", r.keptPart}});
    const QJsonObject o{{"operation", QStringLiteral("restore")},
                        {"replaces", reps},
                        {"temps", QJsonArray::fromStringList(temps)},
                        {"committed", committed},
                        {"whole", true}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

bool RestoreIntent::fromJson(const QByteArray& json) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    if (!o.value(QLatin1String("whole")).toBool()) return false;
    const auto invalid = [](const QString& what) { return db::DbError(QStringLiteral("恢复操作记录无效: ") + what); };
    if (o.value(QLatin1String("operation")).toString() != QLatin1String("restore"))
        throw invalid(o.value(QLatin1String("operation")).toString());
    replaces.clear();
    for (const QJsonValue& v : o.value(QLatin1String("replaces")).toArray()) {
        const QJsonObject r = v.toObject();
        Replace rep{r.value(QLatin1String("file")).toString(), r.value(QLatin1String("incoming")).toString(),
                    r.value(QLatin1String("kept")).toString(), r.value(QLatin1String("keptPart")).toString()};
        if (!isPairFile(rep.file)) throw invalid(rep.file);
        for (const QString& t : {rep.incoming, rep.keptPart})
            if (!isTemporary(t)) throw invalid(t);
        if (!rep.kept.isEmpty() && !isTemporary(rep.kept)) throw invalid(rep.kept);
        replaces.append(rep);
    }
    temps.clear();
    for (const QJsonValue& v : o.value(QLatin1String("temps")).toArray()) {
        const QString t = v.toString();
        if (!isTemporary(t)) throw invalid(t);
        temps.append(t);
    }
    if (temps.isEmpty()) throw invalid(QStringLiteral("temps"));
    committed = o.value(QLatin1String("committed")).toBool();
    return true;
}

RestoreRecovery recoverRestore(const QString& dataDir) {
    if (!QFileInfo::exists(QDir(dataDir).filePath(restoreIntentFileName()))) return RestoreRecovery::Nothing;
    db::Connection account = db::Connection::open(QDir(dataDir).filePath(kAccountFile));
    try {
        db::Transaction lock(account, db::TxMode::Write);
        return recoverUnderLock(dataDir, true);
    } catch (const db::DbError& e) {
        // A restore of another running copy holds the lock all along; it settles its own files.
        if ((e.code() & 0xff) == kSqliteBusy && !account.inTransaction()) return RestoreRecovery::Busy;
        throw;
    }
}

RestoreResult Restore::run(const QString& backupFile) const {
    using Status = RestoreResult::Status;
    const QString source = backupFile.trimmed();
    if (source.isEmpty()) return result(Status::Refused, texts::kRestoreNoFile);
    if (!QFileInfo(source).isFile()) return result(Status::Refused, texts::kRestoreMissing);
    if (!QFileInfo(companionOf(source)).isFile()) return result(Status::Refused, texts::kRestoreHalfPair);

    const QDir dir(m_dir);
    const QString yearPath = dir.filePath(kYearFile);
    const QString accountPath = dir.filePath(kAccountFile);
    std::optional<db::Connection> account;
    std::optional<db::Transaction> lock;
    std::optional<RestoreFiles> files;
    try {
        // A year operation or a restore that ended midway is settled first.
        app::recoverYearOperation(m_dir);
        // The write transaction on Account.mdb is held until the pair is settled: no year
        // operation, restore or recovery of another running copy runs meanwhile.
        account.emplace(db::Connection::open(accountPath));
        lock.emplace(*account, db::TxMode::Write);
        recoverUnderLock(m_dir, true);

        const auto temp = [&](const char* stem) {
            return QFileInfo(db::files::tempName(m_dir, QLatin1String(stem))).fileName();
        };
        RestoreIntent intent;
        const bool hasYear = QFileInfo::exists(yearPath);
        intent.replaces = {{kYearFile, temp("restore"), hasYear ? temp("keep") : QString(), temp("keep")},
                           {kAccountFile, temp("restore"), temp("keep"), temp("keep")}};
        intent.temps = {intent.replaces[0].incoming + QStringLiteral("-journal"),
                        intent.replaces[1].incoming + QStringLiteral("-journal"), temp("record")};
        files.emplace(m_dir, intent);
        files->begin();
    } catch (const std::exception& e) {
        return result(Status::Failed, masterdata::failureText(reasonOf(e)), reasonOf(e));
    }

    const RestoreIntent::Replace year = files->intent().replaces[0];
    const RestoreIntent::Replace acct = files->intent().replaces[1];
    // The current files are held open from before this process locks them, and the guard and
    // the restored copies are locked, so that no other running copy writes into either pair
    // until it is settled.
    std::optional<db::files::HeldFile> heldYear;
    std::optional<db::files::HeldFile> heldAccount;
    std::optional<db::Connection> guard;
    std::optional<db::Connection> inYear;
    std::optional<db::Connection> inAccount;
    QString refusal;
    QString reason;
    bool committed = false;
    try {
        step(QStringLiteral("copy"));
        db::files::writeCopy(source, files->path(year.incoming));
        db::files::writeCopy(companionOf(source), files->path(acct.incoming));

        step(QStringLiteral("check"));
        const auto openCopy = [&](const QString& name, std::optional<db::Connection>& into, bool isYear) {
            if (!refusal.isEmpty()) return;
            try {
                into.emplace(db::Connection::open(files->path(name)));
            } catch (const db::DbError& e) {
                if (!e.isWrongKeyOrDamaged()) throw;
                refusal = texts::kRestoreWrongKey;
                return;
            }
            refusal = checkCopy(*into, isYear);
        };
        openCopy(year.incoming, inYear, true);
        openCopy(acct.incoming, inAccount, false);

        if (refusal.isEmpty()) {
            if (!year.kept.isEmpty()) heldYear.emplace(yearPath);
            heldAccount.emplace(accountPath);
            if (!year.kept.isEmpty()) {
                guard.emplace(db::Connection::open(yearPath));
                guard->beginWrite();
            }
            inYear->beginWrite();
            inAccount->beginWrite();

            step(QStringLiteral("replace"));
            files->install(0, heldYear ? &*heldYear : nullptr);
            step(QStringLiteral("replace"));
            files->install(1, &*heldAccount);

            step(QStringLiteral("commit"));
            files->markCommitted();
            committed = true;
        }
    } catch (const std::exception& e) {
        reason = reasonOf(e);
    }

    bool whole = true;
    if (!committed) {
        // Under the locks: the previous pair back, the copies and the record removed.
        try {
            files->rollBack();
        } catch (const std::exception& e) {
            whole = false;
            reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + reasonOf(e);
        }
    }
    for (std::optional<db::Connection>* c : {&guard, &inYear, &inAccount}) {
        if (*c) (*c)->rollback();
        c->reset();
    }
    lock.reset();
    account.reset();
    // Handles of replaced files are not reused; the held handles close after every lock ended.
    db::Connection::closePool(yearPath);
    db::Connection::closePool(accountPath);
    heldYear.reset();
    heldAccount.reset();

    if (committed) {
        // Tests stop here to leave a committed restore to the recovery; nothing fails now.
        try {
            step(QStringLiteral("committed"));
        } catch (...) {
        }
        try {
            files->rollForward();
        } catch (const std::exception& e) {
            qWarning().noquote() << "restore done, left to the recovery:" << reasonOf(e);
        }
        return result(Status::Done, texts::kRestoreDone);
    }
    if (!refusal.isEmpty() && reason.isEmpty()) return result(Status::Refused, refusal);
    RestoreResult r = result(Status::Failed, masterdata::failureText(reason), reason);
    // Files that could not be put back are left to the next start, which mends them.
    r.endsProgram = !whole;
    return r;
}

}  // namespace admin
