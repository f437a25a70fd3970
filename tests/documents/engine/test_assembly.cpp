// Goods assembly and disassembly: the before lines consumed and the after lines produced in one
// warehouse, the average price of both sides, the undo before an edit and the delete.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"
#include "documents/engine/StockPoster.h"

namespace {

using namespace documents;

const DjKind& spcz() { return djKind(KindCode::Spcz); }

// In these documents line set 0 holds the before lines, stored in czqb_mx, and set 1 the after
// lines, stored in czhb_mx. The helpers build, save and reload such a document and take snapshots
// of the stock.
class AssemblyTest : public enginetest::EngineTest {
protected:
    // document() already sizes both line sets and fills the first, so only the after lines are
    // added here.
    Document assembly(const QString& djh, const QVector<DocLine>& before, const QVector<DocLine>& after) {
        Document d = document(spcz(), djh, before);
        d.lineSets[1] = after;
        return d;
    }
    // Uses EXPECT because ASSERT cannot leave a function that returns a value; after a refused
    // save the test goes on with whatever id came back.
    qint64 saved(const Document& d) {
        const core::OutcomeOf<DocSaved> o = save(spcz(), Mode::Add, d);
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    // An edit starts from what the save wrote, not from the document the test passed in.
    Document stored(qint64 id) {
        const LoadResult r = DocumentStore::load(conn(), spcz(), id);
        EXPECT_EQ(r.status, LoadResult::Status::Loaded) << r.message;
        return r.document;
    }
    // Sets the goods total and the stock row of one warehouse to the same quantity, so the two
    // agree as long as the item has no stock elsewhere. A ckid of 0 means warehouse 1.
    void set(qint64 spid, double dqsl, double pjjj, qint64 ckid = 0) {
        setGoods(spid, dqsl, pjjj);
        setStock(ckid ? ckid : m().warehouse1, spid, dqsl);
    }
    // Every goods row and stock row, exactly.
    QStringList stock() {
        // Fifteen significant digits show small drifts that the default of six would hide, and the
        // fixed order lets two snapshots be compared line by line.
        QStringList out;
        db::Recordset g = conn().query("SELECT id, dqsl, pjjj FROM spxxb ORDER BY id");
        for (g.moveFirst(); !g.eof(); g.moveNext())
            out << QString("goods %1: %2 at %3").arg(g.value(0).toLongLong()).arg(g.value(1).toDouble(), 0, 'g', 15)
                       .arg(g.value(2).toDouble(), 0, 'g', 15);
        db::Recordset s = conn().query("SELECT ckid, spid, kcsl FROM ckglb_mx ORDER BY ckid, spid");
        for (s.moveFirst(); !s.eof(); s.moveNext())
            out << QString("stock %1/%2: %3").arg(s.value(0).toLongLong()).arg(s.value(1).toLongLong())
                       .arg(s.value(2).toDouble(), 0, 'g', 15);
        return out;
    }
};

// The goods rule of one line, through the save, the unchanged re-save and the delete.
struct GoodsRuleCase {
    const char* name;
    bool after;          // produced (after) or consumed (before)
    GoodsStock start;
    double sl, dj;
    // The goods row expected after the save; the warehouse row must show the same quantity.
    GoodsStock posted;
};

// Blending: (10 x 5 + 2 x 8) / 12 = 5.5. Taking out at another price: (10 x 5 - 2 x 8) / 8 = 4.25.
// In the last case 50 - 80 would leave a negative value, so the price stays 5. Where the quantity
// ends at or below 0 there is nothing to divide by, and the price stays too.
const GoodsRuleCase kGoodsRules[] = {
    {"an after line blends its amount", true, {10, 5}, 2, 8, {12, 5.5}},
    {"an after line onto -2 ends at 0 and keeps the price", true, {-2, 5}, 2, 8, {0, 5}},
    {"an after line onto 0 takes its own unit cost", true, {0, 5}, 2, 8, {2, 8}},
    {"a before line at the average price keeps it", false, {10, 5}, 2, 5, {8, 5}},
    {"a before line at another price takes its amount out of the value", false, {10, 5}, 2, 8, {8, 4.25}},
    {"a before line that consumes the whole stock keeps the price", false, {2, 5}, 2, 7, {0, 5}},
    {"a before line from 0 goes below 0 and keeps the price", false, {0, 5}, 2, 5, {-2, 5}},
    {"a before line worth more than the stock keeps the price, never below 0", false, {10, 5}, 8, 10, {2, 5}},
};

TEST_F(AssemblyTest, TheGoodsRuleOfEachSideThroughSaveUnchangedResaveAndDelete) {
    for (const GoodsRuleCase& c : kGoodsRules) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same database, which also lets every case use the number
        // HPCZ-1.
        keepCopy();
        const qint64 g = m().goodsA, other = m().goodsC;
        set(g, c.start.dqsl, c.start.pjjj);
        set(other, 50, 2);
        // The other side of the document gets one unit of goodsC at its average price of 2, so it
        // has no effect on the item under test.
        const DocLine mine = line(g, c.sl, c.dj), theirs = line(other, 1, 2);
        const qint64 id = saved(c.after ? assembly("HPCZ-1", {theirs}, {mine}) : assembly("HPCZ-1", {mine}, {theirs}));
        EXPECT_DOUBLE_EQ(goods(g).dqsl, c.posted.dqsl);
        EXPECT_DOUBLE_EQ(goods(g).pjjj, c.posted.pjjj);
        EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, g).value(), c.posted.dqsl);

