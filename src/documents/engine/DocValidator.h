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

// What a line editor holds when its "确定(&O)" is pressed.
struct LineEntry {
    QString goodsText;            // the goods name box (the count: its goods field) as shown
    std::optional<qint64> spid;   // the goods item chosen for the line
    QString chosenName;           // that item's name as the choice wrote it into the box
    QString quantityText;         // the quantity box (the count: the counted quantity)
    QString priceText;            // the unit price box; not read in a set without price
};

enum class LineCheckId {
    GoodsChosen,   // the name blank
    GoodsMatches,  // a name without a chosen goods item, or another item's name
    Quantity,      // the quantity no number
    Price,         // the unit price no number
    Duplicate,     // "Add": the goods item already stands on a line of the set
};

struct LineRefusal {
    LineCheckId check;
    QString message;
    QString focusObject;       // the box that takes the focus
    bool clearsEntry = false;  // the boxes and the chosen goods item are emptied
};

class DocValidator {
public:
    explicit DocValidator(const DjKind& kind);

    const QVector<CheckStep>& steps() const { return m_steps; }

    // Runs every step in order; the first that refuses ends the checks. Throws DbError when a
    // check query cannot run.
    std::optional<Refusal> validate(db::Connection& c, const Document& doc) const;
    // The checks of stored rows (counterpart, handler, warehouses) again, on the save's own
    // connection inside its transaction.
    std::optional<Refusal> recheckStored(db::Connection& c, const Document& doc) const;

    // The checks of a line editor's OK for line set `set`, in order: a goods name, for the kinds
    // that require it the chosen goods item behind the name (a name typed without a choice, or
    // over another item's, is refused with "请选择货品！"), the quantity, the unit price where
    // the set has one, and in "Add" the goods item already on a line of the set where the kind
    // refuses the same goods twice. Numbers are read as shown, separators included; 0 and
    // negative numbers pass. Nothing when the line may be written.
    static std::optional<LineRefusal> checkLine(const DjKind& kind, int set, Mode mode,
                                                const LineEntry& entry, const QVector<DocLine>& lines);
    // The line buttons of a kind that reads from its warehouse (the count's book quantities)
    // need a chosen warehouse: its text and a warehouse id, not the 0 of "新增仓库...". The
    // message that refuses, or nothing.
    static std::optional<QString> checkLineButtons(const DjKind& kind, const DocHeader& header);

private:
    bool passes(db::Connection& c, const CheckStep& step, const Document& doc) const;
    const DjKind& m_kind;
    QVector<CheckStep> m_steps;
};

}  // namespace documents
