#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

#include "masterdata/MasterKindDef.h"

namespace db {
class Connection;
}

// The query of the master-data search dialog: condition columns from the source list's column
// layout, the keyword bound as a parameter.
namespace masterdata {

// A complete query for a list's fill procedure: statement text and its bound values.
struct ListQuery {
    QString sql;
    QVariantList params;
};

// A searchable column of the source list's layout.
struct SearchColumn {
    QString caption;    // ColName
    QString key;        // ColsSign
    QString fieldName;  // FieldName: the SQL column searched
};

// The searchable columns in Cols order: layout rows of the searching window's form and grid
// with Visible and Vis set, whose key is not left out and whose field is a plain (optionally
// table-qualified) column name. Empty when the rows cannot be read.
QVector<SearchColumn> searchColumns(db::Connection& c, const SearchSource& src,
                                    const QString& formName, const QString& gridName);

inline const QString kAllConditions = QStringLiteral("全部");

// The query for a condition (a caption or "全部") and a keyword: the column contains the
// trimmed keyword. nullopt when the caption names no searchable column.
std::optional<ListQuery> buildSearchQuery(const SearchSource& src,
                                          const QVector<SearchColumn>& columns,
                                          const QString& condition, const QString& keyword);

// The live filter: the source's live column begins with the keyword. nullopt when the list
// has no live filter or the condition is not the caption of the layout's "pysz" column.
std::optional<ListQuery> buildLiveQuery(const SearchSource& src,
                                        const QVector<SearchColumn>& columns,
                                        const QString& condition, const QString& keyword);

}  // namespace masterdata
