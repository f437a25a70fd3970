#pragma once
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace masterdata {

// One stock row of a goods item: the warehouse and the quantity held there (Null kept apart).
struct WarehouseStockRow {
    qint64 ckid = 0;
    QVariant ckbh;  // warehouse code
    QVariant ckmc;  // warehouse name
    QVariant kcsl;  // quantity
};

// The goods editor's page "库存信息": every stock row of the item in a warehouse that still
// exists, zero quantities included, by warehouse code. Throws DbError when it cannot be read.
QVector<WarehouseStockRow> warehouseStock(db::Connection& c, qint64 spid);

// "总数量": the item's total quantity dqsl (Null as 0); nullopt when the item is missing.
std::optional<double> totalQuantity(db::Connection& c, qint64 spid);

}  // namespace masterdata
