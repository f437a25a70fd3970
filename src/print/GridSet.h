#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <concepts>
#include <optional>

#include "ui/GridColumn.h"

namespace db {
class Connection;
class Transaction;
}

// Stored column layouts of the grids (table GridSet of the year database): one row per grid
// column, named by window and grid (both matched without regard to case), read in ascending
// Cols. The row at Cols 0 is the row-number column (key "hh").
namespace print {

// Alignment codes of GridSet.Alignment.
enum AlignmentCode { AlignCentre = 0, AlignLeft = 1, AlignRight = 2 };

struct GridSetRow {
    std::optional<int> cols;  // position in the grid
    QString colName;          // header caption
    QString colsSign;         // column key: the recordset field that fills the column
    QString fieldName;        // expression the search dialogs compare with a keyword
    std::optional<int> alignment;
    bool visible = false;     // layout flag of the delivered row (NULL counts as false)
    std::optional<bool> vis;  // the user's choice "shown"
    std::optional<int> colWidth;  // twips
    bool printSign = false;
    std::optional<double> printWidth;  // twips
    // Factory copies.
    std::optional<int> colsSys;
    QString colNameSys;
    std::optional<int> widthSys;
    std::optional<int> alignmentSys;
    std::optional<bool> visSys;
    std::optional<double> printWidthSys;
    std::optional<bool> printSignSys;

    // Shown in its grid: Visible true and Vis not false.
    bool shown() const { return visible && vis.value_or(true); }
};
using GridSetRows = QVector<GridSetRow>;

// All rows of a layout, whatever their flags, in ascending Cols. Throws db::DbError.
GridSetRows readLayout(db::Connection& c, const QString& form, const QString& grid);

// The rows the column-layout dialog lists: Visible true and Cols above 0, in ascending Cols;
// with `factoryOrder` in ascending cols_sys instead (rows without a factory position last).
GridSetRows listedRows(const GridSetRows& all, bool factoryOrder = false);

// What the column-layout dialog writes into the row of one key.
struct ColumnEdit {
    QString colsSign;
    std::optional<int> cols;       // nothing: Cols unchanged
    QString colName;               // blank: caption unchanged
    int colWidth = 0;
    std::optional<int> alignment;  // nothing: Alignment unchanged
    bool vis = true;
};

// Writes the edits into the rows of the layout whose Visible is true, found by key, inside the
// caller's open write transaction. A key without such a row writes nothing. Returns the number
// of rows written. Throws db::DbError; the caller's rollback then leaves every row as it was.
int saveLayout(db::Transaction& t, const QString& form, const QString& grid,
               const QVector<ColumnEdit>& edits);

// Restores the listed rows (Visible true, Cols above 0) from their factory copies: position,
// caption, width, alignment and visibility. A missing factory value keeps the current one.
// Returns the number of rows written. Throws db::DbError.
int resetLayout(db::Connection& c, const QString& form, const QString& grid);
// Restores print flag and print width of the rows whose Visible is true from their factory
// copies. Returns the number of rows written. Throws db::DbError.
int resetPrintLayout(db::Connection& c, const QString& form, const QString& grid);

// Alignment codes and the dialog's texts: 0 "居中对齐", 1 "左对齐", 2 "右对齐".
QString alignmentText(std::optional<int> code);   // "" for any other value
std::optional<int> alignmentCode(const QString& text);  // nothing for any other text
std::optional<Qt::Alignment> cellAlignment(std::optional<int> code);  // vertically centred

// A layout applied to the columns of a grid.
struct AppliedLayout {
    ui::GridColumns columns;
    // Per column: "1" or "0" for the print flag of a shown column the layout set, empty where it
    // left the flag as it was (hidden columns, columns no row addressed).
    QStringList printFlags;
    int applied = 0;   // rows applied before the layout stopped
    bool ok = false;   // every row applied
};

// Applies layout rows (ascending Cols) to the grid's current columns `base`. The grid gets one
// column per row (more when `base` has more). For each row, column Cols gets caption, key and
// alignment (an unknown code keeps the column's alignment); a row not shown hides its column
// with width 0, a shown one shows it with ColWidth. The first row without caption or key,
// a shown row without width, or a row whose Cols is outside the grid stops the layout: the rows
// before it stay applied. Columns that no row addresses keep their state.
AppliedLayout layoutColumns(const GridSetRows& rows, const ui::GridColumns& base = {});

// layoutColumns over the stored layout of the session's year database. A failing read applies
// nothing (applied 0).
AppliedLayout loadGridSetColumns(const QString& form, const QString& grid,
                                 const ui::GridColumns& base = {});

// Index of the column with the key (case-insensitive), or -1.
int columnIndex(const ui::GridColumns& columns, const QString& key);

// Lays a grid out from its stored layout: the grid's model (a grid without one: the grid itself)
// gets the columns through setColumns() when at least one row was applied. A grid that reports
// its columns (sourceColumns()) keeps what the layout leaves unaddressed. Callers find their columns by key
// afterwards.
template <class G>
AppliedLayout LoadGridSet(G& grid, const QString& form, const QString& gridName) {
    ui::GridColumns base;
    if constexpr (requires {
                      { grid.sourceColumns() } -> std::convertible_to<ui::GridColumns>;
                  })
        base = grid.sourceColumns();
    AppliedLayout out = loadGridSetColumns(form, gridName, base);
    if (out.applied == 0) return out;
    if constexpr (requires { grid.gridModel(); })
        grid.gridModel()->setColumns(out.columns);
    else
        grid.setColumns(out.columns);
    return out;
}

}  // namespace print
