#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "db/Recordset.h"
#include "documents/engine/SqlQuery.h"

namespace db {
class Connection;
}

// The document list's queries and its fill by column key (ListPeriodFill, ListSqlFill).
namespace documents {

struct DjKind;

// The list's period controls: a month of the business year or "全部" (month mode), or a date
// range with both ends included (range mode).
struct ListPeriod {
    enum class Mode { Month, Range };
    Mode mode = Mode::Month;
    QString monthTag;  // "1" .. "12"; "0" or any text that is no month: every date
    QDate from, to;
};

class ListQuery {
public:
    // "一月" .. "十二月" and "全部", the items of the month list.
    static const QStringList& monthItems();
    // The tag of a month list item: "1" .. "12", "0" for "全部"; nothing for any other text.
    static std::optional<QString> monthTag(const QString& itemText);
    static QString monthItem(int month);  // 1 .. 12

    // The period query of the kind: its list query head, its djlx where its list filters on
    // it, the period, newest business date first, then the highest generated number.
    static SqlQuery periodQuery(const DjKind& kind, const ListPeriod& period, const QDate& businessDate);

    // Runs a fill query; nothing when it fails.
    static std::optional<db::Recordset> run(db::Connection& c, const SqlQuery& q);

    // The cell texts of every result row for the grid's column keys, by the kind's key table:
    // a key without a field, an unknown key, a missing or Null field give an empty text; amounts
    // in the amount pattern, dates in the short date form. The row-number column stays empty.
    static QVector<QStringList> cells(const DjKind& kind, db::Recordset& rows,
                                      const QStringList& columnKeys, int amountDecimals);

    // The short date form of lists and prints.
    static QString shortDate(const QDate& d);
};

}  // namespace documents
