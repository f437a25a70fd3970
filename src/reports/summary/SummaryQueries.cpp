#include "reports/summary/SummaryQueries.h"

#include <sqlcipher/sqlite3.h>

#include <QHash>
#include <array>
#include <cstring>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/Statement.h"
#include "ui/NumberFormat.h"

namespace reports::summary {

// ---- table helpers

Decimals Decimals::session() { return {session::SlDecimals, session::JeDecimals}; }

QString Table::cell(int row, const QString& key) const {
    const int k = keyIndex(key);
    if (row < 0 || row >= rows.size() || k < 0) return {};
    return rows[row].cells.value(k);
}

int Table::dataRows() const {
    int n = 0;
    for (const TableRow& r : rows) n += r.kind == RowKind::Data;
    return n;
}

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

// A forward-only read of one statement: columns by index, NULL apart.
class Cursor {
public:
    Cursor(db::Connection& c, const QString& sql, const QVariantList& params, int& counter)
        : m_st(c.raw(), sql, params) {
        ++counter;
    }
    bool next() { return m_st.step(); }
    bool isNull(int i) const { return sqlite3_column_type(m_st.handle(), i) == SQLITE_NULL; }
    std::optional<double> real(int i) const {
        if (isNull(i)) return std::nullopt;
        return sqlite3_column_double(m_st.handle(), i);
    }
    qint64 int64(int i) const { return sqlite3_column_int64(m_st.handle(), i); }
    QString text(int i) const {
        if (isNull(i)) return {};
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st.handle(), i));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_st.handle(), i));
    }

private:
    db::Statement m_st;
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

// A row builder over the table's keys.
class RowWriter {
public:
    explicit RowWriter(Table& t) : m_t(t) {
        for (int i = 0; i < t.keys.size(); ++i) m_index.insert(t.keys[i], i);
    }
    TableRow& add(RowKind kind = RowKind::Data) {
        m_t.rows.append(TableRow{kind, QVector<QString>(m_t.keys.size())});
        return m_t.rows.last();
    }
    // The cell of a key, -1 when the table lacks it: looked up once, then set by index.
    int column(const QString& key) const { return m_index.value(key, -1); }
    static void set(TableRow& r, int column, const QString& text) {
        if (column >= 0) r.cells[column] = text;
    }
    void set(TableRow& r, const QString& key, const QString& text) const { set(r, column(key), text); }
    // The goods item's id, code, name, specification and unit from five fields from `first` on.
    void goods(TableRow& r, const Cursor& cur, int first) const {
        set(r, QStringLiteral("spid"), idText(cur, first));
        for (int i = 1; i < 5; ++i) set(r, kGoodsKeys[i], cur.text(first + i));
    }

private:
    Table& m_t;
    QHash<QString, int> m_index;
};

