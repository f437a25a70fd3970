#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace db {

class Connection;
class Statement;
class Transaction;

// Static snapshot of a query's rows with moves, fields by name, Find, and AddNew / Update /
// Delete of the current row written back to its source table. NULL stays apart from "".
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return m_open; }
    int recordCount() const { return int(m_rows.size()); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    int position() const { return m_pos; }
    void moveFirst() { m_pos = m_rows.isEmpty() ? 0 : 0; }
    void moveLast() { m_pos = m_rows.isEmpty() ? 0 : int(m_rows.size()) - 1; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    void moveTo(int row) { m_pos = row; }

    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int i) const { return m_fields.value(i).name; }
    int fieldIndex(const QString& name) const;  // -1 when absent; case-insensitive
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Value of the current row (the edit buffer while editing). Throws DbError on a bad name or
    // when there is no current row.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    // A stored value by row and field, both in range, without a copy (the rows as read).
    const QVariant& cell(int row, int index) const { return m_rows[row][index]; }
    QString text(const QString& name) const { return value(name).toString(); }
    // A numeric field of the current row, NULL apart: nullopt for NULL, the number for an
    // integer, a real or numeric text (blanks around it ignored); int64 rounds a real half away
    // from zero. Throws DbError for other text (also empty text) and for a blob.
    std::optional<qint64> int64(const QString& name) const;
    std::optional<double> real(const QString& name) const;
    // Sets a field of the current row (or of the new row after addNew). Values for numeric
    // columns are converted; text that is not a number raises DbError.
    void setValue(const QString& name, const QVariant& v);

    // Searches from the current row forward for a row whose field equals the value (text
    // compared without regard to case). Leaves the position on the match or at EOF.
    bool find(const QString& field, const QVariant& v);

    void addNew();
    // Writes the edited or new row back to its table, inside the caller's open transaction on
    // the recordset's file. Throws DbError when the transaction is over or on another file.
    void update(Transaction& tx);
    void cancelUpdate();
    // Deletes the current row from its table, the same way.
    void deleteCurrent(Transaction& tx);

    const QString& path() const { return m_path; }
    // Values of one column, for tests and list fills.
    QVariantList column(const QString& name) const;

private:
    friend class Connection;
    struct Field {
        QString name;
        QString table;   // source table, empty for expressions
        QString origin;  // source column
        QString declType;
    };
    static Recordset fromStatement(Statement& st, const QString& path);
    Connection& writer(Transaction& tx) const;
    QString writeTable() const;
    QVariant coerce(int index, const QVariant& v) const;
    void writeBack(Connection& c);
    void removeBack(Connection& c);
    QString keyColumn(Connection& c, const QString& table) const;
    QString whereFor(Connection& c, const QString& table, const QVector<QVariant>& row,
                     QVariantList& params) const;

    bool m_open = false;
    QString m_path;
    QVector<Field> m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
    enum class Edit { None, Edit, New } m_edit = Edit::None;
    QVector<QVariant> m_buffer;
    QVector<bool> m_dirty;
};

}  // namespace db
