#pragma once
#include <QString>

#include <utility>

#include "db/DbError.h"

// The result of every save, delete and move: what happened, the text to show and the control
// that takes the focus. Windows handle it alike whatever wrote: show `message` when it is not
// empty, put the focus into `focus` when it is not empty.
namespace core {

enum class Status {
    Done,
    Refused,   // a check refused; nothing written
    Gone,      // the record was deleted by another user meanwhile
    ReadOnly,  // closed-year session: nothing is written
    Failed,    // the database refused; `reason` tells why
};

struct Outcome {
    Status status = Status::Failed;
    QString message;  // the text to show; empty: nothing is shown
    QString focus;    // objectName (or column) of the control that takes the focus; empty: unchanged
    QString reason;   // the database's text (Failed)

    bool ok() const { return status == Status::Done; }

    static Outcome done(const QString& message = {}) { return {Status::Done, message, {}, {}}; }
    static Outcome refused(const QString& message, const QString& focus = {}) {
        return {Status::Refused, message, focus, {}};
    }
    static Outcome gone(const QString& message = {}) { return {Status::Gone, message, {}, {}}; }
    static Outcome readOnly(const QString& message = {}) { return {Status::ReadOnly, message, {}, {}}; }
    // "操作失败！" and the reason, made one line; the reason is kept.
    static Outcome failed(const QString& reason) {
        return {Status::Failed, db::failureText(reason), {}, reason};
    }
};

// An outcome with what the write hands back (stored row, id, form, ...): the payload's fields sit
// beside the outcome's. Any Outcome converts, with an empty payload.
template <class Payload>
struct OutcomeOf : Outcome, Payload {
    OutcomeOf() = default;
    OutcomeOf(Outcome o, Payload p = {}) : Outcome(std::move(o)), Payload(std::move(p)) {}

    static OutcomeOf done(const QString& message = {}) { return Outcome::done(message); }
    static OutcomeOf refused(const QString& message, const QString& focus = {}) {
        return Outcome::refused(message, focus);
    }
    static OutcomeOf gone(const QString& message = {}) { return Outcome::gone(message); }
    static OutcomeOf readOnly(const QString& message = {}) { return Outcome::readOnly(message); }
    static OutcomeOf failed(const QString& reason) { return Outcome::failed(reason); }
};

// The payload of a write that hands back the id of the row it wrote.
struct RowId {
    qint64 id = 0;
};
using IdOutcome = OutcomeOf<RowId>;

}  // namespace core
