#include "reports/summary/SummaryQueries.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "reports/EngineSum.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace reports::summary {

// ---- table helpers

QString Table::cell(int row, int key) const {
    if (row < 0 || row >= rowCount() || key < 0 || key >= columns.size()) return {};
    return texts.view(columns[key].value(row)).toString();
}

int Table::dataRows() const { return int(std::count(kinds.cbegin(), kinds.cend(), RowKind::Data)); }

const SideTables& sideTables(Side side) {
    static const SideTables purchase{"cgb", "cgb_mx", "cgbid", "采购进货", "采购退货"};
    static const SideTables sales{"xsb", "xsb_mx", "xsbid", "销售出库", "销售退货"};
    return side == Side::Purchase ? purchase : sales;
}

QString shownText(double v, int decimals) { return ui::formatNumber(v, decimals); }

double shownValue(double v, int decimals) {
    return ui::parseNumber(ui::formatNumber(v, decimals)).value_or(0);
}

namespace {

// A forward-only read of one statement, counted: columns by index, NULL apart.
class Cursor {
public:
    Cursor(db::Connection& c, const QString& sql, const QVariantList& params, int& counter)
        : m_cur(c, sql, params) {
        ++counter;
    }
    bool next() { return m_cur.next(); }
    bool isNull(int i) const { return m_cur.isNull(i); }
    std::optional<double> real(int i) const {
        if (isNull(i)) return std::nullopt;
        return m_cur.real(i);
    }
    qint64 int64(int i) const { return m_cur.int64(i); }
    QString text(int i) const { return m_cur.text(i); }

private:
    db::Cursor m_cur;
};

// One read transaction for the statements of a report, so that its rows and totals come from
// one state of the data; a caller's open transaction is used as it is.
class ReadScope {
public:
    explicit ReadScope(db::Connection& c) {
        if (!c.inTransaction()) m_tx.emplace(c, db::TxMode::Read);
    }
    void done() {
        if (m_tx) m_tx->commit();
    }

private:
    std::optional<db::Transaction> m_tx;
};

const QString kGoodsKeys[] = {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"),
                              QStringLiteral("ggxh"), QStringLiteral("spdw")};

QVariantList periodParams(const Period& p) {
    return {p.from.toString(QStringLiteral("yyyy-MM-dd")), p.to.toString(QStringLiteral("yyyy-MM-dd"))};
}

QString idText(const Cursor& cur, int i) {
    return cur.isNull(i) ? QString() : QString::number(cur.int64(i));
}

// A row builder over the table's keys. Cells are appended in row order, each column padded with
// empty texts up to the row it is set in; finish() pads every column to the last row.
class RowWriter {
public:
    explicit RowWriter(Table& t) : m_t(t) {
        m_t.columns.resize(t.keys.size());
        for (int i = 0; i < t.keys.size(); ++i) m_index.insert(t.keys[i], i);
    }
    int add(RowKind kind = RowKind::Data) {
        m_t.kinds.append(kind);
        return m_t.rowCount() - 1;
    }
    void set(int row, int column, const QString& text) {
        if (column < 0) return;
        QVector<int>& col = m_t.columns[column];
        if (col.size() < row) col.resize(row);
        const int id = m_t.texts.keepText(text);
        if (col.size() == row) col.append(id);
        else col[row] = id;
    }
    void set(int row, const QString& key, const QString& text) { set(row, column(key), text); }
    void finish() {
        for (QVector<int>& col : m_t.columns)
            if (col.size() < m_t.rowCount()) col.resize(m_t.rowCount());
    }
    // The cell of a key, -1 when the table lacks it: looked up once, then set by index.
    int column(const QString& key) const { return m_index.value(key, -1); }
    // The goods item's id, code, name, specification and unit from five fields from `first` on.
    void goods(int row, const Cursor& cur, int first) {
        set(row, QStringLiteral("spid"), idText(cur, first));
        for (int i = 1; i < 5; ++i) set(row, kGoodsKeys[i], cur.text(first + i));
    }

private:
    Table& m_t;
    QHash<QString, int> m_index;
};

// Per id, the engine's SUM of the lines' quantities and amounts (quantity times price) of
// receipts or issues (djlx 0) and of returns (djlx 1).
struct KindSums {
    EngineSum sl[2], je[2];
};

// The lines a statement gives (id, djlx, sl, dj) summed per id as they are read, instead of
// sorted to be grouped. A line without an id counts nowhere; an id whose lines are of neither
// kind is still met.
ById<KindSums> sumLines(db::Connection& c, const QString& sql, const QVariantList& params, int& counter) {
    ById<KindSums> out;
    db::Cursor cur(c, sql, params, db::Stepping::Ahead);
    ++counter;
    while (cur.next()) {
        const std::optional<qint64> id = EngineSum::idOf(cur, 0);
        if (!id) continue;
        KindSums& s = out.at(*id);
        const std::optional<double> kind = EngineSum::numberOf(cur, 1);
        if (!kind || (*kind != 0 && *kind != 1)) continue;
        const int k = *kind == 0 ? 0 : 1;
        s.sl[k].add(cur, 2);
        s.je[k].addProduct(cur, 2, 3);
    }
    return out;
}

// The goods item, kind, quantity and price of the lines of one side in the period, where the
// documents' own `condition` holds.
QString goodsLines(const SideTables& s, const QString& condition = {}) {
    return QStringLiteral("SELECT m.spid, h.djlx, m.sl, m.dj FROM %1 h INNER JOIN %2 m ON m.%3 = h.id "
                          "WHERE h.ywrq >= ? AND h.ywrq <= ?%4")
        .arg(QString::fromLatin1(s.header), QString::fromLatin1(s.lines), QString::fromLatin1(s.link), condition);
}

// Each goods item that has lines in `sums`, in id order, added as a row with its texts and then
// given its figures by `row(r, goods, sum)`; the goods' average price is their column 5.
template <class Row>
void goodsRows(db::Connection& c, const ById<KindSums>& sums, RowWriter& w, int& counter, Row&& row) {
    if (sums.empty()) return;
    Cursor goods(c, QStringLiteral("SELECT id, spbh, spmc, ggxh, spdw, pjjj FROM spxxb ORDER BY id"), {}, counter);
    while (goods.next()) {
        const KindSums* sum = sums.find(goods.int64(0));
        if (!sum) continue;
        const int r = w.add();
        w.goods(r, goods, 0);
        row(r, goods, *sum);
    }
}

}  // namespace

