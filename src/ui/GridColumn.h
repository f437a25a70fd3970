#pragma once
#include <QString>
#include <QVector>
#include <Qt>

namespace ui {

// One column of a grid as its stored layout describes it.
struct GridColumn {
    QString key;        // column key: the recordset field it is filled from
    QString caption;    // header text
    int widthTwips = 1200;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool hidden = false;
};
using GridColumns = QVector<GridColumn>;

// What a printout or an export reads of a grid: its columns and the displayed texts.
class GridSource {
public:
    virtual ~GridSource() = default;
    virtual GridColumns sourceColumns() const = 0;
    virtual int sourceRowCount() const = 0;  // data rows and subtotal/total rows, no header
    virtual QString sourceText(int row, int col) const = 0;  // displayed text
    virtual double sourceNumber(int row, int col) const = 0; // value of a numeric cell, else 0
    virtual bool sourceIsDataRow(int row) const = 0;         // false for subtotal/total rows
};

}  // namespace ui
