// The invariant checks over stored documents and stock.
#include <gtest/gtest.h>

#include <functional>

#include "db/Connection.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"

namespace {

using namespace documents;

using InvariantsTest = enginetest::EngineTest;

// Both documents move goodsA, so deleting the purchase after B was saved has to take back its own
// 10.25 and leave B's posting alone. The check then compares totals with stock rows after an add,
// a second kind's add and a delete.
TEST_F(InvariantsTest, SavedEditedAndDeletedDocumentsOfSeveralKindsKeepThem) {
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    const DjKind& xsck = djKind(KindCode::Xsck);
    const qint64 a = save(cgrk, Mode::Add, document(cgrk, "A", {line(m().goodsA, 10.25, 5), line(m().goodsB, 3, 1)})).id;
    save(xsck, Mode::Add, document(xsck, "B", {line(m().goodsA, 4.5, 9)}));
    ASSERT_TRUE(remove(cgrk, a).ok());
    EXPECT_EQ(Invariants::check(conn()), QStringList());
}

TEST_F(InvariantsTest, EachViolationIsNamed) {
    const qint64 a = m().goodsA;
    // The expected text is returned by damage because it holds row ids that exist only once the
    // rows are inserted. The check member is the single check that must find the damage.
    struct Case {
        const char* name;
        std::function<QString(db::Connection&)> damage;  // returns the expected text
        QStringList (*check)(db::Connection&);
    };
    const Case cases[] = {
        {"a total without its stock rows",
         [a](db::Connection& c) {
             // Only the total is changed. With no stock rows for the goods the sum is reported as
             // 0, not as a missing value.
             c.exec("UPDATE spxxb SET dqsl = 3 WHERE id = ?", {a});
             return QString("spxxb %1 (SP0001): dqsl 3, kcsl 0").arg(a);
         },
         Invariants::stockTotals},
        {"stock rows without the total",
         [a, this](db::Connection& c) {
             // The two warehouse rows, 2.5 and -0.5, sum to the expected 2, so the case also shows
             // that a negative row is counted in.
             c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 2.5)", {m().warehouse1, a});
             c.exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, -0.5)", {m().warehouse2, a});
             return QString("spxxb %1 (SP0001): dqsl 0, kcsl 2").arg(a);
         },
         Invariants::stockTotals},
        {"a line whose header is gone",
         [a](db::Connection& c) {
             c.exec("INSERT INTO xsb_mx (xsbid, spid, sl, dj) VALUES (99, ?, 1, 1)", {a});
             return QString("xsb_mx %1: no xsb 99").arg(c.lastInsertId());
         },
         Invariants::linesWithoutHeader},
        {"a header without lines",
         [](db::Connection& c) {
             c.exec("INSERT INTO jhb (djh, djlx) VALUES ('JC-1', 2)");
             return QString("jhb %1 (JC-1): no jhb_mx").arg(c.lastInsertId());
         },
         Invariants::headersWithoutLines},
        {"an assembly with lines before but none after",
         [a](db::Connection& c) {
             // An assembly has two line tables. The id is kept before the line insert, which would
             // change lastInsertId, and the filled czqb_mx must not hide the empty czhb_mx.
             c.exec("INSERT INTO czb (djh) VALUES ('HPCZ-1')");
             const qint64 id = c.lastInsertId();
             c.exec("INSERT INTO czqb_mx (czbid, spid, sl, dj) VALUES (?, ?, 1, 1)", {id, a});
             return QString("czb %1 (HPCZ-1): no czhb_mx").arg(id);
         },
         Invariants::headersWithoutLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each damage lives in its own transaction and is rolled back, so the next case starts
        // from consistent data and its lists hold one entry.
        db::Transaction tx(conn(), db::TxMode::Write);
        const QString expected = c.damage(conn());
        EXPECT_EQ(c.check(conn()), QStringList{expected});
        // The combined check must give the same single text, which shows that the other checks
        // stay silent on this damage.
        EXPECT_EQ(Invariants::check(conn()), QStringList{expected});
        tx.rollback();
    }
    EXPECT_EQ(Invariants::check(conn()), QStringList());
}

// Stock quantities are rounded to 9 decimals: a sum differing by the noise of its binary
// additions holds; one unit of the 9th decimal is a quantity posted to one side only.
TEST_F(InvariantsTest, OnlyARoundingResidueBelowTheStockToleranceIsNoViolation) {
    // In doubles 0.1 + 0.2 is slightly more than 0.3 and must pass. An excess of 4e-10 disappears
    // when rounded to 9 decimals, while 1e-9 stays as one unit.
    const struct {
        double second;  // the warehouse 2 row beside 0.1 in warehouse 1, under a total of 0.3
        bool violation;
    } cases[] = {{0.2, false}, {0.2 + 4e-10, false}, {0.2 + 1e-9, true}, {0.2 + 1e-7, true}, {0.2 - 2e-9, true}};
    setGoods(m().goodsA, 0.3, 1);
    setStock(m().warehouse1, m().goodsA, 0.1);
    for (const auto& c : cases) {
        // The warehouse 2 row has to be replaced, not added to: the sum under test is 0.1 plus
        // this value alone.
        setStock(m().warehouse2, m().goodsA, c.second);
        EXPECT_EQ(Invariants::stockTotals(conn()).size(), c.violation ? 1 : 0) << c.second - 0.2;
    }
}

}  // namespace
