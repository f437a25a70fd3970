#include "masterdata/ListFill.h"

#include "masterdata/SessionYear.h"
#include "ui/Grid.h"
#include "ui/GridHelpers.h"

namespace masterdata {

int fillByKeys(ui::Grid& grid, const ListQuery& query, const QStringList& keys) {
    grid.setRows(1);
    std::optional<db::Connection> c = openYearDb();
    if (!c) return 0;
    std::optional<db::Recordset> rs;
    try {
        rs = c->query(query.sql, query.params);
    } catch (const db::DbError&) {
        return 0;
    }
    if (rs->recordCount() == 0) return 0;
    ui::FillByColKeyOptions opt;
    opt.keys = keys;
    const int added = ui::FillByColKey(grid, *rs, opt);
    ui::NumberGridRows(grid);
    grid.setCurrentCell(1, 0);
    return added;
}

}  // namespace masterdata
