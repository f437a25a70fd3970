/*
 * Applies a document's quantities and amounts to stock when it is posted and takes them back when
 * it is reversed. posterFor chooses a stateless poster by the kind's shape; posting works from the
 * Document in memory, reversal from the rows DocumentStore reads back, with the signs turned.
 * Goods rows and warehouse rows are changed in separate steps through StockRows, and where a shape
 * changes both, the steps must match or the totals drift apart. A refusal is returned as a status
 * and may follow rows already written, so the caller must then roll back its transaction.
 */
#include "documents/engine/StockPoster.h"

#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockRows.h"

namespace documents {

namespace {

using Rows = StockRows;

ReverseResult failed() { return {ReverseResult::Status::Failed, kPostingFailed}; }
PostResult goodsMissing() { return {PostResult::Status::GoodsMissing, kPostingFailed}; }

// True for an empty list. Callers run it before their first write, and it is what allows them to
// dereference spid afterwards.
bool everyLineHasGoods(const QVector<DocLine>& lines) {
    for (const DocLine& l : lines)
        if (!l.spid) return false;
    return true;
}

// The warehouse ids the document's header keeps, one per warehouse field of the kind; the
// refusal of the first field without one.
std::optional<PostResult> warehouseMissing(const DjKind& kind, const Document& doc) {
    // value(w) gives a default entry past the end, so a header with too few warehouses is refused
    // instead of read out of range. Once this passes, the id of every warehouse the kind names can
    // be dereferenced.
    for (int w = 0; w < kind.warehouses.size(); ++w)
        if (!doc.header.warehouses.value(w).id)
            return PostResult{PostResult::Status::WarehouseMissing, kind.warehouses[w].msgNoneChosen};
    return std::nullopt;
}

}  // namespace

ReverseResult StockPoster::undoBeforeEdit(db::Transaction& tx, const DjKind& kind, qint64 id,
                                          const PostingContext& ctx) const {
    // The reversal reads the stored lines, so it must come before they are deleted. A failed one
    // returns with the lines still in place; NothingFound goes on to the delete and is still
    // returned to the caller.
    ReverseResult r = reverse(tx, kind, id, Purpose::Undo, ctx);
    if (r.status == ReverseResult::Status::Failed) return r;
    DocumentStore::deleteLines(tx, kind, id);
    return r;
}

PostResult StandardPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc) const {
    if (const auto refused = warehouseMissing(kind, doc)) return *refused;
    const QVector<DocLine>& lines = doc.lines();
    const int s = kind.stockSign;
    const bool blend = kind.priceRule == PriceRule::Blend;
    // Each line reads the goods row again, so an item on two lines builds on its own first change:
    // with 10 in stock, issue lines of 3 and 2 leave 7, then 5.
    for (const DocLine& l : lines) {
        const std::optional<GoodsStock> g = l.spid ? Rows::readGoods(tx, *l.spid) : std::nullopt;
        if (!g) return goodsMissing();
        // blend receives the quantity without the sign, while the warehouse step below applies it.
        // A kind with the Blend rule therefore needs sign +1 for both steps to move the same way.
        const GoodsStock next = blend ? AvgPrice::blend(*g, l.sl, l.je) : AvgPrice::move(*g, s * l.sl);
        Rows::writeGoods(tx, *l.spid, next, blend);
    }
    // Relies on the kind naming at least one warehouse, since the check above loops over the
    // kind's warehouses.
    const qint64 ckid = *doc.header.warehouses[0].id;
    // Every spid is set by now: the loop above returned at the first line without one.
    for (const DocLine& l : lines) Rows::moveStock(tx, ckid, *l.spid, s * l.sl);
    return {};
}

ReverseResult StandardPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id,
                                      Purpose purpose, const PostingContext& ctx) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    // Must precede the read of lineSets.front(). An absence of lines is a separate status, not a
    // failure, as there is nothing to take back.
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    // Without the stored warehouse the totals would move apart from the warehouse stock.
    const std::optional<qint64> ckid = stored.warehouseIds.value(0);
    if (!ckid) return failed();
    const QVector<StoredLine>& lines = stored.lineSets.front();
    const int s = kind.stockSign;
    const bool blend = kind.priceRule == PriceRule::Blend;
    for (const StoredLine& l : lines) {
        // A missing goods row skips the line's goods step; its warehouse step still runs.
        const std::optional<GoodsStock> g = l.spid ? Rows::readGoods(tx, *l.spid) : std::nullopt;
        if (!g) continue;
        // move gets the opposite sign of the posting: an issue of 4 with sign -1 took 4 away and
        // now returns +4. unblend needs the line's amount as well, and the purpose and
        // deletePriceReset go along because the price can be treated differently on a delete.
        const GoodsStock next =
            blend ? AvgPrice::unblend(*g, l.sl, l.amount(ctx.amountDecimals), purpose, kind.deletePriceReset)
                  : AvgPrice::move(*g, -s * l.sl);
        Rows::writeGoods(tx, *l.spid, next, blend);
    }
    // A line without a spid has no row to address and is left out of both steps.
    for (const StoredLine& l : lines)
        if (l.spid) Rows::moveStock(tx, *ckid, *l.spid, -s * l.sl);
    return {};
}

