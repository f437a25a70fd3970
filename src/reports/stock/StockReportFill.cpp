/*
 * Writes the stock value and stock movement reports into a grid model. Both functions first match
 * the grid's column keys to the fields they know, then fill row by row from that plan, and keep
 * repeated texts once so that cells refer to them. fillStockValue takes its rows straight from the
 * database as they are read and appends a total, while fillMovementGrid copies a finished result
 * whose subtotals are already among the rows. Redrawing is off during the work and returns to its
 * earlier state on the way out.
 */
#include <QHash>

#include "reports/stock/StockStatistics.h"
#include "db/DbError.h"
#include "ui/GridHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSink.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace reports::stock {

namespace {

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// A database error leaves the header row alone and is thrown on to the caller, unlike the stock
// detail fill, which swallows it.
void fillStockValue(db::Connection& c, qint64 warehouseId, const Decimals& places, ui::GridModel& grid) {
    const bool was = grid.redraw();
    grid.setRedraw(false);
    ui::GridRowSink sink(grid);
    enum class K { Warehouse, WarehouseName, Code, Name, Spec, Unit, Quantity, Price, Amount };
    static const QHash<QString, K> keys = {{"ckid", K::Warehouse}, {"ckmc", K::WarehouseName},
                                           {"spbh", K::Code},      {"spmc", K::Name},
                                           {"ggxh", K::Spec},      {"spdw", K::Unit},
                                           {"kcsl", K::Quantity},  {"dj", K::Price},
                                           {"kcje", K::Amount}};
    // The key lookup is done once per column instead of once per cell. A column whose key is not
    // listed stays out of the plan, so its cells are left without text.
    QVector<QPair<int, K>> plan;
    for (int col = 0; col < grid.cols(); ++col) {
        const auto it = keys.constFind(grid.colKey(col));
        if (it != keys.cend()) plan.push_back({col, it.value()});
    }
    // Quantities, prices and the warehouse repeat down the rows: their texts are kept once.
    ui::KeptTexts quantities(grid, places.sl), prices(grid, places.je), ids(grid);
    QByteArray warehouse;
    // -1 means that no name has been kept yet, so the first row stores one even if its name is
    // empty.
    int warehouseText = -1;
    double total = 0;
    try {
        // The callback runs once for each row, and the sum for the total row is the return value,
        // known only after the last row.
        total = eachStockValue(c, warehouseId, places.je, [&](const StockValueRow& r) {
            const int row = sink.next();
            for (const auto& [col, k] : plan) switch (k) {
                case K::Warehouse:
                    // An absent id, quantity or price leaves its cell empty instead of showing 0.
                    if (r.ckid) grid.setKeptText(row, col, ids.integer(*r.ckid));
                    break;
                case K::WarehouseName:
                    // Only the previous row's name is compared. For rows A, A, B the text is kept
                    // twice, and a later return to A would keep it again.
                    if (warehouseText < 0 || r.ckmc != warehouse) {
                        warehouse = r.ckmc.toByteArray();
                        warehouseText = grid.keepText(QString::fromUtf8(warehouse));
                    }
                    grid.setKeptText(row, col, warehouseText);
                    break;
                case K::Code: grid.setTextUtf8(row, col, r.spbh); break;
                case K::Name: grid.setTextUtf8(row, col, r.spmc); break;
                case K::Spec: grid.setTextUtf8(row, col, r.ggxh); break;
                case K::Unit: grid.setTextUtf8(row, col, r.spdw); break;
                case K::Quantity:
                    if (r.quantity) grid.setKeptText(row, col, quantities.number(*r.quantity));
                    break;
                case K::Price:
                    if (r.price) grid.setKeptText(row, col, prices.number(*r.price));
                    break;
                case K::Amount: grid.setText(row, col, r.amountText); break;
                }
        });
    } catch (const db::DbError&) {
        // Rows already written are dropped, since a partial list without its total could pass for
        // a complete one. Redraw is restored here because the throw skips the line at the end.
        grid.setRows(1);
        grid.setMergeCells(ui::MergeMode::Free);
        grid.setRedraw(was);
        throw;
    }
    sink.finish();
    // Without data rows there is neither a blank row nor a total. With a header and five data
    // rows, the blank row is 6 and the total row 7.
    if (sink.used() > 0) {
        // An empty row, then the total row, both kept apart from the data rows.
        grid.setRowKind(grid.addRow(), ui::RowKind::Blank);
        const int totalRow = grid.addRow();
        grid.setRowKind(totalRow, ui::RowKind::Total);
        // The label goes to the third column by position, whatever its key, whereas the amount
        // follows the key "kcje" and is left out if the grid has no such column.
        if (grid.cols() > 2) grid.setText(totalRow, 2, kValueTotalLabel);
        const int amount = grid.columnIndex(QStringLiteral("kcje"));
        if (amount >= 0) grid.setNumber(totalRow, amount, total, places.je);
        grid.setRowBold(totalRow, true);
        grid.setMergeCells(ui::MergeMode::Free);
    }
    grid.setRedraw(was);
}

void fillMovementGrid(ui::GridModel& grid, const MovementResult& result, const Decimals& places) {
    grid.setRows(1);
    const int q = places.sl;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    enum class K { Section, Quantity, Id, Code, Name, Spec, Unit, Kind };
    static const QHash<QString, K> keys = {{"tjlx", K::Section}, {"sl", K::Quantity}, {"spid", K::Id},
                                           {"spbh", K::Code},    {"spmc", K::Name},   {"ggxh", K::Spec},
                                           {"spdw", K::Unit},    {"djlx", K::Kind}};
    QVector<QPair<int, K>> plan;
    for (int c = 0; c < grid.cols(); ++c) {
        const auto it = keys.constFind(grid.colKey(c));
        if (it != keys.cend()) plan.push_back({c, it.value()});
    }
    // Labels, quantities and ids repeat down the rows, and a goods item's texts over its kind
    // rows: each is kept once and the cells point at it.
    const int sections[] = {grid.keepText(sectionLabel(MovementSection::Out)),
                            grid.keepText(sectionLabel(MovementSection::In))};
    const int subtotalLabel = grid.keepText(kMovementSubtotalLabel);
    QHash<QString, int> kinds;
    ui::KeptTexts quantities(grid, q), ids(grid);
    qint64 goodsId = 0;
    // These are indexes of kept texts, not the texts themselves; -1 means that none has been
    // stored.
    int goods[4] = {-1, -1, -1, -1};  // code, name, specification, unit of goodsId
    const int first = grid.rows();
    // The number of rows is known, so they are added in one step and result row i lands in grid
    // row first + i.
    grid.appendRows(int(result.rows.size()));
    for (int i = 0; i < result.rows.size(); ++i) {
        const MovementRow& r = result.rows[i];
        const int row = first + i;
        // The texts are kept anew only when the goods id changes, so three kind rows of one item
        // share four texts. The test for -1 is needed for a first item with id 0, which equals the
        // starting goodsId. Subtotal rows are passed over and leave the current item as it is.
        if (!r.subtotal && (goods[0] < 0 || r.spid != goodsId)) {
            goodsId = r.spid;
            const QVariant* texts[] = {&r.spbh, &r.spmc, &r.ggxh, &r.spdw};
            for (int k = 0; k < 4; ++k) goods[k] = grid.keepText(textOf(*texts[k]));
        }
        for (const auto& [c, k] : plan) {
            switch (k) {
            case K::Section: grid.setKeptText(row, c, sections[r.section == MovementSection::Out ? 0 : 1]); break;
            case K::Quantity: grid.setKeptText(row, c, quantities.number(r.quantity)); break;
            // A subtotal row shows its label in place of the goods code. Besides that only the
            // section and the quantity are written, and its other cells stay empty.
            case K::Code: grid.setKeptText(row, c, r.subtotal ? subtotalLabel : goods[0]); break;
            case K::Id: if (!r.subtotal) grid.setKeptText(row, c, ids.integer(r.spid)); break;
            case K::Name: if (!r.subtotal) grid.setKeptText(row, c, goods[1]); break;
            case K::Spec: if (!r.subtotal) grid.setKeptText(row, c, goods[2]); break;
            case K::Unit: if (!r.subtotal) grid.setKeptText(row, c, goods[3]); break;
            case K::Kind:
                if (!r.subtotal) {
                    // Kinds recur in no fixed order, so they are looked up in a map instead of
                    // being compared with the row before.
                    auto it = kinds.constFind(r.kind);
                    if (it == kinds.cend()) it = kinds.insert(r.kind, grid.keepText(r.kind));
                    grid.setKeptText(row, c, *it);
                }
                break;
            }
        }
        if (r.subtotal) {
            grid.setRowKind(row, ui::RowKind::Subtotal);
            grid.setRowBold(row, true);
        }
    }
    // Numbering waits until all rows are in and the subtotal rows have their kind.
    ui::NumberGridRows(grid);
    grid.setMergeCells(ui::MergeMode::Free);
    grid.setRedraw(was);
}

}  // namespace reports::stock
