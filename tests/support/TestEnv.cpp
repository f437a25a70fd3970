#include "support/TestEnv.h"

#include "app/Session.h"
#include "db/Connection.h"
#include "db/Schema.h"

namespace testenv {

void DataFolderTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    db::Connection::closeAllPools();
    session::reset();
    session::setProgramDir(m_dir.path());
    db::setDbPassword(QStringLiteral("qh4061393"));
    ASSERT_TRUE(db::ensureDatabases(dataDir()));
}

void DataFolderTest::TearDown() {
    db::Connection::closeAllPools();
    session::reset();
}

QString DataFolderTest::dataDir() const { return m_dir.path() + QStringLiteral("/data"); }
QString DataFolderTest::yearDb() const { return dataDir() + QStringLiteral("/qh_ckgl.mdb"); }
QString DataFolderTest::accountDb() const { return dataDir() + QStringLiteral("/Account.mdb"); }

void DataFolderTest::loginAsSystem(const QDate& date) {
    session::LoginUser = QStringLiteral("system");
    session::LoginCzyId = QStringLiteral("1");
    session::LoginYwrq = date;
    session::CountYear = date.year();
    session::OpenYearFlag = 1;
    session::DbFileName = QStringLiteral("qh_ckgl.mdb");
    session::QybzFlag = 1;
    session::JeDecimals = 2;
    session::SlDecimals = 2;
}

}  // namespace testenv
