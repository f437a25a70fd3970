#include "documents/engine/StockPoster.h"

#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentStore.h"

namespace documents {

std::optional<GoodsStock> StockPoster::readGoods(db::Transaction& tx, qint64 spid) {
    db::Recordset rs = tx.connection().query(
        QStringLiteral("SELECT COALESCE(dqsl, 0), COALESCE(pjjj, 0) FROM spxxb WHERE id = ?"), {spid});
    if (rs.recordCount() == 0) return std::nullopt;
    return GoodsStock{rs.value(0).toDouble(), rs.value(1).toDouble()};
}

void StockPoster::writeGoods(db::Transaction& tx, qint64 spid, const GoodsStock& s, bool withPrice) {
    if (withPrice)
        tx.connection().exec(QStringLiteral("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?"),
                             {s.dqsl, s.pjjj, spid});
    else
        tx.connection().exec(QStringLiteral("UPDATE spxxb SET dqsl = ? WHERE id = ?"), {s.dqsl, spid});
}

void StockPoster::moveStock(db::Transaction& tx, qint64 ckid, qint64 spid, double delta) {
    // R18: rounded to 9 decimals, |x| < 1e-9 stored as 0; R47: Null read as 0.
    const int changed = tx.connection().exec(
        QStringLiteral("UPDATE ckglb_mx SET kcsl = CASE WHEN abs(COALESCE(kcsl, 0) + ?1) < 1e-9 "
                       "THEN 0.0 ELSE round(COALESCE(kcsl, 0) + ?1, 9) END WHERE ckid = ?2 AND spid = ?3"),
        {delta, ckid, spid});
    if (changed == 0)
        tx.connection().exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"),
                             {ckid, spid, AvgPrice::normalise(delta)});
}

ReverseResult StockPoster::undoBeforeEdit(db::Transaction& tx, const DjKind& kind, qint64 id,
                                          const PostingContext& ctx) const {
    ReverseResult r = reverse(tx, kind, id, Purpose::Undo, ctx);
    if (r.status == ReverseResult::Status::Failed) return r;
    DocumentStore::deleteLines(tx, kind, id);
    return r;
}

PostResult StandardPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                                const PostingContext& ctx) const {
    const QVector<DocLine>& lines = doc.lines();
    const int s = kind.stockSign;
    const bool blend = kind.priceRule == PriceRule::Blend;
    for (const DocLine& l : lines) {
        const std::optional<GoodsStock> g = l.spid ? readGoods(tx, *l.spid) : std::nullopt;
        if (!g) return {PostResult::Status::GoodsMissing, kPostingFailed};
        const GoodsStock next = blend ? AvgPrice::blend(*g, l.sl, lineAmount(l.sl, l.dj, ctx.amountDecimals))
                                      : AvgPrice::move(*g, s * l.sl);
        writeGoods(tx, *l.spid, next, blend);
    }
    const std::optional<qint64> ckid = doc.header.warehouses.value(0).id;
    if (!ckid) return {PostResult::Status::GoodsMissing, kPostingFailed};
    for (const DocLine& l : lines) moveStock(tx, *ckid, *l.spid, s * l.sl);
    return {};
}

ReverseResult StandardPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id,
                                      Purpose purpose, const PostingContext& ctx) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    const QVector<StoredLine>& lines = stored.lineSets.front();
    const int s = kind.stockSign;
    const bool blend = kind.priceRule == PriceRule::Blend;
    for (const StoredLine& l : lines) {
        // A missing goods row skips the line's goods step; its warehouse step still runs.
        const std::optional<GoodsStock> g = l.spid ? readGoods(tx, *l.spid) : std::nullopt;
        if (!g) continue;
        const GoodsStock next =
            blend ? AvgPrice::unblend(*g, l.sl, lineAmount(l.sl, l.dj, ctx.amountDecimals), purpose,
                                      kind.deletePriceReset)
                  : AvgPrice::move(*g, -s * l.sl);
        writeGoods(tx, *l.spid, next, blend);
    }
    const std::optional<qint64> ckid = stored.warehouseIds.value(0);
    for (const StoredLine& l : lines)
        if (ckid && l.spid) moveStock(tx, *ckid, *l.spid, -s * l.sl);
    return {};
}

namespace {

ReverseResult failed() { return {ReverseResult::Status::Failed, kPostingFailed}; }
PostResult postingFailed() { return {PostResult::Status::GoodsMissing, kPostingFailed}; }

bool everyLineHasGoods(const QVector<DocLine>& lines) {
    for (const DocLine& l : lines)
        if (!l.spid) return false;
    return true;
}

}  // namespace

PostResult DamageOverflowPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                                      const PostingContext&) const {
    // The kind row is the one of the document's type: damage -1, overflow +1.
    const int s = kind.stockSign;
    const QVector<DocLine>& lines = doc.lines();
    const std::optional<qint64> ckid = doc.header.warehouses.value(0).id;
    if (!ckid || !everyLineHasGoods(lines)) return postingFailed();
    for (const DocLine& l : lines) moveStock(tx, *ckid, *l.spid, s * l.sl);
    for (const DocLine& l : lines) {
        const std::optional<GoodsStock> g = readGoods(tx, *l.spid);
        if (!g) return postingFailed();
        writeGoods(tx, *l.spid, AvgPrice::move(*g, s * l.sl), false);
    }
    return {};
}

