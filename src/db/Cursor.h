#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "db/Statement.h"

namespace db {

class Connection;

// The type of a value as stored.
enum class ValueType { Integer, Real, Text, Blob, Null };

// How a cursor's statement is stepped.
enum class Stepping {
    InPlace,  // by the reader, one row each next()
    // The first rows by the reader; the rest (of a long result) by a thread of the cursor's
    // own, copied in blocks ahead of the reader, so that stepping and reading overlap. Nothing
    // else may use the connection until next() has returned false or thrown, or the cursor has
    // ended.
    Ahead,
};

// True on a thread that steps a cursor's rows ahead of its reader.
bool onSteppingThread();

// The rows of one query read in place as they are stepped: no record set is built. Columns are
// found by name (without regard to case; the first of equal names), and a name the query does
// not give is an error. Values are read by column index in the type asked for; a Null reads as
// 0, an empty text or no number.
class Cursor {
public:
    // Prepares and binds; throws DbError when the statement does not prepare or bind.
    Cursor(Connection& c, const QString& sql, const QVariantList& params = {},
           Stepping stepping = Stepping::InPlace);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Steps to the next row: false at the end. Throws DbError on failure.
    bool next() {
        if (m_left > 0) {  // the next row of the block being read
            --m_left;
            m_row += m_columns;
            return true;
        }
        return m_ahead ? nextAhead() : m_st.step();
    }
    // A cursor stepped ahead: starts its thread now, from the first row, so that the rows are
    // stepped while the reader does other work before its first next() (a window being built).
    // Nothing on a cursor stepped in place, or once its rows are being read. The connection's
    // progress handler is not called for the rows the thread steps.
    void startAhead();

    int columnCount() const;
    // The index of a named column; throws DbError when the query has no such column.
    int column(const QString& name) const;
    // The index of a named column, nothing when the query has no such column.
    std::optional<int> findColumn(const QString& name) const;

    // A row stepped ahead is read here; the rest, and every error, out of line.
    ValueType type(int i) const { return inRow(i) ? m_row[i].type : typeOf(i); }
    bool isNull(int i) const { return type(i) == ValueType::Null; }
    bool isInteger(int i) const { return type(i) == ValueType::Integer; }
    qint64 int64(int i) const {
        return inRow(i) && m_row[i].type == ValueType::Integer ? m_row[i].i : int64Of(i);
    }
    double real(int i) const { return inRow(i) && m_row[i].type == ValueType::Real ? m_row[i].d : realOf(i); }
    // An integer or real column's value; nothing for Null, a text or a blob.
    std::optional<double> number(int i) const {
        switch (type(i)) {
        case ValueType::Integer: return double(int64(i));
        case ValueType::Real: return real(i);
        default: return std::nullopt;
        }
    }
    bool isText(int i) const { return type(i) == ValueType::Text; }
    // The value as text: integers in decimals, whole reals without a fraction, others with 15
    // significant digits; Null as "".
    QString text(int i) const;
    // The stored UTF-8 bytes of a text column, valid until the next step. (Stepped ahead, a
    // number column's bytes are those of its text().)
    QByteArrayView utf8(int i) const {
        if (inRow(i) && (m_row[i].type == ValueType::Text || m_row[i].type == ValueType::Blob))
            return QByteArrayView(m_bytes + m_row[i].at, m_row[i].size);
        return utf8Of(i);
    }
    // Integer, real, text or Null.
    QVariant value(int i) const;

private:
    struct Ahead;
    // A column of a row stepped ahead.
    struct AheadValue {
        union {
            qint64 i;
            double d;
            qsizetype at;  // a text's or blob's first byte in the block
        };
        int size;  // a text's or blob's bytes
        ValueType type;
    };
    bool nextAhead();
    bool startWorker();  // false when no thread is to be had
    // The current row is one stepped ahead and has column i.
    bool inRow(int i) const { return m_row && unsigned(i) < unsigned(m_columns); }
    void check(int i) const;
    ValueType typeOf(int i) const;
    qint64 int64Of(int i) const;
    double realOf(int i) const;
    QByteArrayView utf8Of(int i) const;
    Statement m_st;
    std::unique_ptr<Ahead> m_ahead;
    // The row stepped ahead being read (null when read in place), its block's texts, and the
    // rows of the block after it.
    const AheadValue* m_row = nullptr;
    const char* m_bytes = nullptr;
    int m_left = 0;
    int m_columns = 0;
    QHash<QString, int> m_names;  // lower-case name -> first index
};

}  // namespace db