        const QStringList afterSave = stock();
        // An edit undoes the stored lines and posts them again, so with nothing changed both steps
        // must cancel out, also in the cases where the price was kept.
        ASSERT_TRUE(save(spcz(), Mode::Edit, stored(id)).ok());
        EXPECT_EQ(stock(), afterSave);

        // The delete moves quantities only: the price stays as the save left it.
        ASSERT_TRUE(remove(spcz(), id).ok());
        // In the first case the quantity returns from 12 to 10 while the price stays at 5.5.
        EXPECT_DOUBLE_EQ(goods(g).dqsl, c.start.dqsl);
        EXPECT_DOUBLE_EQ(goods(g).pjjj, c.posted.pjjj);
        EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, g).value(), c.start.dqsl);
        EXPECT_EQ(Invariants::check(conn()), QStringList());
        restoreCopy();
    }
}

// The worked example of the undo: G at 10 and 5, produced 2 at 8 (amount 16).
TEST_F(AssemblyTest, TheUndoBeforeAnEditTakesBackWhatTheSavePutIn) {
    set(m().goodsA, 10, 5);
    set(m().goodsC, 10, 3);
    const qint64 id = saved(assembly("HPCZ-1", {line(m().goodsC, 4, 2)}, {line(m().goodsA, 2, 8)}));
    // A: (50 + 16) / 12 = 5.5. C gives up 4 at 2 from a value of 30, which leaves 22 / 6.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{12, 5.5}));
    EXPECT_EQ(goods(m().goodsC), (GoodsStock{6, (30.0 - 8) / 6}));
    {
        // The undo is called directly, without the posting that follows it in a save. The checks
        // read through the same connection, so they see its uncommitted changes.
        db::Transaction tx(conn(), db::TxMode::Write);
        ASSERT_EQ(posterFor(spcz())->undoBeforeEdit(tx, spcz(), id, {2}).status, ReverseResult::Status::Done);
        // The line amount leaves the value again: (66 - 16) / 10 = 5.
        EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 5}));
        EXPECT_DOUBLE_EQ(goods(m().goodsC).dqsl, 10);
        // (22 + 8) / 10 is 3, but 22 / 6 has no exact binary form, so a tiny remainder is allowed.
        EXPECT_NEAR(goods(m().goodsC).pjjj, 3, 1e-12);
        EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
        EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsC).value(), 10);
        EXPECT_EQ(count("czqb_mx") + count("czhb_mx"), 0);
        EXPECT_EQ(count("czb"), 1);  // the header stays for the save to rewrite
    }  // rolled back
    // The transaction ended without a commit, so the state after the save is back.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{12, 5.5}));
}

