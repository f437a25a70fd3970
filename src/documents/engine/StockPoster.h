#pragma once
#include <QString>
#include <optional>

#include "documents/engine/AvgPrice.h"
#include "documents/engine/Document.h"

namespace db {
class Transaction;
}

// Stock posting of a saved document (KcPost), its reversal (DjReverse) and the undo before an
// edited document is saved again (UndoBeforeEdit). Each posting shape has its poster; all run
// in the caller's transaction and write each changed row before the next line.
namespace documents {

struct DjKind;

struct PostResult {
    enum class Status { Done, GoodsMissing, WarehouseMissing };
    Status status = Status::Done;
    // GoodsMissing: "操作有误！"; WarehouseMissing: the warehouse field's none-chosen message
    QString message;
    bool ok() const { return status == Status::Done; }
};

struct ReverseResult {
    enum class Status { Done, NothingFound, Failed };
    Status status = Status::Done;
    QString message;  // Failed: the text to show after the rollback
};

// What a reversal needs besides the stored document: the amount places of the settings, for
// the lines stored without the amount their posting used.
struct PostingContext {
    PostingContext(int amountDecimals) : amountDecimals(amountDecimals) {}
    int amountDecimals;
};

class StockPoster {
public:
    virtual ~StockPoster() = default;
    // Posts the lines of the document into the goods rows and the stock rows of its warehouse,
    // each line at the amount the save set on it.
    virtual PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc) const = 0;
    // Reverses the stored posting of document `id`, from its stored lines and warehouse: each
    // line's amount is the one its posting used, where the line keeps it.
    virtual ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id,
                                  Purpose purpose, const PostingContext& ctx) const = 0;
    // The reversal for the purpose undo, then the stored lines deleted (the header stays).
    ReverseResult undoBeforeEdit(db::Transaction& tx, const DjKind& kind, qint64 id,
                                 const PostingContext& ctx) const;
};

// The receipt and issue kinds: the kind's sign and price rule, goods step for every line, then
// the warehouse step for every line. The reversal skips the goods step of a line whose goods row
// is missing (its warehouse step runs) and fails on a stored header without its warehouse.
class StandardPoster final : public StockPoster {
public:
    PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc) const override;
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                          const PostingContext& ctx) const override;
};

// Damage and overflow: the sign of the document's type (damage out, overflow in), without a
// price. Posting: the warehouse stock of every line, then the goods totals; a missing goods row
// fails the posting. Reversal: the stored type and warehouse, warehouse first, then goods; a
// stored line whose goods row is missing fails the reversal ("操作有误！").
class DamageOverflowPoster final : public StockPoster {
public:
    PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc) const override;
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                          const PostingContext& ctx) const override;
};

// Transfers move kcsl only: every line out of the from-warehouse, then into the to-warehouse.
// spxxb is never read or written, so dqsl and pjjj stay as they are.
class TransferPoster final : public StockPoster {
public:
    PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc) const override;
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                          const PostingContext& ctx) const override;
};

// Assembly: the lines of a set of sign -1 (before) are consumed, those of sign +1 (after) are
// produced at their amount, all in the one warehouse. Posting: the goods of every set in order
// (consumed lines by AvgPrice::consume, produced lines by AvgPrice::blend; a missing goods row
// fails), then the warehouse stock of every set. The undo before an edit is the exact inverse,
// so that re-saving an unchanged document leaves every quantity and price as it was: the sets
// and their lines walked backwards, produced lines by AvgPrice::unblend, consumed lines by
// AvgPrice::unconsume. The delete moves quantities only and keeps pjjj. Undo and delete skip
// the goods step of a line whose goods row is missing; its warehouse step runs.
class AssemblyPoster final : public StockPoster {
public:
    PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc) const override;
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                          const PostingContext& ctx) const override;
};

// Stock counts post nothing; the reversal only tells whether stored lines exist.
class NullPoster final : public StockPoster {
public:
    PostResult post(db::Transaction&, const DjKind&, const Document&) const override { return {}; }
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                          const PostingContext&) const override;
};

// The poster of the kind's shape.
const StockPoster* posterFor(const DjKind& kind);

}  // namespace documents
