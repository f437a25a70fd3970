/*
 * Holds the full result of a query in memory and writes changes to single rows back to the table
 * they came from. fromStatement copies the rows and records the source table and column of each
 * field. Edits gather in a buffer with a changed flag per field, begun by addNew or by the first
 * setValue, and update turns them into one INSERT or UPDATE inside the caller's transaction. The
 * snapshot row is changed after the statement has succeeded.
 */
#include "db/Recordset.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Statement.h"

namespace db {

namespace {

// Goes by the type of the stored value, not the declared type of the column, so one column may
// yield different types from row to row. NULL becomes an invalid QVariant, for which isNull() is
// true.
QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}

// Looks for parts of the declared type, so "DECIMAL(10,2)" and "BIGINT" count as numeric. An
// expression has no declared type and does not.
bool isNumericType(const QString& decl) {
    const QString t = decl.toUpper();
    return t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) ||
           t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
           t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC"));
}

// Null matches null alone. Two numbers compare by value, so 1 equals 1.0; a number and a text
// compare as text, so 5 equals "5" but not "5.0".
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool an = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double ||
                    a.typeId() == QMetaType::Int;
    const bool bn = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double ||
                    b.typeId() == QMetaType::Int;
    if (an && bn) return a.toDouble() == b.toDouble();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace

Recordset Recordset::fromStatement(Statement& statement, const QString& path) {
    sqlite3_stmt* st = statement.handle();
    Recordset rs;
    rs.m_path = path;
    const int n = sqlite3_column_count(st);
    rs.m_fields.reserve(n);
    for (int i = 0; i < n; ++i) {
        Field f;
        f.name = QString::fromUtf8(sqlite3_column_name(st, i));
        // SQLite names the real table and column here, not their aliases: for "SELECT mc AS x" the
        // name is x and the origin mc. Reads go by name, write-back by origin. An expression has
        // neither, and its empty table marks the field as one that is not written.
        if (const char* t = sqlite3_column_table_name(st, i)) f.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(st, i)) f.origin = QString::fromUtf8(o);
        if (const char* d = sqlite3_column_decltype(st, i)) f.declType = QString::fromUtf8(d);
        rs.m_fields.append(f);
    }
    // Reading to the end cuts the snapshot off from the statement; later changes in the database
    // are not seen here.
    while (statement.step()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = columnValue(st, i);
        rs.m_rows.append(std::move(row));
    }
    rs.m_open = true;
    rs.m_pos = 0;
    return rs;
}

// When a join returns the same name twice, the first field wins.
int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::value(int index) const {
    if (index < 0 || index >= m_fields.size())
        throw DbError(QStringLiteral("字段不存在: %1").arg(index));
    // During an edit the pending values are returned, so a row begun with addNew can be read
    // although it is not yet among the rows.
    if (m_edit != Edit::None) return m_buffer[index];
    if (bof() || eof()) throw DbError(QStringLiteral("没有当前记录"));
    return m_rows[m_pos][index];
}

QVariant Recordset::value(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("字段不存在: ") + name);
    return value(i);
}

std::optional<double> Recordset::real(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return std::nullopt;
    const int type = v.typeId();
    if (isIntegerType(type)) return double(v.toLongLong());
    if (isFloatType(type)) return v.toDouble();
    // Text holding a finite number is accepted, such as " 12.5 "; empty text, "abc" and "inf" end
    // in the type error.
    if (type == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
    }
    throw DbError(QStringLiteral("类型不匹配: ") + name);
}

std::optional<qint64> Recordset::int64(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return std::nullopt;
    if (isIntegerType(v.typeId())) return v.toLongLong();
    // Whole numbers in text are parsed directly, since a detour through double would lose digits
    // above 2^53. Text such as "2.5" fails here and goes on to real().
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok) return i;
    }
    // The value is not null at this point, so real() either returns a number or throws. Halves
    // round away from zero: 2.5 gives 3 and -2.5 gives -3. The bound stays just below 2^63, beyond
    // which llround has no valid result; NaN fails the test too.
    const double d = *real(name);
    if (std::fabs(d) < 9.2e18) return std::llround(d);
    throw DbError(QStringLiteral("类型不匹配: ") + name);
}

// Takes the values from the snapshot rows; a pending edit does not show.
QVariantList Recordset::column(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("字段不存在: ") + name);
    QVariantList out;
    out.reserve(m_rows.size());
    for (const auto& r : m_rows) out.append(r[i]);
    return out;
}

