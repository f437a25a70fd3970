/*
 * Turns the search dialog's choices into SQL text with bound values. searchColumns reads by which
 * columns a list may be searched, and its result is what the two builders expect as `columns`;
 * both pass their condition through assemble, which adds the source's fixed parts. Column names go
 * into the statement as text, while keywords travel as parameters.
 */
#include "masterdata/SearchQuery.h"


#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Numbering.h"

namespace masterdata {

namespace {

// Expects recordsSql to have no WHERE of its own and `order` to bring its own ORDER BY words. A
// condition with OR must arrive in parentheses, because AND binds tighter and would tie the fixed
// condition to the first alternative alone.
ListQuery assemble(const SearchSource& src, const QString& condition, const QVariantList& params) {
    QString sql = src.recordsSql + QStringLiteral(" WHERE ");
    if (!src.fixedCondition.isEmpty()) sql += src.fixedCondition + QStringLiteral(" AND ");
    sql += condition;
    if (!src.order.isEmpty()) sql += QLatin1Char(' ') + src.order;
    return {sql, params};
}

}  // namespace

QVector<SearchColumn> searchColumns(db::Connection& c, const SearchSource& src,
                                    const QString& formName, const QString& gridName) {
    QVector<SearchColumn> out;
    try {
        db::Recordset rs = c.query(QStringLiteral("SELECT ColName, ColsSign, FieldName FROM GridSet "
                                                  "WHERE FormName = ? AND GridName = ? AND "
                                                  "Visible <> 0 AND Vis <> 0 ORDER BY Cols"),
                                   {formName, gridName});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            SearchColumn col{rs.text("ColName"), rs.text("ColsSign"), rs.text("FieldName").trimmed()};
            if (src.leftOutKeys.contains(col.key, Qt::CaseInsensitive)) continue;
            // The name is later joined into the statement, where it cannot be bound, so a row
            // whose field is not a column name is dropped.
            if (!db::isColumnName(col.fieldName)) continue;
            out << col;
        }
    } catch (const db::DbError&) {
        // A failure halfway discards the rows already read: the caller gets the full set or none.
        out.clear();
    }
    return out;
}

std::optional<ListQuery> buildSearchQuery(const SearchSource& src,
                                          const QVector<SearchColumn>& columns,
                                          const QString& condition, const QString& keyword) {
    const QString pattern = QLatin1Char('%') + keyword.trimmed() + QLatin1Char('%');
    if (condition == kAllConditions) {
        QStringList alternatives;
        QVariantList params;
        // One parameter per placeholder: for ckbh and ckmc with the keyword " ab " the text is
        // "(ckbh LIKE ? OR ckmc LIKE ?)" and "%ab%" is bound twice.
        for (const auto& c : columns) {
            alternatives << c.fieldName + QStringLiteral(" LIKE ?");
            params << pattern;
        }
        // Without a searchable column "全部" matches nothing.
        const QString cond = alternatives.isEmpty()
                                 ? QStringLiteral("(1 = 0)")
                                 : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) +
                                       QLatin1Char(')');
        return assemble(src, cond, params);
    }
    // Of two columns with the same caption, the first in layout order is searched.
    for (const auto& c : columns)
        if (c.caption == condition)
            return assemble(src, c.fieldName + QStringLiteral(" LIKE ?"), {pattern});
    return std::nullopt;
}

std::optional<ListQuery> buildLiveQuery(const SearchSource& src,
                                        const QVector<SearchColumn>& columns,
                                        const QString& condition, const QString& keyword) {
    if (src.liveColumn.isEmpty()) return std::nullopt;
    const SearchColumn* py = nullptr;
    for (const auto& c : columns)
        if (c.key.compare(QStringLiteral("pysz"), Qt::CaseInsensitive) == 0) {
            py = &c;
            break;
        }
    // The "pysz" column serves as a switch here; the column searched is liveColumn. A layout that
    // hides "pysz" therefore turns the live filter off.
    if (!py || py->caption != condition) return std::nullopt;
    return assemble(src, src.liveColumn + QStringLiteral(" LIKE ?"),
                    {keyword.trimmed() + QLatin1Char('%')});
}

}  // namespace masterdata
