#include "admin/DataInit.h"

#include <QFileInfo>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FolderUse.h"

namespace admin {

namespace {
// The attached file is let go before the connection goes back to its pool; a failed attempt is
// tried once more (nothing is pending on the connection then).
void detachAccount(db::Connection& c) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            c.exec(QStringLiteral("DETACH DATABASE acc"));
            return;
        } catch (const db::DbError&) {
        }
    }
}

QStringList deletes(std::initializer_list<const char*> tables) {
    QStringList out;
    for (const char* t : tables) out << QStringLiteral("DELETE FROM %1").arg(QLatin1String(t));
    return out;
}
}  // namespace

const QVector<InitGroup>& initGroups() {
    static const QVector<InitGroup> groups = {
        {QStringLiteral("chkcgjl"), QStringLiteral("采购记录"), false, {}},
        {QStringLiteral("chkxsjl"), QStringLiteral("销售记录"), false, {}},
        {QStringLiteral("chkscjl"), QStringLiteral("生产记录"), false, {}},
        {QStringLiteral("chklyjl"), QStringLiteral("领用记录"), false, {}},
        {QStringLiteral("chkjrjcjl"), QStringLiteral("借入借出记录"), false, {}},
        {QStringLiteral("chkbsbyjl"), QStringLiteral("报损报溢记录"), false, {}},
        {QStringLiteral("chkckdbjl"), QStringLiteral("仓库调拨记录"), false, {}},
        {QStringLiteral("chkhpczjl"), QStringLiteral("货品拆装记录"), false, {}},
        {QStringLiteral("chkqcxx"), QStringLiteral("期初信息"), false, {}},
        {QStringLiteral("chkcqkjl"), QStringLiteral("存取款记录"), false, {}},
        {QStringLiteral("chkqtszjl"), QStringLiteral("其它收支记录"), false, {}},
        {QStringLiteral("chkhpxx"), QStringLiteral("货品信息"), true, deletes({"spxxb", "spxxb_lb"})},
        {QStringLiteral("chkhpdw"), QStringLiteral("货品单位"), true, deletes({"fz_dwb"})},
        {QStringLiteral("chkckxx"), QStringLiteral("仓库信息"), true, deletes({"ckglb"})},
        {QStringLiteral("chkgysxx"), QStringLiteral("供应商信息"), true,
         {QStringLiteral("DELETE FROM wldwb WHERE dwlx=1"), QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=1")}},
        {QStringLiteral("chkkhxx"), QStringLiteral("客户信息"), true,
         {QStringLiteral("DELETE FROM wldwb WHERE dwlx=2"), QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=2")}},
        {QStringLiteral("chkbmxx"), QStringLiteral("部门信息"), true, deletes({"bmxxb"})},
        {QStringLiteral("chkygxx"), QStringLiteral("员工信息"), true, deletes({"ygxxb"})},
    };
    return groups;
}

const QStringList& initStatements() {
    static const QStringList statements =
        deletes({"cgb", "cgb_mx", "xsb", "xsb_mx", "scb", "scb_mx", "lyb", "lyb_mx", "jhb", "jhb_mx",
                 "bsbyb", "bsbyb_mx", "ckdbb", "ckdbb_mx", "czb", "czhb_mx", "czqb_mx", "ckglb_mx", "qckb",
                 "qckcb", "qcjhb"}) +
        QStringList{QStringLiteral("UPDATE spxxb SET dqsl=0,pjjj=0"), QStringLiteral("UPDATE wldwb SET qkje=0")};
    return statements;
}

bool initialise(db::Transaction& tx, const QSet<QString>& ticked) {
    db::Connection& c = tx.connection();
    // The latest year is the one system start records again; a closed one keeps its archive
    // and its row, or the next login of that year would open the emptied year file.
    const QVariant latestState = c.scalar(QStringLiteral(
        "SELECT coalesce(bz, 0) FROM acc.CountInfo ORDER BY year DESC, rowid DESC LIMIT 1"));
    if (latestState.toInt() != 0) return false;  // no row reads as 0
    for (const QString& sql : initStatements()) c.exec(sql);
    for (const InitGroup& g : initGroups())
        if (g.optional && ticked.contains(g.objectName))
            for (const QString& sql : g.statements) c.exec(sql);
    c.exec(QStringLiteral("UPDATE main.xtglb SET qybz=0"));
    // The latest accounting year, which system start records again.
    c.exec(QStringLiteral("DELETE FROM acc.CountInfo WHERE rowid = "
                          "(SELECT rowid FROM acc.CountInfo ORDER BY year DESC, rowid DESC LIMIT 1)"));
    return true;
}

DataInit::DataInit(QString yearDbPath, QString accountDbPath, bool openYearSession)
    : m_year(std::move(yearDbPath)), m_account(std::move(accountDbPath)), m_openYear(openYearSession) {}

InitResult DataInit::run(const QSet<QString>& ticked) const {
    // A closed year's archive stays as it was closed.
    if (!m_openYear) return {InitResult::Status::Refused, texts::kInitClosedYear};
    try {
        // Only while no other running copy uses the data folder, before anything is changed.
        const db::FolderUse::Alone alone(QFileInfo(m_account).absolutePath());
        db::Connection c = db::Connection::open(m_year);
        // Both files in one transaction, committed together (rollback journal).
        c.attach(m_account, QStringLiteral("acc"));
        bool done = false;
        try {
            db::Transaction tx(c, db::TxMode::Write);
            done = initialise(tx, ticked);
            if (done) tx.commit();
        } catch (...) {
            detachAccount(c);
            throw;
        }
        detachAccount(c);
        if (!done) return {InitResult::Status::Refused, texts::kInitLatestClosed};
    } catch (const db::DbError& e) {
        return {InitResult::Status::Failed, db::failureText(e.message())};
    }
    return {InitResult::Status::Done, texts::kInitDone};
}

}  // namespace admin