// Shown texts by value for one report run: quantities, prices and amounts repeat across rows,
// and a look-up costs less than the formatting; equal texts also share one string.
class ShownTexts {
public:
    explicit ShownTexts(int decimals) : m_decimals(decimals) {}
    QString text(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        const auto it = m_texts.constFind(bits);
        if (it != m_texts.cend()) return *it;
        if (m_texts.size() >= 65536) m_texts.clear();
        return *m_texts.insert(bits, shownText(v, m_decimals));
    }

private:
    int m_decimals;
    QHash<quint64, QString> m_texts;
};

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
    QString onlyCond;
    if (only) {
        onlyCond = QStringLiteral(" AND h.%1 = ?").arg(gcol);
        params << *only;
    }

    ReadScope scope(c);
    // The groups that documents of the period name (lines not needed), and the sums per group
    // and goods item of both kinds in one pass.
    Cursor groups(c,
                  QStringLiteral("SELECT DISTINCT h.%1, g.%2, g.%3 FROM %4 h INNER JOIN %5 g ON g.id = h.%1 "
                                 "WHERE h.ywrq >= ? AND h.ywrq <= ?%6 ORDER BY h.%1")
                      .arg(gcol, gcode, gname, h, gtable, onlyCond),
                  params, t.statements);
    Cursor sums(c,
                QStringLiteral(
                    "SELECT h.%1, m.spid, p.spbh, p.spmc, p.ggxh, p.spdw, "
                    "SUM(CASE WHEN h.djlx = 0 THEN m.sl END), AVG(CASE WHEN h.djlx = 0 THEN m.dj END), "
                    "SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                    "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), AVG(CASE WHEN h.djlx = 1 THEN m.dj END), "
                    "SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) "
                    "FROM (%2 h INNER JOIN %3 m ON h.id = m.%4) INNER JOIN spxxb p ON m.spid = p.id "
                    "WHERE h.ywrq >= ? AND h.ywrq <= ?%5 AND h.%1 IS NOT NULL "
                    "GROUP BY h.%1, m.spid ORDER BY h.%1, m.spid")
                    .arg(gcol, h, l, QString::fromLatin1(s.link), onlyCond),
                params, t.statements);

    RowWriter w(t);
    const int cId = w.column(idKey), cCode = w.column(codeKey), cName = w.column(nameKey);
    const int cGoods[5] = {w.column(kGoodsKeys[0]), w.column(kGoodsKeys[1]), w.column(kGoodsKeys[2]),
                           w.column(kGoodsKeys[3]), w.column(kGoodsKeys[4])};
    const int cKind = w.column(QStringLiteral("djlx")), cSl = w.column(QStringLiteral("hjsl")),
              cDj = w.column(QStringLiteral("pjdj")), cJe = w.column(QStringLiteral("hjje"));
    ShownTexts slTexts(d.sl), jeTexts(d.je);
    bool haveSum = sums.next();
    bool any = false;
    double grand = 0;
    const QString kind0 = QString::fromUtf8(s.text0), kind1 = QString::fromUtf8(s.text1);
    // The goods item's texts by id: items repeat across the groups, and shared texts cost
    // neither a second decoding nor a second string.
    QHash<qint64, std::array<QString, 5>> goodsById;
    while (groups.next()) {
        any = true;
        const qint64 gid = groups.int64(0);
        const QString gidText = QString::number(gid), gcodeText = groups.text(1), gnameText = groups.text(2);
        // Both cursors run in group id order: skip sums of groups the group list lacks.
        while (haveSum && sums.int64(0) < gid) haveSum = sums.next();
        double sub = 0;
        for (; haveSum && sums.int64(0) == gid; haveSum = sums.next()) {
            const bool noGoods = sums.isNull(1);
            auto git = goodsById.find(noGoods ? -1 : sums.int64(1));
            if (noGoods || git == goodsById.end()) {
                std::array<QString, 5> texts;
                texts[0] = idText(sums, 1);
                for (int i = 1; i < 5; ++i) texts[i] = sums.text(1 + i);
                git = goodsById.insert(noGoods ? -1 : sums.int64(1), texts);
            }
            const std::array<QString, 5>& goodsTexts = *git;
            for (int k = 0; k < 2; ++k) {
                TableRow& r = w.add();
                RowWriter::set(r, cId, gidText);
                RowWriter::set(r, cCode, gcodeText);
                RowWriter::set(r, cName, gnameText);
                for (int i = 0; i < 5; ++i) RowWriter::set(r, cGoods[i], goodsTexts[i]);
                RowWriter::set(r, cKind, k == 0 ? kind0 : kind1);
                const int base = 6 + 3 * k;
                const double sign = k == 0 ? 1 : -1;
                const std::optional<double> sl = sums.real(base), dj = sums.real(base + 1),
                                            je = sums.real(base + 2);
                // A sum that finds no line shows 0, never negated; the average is never negated.
                RowWriter::set(r, cSl, slTexts.text(sl ? sign * *sl : 0));
                RowWriter::set(r, cDj, jeTexts.text(dj.value_or(0)));
                RowWriter::set(r, cJe, jeTexts.text(je ? sign * *je : 0));
                if (je) sub += sign * *je;
            }
        }
        TableRow& r = w.add(RowKind::Subtotal);
        RowWriter::set(r, cCode, QStringLiteral("合 计:"));
        RowWriter::set(r, cJe, shownText(sub, d.je));
        grand += sub;
    }
    if (any) {
        w.add(RowKind::Blank);
        TableRow& r = w.add(RowKind::Total);
        w.set(r, codeKey, QStringLiteral("总 合 计:"));
        w.set(r, QStringLiteral("hjje"), shownText(grand, d.je));
    }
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
        TableRow& r = w.add();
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
    Cursor cur(c,
               QStringLiteral("SELECT m.spid, p.spbh, p.spmc, p.ggxh, p.spdw, "
                              "SUM(CASE WHEN h.djlx = 0 THEN m.sl END), SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                              "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) "
                              "FROM (%1 m INNER JOIN spxxb p ON m.spid = p.id) INNER JOIN %2 h ON m.%3 = h.id "
                              "WHERE h.ywrq >= ? AND h.ywrq <= ?%4 GROUP BY m.spid ORDER BY m.spid")
                   .arg(QString::fromLatin1(s.lines), QString::fromLatin1(s.header),
                        QString::fromLatin1(s.link), wh),
               params, t.statements);
    RowWriter w(t);
    while (cur.next()) {
        TableRow& r = w.add();
        w.goods(r, cur, 0);
        const double inSl = cur.real(5).value_or(0), inJe = cur.real(6).value_or(0);
        const std::optional<double> backSl = cur.real(7), backJe = cur.real(8);
        const double outSl = backSl ? -*backSl : 0, outJe = backJe ? -*backJe : 0;
        w.set(r, QStringLiteral("crsl"), shownText(inSl, d.sl));
        w.set(r, QStringLiteral("crje"), shownText(inJe, d.je));
        w.set(r, QStringLiteral("ctsl"), shownText(outSl, d.sl));
        w.set(r, QStringLiteral("ctje"), shownText(outJe, d.je));
        w.set(r, QStringLiteral("hjsl"), shownText(shownValue(inSl, d.sl) + shownValue(outSl, d.sl), d.sl));
        w.set(r, QStringLiteral("hjje"), shownText(shownValue(inJe, d.je) + shownValue(outJe, d.je), d.je));
    }
    scope.done();
    return t;
}

