#pragma once
#include <QString>

#include "core/Outcome.h"
#include "db/Connection.h"
#include "db/DbError.h"

namespace core {

// One top-level write on a database file: begins a write transaction, runs `work(tx)` and
// commits when its result is ok(); otherwise, and on any database error (opening, beginning and
// committing included), nothing is written. The transaction has ended when this returns, so
// the caller shows the result only then, as no message is shown while a write is open. Result
// is any outcome with ok() and a static failed(reason).
template <class Result = Outcome, class Work>
Result writeInTransaction(const QString& dbPath, Work&& work) {
    try {
        db::Connection c = db::Connection::open(dbPath);
        db::Transaction tx(c, db::TxMode::Write);
        Result r = work(tx);
        if (r.ok()) tx.commit();
        return r;
    } catch (const db::DbError& e) {
        return Result::failed(e.message());
    }
}

}  // namespace core
