#include "admin/SettingsStore.h"

#include "db/Connection.h"

namespace admin {

std::optional<SettingsRow> readSettings(db::Connection& year) {
    db::Recordset rs = year.query(
        QStringLiteral("SELECT xsws, jews, dwmc, dwdz, lxr, lxrdh FROM xtglb ORDER BY rowid LIMIT 1"));
    if (rs.recordCount() == 0) return std::nullopt;
    return SettingsRow{rs.value(QStringLiteral("xsws")), rs.value(QStringLiteral("jews")),
                       rs.value(QStringLiteral("dwmc")), rs.value(QStringLiteral("dwdz")),
                       rs.value(QStringLiteral("lxr")),  rs.value(QStringLiteral("lxrdh"))};
}

void saveSettings(db::Transaction& tx, std::optional<int> xsws, std::optional<int> jews,
                  const QString& dwmc, const QString& dwdz, const QString& lxr, const QString& lxrdh) {
    db::Connection& c = tx.connection();
    const QVariant row = c.scalar(QStringLiteral("SELECT rowid FROM xtglb ORDER BY rowid LIMIT 1"));
    if (row.isNull()) {
        // A table without its row gets it, so that what the window shows is what is stored.
        c.exec(QStringLiteral("INSERT INTO xtglb (xsws, jews, dwmc, dwdz, lxr, lxrdh) VALUES (?, ?, ?, ?, ?, ?)"),
               {xsws ? QVariant(*xsws) : QVariant(), jews ? QVariant(*jews) : QVariant(), dwmc, dwdz, lxr, lxrdh});
        return;
    }
    c.exec(QStringLiteral("UPDATE xtglb SET dwmc=?, dwdz=?, lxr=?, lxrdh=? WHERE rowid=?"),
           {dwmc, dwdz, lxr, lxrdh, row});
    if (xsws) c.exec(QStringLiteral("UPDATE xtglb SET xsws=? WHERE rowid=?"), {*xsws, row});
    if (jews) c.exec(QStringLiteral("UPDATE xtglb SET jews=? WHERE rowid=?"), {*jews, row});
}

}  // namespace admin
