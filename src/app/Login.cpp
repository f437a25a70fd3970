#include "app/Login.h"

#include <optional>

#include "core/Session.h"
#include "app/YearChoice.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Password.h"

namespace app {

QStringList operatorNames(const QString& accountDbPath) {
    QStringList names;
    try {
        db::Connection c = db::Connection::open(accountDbPath);
        db::Recordset rs = c.query(QStringLiteral("SELECT user FROM czyb ORDER BY id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) names << rs.text(QStringLiteral("user"));
    } catch (const db::DbError&) {
    }
    return names;
}

OperatorRow checkCredentials(const QString& accountDbPath, const QString& name,
                             const QString& password) {
    OperatorRow row;
    const QString user = name.trimmed();
    const QString pw = password.trimmed();
    try {
        db::Connection c = db::Connection::open(accountDbPath);
        db::Recordset rs = c.query(
            QStringLiteral("SELECT id, password, xm FROM czyb WHERE user = ? ORDER BY id"), {user});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!db::PwdCheck(rs.text(QStringLiteral("password")), user, pw)) continue;
            row.found = true;
            row.id = rs.value(QStringLiteral("id")).toString();
            row.xm = rs.value(QStringLiteral("xm"));
            break;
        }
    } catch (const db::DbError&) {
        row = OperatorRow{};
    }
    return row;
}

SystemSettings readSystemSettings(const QString& yearDbPath) {
    SystemSettings s;
    try {
        db::Connection c = db::Connection::open(yearDbPath);
        db::Recordset rs =
            c.query(QStringLiteral("SELECT qybz, jews, xsws FROM xtglb ORDER BY rowid LIMIT 1"));
        if (rs.recordCount() == 0) return s;
        auto num = [&](const char* col) -> short {
            const QVariant v = rs.value(QString::fromLatin1(col));
            return v.isValid() && !v.isNull() ? static_cast<short>(v.toInt()) : short(0);
        };
        s.qybz = num("qybz");
        s.jews = num("jews");
        s.xsws = num("xsws");
    } catch (const db::DbError&) {
        return SystemSettings{};
    }
    return s;
}

LoginOutcome performLogin(const QString& name, const QString& password, const QDate& date) {
    LoginOutcome out;
    const QString user = name.trimmed();
    const OperatorRow row = checkCredentials(session::accountDbPath(), user, password);
    if (!row.found) {
        out.failure = LoginOutcome::Failure::Credentials;
        out.message = QStringLiteral("登录信息输入错误，请重新输入！");
        return out;
    }
    session::LoginCzyId = row.id;
    session::LoginUser = user;
    session::LoginYwrq = date;
    if (row.xm.isValid() && !row.xm.isNull()) session::LoginCzyXm = row.xm.toString().trimmed();

    const YearChoice year = chooseYear(session::accountDbPath(), date);
    if (!year.ok) {
        out.failure = LoginOutcome::Failure::Date;
        out.message = year.message;
        return out;
    }
    session::DbFileName = year.dbFileName;
    session::OpenYearFlag = year.openYearFlag;
    if (year.countYear != 0) session::CountYear = year.countYear;

    const SystemSettings s = readSystemSettings(session::yearDbPath());
    session::QybzFlag = s.qybz;
    session::JeDecimals = s.jews;
    session::SlDecimals = s.xsws;
    out.ok = true;
    return out;
}

}  // namespace app
