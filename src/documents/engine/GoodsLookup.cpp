/*
 * Answers two questions for the line editors: which goods item has a typed code, and how much of
 * an item a warehouse has on the books. Database errors do not leave these functions. byCode
 * reports them as a code not found, while bookQuantity returns no value, so a failed read stays
 * distinct from a quantity of 0.
 */
#include "documents/engine/GoodsLookup.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace documents {

namespace {

// Keeps Null apart from an empty string, which Recordset::text would return as a plain QString.
std::optional<QString> text(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

std::optional<double> number(const db::Recordset& rs, const QString& field) {
    const QVariant v = rs.value(field);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

}  // namespace

CodeLookup GoodsLookup::byCode(db::Connection& c, const QString& typed) {
    CodeLookup out;
    out.code = typed.trimmed();
    if (out.code.isEmpty()) return out;
    // Set before the read, so an empty result and a thrown error both leave NotFound; only a row
    // read completely changes it to Found.
    out.status = CodeLookup::Status::NotFound;
    out.message = kGoodsCodeNotFound;
    try {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT id, spbh, spmc, spdw, ggxh, pjjj, ysrkj, ysckj FROM spxxb "
                           "WHERE spbh = ? ORDER BY id LIMIT 1"),
            {out.code});
        if (rs.recordCount() == 0) return out;
        GoodsByCode g;
        g.id = rs.value(QStringLiteral("id")).toLongLong();
        g.spbh = rs.text(QStringLiteral("spbh"));
        g.spmc = rs.text(QStringLiteral("spmc"));
        g.spdw = text(rs, QStringLiteral("spdw"));
        g.ggxh = text(rs, QStringLiteral("ggxh"));
        g.pjjj = number(rs, QStringLiteral("pjjj"));
        g.ysrkj = number(rs, QStringLiteral("ysrkj"));
        g.ysckj = number(rs, QStringLiteral("ysckj"));
        out.goods = g;
        out.status = CodeLookup::Status::Found;
        out.message.clear();
    } catch (const db::DbError&) {
        // A read that fails is a code not found.
    }
    return out;
}

std::optional<double> GoodsLookup::bookQuantity(db::Connection& c, qint64 ckid, qint64 spid) {
    try {
        const QVariant v = c.scalar(
            QStringLiteral("SELECT COALESCE(kcsl, 0) FROM ckglb_mx WHERE spid = ? AND ckid = ? LIMIT 1"),
            {spid, ckid});
        // COALESCE turns a Null kcsl into 0; this test covers the warehouse without a row.
        return v.isNull() ? 0.0 : v.toDouble();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

}  // namespace documents
