// Damage and overflow, and warehouse transfers: what their save, edit and delete leave in the
// goods totals and the stock per warehouse, case by case.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"
#include "documents/engine/StockPoster.h"

namespace {

using namespace documents;

// Fixture for the damage, overflow and transfer tests. A test sets goods totals and warehouse
// rows, saves through saved() or save(), reads a document back with stored() to edit it, and then
// compares goods() with kcsl(). The total and the warehouse row are separate records, so a test
// that sets up stock must set both to agreeing values before expectR49() can hold.
class ShapeTest : public enginetest::EngineTest {
protected:
    // Adds a document and returns its new id. The check on the outcome is not fatal, so a failed
    // save is reported here and the test still runs on.
    qint64 saved(const DjKind& k, const Document& d) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    // Edits start from the loaded document because save() takes no separate id: what ties an edit
    // to its stored row must come with the document.
    Document stored(const DjKind& k, qint64 id) {
        const LoadResult r = DocumentStore::load(conn(), k, id);
        EXPECT_EQ(r.status, LoadResult::Status::Loaded) << r.message;
        return r.document;
    }
    // Creates a warehouse without any stock row, so the first posting into it has to create one.
    // The id is read right after the insert, before another insert can replace it.
    qint64 addWarehouseRow(const QString& code, const QString& name) {
        conn().exec("INSERT INTO ckglb (ckbh, ckmc) VALUES (?, ?)", {code, name});
        return conn().lastInsertId();
    }
    // Invariants::check returns one text per violation, so the empty list is the pass. Comparing
    // the lists, not just their size, prints the violations when it fails.
    void expectR49() { EXPECT_EQ(Invariants::check(conn()), QStringList()); }
};

// --- damage and overflow ---------------------------------------------------------------------

const DjKind& damage() { return djKind(KindCode::Bsby, 0); }
// Damage and overflow are two rows of one kind and share the table bsbyb; the stored djlx, 0 or 1,
// tells them apart and decides the sign of the posting.
const DjKind& overflow() { return djKind(KindCode::Bsby, 1); }

// One save into warehouse 1. Prices are no field here: the test fixes them at 4 for A and 7 for B,
// and each case must leave them so.
struct DamageCase {
    const char* name;
    int type;                         // 0 damage, 1 overflow
    std::optional<double> stockA;     // goods A's stock row in warehouse 1; none: no row
    QVector<std::pair<char, double>> lines;  // goods 'A' or 'B' and quantity
    double afterA;                    // dqsl and kcsl of A after the save
    std::optional<double> afterB;     // of B; none: B untouched and without a row
};

// A damage subtracts its quantity and an overflow adds it: 10 - 3 - 4 = 3 for the two lines of one
// item, and 3 - (-2) = 5 for the negative damage.
const DamageCase kDamageCases[] = {
    {"a damage of 5 without a stock row creates the row at -5", 0, std::nullopt, {{'A', 5}}, -5, std::nullopt},
    {"an overflow into a warehouse without rows adds one row per goods item", 1, std::nullopt,
     {{'A', 2}, {'B', 3}}, 2, 3},
    {"two lines of one goods item change its one row by their sum", 0, 10, {{'A', 3}, {'A', 4}}, 3, std::nullopt},
    {"a damage of the whole stock leaves the row at 0", 0, 3, {{'A', 3}}, 0, std::nullopt},
    {"a damage of one more leaves -1", 0, 3, {{'A', 4}}, -1, std::nullopt},
    {"a damage of -2 raises the stock", 0, 3, {{'A', -2}}, 5, std::nullopt},
    {"an overflow of 2.5 onto 3", 1, 3, {{'A', 2.5}}, 5.5, std::nullopt},
};

TEST_F(ShapeTest, DamageAndOverflowSaveAndDeleteMoveTotalAndWarehouseWithoutPrice) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        // Each case runs between keepCopy and restoreCopy, since a delete leaves created stock
        // rows behind. The second case creates a row for B, which the third expects not to exist.
        keepCopy();
        const qint64 a = m().goodsA, b = m().goodsB;
        setGoods(a, c.stockA.value_or(0), 4);
        setGoods(b, 0, 7);
        // Without a starting quantity no row is written, so the save itself has to create it; the
        // total of 0 set above agrees with the absent row.
        if (c.stockA) setStock(m().warehouse1, a, *c.stockA);
        QVector<DocLine> lines;
        // The lines carry a price of 0. If an overflow were blended like a receipt, 2.5 onto 3 at
        // 4 would pull the price down to 12 / 5.5, so the price check below would notice.
        for (const auto& [g, sl] : c.lines) lines << line(g == 'A' ? a : b, sl, 0);
        const DjKind& k = djKind(KindCode::Bsby, c.type);
        const qint64 id = saved(k, document(k, "BSBY-1", lines));
        // This comparison is exact, which works because quantities such as 2.5 and 5.5 have exact
        // binary values.
        EXPECT_EQ(goods(a), (GoodsStock{c.afterA, 4}));
        EXPECT_EQ(kcsl(m().warehouse1, a), c.afterA);
        EXPECT_EQ(stockRows(m().warehouse1, a), 1);
        // Both sides are optional: for a case without B this checks that no row exists, not that a
        // row stands at 0.
        EXPECT_EQ(kcsl(m().warehouse1, b), c.afterB);
        EXPECT_EQ(goods(b), (GoodsStock{c.afterB.value_or(0), 7}));
        EXPECT_EQ(conn().scalar("SELECT djlx FROM bsbyb WHERE id = ?", {id}).toInt(), c.type);
        expectR49();

