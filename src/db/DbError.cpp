#include "db/DbError.h"

#include <sqlcipher/sqlite3.h>

#include <QStringList>

namespace db {

FailureKind DbError::kind() const {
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
    if (colon < 0) return false;
    const QString wanted = table + QLatin1Char('.') + column;
    const QStringList columns = m_message.mid(colon + 8).split(QLatin1Char(','));
    for (const QString& c : columns)
        if (c.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString failureText(const QString& reason, const QString& caption) {
    return caption + reason.simplified();
}

}  // namespace db
