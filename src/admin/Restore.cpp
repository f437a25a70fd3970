#include "admin/Restore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>
#include <optional>

#include "admin/Backup.h"
#include "admin/YearRecovery.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/FileSwap.h"
#include "db/FolderUse.h"

namespace admin {

namespace {

const QString kYearFile = QStringLiteral("qh_ckgl.mdb");
const QString kAccountFile = QStringLiteral("Account.mdb");

RestoreStepHook& hookSlot() {
    static RestoreStepHook hook;
    return hook;
}

void step(const QString& name) {
    if (hookSlot()) hookSlot()(name);
}

bool isPairFile(const QString& name) { return name == kYearFile || name == kAccountFile; }

// The data folder's files of one restore, under a write transaction on Account.mdb.
class RestoreFiles {
public:
    RestoreFiles(QString dir, RestoreIntent intent)
        : m_files(std::move(dir), restoreIntentFileName(), step), m_intent(std::move(intent)) {}

    QString path(const QString& name) const { return m_files.path(name); }
    const RestoreIntent& intent() const { return m_intent; }

    void begin() { m_files.writeRecord(m_intent.toJson()); }

    // Keeps the current file of replaces[i] aside and renames the restored copy in its place.
    // `held` is a handle of the current file opened before this process locked it.
    void install(int i, const db::files::HeldFile* held) { m_files.install(m_intent.replaces.at(i), held); }

    // The record rewritten as committed, by rename: it is either the old one or the new one.
    void markCommitted() {
        RestoreIntent done = m_intent;
        done.committed = true;
        const QString part = path(m_intent.temps.last());
        db::files::writeNew(part, done.toJson());
        db::files::replace(part, path(restoreIntentFileName()));
        db::files::syncFolder(m_files.dir());
        m_intent = done;
    }

    // Back to the previous pair, then the temporary files and the record go. Can be repeated
    // after a failure or a kill midway.
    void rollBack() {
        m_files.putBack(m_intent.replaces);
        rollForward();
    }

