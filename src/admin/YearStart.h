#pragma once
#include <QDate>
#include <QString>

#include "admin/YearOps.h"

namespace admin {

// Records the calendar year of the business date as an open year in CountInfo of Account.mdb
// and sets xtglb.qybz = 1 in the year database. Either both are written or neither.
class YearStart {
public:
    explicit YearStart(QString dataDir, QString yearDbFile = QStringLiteral("qh_ckgl.mdb"));
    YearResult run(const QDate& businessDate) const;

private:
    QString m_dataDir;
    QString m_yearDbFile;
};

}  // namespace admin