// ---- summaries

Table pairSummary(db::Connection& c, Side side, Group group, const Period& period,
                  std::optional<qint64> only, const Decimals& d) {
    const SideTables& s = sideTables(side);
    const bool partner = group == Group::Partner;
    Table t;
    const QString idKey = partner ? QStringLiteral("dwid") : QStringLiteral("ygid");
    const QString codeKey = partner ? QStringLiteral("dwbh") : QStringLiteral("ygbh");
    const QString nameKey = partner ? QStringLiteral("dwmc") : QStringLiteral("ygmc");
    t.keys = QStringList{idKey, codeKey, nameKey}
             << QStringList{"spid", "spbh", "spmc", "ggxh", "spdw", "djlx", "hjsl", "pjdj", "hjje"};
    const QString h = QString::fromLatin1(s.header), l = QString::fromLatin1(s.lines);
    const QString gcol = partner ? QStringLiteral("dwid") : QStringLiteral("jbrid");
    const QString gtable = partner ? QStringLiteral("wldwb") : QStringLiteral("ygxxb");
    const QString gcode = partner ? QStringLiteral("dwbh") : QStringLiteral("ygbh");
    const QString gname = partner ? QStringLiteral("dwmc") : QStringLiteral("ygmc");
    QVariantList params = periodParams(period);
    QString onlyCond, onlyName;
    QVariantList nameParams;
    if (only) {
        onlyCond = QStringLiteral(" AND h.%1 = ?").arg(gcol);
        onlyName = QStringLiteral(" WHERE id = ?");
        params << *only;
        nameParams << *only;
    }

    ReadScope scope(c);
    // The groups' codes and names, and in one pass the sums per group and goods item of both
    // kinds. A document without lines, or with lines of goods items that are gone only, still
    // names its group: those lines fall in its row without a goods item, which counts nowhere.
    Cursor names(c,
                 QStringLiteral("SELECT id, %1, %2 FROM %3%4 ORDER BY id").arg(gcode, gname, gtable, onlyName),
                 nameParams, t.statements);
    Cursor sums(c,
                QStringLiteral(
                    "SELECT h.%1, p.id, p.spbh, p.spmc, p.ggxh, p.spdw, "
                    "SUM(CASE WHEN h.djlx = 0 THEN m.sl END), AVG(CASE WHEN h.djlx = 0 THEN m.dj END), "
                    "SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                    "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), AVG(CASE WHEN h.djlx = 1 THEN m.dj END), "
                    "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) "
                    "FROM (%2 h LEFT JOIN %3 m ON h.id = m.%4) LEFT JOIN spxxb p ON m.spid = p.id "
                    "WHERE h.ywrq >= ? AND h.ywrq <= ?%5 AND h.%1 IS NOT NULL "
                    "GROUP BY h.%1, p.id ORDER BY h.%1, p.id")
                    .arg(gcol, h, l, QString::fromLatin1(s.link), onlyCond),
                params, t.statements);

    RowWriter w(t);
    const int cId = w.column(idKey), cCode = w.column(codeKey), cName = w.column(nameKey);
    const int cGoods[5] = {w.column(kGoodsKeys[0]), w.column(kGoodsKeys[1]), w.column(kGoodsKeys[2]),
                           w.column(kGoodsKeys[3]), w.column(kGoodsKeys[4])};
    const int cKind = w.column(QStringLiteral("djlx")), cSl = w.column(QStringLiteral("hjsl")),
              cDj = w.column(QStringLiteral("pjdj")), cJe = w.column(QStringLiteral("hjje"));
    // The cursors are read first into the groups and their goods items' figures, so that the
    // table's columns are sized once; then the rows are written.
    struct Group {
        int id = 0, code = 0, name = 0;  // texts in the table's pool
        int first = 0, end = 0;          // its pairs
    };
    struct Pair {
        int goods;          // index into goodsTexts
        double figures[6];  // sl, dj, je of receipts (issues), then of returns; NaN: no line
    };
    QVector<Group> groupRows;
    std::vector<Pair> pairs;
    // The goods item's texts by id: items repeat across the groups, and are decoded and kept
    // once.
    QHash<qint64, int> goodsIndex;
    std::vector<std::array<int, 5>> goodsTexts;
    bool haveName = names.next();
    for (bool haveSum = sums.next(); haveSum;) {
        const qint64 gid = sums.int64(0);
        // Both cursors run in group id order: a group the names lack is no group.
        while (haveName && names.int64(0) < gid) haveName = names.next();
        const bool named = haveName && names.int64(0) == gid;
        Group g;
        if (named)
            g = {t.texts.keepText(QString::number(gid)), t.texts.keepText(names.text(1)),
                 t.texts.keepText(names.text(2)), int(pairs.size()), 0};
        for (; haveSum && sums.int64(0) == gid; haveSum = sums.next()) {
            if (!named || sums.isNull(1)) continue;  // no group, or no goods item
            const qint64 spid = sums.int64(1);
            int gi = goodsIndex.value(spid, -1);
            if (gi < 0) {
                std::array<int, 5> texts;
                texts[0] = t.texts.keepText(QString::number(spid));
                for (int i = 1; i < 5; ++i) texts[i] = t.texts.keepText(sums.text(1 + i));
                gi = int(goodsTexts.size());
                goodsTexts.push_back(std::move(texts));
                goodsIndex.insert(spid, gi);
            }
            Pair p{gi, {}};
            for (int i = 0; i < 6; ++i) p.figures[i] = sums.real(6 + i).value_or(std::nan(""));
            pairs.push_back(p);
        }
        if (!named) continue;
        g.end = int(pairs.size());
        groupRows.append(std::move(g));
    }
    const bool any = !groupRows.isEmpty();
    if (!any) {
        w.finish();
        scope.done();
        return t;
    }

    // Rows: per group its pairs' two rows and its subtotal; then the blank and the total row.
    // The columns are written one after the other, each in one sequential pass.
    QVector<double> subtotals;
    double grand = 0;
    for (const Group& g : groupRows) {
        double sub = 0;
        for (int pi = g.first; pi < g.end; ++pi) {
            const double in = pairs[pi].figures[2], back = pairs[pi].figures[5];
            if (!std::isnan(in)) sub += in;
            if (!std::isnan(back)) sub -= back;
        }
        subtotals << sub;
        grand += sub;
        for (int pi = g.first; pi < g.end; ++pi) w.add(), w.add();
        w.add(RowKind::Subtotal);
    }
    w.add(RowKind::Blank);
    w.add(RowKind::Total);
    const int rows = t.rowCount();

    const int kind0 = t.texts.keepText(QString::fromUtf8(s.text0)),
              kind1 = t.texts.keepText(QString::fromUtf8(s.text1));
    const int subLabel = t.texts.keepText(u"合 计:"), totalLabel = t.texts.keepText(u"总 合 计:");
    // One column of text indices: `data` gives that of a pair's row (k 0 receipts or issues,
    // 1 returns), `sub` that of a group's subtotal row, `total` that of the total row.
    const auto column = [&](int col, auto data, auto sub, int total) {
        if (col < 0) return;
        QVector<int>& cells = t.columns[col];
        cells.resize(rows);
        int* out = cells.data();
        for (int gi = 0; gi < groupRows.size(); ++gi) {
            const Group& g = groupRows[gi];
            for (int pi = g.first; pi < g.end; ++pi) {
                *out++ = data(g, pairs[pi], 0);
                *out++ = data(g, pairs[pi], 1);
            }
            *out++ = sub(gi);
        }
        *out++ = 0;
        *out = total;
    };
    const auto none = [](int) { return 0; };
    column(cId, [](const Group& g, const Pair&, int) { return g.id; }, none, 0);
    column(cCode, [](const Group& g, const Pair&, int) { return g.code; }, [&](int) { return subLabel; },
           totalLabel);
    column(cName, [](const Group& g, const Pair&, int) { return g.name; }, none, 0);
    for (int i = 0; i < 5; ++i)
        column(cGoods[i], [&](const Group&, const Pair& p, int) { return goodsTexts[p.goods][i]; }, none, 0);
    column(cKind, [&](const Group&, const Pair&, int k) { return k == 0 ? kind0 : kind1; }, none, 0);
    // A sum that finds no line shows 0, never negated; the average is never negated.
    const auto figure = [](const Pair& p, int k, int f) {
        const double v = p.figures[3 * k + f];
        return std::isnan(v) ? 0.0 : (f != 1 && k == 1 ? -v : v);
    };
    ui::KeptTexts slTexts(t.texts, d.sl), djTexts(t.texts, d.je), jeTexts(t.texts, d.je);
    column(cSl, [&](const Group&, const Pair& p, int k) { return slTexts.number(figure(p, k, 0)); }, none, 0);
    column(cDj, [&](const Group&, const Pair& p, int k) { return djTexts.number(figure(p, k, 1)); }, none, 0);
    column(cJe, [&](const Group&, const Pair& p, int k) { return jeTexts.number(figure(p, k, 2)); },
           [&](int gi) { return t.texts.keepText(shownText(subtotals[gi], d.je)); },
           t.texts.keepText(shownText(grand, d.je)));
    w.finish();
    scope.done();
    return t;
}

