/*
 * Runs one statement on a connection opened for the call and reports a DbError through a flag or
 * an empty result instead of throwing.
 */
#include "db/ExecSql.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace db {

bool isActionStatement(const QString& sql) {
    const QString t = sql.trimmed();
    // The first word ends at a space or "(", so "insert into t" gives INSERT. Text starting with
    // WITH or REPLACE counts as a query.
    int end = 0;
    while (end < t.size() && !t[end].isSpace() && t[end] != QLatin1Char('(')) ++end;
    const QString word = t.left(end).toUpper();
    return word == QLatin1String("INSERT") || word == QLatin1String("DELETE") ||
           word == QLatin1String("UPDATE");
}

std::optional<Recordset> ExecSql(const QString& dbPath, const QString& sql, const QVariantList& params,
                                 bool* ok) {
    // Cleared first, so every failure leaves it false; a successful action also returns nullopt,
    // and only this flag tells the two apart.
    if (ok) *ok = false;
    try {
        Connection c = Connection::open(dbPath);
        if (isActionStatement(sql)) {
            c.exec(sql, params);
            if (ok) *ok = true;
            return std::nullopt;
        }
        Recordset rs = c.query(sql.trimmed(), params);
        if (ok) *ok = true;
        return rs;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

bool ExecAction(const QString& dbPath, const QString& sql, const QVariantList& params) {
    bool ok = false;
    ExecSql(dbPath, sql, params, &ok);
    return ok;
}

}  // namespace db