        // The delete (from the list's row, whatever its type) takes out exactly what was put in;
        // a row the save created stays, at 0.
        ASSERT_TRUE(remove(damage(), id).ok());
        EXPECT_EQ(goods(a), (GoodsStock{c.stockA.value_or(0), 4}));
        EXPECT_EQ(kcsl(m().warehouse1, a), c.stockA.value_or(0));
        EXPECT_EQ(goods(b), (GoodsStock{0, 7}));
        EXPECT_EQ(count("bsbyb"), 0);
        EXPECT_EQ(count("bsbyb_mx"), 0);
        expectR49();
        restoreCopy();
    }
}

// Shows that the undo follows the type in the database and the new posting follows the type in the
// edited document, even when the two differ.
TEST_F(ShapeTest, AnEditFromDamageToOverflowIsUndoneByTheStoredTypeAndReversedAsOverflow) {
    setGoods(m().goodsA, 10, 4);
    setStock(m().warehouse1, m().goodsA, 10);
    const qint64 id = saved(damage(), document(damage(), "BSBY-1", {line(m().goodsA, 5, 0)}));
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 5);
    // The window switches the type and saves with the overflow row: the save undoes the stored
    // damage and posts an overflow, each goods item rising by twice the quantity.
    Document edit = stored(damage(), id);
    EXPECT_EQ(edit.header.type, 0);
    edit.header.type = 1;
    ASSERT_TRUE(save(overflow(), Mode::Edit, edit).ok());
    // The undo of the damage gives 5 + 5 = 10, then the overflow gives 10 + 5 = 15. Undoing by the
    // new type instead would end at 5 - 5 + 5 = 5.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{15, 4}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 15);
    EXPECT_EQ(conn().scalar("SELECT djlx FROM bsbyb WHERE id = ?", {id}).toInt(), 1);
    EXPECT_EQ(stored(damage(), id).header.type, 1);
    // The list's delete knows the damage row only; the stored type decides the sign.
    ASSERT_TRUE(remove(damage(), id).ok());
    // Reversed as an overflow, 15 - 5 = 10. Going by the damage row passed in would give 20.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 4}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
}

TEST_F(ShapeTest, AnEditThatMovesADamageToAnotherWarehouseGivesTheStoredOneItsStockBack) {
    setGoods(m().goodsA, 10, 4);
    setStock(m().warehouse1, m().goodsA, 10);
    const qint64 id = saved(damage(), document(damage(), "BSBY-1", {line(m().goodsA, 4, 0)}));
    Document edit = stored(damage(), id);
    edit.header.warehouses[0] = {"二号仓库", m().warehouse2};
    ASSERT_TRUE(save(damage(), Mode::Edit, edit).ok());
    // The save took warehouse 1 from 10 to 6 and the undo adds the 4 back. Warehouse 2 had no row,
    // so the new posting creates one at -4, and the total stays 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), -4);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 6);
    // An edit that changes nothing leaves the stock as it was.
    ASSERT_TRUE(save(damage(), Mode::Edit, stored(damage(), id)).ok());
    // The undo brings the row to 0 and the same posting takes it to -4 again.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), -4);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 6);
    expectR49();
}