// ---- rankings

Table entityRanking(db::Connection& c, Side side, Entity entity, const Period& period,
                    const Decimals& d) {
    const SideTables& s = sideTables(side);
    const bool partner = entity != Entity::Employees;
    Table t;
    t.keys = partner ? QStringList{"dwid", "dwbh", "dwmc", "cgje", "thje", "hjje", "qkje"}
                     : QStringList{"ygid", "ygbh", "ygmc", "cgje", "thje", "hjje"};
    const QString gcol = partner ? QStringLiteral("dwid") : QStringLiteral("jbrid");
    const QString from = partner
        ? QStringLiteral("SELECT e.id, e.dwbh, e.dwmc, a.je0, a.je1, e.qkje FROM wldwb e")
        : QStringLiteral("SELECT e.id, e.ygbh, e.ygmc, a.je0, a.je1 FROM ygxxb e");
    const QString where = partner ? QStringLiteral(" WHERE e.dwlx = %1").arg(entity == Entity::Suppliers ? 1 : 2)
                                  : QString();
    ReadScope scope(c);
    Cursor cur(c,
               from + QStringLiteral(
                          " LEFT JOIN (SELECT h.%1 AS gid, SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END) AS je0, "
                          "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) AS je1 "
                          "FROM %2 m INNER JOIN %3 h ON m.%4 = h.id WHERE h.ywrq >= ? AND h.ywrq <= ? "
                          "GROUP BY h.%1) a ON a.gid = e.id")
                          .arg(gcol, QString::fromLatin1(s.lines), QString::fromLatin1(s.header),
                               QString::fromLatin1(s.link)) +
                   where + QStringLiteral(" ORDER BY e.id"),
               periodParams(period), t.statements);
    RowWriter w(t);
    const QString idKey = partner ? QStringLiteral("dwid") : QStringLiteral("ygid");
    const QString codeKey = partner ? QStringLiteral("dwbh") : QStringLiteral("ygbh");
    const QString nameKey = partner ? QStringLiteral("dwmc") : QStringLiteral("ygmc");
    while (cur.next()) {
        const int r = w.add();
        w.set(r, idKey, idText(cur, 0));
        w.set(r, codeKey, cur.text(1));
        w.set(r, nameKey, cur.text(2));
        const double in = cur.real(3).value_or(0);
        const std::optional<double> back = cur.real(4);
        const double out = back ? -*back : 0;
        w.set(r, QStringLiteral("cgje"), shownText(in, d.je));
        w.set(r, QStringLiteral("thje"), shownText(out, d.je));
        // The net of the two amounts as they are shown.
        w.set(r, QStringLiteral("hjje"), shownText(shownValue(in, d.je) + shownValue(out, d.je), d.je));
        if (partner) {
            const std::optional<double> owed = cur.real(5);
            w.set(r, QStringLiteral("qkje"), owed ? shownText(*owed, d.je) : QString());
        }
    }
    w.finish();
    scope.done();
    return t;
}

