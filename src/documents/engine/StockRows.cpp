/*
 * Reads and writes stock figures with SQL on the connection of the caller's transaction. Goods
 * totals are written as absolute values that the caller has worked out, so the read and the write
 * belong in one transaction, while moveStock adds a difference inside the UPDATE itself.
 */
#include "documents/engine/StockRows.h"

#include "db/Connection.h"

namespace documents {

std::optional<GoodsStock> StockRows::readGoods(db::Transaction& tx, qint64 spid) {
    db::Recordset rs = tx.connection().query(
        QStringLiteral("SELECT COALESCE(dqsl, 0), COALESCE(pjjj, 0) FROM spxxb WHERE id = ?"), {spid});
    if (rs.recordCount() == 0) return std::nullopt;
    return GoodsStock{rs.value(0).toDouble(), rs.value(1).toDouble()};
}

void StockRows::writeGoods(db::Transaction& tx, qint64 spid, const GoodsStock& s, bool withPrice) {
    if (withPrice)
        tx.connection().exec(QStringLiteral("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?"),
                             {s.dqsl, s.pjjj, spid});
    else
        tx.connection().exec(QStringLiteral("UPDATE spxxb SET dqsl = ? WHERE id = ?"), {s.dqsl, spid});
}

void StockRows::moveStock(db::Transaction& tx, qint64 ckid, qint64 spid, double delta) {
    // A stored 0.3 moved by -0.1 comes to 0.19999999999999998 in doubles and is rounded to 0.2, so
    // such errors do not build up over many postings.
    const int changed = tx.connection().exec(
        QStringLiteral("UPDATE ckglb_mx SET kcsl = CASE WHEN abs(COALESCE(kcsl, 0) + ?1) < 1e-9 "
                       "THEN 0.0 ELSE round(COALESCE(kcsl, 0) + ?1, 9) END WHERE ckid = ?2 AND spid = ?3"),
        {delta, ckid, spid});
    // Zero changed rows means the pair has no row yet, so delta becomes its whole quantity.
    if (changed == 0)
        tx.connection().exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"),
                             {ckid, spid, AvgPrice::normalise(delta)});
}

}  // namespace documents