// The undo of a damage or overflow needs the goods row of every stored line, so one missing item
// stops the whole operation and nothing of it may stay.
TEST_F(ShapeTest, AStoredDamageLineWhoseGoodsAreGoneBlocksTheEditAndTheDelete) {
    setStock(m().warehouse1, m().goodsB, 2);
    setGoods(m().goodsB, 2, 0);
    const qint64 id = saved(overflow(), document(overflow(), "BSBY-1",
                                                 {line(m().goodsA, 3, 0), line(m().goodsB, 1, 0)}));
    // The edit keeps goods A only; the undo meets the stored line of B.
    Document edit = stored(overflow(), id);
    // With B dropped, the new lines name only existing goods, so the refusal can come only from
    // undoing the stored ones.
    edit.lineSets[0].removeLast();
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsB});
    // Snapshot taken after the goods row of B is deleted, so goods() is read for A alone; B is
    // still covered by its warehouse row.
    const auto before = std::make_tuple(goods(m().goodsA), kcsl(m().warehouse1, m().goodsA),
                                        kcsl(m().warehouse1, m().goodsB), count("bsbyb_mx"));

    const core::OutcomeOf<DocSaved> e = save(overflow(), Mode::Edit, edit);
    EXPECT_EQ(e.status, core::Status::Refused);
    EXPECT_EQ(e.message, QString("操作有误！"));
    const core::Outcome d = remove(overflow(), id);
    EXPECT_EQ(d.status, core::Status::Refused);
    EXPECT_EQ(d.message, QString("操作有误！"));
    // A half-done undo would show here, for example as A back at 0 instead of 3 or as missing
    // stored lines.
    EXPECT_EQ(std::make_tuple(goods(m().goodsA), kcsl(m().warehouse1, m().goodsA),
                              kcsl(m().warehouse1, m().goodsB), count("bsbyb_mx")),
              before);
    EXPECT_EQ(count("bsbyb"), 1);
}

// The save posts by the row it is given; a header of the other type is refused before anything
// is written, in both modes.
TEST_F(ShapeTest, ARowAndAHeaderTypeThatDisagreeAreRefused) {
    setGoods(m().goodsA, 10, 4);
    setStock(m().warehouse1, m().goodsA, 10);
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    // Each row is paired with a type that is not its own; the receipt row shows that the rule also
    // holds for a kind other than damage and overflow.
    const struct {
        const DjKind* row;
        int type;
    } cases[] = {{&damage(), 1}, {&overflow(), 0}, {&cgrk, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row->codeText.toStdString() + " " + std::to_string(c.row->type) + "/" + std::to_string(c.type));
        Document d = document(*c.row, "X-1", {line(m().goodsA, 2, 1)});
        // Set after document() has built the header, so that the type is the one thing that
        // disagrees with the row.
        d.header.type = c.type;
        const core::OutcomeOf<DocSaved> o = save(*c.row, Mode::Add, d);
        // Failed, not Refused: the mismatch is told apart from the refusals that missing goods
        // cause.
        EXPECT_EQ(o.status, core::Status::Failed);
        EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
        EXPECT_EQ(count(c.row->headerTable), 0);
    }
    const qint64 id = saved(damage(), document(damage(), "BSBY-1", {line(m().goodsA, 2, 0)}));
    Document edit = stored(damage(), id);
    edit.header.type = 1;
    EXPECT_EQ(save(damage(), Mode::Edit, edit).status, core::Status::Failed);
    EXPECT_EQ(conn().scalar("SELECT djlx FROM bsbyb WHERE id = ?", {id}).toInt(), 0);
    // Still 10 - 2 = 8: the failed edit neither undid the stored damage nor posted a new one.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{8, 4}));
}

