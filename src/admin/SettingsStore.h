#pragma once
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Transaction;
}

// The single row of system settings (xtglb of the year database) as the settings window
// reads and writes it: decimal places and company details; the system-started flag is left
// alone.
namespace admin {

struct SettingsRow {
    QVariant xsws;  // decimal places of quantities
    QVariant jews;  // decimal places of prices and amounts
    QVariant dwmc, dwdz, lxr, lxrdh;
};

// The first settings row; nullopt when the table has none. Throws db::DbError.
std::optional<SettingsRow> readSettings(db::Connection& year);

// Writes the values into the first row, or adds the row when the table has none. A decimal
// place that is nothing (an empty box) leaves its column as it is. Company texts are stored as
// given. Runs in the caller's open write transaction; throws db::DbError.
void saveSettings(db::Transaction& tx, std::optional<int> xsws, std::optional<int> jews,
                  const QString& dwmc, const QString& dwdz, const QString& lxr, const QString& lxrdh);

}  // namespace admin
