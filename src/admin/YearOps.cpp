/*
 * Builds the result values of the year operations, runs the step hook, and takes the hold that a
 * close or reopen works under. The hold needs takeFolder before lockAccount, because the recovery
 * in lockAccount may move or remove files in the folder. takeFolder reports a failure by its
 * return value, lockAccount by throwing.
 */
#include "admin/YearOps.h"

#include <QDir>
#include <QtDebug>

#include "admin/YearOpsSupport.h"
#include "db/DbError.h"

namespace admin {

namespace {
YearStepHook& hookSlot() {
    static YearStepHook hook;
    return hook;
}
}  // namespace

void setYearStepHook(YearStepHook hook) { hookSlot() = std::move(hook); }

namespace yearops {

void step(const QString& name) {
    // An empty std::function tests false, so a step does nothing while no hook is set.
    if (hookSlot()) hookSlot()(name);
}

YearResult refused(const QString& message) {
    YearResult r;
    r.status = YearResult::Status::Refused;
    r.message = message;
    return r;
}

YearResult failed(const QString& message, const QString& reason, bool endsProgram) {
    YearResult r;
    r.status = YearResult::Status::Failed;
    r.message = db::failureText(reason, message);
    r.reason = reason;
    r.endsProgram = endsProgram;
    if (!reason.isEmpty()) qWarning().noquote() << "year operation failed:" << reason;
    return r;
}

bool YearHold::takeFolder(const QString& dataDir, QString& reason) {
    try {
        alone.emplace(dataDir);
        return true;
    } catch (const std::exception& e) {
        reason = db::failureReason(e);
        return false;
    }
}

void YearHold::lockAccount(const QString& dataDir) {
    // The transaction runs on this connection, so the connection comes first; recovery needs the
    // lock and comes last.
    account.emplace(db::Connection::open(QDir(dataDir).filePath(QStringLiteral("Account.mdb"))));
    lock.emplace(*account, db::TxMode::Write);
    recoverUnderLock(dataDir, *account);
}

YearResult done(const QString& message) {
    YearResult r;
    r.status = YearResult::Status::Done;
    r.message = message;
    r.endsProgram = true;
    return r;
}

}  // namespace yearops

}  // namespace admin
