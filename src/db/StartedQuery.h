#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/Connection.h"
#include "db/Cursor.h"

namespace db {

// A query begun before its reader is ready, on a connection of its own: its rows are stepped on
// the cursor's thread from the first row on (Cursor::startAhead) while the reader does other
// work, a window building itself say. Nothing else uses the connection until the query is read
// or dropped. Only a reader of the same query reads it; a statement that does not prepare
// leaves no cursor.
class StartedQuery {
public:
    StartedQuery(Connection c, const QString& sql, const QVariantList& params);
    StartedQuery(const StartedQuery&) = delete;
    StartedQuery& operator=(const StartedQuery&) = delete;

    // The cursor, for one reader of the query `sql` with `params`: nullptr for another query,
    // when the statement did not prepare, or when the cursor was taken before.
    Cursor* take(const QString& sql, const QVariantList& params);

private:
    QString m_sql;
    QVariantList m_params;
    Connection m_c;
    std::optional<Cursor> m_cur;  // ended before the connection
    bool m_taken = false;
};

}  // namespace db
