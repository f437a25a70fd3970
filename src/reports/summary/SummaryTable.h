#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "reports/Decimals.h"
#include "ui/GridModel.h"
#include "ui/TextPool.h"

namespace db {
class Connection;
}

// The rows of the purchase and sales summaries, rankings and the sales profit, computed
// without a window: each report is one or two grouped statements on one connection inside one
// read transaction, whatever the number of documents, and the row texts by column key.
namespace reports::summary {

// The period of business dates, both bounds included.
struct Period {
    QDate from, to;
};

using Decimals = reports::Decimals;  // quantity and amount places
using RowKind = ui::RowKind;  // data, subtotal, blank separator, total

// The result rows, in order, kept column by column as the grid takes them whole: each text
// once in a pool, a cell the index of its text. Cell texts are read by column key.
struct Table {
    QStringList keys;
    ui::TextPool texts;
    QVector<QVector<int>> columns;  // one per key: a text index per row, 0 where nothing is written
    QVector<RowKind> kinds;             // one per row
    int statements = 0;                 // statements the report ran

    int rowCount() const { return int(kinds.size()); }
    bool isEmpty() const { return kinds.isEmpty(); }
    RowKind kind(int row) const { return kinds.value(row, RowKind::Data); }
    bool bold(int row) const { return kind(row) == RowKind::Subtotal || kind(row) == RowKind::Total; }
    int keyIndex(const QString& key) const { return keys.indexOf(key); }
    QString cell(int row, const QString& key) const { return cell(row, keyIndex(key)); }
    QString cell(int row, int key) const;
    int dataRows() const;
};

// The two document tables a report reads.
enum class Side { Purchase, Sales };

struct SideTables {
    const char* header;  // "cgb" / "xsb"
    const char* lines;   // "cgb_mx" / "xsb_mx"
    const char* link;    // "cgbid" / "xsbid"
    const char* text0;   // row text of djlx 0: "采购进货" / "销售出库"
    const char* text1;   // row text of djlx 1: "采购退货" / "销售退货"
};
const SideTables& sideTables(Side side);

// The value as the grid shows it: "#,##0." with the places; the displayed value read back.
QString shownText(double v, int decimals);
double shownValue(double v, int decimals);

}  // namespace reports::summary
