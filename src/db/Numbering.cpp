/*
 * Produces the next document number of a day and the next free code of a table, and checks names
 * before they are put into SQL text. Table and column names cannot be bound as parameters, so both
 * generators pass them through requireIdentifier first.
 */
#include "db/Numbering.h"

#include <QRegularExpression>
#include <QSet>

#include "db/DbError.h"
#include "db/Connection.h"

namespace db {

bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool isColumnName(const QString& name) {
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Splits at the first dot, so "a.b.c" fails because "b.c" is no identifier; ".b" and "a." fail
    // on their empty half.
    return dot < 0 ? isIdentifier(name) : isIdentifier(name.left(dot)) && isIdentifier(name.mid(dot + 1));
}

static void requireIdentifier(const QString& name) {
    if (!isIdentifier(name)) throw DbError(QStringLiteral("无效的名称: ") + name);
}

QString SwTimeDJH(Transaction& tx, const QString& table, const QDate& date) {
    requireIdentifier(table);
    const QString y = QString::number(date.year());
    const QString md = date.toString(QStringLiteral("MMdd"));
    // Rows are chosen by autodjh, but the counter comes from the last 15 characters of djh, the
    // length of "yyyy-mmdd-nnnnn". Zero padding makes the greatest text the greatest counter:
    // "X-2024-0105-00012" leads to 00013. With no row for the day, MAX is null and the counter is
    // 1.
    const QVariant top = tx.connection().scalar(
        QStringLiteral("SELECT MAX(substr(djh, -15)) FROM %1 WHERE autodjh LIKE ?").arg(table),
        {QStringLiteral("%-") + y + QLatin1Char('-') + md + QStringLiteral("-%")});
    int counter = 1;
    if (!top.isNull()) {
        const QString last = top.toString().right(5).trimmed();
        bool ok = false;
        const int n = last.toInt(&ok);
        if (!ok) throw DbError(QStringLiteral("单据号不是数字: ") + top.toString());
        if (n + 1 > 32767 || n + 1 < -32768) throw DbError(QStringLiteral("单据号计数溢出"));
        counter = n + 1;
    }
    const QString c = counter < 0 ? QLatin1Char('-') + QString::number(-counter).rightJustified(4, '0')
                                  : QString::number(counter).rightJustified(5, QLatin1Char('0'));
    return y + QLatin1Char('-') + md + QLatin1Char('-') + c;
}

QString GetNewBh(Transaction& tx, const QString& table, const QString& column,
                 const QString& prefix, int width) {
    requireIdentifier(table);
    requireIdentifier(column);
    const Recordset rs = tx.connection().query(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    QSet<QString> used;
    for (const QVariant& v : rs.column(column)) used.insert(v.toString().toLower());
    for (qint64 n = 1;; ++n) {
        // Padding does not cut longer numbers, so width 3 goes from 999 to 1000. Case is ignored:
        // with "a001" and "A003" in use, prefix "A" gives "A002".
        const QString candidate = prefix + QString::number(n).rightJustified(width, QLatin1Char('0'));
        if (!used.contains(candidate.toLower())) return candidate;
    }
}

}  // namespace db
