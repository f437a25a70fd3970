#pragma once
#include <memory>
#include <optional>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/StartedQuery.h"

// How windows reach the session's year database. Only windows and openers use these; stores and
// queries take the connection or transaction the window gives them.
namespace session {

// The session works on a closed year's archive (OpenYearFlag 0), which is never written.
inline bool closedYearSession() { return OpenYearFlag == 0; }

// Why the last openYearDb() that gave nothing could not open the file.
inline QString& yearDbFailure() {
    static QString reason;
    return reason;
}

// A connection to the session's year database; nullopt when the file cannot be opened.
inline std::optional<db::Connection> openYearDb() {
    try {
        return db::Connection::open(yearDbPath());
    } catch (const db::DbError& e) {
        yearDbFailure() = e.message();
        return std::nullopt;
    }
}

// "操作失败！" with the reason the session's year database could not be opened.
inline QString yearDbFailureText() { return db::failureText(yearDbFailure()); }

// A query begun on a connection of its own to the session's year database, its rows stepped
// while a window builds itself; nothing when the file cannot be opened.
inline std::unique_ptr<db::StartedQuery> beginOnYearDb(const QString& sql, const QVariantList& params) {
    std::optional<db::Connection> c = openYearDb();
    return c ? std::make_unique<db::StartedQuery>(std::move(*c), sql, params) : nullptr;
}

}  // namespace session
