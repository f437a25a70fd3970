/*
 * Builds the SQL for two pop-ups, one on a kind's counterpart table and one on spxxb, and reads
 * what goes with them: the header captions and the details of a chosen item. Both searches pass
 * through containsQuery, which binds the text, while tables, columns and filters enter the SQL as
 * text from the kind's specification or constants. The list queries select id, pinyin, code and
 * name in that order, and the headers are built in the same order.
 */
#include "documents/engine/TypeAheadQuery.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"

namespace documents {

namespace {

SqlQuery containsQuery(const QString& head, const QString& filter, const QStringList& columns,
                       const QString& text) {
    const QString pattern = TypeAheadQuery::containsPattern(text.trimmed());
    QStringList likes;
    QVariantList params;
    // Each column adds one placeholder and one bound copy of the pattern, so the two lists stay
    // equally long.
    for (const QString& c : columns) {
        likes << c + QStringLiteral(" LIKE ? ESCAPE '\\'");
        params << pattern;
    }
    QString sql = head + QStringLiteral(" WHERE ");
    if (!filter.isEmpty()) sql += filter + QStringLiteral(" AND ");
    // AND binds tighter than OR: without the parentheses the filter would apply to the first
    // column's match alone.
    sql += QLatin1Char('(') + likes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return {sql, params};
}

QString counterpartHead(const CounterpartSpec& cp) {
    return QStringLiteral("SELECT id, %1, %2, %3 FROM %4")
        .arg(cp.pinyinColumn, cp.codeColumn, cp.nameColumn, cp.table);
}

const QString kGoodsHead = QStringLiteral("SELECT id, pysz, spbh, spmc FROM spxxb");

// Header texts from a master list's layout: the first row of each key gives its caption.
QStringList headers(db::Connection& c, const QString& form, const QStringList& keys,
                    const QStringList& fixed) {
    QStringList out{QString(), QString(), QString(), QString()};
    db::Recordset rs;
    try {
        rs = c.query(QStringLiteral("SELECT ColName, ColsSign FROM GridSet WHERE FormName = ? AND "
                                    "GridName = 'VSFlexGrid1' ORDER BY Cols"),
                     {form});
    } catch (const db::DbError&) {
        out[0] = QStringLiteral("id");
        return out;
    }
    if (rs.recordCount() == 0) return out;
    out[0] = QStringLiteral("id");
    for (int i = 0; i < keys.size(); ++i) {
        // The rows are scanned from the start for each key, so the captions follow the order of
        // the keys, not of the layout. Key i fills slot i + 1 because slot 0 is the id: spbh, key
        // 1 of the goods list, goes to slot 2.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs.text(QStringLiteral("ColsSign")) != keys[i]) continue;
            // value(i) gives an empty string past the end of the list, which lets goodsHeaders
            // pass no fixed texts.
            out[i + 1] = fixed.value(i).isEmpty() ? rs.text(QStringLiteral("ColName")) : fixed.value(i);
            break;
        }
    }
    return out;
}

}  // namespace

QString TypeAheadQuery::containsPattern(const QString& text) {
    QString t = text;
    // The backslash has to be doubled first; done last, it would also double the ones put before %
    // and _. The text 5%_ becomes %5\%\_%.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

std::optional<SqlQuery> TypeAheadQuery::counterpart(const DjKind& k, const QString& text) {
    if (!k.counterpart || text.trimmed().isEmpty()) return std::nullopt;
    const CounterpartSpec& cp = *k.counterpart;
    return containsQuery(counterpartHead(cp), cp.filter, {cp.nameColumn, cp.codeColumn, cp.pinyinColumn},
                         text);
}

SqlQuery TypeAheadQuery::counterpartAll(const DjKind& k) {
    // Needs a kind that has a counterpart, which counterpart() tests for and this method takes as
    // given.
    const CounterpartSpec& cp = *k.counterpart;
    QString sql = counterpartHead(cp);
    if (!cp.filter.isEmpty()) sql += QStringLiteral(" WHERE ") + cp.filter;
    return {sql, {}};
}

std::optional<SqlQuery> TypeAheadQuery::goods(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    return containsQuery(kGoodsHead, {}, {"spmc", "spbh", "pysz"}, text);
}

SqlQuery TypeAheadQuery::goodsAll() { return {kGoodsHead, {}}; }

QStringList TypeAheadQuery::counterpartHeaders(db::Connection& c, const DjKind& k) {
    const CounterpartSpec& cp = *k.counterpart;
    return headers(c, cp.layoutSource, {cp.pinyinColumn, cp.codeColumn, cp.nameColumn},
                   {QString(), cp.fixedCodeHeader, cp.fixedNameHeader});
}

QStringList TypeAheadQuery::goodsHeaders(db::Connection& c) {
    return headers(c, QStringLiteral("frmjbxx_spgl"), {"pysz", "spbh", "spmc"}, {});
}

QString TypeAheadQuery::defaultPriceColumn(const DjKind& k) {
    switch (k.defaultPrice) {
    case DefaultPrice::Ysrkj: return QStringLiteral("ysrkj");
    case DefaultPrice::Ysckj: return QStringLiteral("ysckj");
    case DefaultPrice::Pjjj:
    case DefaultPrice::CountRule: return QStringLiteral("pjjj");
    case DefaultPrice::None: break;
    }
    return {};
}

std::optional<GoodsChoice> TypeAheadQuery::chooseGoods(db::Connection& c, const DjKind& k, qint64 id) {
    const QString priceColumn = defaultPriceColumn(k);
    try {
        // A kind without a default price selects the literal NULL, so field 2 exists in either
        // case and the price stays unset. The column name goes in as text because a placeholder
        // can stand only for a value.
        db::Recordset rs = c.query(
            QStringLiteral("SELECT spdw, ggxh, %1 FROM spxxb WHERE id = ?")
                .arg(priceColumn.isEmpty() ? QStringLiteral("NULL") : priceColumn),
            {id});
        if (rs.recordCount() == 0) return std::nullopt;
        GoodsChoice g{rs.value(0).toString(), rs.value(1).toString(), std::nullopt};
        const QVariant price = rs.value(2);
        if (!price.isNull()) g.price = price.toDouble();
        return g;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

}  // namespace documents
