#pragma once
#include <QMetaType>
#include <QString>
#include <stdexcept>

namespace db {

// Raised by the db layer for any failed open, statement or write-back.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    const QString& message() const { return m_message; }
    int code() const { return m_code; }
    bool isConstraint() const;
    // The file is not a database for the key: a wrong database password or a damaged file.
    bool isWrongKeyOrDamaged() const;

private:
    QString m_message;
    int m_code;
};

// The text of a failure: a DbError's message, else the exception's what().
inline QString failureReason(const std::exception& e) {
    const auto* dbe = dynamic_cast<const DbError*>(&e);
    return dbe ? dbe->message() : QString::fromUtf8(e.what());
}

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
