#include "admin/YearRecovery.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariant>
#include <QtDebug>
#include <optional>

#include "admin/YearOpsSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"
#include "db/FolderUse.h"

namespace admin {

namespace yearops {

namespace {

bool isYearFile(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^(qh_ckgl|bak[0-9]{1,6})\\.mdb$"));
    return re.match(name).hasMatch();
}

}  // namespace

QString intentFileName() { return QStringLiteral("~year-operation.json"); }

QByteArray Intent::toJson() const {
    const QJsonObject o{{"operation", operation},
                        {"countInfoRow", countInfoRow},
                        {"committedBz", committedBz},
                        {"committedArchive", committedArchive},
                        {"replaces", db::files::swapsToJson(replaces)},
                        {"temps", QJsonArray::fromStringList(temps)},
                        {"whole", true}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

bool Intent::fromJson(const QByteArray& json) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
    const QJsonObject o = doc.object();
    if (!o.value(QLatin1String("whole")).toBool()) return false;

    const auto invalid = [](const QString& what) {
        return db::DbError(QStringLiteral("年度操作记录无效: ") + what);
    };
    operation = o.value(QLatin1String("operation")).toString();
    if (operation != QLatin1String("close") && operation != QLatin1String("reopen")) throw invalid(operation);
    countInfoRow = o.value(QLatin1String("countInfoRow")).toInteger();
    committedBz = o.value(QLatin1String("committedBz")).toInt();
    committedArchive = o.value(QLatin1String("committedArchive")).toString();
    if (!committedArchive.isEmpty() && !isYearFile(committedArchive)) throw invalid(committedArchive);
    replaces = db::files::swapsFromJson(o.value(QLatin1String("replaces")).toArray(), isYearFile, invalid);
    temps = db::files::temporariesFromJson(o.value(QLatin1String("temps")).toArray(), invalid);
    return true;
}

YearFiles::YearFiles(QString dataDir, Intent intent)
    : m_files(std::move(dataDir), intentFileName(), step), m_intent(std::move(intent)) {}

QString YearFiles::path(const QString& name) const { return m_files.path(name); }

void YearFiles::begin() { m_files.writeRecord(m_intent.toJson()); }

void YearFiles::install(int i, const db::files::HeldFile* held) { m_files.install(m_intent.replaces.at(i), held); }

bool YearFiles::committed(db::Connection& account) const {
    db::Recordset row = account.query(QStringLiteral("SELECT bz, BakDataName FROM CountInfo WHERE rowid=?"),
                                      {m_intent.countInfoRow});
    if (row.recordCount() == 0) return false;
    const QVariant bz = row.value(QStringLiteral("bz"));
    return !bz.isNull() && bz.toInt() == m_intent.committedBz &&
           row.text(QStringLiteral("BakDataName")) == m_intent.committedArchive;
}

void YearFiles::rollBack(bool removeRecord) {
    m_files.putBack(m_intent.replaces);
    m_files.removeTemporaries(m_intent.replaces, m_intent.temps);
    if (removeRecord) m_files.removeRecord();
}

void YearFiles::rollForward() {
    // The CountInfo change is committed after every replace, so the new files are in place.
    m_files.removeTemporaries(m_intent.replaces, m_intent.temps);
    m_files.removeRecord();
}

YearRecovery recoverUnderLock(const QString& dataDir, db::Connection& account, bool report) {
    Intent intent;
    switch (db::files::readWholeRecord(dataDir, intentFileName(),
                                       [&](const QByteArray& json) { return intent.fromJson(json); })) {
    case db::files::RecordRead::None: return YearRecovery::Nothing;
    case db::files::RecordRead::Dropped:
        if (report) qWarning().noquote() << "dropped an unfinished year operation record";
        return YearRecovery::RolledBack;
    case db::files::RecordRead::Whole: break;
    }
    // The operation's own change of Account.mdb, if it was not committed, was rolled back when
    // the lock was taken; a journal left without it was never made hot and goes with the rest.
    db::files::removeIfPresent(account.path() + QStringLiteral("-journal"));
    YearFiles files(dataDir, intent);
    if (files.committed(account)) {
        if (report) qWarning().noquote() << "finishing a year" << intent.operation << "that ended midway";
        files.rollForward();
        return YearRecovery::RolledForward;
    }
    if (report) qWarning().noquote() << "undoing a year" << intent.operation << "that ended midway";
    files.rollBack();
    return YearRecovery::RolledBack;
}

Settled settle(const QString& dataDir, db::Connection& account, std::optional<db::Transaction>& lock,
               YearFiles& files, bool committed, QString& reason) {
    const auto note = [&reason](const std::exception& e) {
        reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + db::failureReason(e);
    };
    Settled r;
    if (committed) {
        // Tests stop here to leave a committed operation to the recovery; nothing fails now.
        try {
            step(QStringLiteral("committed"));
        } catch (...) {
        }
    } else if (lock && !lock->done()) {
        // Not committed: the old files go back while the lock is held.
        try {
            files.rollBack(false);
            r.whole = true;
        } catch (const std::exception& e) {
            note(e);
        }
    }
    // The rest (the intent, a journal, what the rollback could not do) as a recovery does it,
    // under a lock that holds no change.
    try {
        lock.reset();
        lock.emplace(account, db::TxMode::Write);
        committed = recoverUnderLock(dataDir, account, false) == YearRecovery::RolledForward || committed;
        lock.reset();
        r.whole = true;
    } catch (const std::exception& e) {
        note(e);
        lock.reset();
    }
    r.committed = committed;
    if (committed) r.whole = true;  // the new files are in place before the commit
    if (!reason.isEmpty() && committed)
        qWarning().noquote() << "year operation done, left to the recovery:" << reason;
    return r;
}

}  // namespace yearops

YearRecovery recoverYearOperation(const QString& dataDir) {
    if (!QFileInfo::exists(QDir(dataDir).filePath(yearops::intentFileName()))) return YearRecovery::Nothing;
    // Files are put back or removed only while no other running copy uses the folder.
    std::optional<db::FolderUse::Alone> alone;
    try {
        alone.emplace(dataDir);
    } catch (const db::DbError& e) {
        if (e.isBusy()) return YearRecovery::Busy;
        throw;
    }
    db::Connection account = db::Connection::open(QDir(dataDir).filePath(QStringLiteral("Account.mdb")));
    try {
        db::Transaction lock(account, db::TxMode::Write);
        return yearops::recoverUnderLock(dataDir, account);
    } catch (const db::DbError& e) {
        // A running operation of another copy holds the lock all along; it settles its own files.
        if (e.isBusy() && !account.inTransaction()) return YearRecovery::Busy;
        throw;
    }
}

}  // namespace admin
