#pragma once
#include <QStringList>
#include <functional>

#include "masterdata/SearchQuery.h"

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

}  // namespace masterdata