// At a quantity of 0 no average can be worked out, so the undo must move the quantity and leave
// the price alone.
TEST_F(AssemblyTest, TheUndoLeavesThePriceWhereTheStockLeftItAtOrBelowZero) {
    const qint64 id = saved(assembly("HPCZ-1", {line(m().goodsA, 2, 5)}, {line(m().goodsB, 2, 8)}));
    // Other documents moved the goods meanwhile: A stands at -2 (its line comes back to 0),
    // B at 2 (its line goes out to 0); both keep their price.
    setGoods(m().goodsA, -2, 4);
    // The prices 4 and 9 match neither line (5 and 8), so a price taken from a line would show.
    setGoods(m().goodsB, 2, 9);
    db::Transaction tx(conn(), db::TxMode::Write);
    ASSERT_EQ(posterFor(spcz())->undoBeforeEdit(tx, spcz(), id, {2}).status, ReverseResult::Status::Done);
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{0, 4}));
    EXPECT_EQ(goods(m().goodsB), (GoodsStock{0, 9}));
}

// Re-saving an unchanged document leaves every quantity and price as it was.
struct ResaveCase {
    const char* name;
    // Goods not named here keep quantity and price 0 from the prepared database.
    QVector<std::pair<char, GoodsStock>> start;           // goods 'A', 'B', 'C'
    QVector<std::tuple<char, double, double>> before, after;  // goods, quantity, unit price
};

// These cases mix averaging with steps that keep the price, where a plain reversal could miss the
// old price. In the first, A goes from 50 to 50 - 15 + 18 = 53 for 10 units, a price of 5.3. In
// the third, A goes from 22.5 to 22 for 4 units, a price of 5.5, and the second line then takes it
// to -1 with the price kept.
const ResaveCase kResaves[] = {
    {"one goods item both consumed and produced", {{'A', {10, 5}}, {'B', {4, 2}}},
     {{'A', 3, 5}, {'B', 1, 2}}, {{'A', 3, 6}}},
    {"both sides of one goods item through a stock below 0", {{'A', {1, 5}}},
     {{'A', 2, 5}}, {{'A', 3, 8}}},
    {"two consumed lines of one goods item, the second below 0", {{'A', {5, 4.5}}, {'C', {0, 0}}},
     {{'A', 1, 0.5}, {'A', 5, 8.5}}, {{'C', 1, 3}}},
    {"two produced lines onto a price of 0", {{'A', {8, 0}}, {'B', {5, 1}}},
     {{'B', 1, 1}}, {{'A', 5, 6}, {'A', 6, 7}}},
    {"three goods items on both sides at typed prices", {{'A', {10, 4.5}}, {'B', {15, 2}}, {'C', {6, 1.5}}},
     {{'A', 2, 4.5}, {'B', 5, 2.2}, {'B', 5, 3}, {'C', 1, 1.5}}, {{'A', 4, 6.25}, {'C', 3, 1.75}, {'B', 5, 2}}},
};