ReverseResult DamageOverflowPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                            const PostingContext&) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    // The stored type decides: 0 was a damage, any other value an overflow.
    const int s = stored.djlx && *stored.djlx == 0 ? -1 : +1;
    const std::optional<qint64> ckid = stored.warehouseIds.value(0);
    const QVector<StoredLine>& lines = stored.lineSets.front();
    if (!ckid) return failed();
    for (const StoredLine& l : lines)
        if (!l.spid) return failed();
    for (const StoredLine& l : lines) moveStock(tx, *ckid, *l.spid, -s * l.sl);
    for (const StoredLine& l : lines) {
        const std::optional<GoodsStock> g = readGoods(tx, *l.spid);
        if (!g) return failed();
        writeGoods(tx, *l.spid, AvgPrice::move(*g, -s * l.sl), false);
    }
    return {};
}

PostResult TransferPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                                const PostingContext&) const {
    const QVector<DocLine>& lines = doc.lines();
    if (!everyLineHasGoods(lines)) return postingFailed();
    for (int w = 0; w < kind.warehouses.size(); ++w)
        if (!doc.header.warehouses.value(w).id) return postingFailed();
    // From-warehouse first (sign -1), then the to-warehouse (+1), so that one warehouse on both
    // sides sees its own first pass.
    for (int w = 0; w < kind.warehouses.size(); ++w) {
        const qint64 ckid = *doc.header.warehouses[w].id;
        for (const DocLine& l : lines) moveStock(tx, ckid, *l.spid, kind.warehouses[w].sign * l.sl);
    }
    return {};
}

ReverseResult TransferPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                      const PostingContext&) const {
    const StoredDocument stored = DocumentStore::readStored(tx, kind, id);
    if (!stored.hasLines()) return {ReverseResult::Status::NothingFound, {}};
    for (int w = 0; w < kind.warehouses.size(); ++w)
        if (!stored.warehouseIds.value(w)) return failed();
    for (int w = 0; w < kind.warehouses.size(); ++w) {
        const qint64 ckid = *stored.warehouseIds[w];
        for (const StoredLine& l : stored.lineSets.front())
            if (l.spid) moveStock(tx, ckid, *l.spid, -kind.warehouses[w].sign * l.sl);
    }
    return {};
}

PostResult AssemblyPoster::post(db::Transaction& tx, const DjKind& kind, const Document& doc,
                                const PostingContext& ctx) const {
    const std::optional<qint64> ckid = doc.header.warehouses.value(0).id;
    if (!ckid) return postingFailed();
    for (int i = 0; i < kind.lineSets.size(); ++i)
        if (!everyLineHasGoods(doc.lineSets.value(i))) return postingFailed();
    // Goods of every set in order, each line from the row as the earlier lines left it.
    for (int i = 0; i < kind.lineSets.size(); ++i) {
        const int sign = kind.signOf(kind.lineSets[i]);
        for (const DocLine& l : doc.lineSets.value(i)) {
            const std::optional<GoodsStock> g = readGoods(tx, *l.spid);
            if (!g) return postingFailed();
            const double a = lineAmount(l.sl, l.dj, ctx.amountDecimals);
            writeGoods(tx, *l.spid, sign < 0 ? AvgPrice::consume(*g, l.sl, a) : AvgPrice::blend(*g, l.sl, a), true);
        }
    }
    for (int i = 0; i < kind.lineSets.size(); ++i) {
        const int sign = kind.signOf(kind.lineSets[i]);
        for (const DocLine& l : doc.lineSets.value(i)) moveStock(tx, *ckid, *l.spid, sign * l.sl);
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
        const std::optional<GoodsStock> g = l.spid ? readGoods(tx, *l.spid) : std::nullopt;
        if (!g) return;  // a goods row gone: no goods step, the warehouse step still runs
        if (purpose == Purpose::Delete) {
            writeGoods(tx, *l.spid, AvgPrice::move(*g, -sign * l.sl), false);
            return;
        }
        const double a = lineAmount(l.sl, l.dj, ctx.amountDecimals);
        writeGoods(tx, *l.spid,
                   sign < 0 ? AvgPrice::unconsume(*g, l.sl, a) : AvgPrice::unblend(*g, l.sl, a, Purpose::Undo, false),
                   true);
    };
    const auto undoStock = [&](const QVector<StoredLine>& lines, int sign) {
        for (const StoredLine& l : lines)
            if (l.spid) moveStock(tx, *ckid, *l.spid, -sign * l.sl);
    };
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
        undoStock(lines, sign);
    }
    return {};
}

ReverseResult NullPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                  const PostingContext&) const {
    return DocumentStore::readStored(tx, kind, id).hasLines()
               ? ReverseResult{}
               : ReverseResult{ReverseResult::Status::NothingFound, {}};
}

const StockPoster* posterFor(const DjKind& kind) {
    static const StandardPoster standard;
    static const DamageOverflowPoster damageOverflow;
    static const AssemblyPoster assembly;
    static const TransferPoster transfer;
    static const NullPoster none;
    switch (kind.shape) {
    case StockShape::Standard: return &standard;
    case StockShape::DamageOverflow: return &damageOverflow;
    case StockShape::Assembly: return &assembly;
    case StockShape::Transfer: return &transfer;
    case StockShape::Count: return &none;
    }
    return nullptr;
}

}  // namespace documents
