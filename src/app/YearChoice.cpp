/*
 * Picks the year database for a login date from the CountInfo rows. The earliest BeginDate first
 * bounds the date, then a row whose period contains it decides, and failing that the last row
 * does. A database error never reaches the caller: either query failing falls back to the open
 * year.
 */
#include "app/YearChoice.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace app {

namespace {

const QString kYearDb = QStringLiteral("qh_ckgl.mdb");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Keeps the first ten characters, so "2024-03-05 00:00:00" gives 2024-03-05; null or unparsable
// text gives an invalid date.
QDate toDate(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    return QDate::fromString(v.toString().left(10), kDateFormat);
}

}  // namespace

YearChoice chooseYear(const QString& accountDbPath, const QDate& date) {
    YearChoice c;
    c.ok = true;
    c.dbFileName = kYearDb;
    c.openYearFlag = 1;

    std::optional<db::Connection> conn;
    QDate earliest;
    try {
        conn.emplace(db::Connection::open(accountDbPath));
        earliest = toDate(conn->scalar(QStringLiteral("SELECT MIN(BeginDate) FROM CountInfo")));
    } catch (const db::DbError&) {
        // An unreadable CountInfo counts as no year recorded: the open year, no date limit.
        return c;
    }

    // With no valid earliest date the range check is skipped. The earliest day itself passes, and
    // so does 2198-12-31.
    if (earliest.isValid()) {
        if (earliest > date || date >= QDate(2199, 1, 1)) {
            c.ok = false;
            c.message = QStringLiteral("该登录日期无效，无法登录！");
            c.dbFileName.clear();
            c.openYearFlag = 0;
            return c;
        }
    }

    try {
        const QString d = date.toString(kDateFormat);
        // Text in yyyy-MM-dd form sorts like dates, so comparing strings works, both end days
        // included. Where periods overlap, the lowest rowid wins.
        db::Recordset inside = conn->query(
            QStringLiteral("SELECT year, bz, BakDataName FROM CountInfo "
                           "WHERE substr(BeginDate, 1, 10) <= ? AND substr(EndDate, 1, 10) >= ? "
                           "ORDER BY rowid LIMIT 1"),
            {d, d});
        if (inside.recordCount() > 0) {
            c.countYear = inside.value(QStringLiteral("year")).toInt();
            if (inside.value(QStringLiteral("bz")).toInt() == 0) {
                c.dbFileName = kYearDb;
                c.openYearFlag = 1;
            } else {
                c.dbFileName = inside.text(QStringLiteral("BakDataName"));
                c.openYearFlag = 0;
            }
            return c;
        }

        db::Recordset last = conn->query(
            QStringLiteral("SELECT year, EndDate FROM CountInfo ORDER BY rowid DESC LIMIT 1"));
        if (last.recordCount() == 0) return c;
        const QDate end = toDate(last.value(QStringLiteral("EndDate")));
        // If the last row ends 2023-12-31, a login on 2024-01-10 opens the current file with
        // countYear still 2023.
        if (end.isValid() && date > end) {
            c.dbFileName = kYearDb;
            c.countYear = last.value(QStringLiteral("year")).toInt();
            c.openYearFlag = 1;
        } else {
            // A gap between recorded years, or before the last year's start: the archive of the
            // date's calendar year, read-only (it need not exist).
            c.dbFileName = QStringLiteral("bak%1.mdb").arg(date.year());
            c.countYear = date.year();
            c.openYearFlag = 0;
        }
    } catch (const db::DbError&) {
        c.dbFileName = kYearDb;
        c.openYearFlag = 1;
        c.countYear = 0;
    }
    return c;
}

}  // namespace app
