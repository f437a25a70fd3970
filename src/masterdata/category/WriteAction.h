#pragma once
#include <QString>

#include "db/Connection.h"
#include "db/DbError.h"

namespace masterdata {

// Runs one write action in its own transaction on the database file: `fn(tx)` returns an
// outcome; an outcome that is ok() is committed, any other is rolled back, and a DbError rolls
// back and becomes Outcome::failed(reason). No message is shown while the transaction is open:
// the caller shows the outcome afterwards.
template <class Outcome, class Fn>
Outcome runWriteAction(const QString& dbPath, Fn&& fn) {
    try {
        db::Connection c = db::Connection::open(dbPath);
        db::Transaction tx(c, db::TxMode::Write);
        Outcome out = fn(tx);
        if (out.ok()) tx.commit();
        return out;
    } catch (const db::DbError& e) {
        return Outcome::failed(e.message());
    }
}

}  // namespace masterdata
