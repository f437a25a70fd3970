#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "db/Statement.h"

namespace db {

class Connection;

// The type of a value as stored.
enum class ValueType { Integer, Real, Text, Blob, Null };

// The rows of one query read in place as they are stepped: no record set is built. Columns are
// found by name (without regard to case; the first of equal names), and a name the query does
// not give is an error. Values are read by column index in the type asked for; a Null reads as
// 0, an empty text or no number.
class Cursor {
public:
    // Prepares and binds; throws DbError when the statement does not prepare or bind.
    Cursor(Connection& c, const QString& sql, const QVariantList& params = {});

    // Steps to the next row: false at the end. Throws DbError on failure.
    bool next() { return m_st.step(); }

    int columnCount() const;
    // The index of a named column; throws DbError when the query has no such column.
    int column(const QString& name) const;
    // The index of a named column, nothing when the query has no such column.
    std::optional<int> findColumn(const QString& name) const;

    ValueType type(int i) const;
    bool isNull(int i) const;
    bool isInteger(int i) const;
    qint64 int64(int i) const;
    double real(int i) const;
    // An integer or real column's value; nothing for Null, a text or a blob.
    std::optional<double> number(int i) const;
    bool isText(int i) const;
    // The value as text: integers in decimals, whole reals without a fraction, others with 15
    // significant digits; Null as "".
    QString text(int i) const;
    // The stored UTF-8 bytes of a text column, valid until the next step.
    QByteArrayView utf8(int i) const;
    // Integer, real, text or Null.
    QVariant value(int i) const;

private:
    void check(int i) const;
    Statement m_st;
    int m_columns = 0;
    QHash<QString, int> m_names;  // lower-case name -> first index
};

}  // namespace db
