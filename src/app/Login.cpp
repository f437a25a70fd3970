/*
 * Checks an operator's login and fixes the session that follows from it. performLogin leads: it
 * has checkCredentials look up the operator, takes the data folder into use, lets chooseYear pick
 * the year database, tests that file with dataFilesFault and then fills the session values, the
 * last of them from readSystemSettings. The order matters, because the folder must be held before
 * the year is chosen, and the year values are stored only after the last check that can refuse.
 * The reading helpers catch database errors and answer with a plain result, so their callers need
 * no try block.
 */
#include "app/Login.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "core/Session.h"
#include "app/YearChoice.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FolderUse.h"
#include "db/Password.h"
#include "db/Schema.h"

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
    // Trimming makes a password of blanks equal to an empty one.
    const QString pw = password.trimmed();
    try {
        db::Connection c = db::Connection::open(accountDbPath);
        db::Recordset rs = c.query(
            QStringLiteral("SELECT id, password, xm FROM czyb WHERE user = ? ORDER BY id"), {user});
        // Several rows may carry the same login name. They are tried in id order, and the first
        // whose password matches is taken; a mismatch only moves on to the next row.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!db::PwdCheck(rs.text(QStringLiteral("password")), user, pw)) continue;
            row.found = true;
            row.id = rs.value(QStringLiteral("id")).toString();
            row.xm = rs.value(QStringLiteral("xm"));
            break;
        }
    } catch (const db::DbError&) {
        // found is set before id and xm are read, so an error between them would otherwise leave a
        // row marked as found but half filled.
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
        // Returns a fresh object, so that a failure midway also drops the values read before it.
        return SystemSettings{};
    }
    return s;
}

// Goes through all the paths before it answers, so one message covers them all. The two kinds of
// fault are grouped under their own headings: one unreadable file and one that fails otherwise
// give four lines, heading and path, then heading and reason.
QString dataFilesFault(const QStringList& paths) {
    QStringList unreadable;
    QStringList failed;
    for (const QString& path : paths) {
        // The native form is shown to the user and also searched for in the error text below, so
        // that a file is not named twice.
        const QString shown = QDir::toNativeSeparators(path);
        try {
            db::Connection c = db::Connection::open(path);
            // An empty file opens as an empty database.
            if (c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0) unreadable << shown;
        } catch (const db::DbError& e) {
            if (e.isWrongKeyOrDamaged()) unreadable << shown;
            // The reasons a user meets name the file already.
            else failed << (e.message().contains(shown) ? e.message() : shown + QStringLiteral("：") + e.message());
        }
    }
    QStringList text;
    if (!unreadable.isEmpty())
        text << QStringLiteral("数据文件无法用数据库密码打开，或者文件已损坏：") << unreadable;
    if (!failed.isEmpty()) text << QStringLiteral("数据文件无法打开：") << failed;
    return text.join(QLatin1Char('\n'));
}

LoginOutcome performLogin(const QString& name, const QString& password, const QDate& date) {
    LoginOutcome out;
    // Trimmed here too, though checkCredentials does so itself, because LoginUser keeps this form.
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

    // Held before the year is chosen, so that no year-end close or restore of another running
    // copy replaces the files meanwhile.
    const QString dataDir = session::dataDir();
    const QString account = QStringLiteral("Account.mdb");
    const QString current = QStringLiteral("qh_ckgl.mdb");
    // The way out for failures after the credentials: it gives the folder up again, so that a
    // refused login does not keep it in use. It also serves when enter itself fails.
    const auto refuse = [&](LoginOutcome::Failure f, const QString& message) {
        db::FolderUse::leave(dataDir);
        out.failure = f;
        out.message = message;
        return out;
    };
    try {
        // A false result means another copy has the folder; an exception means the attempt failed.
        // Both are reported as InUse, but with different messages.
        if (!db::FolderUse::enter(dataDir, {account, current}))
            return refuse(LoginOutcome::Failure::InUse, db::folderInUseReason());
    } catch (const db::DbError& e) {
        return refuse(LoginOutcome::Failure::InUse, db::failureText(e.message()));
    }

    const YearChoice year = chooseYear(session::accountDbPath(), date);
    if (!year.ok) return refuse(LoginOutcome::Failure::Date, year.message);
    // A year file that is there but does not open is named, as at the start; a missing one
    // (an archive of a year never closed) opens a session without data.
    const QString yearPath = QDir(dataDir).filePath(year.dbFileName);
    if (QFileInfo::exists(yearPath)) {
        const QString fault = dataFilesFault({yearPath});
        if (!fault.isEmpty()) return refuse(LoginOutcome::Failure::YearFile, fault);
    }

    const QStringList files{account, current, year.dbFileName};
    db::FolderUse::enter(dataDir, files);  // notes the session's own year file too
    // A folder that cannot be written does not stop the login. It sets the notice and skips the
    // index step below, which would have to write.
    const bool writable = db::folderWritable(dataDir, files);
    if (!writable)
        out.notice = QStringLiteral("数据文件夹无法写入，只能查看数据，不能保存：\n") +
                     QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()));
    // An open year's file made by an earlier build gains the indexes added since (an archive
    // stays as it was closed); without them its queries read the whole tables.
    if (writable && year.openYearFlag == 1 && QFileInfo::exists(yearPath)) {
        // Errors are dropped on purpose: indexes only affect speed, so the login goes on without
        // them.
        try {
            db::Connection c = db::Connection::open(yearPath);
            db::addMissingIndexes(c, QStringLiteral("year"));
        } catch (const db::DbError&) {
        }
    }

    // No check below can refuse any more, so a refused login leaves the year and settings values
    // of the session untouched.
    session::DbFileName = year.dbFileName;
    session::OpenYearFlag = year.openYearFlag;
    // A countYear of 0 leaves the session's value as it stands.
    if (year.countYear != 0) session::CountYear = year.countYear;

    const SystemSettings s = readSystemSettings(session::yearDbPath());
    session::QybzFlag = s.qybz;
    session::JeDecimals = s.jews;
    session::SlDecimals = s.xsws;
    out.ok = true;
    return out;
}

}  // namespace app