PostResult DamageOverflowPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc) const {
    // The kind row is the one of the document's type: damage -1, overflow +1.
    if (const auto refused = warehouseMissing(kind, doc)) return *refused;
    const int s = kind.stockSign;
    const QVector<DocLine>& lines = doc.lines();
    // Checked before the warehouse step, which dereferences spid and writes at once.
    if (!everyLineHasGoods(lines)) return goodsMissing();
    const qint64 ckid = *doc.header.warehouses[0].id;
    for (const DocLine& l : lines) Rows::moveStock(tx, ckid, *l.spid, s * l.sl);
    for (const DocLine& l : lines) {
        const std::optional<GoodsStock> g = Rows::readGoods(tx, *l.spid);
        // By now the warehouse rows of all lines are changed, so this refusal depends on the
        // caller's rollback.
        if (!g) return goodsMissing();
        Rows::writeGoods(tx, *l.spid, AvgPrice::move(*g, s * l.sl), false);
    }
    return {};
}

// The sign comes from the stored type, not from kind.stockSign: type 0 gives -1, so a damage of 3
// returns as +3, and any other type gives +1, so an overflow of 3 is taken out as -3.
ReverseResult DamageOverflowPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                            const PostingContext&) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    // The stored type decides, read as the document window shows it.
    const int s = stored.type == 0 ? -1 : +1;
    const std::optional<qint64> ckid = stored.warehouseIds.value(0);
    const QVector<StoredLine>& lines = stored.lineSets.front();
    if (!ckid) return failed();
    // Unlike in StandardPoster, a line without goods fails the whole reversal, and does so before
    // anything is moved.
    for (const StoredLine& l : lines)
        if (!l.spid) return failed();
    for (const StoredLine& l : lines) Rows::moveStock(tx, *ckid, *l.spid, -s * l.sl);
    for (const StoredLine& l : lines) {
        const std::optional<GoodsStock> g = Rows::readGoods(tx, *l.spid);
        if (!g) return failed();
        Rows::writeGoods(tx, *l.spid, AvgPrice::move(*g, -s * l.sl), false);
    }
    return {};
}

// What leaves one warehouse enters the other, so an item's sum over all warehouses stays the same
// and its goods total needs no change: 5 moved from one to the other is -5 and +5.
PostResult TransferPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc) const {
    if (const auto refused = warehouseMissing(kind, doc)) return *refused;
    const QVector<DocLine>& lines = doc.lines();
    if (!everyLineHasGoods(lines)) return goodsMissing();
    // From-warehouse first (sign -1), then the to-warehouse (+1), so that one warehouse on both
    // sides sees its own first pass.
    for (int w = 0; w < kind.warehouses.size(); ++w) {
        const qint64 ckid = *doc.header.warehouses[w].id;
        for (const DocLine& l : lines) Rows::moveStock(tx, ckid, *l.spid, kind.warehouses[w].sign * l.sl);
    }
    return {};
}

ReverseResult TransferPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                      const PostingContext&) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    // Both sides are checked before the first move, so a missing warehouse cannot leave one side
    // reversed alone.
    for (int w = 0; w < kind.warehouses.size(); ++w)
        if (!stored.warehouseIds.value(w)) return failed();
    for (int w = 0; w < kind.warehouses.size(); ++w) {
        const qint64 ckid = *stored.warehouseIds[w];
        // Signs are turned: 5 transferred comes back as +5 in the from-warehouse and -5 in the
        // to-warehouse. A line without a spid is skipped on both sides, which keeps them balanced.
        for (const StoredLine& l : stored.lineSets.front())
            if (l.spid) Rows::moveStock(tx, ckid, *l.spid, -kind.warehouses[w].sign * l.sl);
    }
    return {};
}