// A stored type that is Null (older or outside data) reads as 0, a damage, everywhere: the
// window shows a damage, an unchanged re-save leaves the stock, the delete gives the quantity back.
TEST_F(ShapeTest, ANullStoredTypeIsADamageForTheLoadTheUndoAndTheDelete) {
    setGoods(m().goodsA, 10, 4);
    setStock(m().warehouse1, m().goodsA, 10);
    const qint64 id = saved(damage(), document(damage(), "BSBY-1", {line(m().goodsA, 3, 0)}));
    // Null is written directly because a normal save stores a type.
    conn().exec("UPDATE bsbyb SET djlx = NULL WHERE id = ?", {id});
    const Document shown = stored(damage(), id);
    EXPECT_EQ(shown.header.type, 0);
    ASSERT_TRUE(save(damage(), Mode::Edit, shown).ok());
    // The undo adds 3 and the posting takes 3, so 7 stays. Undoing Null as an overflow would give
    // 7 - 3 - 3 = 1.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{7, 4}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 7);
    // The edit stored the header's type again, so Null has to be put back before the delete can
    // meet it.
    conn().exec("UPDATE bsbyb SET djlx = NULL WHERE id = ?", {id});
    ASSERT_TRUE(remove(damage(), id).ok());
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 4}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
}

// Checks two guards: the poster reports a missing goods row itself, and the save finds it earlier,
// with a different message.
TEST_F(ShapeTest, TheDamagePostingFailsOnAMissingGoodsRowAndTheSaveChecksFirst) {
    const DjKind& k = damage();
    {
        // The inner scope ends the transaction without a commit, so the posting of A's line cannot
        // remain; the final count of 0 stock rows depends on that.
        db::Transaction tx(conn(), db::TxMode::Write);
        const PostResult r = posterFor(k)->post(tx, k, document(k, "X", {line(m().goodsA, 1, 0), line(4711, 1, 0)}));
        EXPECT_EQ(r.status, PostResult::Status::GoodsMissing);
        EXPECT_EQ(r.message, QString("操作有误！"));
    }
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, "BSBY-1", {line(4711, 1, 0)}));
    EXPECT_EQ(o.message, QString("商品信息有误，请检查！"));
    EXPECT_EQ(count("ckglb_mx"), 0);
}

// --- transfers ------------------------------------------------------------------------------

const DjKind& transfer() { return djKind(KindCode::Ckdb); }

// In a same-warehouse case one row plays both parts, so from and to carry the same value and the
// test writes only from.
struct TransferCase {
    const char* name;
    std::optional<double> from, to;  // goods A's rows in the from- and to-warehouse; none: no row
    bool sameWarehouse;
    QVector<double> lines;           // quantities of goods A
    double fromAfter, toAfter;
};

// The quantity leaves one row and enters the other: 3 - 5 = -2 and 0 + 5 = 5. On one warehouse the
// two cancel, 7 - 5 + 5 = 7, and without a row one is created at 0.
const TransferCase kTransferCases[] = {
    {"5 out of a warehouse holding 3", 3, std::nullopt, false, {5}, -2, 5},
    {"out of a warehouse without a row", std::nullopt, 2, false, {4}, -4, 6},
    {"two lines of one goods item between warehouses without rows", std::nullopt, std::nullopt, false, {1, 4}, -5, 5},
    {"the same warehouse on both sides", 7, 7, true, {5}, 7, 7},
    {"the same warehouse without a row", std::nullopt, std::nullopt, true, {5}, 0, 0},
};

