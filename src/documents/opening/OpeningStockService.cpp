#include "documents/opening/OpeningStockService.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/Document.h"
#include "documents/opening/OpeningPrice.h"
#include "documents/opening/OpeningTexts.h"
#include "masterdata/MasterStore.h"
#include "ui/NumberFormat.h"

namespace documents::opening {

namespace {

const QString kRowSelect = QStringLiteral(
    "SELECT spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, qckcb.*, ckglb.ckbh, ckglb.ckmc, "
    "spxxb_lb.ntext ");

std::optional<qint64> positiveId(const QString& text) {
    const std::optional<qint64> id = masterdata::parseId(text);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

std::optional<GoodsStock> readGoods(db::Transaction& tx, qint64 spid) {
    // R47: a Null stock or price reads as 0.
    db::Recordset rs = tx.connection().query(
        QStringLiteral("SELECT COALESCE(dqsl, 0), COALESCE(pjjj, 0) FROM spxxb WHERE id = ?"), {spid});
    if (rs.recordCount() == 0) return std::nullopt;
    return GoodsStock{rs.value(0).toDouble(), rs.value(1).toDouble()};
}

void writeGoods(db::Transaction& tx, qint64 spid, const GoodsStock& s) {
    tx.connection().exec(QStringLiteral("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?"),
                         {s.dqsl, s.pjjj, spid});
}

// kcsl of (warehouse, goods) moved by delta; a missing row is added with delta, so that dqsl
// and the sum of the stock rows move together (R49). Rounded to 9 places, |x| < 1e-9 as 0 (R18).
void moveStock(db::Transaction& tx, qint64 ckid, qint64 spid, double delta) {
    const int changed = tx.connection().exec(
        QStringLiteral("UPDATE ckglb_mx SET kcsl = CASE WHEN abs(COALESCE(kcsl, 0) + ?1) < 1e-9 "
                       "THEN 0.0 ELSE round(COALESCE(kcsl, 0) + ?1, 9) END WHERE ckid = ?2 AND spid = ?3"),
        {delta, ckid, spid});
    if (changed == 0)
        tx.connection().exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)"),
                             {ckid, spid, AvgPrice::normalise(delta)});
}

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

OpeningOutcome OpeningOutcome::failed(const QString& reason) {
    return {Status::Failed, masterdata::failureText(reason), {}, 0};
}

OpeningOutcome OpeningOutcome::refused(const QString& message, const QString& focus) {
    return {Status::Refused, message, focus, 0};
}

bool yearStarted(db::Transaction& tx) {
    return tx.connection()
               .scalar(QStringLiteral("SELECT qybz FROM xtglb ORDER BY rowid LIMIT 1"))
               .toInt() == 1;
}

double OpeningStockService::amountOf(double qcsl, double qcdj) const {
    return lineAmount(qcsl, qcdj, m_amountDecimals);
}

OpeningOutcome OpeningStockService::check(const OpeningStockForm& form, OpeningStockEntry* entry) const {
    // A goods name typed without a choice keeps no id: it is refused like an empty name.
    const std::optional<qint64> spid = positiveId(form.spid);
    if (form.spmc.trimmed().isEmpty() || !spid) return OpeningOutcome::refused(kChooseGoods);
    const std::optional<qint64> ckid = positiveId(form.ckid);
    if (form.ckmc.trimmed().isEmpty() || !ckid) return OpeningOutcome::refused(kChooseWarehouse);
    const std::optional<double> q = ui::parseNumber(form.qcsl);
    if (!q) return OpeningOutcome::refused(kBadQuantity, QStringLiteral("txtsl"));
    const std::optional<double> p = ui::parseNumber(form.qcdj);
    if (!p) return OpeningOutcome::refused(kBadPrice, QStringLiteral("txtdj"));
    if (entry) *entry = {*ckid, *spid, *q, *p, amountOf(*q, *p)};
    return {OpeningOutcome::Status::Done, {}, {}, 0};
}

OpeningOutcome OpeningStockService::post(db::Transaction& tx, const OpeningStockEntry& e) const {
    db::Connection& c = tx.connection();
    const std::optional<GoodsStock> goods = readGoods(tx, e.spid);
    if (!goods) return OpeningOutcome::refused(kChooseGoods);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM ckglb WHERE id = ?"), {e.ckid}).toInt() == 0)
        return OpeningOutcome::refused(kChooseWarehouse);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM qckcb WHERE ckid = ? AND spid = ?"),
                 {e.ckid, e.spid})
            .toInt() > 0)
        return OpeningOutcome::refused(kStockDuplicate);
    c.exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, ?, ?)"),
           {e.ckid, e.spid, e.qcsl, e.qcdj});
    const qint64 id = c.lastInsertId();
    moveStock(tx, e.ckid, e.spid, e.qcsl);
    writeGoods(tx, e.spid, OpeningPrice::post(*goods, e.qcsl, e.amount));
    return {OpeningOutcome::Status::Done, {}, {}, id};
}

bool OpeningStockService::takeBack(db::Transaction& tx, qint64 id) const {
    db::Connection& c = tx.connection();
    db::Recordset rs = c.query(
        QStringLiteral("SELECT ckid, spid, COALESCE(qcsl, 0), COALESCE(qcdj, 0) FROM qckcb WHERE id = ?"),
        {id});
    if (rs.recordCount() == 0) return false;
    const qint64 ckid = rs.value(0).toLongLong();
    const qint64 spid = rs.value(1).toLongLong();
    const double qcsl = rs.value(2).toDouble();
    const double qcdj = rs.value(3).toDouble();
    const std::optional<GoodsStock> goods = readGoods(tx, spid);
    if (!goods) return false;
    moveStock(tx, ckid, spid, -qcsl);
    // R19: the reversal takes out the amount the save put in.
    writeGoods(tx, spid, OpeningPrice::takeBack(*goods, qcsl, amountOf(qcsl, qcdj)));
    c.exec(QStringLiteral("DELETE FROM qckcb WHERE id = ?"), {id});
    return true;
}

OpeningOutcome OpeningStockService::add(db::Transaction& tx, const OpeningStockEntry& e) const {
    if (yearStarted(tx)) return OpeningOutcome::refused(kLocked);
    return post(tx, e);
}

OpeningOutcome OpeningStockService::replace(db::Transaction& tx, qint64 storedId,
                                            const OpeningStockEntry& e) const {
    if (yearStarted(tx)) return OpeningOutcome::refused(kLocked);
    if (!takeBack(tx, storedId)) return OpeningOutcome::refused(kOperationWrong);
    return post(tx, e);
}

OpeningOutcome OpeningStockService::remove(db::Transaction& tx, qint64 id) const {
    if (yearStarted(tx)) return OpeningOutcome::refused(kLocked);
    if (!takeBack(tx, id)) return OpeningOutcome::refused(QString());
    return {OpeningOutcome::Status::Done, {}, {}, id};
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

std::optional<Row> OpeningStockQuery::savedRow(db::Connection& c, qint64 id) {
    return firstRow(c,
                    kRowSelect + QStringLiteral(
                                     "FROM ((qckcb INNER JOIN spxxb ON qckcb.spid = spxxb.id) INNER JOIN "
                                     "ckglb ON qckcb.ckid = ckglb.id) LEFT JOIN spxxb_lb ON "
                                     "spxxb_lb.nkey = spxxb.lbkey WHERE qckcb.id = ?"),
                    id);
}

}  // namespace documents::opening
