#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Transaction;
}

namespace documents {

struct DjKind;

// Document numbers: the kind's prefix, the business date as "yyyy-MMdd-" and a five-digit
// counter per header table and day, shared by the kinds of one table.
class DocNumbering {
public:
    // The daily part "yyyy-MMdd-nnnnn" for a header table: one more than the counter of the
    // greatest number tail (last 15 characters, compared as text) among the table's rows whose
    // generated number autodjh is of that day (prefix, "yyyy-MMdd-", five digits); 1 when there
    // is none. Tails that are not of the form "dddd-dddd-ddddd" do not count. Nothing when the
    // table cannot be read.
    static std::optional<QString> dailyPart(db::Connection& c, const QString& headerTable,
                                            const QDate& businessDate);
    // The statement dailyPart reads the day's greatest tail with; its one parameter is the
    // day as "-yyyy-MMdd-".
    static QString dailyTopSql(const QString& headerTable);
    // The proposal for a new document of the kind: prefix + dailyPart. Nothing on failure
    // (the number field then stays empty).
    static std::optional<QString> propose(db::Connection& c, const DjKind& kind,
                                          const QDate& businessDate);

    // True when a row of the kind's header table, of any djlx, holds the number (compared
    // without regard to case); `excludeId` leaves the edited document itself out.
    static bool numberTaken(db::Transaction& tx, const DjKind& kind, const QString& djh,
                            std::optional<qint64> excludeId = std::nullopt);
};

}  // namespace documents
