#pragma once
#include <QPair>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include "ui/GridColumn.h"
#include "ui/GridModel.h"

namespace ui {

// The one grid of the program. Row 0 is the header row (the captions), rows 1 .. rows()-1 the
// grid's rows; column 0 is the row-number column. Cells and columns live in a GridModel (the
// grid's own, or one handed to it), and the cell functions here read and write that model.
// Widths are in twips (15 twips = 1 pixel).
class Grid : public QTableView, public GridSource {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // The model the grid shows. setGridModel shows another one (a document's line model); the
    // grid does not take ownership of it, and shows its own (empty) model again when it goes
    // away or nullptr is set.
    GridModel* gridModel() const { return m_model; }
    void setGridModel(GridModel* model);

    // ---- rows and columns
    int rows() const;               // with the header row
    void setRows(int count);        // with the header row; at least 1
    int addRow();                   // appends an empty row, returns its index
    void appendRows(int count);     // appends empty rows
    void insertRow(int row);        // inserts an empty row before `row` (rows() appends)
    void removeRow(int row);
    int cols() const;
    void setCols(int count);

    // ---- cells (row 0 reads and writes the captions)
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Writes the value in the amount/quantity format "#,##0." followed by `decimals` zeros.
    void setNumber(int row, int col, double value, int decimals);
    // Whether the text reads as a number (sign, decimal point and thousands separators allowed).
    bool isNumber(int row, int col) const;
    double number(int row, int col) const;  // 0 when the text is not a number
    // The text as the grid shows, prints and exports it.
    QString displayText(int row, int col) const;
    // A value kept with the cell but not shown (ids, the header's print flag "1"/"0").
    QVariant cellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant& value);
    // Check-box cells keep their state as the text "1" or "0".
    bool checked(int row, int col) const;
    void setChecked(int row, int col, bool on);
    bool cellBold(int row, int col) const;
    void setCellBold(int row1, int col1, int row2, int col2, bool bold = true);
    void setRowBold(int row, bool bold = true);
    // Subtotal, blank and total rows are not data rows: sorting leaves them in place and sums
    // and printed totals skip them.
    bool isDataRow(int row) const;
    void setDataRow(int row, bool data);

    // ---- columns
    void setColumns(const GridColumns& columns);  // column count, keys, captions, widths, ...
    GridColumns columns() const;
    GridColumn column(int col) const;
    void setColumn(int col, const GridColumn& column);
    // Column of a key (exact match first, then without regard to case); -1 when none.
    int columnIndex(const QString& key) const;
    QString colKey(int col) const;
    void setColKey(int col, const QString& key);
    QString caption(int col) const;
    void setCaption(int col, const QString& caption);
    int colWidth(int col) const;  // twips
    void setColWidth(int col, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment headerAlignment(int col) const;
    void setHeaderAlignment(int col, Qt::Alignment alignment);
    bool colEditable(int col) const;  // column 0 is never editable
    void setColEditable(int col, bool editable);
    // Check-box cells show a box placed across the cell by the column's alignment; a click on
    // the box, or the space key, ticks or unticks it.
    bool colCheckBox(int col) const;
    void setColCheckBox(int col, bool checkBox);
    QStringList colComboList(int col) const;  // drop-down list of an editable column
    void setColComboList(int col, const QStringList& items);
    // Fits the widths of columns col1..col2 to their texts and captions.
    void autoSize(int col1, int col2);

    // ---- merging
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    MergeMode mergeCells() const;
    void setMergeCells(MergeMode mode);
    // First and last row of the cell range shown as one cell with (row, col).
    QPair<int, int> mergedRange(int row, int col) const;

    // ---- behaviour
    bool editable() const;
    void setEditable(bool editable);
    // Ends an open cell editor, keeping what was typed or chosen (before a save reads the
    // cells). False when no editor was open.
    bool finishEditing();
    // A click on a column header sorts the rows by that column, the header showing the
    // direction; afterwards column 0 is renumbered (when renumberAfterSort) and afterSort sent.
    bool headerSort() const;
    void setHeaderSort(bool on);
    bool renumberAfterSort() const;
    void setRenumberAfterSort(bool on);
    // Sorts the data rows by a column: numbers as numbers, then texts in the Chinese order
    // (pinyin, case ignored); empty cells first (ascending). Rows that are not data rows stay in place and each run of data rows between
    // them is sorted on its own. Stable.
    void sortRows(int col, Qt::SortOrder order);
    // While off, cell writes do not repaint; switching it on again repaints once.
    bool redraw() const;
    void setRedraw(bool on);

    // ---- current cell (-1 when there is none)
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);

    // ---- GridSource (rows without the header row)
    GridColumns sourceColumns() const override { return columns(); }
    int sourceRowCount() const override { return rows() - 1; }
    QString sourceText(int row, int col) const override { return displayText(row + 1, col); }
    double sourceNumber(int row, int col) const override { return number(row + 1, col); }
    bool sourceIsDataRow(int row) const override { return isDataRow(row + 1); }

signals:
    void afterSort(int col, Qt::SortOrder order);  // after a sort by a header click
    void cellChanged(int row, int col);            // after the user changed a cell
    void dblClick();                               // a double click anywhere on the cells

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void headerClicked(int section);
    void applyColumnView(int col);
    void applyAllColumnViews();
    void sectionResized(int section, int oldSize, int newSize);
    void connectModel();

    GridModel* m_ownModel;
    GridModel* m_model;
    bool m_headerSort = false;
    bool m_renumberAfterSort = true;
    bool m_editable = false;
    bool m_applying = false;
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace ui
