#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/Recordset.h"

namespace db {

// Runs one statement on the database file `dbPath` (callers pass the session's year database).
// An action statement (first word INSERT, DELETE or UPDATE, any case, leading blanks ignored) is
// executed and nothing is returned; any other statement returns its recordset. A failure returns nothing and shows nothing; `ok`
// (when given) tells whether the statement succeeded.
std::optional<Recordset> ExecSql(const QString& dbPath, const QString& sql,
                                 const QVariantList& params = {}, bool* ok = nullptr);

// Runs an action statement on the database file; true when it succeeded.
bool ExecAction(const QString& dbPath, const QString& sql, const QVariantList& params = {});

// True when the statement's first word is INSERT, DELETE or UPDATE.
bool isActionStatement(const QString& sql);

}  // namespace db
