#include <QDir>
#include <QVariant>
#include <QVector>
#include <exception>
#include <optional>

#include "admin/YearStart.h"
#include "admin/YearOpsSupport.h"
#include "db/Connection.h"
#include "db/DbError.h"

namespace admin {

using namespace yearops;

YearStart::YearStart(QString dataDir, QString yearDbFile)
    : m_dataDir(std::move(dataDir)), m_yearDbFile(std::move(yearDbFile)) {}

YearResult YearStart::run(const QDate& businessDate) const {
    const int year = businessDate.year();
    const QDir dir(m_dataDir);
    struct Settings {
        qint64 rowid;
        QVariant qybz;
    };
    QVector<Settings> before;
    std::optional<db::Connection> yearDb;
    bool startedWritten = false;
    try {
        db::Connection account = db::Connection::open(dir.filePath(QStringLiteral("Account.mdb")));
        // The year check runs inside the write transaction, so that two running copies cannot
        // both record the year.
        db::Transaction t(account, db::TxMode::Write);
        recoverUnderLock(m_dataDir, account);
        if (account.query(QStringLiteral("SELECT * FROM CountInfo WHERE year=?"), {year}).recordCount() > 0)
            return refused(QStringLiteral("该年数据已经结转，无法再启用！"));

        // The settings row is checked before the year is recorded: without it the start cannot
        // be completed, and nothing is written.
        yearDb.emplace(db::Connection::open(dir.filePath(m_yearDbFile)));
        db::Recordset settings = yearDb->query(QStringLiteral("SELECT rowid AS rid, qybz FROM xtglb"));
        if (settings.recordCount() == 0) return refused(QString());
        for (settings.moveFirst(); !settings.eof(); settings.moveNext())
            before.append({settings.value(QStringLiteral("rid")).toLongLong(),
                           settings.value(QStringLiteral("qybz"))});

        step(QStringLiteral("yearRow"));
        account.exec(QStringLiteral("INSERT INTO CountInfo (year, BeginDate, EndDate) VALUES (?, ?, ?)"),
                     {year, businessDate, QDate(2199, 1, 1)});

        step(QStringLiteral("settings"));
        startedWritten = true;
        if (yearDb->exec(QStringLiteral("UPDATE xtglb SET qybz=1")) == 0)
            throw db::DbError(QStringLiteral("系统设置不存在"));

        step(QStringLiteral("commit"));
        t.commit();
        return done(QStringLiteral("启用成功，请重新运行系统！"));
    } catch (const std::exception& e) {
        // The CountInfo row is rolled back with the transaction; put qybz back as it was.
        if (startedWritten && yearDb) {
            try {
                for (const Settings& s : before)
                    yearDb->exec(QStringLiteral("UPDATE xtglb SET qybz=? WHERE rowid=?"), {s.qybz, s.rowid});
            } catch (...) {
            }
        }
        const QString reason = db::failureReason(e);
        return failed(QStringLiteral("操作失败！"), reason, false);
    }
}

}  // namespace admin
