#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "documents/engine/Document.h"
#include "ui/GridColumn.h"

// The lines of an open document: the document's own lines, with their quantities, prices and
// amounts as numbers, under the line grid's column layout. Every cell text is made from the line
// by the column's key, so a new layout changes only the columns and the lines stay in memory.
// No widgets: the document window shows it in its line grid, the print reads it as a grid.
namespace documents {

struct LineRow {
    DocLine line;     // goods, texts, quantity and unit price as shown
    double je = 0;    // the amount as shown
    QString number;   // the row-number cell
};

class LineGridModel : public ::ui::GridSource {
public:
    LineGridModel(int quantityDecimals, int amountDecimals)
        : m_slDecimals(quantityDecimals), m_jeDecimals(amountDecimals) {}

    // ---- layout (column 0 holds the row numbers)
    void setColumns(const ::ui::GridColumns& columns) { m_columns = columns; }
    const ::ui::GridColumns& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // Column of a key, exact match; -1 when the layout has none.
    int columnOf(const QString& key) const;

    // ---- lines, from 0
    int lineCount() const { return int(m_rows.size()); }
    const LineRow& lineAt(int i) const { return m_rows[i]; }
    // Quantity, unit price and amount are kept rounded as shown.
    int appendLine(const DocLine& line, double je);  // index of the new last line
    void replaceLine(int i, const DocLine& line, double je);
    void removeLine(int i);
    void clear();
    // Rows in a new order: order[new position] = old position.
    void reorder(const QVector<int>& order);
    // Row numbers 1 .. n from the top.
    void renumber();
    QVector<DocLine> lines() const;

    // The line the buttons work on; -1 for none.
    int current() const { return m_current; }
    void setCurrent(int i) { m_current = (i >= 0 && i < lineCount()) ? i : -1; }

    // The text of a line's cell by its column's key: goods id, code, name, specification,
    // unit and remark as they stand, the quantities (a count's book, counted and difference
    // quantities too) in the quantity pattern, unit price and amount in the amount pattern;
    // other keys give nothing.
    QString cellText(int i, int col) const;
    QString keyText(int i, const QString& key) const;

    // The total of the amounts as shown (SumGridCol of the column keyed je); nothing when the
    // layout has no such column.
    std::optional<double> total() const;

    int quantityDecimals() const { return m_slDecimals; }
    int amountDecimals() const { return m_jeDecimals; }

    // ---- GridSource (rows without the header row)
    ::ui::GridColumns sourceColumns() const override { return m_columns; }
    int sourceRowCount() const override { return lineCount(); }
    QString sourceText(int row, int col) const override { return cellText(row, col); }
    double sourceNumber(int row, int col) const override;
    bool sourceIsDataRow(int) const override { return true; }

private:
    // The line with its numbers rounded as the grid shows them.
    LineRow shown(const DocLine& line, double je) const;

    int m_slDecimals;
    int m_jeDecimals;
    ::ui::GridColumns m_columns;
    QVector<LineRow> m_rows;
    int m_current = -1;
};

}  // namespace documents
