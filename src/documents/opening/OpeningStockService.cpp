/*
 * Checks opening stock entries, posts them to the stock and takes them out again, and builds the
 * queries that read them. An entry's texts pass check() first, without a database; add, replace
 * and remove then run inside the caller's transaction and stop if the year has started. They share
 * two steps: post inserts the row and raises stock and goods totals, and takeBack reverses both
 * and deletes the row. Both read the goods record before moving stock, because the new price is
 * worked out from the state before the move.
 */
#include "documents/opening/OpeningStockService.h"

#include "core/ParseId.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/Document.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockRows.h"
#include "documents/opening/OpeningPrice.h"
#include "documents/opening/OpeningTexts.h"
#include "ui/NumberFormat.h"

namespace documents::opening {

namespace {

// The trailing space matters, as the callers append their FROM clause directly.
const QString kRowSelect = QStringLiteral(
    "SELECT spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, qckcb.*, ckglb.ckbh, ckglb.ckmc, "
    "spxxb_lb.ntext ");

const QString kAmountColumn = QStringLiteral("qcje");

// Zero and negative ids count as no choice, the same as text that is not a number.
std::optional<qint64> positiveId(const QString& text) {
    const std::optional<qint64> id = core::parseId(text);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

// A field name that occurs twice keeps the later value, since insert replaces.
Row rowOf(const db::Recordset& rs) {
    Row r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

std::optional<Row> firstRow(db::Connection& c, const QString& sql, qint64 id) {
    db::Recordset rs = c.query(sql, {id});
    if (rs.recordCount() == 0) return std::nullopt;
    return rowOf(rs);
}

}  // namespace

// A Null flag reads as 0 and so counts as not started.
bool yearStarted(db::Transaction& tx) {
    return tx.connection()
               .scalar(QStringLiteral("SELECT qybz FROM xtglb ORDER BY rowid LIMIT 1"))
               .toInt() == 1;
}

double OpeningStockService::amountOf(double qcsl, double qcdj) const {
    return lineAmount(qcsl, qcdj, m_amountDecimals);
}

core::IdOutcome OpeningStockService::check(const OpeningStockForm& form, OpeningStockEntry* entry) const {
    // A goods name typed without a choice keeps no id: it is refused like an empty name.
    const std::optional<qint64> spid = positiveId(form.spid);
    if (form.spmc.trimmed().isEmpty() || !spid) return core::IdOutcome::refused(kChooseGoods);
    const std::optional<qint64> ckid = positiveId(form.ckid);
    if (form.ckmc.trimmed().isEmpty() || !ckid) return core::IdOutcome::refused(kChooseWarehouse);
    const std::optional<double> q = ui::parseNumber(form.qcsl);
    if (!q) return core::IdOutcome::refused(kBadQuantity, QStringLiteral("txtsl"));
    const std::optional<double> p = ui::parseNumber(form.qcdj);
    if (!p) return core::IdOutcome::refused(kBadPrice, QStringLiteral("txtdj"));
    // A caller that wants the checks alone may pass a null entry. The amount is fixed here, so
    // what is posted later is the rounded value and not a fresh product.
    if (entry) *entry = {*ckid, *spid, *q, *p, amountOf(*q, *p)};
    // The id is 0 because nothing has been written yet.
    return {core::Outcome::done(), {0}};
}

// Repeats the goods and warehouse checks against the tables, as either may have been deleted since
// the ids were chosen. All refusals come before the first write of this method.
core::IdOutcome OpeningStockService::post(db::Transaction& tx, const OpeningStockEntry& e) const {
    db::Connection& c = tx.connection();
    const std::optional<GoodsStock> goods = StockRows::readGoods(tx, e.spid);
    if (!goods) return core::IdOutcome::refused(kChooseGoods);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE id = ?"), {e.ckid}).toInt() == 0)
        return core::IdOutcome::refused(kChooseWarehouse);
    // Keeps one row per warehouse and goods item. During a replace the old row is already deleted,
    // so saving under the same pair passes.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM qckcb WHERE ckid = ? AND spid = ?"),
                 {e.ckid, e.spid})
            .toInt() > 0)
        return core::IdOutcome::refused(kStockDuplicate);
    // The amount posted is kept with the row for the take-back (files made before it lack it).
    if (DocumentStore::hasColumn(tx, QStringLiteral("qckcb"), kAmountColumn))
        c.exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj, qcje) VALUES (?, ?, ?, ?, ?)"),
               {e.ckid, e.spid, e.qcsl, e.qcdj, e.amount});
    else
        c.exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, ?, ?)"),
               {e.ckid, e.spid, e.qcsl, e.qcdj});
    // Read directly after the insert, because an insert made by the stock writes below could
    // change it.
    const qint64 id = c.lastInsertId();
    StockRows::moveStock(tx, e.ckid, e.spid, e.qcsl);
    // Works from the goods record read at the top, which does not yet contain this entry.
    StockRows::writeGoods(tx, e.spid, OpeningPrice::post(*goods, e.qcsl, e.amount), true);
    return {core::Outcome::done(), {id}};
}

