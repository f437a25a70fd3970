#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Transaction;
}

// Data initialisation: the year database back to its state before system start, with the
// master data of the ticked groups deleted, the system marked not started and the latest
// accounting year removed from CountInfo of Account.mdb, all in one transaction.
namespace admin {

// One tick box of the initialisation window, in the window's order.
struct InitGroup {
    QString objectName;   // the box's control name
    QString caption;
    bool optional;        // false: always cleared, shown ticked and disabled
    QStringList statements;  // of an optional group, run when it is ticked
};
const QVector<InitGroup>& initGroups();

// The statements that always run, in order (documents but the stock counts, warehouse stock,
// opening tables, quantities, prices and amounts owed).
const QStringList& initStatements();

// Runs the initialisation on the caller's open write transaction on the year database, to
// which Account.mdb is attached as "acc". `ticked` holds the object names of the ticked
// optional boxes. Refuses (false, nothing changed) when the latest accounting year is closed.
// Throws db::DbError.
bool initialise(db::Transaction& tx, const QSet<QString>& ticked);

struct InitResult {
    enum class Status { Done, Refused, Failed } status = Status::Failed;
    QString message;
    bool done() const { return status == Status::Done; }
};

// The whole initialisation of a data folder's year database, refused on a closed year's
// archive; success only once the transaction has committed.
class DataInit {
public:
    DataInit(QString yearDbPath, QString accountDbPath, bool openYearSession);
    InitResult run(const QSet<QString>& ticked) const;

private:
    QString m_year;
    QString m_account;
    bool m_openYear;
};

namespace texts {
inline const QString kInitQuestion = QStringLiteral("数据初始化前请先备份数据！确定初始化吗？");
inline const QString kInitDone = QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！");
inline const QString kInitClosedYear = QStringLiteral("该年数据已经结转，无法进行数据初始化！");
inline const QString kInitLatestClosed =
    QStringLiteral("最后一个会计年度已经结转，无法进行数据初始化！");
inline const QString kInitNote = QStringLiteral("注意：系统初始化后，系统将回到初始状态");
}  // namespace texts

}  // namespace admin
