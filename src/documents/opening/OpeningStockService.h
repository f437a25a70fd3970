#pragma once
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/Outcome.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

// The opening stock (qckcb): one row per warehouse and goods item, posted to the stock as it is
// saved and taken back out as it is changed or deleted, so that the stock always holds what the
// table holds. Writes take the caller's open write transaction and run their checks inside it;
// an outcome that is not ok() leaves that transaction to be rolled back. After every write a
// goods item's total still equals the sum of its stock rows: dqsl moves with the kcsl of the
// row's warehouse. A row keeps the amount it posted, which its take-back takes out again.
namespace documents::opening {

// A row as a query returns it, by field name.
using Row = QMap<QString, QVariant>;

// The editor's fields as the save reads them: texts as they stand in the boxes, and the ids kept
// with the goods name box and the warehouse box.
struct OpeningStockForm {
    QString spmc;      // txtspmc
    QString spid;      // the goods id kept with txtspmc
    QString ckmc;      // cbockmc
    QString ckid;      // the warehouse id kept with cbockmc
    QString qcsl;      // txtsl
    QString qcdj;      // txtdj
};

// An entry to post: the amount is quantity times price as the editor shows it (rounded to the
// amount places), the value that enters the average price and is stored with the row.
struct OpeningStockEntry {
    qint64 ckid = 0;
    qint64 spid = 0;
    double qcsl = 0;
    double qcdj = 0;
    double amount = 0;
};

// An opening write; `id` is the row written (save); `focus` the box after a refusal.

class OpeningStockService {
public:
    // `amountDecimals`: the places the amounts are rounded to (JeDecimals).
    explicit OpeningStockService(int amountDecimals) : m_amountDecimals(amountDecimals) {}

    // The checks before the transaction, in their order: goods chosen, warehouse chosen,
    // quantity and price numbers (shown formats with separators read). Done with `entry` set.
    core::IdOutcome check(const OpeningStockForm& form, OpeningStockEntry* entry) const;

    // A new row: refused when the year is started, the goods item or warehouse is gone, or the
    // pair has a row; otherwise inserted and posted. `id` of the outcome is the new row's.
    core::IdOutcome add(db::Transaction& tx, const OpeningStockEntry& e) const;
    // The stored row `storedId` taken back and deleted, then `e` added as a new row.
    core::IdOutcome replace(db::Transaction& tx, qint64 storedId, const OpeningStockEntry& e) const;
    // The row taken back and deleted. Refused without a message when the row or its goods item
    // is gone (nothing changes).
    core::IdOutcome remove(db::Transaction& tx, qint64 id) const;

    // The amount an entry of quantity and price posts.
    double amountOf(double qcsl, double qcdj) const;

private:
    core::IdOutcome post(db::Transaction& tx, const OpeningStockEntry& e) const;
    // Takes the stored row out of the stock and deletes it; false when the row or its goods
    // item is gone.
    bool takeBack(db::Transaction& tx, qint64 id) const;

    int m_amountDecimals;
};

// The year has been started (xtglb.qybz 1), read on the transaction's connection.
bool yearStarted(db::Transaction& tx);

// What the list and the editor read.
class OpeningStockQuery {
public:
    // The list: every row whose warehouse, goods item and goods category exist.
    static QString listSql();
    // One row with its warehouse, goods and category, as the editor's Edit load reads it
    // (inner joins: nothing when any of them is gone). Throws db::DbError.
    static std::optional<Row> entry(db::Connection& c, qint64 id);
    // The row just written, for the list's grid: the category joined where it exists.
    static std::optional<Row> savedRow(db::Connection& c, qint64 id);
};

}  // namespace documents::opening
