#pragma once
#include <QString>
#include <optional>

#include "documents/engine/AvgPrice.h"

namespace db {
class Transaction;
}

// The stock figures every posting reads and writes: a goods item's total quantity and moving
// average price (spxxb.dqsl, spxxb.pjjj) and its quantity per warehouse (ckglb_mx.kcsl). All
// run in the caller's transaction.
namespace documents {

class StockRows {
public:
    // dqsl and pjjj of a goods row, a Null read as 0; nothing when the row is missing.
    static std::optional<GoodsStock> readGoods(db::Transaction& tx, qint64 spid);
    // Writes dqsl, and pjjj with it when `withPrice`.
    static void writeGoods(db::Transaction& tx, qint64 spid, const GoodsStock& s, bool withPrice);
    // kcsl of (warehouse, goods) moved by delta, a Null read as 0; a missing row is added with
    // delta, so that one row per pair remains. Rounded to 9 places, |x| < 1e-9 stored as 0.
    static void moveStock(db::Transaction& tx, qint64 ckid, qint64 spid, double delta);
};

}  // namespace documents
