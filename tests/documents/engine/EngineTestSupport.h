#pragma once
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>

#include "db/Connection.h"
#include "documents/engine/AvgPrice.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/Document.h"
#include "documents/engine/DocumentDeleter.h"
#include "documents/engine/DocumentSaver.h"
#include "support/QtPrint.h"

namespace enginetest {

// The master data every engine test starts with (ids as stored).
struct Master {
    qint64 warehouse1 = 0, warehouse2 = 0;  // "一号仓库", "二号仓库"
    qint64 handler1 = 0, handler2 = 0;      // "张三", "李四"
    qint64 department = 0;                  // "生产部"
    qint64 supplier = 0, supplier2 = 0;     // "华东供应公司" (HDGY), "恒达商行" (HDSH)
    qint64 customer = 0;                    // "北方客户" (BFKH)
    qint64 goodsA = 0, goodsB = 0, goodsC = 0;  // SP0001 "螺丝" ... ; A has preset prices 5 / 8
};

// A logged-in session (system, business date 2024-01-15, two decimals each) on a year database
// copied from one prepared per test program: master data added through the program's own
// store (warehouses, employees, departments), goods and partners by direct inserts.
class EngineTest : public ::testing::Test {
public:
    static const QDate kBusinessDate;

protected:
    void SetUp() override;
    void TearDown() override;

    QString yearDb() const;
    db::Connection& conn() { return *m_conn; }
    const Master& m() const { return master(); }
    static const Master& master();

    // Master data beyond the prepared rows.
    qint64 addGoods(const QString& code, const QString& name, const QString& pysz = {},
                    std::optional<double> ysrkj = {}, std::optional<double> ysckj = {});
    qint64 addPartner(int dwlx, const QString& code, const QString& name, const QString& pysz = {});
    void setGoods(qint64 id, double dqsl, double pjjj);
    void setStock(qint64 ckid, qint64 spid, double kcsl);

    // Stored values.
    documents::GoodsStock goods(qint64 id);
    std::optional<double> kcsl(qint64 ckid, qint64 spid);
    int stockRows(qint64 ckid, qint64 spid);
    int count(const QString& table, const QString& where = {}, const QVariantList& params = {});
    // The goods items whose dqsl differs from the sum of their kcsl rows.
    QStringList goodsOffTheirStockRows();

    // A document of the kind with the first supplier/customer/department, handler 1 and
    // warehouse 1 chosen, number and date of the business day.
    documents::Document document(const documents::DjKind& k, const QString& djh,
                                 const QVector<documents::DocLine>& lines);
    static documents::DocLine line(qint64 spid, double sl, double dj, const QString& bz = {});

    core::OutcomeOf<documents::DocSaved> save(const documents::DjKind& k, documents::Mode mode,
                                const documents::Document& d);
    core::Outcome remove(const documents::DjKind& k, qint64 id);
    documents::SaveOptions options() const;

    // The year database copied aside and put back in its place (every connection closed
    // meanwhile), to run one operation twice from the same state.
    void keepCopy();
    void restoreCopy();
    QString dataDir() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
};

// The database password of the test databases, for a second running copy.
void useTestPassword();

// The eleven kinds of the standard posting shape, for suites run over the kind table.
std::vector<const documents::DjKind*> standardKinds();
std::string kindName(const ::testing::TestParamInfo<const documents::DjKind*>& info);

}  // namespace enginetest
