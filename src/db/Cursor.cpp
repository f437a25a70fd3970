#include "db/Cursor.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>

#include "db/Connection.h"
#include "db/DbError.h"

namespace db {

Cursor::Cursor(Connection& c, const QString& sql, const QVariantList& params)
    : m_st(c.queryStatement(sql, params)) {
    sqlite3_stmt* st = m_st.handle();
    m_columns = sqlite3_column_count(st);
    for (int i = 0; i < m_columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, i)).toLower();
        if (!m_names.contains(name)) m_names.insert(name, i);
    }
}

int Cursor::columnCount() const { return m_columns; }

std::optional<int> Cursor::findColumn(const QString& name) const {
    const auto it = m_names.constFind(name.toLower());
    if (it == m_names.cend()) return std::nullopt;
    return *it;
}

int Cursor::column(const QString& name) const {
    if (const auto i = findColumn(name)) return *i;
    throw DbError(QStringLiteral("查询中没有列: %1").arg(name));
}

void Cursor::check(int i) const {
    if (i < 0 || i >= m_columns) throw DbError(QStringLiteral("列号超出范围: %1").arg(i));
}

ValueType Cursor::type(int i) const {
    check(i);
    switch (sqlite3_column_type(m_st.handle(), i)) {
    case SQLITE_INTEGER: return ValueType::Integer;
    case SQLITE_FLOAT: return ValueType::Real;
    case SQLITE_TEXT: return ValueType::Text;
    case SQLITE_BLOB: return ValueType::Blob;
    default: return ValueType::Null;
    }
}

bool Cursor::isNull(int i) const { return type(i) == ValueType::Null; }

bool Cursor::isInteger(int i) const { return type(i) == ValueType::Integer; }

bool Cursor::isText(int i) const { return type(i) == ValueType::Text; }

qint64 Cursor::int64(int i) const {
    check(i);
    return sqlite3_column_int64(m_st.handle(), i);
}

double Cursor::real(int i) const {
    check(i);
    return sqlite3_column_double(m_st.handle(), i);
}

std::optional<double> Cursor::number(int i) const {
    switch (type(i)) {
    case ValueType::Integer: return double(sqlite3_column_int64(m_st.handle(), i));
    case ValueType::Real: return sqlite3_column_double(m_st.handle(), i);
    default: return std::nullopt;
    }
}

QString Cursor::text(int i) const {
    check(i);
    sqlite3_stmt* st = m_st.handle();
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st, i);
        if (std::floor(v) == v && std::fabs(v) < 1e15) return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    default: {
        const QByteArrayView b = utf8(i);
        return QString::fromUtf8(b.data(), b.size());
    }
    }
}

QByteArrayView Cursor::utf8(int i) const {
    check(i);
    sqlite3_stmt* st = m_st.handle();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QByteArrayView(p, p ? sqlite3_column_bytes(st, i) : 0);
}

QVariant Cursor::value(int i) const {
    check(i);
    sqlite3_stmt* st = m_st.handle();
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    default: return text(i);
    }
}

}  // namespace db
