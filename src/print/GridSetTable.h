#pragma once
#include <QString>
#include <QTableView>
#include <QVector>

namespace print {

class GridSetModel;

// The editing grid of the column-layout dialog: columns 行号, 列号 (hidden), 列名, 列宽,
// 对齐方式 (drop-down list), 是否显示 (check box), 列标志 (hidden). Data rows count from 0.
class GridSetTable : public QTableView {
    Q_OBJECT
public:
    enum Column { ColRow, ColCols, ColName, ColWidth, ColAlign, ColVis, ColKey, ColumnCount };

    struct Row {
        QString cols;
        QString colName;
        QString width;
        QString align;
        bool vis = true;
        QString key;
    };

    explicit GridSetTable(QWidget* parent = nullptr);

    int rowCount() const;
    Row row(int r) const;
    void clearRows();
    void addRow(const Row& row);
    // Exchanges the texts of columns 列名 to 列标志 of two rows; 行号 and 列号 stay.
    void swapRows(int a, int b);

    int currentRow() const;  // -1 when there is none
    void setCurrentRow(int r);  // current cell (r, 行号)

    // Ends an open cell editor, keeping what was typed.
    void commitEdits();

    // Width in pixels that shows every visible column without a horizontal scroll bar.
    int fullWidth() const;

private:
    GridSetModel* m_model;
};

}  // namespace print
