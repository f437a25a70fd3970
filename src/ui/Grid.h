#pragma once
#include <QPair>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include "ui/GridColumn.h"
#include "ui/GridModel.h"

namespace ui {

// The one grid of the program: the view of a GridModel (the grid's own, or one handed to it),
// which holds the rows, cells and columns and is read and written through gridModel(). Row 0 is
// the header row (the captions), column 0 the row-number column. Widths are in twips (15 twips
// = 1 pixel).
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

    // ---- columns as shown: a column hidden through the view itself counts as hidden too
    GridColumns columns() const;
    GridColumn column(int col) const;
    bool colHidden(int col) const;
    // Fits the widths of columns col1..col2 to their texts and captions.
    void autoSize(int col1, int col2);
    // Widens each shown number column (by its kind: quantities, prices, amounts, row numbers)
    // that holds a number wider than its room, never narrowing one, to the widest such number in
    // the font it is drawn in (bold cells in bold).
    void fitNumbers();
    // While on, the number columns are fitted so whenever their cells change: after a fill, and
    // after each cell written, over the cells written. Switching it on fits them at once.
    bool fitsNumbers() const { return m_fitsNumbers; }
    void setFitsNumbers(bool on);
    // The pixels a cell's text has in a column, between its margins.
    int textRoom(int col) const;
    // A cell's text as it is drawn (grid rows): a text wider than its room elided, but for a
    // number in a number column, which is drawn whole (smaller where it is wider than its room).
    QString shownText(int row, int col) const;
    // Where a cell's text is drawn, in viewport coordinates (grid rows): a merged run's within the
    // part of the run in view, so that its text stays on the screen however far the run reaches;
    // any other cell's within the cell.
    QRect cellTextRect(int row, int col) const;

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
    // While off, cell writes do not repaint; switching it on again repaints once.
    bool redraw() const;
    void setRedraw(bool on);

    // ---- current cell (-1 when there is none)
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);

    // ---- GridSource (rows without the header row)
    GridColumns sourceColumns() const override { return columns(); }
    int sourceRowCount() const override { return m_model->rows() - 1; }
    QString sourceText(int row, int col) const override { return m_model->text(row + 1, col); }
    double sourceNumber(int row, int col) const override { return m_model->number(row + 1, col); }
    bool sourceIsDataRow(int row) const override { return m_model->isDataRow(row + 1); }

signals:
    void afterSort(int col, Qt::SortOrder order);  // after a sort by a header click
    void cellChanged(int row, int col);            // after the user changed a cell
    void dblClick();                               // a double click anywhere on the cells

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    template <class LayOut>
    void layOutScrollBars(LayOut&& layOut);
    void headerClicked(int section);
    void applyColumnView(int col);
    void applyAllColumnViews();
    void sectionResized(int section, int oldSize, int newSize);
    void connectModel();
    void fitNumbers(int row1, int row2, int col1, int col2);

    GridModel* m_ownModel;
    GridModel* m_model;
    bool m_headerSort = false;
    bool m_renumberAfterSort = true;
    bool m_editable = false;
    bool m_applying = false;
    bool m_fitsNumbers = false;
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace ui
