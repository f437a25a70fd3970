/*
 * Reads one goods item's stock with two separate queries: its rows per warehouse, and the total
 * kept in dqsl on the item's own row. The total is not summed from the warehouse rows.
 */
#include "masterdata/goods/GoodsStock.h"

#include "db/Connection.h"

namespace masterdata {

QVector<WarehouseStockRow> warehouseStock(db::Connection& c, qint64 spid) {
    // The inner join drops stock rows whose warehouse is gone; ckid settles the order between
    // equal warehouse codes.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT ckglb.ckbh, ckglb.ckmc, ckglb_mx.ckid, ckglb_mx.kcsl FROM ckglb "
                       "INNER JOIN ckglb_mx ON ckglb.id = ckglb_mx.ckid WHERE ckglb_mx.spid = ? "
                       "ORDER BY ckglb.ckbh, ckglb_mx.ckid"),
        {qlonglong(spid)});
    QVector<WarehouseStockRow> rows;
    rows.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append({rs.value(QStringLiteral("ckid")).toLongLong(), rs.value(QStringLiteral("ckbh")),
                     rs.value(QStringLiteral("ckmc")), rs.value(QStringLiteral("kcsl"))});
    return rows;
}

std::optional<double> totalQuantity(db::Connection& c, qint64 spid) {
    db::Recordset rs = c.query(QStringLiteral("SELECT dqsl FROM spxxb WHERE id = ?"), {qlonglong(spid)});
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    return rs.value(QStringLiteral("dqsl")).toDouble();
}

}  // namespace masterdata
