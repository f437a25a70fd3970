#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "documents/engine/SqlQuery.h"

namespace db {
class Connection;
}

// The warehouse document search: the condition list from the source list's column layout and
// the query handed to the list's query fill. The sources are the kind table's list rows.
namespace documents {

struct DjKind;

struct SearchTarget {
    QString sourceForm;           // the list window
    const DjKind* kind = nullptr; // the list's kind (bsby: its first type)
    QString caption;              // the dialog's caption
    QString base;                 // the list query head
    QString headerTable;
    std::optional<int> djlx;      // the kind filter; none where the list shows every type
    QStringList leftOutKeys;      // not offered as conditions
    QStringList allLeftOutKeys;   // skipped by "全部"
    QString fillProcedure;
};

class DocSearchQuery {
public:
    // One target per document list, in menu order.
    static const QVector<SearchTarget>& targets();
    // By the list's window name, compared exactly; nullptr for any other name.
    static const SearchTarget* target(const QString& sourceForm);

    // The condition list: the captions of the source list's shown layout columns (Visible and
    // Vis) in column order, without the left-out keys and rows without key or caption, then
    // "全部". A layout that cannot be read, or an unknown source, gives "全部" alone.
    static QStringList conditions(db::Connection& c, const QString& sourceForm, const QString& sourceGrid);

    // The query for the chosen entry and keyword: the list's base, its kind filter, the
    // entry's column (or, for "全部", any searchable column) LIKE "%keyword%" with the keyword
    // bound and its wildcards kept, newest first. Nothing when the source is unknown, the entry
    // names no shown column or the layout cannot be read.
    static std::optional<SqlQuery> build(db::Connection& c, const QString& sourceForm,
                                         const QString& sourceGrid, const QString& entry,
                                         const QString& keyword);
};

inline const QString kSearchAll = QStringLiteral("全部");

}  // namespace documents