TEST_F(AssemblyTest, ReSavingAnUnchangedDocumentLeavesEveryQuantityAndPrice) {
    for (const ResaveCase& c : kResaves) {
        SCOPED_TRACE(c.name);
        keepCopy();
        // Any letter other than A or B stands for goodsC.
        const auto id = [this](char g) { return g == 'A' ? m().goodsA : g == 'B' ? m().goodsB : m().goodsC; };
        for (const auto& [g, s] : c.start) set(id(g), s.dqsl, s.pjjj);
        const auto lines = [&](const QVector<std::tuple<char, double, double>>& spec) {
            QVector<DocLine> out;
            for (const auto& [g, sl, dj] : spec) out << line(id(g), sl, dj);
            return out;
        };
        const qint64 doc = saved(assembly("HPCZ-1", lines(c.before), lines(c.after)));
        const QStringList afterSave = stock();
        // The second round starts from the result of the first, so an error that builds up with
        // each edit shows.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(save(spcz(), Mode::Edit, stored(doc)).ok());
            EXPECT_EQ(stock(), afterSave) << "re-save " << round + 1;
        }
        EXPECT_EQ(Invariants::check(conn()), QStringList());
        restoreCopy();
    }
}

TEST_F(AssemblyTest, TheDeletePutsTheBeforeLinesBackAndTakesTheAfterLinesOutLeavingPrices) {
    set(m().goodsA, 10, 4);
    set(m().goodsB, 10, 2);
    // The save takes A to 8 and B to 7 and puts one C in at 14, which is the consumed amount: 2 x
    // 4 + 3 x 2.
    const qint64 id = saved(assembly("HPCZ-1", {line(m().goodsA, 2, 4), line(m().goodsB, 3, 2)},
                                     {line(m().goodsC, 1, 14)}));
    EXPECT_EQ(goods(m().goodsC), (GoodsStock{1, 14}));
    // Read after the save, because the delete has to keep these prices and not those from before
    // the document.
    const double pa = goods(m().goodsA).pjjj, pb = goods(m().goodsB).pjjj;
    ASSERT_TRUE(remove(spcz(), id).ok());
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, pa}));
    EXPECT_EQ(goods(m().goodsB), (GoodsStock{10, pb}));
    EXPECT_EQ(goods(m().goodsC), (GoodsStock{0, 14}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
    // The stock row made by the save stays, at 0, when the document is deleted.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsC).value(), 0);
    EXPECT_EQ(count("czb") + count("czqb_mx") + count("czhb_mx"), 0);
}

TEST_F(AssemblyTest, TwoBeforeLinesOfOneGoodsItemInAWarehouseWithoutStockRows) {
    Document d = assembly("HPCZ-1", {line(m().goodsA, 1, 0), line(m().goodsA, 4, 0)}, {line(m().goodsB, 1, 0)});
    // Warehouse 2 has no stock rows in the prepared data, so the save has to create them.
    d.header.warehouses[0] = {"二号仓库", m().warehouse2};
    const qint64 id = saved(d);
    EXPECT_EQ(count("czqb_mx", "czbid = ?", {id}), 2);
    // The first line creates the row and the second must find it: one row at -1 - 4 = -5, not two.
    // The delete brings it back to 0 and does not remove it.
    EXPECT_EQ(stockRows(m().warehouse2, m().goodsA), 1);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), -5);
    ASSERT_TRUE(remove(spcz(), id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), 0);
    EXPECT_EQ(stockRows(m().warehouse2, m().goodsA), 1);
}

TEST_F(AssemblyTest, AnEditToAnotherWarehouseUndoesInTheStoredOne) {
    set(m().goodsA, 10, 5);
    // Warehouse 1 now holds 7 of A and 2 of B.
    const qint64 id = saved(assembly("HPCZ-1", {line(m().goodsA, 3, 5)}, {line(m().goodsB, 2, 4)}));
    Document edit = stored(id);
    edit.header.warehouses[0] = {"二号仓库", m().warehouse2};
    ASSERT_TRUE(save(spcz(), Mode::Edit, edit).ok());
    // The undo has to read the warehouse from the stored header. Using the newly chosen one would
    // leave 7 here and bring warehouse 2 to 0 instead of -3.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsB).value(), 0);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), -3);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsB).value(), 2);
    // The goods total covers both warehouses: 10 - 3 = 7.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{7, 5}));
    EXPECT_EQ(Invariants::check(conn()), QStringList());
}

