#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "documents/engine/Document.h"

namespace db {
class Connection;
}

// The checks a save runs before it writes, in their order, each with its message: the steps
// are data built from the kind's row (its counterpart, line sets and warehouse fields).
namespace documents {

struct DjKind;

enum class CheckId {
    CounterpartChosen,  // counterpart text blank or no id kept
    CounterpartExists,  // no counterpart row with the kept id, the trimmed name and the filter
    Lines,              // a line set without lines
    Number,             // number blank
    HandlerChosen,      // handler combo blank
    WarehouseChosen,    // a warehouse combo blank
    HandlerExists,      // no ygxxb row with the kept id
    WarehouseExists,    // no ckglb row with the kept id
    GoodsTable,         // spxxb empty
    LineGoods,          // the first line whose goods id is no spxxb row
};

// What the window does besides showing the message.
enum class Fix {
    None,
    ClearCounterpart,  // empty the counterpart field, focus to its picker button
    RestoreNumber,     // the number box gets back the generated number
};

struct CheckStep {
    CheckId id;
    int index = 0;        // the line set or warehouse field the step covers
    QString message;
    QString focusObject;  // the control that takes the focus; empty: none
    Fix fix = Fix::None;
    bool readsDatabase = false;
};

struct Refusal {
    CheckId check;
    int index = 0;
    QString message;
    QString focusObject;
    Fix fix = Fix::None;
};

class DocValidator {
public:
    explicit DocValidator(const DjKind& kind);

    const QVector<CheckStep>& steps() const { return m_steps; }

    // Runs every step in order; the first that refuses ends the checks. A check query that
    // fails counts as "not found".
    std::optional<Refusal> validate(db::Connection& c, const Document& doc) const;
    // The checks of stored rows (counterpart, handler, warehouses) again, on the save's own
    // connection inside its transaction.
    std::optional<Refusal> recheckStored(db::Connection& c, const Document& doc) const;

private:
    bool passes(db::Connection& c, const CheckStep& step, const Document& doc) const;
    const DjKind& m_kind;
    QVector<CheckStep> m_steps;
};

}  // namespace documents
