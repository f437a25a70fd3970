#include "admin/YearOps.h"

#include <QtDebug>

#include "admin/YearOpsSupport.h"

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
    r.message = message + reason.simplified();
    r.reason = reason;
    r.endsProgram = endsProgram;
    if (!reason.isEmpty()) qWarning().noquote() << "year operation failed:" << reason;
    return r;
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