// ---- sales profit

Table salesProfit(db::Connection& c, const Period& period, const Decimals& d) {
    Table t;
    t.keys = QStringList{"spid", "spbh", "spmc", "ggxh", "spdw", "pjjj", "xcsl", "xcje", "xtsl", "xtje",
                         "hjsl", "cgje", "lrze"};
    ReadScope scope(c);
    Cursor cur(c,
               QStringLiteral("SELECT m.spid, p.spbh, p.spmc, p.ggxh, p.spdw, p.pjjj, "
                              "SUM(CASE WHEN h.djlx = 0 THEN m.sl END), SUM(CASE WHEN h.djlx = 0 THEN m.sl * m.dj END), "
                              "SUM(CASE WHEN h.djlx = 1 THEN m.sl END), SUM(CASE WHEN h.djlx = 1 THEN m.sl * m.dj END) "
                              "FROM (xsb_mx m INNER JOIN spxxb p ON m.spid = p.id) INNER JOIN xsb h ON m.xsbid = h.id "
                              "WHERE h.ywrq >= ? AND h.ywrq <= ? GROUP BY m.spid ORDER BY m.spid"),
               periodParams(period), t.statements);
    RowWriter w(t);
    // Totals of the displayed figures, per key.
    const QStringList figures{"xcsl", "xcje", "xtsl", "xtje", "hjsl", "cgje", "lrze"};
    QVector<double> totals(figures.size(), 0.0);
    while (cur.next()) {
        TableRow& r = w.add();
        w.goods(r, cur, 0);
        // R43: a missing price leaves its cell empty and costs 0.
        const std::optional<double> pjjj = cur.real(5);
        w.set(r, QStringLiteral("pjjj"), pjjj ? shownText(*pjjj, d.je) : QString());
        const double xcsl = shownValue(cur.real(6).value_or(0), d.sl);
        const double xcje = shownValue(cur.real(7).value_or(0), d.je);
        const double xtsl = shownValue(cur.real(8).value_or(0), d.sl);
        const double xtje = shownValue(cur.real(9).value_or(0), d.je);
        const double hjsl = shownValue(xcsl - xtsl, d.sl);
        const double cgje = shownValue(shownValue(pjjj.value_or(0), d.je) * hjsl, d.je);
        const double lrze = shownValue(xcje - xtje - cgje, d.je);
        const double values[] = {xcsl, xcje, xtsl, xtje, hjsl, cgje, lrze};
        for (int i = 0; i < figures.size(); ++i) {
            const bool qty = figures[i].endsWith(QLatin1String("sl"));
            w.set(r, figures[i], shownText(values[i], qty ? d.sl : d.je));
            totals[i] += values[i];
        }
    }
    if (!t.rows.isEmpty()) {
        TableRow& r = w.add(RowKind::Total);
        w.set(r, QStringLiteral("spbh"), QStringLiteral("总合计："));
        for (int i = 0; i < figures.size(); ++i) {
            const bool qty = figures[i].endsWith(QLatin1String("sl"));
            w.set(r, figures[i], shownText(totals[i], qty ? d.sl : d.je));
        }
    }
    scope.done();
    return t;
}

}  // namespace reports::summary
