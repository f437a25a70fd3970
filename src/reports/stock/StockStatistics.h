#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "reports/Decimals.h"

namespace db {
class Connection;
}

// The queries of the stock value statistics (frmbbcx_kcjetj) and the stock-in/stock-out
// statistics (frmbbcx_crktj): one statement each on the caller's connection, rows as the
// report shows them.
namespace reports::stock {

inline const QString kValueForm = QStringLiteral("frmbbcx_kcjetj");
inline const QString kMovementForm = QStringLiteral("frmbbcx_crktj");
inline const QString kValueTotalLabel = QStringLiteral("库 存 合 计:");
inline const QString kMovementSubtotalLabel = QStringLiteral("合计数量");

// ---- stock value

struct StockValueRow {
    std::optional<qint64> ckid;  // the warehouse id in the one-warehouse view
    // UTF-8, valid while the row is handed on: the warehouse name, or "全部仓库"; the goods'
    // stored values as text.
    QByteArrayView ckmc, spbh, spmc, ggxh, spdw;
    std::optional<double> quantity;  // dqsl (all warehouses) or kcsl (one warehouse)
    std::optional<double> price;     // pjjj
    std::optional<double> amount;    // quantity x price at full precision; empty when either is
    QStringView amountText;          // the amount as shown, valid while the row is handed on
};

// All warehouses (warehouseId 0): every goods item with its total quantity; one warehouse:
// every stock row of that warehouse whose goods exist. Goods in id order. The rows are handed
// to `row` one at a time (one row object, reused), stepped ahead of it: `row` must not use `c`.
// Returns the sum of the amounts as shown, each rounded to `amountDecimals` places; rows
// without an amount add nothing. Throws DbError when the statement fails.
double eachStockValue(db::Connection& c, qint64 warehouseId, int amountDecimals,
                      const std::function<void(const StockValueRow&)>& row);
// The statement of eachStockValue and its parameters.
QString stockValueSql(qint64 warehouseId);
QVariantList stockValueParams(qint64 warehouseId);

// ---- stock-in and stock-out

// "全部", "入库统计", "出库统计" (the items of cbotjlx, in order).
enum class MovementType { All = 0, StockIn = 1, StockOut = 2 };
QStringList movementTypeItems();

enum class MovementSection { Out, In };
QString sectionLabel(MovementSection s);  // "出库统计", "入库统计"

// One counted document kind: its header and line tables, the link column, the djlx filter (-1:
// none) and its label.
struct MovementKind {
    MovementSection section;
    QString header;
    QString lines;
    QString link;
    int djlx = -1;
    QString label;
};
// The eleven kinds, the five stock-out kinds first, each section in its order.
const QVector<MovementKind>& movementKinds();

struct MovementRow {
    bool subtotal = false;
    MovementSection section = MovementSection::Out;
    qint64 spid = 0;
    QVariant spbh, spmc, ggxh, spdw;  // kind rows only
    QString kind;                     // the kind's label (kind rows)
    double quantity = 0;              // the kind's sum, or the goods item's total in the section
};

struct MovementResult {
    bool ok = false;
    QString error;
    QVector<MovementRow> rows;
};

// Per goods item (id order) and kind, the summed line quantity of the period (both dates
// included) in all warehouses (warehouseId 0: documents with a warehouse) or in one; a kind row
// wherever a line matches, then the item's subtotal row unless the kind sums add up to 0. The
// stock-out section comes first.
MovementResult stockMovements(db::Connection& c, qint64 warehouseId, const QDate& from, const QDate& to,
                              MovementType type);
// The statement of the counted lines (goods id, kind index into movementKinds(), quantity) and
// its parameters; the goods (id, spbh, spmc, ggxh, spdw) in id order.
QString movementLinesSql(qint64 warehouseId);
QVariantList movementParams(qint64 warehouseId, const QDate& from, const QDate& to);
QString movementGoodsSql();

}  // namespace reports::stock

namespace ui {
class GridModel;
}

namespace reports::stock {

// ---- the grids of the two reports, filled by column key

// The stock value grid: one row per result row (ckid, ckmc, spbh, spmc, ggxh, spdw as text,
// kcsl in the quantity format, dj and kcje in the amount format, an empty amount or price
// leaving its cell empty), then an empty row and the bold total row with "库 存 合 计:" in
// column 2 and the total in the kcje column. No row numbers; merging switched on. A result
// without rows leaves the header row alone (merging as it was); a failed one too, merging on,
// and the DbError is thrown on. Filled straight from the statement.
void fillStockValue(db::Connection& c, qint64 warehouseId, const Decimals& places, ui::GridModel& grid);

// The stock-in/stock-out grid: kind rows and bold subtotal rows ("合计数量" in spbh), the
// section label in tjlx of both, every row numbered, merging switched on; quantities in the
// quantity places.
void fillMovementGrid(ui::GridModel& grid, const MovementResult& result, const Decimals& places);

}  // namespace reports::stock
