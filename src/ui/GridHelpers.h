#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
namespace db {
class Cursor;
class Recordset;
}  // namespace db

// Set-up helpers that every window with a grid uses: a window lays its grid out with
// InitGridStyle, then its stored layout, then FillByColKey, then NumberGridRows.
namespace ui {

class Grid;
class GridModel;

// Column count, then row count (with the header row), and the program-wide look: tinted
// alternate rows, read-only cells, sorting by a click on a column header.
void InitGridStyle(Grid& grid, int rows, int cols);

// Writes 1, 2, 3 ... into column 0 of the rows below the header.
void NumberGridRows(Grid& grid);
void NumberGridRows(GridModel& model);

// Sum of the cells of a column that read as numbers (thousands separators allowed); empty
// and other cells, and the rows that are not data rows, are skipped.
double SumGridCol(const Grid& grid, int col);

// Marks for merging every column whose caption equals the caption that the layout
// (formName, gridName) gives the key. Nothing happens when the layout has no such row.
void MergeGridCol(const QString& formName, Grid& grid, const QString& gridName,
                  const QString& key);

struct FillByColKeyOptions {
    // Column key -> recordset field, where the field is not named like the key.
    QHash<QString, QString> fields;
    // Column key -> decimals: the value written in the format "#,##0." followed by that many zeros.
    QHash<QString, int> decimals;
    // When not empty, only these keys are filled; the other columns stay empty.
    QStringList keys;
    // Text of a cell computed from the record; returns false for keys it does not compute.
    std::function<bool(const db::Recordset&, const QString& key, QString* text)> compute;
    // Called now and then while a long fill runs (a waiting text that moves on).
    std::function<void()> progress;
};

// Appends one grid row per record (from the first record on) and fills each column from the
// field named by its key (keys compare exactly; field names without regard to case). A Null
// value and a column whose key names no field leave the cell empty. Returns the rows added.
int FillByColKey(Grid& grid, db::Recordset& rs, const FillByColKeyOptions& options = {});
// The same from the rows of a query as they are stepped (from its next row on), without a
// record set; options.compute is not used. Throws DbError when a step fails, leaving the rows
// read so far.
int FillByColKey(Grid& grid, db::Cursor& cur, const FillByColKeyOptions& options = {});

// Clears the combo box and adds the distinct non-empty values of table.column in ascending
// order, each trimmed. The combo box stays empty when the query fails or finds nothing.
void FillComboDistinct(QComboBox& combo, const QString& column, const QString& table);

}  // namespace ui