Table goodsRanking(db::Connection& c, Side side, const Period& period,
                   std::optional<qint64> warehouse, const Decimals& d) {
    const SideTables& s = sideTables(side);
    Table t;
    t.keys = QStringList{"spid", "spbh", "spmc", "ggxh", "spdw", "crsl", "crje", "ctsl", "ctje", "hjsl", "hjje"};
    QVariantList params = periodParams(period);
    // The warehouse is the document header's; "全部仓库" takes every document with a warehouse.
    QString wh = QStringLiteral(" AND h.ckid <> 0");
    if (warehouse) {
        wh = QStringLiteral(" AND h.ckid = ?");
        params << *warehouse;
    }
    ReadScope scope(c);
    // The goods items with lines in the period, in id order; lines of items that are gone count
    // nowhere.
    const ById<KindSums> sums = sumLines(c, goodsLines(s, wh), params, t.statements);
    RowWriter w(t);
    goodsRows(c, sums, w, t.statements, [&](int r, const Cursor&, const KindSums& sum) {
        const double inSl = sum.sl[0].value().value_or(0), inJe = sum.je[0].value().value_or(0);
        const std::optional<double> backSl = sum.sl[1].value(), backJe = sum.je[1].value();
        const double outSl = backSl ? -*backSl : 0, outJe = backJe ? -*backJe : 0;
        w.set(r, QStringLiteral("crsl"), shownText(inSl, d.sl));
        w.set(r, QStringLiteral("crje"), shownText(inJe, d.je));
        w.set(r, QStringLiteral("ctsl"), shownText(outSl, d.sl));
        w.set(r, QStringLiteral("ctje"), shownText(outJe, d.je));
        w.set(r, QStringLiteral("hjsl"), shownText(shownValue(inSl, d.sl) + shownValue(outSl, d.sl), d.sl));
        w.set(r, QStringLiteral("hjje"), shownText(shownValue(inJe, d.je) + shownValue(outJe, d.je), d.je));
    });
    w.finish();
    scope.done();
    return t;
}

