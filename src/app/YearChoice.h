#pragma once
#include <QDate>
#include <QString>

namespace app {

// Which year database a login on a business date opens, from the CountInfo rows of Account.mdb.
struct YearChoice {
    bool ok = false;         // false: the login is refused with `message`
    QString message;         // e.g. "该登录日期无效，无法登录！"
    QString dbFileName;      // "qh_ckgl.mdb" or "bak<year>.mdb"
    int countYear = 0;
    short openYearFlag = 0;  // 1 open year, 0 closed year's archive
};

// Reads CountInfo from the Account.mdb at accountDbPath and decides for the date.
YearChoice chooseYear(const QString& accountDbPath, const QDate& date);

}  // namespace app
