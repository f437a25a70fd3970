/*
 * Turns SQLite result codes into DbError objects and into the reasons a user reads. engineFailure
 * collects the engine's text, the file name and the system errno from a connection, has userReason
 * choose the wording, and stores the code beside it. The kind queries later work from that stored
 * code, not from the wording; only isUniqueViolationOn parses the message.
 */
#include "db/DbError.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>

#include <QFileInfo>
#include <QStringList>

#include "db/FolderUse.h"

namespace db {

FailureKind DbError::kind() const {
    // Extended codes are compared whole first, since the low byte is the same for every
    // constraint: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, plain
    // SQLITE_CONSTRAINT.
    switch (m_code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return FailureKind::Unique;
    case SQLITE_CONSTRAINT_CHECK:
        return FailureKind::Check;
    case SQLITE_CONSTRAINT_NOTNULL:
        return FailureKind::NotNull;
    default:
        break;
    }
    switch (m_code & 0xff) {
    case SQLITE_CONSTRAINT: return FailureKind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FailureKind::Busy;
    case SQLITE_READONLY: return FailureKind::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN: return FailureKind::Io;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return FailureKind::Damaged;
    default: return FailureKind::Other;
    }
}

bool DbError::isConstraint() const { return (m_code & 0xff) == SQLITE_CONSTRAINT; }

bool DbError::isUniqueViolation() const { return kind() == FailureKind::Unique; }

bool DbError::isUniqueViolationOn(const QString& table, const QString& column) const {
    if (!isUniqueViolation()) return false;
    // SQLite names the index's columns: "UNIQUE constraint failed: wldwb.dwlx, wldwb.dwbh".
    const int colon = m_message.indexOf(QLatin1String("failed: "));
    // A message without column names counts as no match. This parsing needs the engine's own
    // wording, which userReason passes through for constraint codes.
    if (colon < 0) return false;
    const QString wanted = table + QLatin1Char('.') + column;
    // Skips the 8 characters of "failed: ", then compares each "table.column" whole.
    const QStringList columns = m_message.mid(colon + 8).split(QLatin1Char(','));
    for (const QString& c : columns)
        if (c.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString userReason(int code, int systemErrno, const QString& engineText, const QString& file) {
    if (file.isEmpty()) return engineText;
    const QString folder = QFileInfo(file).absolutePath();
    const int primary = code & 0xff;
    const auto folderOrFile = [&] {
        return canWrite(folder) ? QStringLiteral("数据文件只读，无法写入：") + shownPath(file)
                                : folderNotWritableReason(folder);
    };
    // Tested before the primary code, because a full disk or quota can also surface as
    // SQLITE_IOERR with only the errno telling why.
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return QStringLiteral("磁盘空间不足，无法写入：") + shownPath(folder);
    switch (primary) {
    case SQLITE_READONLY:
        // An extended form of SQLITE_READONLY, so it must be caught before the permission wording.
        if (code == SQLITE_READONLY_DBMOVED) return QStringLiteral("数据文件已被替换或移走：") + shownPath(file);
        return folderOrFile();
    case SQLITE_CANTOPEN:
        if (!QFileInfo::exists(file)) return QStringLiteral("数据文件不存在：") + shownPath(file);
        // The engine cannot make its journal beside a file in a folder it cannot write.
        if (!canWrite(folder) || !canWrite(file)) return folderOrFile();
        return QStringLiteral("无法打开数据文件：") + shownPath(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据文件正被另一个程序使用，请稍后再试：") + shownPath(file);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("数据文件已损坏，或者不能用数据库密码打开：") + shownPath(file);
    case SQLITE_IOERR:
        if (systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM) return folderOrFile();
        break;
    default:
        break;
    }
    return engineText;
}

DbError engineFailure(sqlite3* db, int code, const QString& file) {
    // Read before any further call on the connection, which could replace the message. Without a
    // connection only the code's generic text is left.
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    QString path = file;
    if (path.isEmpty() && db) {
        const char* name = sqlite3_db_filename(db, "main");
        if (name) path = QString::fromUtf8(name);
    }
    return DbError(userReason(code, db ? sqlite3_system_errno(db) : 0, text, path), code);
}

QString failureText(const QString& reason, const QString& caption) {
    return caption + reason.simplified();
}

}  // namespace db
