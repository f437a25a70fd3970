// Posting and reversal of the standard shape, run for each of its kinds.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/StockPoster.h"

namespace {

using namespace documents;

// Runs each test once per standard kind, handed in as a pointer to its row. The expected values
// are written in terms of the kind's sign and price rule, so one test body covers receipts and
// issues alike.
class StandardPostingTest : public enginetest::EngineTest,
                            public ::testing::WithParamInterface<const DjKind*> {
protected:
    const DjKind& k() const { return *GetParam(); }
    int s() const { return k().stockSign; }
    bool blends() const { return k().priceRule == PriceRule::Blend; }

    // Stores the document and posts it in one transaction, as the save does.
    qint64 storeAndPost(const Document& d, PostResult* result = nullptr) {
        // Header, lines and posting share one transaction, so a refused posting leaves no stored
        // document behind.
        db::Transaction tx(conn(), db::TxMode::Write);
        const qint64 id = DocumentStore::insertHeader(tx, k(), d.header, QDateTime::currentDateTime());
        DocumentStore::insertLines(tx, k(), id, d);
        const PostResult r = posterFor(k())->post(tx, k(), d);
        if (result) *result = r;
        // Without the commit the transaction is rolled back when it goes out of scope, together
        // with whatever the lines before the failing one had already moved.
        if (r.ok()) tx.commit();
        // 0 stands for a failed posting, which is why the tests compare the result with 0.
        return r.ok() ? id : 0;
    }
    ReverseResult reverse(qint64 id, Purpose p) {
        db::Transaction tx(conn(), db::TxMode::Write);
        const ReverseResult r = posterFor(k())->reverse(tx, k(), id, p, {2});
        // Commits whatever the status, so callers have to check the result themselves.
        tx.commit();
        return r;
    }
};

TEST_P(StandardPostingTest, ALineMovesTotalAndWarehouseByTheKindsSign) {
    // Total and warehouse row both start at 10, so the same expected quantity serves for both: 20
    // after a receipt of 10, 0 after an issue.
    setGoods(m().goodsA, 10, 5);
    setStock(m().warehouse1, m().goodsA, 10);
    ASSERT_GT(storeAndPost(document(k(), "D1", {line(m().goodsA, 10, 6)})), 0);
    const GoodsStock g = goods(m().goodsA);
    EXPECT_DOUBLE_EQ(g.dqsl, 10 + s() * 10);
    // Receipts blend (10 x 5 + 60) / 20; issues leave the price.
    EXPECT_DOUBLE_EQ(g.pjjj, blends() ? 5.5 : 5);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10 + s() * 10);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << goodsOffTheirStockRows().join("; ");
}

TEST_P(StandardPostingTest, TwoLinesOfOneGoodsItemIntoAWarehouseWithoutStockRows) {
    // Makes sure the posting really has to create the warehouse row and does not just find one.
    ASSERT_EQ(count("ckglb_mx", "ckid = ?", {m().warehouse2}), 0);
    Document d = document(k(), "D1", {line(m().goodsB, 3, 2), line(m().goodsB, 2, 4)});
    d.header.warehouses[0] = {"二号仓库", m().warehouse2};
    ASSERT_GT(storeAndPost(d), 0);
    const GoodsStock g = goods(m().goodsB);
    EXPECT_DOUBLE_EQ(g.dqsl, s() * 5);
    // The second line blends from the first line's result: 3 at 2, then (6 + 8) / 5.
    EXPECT_DOUBLE_EQ(g.pjjj, blends() ? 2.8 : 0);
    // The first line creates the row and the second must add to it; a second row for the same
    // goods would split the quantity.
    EXPECT_EQ(stockRows(m().warehouse2, m().goodsB), 1);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsB).value(), s() * 5);
}

TEST_P(StandardPostingTest, TheReversalTakesOutWhatThePostingPutIn) {
    setGoods(m().goodsA, 10, 5);
    setStock(m().warehouse1, m().goodsA, 10);
    const qint64 id = storeAndPost(document(k(), "D1", {line(m().goodsA, 10, 6)}));
    // The quantity returns to 10 from either side: from 20 after a receipt, from 0 after an issue.
    ASSERT_EQ(reverse(id, Purpose::Delete).status, ReverseResult::Status::Done);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 5);  // (5.5 x 20 - 10 x 6) / 10
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
}

