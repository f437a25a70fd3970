/*
 * Computes the figures of two stock reports: the value of the goods on hand, and the quantities
 * moved in and out over a period. Stock value rows are streamed to a callback through one reused
 * row. Movement lines are instead summed in memory per goods item and kind, matched with the goods
 * table, and then laid out by section. A kind's position in movementKinds() ties these steps
 * together: it is written into the SQL, indexes the sums, and finds the label and section again.
 */
#include "reports/stock/StockStatistics.h"

#include <array>
#include <cmath>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "reports/EngineSum.h"
#include "ui/NumberFormat.h"

namespace reports::stock {

namespace {

// The UTF-8 of a column: a stored text as it is; any other value written by `text` into `own`.
template <class Text>
QByteArrayView utf8At(const db::Cursor& cur, int i, QByteArray& own, Text&& text) {
    // Only a value that is not text gets converted. The returned view then points into `own`,
    // which the caller must keep alive and unchanged while the view is in use.
    if (cur.type(i) == db::ValueType::Text) return cur.utf8(i);
    own = text().toUtf8();
    return own;
}

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// ---- stock value

QString stockValueSql(qint64 warehouseId) {
    // Both statements give the same eight columns in the same order, because eachStockValue reads
    // them by index; the two NULLs hold the warehouse columns' places.
    if (warehouseId == 0)
        return QStringLiteral("SELECT NULL AS ckid, NULL AS ckmc, spbh, spmc, ggxh, spdw, dqsl AS sl, pjjj "
                              "FROM spxxb ORDER BY id");
    return QStringLiteral("SELECT ckglb_mx.ckid, ckglb.ckmc, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw, "
                          "ckglb_mx.kcsl AS sl, spxxb.pjjj FROM (ckglb_mx INNER JOIN ckglb ON ckglb_mx.ckid = "
                          "ckglb.id) INNER JOIN spxxb ON ckglb_mx.spid = spxxb.id WHERE ckglb_mx.ckid = ? "
                          "ORDER BY spxxb.id");
}

QVariantList stockValueParams(qint64 warehouseId) {
    // Must follow the same test as stockValueSql: the statement for all warehouses has no
    // placeholder to bind.
    if (warehouseId == 0) return {};
    return {warehouseId};
}

double eachStockValue(db::Connection& c, qint64 warehouseId, int amountDecimals,
                      const std::function<void(const StockValueRow&)>& row) {
    db::Cursor cur(c, stockValueSql(warehouseId), stockValueParams(warehouseId), db::Stepping::Ahead);
    double total = 0;
    StockValueRow r;
    static const QByteArray all = QByteArrayLiteral("全部仓库");
    // Buffers behind the row's text views, slot 0 for the warehouse name and 1 to 4 for the goods
    // texts. They live outside the loop body and need one slot per column, or one text would
    // overwrite another.
    QByteArray own[5];
    char16_t amount[ui::kNumberChars];
    while (cur.next()) {
        r.ckid.reset();
        if (cur.isInteger(0)) r.ckid = cur.int64(0);
        r.ckmc = warehouseId == 0 ? QByteArrayView(all) : utf8At(cur, 1, own[0], [&] { return cur.text(1); });
        QByteArrayView* texts[] = {&r.spbh, &r.spmc, &r.ggxh, &r.spdw};
        for (int k = 0; k < 4; ++k)
            *texts[k] = utf8At(cur, 2 + k, own[1 + k], [&] { return cur.value(2 + k).toString(); });
        r.quantity = EngineSum::numberOf(cur, 6);
        r.price = EngineSum::numberOf(cur, 7);
        // The row object is reused, so without this reset a row lacking a price would still carry
        // the previous row's amount.
        r.amount.reset();
        r.amountText = {};
        if (r.quantity && r.price) {
            // With quantity 3, price 0.333 and two decimals, amount stays 0.999 while the total
            // grows by 1, so the total agrees with the figures on screen.
            r.amount = *r.quantity * *r.price;
            r.amountText = QStringView(amount, ui::formatNumberTo(*r.amount, amountDecimals, amount));
            // The total adds the amounts as they are shown.
            total += ui::parseNumber(r.amountText).value_or(0);
        }
        row(r);
    }
    return total;
}

// ---- stock-in and stock-out

QStringList movementTypeItems() {
    return {QStringLiteral("全部"), QStringLiteral("入库统计"), QStringLiteral("出库统计")};
}

QString sectionLabel(MovementSection s) {
    return s == MovementSection::Out ? QStringLiteral("出库统计") : QStringLiteral("入库统计");
}

const QVector<MovementKind>& movementKinds() {
    using S = MovementSection;
    // The order matters: the index is the k of the SQL and also sets the row order within a
    // section. The same djlx means different things per header, so cgb with 1 is index 1 (out) and
    // cgb with 0 is index 5 (in).
    static const QVector<MovementKind> kinds = {
        {S::Out, "xsb", "xsb_mx", "xsbid", 0, "销售出库"}, {S::Out, "cgb", "cgb_mx", "cgbid", 1, "采购退货"},
        {S::Out, "lyb", "lyb_mx", "lybid", 1, "领用出库"}, {S::Out, "jhb", "jhb_mx", "jhbid", 2, "借出"},
        {S::Out, "jhb", "jhb_mx", "jhbid", 3, "借入还出"}, {S::In, "cgb", "cgb_mx", "cgbid", 0, "采购进货"},
        {S::In, "xsb", "xsb_mx", "xsbid", 1, "销售退货"},  {S::In, "scb", "scb_mx", "scbid", -1, "生产入库"},
        {S::In, "lyb", "lyb_mx", "lybid", 0, "领用退货"},  {S::In, "jhb", "jhb_mx", "jhbid", 0, "借入"},
        {S::In, "jhb", "jhb_mx", "jhbid", 1, "借出还入"},
    };
    return kinds;
}

QString movementLinesSql(qint64 warehouseId) {
    // One branch per header table, the kind index chosen by djlx, so that every line is read once.
    const QVector<MovementKind>& kinds = movementKinds();
    QStringList tables;
    for (const MovementKind& k : kinds)
        if (!tables.contains(k.header)) tables << k.header;
    // The numbered placeholders let all branches share one set of bound values. The test `<> 0`
    // also drops documents whose ckid is NULL.
    const QString wh = warehouseId == 0 ? QStringLiteral("h.ckid <> 0") : QStringLiteral("h.ckid = ?3");
    QStringList branches;
    for (const QString& t : tables) {
        QString kindExpr;
        QString filter;
        QStringList cases;
        QStringList values;
        for (int i = 0; i < kinds.size(); ++i) {
            const MovementKind& k = kinds[i];
            if (k.header != t) continue;
            // A negative djlx claims the whole header table: the index becomes a constant and no
            // filter is added, as for scb with index 7. Such a header can therefore have no other
            // kind.
            if (k.djlx < 0) {
                kindExpr = QString::number(i);
                break;
            }
            cases << QStringLiteral("WHEN %1 THEN %2").arg(k.djlx).arg(i);
            values << QString::number(k.djlx);
        }
        if (kindExpr.isEmpty()) {
            // For cgb this gives CASE h.djlx WHEN 1 THEN 1 WHEN 0 THEN 5 END, with the filter IN
            // (1,0) keeping out rows the CASE would turn into NULL.
            kindExpr = QStringLiteral("CASE h.djlx %1 END").arg(cases.join(QLatin1Char(' ')));
            filter = QStringLiteral(" AND h.djlx IN (%1)").arg(values.join(QLatin1Char(',')));
        }
        // Kinds of one header must share their line table and link column, since only the first
        // one's are used. It is found every time, as the header names come from this same list.
        const MovementKind* first = nullptr;
        for (const MovementKind& k : kinds)
            if (k.header == t) { first = &k; break; }
        branches << QStringLiteral("SELECT m.spid AS spid, %1 AS k, m.sl AS sl FROM %2 h INNER JOIN %3 m ON "
                                   "h.id = m.%4 WHERE h.ywrq >= ?1 AND h.ywrq <= ?2 AND %5%6")
                        .arg(kindExpr, first->header, first->lines, first->link, wh, filter);
    }
    // ALL is essential: a plain UNION would merge equal lines, so two lines of 5 for the same
    // goods and kind would count as 5 instead of 10.
    return branches.join(QStringLiteral(" UNION ALL "));
}

QString movementGoodsSql() { return QStringLiteral("SELECT id, spbh, spmc, ggxh, spdw FROM spxxb ORDER BY id"); }

QVariantList movementParams(qint64 warehouseId, const QDate& from, const QDate& to) {
    QVariantList p{dateText(from), dateText(to)};
    // Bound as ?3, which the statement contains only when a warehouse is given.
    if (warehouseId != 0) p << warehouseId;
    return p;
}

MovementResult stockMovements(db::Connection& c, qint64 warehouseId, const QDate& from, const QDate& to,
                              MovementType type) {
    MovementResult out;
    // Must equal the size of movementKinds(), because the loops below use it to index both the
    // sums and that list.
    constexpr int kKinds = 11;
    struct Goods {
        qint64 id;
        QVariant spbh, spmc, ggxh, spdw;
        std::array<double, kKinds> sums{};
        std::array<bool, kKinds> has{};  // kinds whose lines all lack a quantity stay out
    };
    QVector<Goods> goods;
    try {
        // The lines are summed per goods item and kind as they are read: no sort of them all.
        ById<std::array<EngineSum, kKinds>> sums;
        db::Cursor lines(c, movementLinesSql(warehouseId), movementParams(warehouseId, from, to),
                         db::Stepping::Ahead);
        while (lines.next()) {
            const std::optional<qint64> spid = EngineSum::idOf(lines, 0);
            if (!spid || !lines.isInteger(1)) continue;
            const qint64 k = lines.int64(1);
            // k indexes a fixed array, so a value outside 0 to 10 is dropped first.
            if (k < 0 || k >= kKinds) continue;
            sums.at(*spid)[size_t(k)].add(lines, 2);
        }
        // Then the goods that have lines, in id order; lines of goods no longer there count nowhere.
        if (!sums.empty()) {
            db::Cursor g(c, movementGoodsSql());
            while (g.next()) {
                const std::array<EngineSum, kKinds>* found = sums.find(g.int64(0));
                if (!found) continue;
                Goods row{g.int64(0), g.value(1), g.value(2), g.value(3), g.value(4), {}, {}};
                bool any = false;
                for (int k = 0; k < kKinds; ++k)
                    if (const std::optional<double> v = (*found)[size_t(k)].value()) {
                        row.sums[size_t(k)] = *v;
                        // Keeps a sum of 0 apart from no sum: lines of 5 and -5 still give a kind
                        // row, showing 0.
                        row.has[size_t(k)] = true;
                        any = true;
                    }
                if (any) goods.push_back(std::move(row));
            }
        }
    } catch (const db::DbError& e) {
        // Rows are built only after both reads succeed, so a failed result has a message and no
        // rows.
        out.error = e.message();
        return out;
    }
    out.ok = true;

    const QVector<MovementKind>& kinds = movementKinds();
    auto section = [&](MovementSection s) {
        for (const Goods& g : goods) {
            double running = 0;
            bool any = false;
            for (int k = 0; k < kKinds; ++k) {
                if (!g.has[k] || kinds[k].section != s) continue;
                MovementRow r;
                r.section = s;
                r.spid = g.id;
                r.spbh = g.spbh;
                r.spmc = g.spmc;
                r.ggxh = g.ggxh;
                r.spdw = g.spdw;
                r.kind = kinds[k].label;
                r.quantity = g.sums[k];
                // Sums of 8 and 2 give two kind rows and a subtotal of 10. Adding doubles can
                // leave a tiny remainder, as 0.1 + 0.2 - 0.3 does, hence the tolerance below
                // instead of a test for exactly 0.
                running += g.sums[k];
                any = true;
                out.rows.push_back(std::move(r));
            }
            // A subtotal that comes to 0 is left out (the kind rows stay).
            if (!any || std::fabs(running) < 1e-9) continue;
            MovementRow t;
            t.subtotal = true;
            t.section = s;
            t.spid = g.id;
            t.quantity = running;
            out.rows.push_back(std::move(t));
        }
    };
    // Each section is skipped only when the opposite type is asked for, so All runs both.
    if (type != MovementType::StockIn) section(MovementSection::Out);
    if (type != MovementType::StockOut) section(MovementSection::In);
    return out;
}

}  // namespace reports::stock
