/*
 * Turns a picker page's description and its stored layout rows into SQL text with bound values.
 * Each step that reads the layout first narrows it with pickerRows, using the filter the page
 * names for that step, and then hands a condition to pickerQuery, which alone puts the statement
 * together from the page's search source. Nothing is kept between calls, so the combo's items and
 * a later search agree only as far as the page's filters do.
 */
#include "masterdata/pickers/PickerQuery.h"

#include "db/Numbering.h"
namespace masterdata {

namespace {

// An invisible row fails under every filter, and an unset Vis, ColWidth or Cols counts as a no. A
// visible row with ColWidth 900 and Cols 0 passes VisibleWidth but not VisibleWidthNotHh.
bool passes(const print::GridSetRow& r, RowFilter filter) {
    if (!r.visible) return false;
    const bool width = r.colWidth && *r.colWidth != 0;
    switch (filter) {
    case RowFilter::VisibleVis: return r.vis.value_or(false);
    case RowFilter::Visible: return true;
    case RowFilter::VisibleWidth: return width;
    case RowFilter::VisibleWidthNotHh: return width && r.cols && *r.cols > 0;
    }
    return false;
}

// Tests the trimmed name, so whoever splices FieldName into SQL must trim it too.
bool searchable(const print::GridSetRow& r) { return db::isColumnName(r.fieldName.trimmed()); }

// An empty keyword gives "%%", which matches every value but NULL.
QString containsPattern(const QString& keyword) {
    return QLatin1Char('%') + keyword.trimmed() + QLatin1Char('%');
}

}  // namespace

print::GridSetRows pickerRows(const print::GridSetRows& layout, RowFilter filter, const QStringList& leftOutKeys) {
    print::GridSetRows out;
    for (const print::GridSetRow& r : layout)
        if (passes(r, filter) && !leftOutKeys.contains(r.colsSign, Qt::CaseInsensitive)) out << r;
    return out;
}

QStringList pickerConditions(const PickerPageSpec& page, const print::GridSetRows& layout) {
    QStringList out;
    for (const print::GridSetRow& r : pickerRows(layout, page.comboRows, page.comboLeftOut))
        if (searchable(r)) out << r.colName;
    if (page.allFirst) out.prepend(kAllConditions);
    else out.append(kAllConditions);
    return out;
}

// `condition` is joined by AND as it stands, so one holding OR needs its own parentheses. `order`
// is appended after a blank and has to be a whole clause.
ListQuery pickerQuery(const PickerPageSpec& page, const QString& condition, const QVariantList& params,
                      const QString& order) {
    const SearchSource& src = page.source();
    QStringList where;
    if (!src.fixedCondition.isEmpty()) where << src.fixedCondition;
    if (!condition.isEmpty()) where << condition;
    QString sql = src.recordsSql;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty()) sql += QLatin1Char(' ') + order;
    return {sql, params};
}

ListQuery pickerOpeningQuery(const PickerPageSpec& page) { return pickerQuery(page, {}, {}, page.order); }

ListQuery pickerShowAllQuery(const PickerPageSpec& page) { return pickerQuery(page, {}, {}, page.showAllOrder); }

ListQuery pickerNodeQuery(const PickerPageSpec& page, const QString& nodeKey) {
    // Keys are "key" and digits: the bound prefix holds no wildcard of its own.
    return pickerQuery(page, page.category().itemTable + QStringLiteral(".lbkey LIKE ?"),
                       {nodeKey + QLatin1Char('%')}, page.order);
}

std::optional<ListQuery> pickerKeywordQuery(const PickerPageSpec& page, const print::GridSetRows& layout,
                                            const QString& condition, const QString& keyword) {
    const QString pattern = containsPattern(keyword);
    if (condition == kAllConditions) {
        QStringList alternatives;
        QVariantList params;
        for (const print::GridSetRow& r : pickerRows(layout, page.allRows, page.allLeftOut)) {
            if (!searchable(r)) continue;
            // One placeholder and one value per row, added together so that their counts stay
            // equal: three searchable rows give three LIKE ? and the same pattern three times.
            alternatives << r.fieldName.trimmed() + QStringLiteral(" LIKE ?");
            params << pattern;
        }
        // No searchable row: no condition can hold and the grid keeps its header only.
        const QString cond = alternatives.isEmpty()
                                 ? QStringLiteral("(1 = 0)")
                                 : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        return pickerQuery(page, cond, params, page.order);
    }
    // No left-out keys here: a column kept out of the search over all columns can still be
    // searched by its own caption, provided it passes columnRows.
    for (const print::GridSetRow& r : pickerRows(layout, page.columnRows))
        if (r.colName == condition) {
            if (!searchable(r)) return std::nullopt;
            return pickerQuery(page, r.fieldName.trimmed() + QStringLiteral(" LIKE ?"), {pattern}, page.order);
        }
    return std::nullopt;
}

std::optional<ListQuery> pickerLiveQuery(const PickerPageSpec& page, const print::GridSetRows& layout,
                                         const QString& condition, const QString& keyword) {
    const QString& column = page.source().liveColumn;
    if (!page.liveFilter || column.isEmpty()) return std::nullopt;
    for (const print::GridSetRow& r : pickerRows(layout, page.liveRows))
        if (r.colsSign.compare(QStringLiteral("pysz"), Qt::CaseInsensitive) == 0) {
            if (r.colName != condition) return std::nullopt;
            // An emptied keyword box binds "%" and so brings back the source's records whose live
            // column is not NULL.
            return pickerQuery(page, column + QStringLiteral(" LIKE ?"), {keyword.trimmed() + QLatin1Char('%')},
                               page.order);
        }
    return std::nullopt;
}

}  // namespace masterdata