// Fits a value to the declared type of its field. For a numeric field, text "12" becomes the
// integer 12 and "12.50" the double 12.5, with the integer tried first so that large numbers keep
// their digits. Empty text throws, so a caller that wants NULL must pass a null value. Other
// fields take the value as it is.
QVariant Recordset::coerce(int index, const QVariant& v) const {
    const Field& f = m_fields[index];
    if (!isNumericType(f.declType)) return v.isValid() ? v : QVariant();
    if (!v.isValid() || v.isNull()) return QVariant();
    if (isIntegerType(v.typeId())) return QVariant(v.toLongLong());
    if (isFloatType(v.typeId())) return QVariant(v.toDouble());
    const QString t = v.toString().trimmed();
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) return QVariant(i);
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d)) return QVariant(d);
    throw DbError(QStringLiteral("类型不匹配: ") + f.name);
}

void Recordset::setValue(const QString& name, const QVariant& v) {
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("字段不存在: ") + name);
    // The first change copies the current row into the buffer. After addNew or an earlier setValue
    // the buffer is already there and is kept.
    if (m_edit == Edit::None) {
        if (bof() || eof()) throw DbError(QStringLiteral("没有当前记录"));
        m_edit = Edit::Edit;
        m_buffer = m_rows[m_pos];
        m_dirty = QVector<bool>(m_fields.size(), false);
    }
    // When coerce throws, this field's buffered value and flag stay as they were, and the edit
    // remains open.
    m_buffer[i] = coerce(i, v);
    m_dirty[i] = true;
}

// The search starts at the current row and includes it, so a caller must move on one row before
// looking for the next match. After a miss the position is just past the last row.
bool Recordset::find(const QString& field, const QVariant& v) {
    const int i = fieldIndex(field);
    if (i < 0) throw DbError(QStringLiteral("字段不存在: ") + field);
    if (m_pos < 0) m_pos = 0;
    for (; m_pos < m_rows.size(); ++m_pos)
        if (sameValue(m_rows[m_pos][i], v)) return true;
    return false;
}

// The current position is left alone, so cancelUpdate returns to the row that was current before.
void Recordset::addNew() {
    m_edit = Edit::New;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_dirty = QVector<bool>(m_fields.size(), false);
}

void Recordset::cancelUpdate() {
    m_edit = Edit::None;
    m_buffer.clear();
    m_dirty.clear();
}

// Finds the one table that write-back may address. Expression fields are passed over; fields from
// two tables, or none from a table, make the recordset read-only by an exception.
QString Recordset::writeTable() const {
    QString table;
    for (const Field& f : m_fields) {
        if (f.table.isEmpty()) continue;
        if (table.isEmpty()) table = f.table;
        else if (table.compare(f.table, Qt::CaseInsensitive) != 0)
            throw DbError(QStringLiteral("记录集来自多个表，无法更新"));
    }
    if (table.isEmpty()) throw DbError(QStringLiteral("记录集不可更新"));
    return table;
}

QString Recordset::keyColumn(Connection& c, const QString& table) const {
    // The INTEGER PRIMARY KEY of the table, when the snapshot carries it.
    for (const Field& f : m_fields) {
        if (f.table.compare(table, Qt::CaseInsensitive) != 0) continue;
        const char* type = nullptr;
        int pk = 0;
        // The type must be exactly INTEGER, because whereFor compares the value with rowid: SQLite
        // makes an INTEGER PRIMARY KEY an alias of the rowid, but not an INT PRIMARY KEY.
        if (sqlite3_table_column_metadata(c.raw(), nullptr, table.toUtf8().constData(),
                                          f.origin.toUtf8().constData(), &type, nullptr, nullptr,
                                          &pk, nullptr) == SQLITE_OK &&
            pk && type && QString::fromUtf8(type).compare("INTEGER", Qt::CaseInsensitive) == 0)
            return f.origin;
    }
    return {};
}

