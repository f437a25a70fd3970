#pragma once
#include <QMetaType>
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// What the database said went wrong, read from SQLite's extended result code.
enum class FailureKind {
    Unique,      // a unique index or primary key refused the row
    Check,       // a CHECK constraint refused the row
    NotNull,     // a NOT NULL column was given no value
    Constraint,  // another constraint (foreign key, trigger, ...)
    Busy,        // another connection holds the lock
    ReadOnly,    // the file or its folder cannot be written
    Io,          // the disk or the file system failed
    Damaged,     // not a database for the key, or a damaged file
    Other,       // anything else, the layer's own failures included
};

// Raised by the db layer for any failed open, statement or write-back. `code` is SQLite's
// extended result code where SQLite reported the failure, else 0.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    const QString& message() const { return m_message; }
    int code() const { return m_code; }

    FailureKind kind() const;
    bool isConstraint() const;
    // A unique index or primary key refused the row.
    bool isUniqueViolation() const;
    // A unique index whose columns include `table`.`column` refused the row: the one failure
    // that tells a value already taken.
    bool isUniqueViolationOn(const QString& table, const QString& column) const;
    bool isBusy() const { return kind() == FailureKind::Busy; }
    bool isReadOnly() const { return kind() == FailureKind::ReadOnly; }
    bool isIoError() const { return kind() == FailureKind::Io; }
    // The file is not a database for the key: a wrong database password or a damaged file.
    bool isWrongKeyOrDamaged() const { return kind() == FailureKind::Damaged; }

private:
    QString m_message;
    int m_code;
};

// The reason a user is told for a failure the engine reported with extended result code
// `code`: the reasons a user meets (a read-only file or folder, a full disk, a file held by
// another copy, a damaged or missing file) in Chinese with the file or folder they concern,
// any other in the engine's own words. `systemErrno` is the system's error behind it (0 when
// none), `file` the database file.
QString userReason(int code, int systemErrno, const QString& engineText, const QString& file);
// The failure the engine reported on a connection, told as userReason says. `file` names the
// database file where the connection cannot (a failed open); else its main file is named.
DbError engineFailure(sqlite3* db, int code, const QString& file = {});

// The text of a failure: a DbError's message, else the exception's what().
inline QString failureReason(const std::exception& e) {
    const auto* dbe = dynamic_cast<const DbError*>(&e);
    return dbe ? dbe->message() : QString::fromUtf8(e.what());
}

inline const QString kOperationFailed = QStringLiteral("操作失败！");

// The one form in which a failed operation is told: its caption ("操作失败！" unless the
// operation has its own) followed directly by the reason, made one line.
QString failureText(const QString& reason, const QString& caption = kOperationFailed);
inline QString failureText(const std::exception& e) { return failureText(failureReason(e)); }

// Integer and floating-point QVariant types, as the layer binds and converts them.
inline bool isIntegerType(int typeId) {
    switch (typeId) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}
inline bool isFloatType(int typeId) {
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

}  // namespace db
