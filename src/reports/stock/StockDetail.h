#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "reports/Decimals.h"
#include "ui/GridHelpers.h"

namespace db {
class Connection;
}
namespace ui {
class Grid;
}

// The logic of the stock detail window frmbbcx_kcmx: its views, the statement of each, the
// grid fill by column key and the interplay of the tree and its two combo boxes.
namespace reports::stock {

inline const QString kDetailForm = QStringLiteral("frmbbcx_kcmx");
inline const QString kDetailLayoutForm = QStringLiteral("frmjbxx_spgl");  // the goods list's layout
inline const QString kGridName = QStringLiteral("VSFlexGrid1");
inline constexpr int kDetailColumns = 22;
inline const QString kAllWarehouses = QStringLiteral("全部仓库");

// Items of the alarm combo cbokcbj, in order.
enum class StockAlarm { AllGoods = 0, AnyAlarm = 1, BelowLower = 2, AboveUpper = 3 };
QStringList alarmItems();  // "全部货品", "全部报警货品", "低于下限报警货品", "高于上限报警货品"

struct Warehouse {
    qint64 id = 0;
    QString name;
};
// The warehouses in id order ("SELECT * FROM ckglb"); empty when the table cannot be read.
QVector<Warehouse> readWarehouses(db::Connection& c);

// Which fill runs: the goods fill (total quantity dqsl) or the per-warehouse fill (kcsl).
enum class DetailFill { Goods, Warehouse };

struct DetailStatement {
    DetailFill fill = DetailFill::Goods;
    QString sql;
    QVariantList params;
};

// The six statements. Every one joins the goods to their category row; all but the warehouse
// statement are ordered by category key, the warehouse statement by goods id.
DetailStatement allGoodsStatement();
// The goods whose category key begins with `nodeKey` (the root "key": every goods item).
DetailStatement categoryStatement(const QString& nodeKey);
// Goods whose total quantity trips the alarm (an alarm quantity of 0 is off; strict tests).
DetailStatement alarmStatement(StockAlarm alarm);
// Every stock row of the warehouse, whatever its quantity and category.
DetailStatement warehouseStatement(qint64 warehouseId);

// How each column key is filled: the goods fill reads dqsl, the per-warehouse fill kcsl for
// the key "dqsl"; pjjj shows the goods' average price in both. Quantities (dqsl, sxbj, xxbj)
// take the quantity places, the price the amount places.
ui::FillByColKeyOptions detailFillOptions(DetailFill fill, const Decimals& places);

// The grid fill of both views: the grid cut to its header row, one row per result row in the
// order returned, columns by key, rows numbered and row 1 current. A statement that fails
// leaves the header row alone. Returns the rows added.
int fillDetailGrid(ui::Grid& grid, db::Connection& c, const DetailStatement& st, const Decimals& places);

// The choices of the window and the statement each one hands to the fills. The warehouse
// combo lists the warehouses, then "全部仓库" as its last item; choices are kept by position
// and id, never by name.
class StockDetailBrowser {
public:
    explicit StockDetailBrowser(QVector<Warehouse> warehouses = {});

    const QVector<Warehouse>& warehouses() const { return m_warehouses; }
    // The combo's items: the warehouse names, then "全部仓库".
    QStringList warehouseItems() const;
    int allWarehousesIndex() const { return int(m_warehouses.size()); }

    int warehouseIndex() const { return m_warehouseIndex; }
    StockAlarm alarm() const { return m_alarm; }
    QString nodeKey() const { return m_nodeKey; }

    // The first activation and a saved layout: all goods (the choices stay as they are shown).
    DetailStatement allGoods() const { return allGoodsStatement(); }
    // A click on a tree node: both combos back to their "all" items, the node's goods.
    DetailStatement nodeClicked(const QString& key);
    // A choice of the alarm combo: the warehouse combo back to "全部仓库".
    DetailStatement alarmChosen(StockAlarm alarm);
    // A choice of the warehouse combo by position: the alarm combo back to "全部货品".
    DetailStatement warehouseChosen(int index);
    // The statement of the view now chosen.
    DetailStatement current() const;

private:
    QVector<Warehouse> m_warehouses;
    QString m_nodeKey;
    StockAlarm m_alarm = StockAlarm::AllGoods;
    int m_warehouseIndex = 0;
};

}  // namespace reports::stock
