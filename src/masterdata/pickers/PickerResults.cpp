/*
 * Hands a picker's choice on through global session values. Opening empties the name, so a picker
 * left without a choice leaves an empty name behind, while a partner's or department's id is still
 * the earlier one. A choice then reads the current row by column key and overwrites the values of
 * its own kind only.
 */
#include "masterdata/pickers/PickerResults.h"

#include "core/ParseId.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"

namespace masterdata {

void openPickerResults(PickerResultKind kind) {
    switch (kind) {
    case PickerResultKind::Partner: session::XzDwmc.clear(); break;
    case PickerResultKind::Department: session::XzBmmc.clear(); break;
    case PickerResultKind::Goods:
        session::XzSpId = QStringLiteral("0");
        session::XzSpmc.clear();
        break;
    }
}

bool writePickerChoice(PickerResultKind kind, const CellOfKey& cell, db::Connection* c) {
    const std::optional<qint64> id = core::parseId(cell(QStringLiteral("id")));
    if (!id) return false;
    switch (kind) {
    case PickerResultKind::Partner:
        session::XzDwId = static_cast<int>(*id);
        session::XzDwmc = cell(QStringLiteral("dwmc"));
        break;
    case PickerResultKind::Department:
        session::XzBmId = static_cast<int>(*id);
        session::XzBmmc = cell(QStringLiteral("bmmc"));
        break;
    case PickerResultKind::Goods: {
        session::XzSpmc = cell(QStringLiteral("spmc"));
        session::XzSpbh = cell(QStringLiteral("spbh"));
        session::XzSpId = QString::number(*id);
        session::XzSpdw = cell(QStringLiteral("spdw"));
        session::XzGgxh = cell(QStringLiteral("ggxh"));
        // No price of an earlier item is handed on: without a stored preset price, 0.
        session::XzYsrkj = 0;
        session::XzYsckj = 0;
        // Without a connection the choice still counts, only with prices of 0; a failed query
        // below ends the same way.
        if (!c) break;
        try {
            db::Recordset rs = c->query(QStringLiteral("SELECT ysrkj, ysckj FROM spxxb WHERE id = ?"), {*id});
            if (rs.recordCount() > 0) {
                rs.moveFirst();
                // Both values are read before either is stored, so an error while reading leaves
                // both prices at 0. A NULL price keeps the 0 set above.
                const QVariant rk = rs.value(QStringLiteral("ysrkj")), ck = rs.value(QStringLiteral("ysckj"));
                if (!rk.isNull()) session::XzYsrkj = rk.toDouble();
                if (!ck.isNull()) session::XzYsckj = ck.toDouble();
            }
        } catch (const db::DbError&) {
        }
        break;
    }
    }
    return true;
}

}  // namespace masterdata
