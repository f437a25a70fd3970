/*
 * Builds the SQL behind the views of the stock detail window and runs it into the grid.
 * StockDetailBrowser holds the three choices (tree node, alarm, warehouse); each change resets the
 * choices that do not combine with it and returns a DetailStatement. That statement pairs the SQL
 * and its bound values with the fill kind, which fillDetailGrid turns into column options before
 * it steps a cursor over the rows. Database errors end here: a failed read gives an empty list or
 * a grid with its header row alone.
 */
#include "reports/stock/StockDetail.h"

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "masterdata/category/LbKey.h"
#include "ui/Grid.h"

namespace reports::stock {

namespace {

// The goods with their own id and pinyin initials, and the category's key and name.
const QString kGoodsSelect = QStringLiteral(
    "SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb "
    "ON spxxb.lbkey = spxxb_lb.nkey");
const QString kOrder = QStringLiteral(" ORDER BY spxxb.lbkey, spxxb.id");
// The parentheses keep each pair of tests together when alarmStatement joins both with OR. A
// quantity equal to its limit raises no alarm: 10 in stock with an upper limit of 10 is not
// selected.
const QString kAbove = QStringLiteral("(spxxb.dqsl > spxxb.sxbj AND spxxb.sxbj <> 0)");
const QString kBelow = QStringLiteral("(spxxb.dqsl < spxxb.xxbj AND spxxb.xxbj <> 0)");

}  // namespace

QStringList alarmItems() {
    return {QStringLiteral("全部货品"), QStringLiteral("全部报警货品"), QStringLiteral("低于下限报警货品"),
            QStringLiteral("高于上限报警货品")};
}

QVector<Warehouse> readWarehouses(db::Connection& c) {
    QVector<Warehouse> out;
    try {
        db::Recordset rs = c.query(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.moveTo(i);
            out.push_back({rs.value(0).toLongLong(), rs.value(1).toString()});
        }
    } catch (const db::DbError&) {
        // A failure halfway through drops the warehouses already read, so callers get the whole
        // list or none.
        out.clear();
    }
    return out;
}

DetailStatement allGoodsStatement() { return {DetailFill::Goods, kGoodsSelect + kOrder, {}}; }

DetailStatement categoryStatement(const QString& nodeKey) {
    // Category keys are "key" and digits; the pattern escapes the wildcards all the same.
    return {DetailFill::Goods,
            kGoodsSelect + QStringLiteral(" WHERE spxxb.lbkey LIKE ? ESCAPE '\\'") + kOrder,
            {masterdata::lbkey::likePrefix(nodeKey)}};
}

DetailStatement alarmStatement(StockAlarm alarm) {
    QString where;
    switch (alarm) {
    case StockAlarm::AllGoods: return allGoodsStatement();
    case StockAlarm::AnyAlarm: where = kAbove + QStringLiteral(" OR ") + kBelow; break;
    case StockAlarm::BelowLower: where = kBelow; break;
    case StockAlarm::AboveUpper: where = kAbove; break;
    }
    return {DetailFill::Goods, kGoodsSelect + QStringLiteral(" WHERE ") + where + kOrder, {}};
}

// The result holds both the goods' total dqsl and this warehouse's kcsl, so the statement must be
// paired with the Warehouse fill to show the latter.
DetailStatement warehouseStatement(qint64 warehouseId) {
    return {DetailFill::Warehouse,
            QStringLiteral("SELECT ckglb.ckmc, spxxb.*, ckglb_mx.ckid, ckglb_mx.kcsl, spxxb_lb.ntext, "
                           "spxxb_lb.nkey FROM ((ckglb INNER JOIN ckglb_mx ON ckglb.id = ckglb_mx.ckid) "
                           "INNER JOIN spxxb ON ckglb_mx.spid = spxxb.id) INNER JOIN spxxb_lb ON "
                           "spxxb.lbkey = spxxb_lb.nkey WHERE ckglb_mx.ckid = ? ORDER BY spxxb.id"),
            {warehouseId}};
}

ui::FillByColKeyOptions detailFillOptions(DetailFill fill, const Decimals& places) {
    ui::FillByColKeyOptions o;
    o.keys = {"id", "lbkey", "sslb", "spmc", "spbh",  "pysz",  "spdw",  "ggxh",  "tm",   "sb",
              "bz", "dqsl",  "pjjj", "sxbj", "xxbj", "fjsx1", "fjsx2", "fjsx3", "fjsx4"};
    o.fields = {{"lbkey", "nkey"}, {"sslb", "ntext"}};
    // The column keeps its key "dqsl" and only the field read for it changes, so one grid layout
    // serves both fills.
    if (fill == DetailFill::Warehouse) o.fields.insert(QStringLiteral("dqsl"), QStringLiteral("kcsl"));
    for (const char* k : {"dqsl", "sxbj", "xxbj"}) o.decimals.insert(QLatin1String(k), places.sl);
    o.decimals.insert(QStringLiteral("pjjj"), places.je);
    return o;
}

int fillDetailGrid(ui::Grid& grid, db::Connection& c, const DetailStatement& st, const Decimals& places) {
    grid.gridModel()->setRows(1);
    int added = 0;
    try {
        db::Cursor cur(c, st.sql, st.params, db::Stepping::Ahead);
        added = ui::FillByColKey(grid, cur, detailFillOptions(st.fill, places));
    } catch (const db::DbError&) {
        // Rows added before the error are removed as well, so a partial result is never left on
        // show.
        grid.gridModel()->setRows(1);
        added = 0;
    }
    // Row 0 is the header, so row 1 exists only when something was added.
    if (added > 0) grid.setCurrentCell(1, 0);
    ui::NumberGridRows(grid);
    return added;
}

// m_warehouses is declared before m_warehouseIndex and so is initialised first; the index takes
// its size after the move. Swapping the declarations would read the size of a list not yet built.
StockDetailBrowser::StockDetailBrowser(QVector<Warehouse> warehouses)
    : m_warehouses(std::move(warehouses)),
      m_nodeKey(masterdata::lbkey::kRoot),
      m_warehouseIndex(int(m_warehouses.size())) {}

QStringList StockDetailBrowser::warehouseItems() const {
    QStringList items;
    for (const Warehouse& w : m_warehouses) items << w.name;
    items << kAllWarehouses;
    return items;
}

DetailStatement StockDetailBrowser::nodeClicked(const QString& key) {
    m_nodeKey = key;
    m_alarm = StockAlarm::AllGoods;
    m_warehouseIndex = allWarehousesIndex();
    return categoryStatement(m_nodeKey);
}

// The tree node is kept. Going back to AllGoods therefore shows the goods of the node last
// clicked, not the whole stock, unless that node is the root.
DetailStatement StockDetailBrowser::alarmChosen(StockAlarm alarm) {
    m_alarm = alarm;
    m_warehouseIndex = allWarehousesIndex();
    return current();
}

// An index outside the list counts as all warehouses. With three warehouses, 0 to 2 pick one,
// while 3 and -1 both store 3.
DetailStatement StockDetailBrowser::warehouseChosen(int index) {
    m_alarm = StockAlarm::AllGoods;
    m_warehouseIndex = (index >= 0 && index < int(m_warehouses.size())) ? index : allWarehousesIndex();
    return current();
}

// A chosen warehouse wins over an alarm, and an alarm over the tree node. The alarm and warehouse
// views ignore the node's category.
DetailStatement StockDetailBrowser::current() const {
    if (m_warehouseIndex < int(m_warehouses.size())) return warehouseStatement(m_warehouses[m_warehouseIndex].id);
    if (m_alarm != StockAlarm::AllGoods) return alarmStatement(m_alarm);
    return categoryStatement(m_nodeKey);
}

}  // namespace reports::stock