TEST_F(AssemblyTest, MissingGoodsRowsRefuseTheSaveAndAreSkippedByUndoAndDelete) {
    set(m().goodsA, 10, 5);
    const QStringList before = stock();
    // A before line is checked before anything is written, an after line fails the posting.
    EXPECT_EQ(save(spcz(), Mode::Add, assembly("HPCZ-1", {line(4711, 1, 1)}, {line(m().goodsA, 1, 1)})).message,
              QString("商品信息有误，请检查！"));
    // The before line is valid here, so the refusal comes from the after line; whatever was posted
    // until then must be rolled back, as the unchanged stock and the empty czb show.
    const core::OutcomeOf<DocSaved> o = save(spcz(), Mode::Add, assembly("HPCZ-1", {line(m().goodsA, 1, 5)}, {line(4711, 1, 1)}));
    EXPECT_EQ(o.status, core::Status::Refused);
    EXPECT_EQ(o.message, QString("操作有误！"));
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(count("czb"), 0);

    // A goods item deleted after the save: its goods step is skipped, its warehouse step runs.
    set(m().goodsC, 5, 1);
    const qint64 id = saved(assembly("HPCZ-2", {line(m().goodsC, 2, 1)}, {line(m().goodsA, 2, 5)}));
    Document edit = stored(id);
    // Committed at once, so the save on its own connection sees the row gone.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsC});
    // The edit needs an existing goods item among its before lines, since the deleted one would be
    // refused.
    edit.lineSets[0] = {line(m().goodsB, 1, 0)};
    ASSERT_TRUE(save(spcz(), Mode::Edit, edit).ok());
    // The save left 5 - 2 = 3, and the undo puts the 2 back although the goods row no longer
    // exists.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsC).value(), 5);
    ASSERT_TRUE(remove(spcz(), id).ok());
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 5}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsB).value(), 0);
}

TEST_F(AssemblyTest, BothTotalsAreTheSumsOfTheirLinesWhateverTheCallerHandsIn) {
    Document d = assembly("HPCZ-1", {line(m().goodsA, 3, 1.25), line(m().goodsB, 1, 0.5)}, {line(m().goodsC, 2, 7.005)});
    const qint64 id = saved(d);
    db::Recordset h = conn().query("SELECT czqhjje, czhhjje FROM czb WHERE id = ?", {id});
    // 3 x 1.25 + 1 x 0.5 = 4.25.
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 4.25);
    // The unit price is rounded to two decimals before multiplying; rounding only the product
    // would give 14.01.
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 14.02);  // 2 x 7.01
    // The two sides need not balance, and totals handed in that are not the lines' are not stored.
    d.header.djh = "HPCZ-2";
    // The document is reused under a new number, because numbers are unique.
    d.header.totals = {100, 80};
    const qint64 other = saved(d);
    h = conn().query("SELECT czqhjje, czhhjje FROM czb WHERE id = ?", {other});
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 4.25);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 14.02);
    // An edit of the loaded document stores the totals of its new lines, not the loaded ones.
    Document edit = stored(other);
    edit.lineSets[0].removeLast();
    // Only the quantity changes; the line still carries its loaded amount, so the expected 7.01
    // shows that the save works the amount out again.
    edit.lineSets[1][0].sl = 1;
    ASSERT_TRUE(save(spcz(), Mode::Edit, edit).ok());
    h = conn().query("SELECT czqhjje, czhhjje FROM czb WHERE id = ?", {other});
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 3.75);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 7.01);
    // Loads the first document, which the edit of the second must not have touched. Its totals
    // come back in line set order, so index 1 is the after side.
    const LoadResult r = DocumentStore::load(conn(), spcz(), id);
    ASSERT_EQ(r.document.lineSets.size(), 2);
    EXPECT_EQ(r.document.lineSets[1].size(), 1);
    EXPECT_DOUBLE_EQ(r.document.header.totals.value(1), 14.02);
}

}  // namespace