TEST_P(StandardPostingTest, AReversalToZeroResetsThePriceOnlyForADeleteOfAResettingKind) {
    const qint64 id = storeAndPost(document(k(), "D1", {line(m().goodsC, 4, 3)}));
    ASSERT_GT(id, 0);
    const double posted = goods(m().goodsC).pjjj;  // 3 for receipts, 0 untouched for issues
    {
        // The undo runs in a transaction that is left uncommitted, so the document is still posted
        // when the delete below reverses it again from the same state.
        db::Transaction tx(conn(), db::TxMode::Write);
        ASSERT_EQ(posterFor(k())->undoBeforeEdit(tx, k(), id, {2}).status, ReverseResult::Status::Done);
        EXPECT_DOUBLE_EQ(goods(m().goodsC).dqsl, 0);
        EXPECT_DOUBLE_EQ(goods(m().goodsC).pjjj, posted);  // the undo keeps the price
        // The undo removes the stored lines but keeps the header row, which the edit goes on to
        // use.
        EXPECT_EQ(count(k().lines().table, k().lines().linkColumn + " = ?", {id}), 0);
        EXPECT_EQ(count(k().headerTable, "id = ?", {id}), 1);
    }  // rolled back
    reverse(id, Purpose::Delete);
    EXPECT_DOUBLE_EQ(goods(m().goodsC).dqsl, 0);
    // After a receipt of 4 at 3 the price is 3. The delete brings the quantity to 0 and sets the
    // price to 0 only if the kind has deletePriceReset, otherwise the 3 stays.
    EXPECT_DOUBLE_EQ(goods(m().goodsC).pjjj, k().deletePriceReset ? 0 : posted);
}

TEST_P(StandardPostingTest, AMissingGoodsRowFailsThePostingAndIsSkippedByTheReversal) {
    PostResult r;
    // The valid line comes first, so the posting fails with work already done. That work must not
    // last: the quantity of 0 expected for goodsA at the end would be off by one piece had it been
    // committed.
    EXPECT_EQ(storeAndPost(document(k(), "D1", {line(m().goodsA, 1, 1), line(999, 1, 1)}), &r), 0);
    EXPECT_EQ(r.status, PostResult::Status::GoodsMissing);
    EXPECT_EQ(r.message, QString("操作有误！"));
    // A line with no goods id at all is refused with the same message as an id that has no row.
    DocLine none;
    none.sl = 1;
    EXPECT_EQ(storeAndPost(document(k(), "D2", {none}), &r), 0);
    EXPECT_EQ(r.message, QString("操作有误！"));

    // Starting from 7 tells a warehouse row that was moved and moved back from one that was never
    // there.
    setStock(m().warehouse1, m().goodsB, 7);
    const qint64 id = storeAndPost(document(k(), "D3", {line(m().goodsA, 2, 1), line(m().goodsB, 3, 1)}));
    ASSERT_GT(id, 0);
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsB});
    ASSERT_EQ(reverse(id, Purpose::Delete).status, ReverseResult::Status::Done);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 0);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsB).value(), 7);  // the warehouse step still ran
}

TEST_P(StandardPostingTest, TheReversalUsesTheStoredWarehouseAndCreatesMissingRows) {
    const qint64 id = storeAndPost(document(k(), "D1", {line(m().goodsA, 4, 1)}));
    // With every stock row gone, the reversal must create the row it needs and start it from zero:
    // a receipt of 4 leaves -4, an issue of 4 leaves +4.
    conn().exec("DELETE FROM ckglb_mx");
    ASSERT_EQ(reverse(id, Purpose::Undo).status, ReverseResult::Status::Done);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), -s() * 4);
    // Only the id is handed to the reversal, so the warehouse comes from the stored document; no
    // row may appear for the other one.
    EXPECT_FALSE(kcsl(m().warehouse2, m().goodsA));
}

TEST_P(StandardPostingTest, NothingStoredNothingReversed) {
    EXPECT_EQ(reverse(12345, Purpose::Delete).status, ReverseResult::Status::NothingFound);
}

// A kind added to standardKinds() runs through all the tests of this fixture, and kindName labels
// each run.
INSTANTIATE_TEST_SUITE_P(Kinds, StandardPostingTest, ::testing::ValuesIn(enginetest::standardKinds()),
                         enginetest::kindName);

