#pragma once
#include <QString>
#include <QVector>

#include "core/Outcome.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace masterdata {

// A table whose rows name a goods item by spid, and the refusal when one does.
struct GoodsInUseCheck {
    QString table;
    QString message;
};

// Every table that refers to goods, in the order the delete tests them: the document line
// tables of every kind (from the document kind table), the opening stock and the opening
// borrowed and lent goods.
const QVector<GoodsInUseCheck>& goodsInUseChecks();

inline const QString kGoodsStockNotZero = QStringLiteral("库存数量不为0，无法删除！");
inline const QString kGoodsQuantityNotZero = QStringLiteral("货品数量不为0，无法删除！");
inline const QString kGoodsDeleteQuestion = QStringLiteral("确实要删除你选中的记录吗");
inline const QString kGoodsDeleteQuestionTitle = QStringLiteral("确认");

struct GoodsDeleted {
    int stockRowsDeleted = 0;
};

// The goods delete: the in-use checks, then stock per warehouse and the total quantity (|x| <
// 1e-9 counts as 0, Null as 0); the window asks OK/Cancel between refusal() and remove(),
// which checks again and deletes the goods row and its stock rows in the caller's transaction.
class GoodsDeleter {
public:
    explicit GoodsDeleter(bool readOnly = false) : m_readOnly(readOnly) {}

    // The message of the first check that refuses, or an empty text. Throws DbError when a
    // check cannot run.
    QString refusal(db::Connection& c, qint64 spid) const;
    core::OutcomeOf<GoodsDeleted> remove(db::Transaction& tx, qint64 spid) const;

private:
    bool m_readOnly = false;
};

// The delete in its own transaction on the database file, committed when it deleted.
core::OutcomeOf<GoodsDeleted> deleteGoods(const QString& dbPath, qint64 spid, bool readOnly);

}  // namespace masterdata
