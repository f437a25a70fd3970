#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "documents/engine/SqlQuery.h"

namespace db {
class Connection;
class Cursor;
}
namespace ui {
class GridModel;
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

    // The cell texts of every result row of a fill query for the column keys, by the kind's key
    // table: a key without a field, an unknown key, a missing or Null field give an empty text;
    // amounts in the amount pattern, dates in the short date form. Nothing when the query fails.
    static std::optional<QVector<QStringList>> cells(db::Connection& c, const DjKind& kind,
                                                     const SqlQuery& q, const QStringList& columnKeys,
                                                     int amountDecimals);
    // The same texts written straight into the grid's rows after its header row, by the grid's
    // column keys; false, with no rows, when the query fails.
    static bool fill(db::Connection& c, const DjKind& kind, const SqlQuery& q, ui::GridModel& grid,
                     int amountDecimals);
    // The same from the rows of a cursor of such a query (one begun before the grid was ready).
    static bool fill(db::Cursor& cur, const DjKind& kind, ui::GridModel& grid, int amountDecimals);

    // The short date form of lists and prints.
    static QString shortDate(const QDate& d);
};

}  // namespace documents