class NullPostingTest : public enginetest::EngineTest {};

TEST_F(NullPostingTest, AStockCountPostsNothing) {
    const DjKind& k = djKind(KindCode::Kcpd);
    setGoods(m().goodsA, 10, 5);
    Document d = document(k, "KCPD-1", {});
    // Counted 12 against 10 in the books: a posting of the difference would turn the total of 10
    // into 12 and add a warehouse row.
    DocLine l = line(m().goodsA, 0, 5);
    l.zmsl = 10;
    l.pdsl = 12;
    d.lineSets[0] = {l};
    db::Transaction tx(conn(), db::TxMode::Write);
    const qint64 id = DocumentStore::insertHeader(tx, k, d.header, QDateTime::currentDateTime());
    DocumentStore::insertLines(tx, k, id, d);
    EXPECT_TRUE(posterFor(k)->post(tx, k, d).ok());
    // Although there is no stock to take back, the reversal still tells a stored count from an id
    // that does not exist.
    EXPECT_EQ(posterFor(k)->reverse(tx, k, id, Purpose::Delete, {2}).status, ReverseResult::Status::Done);
    EXPECT_EQ(posterFor(k)->reverse(tx, k, id + 1, Purpose::Delete, {2}).status,
              ReverseResult::Status::NothingFound);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
    EXPECT_EQ(count("ckglb_mx"), 0);
}

// A posting handed a header without a warehouse id refuses with that field's own message, before
// it writes anything.
class MissingWarehouseTest : public enginetest::EngineTest {};

TEST_F(MissingWarehouseTest, APostingWithoutAWarehouseIdNamesTheWarehouseField) {
    // The field is the index of the warehouse whose id is taken away. The transfer appears twice,
    // once for each of its warehouses, because each has its own message.
    const struct {
        KindCode code;
        int type, field;
        const char* message;
    } cases[] = {
        {KindCode::Cgrk, 0, 0, "请选择收货仓库"}, {KindCode::Xsck, 0, 0, "请选择出货仓库"},
        {KindCode::Bsby, 1, 0, "请选择仓库"},     {KindCode::Ckdb, 0, 0, "请选择出货仓库"},
        {KindCode::Ckdb, 0, 1, "请选择收货仓库"}, {KindCode::Spcz, 0, 0, "请选择拆装仓库"},
    };
    setGoods(m().goodsA, 5, 2);
    // Quantity and price are joined into one text, so a single comparison catches a change to
    // either.
    const QString goodsBefore = conn().scalar("SELECT dqsl || ' ' || pjjj FROM spxxb WHERE id = ?", {m().goodsA}).toString();
    for (const auto& c : cases) {
        const DjKind& k = djKind(c.code, c.type);
        SCOPED_TRACE(k.codeText.toStdString() + " field " + std::to_string(c.field));
        Document d = document(k, "X-1", {line(m().goodsA, 1, 1)});
        // Fills the further line sets too, such as the second one of spcz, so that the missing
        // warehouse is the only thing wrong with the document.
        for (int set = 1; set < k.lineSets.size(); ++set) d.lineSets[set] = {line(m().goodsB, 1, 1)};
        d.header.warehouses[c.field].id.reset();
        // A fresh transaction for each case, never committed; the checks below run inside it and
        // would see anything the posting had written.
        db::Transaction tx(conn(), db::TxMode::Write);
        const PostResult r = posterFor(k)->post(tx, k, d);
        EXPECT_EQ(r.status, PostResult::Status::WarehouseMissing);
        EXPECT_EQ(r.message, QString(c.message));
        EXPECT_EQ(count("ckglb_mx"), 0);
        EXPECT_EQ(conn().scalar("SELECT dqsl || ' ' || pjjj FROM spxxb WHERE id = ?", {m().goodsA}).toString(),
                  goodsBefore);
    }
}

// The fault bed and the shared suites run over every row that has a poster: all sixteen.
TEST(PosterFor, EveryRowOfTheKindTableHasAPoster) {
    // A kind added to the table has to be counted here as well as given a poster.
    ASSERT_EQ(allKinds().size(), 16u);
    for (const DjKind& k : allKinds()) EXPECT_NE(posterFor(k), nullptr) << k.codeText;
}

}  // namespace