bool OpeningStockService::takeBack(db::Transaction& tx, qint64 id) const {
    db::Connection& c = tx.connection();
    // Where the table has no amount column the query selects NULL in its place, so the result
    // still has five fields and the fallback below applies.
    const QString amount =
        DocumentStore::hasColumn(tx, QStringLiteral("qckcb"), kAmountColumn) ? kAmountColumn : QStringLiteral("NULL");
    db::Recordset rs = c.query(
        QStringLiteral("SELECT ckid, spid, COALESCE(qcsl, 0), COALESCE(qcdj, 0), %1 FROM qckcb WHERE id = ?")
            .arg(amount),
        {id});
    if (rs.recordCount() == 0) return false;
    const qint64 ckid = rs.value(0).toLongLong();
    const qint64 spid = rs.value(1).toLongLong();
    const double qcsl = rs.value(2).toDouble();
    const double qcdj = rs.value(3).toDouble();
    const std::optional<GoodsStock> goods = StockRows::readGoods(tx, spid);
    // Both tests stand before the first write, so a false result leaves the tables unchanged.
    if (!goods) return false;
    // The reverse of the move made by post: a row of 5 moves the stock of its warehouse by -5.
    StockRows::moveStock(tx, ckid, spid, -qcsl);
    // The take-back takes out the amount the entry put in; a row without it (the year-end
    // close's, or one of an older file) the amount of its quantity and price today.
    const double posted = rs.value(4).isNull() ? amountOf(qcsl, qcdj) : rs.value(4).toDouble();
    StockRows::writeGoods(tx, spid, OpeningPrice::takeBack(*goods, qcsl, posted), true);
    c.exec(QStringLiteral("DELETE FROM qckcb WHERE id = ?"), {id});
    return true;
}

core::IdOutcome OpeningStockService::add(db::Transaction& tx, const OpeningStockEntry& e) const {
    if (yearStarted(tx)) return core::IdOutcome::refused(kLocked);
    return post(tx, e);
}

// The take-back must come first, or post would meet the old row as a duplicate. If post then
// refuses, the old row is already gone within the transaction, and the caller's rollback is what
// restores it. The saved entry is a new insert, so callers should use the returned id and not
// storedId.
core::IdOutcome OpeningStockService::replace(db::Transaction& tx, qint64 storedId,
                                            const OpeningStockEntry& e) const {
    if (yearStarted(tx)) return core::IdOutcome::refused(kLocked);
    if (!takeBack(tx, storedId)) return core::IdOutcome::refused(kOperationWrong);
    return post(tx, e);
}

core::IdOutcome OpeningStockService::remove(db::Transaction& tx, qint64 id) const {
    if (yearStarted(tx)) return core::IdOutcome::refused(kLocked);
    if (!takeBack(tx, id)) return core::IdOutcome::refused(QString());
    return {core::Outcome::done(), {id}};
}

QString OpeningStockQuery::listSql() {
    return QStringLiteral(
        "SELECT spxxb_lb.ntext, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, qckcb.*, ckglb.ckbh, "
        "ckglb.ckmc FROM ((qckcb INNER JOIN ckglb ON qckcb.ckid = ckglb.id) INNER JOIN spxxb ON "
        "qckcb.spid = spxxb.id) INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey ORDER BY qckcb.id");
}

std::optional<Row> OpeningStockQuery::entry(db::Connection& c, qint64 id) {
    return firstRow(c,
                    kRowSelect + QStringLiteral(
                                     "FROM ((qckcb INNER JOIN spxxb ON qckcb.spid = spxxb.id) INNER JOIN "
                                     "ckglb ON qckcb.ckid = ckglb.id) INNER JOIN spxxb_lb ON "
                                     "spxxb_lb.nkey = spxxb.lbkey WHERE qckcb.id = ?"),
                    id);
}

// The left join still returns a row whose category is missing, with ntext Null, and cellText then
// leaves the category cell as it is.
std::optional<Row> OpeningStockQuery::savedRow(db::Connection& c, qint64 id) {
    return firstRow(c,
                    kRowSelect + QStringLiteral(
                                     "FROM ((qckcb INNER JOIN spxxb ON qckcb.spid = spxxb.id) INNER JOIN "
                                     "ckglb ON qckcb.ckid = ckglb.id) LEFT JOIN spxxb_lb ON "
                                     "spxxb_lb.nkey = spxxb.lbkey WHERE qckcb.id = ?"),
                    id);
}

}  // namespace documents::opening
