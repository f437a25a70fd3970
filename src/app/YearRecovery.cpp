#include "app/YearRecovery.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariant>
#include <QtDebug>
#include <cerrno>

#include "app/YearOpsSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FileOps.h"

namespace app {

namespace yearops {

namespace {

constexpr int kSqliteBusy = 5;  // SQLITE_BUSY

bool isYearFile(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^(qh_ckgl|bak[0-9]{1,6})\\.mdb$"));
    return re.match(name).hasMatch();
}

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

}  // namespace

QString intentFileName() { return QStringLiteral("~year-operation.json"); }

QByteArray Intent::toJson() const {
    QJsonArray reps;
    for (const Replace& r : replaces)
        reps.append(QJsonObject{{"file", r.file}, {"incoming", r.incoming}, {"kept", r.kept},
                                {"keptPart", r.keptPart}});
    const QJsonObject o{{"operation", operation},
                        {"countInfoRow", countInfoRow},
                        {"committedBz", committedBz},
                        {"committedArchive", committedArchive},
                        {"replaces", reps},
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
    replaces.clear();
    for (const QJsonValue& v : o.value(QLatin1String("replaces")).toArray()) {
        const QJsonObject r = v.toObject();
        Replace rep{r.value(QLatin1String("file")).toString(), r.value(QLatin1String("incoming")).toString(),
                    r.value(QLatin1String("kept")).toString(), r.value(QLatin1String("keptPart")).toString()};
        if (!isYearFile(rep.file)) throw invalid(rep.file);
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
    return true;
}

QString YearFiles::path(const QString& name) const { return QDir(m_dir).filePath(name); }

void YearFiles::begin() {
    db::files::writeNew(path(intentFileName()), m_intent.toJson());
}

void YearFiles::install(int i, const db::files::HeldFile* held) {
    const Intent::Replace& r = m_intent.replaces.at(i);
    if (!r.kept.isEmpty()) {
        if (!db::files::link(path(r.file), path(r.kept))) {
            // Without hard links the old file is copied aside; only a whole copy gets the name.
            if (held)
                held->copyTo(path(r.keptPart));
            else
                db::files::writeCopy(path(r.file), path(r.keptPart));
            db::files::replace(path(r.keptPart), path(r.kept));
        }
        db::files::syncFolder(m_dir);
    }
    db::files::replace(path(r.incoming), path(r.file));
    db::files::syncFolder(m_dir);
}

bool YearFiles::committed(db::Connection& account) const {
    db::Recordset row = account.query(QStringLiteral("SELECT bz, BakDataName FROM CountInfo WHERE rowid=?"),
                                      {m_intent.countInfoRow});
    if (row.recordCount() == 0) return false;
    const QVariant bz = row.value(QStringLiteral("bz"));
    return !bz.isNull() && bz.toInt() == m_intent.committedBz &&
           row.text(QStringLiteral("BakDataName")) == m_intent.committedArchive;
}

void YearFiles::rollBack(bool removeRecord) {
    for (qsizetype i = m_intent.replaces.size() - 1; i >= 0; --i) {
        const Intent::Replace& r = m_intent.replaces.at(i);
        step(QStringLiteral("recover"));
        if (r.kept.isEmpty()) {
            // There was no old file: whatever has that name is the new one.
            removeIfPresent(path(r.file));
        } else if (QFileInfo::exists(path(r.kept))) {
            // The old file is kept aside until it is back; a kept name without a replace
            // (both names of one file) is just removed.
            db::files::replace(path(r.kept), path(r.file));
            removeIfPresent(path(r.kept));
        }
        // Without a kept file the old file was never moved, or is back already.
    }
    db::files::syncFolder(m_dir);
    removeTemporaries();
    if (removeRecord) removeIntent();
}

void YearFiles::rollForward() {
    // The CountInfo change is committed after every replace, so the new files are in place.
    removeTemporaries();
    removeIntent();
}

void YearFiles::removeTemporaries() {
    QStringList names = m_intent.temps;
    for (const Intent::Replace& r : m_intent.replaces) names << r.incoming << r.keptPart << r.kept;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        step(QStringLiteral("recover"));
        removeIfPresent(path(name));
    }
}

void YearFiles::removeIntent() {
    removeIfPresent(path(intentFileName()));
    db::files::syncFolder(m_dir);
}

YearRecovery recoverUnderLock(const QString& dataDir, db::Connection& account, bool report) {
    const QString intentPath = QDir(dataDir).filePath(intentFileName());
    if (!QFileInfo::exists(intentPath)) return YearRecovery::Nothing;
    QFile f(intentPath);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("无法读取文件: ") + intentPath);
    const QByteArray json = f.readAll();
    f.close();

    Intent intent;
    if (!intent.fromJson(json)) {
        // Not whole: the operation ended while writing it, before it had created any file.
        if (report) qWarning().noquote() << "dropping an unfinished year operation record";
        removeIfPresent(intentPath);
        db::files::syncFolder(dataDir);
        return YearRecovery::RolledBack;
    }
    // The operation's own change of Account.mdb, if it was not committed, was rolled back when
    // the lock was taken; a journal left without it was never made hot and goes with the rest.
    removeIfPresent(account.path() + QStringLiteral("-journal"));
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

QString reasonOf(const std::exception& e) {
    const auto* dbe = dynamic_cast<const db::DbError*>(&e);
    return dbe ? dbe->message() : QString::fromUtf8(e.what());
}

Settled settle(const QString& dataDir, db::Connection& account, YearFiles& files, bool committed,
               QString& reason) {
    const auto note = [&reason](const std::exception& e) {
        reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + reasonOf(e);
    };
    Settled r;
    if (committed) {
        // Tests stop here to leave a committed operation to the recovery; nothing fails now.
        try {
            step(QStringLiteral("committed"));
        } catch (...) {
        }
    } else if (account.inTransaction()) {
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
        account.rollback();
        account.beginWrite();
        committed = recoverUnderLock(dataDir, account, false) == YearRecovery::RolledForward || committed;
        account.rollback();
        r.whole = true;
    } catch (const std::exception& e) {
        note(e);
        account.rollback();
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
    db::Connection account = db::Connection::open(QDir(dataDir).filePath(QStringLiteral("Account.mdb")));
    try {
        db::Transaction lock(account, db::TxMode::Write);
        return yearops::recoverUnderLock(dataDir, account);
    } catch (const db::DbError& e) {
        // A running operation of another copy holds the lock all along; it settles its own files.
        if ((e.code() & 0xff) == yearops::kSqliteBusy && !account.inTransaction()) return YearRecovery::Busy;
        throw;
    }
}

}  // namespace app