// ---- sales profit

Table salesProfit(db::Connection& c, const Period& period, const Decimals& d) {
    Table t;
    t.keys = QStringList{"spid", "spbh", "spmc", "ggxh", "spdw", "pjjj", "xcsl", "xcje", "xtsl", "xtje",
                         "hjsl", "cgje", "lrze"};
    ReadScope scope(c);
    const ById<KindSums> sums =
        sumLines(c, goodsLines(sideTables(Side::Sales)), periodParams(period), t.statements);
    RowWriter w(t);
    // The figures after the price, and the totals of the displayed values of all eight.
    const QStringList figures{"xcsl", "xcje", "xtsl", "xtje", "hjsl", "cgje", "lrze"};
    double priceTotal = 0;
    QVector<double> totals(figures.size(), 0.0);
    goodsRows(c, sums, w, t.statements, [&](int r, const Cursor& goods, const KindSums& sum) {
        // A missing price leaves its cell empty and costs 0.
        const std::optional<double> pjjj = goods.real(5);
        w.set(r, QStringLiteral("pjjj"), pjjj ? shownText(*pjjj, d.je) : QString());
        const double price = shownValue(pjjj.value_or(0), d.je);
        priceTotal += price;
        const double xcsl = shownValue(sum.sl[0].value().value_or(0), d.sl);
        const double xcje = shownValue(sum.je[0].value().value_or(0), d.je);
        const double xtsl = shownValue(sum.sl[1].value().value_or(0), d.sl);
        const double xtje = shownValue(sum.je[1].value().value_or(0), d.je);
        const double hjsl = shownValue(xcsl - xtsl, d.sl);
        const double cgje = shownValue(price * hjsl, d.je);
        const double lrze = shownValue(xcje - xtje - cgje, d.je);
        const double values[] = {xcsl, xcje, xtsl, xtje, hjsl, cgje, lrze};
        for (int i = 0; i < figures.size(); ++i) {
            const bool qty = figures[i].endsWith(QLatin1String("sl"));
            w.set(r, figures[i], shownText(values[i], qty ? d.sl : d.je));
            totals[i] += values[i];
        }
    });
    if (!t.isEmpty()) {
        // Every total, the quantities' and the listed prices' too, in the amount format.
        const int r = w.add(RowKind::Total);
        w.set(r, QStringLiteral("spbh"), QStringLiteral("总合计："));
        w.set(r, QStringLiteral("pjjj"), shownText(priceTotal, d.je));
        for (int i = 0; i < figures.size(); ++i) w.set(r, figures[i], shownText(totals[i], d.je));
    }
    w.finish();
    scope.done();
    return t;
}

}  // namespace reports::summary
