#pragma once
#include <optional>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"

// How the master-data windows reach the session's year database. Only windows and openers use
// these; stores and queries take the connection or transaction the window gives them.
namespace masterdata {

// The session works on a closed year's archive (OpenYearFlag 0), which is never written.
inline bool closedYearSession() { return session::OpenYearFlag == 0; }

// A connection to the session's year database; nullopt when the file cannot be opened.
inline std::optional<db::Connection> openYearDb() {
    try {
        return db::Connection::open(session::yearDbPath());
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

}  // namespace masterdata
