/*
 * Fills a list grid from a query and gives the text of a single cell by the same field and format
 * choices. The shorter fillByKeys overloads lead into the last one, which reads from a query
 * already started, from a cursor of its own or, when the options compute, from a whole recordset.
 * listFillOptions and listCellText read the same kind description, so a change to one usually
 * needs the same change in the other.
 */
#include "masterdata/ListFill.h"

#include "core/Session.h"
#include "core/SessionYear.h"
#include "db/Cursor.h"
#include "db/StartedQuery.h"
#include "ui/Grid.h"
#include "ui/NumberFormat.h"

namespace masterdata {

namespace {

// The rows of a fill numbered and the first made current.
int numbered(ui::Grid& grid, int added) {
    // With the caption row alone there is no row 1 to make current.
    if (added == 0) return 0;
    ui::NumberGridRows(grid);
    grid.setCurrentCell(1, 0);
    return added;
}

}  // namespace

int fillByKeys(ui::Grid& grid, const ListQuery& query, const QStringList& keys) {
    ui::FillByColKeyOptions opt;
    opt.keys = keys;
    return fillByKeys(grid, query, opt);
}

int fillByKeys(ui::Grid& grid, const ListQuery& query, const ui::FillByColKeyOptions& options) {
    return fillByKeys(grid, query, options, nullptr);
}

int fillByKeys(ui::Grid& grid, const ListQuery& query, const ui::FillByColKeyOptions& options,
               db::StartedQuery* started) {
    grid.gridModel()->setRows(1);
    // A computing fill needs its records read first, so it leaves the started query alone; a null
    // cursor leads to the query being run below.
    if (db::Cursor* cur = started && !options.compute ? started->take(query.sql, query.params) : nullptr) {
        int added = 0;
        try {
            added = ui::FillByColKey(grid, *cur, options);
        } catch (const db::DbError&) {
            // Rows appended before the error are dropped, and the query is not tried again.
            grid.gridModel()->setRows(1);
            added = 0;
        }
        return numbered(grid, added);
    }
    std::optional<db::Connection> c = session::openYearDb();
    if (!c) return 0;
    // The reading of a long query lets the waiting text move on as well.
    const std::function<void()>* progress = options.progress ? &options.progress : nullptr;
    if (progress) c->setProgressHandler(200000, progress);
    int added = 0;
    try {
        if (options.compute) {
            // A computing reads the records: they are read first.
            db::Recordset rs = c->query(query.sql, query.params);
            added = ui::FillByColKey(grid, rs, options);
        } else {
            db::Cursor cur(*c, query.sql, query.params, db::Stepping::Ahead);
            added = ui::FillByColKey(grid, cur, options);
        }
    } catch (const db::DbError&) {
        grid.gridModel()->setRows(1);
        added = 0;
    }
    // The handler points into the caller's options, so it is taken off before they can go away.
    if (progress) c->setProgressHandler(0, nullptr);
    return numbered(grid, added);
}

ui::FillByColKeyOptions listFillOptions(const MasterKindDef& kind) {
    ui::FillByColKeyOptions opt;
    opt.keys = kind.listKeys;
    opt.fields = kind.fillFields;
    for (const QString& k : kind.quantityKeys) opt.decimals.insert(k, session::SlDecimals);
    for (const QString& k : kind.amountKeys) opt.decimals.insert(k, session::JeDecimals);
    return opt;
}

std::optional<QString> listCellText(const MasterKindDef& kind, const QString& key, const Record& r) {
    if (!kind.listKeys.contains(key)) return std::nullopt;
    // For goods, sslb reads the field ntext, while spmc has no entry and reads spmc.
    const QVariant v = r.value(kind.fillFields.value(key, key));
    if (v.isNull()) return std::nullopt;
    const bool quantity = kind.quantityKeys.contains(key);
    if (quantity || kind.amountKeys.contains(key)) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A value that is no number is shown as plain text below.
        if (ok) return quantity ? ui::formatQuantity(d) : ui::formatAmount(d);
    }
    return v.toString();
}

}  // namespace masterdata
