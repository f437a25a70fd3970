/*
 * Gives each engine test its own year database without building one each time. The first test
 * builds a template folder with master data; every SetUp copies its two files into the test's
 * temporary folder, points the session there and opens the connection behind conn(). The helpers
 * read and write rows directly through that connection, while save and remove run the engine on a
 * separate one. Session, password and connection pools are global to the process, so they are set
 * and cleared in a fixed order around each test.
 */
#include "documents/engine/EngineTestSupport.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "core/Session.h"
#include "db/Schema.h"
#include "support/TestEnv.h"

namespace enginetest {

using namespace documents;

const QDate EngineTest::kBusinessDate(2024, 1, 15);

namespace {

const QString kPassword = QStringLiteral("qh4061393");

// Resets first, so nothing from an earlier test or from the template build stays in the session.
// The program folder has to be set before session::dataDir() or session::yearDbPath() is used.
void setSession(const QString& programDir) {
    session::reset();
    session::setProgramDir(programDir);
    session::LoginUser = QStringLiteral("system");
    session::LoginCzyId = QStringLiteral("1");
    session::LoginCzyXm = QStringLiteral("系统管理员");
    session::LoginYwrq = EngineTest::kBusinessDate;
    session::CountYear = EngineTest::kBusinessDate.year();
    session::OpenYearFlag = 1;
    session::QybzFlag = 1;
    session::JeDecimals = 2;
    session::SlDecimals = 2;
}

// A missing preset price is stored as NULL, which differs from a price of 0: goodsB gets NULL,
// goodsC a sales-in price of 0. Quantity and average price start at 0, and no ckglb_mx row is
// made.
qint64 insertGoods(db::Connection& c, const QString& code, const QString& name, const QString& pysz,
                   std::optional<double> ysrkj, std::optional<double> ysckj) {
    c.exec("INSERT INTO spxxb (spbh, spmc, pysz, spdw, ggxh, ysrkj, ysckj, dqsl, pjjj) "
           "VALUES (?, ?, ?, '个', 'M6', ?, ?, 0, 0)",
           {code, name, pysz, ysrkj ? QVariant(*ysrkj) : QVariant(), ysckj ? QVariant(*ysckj) : QVariant()});
    return c.lastInsertId();
}

// dwlx is 1 for the suppliers and 2 for the customer below; document() relies on the same split
// when it picks a counterpart.
qint64 insertPartner(db::Connection& c, int dwlx, const QString& code, const QString& name,
                     const QString& pysz) {
    c.exec("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, lbkey) VALUES (?, ?, ?, ?, 'key')",
           {dwlx, code, name, pysz});
    return c.lastInsertId();
}

struct Template {
    QTemporaryDir dir;
    Master master;
    // Session and password come first, because the files are created with them and the testenv
    // helpers take no connection of their own. The direct inserts are committed before the pools
    // are closed, so the files are complete when tests copy them.
    Template() {
        setSession(dir.path());
        db::setDbPassword(kPassword);
        db::Connection::closeAllPools();
        db::ensureDatabases(session::dataDir());
        master.warehouse1 = testenv::addWarehouse("CK0001", "一号仓库");
        master.warehouse2 = testenv::addWarehouse("CK0002", "二号仓库");
        master.department = testenv::addDepartment("BM0001", "生产部");
        master.handler1 = testenv::addEmployee("YG0001", "张三", "生产部");
        master.handler2 = testenv::addEmployee("YG0002", "李四", "生产部");
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        master.supplier = insertPartner(c, 1, "GYS0001", "华东供应公司", "HDGYGS");
        master.supplier2 = insertPartner(c, 1, "GYS0002", "恒达商行", "HDSH");
        master.customer = insertPartner(c, 2, "KH0001", "北方客户", "BFKH");
        master.goodsA = insertGoods(c, "SP0001", "螺丝", "LS", 5.0, 8.0);
        master.goodsB = insertGoods(c, "SP0002", "螺母", "LM", std::nullopt, std::nullopt);
        master.goodsC = insertGoods(c, "SP0003", "垫片", "DP", 0.0, 1.5);
        tx.commit();
        db::Connection::closeAllPools();
        session::reset();
    }
    QString file(const char* name) const { return dir.path() + "/data/" + name; }
};

// Built on the first call and kept until the program ends. The tests copy whole files, so the ids
// in master hold in each copy.
Template& prepared() {
    static Template t;
    return t;
}

}  // namespace

const Master& EngineTest::master() { return prepared().master; }

void EngineTest::SetUp() {
    // Must come before setSession below: the first call builds the template, which changes the
    // session and ends by resetting it.
    Template& t = prepared();
    ASSERT_TRUE(m_dir.isValid());
    // The template's own connection is released only when its constructor ends, after the pools
    // were closed there, so they are closed again before the files are copied.
    db::Connection::closeAllPools();
    db::setDbPassword(kPassword);
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/data"));
    for (const char* f : {"Account.mdb", "qh_ckgl.mdb"})
        ASSERT_TRUE(QFile::copy(t.file(f), m_dir.path() + "/data/" + f));
    setSession(m_dir.path());
    m_conn = std::make_unique<db::Connection>(db::Connection::open(yearDb()));
}

// The connection is given up before the pools are closed, so that no handle stays open on files
// that are deleted with m_dir.
void EngineTest::TearDown() {
    m_conn.reset();
    db::Connection::closeAllPools();
    session::reset();
}

QString EngineTest::yearDb() const { return m_dir.path() + "/data/qh_ckgl.mdb"; }

qint64 EngineTest::addGoods(const QString& code, const QString& name, const QString& pysz,
                            std::optional<double> ysrkj, std::optional<double> ysckj) {
    return insertGoods(conn(), code, name, pysz, ysrkj, ysckj);
}

qint64 EngineTest::addPartner(int dwlx, const QString& code, const QString& name, const QString& pysz) {
    return insertPartner(conn(), dwlx, code, name, pysz);
}

// Changes the goods row only. Tests that need dqsl and the warehouse rows to agree must call
// setStock as well.
void EngineTest::setGoods(qint64 id, double dqsl, double pjjj) {
    conn().exec("UPDATE spxxb SET dqsl = ?, pjjj = ? WHERE id = ?", {dqsl, pjjj, id});
}

// exec returns the number of rows changed. With 0 there is no row for this pair yet and one is
// inserted, so repeated calls do not add a second row.
void EngineTest::setStock(qint64 ckid, qint64 spid, double kcsl) {
    if (conn().exec("UPDATE ckglb_mx SET kcsl = ? WHERE ckid = ? AND spid = ?", {kcsl, ckid, spid}) == 0)
        conn().exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, ?)", {ckid, spid, kcsl});
}

