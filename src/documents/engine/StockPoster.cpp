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

ReverseResult NullPoster::reverse(db::Transaction& tx, const DjKind& kind, qint64 id, Purpose,
                                  const PostingContext&) const {
    return DocumentStore::readStored(tx, kind, id).hasLines()
               ? ReverseResult{}
               : ReverseResult{ReverseResult::Status::NothingFound, {}};
}

const StockPoster* posterFor(const DjKind& kind) {
    static const StandardPoster standard;
    static const NullPoster none;
    switch (kind.shape) {
    case StockShape::Standard: return &standard;
    case StockShape::Count: return &none;
    case StockShape::DamageOverflow:
    case StockShape::Assembly:
    case StockShape::Transfer: return nullptr;
    }
    return nullptr;
}

}  // namespace documents
