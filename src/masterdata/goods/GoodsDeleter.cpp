/*
 * Decides whether a goods item may be deleted and deletes it together with its stock rows. The
 * checks run from the tables that name the item to its stock per warehouse and its total quantity,
 * and the first hit supplies the message. remove() repeats them inside the caller's transaction,
 * so a use recorded since the user was asked still stops the delete.
 */
#include "masterdata/goods/GoodsDeleter.h"

#include <algorithm>
#include <cmath>

#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "core/DocTables.h"
#include "masterdata/category/CategoryKind.h"

namespace masterdata {

namespace {

bool isZero(const QVariant& v) { return v.isNull() || std::fabs(v.toDouble()) < 1e-9; }

}  // namespace

const QVector<GoodsInUseCheck>& goodsInUseChecks() {
    // A goods item is in use while any table names it: the line tables of every document table,
    // in the goods delete's order, then the opening stock and the opening borrowed and lent goods.
    static const QVector<GoodsInUseCheck> checks = [] {
        // Built at the first call and kept, so the returned reference stays valid.
        QVector<GoodsInUseCheck> out;
        // A line table listed by several document kinds is tested once, with the wording of the
        // first kind that names it.
        const auto listed = [&](const QString& table) {
            return std::any_of(out.begin(), out.end(), [&](const GoodsInUseCheck& c) { return c.table == table; });
        };
        for (const core::DocTableSpec* t : core::docTables(core::DocTableOrder::Goods))
            for (const QString& table : t->lineTables)
                if (!listed(table))
                    out.append({table, t->goodsWord + QStringLiteral("信息中含有该货品记录，无法删除！")});
        out.append({QStringLiteral("qckcb"), QStringLiteral("期初信息中含有该货品记录，无法删除！")});
        out.append({QStringLiteral("qcjhb"), QStringLiteral("期初信息中含有该货品记录，无法删除！")});
        return out;
    }();
    return checks;
}

QString GoodsDeleter::refusal(db::Connection& c, qint64 spid) const {
    const QVariantList id{qlonglong(spid)};
    // A table name cannot be a bound parameter, so it is put into the text, while the id is bound.
    // A Null scalar means that no row was found.
    for (const GoodsInUseCheck& chk : goodsInUseChecks())
        if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE spid = ? LIMIT 1").arg(chk.table), id).isNull())
            return chk.message;
    // Each warehouse is tested by itself: 5 in one and -5 in another refuse the delete although
    // they add up to 0.
    db::Recordset stock = c.query(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE spid = ?"), id);
    for (stock.moveFirst(); !stock.eof(); stock.moveNext())
        if (!isZero(stock.value(QStringLiteral("kcsl")))) return kGoodsStockNotZero;
    db::Recordset goods = c.query(QStringLiteral("SELECT dqsl FROM spxxb WHERE id = ?"), id);
    if (goods.recordCount() > 0) {
        goods.moveFirst();
        if (!isZero(goods.value(QStringLiteral("dqsl")))) return kGoodsQuantityNotZero;
    }
    return QString();
}

core::OutcomeOf<GoodsDeleted> GoodsDeleter::remove(db::Transaction& tx, qint64 spid) const {
    if (m_readOnly) return core::OutcomeOf<GoodsDeleted>::readOnly();
    db::Connection& c = tx.connection();
    if (const QString why = refusal(c, spid); !why.isEmpty()) return core::OutcomeOf<GoodsDeleted>::refused(why);
    core::OutcomeOf<GoodsDeleted> o = core::OutcomeOf<GoodsDeleted>::done();
    // Both deletes share the transaction, so an error in the second also undoes the first once the
    // caller rolls back.
    c.exec(QStringLiteral("DELETE FROM spxxb WHERE id = ?"), {qlonglong(spid)});
    o.stockRowsDeleted = c.exec(QStringLiteral("DELETE FROM ckglb_mx WHERE spid = ?"), {qlonglong(spid)});
    return o;
}

core::OutcomeOf<GoodsDeleted> deleteGoods(const QString& dbPath, qint64 spid, bool readOnly) {
    return core::writeInTransaction<core::OutcomeOf<GoodsDeleted>>(
        dbPath, [&](db::Transaction& tx) { return GoodsDeleter(readOnly).remove(tx, spid); });
}

}  // namespace masterdata