// A missing goods row gives NaN, which equals no number, so a comparison with expected values
// fails instead of passing as 0.
GoodsStock EngineTest::goods(qint64 id) {
    db::Recordset rs = conn().query("SELECT dqsl, pjjj FROM spxxb WHERE id = ?", {id});
    if (rs.recordCount() == 0) return {std::nan(""), std::nan("")};
    return {rs.value(0).toDouble(), rs.value(1).toDouble()};
}

// Keeps a missing stock row (nullopt) apart from a row that stands at 0.
std::optional<double> EngineTest::kcsl(qint64 ckid, qint64 spid) {
    db::Recordset rs = conn().query("SELECT kcsl FROM ckglb_mx WHERE ckid = ? AND spid = ?", {ckid, spid});
    if (rs.recordCount() == 0) return std::nullopt;
    return rs.value(0).toDouble();
}

int EngineTest::stockRows(qint64 ckid, qint64 spid) {
    return count("ckglb_mx", "ckid = ? AND spid = ?", {ckid, spid});
}

// Table and condition become part of the SQL text; values belong in params. An empty condition
// counts the whole table.
int EngineTest::count(const QString& table, const QString& where, const QVariantList& params) {
    return conn()
        .scalar("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where), params)
        .toInt();
}

// A goods item without warehouse rows counts as 0. With dqsl 10 and rows of 6 and 3 it is listed
// as dqsl 10, kcsl 9. The tolerance of 1e-6 lets floating-point remainders pass.
QStringList EngineTest::goodsOffTheirStockRows() {
    QStringList out;
    db::Recordset rs = conn().query(
        "SELECT spxxb.spbh, COALESCE(spxxb.dqsl, 0), "
        "(SELECT COALESCE(SUM(kcsl), 0) FROM ckglb_mx WHERE ckglb_mx.spid = spxxb.id) FROM spxxb");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (std::fabs(rs.value(1).toDouble() - rs.value(2).toDouble()) > 1e-6)
            out << QString("%1: dqsl %2, kcsl %3").arg(rs.value(0).toString()).arg(rs.value(1).toDouble())
                       .arg(rs.value(2).toDouble());
    return out;
}

Document EngineTest::document(const DjKind& k, const QString& djh, const QVector<DocLine>& lines) {
    Document d;
    DocHeader& h = d.header;
    h.djh = djh;
    h.autodjh = djh;
    // The kind's table and filter decide: bmxxb takes the department, "dwlx = 2" the customer, any
    // other counterpart the supplier. A kind without a counterpart leaves the field as it is.
    if (k.counterpart) {
        if (k.counterpart->table == "bmxxb")
            h.counterpart = {"生产部", m().department};
        else if (k.counterpart->filter == "dwlx = 2")
            h.counterpart = {"北方客户", m().customer};
        else
            h.counterpart = {"华东供应公司", m().supplier};
    }
    h.ywrq = kBusinessDate;
    h.handler = {"张三", m().handler1};
    // The first warehouse slot gets warehouse 1 and any further one warehouse 2, so a kind with
    // two slots has different warehouses.
    for (int i = 0; i < k.warehouses.size(); ++i)
        h.warehouses << (i == 0 ? Chosen{"一号仓库", m().warehouse1} : Chosen{"二号仓库", m().warehouse2});
    h.zdr = "系统管理员";
    h.type = k.type;
    // Every line set of the kind exists, but only the first is filled; the caller fills a second
    // one. The kind must have at least one.
    d.lineSets.resize(k.lineSets.size());
    d.lineSets[0] = lines;
    return d;
}

DocLine EngineTest::line(qint64 spid, double sl, double dj, const QString& bz) {
    DocLine l;
    l.spid = spid;
    l.sl = sl;
    l.dj = dj;
    l.je = lineAmount(sl, dj, 2);  // as the save sets it, for the posters called directly
    l.bz = bz;
    return l;
}

// A fixed clock on the business date keeps results independent of the day the tests run.
SaveOptions EngineTest::options() const {
    SaveOptions o;
    o.openYear = true;
    o.now = QDateTime(kBusinessDate, QTime(9, 30, 0));
    return o;
}

// Runs on its own connection, so it sees only what conn() has committed. A write transaction still
// open on conn() would block it, as SQLite allows one writer at a time.
core::OutcomeOf<DocSaved> EngineTest::save(const DjKind& k, Mode mode, const Document& d) {
    db::Connection own = db::Connection::open(yearDb());
    return DocumentSaver(own).save(k, mode, d, options());
}

core::Outcome EngineTest::remove(const DjKind& k, qint64 id) {
    db::Connection own = db::Connection::open(yearDb());
    return DocumentDeleter(own).remove(k, id, {true});
}

QString EngineTest::dataDir() const { return m_dir.path() + "/data"; }

// All connections are closed so that the file is complete and unlocked when copied. An earlier
// copy is removed first because QFile::copy does not overwrite.
void EngineTest::keepCopy() {
    m_conn.reset();
    db::Connection::closeAllPools();
    QFile::remove(yearDb() + ".kept");
    ASSERT_TRUE(QFile::copy(yearDb(), yearDb() + ".kept"));
    m_conn = std::make_unique<db::Connection>(db::Connection::open(yearDb()));
}

// Also replaces the connection, so a reference taken from conn() before the call is no longer
// valid. The kept file stays and can be restored again.
void EngineTest::restoreCopy() {
    m_conn.reset();
    db::Connection::closeAllPools();
    ASSERT_TRUE(QFile::remove(yearDb()));
    ASSERT_TRUE(QFile::copy(yearDb() + ".kept", yearDb()));
    m_conn = std::make_unique<db::Connection>(db::Connection::open(yearDb()));
}

void useTestPassword() { db::setDbPassword(kPassword); }

std::vector<const DjKind*> standardKinds() {
    std::vector<const DjKind*> out;
    for (const DjKind& k : allKinds())
        if (k.shape == StockShape::Standard) out.push_back(&k);
    return out;
}

// The type is appended only when it is not 0. It keeps kinds with the same code text apart, since
// GoogleTest needs unique names within a suite.
std::string kindName(const ::testing::TestParamInfo<const DjKind*>& info) {
    return info.param->codeText.toStdString() + (info.param->type ? std::to_string(info.param->type) : "");
}

}  // namespace enginetest
