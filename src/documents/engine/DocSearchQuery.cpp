/*
 * Turns a list window's stored column layout into search conditions and a chosen condition into a
 * parameterised query. Both conditions and build look up the list's target and read the layout
 * afresh through shownRows, so a layout changed between the two calls can leave an entry without
 * its column. Each query is put together by assemble, which adds the type filter and the order.
 */
#include "documents/engine/DocSearchQuery.h"


#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Numbering.h"
#include "documents/engine/DjKind.h"

namespace documents {

namespace {

struct LayoutRow {
    QString caption, key, field;
    // The flags keep a Null column apart from an empty text; the strings alone could not tell them
    // apart.
    bool hasCaption = false, hasKey = false, hasField = false;
};

std::optional<QVector<LayoutRow>> shownRows(db::Connection& c, const QString& form, const QString& grid) {
    try {
        db::Recordset rs = c.query(
            QStringLiteral("SELECT ColName, ColsSign, FieldName FROM GridSet WHERE FormName = ? AND "
                           "GridName = ? AND Visible <> 0 AND Vis <> 0 ORDER BY Cols"),
            {form, grid});
        QVector<LayoutRow> rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            LayoutRow r;
            r.hasCaption = !rs.value(0).isNull();
            r.hasKey = !rs.value(1).isNull();
            r.hasField = !rs.value(2).isNull();
            r.caption = rs.text(QStringLiteral("ColName"));
            r.key = rs.text(QStringLiteral("ColsSign"));
            r.field = rs.text(QStringLiteral("FieldName")).trimmed();
            rows << r;
        }
        return rows;
    } catch (const db::DbError&) {
        // A failed read gives nothing rather than an empty list: build then returns no query,
        // while an empty layout under "全部" gives one that finds no rows.
        return std::nullopt;
    }
}

SqlQuery assemble(const SearchTarget& t, const QString& condition, QVariantList params) {
    QString sql = t.base + QStringLiteral(" WHERE ");
    QVariantList all;
    // The type value must be bound before the condition's values, because its placeholder comes
    // first in the statement. The base must not carry a WHERE of its own.
    if (t.djlx) {
        sql += t.headerTable + QStringLiteral(".djlx = ? AND ");
        all << *t.djlx;
    }
    all << params;
    sql += condition + QStringLiteral(" ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(t.headerTable);
    return {sql, all};
}

// Used where the entry is valid but no column can be searched, so the caller still gets a query
// that runs and returns no rows.
const QString kNothing = QStringLiteral("(1 = 0)");

}  // namespace

const QVector<SearchTarget>& DocSearchQuery::targets() {
    static const QVector<SearchTarget> list = [] {
        QVector<SearchTarget> out;
        for (const DjKind* k : menuKinds())
            out << SearchTarget{k->listForm, k, k->searchCaption, k->listQueryHead, k->headerTable,
                                k->listFiltersDjlx ? k->djlx : std::nullopt, k->searchLeftOutKeys,
                                k->searchAllLeftOutKeys, k->queryFill};
        return out;
    }();
    return list;
}

const SearchTarget* DocSearchQuery::target(const QString& sourceForm) {
    for (const SearchTarget& t : targets())
        if (t.sourceForm == sourceForm) return &t;
    return nullptr;
}

QStringList DocSearchQuery::conditions(db::Connection& c, const QString& sourceForm,
                                       const QString& sourceGrid) {
    QStringList out;
    const SearchTarget* t = target(sourceForm);
    if (t) {
        if (const auto rows = shownRows(c, sourceForm, sourceGrid))
            for (const LayoutRow& r : *rows)
                if (r.hasKey && r.hasCaption && !t->leftOutKeys.contains(r.key)) out << r.caption;
    }
    out << kSearchAll;
    return out;
}

std::optional<SqlQuery> DocSearchQuery::build(db::Connection& c, const QString& sourceForm,
                                              const QString& sourceGrid, const QString& entry,
                                              const QString& keyword) {
    const SearchTarget* t = target(sourceForm);
    if (!t) return std::nullopt;
    const auto rows = shownRows(c, sourceForm, sourceGrid);
    if (!rows) return std::nullopt;
    // Surrounding blanks are dropped, so " ab " searches for "%ab%"; a blank keyword gives "%%",
    // which matches any value that is not Null.
    const QString pattern = QLatin1Char('%') + keyword.trimmed() + QLatin1Char('%');
    if (entry == kSearchAll) {
        QStringList likes;
        QVariantList params;
        for (const LayoutRow& r : *rows) {
            // The field name goes into the SQL as text, since a column name cannot be bound;
            // isColumnName therefore has to accept it first.
            if (!r.hasKey || !r.hasField || t->allLeftOutKeys.contains(r.key) || !db::isColumnName(r.field))
                continue;
            likes << r.field + QStringLiteral(" LIKE ?");
            params << pattern;
        }
        if (likes.isEmpty()) return assemble(*t, kNothing, {});
        // The parentheses keep the OR chain under the type filter. AND binds tighter, so without
        // them a match in the second column would bring in rows of other types.
        return assemble(*t, QLatin1Char('(') + likes.join(QStringLiteral(" OR ")) + QLatin1Char(')'), params);
    }
    for (const LayoutRow& r : *rows) {
        // The first row with the caption decides, even when a later row has the same caption and a
        // usable field.
        if (!r.hasCaption || r.caption != entry) continue;
        if (!r.hasField || !db::isColumnName(r.field)) return assemble(*t, kNothing, {});
        return assemble(*t, r.field + QStringLiteral(" LIKE ?"), {pattern});
    }
    return std::nullopt;
}

}  // namespace documents