PostResult AssemblyPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc) const {
    if (const auto refused = warehouseMissing(kind, doc)) return *refused;
    // All sets are checked before the first write, because both passes below dereference spid.
    for (int i = 0; i < kind.lineSets.size(); ++i)
        if (!everyLineHasGoods(doc.lineSets.value(i))) return goodsMissing();
    const qint64 ckid = *doc.header.warehouses[0].id;
    // Goods of every set in order, each line from the row as the earlier lines left it.
    for (int i = 0; i < kind.lineSets.size(); ++i) {
        const int sign = kind.signOf(kind.lineSets[i]);
        for (const DocLine& l : doc.lineSets.value(i)) {
            const std::optional<GoodsStock> g = Rows::readGoods(tx, *l.spid);
            if (!g) return goodsMissing();
            // The amount goes into both calls, as consuming a line changes the price as well as
            // the quantity. The last argument is true because a price was worked out; pure
            // quantity moves pass false.
            Rows::writeGoods(tx, *l.spid,
                             sign < 0 ? AvgPrice::consume(*g, l.sl, l.je) : AvgPrice::blend(*g, l.sl, l.je), true);
        }
    }
    // Warehouse rows take signed quantities only: 2 consumed and 1 produced give -2 and +1.
    for (int i = 0; i < kind.lineSets.size(); ++i) {
        const int sign = kind.signOf(kind.lineSets[i]);
        for (const DocLine& l : doc.lineSets.value(i)) Rows::moveStock(tx, ckid, *l.spid, sign * l.sl);
    }
    return {};
}

ReverseResult AssemblyPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose purpose,
                                      const PostingContext& ctx) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    const std::optional<qint64> ckid = stored.warehouseIds.value(0);
    if (!ckid) return failed();
    const auto undoGoods = [&](const StoredLine& l, int sign) {
        const std::optional<GoodsStock> g = l.spid ? Rows::readGoods(tx, *l.spid) : std::nullopt;
        if (!g) return;  // a goods row gone: no goods step, the warehouse step still runs
        // A delete turns the quantity back and leaves the price alone: a consumed line of 2, sign
        // -1, returns +2.
        if (purpose == Purpose::Delete) {
            Rows::writeGoods(tx, *l.spid, AvgPrice::move(*g, -sign * l.sl), false);
            return;
        }
        // The inverse price steps need the amount that the posting used; any other would not lead
        // back to the earlier price.
        const double a = l.amount(ctx.amountDecimals);
        Rows::writeGoods(tx, *l.spid,
                         sign < 0 ? AvgPrice::unconsume(*g, l.sl, a) : AvgPrice::unblend(*g, l.sl, a, Purpose::Undo, false),
                         true);
    };
    // Kept apart from undoGoods so that a line whose goods row is gone still moves its warehouse
    // stock.
    const auto undoStock = [&](const QVector<StoredLine>& lines, int sign) {
        for (const StoredLine& l : lines)
            if (l.spid) Rows::moveStock(tx, *ckid, *l.spid, -sign * l.sl);
    };
    // The same index is used for the stored sets and for kind.lineSets, so both must have the same
    // order, and the kind at least as many sets.
    const int sets = int(stored.lineSets.size());
    if (purpose == Purpose::Delete) {
        // Quantities only, set by set in stored order.
        for (int i = 0; i < sets; ++i) {
            const int sign = kind.signOf(kind.lineSets[i]);
            for (const StoredLine& l : stored.lineSets[i]) undoGoods(l, sign);
            undoStock(stored.lineSets[i], sign);
        }
        return {};
    }
    // The undo before an edit walks the posting backwards: the last set first, its last line
    // first, so that a goods item on several lines or on both sides gets every price back.
    for (int i = sets - 1; i >= 0; --i) {
        const int sign = kind.signOf(kind.lineSets[i]);
        const QVector<StoredLine>& lines = stored.lineSets[i];
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) undoGoods(*it, sign);
        // Warehouse rows carry no price, so their lines need no backward walk.
        undoStock(lines, sign);
    }
    return {};
}

// Reads the stored document but writes nothing, so the purpose and the context play no part.
ReverseResult NullPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                  const PostingContext&) const {
    return DocumentStore::readStored(tx, kind, id).hasLines()
               ? ReverseResult{}
               : ReverseResult{ReverseResult::Status::NothingFound, {}};
}

// The posters hold no state, so one static instance of each serves every call. The returned
// pointer stays owned by this function and must not be deleted.
const StockPoster* posterFor(const DjKind& kind) {
    static const StandardPoster standard;
    static const DamageOverflowPoster damageOverflow;
    static const AssemblyPoster assembly;
    static const TransferPoster transfer;
    static const NullPoster none;
    // Without a default branch, a compiler can warn when a new shape is added but not handled.
    switch (kind.shape) {
    case StockShape::Standard: return &standard;
    case StockShape::DamageOverflow: return &damageOverflow;
    case StockShape::Assembly: return &assembly;
    case StockShape::Transfer: return &transfer;
    case StockShape::Count: return &none;
    }
    // Reached only for a shape value outside the cases above; the caller then gets null instead of
    // a poster.
    return nullptr;
}

}  // namespace documents