    // The restored pair is in place before the commit: the previous one and the rest go.
    void rollForward() {
        m_files.removeTemporaries(m_intent.replaces, m_intent.temps);
        m_files.removeRecord();
    }

private:
    db::files::SwapFiles m_files;
    RestoreIntent m_intent;
};

// Settles a restore record under the caller's write transaction on Account.mdb.
RestoreRecovery recoverUnderLock(const QString& dataDir, bool report) {
    RestoreIntent intent;
    switch (db::files::readWholeRecord(dataDir, restoreIntentFileName(),
                                       [&](const QByteArray& json) { return intent.fromJson(json); })) {
    case db::files::RecordRead::None: return RestoreRecovery::Nothing;
    case db::files::RecordRead::Dropped:
        if (report) qWarning().noquote() << "dropped an unfinished restore record";
        return RestoreRecovery::RolledBack;
    case db::files::RecordRead::Whole: break;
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

// Whether the two copies were written by one backup: both carry its stamp. Pairs of earlier
// versions carry none; of those, a pair whose files disagree on the state of the years (the
// year database started exactly when the latest accounting year is open) is refused, as it
// holds files of backups on either side of a year-end close, system start or initialisation.
QString checkPair(db::Connection& year, db::Connection& account) {
    const qint64 stamp = year.scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
    if (stamp != account.scalar(QStringLiteral("PRAGMA user_version")).toLongLong()) return texts::kRestoreMixedPair;
    if (stamp != 0) return QString();
    const QVariant qybz = year.scalar(QStringLiteral("SELECT qybz FROM xtglb ORDER BY rowid LIMIT 1"));
    const bool started = !qybz.isNull() && qybz.toInt() != 0;
    db::Recordset latest = account.query(
        QStringLiteral("SELECT bz FROM CountInfo ORDER BY year DESC, rowid DESC LIMIT 1"));
    const bool yearOpen = latest.recordCount() > 0 && latest.value(QStringLiteral("bz")).toInt() != 1;
    return started == yearOpen ? QString() : texts::kRestoreMixedPair;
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
    const QJsonObject o{{"operation", QStringLiteral("restore")},
                        {"replaces", db::files::swapsToJson(replaces)},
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
    replaces = db::files::swapsFromJson(o.value(QLatin1String("replaces")).toArray(), isPairFile, invalid);
    temps = db::files::temporariesFromJson(o.value(QLatin1String("temps")).toArray(), invalid);
    if (temps.isEmpty()) throw invalid(QStringLiteral("temps"));
    committed = o.value(QLatin1String("committed")).toBool();
    return true;
}

RestoreRecovery recoverRestore(const QString& dataDir) {
    if (!QFileInfo::exists(QDir(dataDir).filePath(restoreIntentFileName()))) return RestoreRecovery::Nothing;
    // Files are put back or removed only while no other running copy uses the folder.
    std::optional<db::FolderUse::Alone> alone;
    try {
        alone.emplace(dataDir);
    } catch (const db::DbError& e) {
        if (e.isBusy()) return RestoreRecovery::Busy;
        throw;
    }
    db::Connection account = db::Connection::open(QDir(dataDir).filePath(kAccountFile));
    try {
        db::Transaction lock(account, db::TxMode::Write);
        return recoverUnderLock(dataDir, true);
    } catch (const db::DbError& e) {
        // A restore of another running copy holds the lock all along; it settles its own files.
        if (e.isBusy() && !account.inTransaction()) return RestoreRecovery::Busy;
        throw;
    }
}

RestoreResult Restore::run(const QString& backupFile) const {
    using Status = RestoreResult::Status;
    const QString source = backupFile.trimmed();
    if (source.isEmpty()) return result(Status::Refused, texts::kRestoreNoFile);
    try {
        // The pair is whole first, if a backup of it ended midway; one running now, or a folder
        // that cannot be written, leaves the pair to the check of its stamps.
        recoverBackup(source);
    } catch (const std::exception& e) {
        qWarning().noquote() << "backup pair left as it is:" << db::failureReason(e);
    }
    if (!QFileInfo(source).isFile()) return result(Status::Refused, texts::kRestoreMissing);
    if (!QFileInfo(companionOf(source)).isFile()) return result(Status::Refused, texts::kRestoreHalfPair);

    // Only while no other running copy uses the data folder, before anything is changed.
    std::optional<db::FolderUse::Alone> alone;
    try {
        alone.emplace(m_dir);
    } catch (const std::exception& e) {
        return result(Status::Failed, db::failureText(db::failureReason(e)), db::failureReason(e));
    }
    const QDir dir(m_dir);
    const QString yearPath = dir.filePath(kYearFile);
    const QString accountPath = dir.filePath(kAccountFile);
    std::optional<db::Connection> account;
    std::optional<db::Transaction> lock;
    std::optional<RestoreFiles> files;
    try {
        // A year operation or a restore that ended midway is settled first.
        admin::recoverYearOperation(m_dir);
        // The write transaction on Account.mdb is held until the pair is settled: no year
        // operation, restore or recovery of another running copy runs meanwhile.
        account.emplace(db::Connection::open(accountPath));
        lock.emplace(*account, db::TxMode::Write);
        recoverUnderLock(m_dir, true);

        const auto temp = [&](const char* stem) { return db::files::tempFileName(m_dir, QLatin1String(stem)); };
        RestoreIntent intent;
        const bool hasYear = QFileInfo::exists(yearPath);
        intent.replaces = {{kYearFile, temp("restore"), hasYear ? temp("keep") : QString(), temp("keep")},
                           {kAccountFile, temp("restore"), temp("keep"), temp("keep")}};
        intent.temps = {intent.replaces[0].incoming + QStringLiteral("-journal"),
                        intent.replaces[1].incoming + QStringLiteral("-journal"), temp("record")};
        files.emplace(m_dir, intent);
        files->begin();
    } catch (const std::exception& e) {
        return result(Status::Failed, db::failureText(db::failureReason(e)), db::failureReason(e));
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
    // The locks on the three, ended before their connections.
    std::optional<db::Transaction> guardTx, inYearTx, inAccountTx;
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
        if (refusal.isEmpty()) refusal = checkPair(*inYear, *inAccount);

        if (refusal.isEmpty()) {
            if (!year.kept.isEmpty()) heldYear.emplace(yearPath);
            heldAccount.emplace(accountPath);
            if (!year.kept.isEmpty()) {
                guard.emplace(db::Connection::open(yearPath));
                guardTx.emplace(*guard, db::TxMode::Write);
            }
            inYearTx.emplace(*inYear, db::TxMode::Write);
            inAccountTx.emplace(*inAccount, db::TxMode::Write);

            step(QStringLiteral("replace"));
            files->install(0, heldYear ? &*heldYear : nullptr);
            step(QStringLiteral("replace"));
            files->install(1, &*heldAccount);

            step(QStringLiteral("commit"));
            files->markCommitted();
            committed = true;
        }
    } catch (const std::exception& e) {
        reason = db::failureReason(e);
    }

    bool whole = true;
    if (!committed) {
        // Under the locks: the previous pair back, the copies and the record removed.
        try {
            files->rollBack();
        } catch (const std::exception& e) {
            whole = false;
            reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + db::failureReason(e);
        }
    }
    for (std::optional<db::Transaction>* t : {&guardTx, &inYearTx, &inAccountTx}) t->reset();
    for (std::optional<db::Connection>* c : {&guard, &inYear, &inAccount}) c->reset();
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
            qWarning().noquote() << "restore done, left to the recovery:" << db::failureReason(e);
        }
        return result(Status::Done, texts::kRestoreDone);
    }
    if (!refusal.isEmpty() && reason.isEmpty()) return result(Status::Refused, refusal);
    RestoreResult r = result(Status::Failed, db::failureText(reason), reason);
    // Files that could not be put back are left to the next start, which mends them.
    r.endsProgram = !whole;
    return r;
}

}  // namespace admin