TEST_F(ShapeTest, ATransferMovesOnlyStockPerWarehouseAndItsDeleteMovesItBack) {
    for (const TransferCase& c : kTransferCases) {
        SCOPED_TRACE(c.name);
        keepCopy();
        const qint64 from = m().warehouse1, to = c.sameWarehouse ? from : m().warehouse2;
        const qint64 a = m().goodsA;
        if (c.from) setStock(from, a, *c.from);
        if (c.to && !c.sameWarehouse) setStock(to, a, *c.to);
        // A shared row counts once, otherwise the total would be 14 against a single row of 7 and
        // expectR49() would fail.
        const double total = c.from.value_or(0) + (c.sameWarehouse ? 0 : c.to.value_or(0));
        setGoods(a, total, 3.25);
        QVector<DocLine> lines;
        for (double sl : c.lines) lines << line(a, sl, 0);
        Document d = document(transfer(), "CKDB-1", lines);
        if (c.sameWarehouse) d.header.warehouses[1] = d.header.warehouses[0];
        const qint64 id = saved(transfer(), d);
        EXPECT_DOUBLE_EQ(kcsl(from, a).value(), c.fromAfter);
        EXPECT_DOUBLE_EQ(kcsl(to, a).value(), c.toAfter);
        // In the same-warehouse cases both checks look at one row, which proves that the second
        // half of the posting found the row of the first and did not add another.
        EXPECT_EQ(stockRows(from, a), 1);
        EXPECT_EQ(stockRows(to, a), 1);
        EXPECT_EQ(goods(a), (GoodsStock{total, 3.25}));
        expectR49();

        ASSERT_TRUE(remove(transfer(), id).ok());
        // value_or(0) covers rows the save had to create: the delete brings them back to 0 but
        // does not remove them.
        EXPECT_DOUBLE_EQ(kcsl(from, a).value(), c.from.value_or(0));
        EXPECT_DOUBLE_EQ(kcsl(to, a).value(), c.sameWarehouse ? c.from.value_or(0) : c.to.value_or(0));
        EXPECT_EQ(goods(a), (GoodsStock{total, 3.25}));
        expectR49();
        restoreCopy();
    }
}

TEST_F(ShapeTest, AnEditedTransferToAnotherWarehouseLeavesEveryTotalAndPrice) {
    const qint64 a = m().goodsA, b = m().goodsB;
    const qint64 third = addWarehouseRow("CK0003", "三号仓库");
    setStock(m().warehouse1, a, 20);
    setStock(m().warehouse1, b, 8);
    setGoods(a, 20, 4.5);
    setGoods(b, 8, 1.75);
    const qint64 id = saved(transfer(), document(transfer(), "CKDB-1", {line(a, 5, 0), line(b, 2, 0)}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, a).value(), 15);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, a).value(), 5);

    // B to C: B gives back the stored quantities, C takes the new ones, the from-warehouse ends
    // with the new quantities taken out.
    Document edit = stored(transfer(), id);
    EXPECT_EQ(edit.header.warehouses[0].text, QString("一号仓库"));
    EXPECT_EQ(edit.header.warehouses[1].text, QString("二号仓库"));
    edit.header.warehouses[1] = {"三号仓库", third};
    edit.lineSets[0][0].sl = 6;
    ASSERT_TRUE(save(transfer(), Mode::Edit, edit).ok());
    // 15 + 5 from the undo, then - 6 for the new quantity, gives 14.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, a).value(), 14);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, a).value(), 0);
    EXPECT_DOUBLE_EQ(kcsl(third, a).value(), 6);
    EXPECT_DOUBLE_EQ(kcsl(third, b).value(), 2);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, b).value(), 0);

    // The reversal re-creates a stock row that is gone, with the reversed quantity.
    conn().exec("DELETE FROM ckglb_mx WHERE ckid = ? AND spid = ?", {m().warehouse1, b});
    // Deleting the row took 6 of B out of the warehouses, leaving the 2 in the third one. The
    // total is lowered to match, or the last expectR49() would fail for a reason unrelated to the
    // transfer.
    setGoods(b, 2, 1.75);
    ASSERT_TRUE(remove(transfer(), id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, b).value(), 2);
    EXPECT_DOUBLE_EQ(kcsl(third, b).value(), 0);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, a).value(), 20);
    EXPECT_EQ(goods(a), (GoodsStock{20, 4.5}));
    EXPECT_EQ(goods(b), (GoodsStock{2, 1.75}));
    expectR49();
}

// Unlike the undo of a damage or overflow, which is refused when goods are gone, a transfer's undo
// works on the warehouse rows alone: 15 + 5 = 20 and 5 - 5 = 0.
TEST_F(ShapeTest, ATransferNeverReadsTheGoodsRowsSoAGoneGoodsItemDoesNotBlockItsDelete) {
    setStock(m().warehouse1, m().goodsC, 20);
    setGoods(m().goodsC, 20, 1.5);
    const qint64 id = saved(transfer(), document(transfer(), "CKDB-1", {line(m().goodsC, 5, 0)}));
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsC});
    ASSERT_TRUE(remove(transfer(), id).ok());
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsC).value(), 20);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsC).value(), 0);
}

