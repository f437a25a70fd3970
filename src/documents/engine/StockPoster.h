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
    enum class Status { Done, GoodsMissing };
    Status status = Status::Done;
    QString message;  // "操作有误！" when a line's goods row is missing
    bool ok() const { return status == Status::Done; }
};

struct ReverseResult {
    enum class Status { Done, NothingFound, Failed };
    Status status = Status::Done;
    QString message;  // Failed: the text to show after the rollback
};

struct PostingContext {
    int amountDecimals = 2;  // the amount places the line amounts are rounded to
};

class StockPoster {
public:
    virtual ~StockPoster() = default;
    // Posts the lines of the document into the goods rows and the stock rows of its warehouse.
    virtual PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                            const PostingContext& ctx) const = 0;
    // Reverses the stored posting of document `id`, from its stored lines and warehouse.
    virtual ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id,
                                  Purpose purpose, const PostingContext& ctx) const = 0;
    // The reversal for the purpose undo, then the stored lines deleted (the header stays).
    ReverseResult undoBeforeEdit(db::Transaction& tx, const DjKind& kind, qint64 id,
                                 const PostingContext& ctx) const;

protected:
    // dqsl and pjjj of a goods row, Null read as 0 (R47); nothing when the row is missing.
    static std::optional<GoodsStock> readGoods(db::Transaction& tx, qint64 spid);
    static void writeGoods(db::Transaction& tx, qint64 spid, const GoodsStock& s, bool withPrice);
    // kcsl of (warehouse, goods) moved by delta; a missing row is added with delta (R18 rounding).
    static void moveStock(db::Transaction& tx, qint64 ckid, qint64 spid, double delta);
};

// The receipt and issue kinds: the kind's sign and price rule, goods step for every line, then
// the warehouse step for every line.
class StandardPoster final : public StockPoster {
public:
    PostResult post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                    const PostingContext& ctx) const override;
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                          const PostingContext& ctx) const override;
};

// Stock counts post nothing; the reversal only tells whether stored lines exist.
class NullPoster final : public StockPoster {
public:
    PostResult post(db::Transaction&, const DjKind&, const Document&,
                    const PostingContext&) const override {
        return {};
    }
    ReverseResult reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                          const PostingContext&) const override;
};

// The poster of the kind's shape; nullptr for a shape whose poster is not built yet.
const StockPoster* posterFor(const DjKind& kind);

}  // namespace documents
