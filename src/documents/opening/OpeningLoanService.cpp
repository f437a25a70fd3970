/*
 * Checks and stores the opening borrowed and lent goods rows, and reads them for the list and the
 * editor. A save first turns the form's texts into an entry with check, which needs no database,
 * and then hands that entry to add or update inside the caller's transaction. Both of these go
 * through refusal, whose reads share the transaction with the write that follows.
 */
#include "documents/opening/OpeningLoanService.h"

#include "core/ParseId.h"
#include "db/Connection.h"
#include "documents/opening/OpeningTexts.h"
#include "ui/NumberFormat.h"

namespace documents::opening {

namespace {

// The trailing space is needed, because listSql and entry append their ORDER BY or WHERE clause
// directly.
const QString kListSql = QStringLiteral(
    "SELECT qcjhb.*, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw FROM qcjhb INNER JOIN spxxb ON "
    "qcjhb.spid = spxxb.id ");

std::optional<Row> firstRow(db::Connection& c, const QString& sql, const QVariant& key) {
    db::Recordset rs = c.query(sql, {key});
    if (rs.recordCount() == 0) return std::nullopt;
    Row r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

// The order must match the placeholders of both the INSERT and the UPDATE: spid, sl, dj, lx, bz. A
// missing price is bound as Null, not as 0.
QVariantList values(const OpeningLoanEntry& e) {
    return {e.spid, e.sl, e.dj ? QVariant(*e.dj) : QVariant(), e.lx, e.bz};
}

// Refusals shared by add and update: a started year, a goods item gone, a row of the goods
// item and direction other than `id`.
std::optional<core::IdOutcome> refusal(db::Transaction& tx, const OpeningLoanEntry& e, qint64 id) {
    db::Connection& c = tx.connection();
    // The year check stands first, so a started year is reported before a missing goods item or a
    // duplicate.
    if (yearStarted(tx)) return core::IdOutcome::refused(kLocked);
    if (c.scalar(QStringLiteral("SELECT count(*) FROM spxxb WHERE id = ?"), {e.spid}).toInt() == 0)
        return core::IdOutcome::refused(kChooseLoanGoods, QStringLiteral("txtspmc"));
    // The row's own id is left out, so an update that keeps its goods item and direction does not
    // collide with itself. add has no row yet and passes 0.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM qcjhb WHERE lx = ? AND spid = ? AND id <> ?"),
                 {e.lx, e.spid, id})
            .toInt() > 0)
        return core::IdOutcome::refused(loanDuplicate(e.type.trimmed()));
    return std::nullopt;
}

}  // namespace

int OpeningLoanService::lxOf(const QString& type) { return type == kBorrowed ? 0 : 1; }

core::IdOutcome OpeningLoanService::check(const OpeningLoanForm& form, OpeningLoanEntry* entry) {
    const std::optional<qint64> spid = core::parseId(form.spid);
    if (form.goodsText.trimmed().isEmpty() || !spid || *spid <= 0)
        return core::IdOutcome::refused(kChooseLoanGoods, QStringLiteral("txtspmc"));
    const std::optional<double> sl = ui::parseNumber(form.sl);
    if (!sl) return core::IdOutcome::refused(kBadQuantity, QStringLiteral("txtsl"));
    // The entry is written only once the checks have passed; a caller that wants just the verdict
    // may pass null.
    if (entry)
        *entry = {*spid, lxOf(form.type), *sl, ui::parseNumber(form.dj), form.bz.trimmed(), form.type};
    return {core::Outcome::done(), {0}};
}

core::IdOutcome OpeningLoanService::add(db::Transaction& tx, const OpeningLoanEntry& e) {
    if (auto r = refusal(tx, e, 0)) return *r;
    tx.connection().exec(QStringLiteral("INSERT INTO qcjhb (spid, sl, dj, lx, bz) VALUES (?, ?, ?, ?, ?)"),
                         values(e));
    return {core::Outcome::done(), {tx.connection().lastInsertId()}};
}

core::IdOutcome OpeningLoanService::update(db::Transaction& tx, qint64 id, const OpeningLoanEntry& e) {
    if (auto r = refusal(tx, e, id)) return *r;
    QVariantList params = values(e);
    // The id goes last, to fill the placeholder of the WHERE clause.
    params << id;
    if (tx.connection().exec(
            QStringLiteral("UPDATE qcjhb SET spid = ?, sl = ?, dj = ?, lx = ?, bz = ? WHERE id = ?"), params) == 0)
        return core::IdOutcome::refused(kOperationWrong);
    return {core::Outcome::done(), {id}};
}

core::IdOutcome OpeningLoanService::remove(db::Transaction& tx, qint64 id) {
    if (yearStarted(tx)) return core::IdOutcome::refused(kLocked);
    tx.connection().exec(QStringLiteral("DELETE FROM qcjhb WHERE id = ?"), {id});
    return {core::Outcome::done(), {id}};
}

QString OpeningLoanQuery::listSql() { return kListSql + QStringLiteral("ORDER BY qcjhb.id"); }

std::optional<Row> OpeningLoanQuery::entry(db::Connection& c, qint64 id) {
    return firstRow(c, kListSql + QStringLiteral("WHERE qcjhb.id = ?"), id);
}

}  // namespace documents::opening