// The row passed in must hold the original values, not the buffer, so that a row whose key was
// edited is still found. With a key, changes made by others to different columns go unnoticed;
// without one, a changed value in any compared column means no match, and the caller reports the
// row as gone.
QString Recordset::whereFor(Connection& c, const QString& table, const QVector<QVariant>& row,
                            QVariantList& params) const {
    const QString key = keyColumn(c, table);
    if (!key.isEmpty()) {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].origin == key && m_fields[i].table == table) {
                params.append(row[i]);
                return QStringLiteral(" WHERE rowid = ?");
            }
    }
    // No key in the snapshot: the first row holding all the original values.
    QStringList conds;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].table.compare(table, Qt::CaseInsensitive) != 0) continue;
        // IS matches NULL with NULL, where "=" would never find a row that holds one.
        conds << QStringLiteral("\"%1\" IS ?").arg(m_fields[i].origin);
        params.append(row[i]);
    }
    return QStringLiteral(" WHERE rowid = (SELECT rowid FROM \"%1\" WHERE %2 LIMIT 1)")
        .arg(table, conds.join(QStringLiteral(" AND ")));
}

void Recordset::writeBack(Connection& c) {
    const QString table = writeTable();
    if (m_edit == Edit::New) {
        QStringList cols, marks;
        QVariantList params;
        for (int i = 0; i < m_fields.size(); ++i) {
            // Fields that were not set are left out of the INSERT, so that the table's defaults
            // apply instead of NULL.
            if (!m_dirty[i] || m_fields[i].table.isEmpty()) continue;
            cols << QStringLiteral("\"%1\"").arg(m_fields[i].origin);
            marks << QStringLiteral("?");
            params.append(m_buffer[i]);
        }
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                  .arg(table, cols.join(','), marks.join(','));
        c.exec(sql, params);
        // Re-read the stored row so defaults and the new id are seen.
        QStringList sel;
        // NULL stands in for each expression so that the columns read back line up with m_fields;
        // the buffered values of those fields are put back below.
        for (const Field& f : m_fields)
            sel << (f.table.isEmpty() ? QStringLiteral("NULL")
                                      : QStringLiteral("\"%1\"").arg(f.origin));
        Recordset back = c.query(QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?")
                                     .arg(sel.join(','), table),
                                 {c.lastInsertId()});
        // If the row cannot be read back, the buffer is used in its place.
        QVector<QVariant> row = back.m_rows.value(0, m_buffer);
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].table.isEmpty()) row[i] = m_buffer[i];
        // The new row goes to the end whatever the order of the query, and becomes the current
        // one.
        m_rows.append(row);
        m_pos = int(m_rows.size()) - 1;
    } else {
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (!m_dirty[i] || m_fields[i].table.isEmpty()) continue;
            sets << QStringLiteral("\"%1\" = ?").arg(m_fields[i].origin);
            params.append(m_buffer[i]);
        }
        if (!sets.isEmpty()) {
            // The parameters for SET are already in the list and whereFor appends its own; this
            // order must match the question marks in the statement.
            const QString where = whereFor(c, table, m_rows[m_pos], params);
            const int n = c.exec(
                QStringLiteral("UPDATE \"%1\" SET %2").arg(table, sets.join(',')) + where, params);
            if (n == 0) throw DbError(QStringLiteral("记录已被其他用户删除"));
        }
        m_rows[m_pos] = m_buffer;
    }
}

// Refuses a transaction that has ended or that belongs to another database file. Paths are
// compared in canonical form, so a different connection to the same file is accepted.
Connection& Recordset::writer(Transaction& tx) const {
    if (tx.done() || !tx.connection().inTransaction())
        throw DbError(QStringLiteral("事务已结束"));
    if (canonicalPath(tx.connection().path()) != canonicalPath(m_path))
        throw DbError(QStringLiteral("记录集不属于该事务的数据文件"));
    return tx.connection();
}

void Recordset::update(Transaction& tx) {
    if (m_edit == Edit::None) return;
    // If the write throws, the edit stays pending and the snapshot row is unchanged, so the caller
    // can correct a value and try again or cancel.
    writeBack(writer(tx));
    cancelUpdate();
}

void Recordset::removeBack(Connection& c) {
    const QString table = writeTable();
    QVariantList params;
    const QString where = whereFor(c, table, m_rows[m_pos], params);
    const int n = c.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table) + where, params);
    if (n == 0) throw DbError(QStringLiteral("记录已被其他用户删除"));
    // The position now points at the row that followed, or past the end when the last row was
    // deleted.
    m_rows.remove(m_pos);
}

void Recordset::deleteCurrent(Transaction& tx) {
    if (bof() || eof()) throw DbError(QStringLiteral("没有当前记录"));
    Connection& c = writer(tx);
    // A pending edit is dropped once the transaction has been accepted. After addNew this discards
    // the new row and deletes the one at the current position.
    cancelUpdate();
    removeBack(c);
}

}  // namespace db
