/*
 * Gives the opening-balance tests a data folder with a logged-in session, two warehouses and three
 * goods items, made by the stores rather than by raw SQL. The stock helpers run each service call
 * in a write transaction of its own, while the reading helpers open a new connection for each
 * query, so a test compares what has been committed. SetUp has to finish first, because the
 * helpers work with the ids and the category key it leaves in the members. The started state
 * exists twice: as a session flag, which SetUp clears, and as a database column, which setStarted
 * writes.
 */
#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "documents/engine/AvgPrice.h"
#include "documents/opening/OpeningLoanService.h"
#include "documents/opening/OpeningStockService.h"
#include "masterdata/category/CategoryKind.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/goods/GoodsSaver.h"
#include "support/QtPrint.h"
#include "support/TestEnv.h"

namespace openingtest {

using documents::GoodsStock;
using documents::opening::OpeningLoanEntry;
using documents::opening::OpeningLoanService;
using core::IdOutcome;
using documents::opening::OpeningStockEntry;
using documents::opening::OpeningStockService;

// A logged-in session of "system" on the open year before the system start (two decimals each),
// with two warehouses, one goods category and three goods items added through the program's
// own stores.
class OpeningTest : public testenv::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAsSystem();
        // The list windows take their lock from this flag. It is separate from xtglb.qybz, so a
        // test sets the one that its subject reads.
        session::QybzFlag = 0;
        // This name comes out on the printed lists as 制单人：张三.
        session::LoginCzyXm = QStringLiteral("张三");
        w1 = testenv::addWarehouse("CK0001", "一号仓库");
        w2 = testenv::addWarehouse("CK0002", "二号仓库");
        // Must come before the goods items, since addGoods copies this key into each form.
        category = addCategory("五金");
        goodsA = addGoods("SP0001", "螺丝", "LS", "个", "M6", "5");
        goodsB = addGoods("SP0002", "螺母", "LM", "个", "", "0");
        goodsC = addGoods("SP0003", "垫片", "DP", "片", "大号", "");
        // An id of 0 means an item was not stored. A fatal failure in SetUp makes gtest skip the
        // test body.
        ASSERT_TRUE(w1 && w2 && goodsA && goodsB && goodsC);
    }

    QString addCategory(const QString& name) const {
        const masterdata::CategoryStore store(masterdata::categoryKind(masterdata::CategoryVariant::Goods));
        QString key;
        // Declared before the transaction, so it is destroyed after it.
        db::Connection c = db::Connection::open(yearDb());
        db::Transaction tx(c, db::TxMode::Write);
        const core::OutcomeOf<masterdata::CategoryWritten> o = store.add(tx, QStringLiteral("key"), name, QString("WJ"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(o.ok()) << o.message;
        // Committed here because saveGoods is given the database path and not this transaction.
        tx.commit();
        return o.key;
    }

    qint64 addGoods(const QString& code, const QString& name, const QString& pysz, const QString& unit,
                    const QString& spec, const QString& ysrkj) const {
        masterdata::GoodsForm f;
        f.categoryKey = category;
        f.categoryName = QStringLiteral("五金");
        f.spbh = code;
        f.spmc = name;
        f.pysz = pysz;
        f.spdw = unit;
        f.ggxh = spec;
        f.ysrkj = ysrkj;
        const core::OutcomeOf<masterdata::GoodsSaved> o =
            masterdata::saveGoods(yearDb(), masterdata::GoodsSaveMode::Add, 0, f, false);
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }

    db::Connection conn() const { return db::Connection::open(yearDb()); }

    // The service calls, each in a write transaction of its own as the windows run them.
    template <class Work>
    core::IdOutcome write(Work&& work) const {
        // Hands back the outcome of the work, so a refusal reaches the test as a status and a
        // message.
        return core::writeInTransaction<core::IdOutcome>(yearDb(), std::forward<Work>(work));
    }
    core::IdOutcome addStock(qint64 ckid, qint64 spid, double q, double p) const {
        // Built on each call, so a test that changes session::JeDecimals gets the new rounding
        // from its next call on. The amount comes from the service's own amountOf, such as 70 for
        // 10 at 7.
        const OpeningStockService s(session::JeDecimals);
        return write([&](db::Transaction& tx) { return s.add(tx, {ckid, spid, q, p, s.amountOf(q, p)}); });
    }
    core::IdOutcome replaceStock(qint64 id, qint64 ckid, qint64 spid, double q, double p) const {
        const OpeningStockService s(session::JeDecimals);
        return write([&](db::Transaction& tx) { return s.replace(tx, id, {ckid, spid, q, p, s.amountOf(q, p)}); });
    }
    core::IdOutcome removeStock(qint64 id) const {
        const OpeningStockService s(session::JeDecimals);
        return write([&](db::Transaction& tx) { return s.remove(tx, id); });
    }

    GoodsStock goods(qint64 spid) const {
        // The row is read without an end check, so the id must exist. The connection is a
        // temporary that ends with this statement, while the values are read after it.
        db::Recordset rs = conn().query("SELECT dqsl, pjjj FROM spxxb WHERE id = ?", {spid});
        return {rs.value(0).toDouble(), rs.value(1).toDouble()};
    }
    std::optional<double> kcsl(qint64 ckid, qint64 spid) const {
        // A null result becomes nullopt, which keeps "no stock row" apart from a row that holds 0,
        // as is left after an opening entry is deleted.
        const QVariant v = conn().scalar("SELECT kcsl FROM ckglb_mx WHERE ckid = ? AND spid = ?", {ckid, spid});
        if (v.isNull()) return std::nullopt;
        return v.toDouble();
    }
    int count(const QString& table) const {
        // The table name goes into the SQL as it stands, so pass a plain table name.
        return conn().scalar("SELECT count(*) FROM " + table).toInt();
    }
    // The goods items whose dqsl differs from the sum of their stock rows.
    QStringList goodsOffTheirStockRows() const {
        // COALESCE turns the sum of an item without stock rows into 0, so such an item passes when
        // its dqsl is 0. The sums are doubles, hence the small tolerance in the comparison.
        db::Recordset rs = conn().query(
            "SELECT s.spbh, s.dqsl, (SELECT COALESCE(sum(kcsl), 0) FROM ckglb_mx m WHERE m.spid = s.id) "
            "FROM spxxb s");
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (std::fabs(rs.value(1).toDouble() - rs.value(2).toDouble()) > 1e-9)
                out << rs.value(0).toString();
        return out;
    }
    // Every stored value the opening stock changes.
    QString stockState() const {
        // Meant for comparing the text before and after a write. The sqlite_sequence row is
        // included, so an id used up by an insert shows even when the row itself is gone. Null and
        // empty text look alike here.
        QStringList parts;
        for (const char* sql : {"SELECT id, ckid, spid, qcsl, qcdj FROM qckcb ORDER BY id",
                                "SELECT ckid, spid, kcsl FROM ckglb_mx ORDER BY ckid, spid",
                                "SELECT id, dqsl, pjjj FROM spxxb ORDER BY id",
                                "SELECT seq FROM sqlite_sequence WHERE name = 'qckcb'"}) {
            db::Recordset rs = conn().query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
                parts << cells.join(',');
            }
            // Closes the part of each query, so a row missing from one table cannot be made up for
            // by a row in the next.
            parts << "|";
        }
        return parts.join(';');
    }
    void setStarted(bool started) const {
        // Changes the database column and leaves session::QybzFlag as it was.
        conn().exec("UPDATE xtglb SET qybz = ?", {started ? 1 : 0});
    }

    qint64 w1 = 0, w2 = 0;
    QString category;
    qint64 goodsA = 0, goodsB = 0, goodsC = 0;  // 螺丝 (preset price 5), 螺母 (0), 垫片 (none)
};

}  // namespace openingtest
