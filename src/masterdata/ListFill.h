#pragma once
#include <QStringList>
#include <functional>

#include "masterdata/MasterKindDef.h"
#include "masterdata/MasterStore.h"
#include "masterdata/SearchQuery.h"
#include "ui/GridHelpers.h"

namespace db {
class StartedQuery;
}
namespace ui {
class Grid;
}

namespace masterdata {

// A list's fill procedure that receives each query (ListSqlFill).
using ListFill = std::function<void(const ListQuery& query)>;

// The fill of a master list or picker grid: empties the grid to its caption row, runs the query
// on the session's year database and appends one row per record, writing into each column
// whose key is one of `keys` the field of that name as text (a Null field leaves the cell
// empty); then numbers the rows and makes row 1 current. A query that fails or finds nothing
// leaves the caption row alone. Returns the rows added.
int fillByKeys(ui::Grid& grid, const ListQuery& query, const QStringList& keys);
// The same with the fields and formats of `options`.
int fillByKeys(ui::Grid& grid, const ListQuery& query, const ui::FillByColKeyOptions& options);
// The same from `started`, where that is `query` begun before the window was built (it is read
// once); else from `query`.
int fillByKeys(ui::Grid& grid, const ListQuery& query, const ui::FillByColKeyOptions& options,
               db::StartedQuery* started);

// How a kind's list writes its cells: its keys, the fields named otherwise, and the quantity
// and amount keys in the session's decimal places.
ui::FillByColKeyOptions listFillOptions(const MasterKindDef& kind);

// The text a list cell shows for `key` from a stored record, as the fill writes it; nullopt
// for a key the list does not fill or a Null value (the cell is left alone).
std::optional<QString> listCellText(const MasterKindDef& kind, const QString& key, const Record& r);

}  // namespace masterdata