TEST_F(ShapeTest, TheTransferListQueryNamesBothWarehouses) {
    Document d = document(transfer(), "CKDB-1", {line(m().goodsA, 1, 0)});
    saved(transfer(), d);
    db::Recordset rs = conn().query(transfer().listQueryHead);
    // One row for one document, so naming two warehouses must not multiply the list rows; the
    // different names below would reveal swapped columns.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("fhck"), QString("一号仓库"));
    EXPECT_EQ(rs.text("shck"), QString("二号仓库"));
}

// Each total equals the sum of its stock rows, and the transfer's untouched goods stay, after a
// mixed sequence, failed saves included.
TEST_F(ShapeTest, AfterASequenceOfEveryShapeStockHoldsAndTransfersLeaveEveryGoodsRow) {
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    const DjKind& spcz = djKind(KindCode::Spcz);
    const qint64 a = m().goodsA, b = m().goodsB, c = m().goodsC;
    saved(cgrk, document(cgrk, "CGJH-1", {line(a, 12, 5), line(b, 6, 2.5), line(c, 3, 1.2)}));
    const qint64 dmg = saved(damage(), document(damage(), "BSBY-1", {line(a, 1.5, 0)}));
    Document asm1 = document(spcz, "HPCZ-1", {line(a, 2, 5), line(b, 1, 2.5)});
    // The single C at 12.5 is worth as much as the two lines of the first set, 2 x 5 + 1 x 2.5.
    asm1.lineSets[1] = {line(c, 1, 12.5)};
    const qint64 as = saved(spcz, asm1);

    // Prints quantity and price with 17 significant digits, enough to tell any two different
    // doubles apart, and orders by id, so equal lists mean that no goods row changed at all.
    const auto goodsRows = [&] {
        QStringList out;
        db::Recordset rs = conn().query("SELECT id, dqsl, pjjj FROM spxxb ORDER BY id");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QString("%1 %2 %3").arg(rs.value(0).toLongLong()).arg(rs.value(1).toDouble(), 0, 'g', 17)
                       .arg(rs.value(2).toDouble(), 0, 'g', 17);
        return out;
    };
    // Taken after the receipt, damage and assembly, which do change goods rows, so only transfers
    // lie between this and the comparison.
    const QStringList beforeTransfers = goodsRows();
    const qint64 t1 = saved(transfer(), document(transfer(), "CKDB-1", {line(a, 4, 0), line(c, 2, 0)}));
    Document t2 = document(transfer(), "CKDB-2", {line(b, 3, 0)});
    // Runs against the direction of the first transfer, so both warehouses serve as source and as
    // target.
    std::swap(t2.header.warehouses[0], t2.header.warehouses[1]);
    const qint64 t2id = saved(transfer(), t2);
    Document e = stored(transfer(), t1);
    e.lineSets[0] << line(b, 0.25, 0);
    ASSERT_TRUE(save(transfer(), Mode::Edit, e).ok());
    // CKDB-2 is still taken by the second transfer, so this has to come before that one is
    // removed.
    EXPECT_FALSE(save(transfer(), Mode::Add, document(transfer(), "CKDB-2", {line(a, 1, 0)})).ok());
    ASSERT_TRUE(remove(transfer(), t2id).ok());
    EXPECT_EQ(goodsRows(), beforeTransfers);

    Document de = stored(damage(), dmg);
    de.header.type = 1;
    ASSERT_TRUE(save(overflow(), Mode::Edit, de).ok());
    ASSERT_TRUE(remove(spcz, as).ok());
    expectR49();
    // 12 received, - 1.5 damage, - 2 assembly, + 3 when the damage becomes an overflow, + 2 when
    // the assembly is removed: 13.5.
    EXPECT_DOUBLE_EQ(goods(a).dqsl, 12 + 1.5);
    // The first transfer still stands, so A is split over two warehouses and only the sum of both
    // rows equals the total.
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, a).value() + kcsl(m().warehouse2, a).value(), 13.5);
}

}  // namespace
