// The document save: what it stores and posts, and what it refuses, for every standard kind and
// with the purchase receipt's worked examples.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

// Saves documents into the test database and compares rows, stock quantities and average prices
// with figures worked out by hand. Most tests follow one path: build a document, save it as an
// add, load it back, change it and save it as an edit, then perhaps delete it. An edit first
// undoes the stored lines' posting and then posts the new ones, which is why many expected values
// need both steps. Refused and failed saves are followed by reads showing that nothing changed. A
// parameterised suite at the end repeats the cycle for each standard kind.
class DocumentSaverTest : public enginetest::EngineTest {
protected:
    const DjKind& cgrk() const { return djKind(KindCode::Cgrk); }
    qint64 saved(const DjKind& k, const Document& d) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
        // EXPECT rather than ASSERT, since a fatal gtest assertion can't be used in a function
        // that returns a value. A failed save is reported here and the test carries on.
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    // The load status is dropped, so pass the id of a document that is known to be stored.
    Document stored(const DjKind& k, qint64 id) { return DocumentStore::load(conn(), k, id).document; }
};

TEST_F(DocumentSaverTest, AnAddStoresHeaderAndLinesAsTheWindowShowsThem) {
    // The spaces around the number are there to be trimmed, while those in the line remark must
    // survive.
    Document d = document(cgrk(), "  CGJH-2024-0115-00001 ", {line(m().goodsA, 2, 3.5, " 第一行 "), line(m().goodsB, 1, 4)});
    d.header.autodjh = "CGJH-2024-0115-00001";
    d.header.zdr = " 王五 ";
    d.header.bz = "  备注  ";
    // The given total agrees with the lines: 2 x 3.5 + 1 x 4 = 11.
    d.header.totals = {11};
    const core::OutcomeOf<DocSaved> o = save(cgrk(), Mode::Add, d);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.status, core::Status::Done);
    EXPECT_EQ(o.message, QString("保存成功!"));
    db::Recordset h = conn().query("SELECT * FROM cgb WHERE id = ?", {o.id});
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.text("djh"), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(h.text("autodjh"), QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(h.value("dwid").toLongLong(), m().supplier);
    EXPECT_EQ(h.text("ywrq"), QString("2024-01-15"));
    // The purchase receipt keeps the time of day in sjrq; the sales issue stores the date alone.
    EXPECT_EQ(h.text("sjrq"), QString("2024-01-15 09:30:00"));
    EXPECT_EQ(h.value("jbrid").toLongLong(), m().handler1);
    EXPECT_EQ(h.text("zdr"), QString(" 王五 "));  // as typed
    EXPECT_EQ(h.value("ckid").toLongLong(), m().warehouse1);
    EXPECT_DOUBLE_EQ(h.value("hjje").toDouble(), 11);
    EXPECT_EQ(h.text("bz"), QString("备注"));
    EXPECT_EQ(h.value("djlx").toInt(), 0);
    // Ordering by id returns the lines in the order they were inserted, which must be their order
    // in the document.
    db::Recordset l = conn().query("SELECT spid, sl, dj, bz FROM cgb_mx WHERE cgbid = ? ORDER BY id", {o.id});
    ASSERT_EQ(l.recordCount(), 2);
    EXPECT_EQ(l.value("spid").toLongLong(), m().goodsA);
    EXPECT_DOUBLE_EQ(l.value("sl").toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.value("dj").toDouble(), 3.5);
    EXPECT_EQ(l.text("bz"), QString(" 第一行 "));  // the line remark unchanged
    l.moveNext();
    EXPECT_EQ(l.value("spid").toLongLong(), m().goodsB);
}

TEST_F(DocumentSaverTest, TheSalesIssueStoresTheSaveDateWithoutTimeAndItsKindValue) {
    const DjKind& xsck = djKind(KindCode::Xsck);
    const qint64 id = saved(xsck, document(xsck, "XSCK-1", {line(m().goodsA, 1, 8)}));
    db::Recordset h = conn().query("SELECT sjrq, djlx, dwid FROM xsb WHERE id = ?", {id});
    EXPECT_EQ(h.text("sjrq"), QString("2024-01-15"));
    EXPECT_EQ(h.value("djlx").toInt(), 0);
    EXPECT_EQ(h.value("dwid").toLongLong(), m().customer);
    const DjKind& scrk = djKind(KindCode::Scrk);
    const qint64 p = saved(scrk, document(scrk, "SCRK-1", {line(m().goodsA, 1, 8)}));
    // This kind's counterpart is a department, so its id is stored in bmid and not in dwid.
    EXPECT_EQ(conn().scalar("SELECT bmid FROM scb WHERE id = ?", {p}).toLongLong(), m().department);
}

TEST_F(DocumentSaverTest, QuantitiesAndPricesAreStoredRoundedAsShownAndTheTotalDefaultsToTheLines) {
    // Neither number has an exact binary form and both lie just below the half, so plain rounding
    // of the double could give 1.00 and 2.67. The stored values must be the decimal results 1.01
    // and 2.68.
    Document d = document(cgrk(), "CGJH-1", {line(m().goodsA, 1.005, 2.675)});
    const qint64 id = saved(cgrk(), d);
    db::Recordset l = conn().query("SELECT sl, dj FROM cgb_mx WHERE cgbid = ?", {id});
    EXPECT_DOUBLE_EQ(l.value("sl").toDouble(), 1.01);
    EXPECT_DOUBLE_EQ(l.value("dj").toDouble(), 2.68);
    // No total given: the sum of the line amounts as shown, 1.01 x 2.68 = 2.7068 -> 2.71.
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT hjje FROM cgb WHERE id = ?", {id}).toDouble(), 2.71);
    // The price comes from the rounded amount, 2.71 / 1.01 or about 2.683, and so differs slightly
    // from the line's own 2.68.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 2.71 / 1.01);
}

// The average price after save, edit and delete (the purchase receipt's examples).
TEST_F(DocumentSaverTest, AveragePriceAfterSaveEditAndDelete) {
    saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)}));
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 5}));
    const qint64 second = saved(cgrk(), document(cgrk(), "CGJH-2", {line(m().goodsA, 10, 6)}));
    // (10 x 5 + 10 x 6) / 20 = 110 / 20 = 5.5.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{20, 5.5}));

    // Edit: the stored line is unblended (back to 10 at 5), the new one blended.
    Document edit = stored(cgrk(), second);
    edit.lineSets[0][0].dj = 7;
    ASSERT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 20);
    // The undo gives (110 - 60) / 10 = 5, then the new line gives (50 + 70) / 20 = 6.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 6);
    // A changed quantity moves the total by the difference.
    edit.lineSets[0][0].sl = 4;
    ASSERT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
    // The undo takes 10 off the 20 and the new line adds 4, so 14 remain, worth 50 + 4 x 7 = 78.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 14);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 14);

    ASSERT_TRUE(remove(cgrk(), second).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
    // 78 - 28 = 50 for 10 pieces gives 5 again. The tolerance is needed because 78 / 14 has no
    // exact double, so the way back can miss 5 by a rounding error.
    EXPECT_NEAR(goods(m().goodsA).pjjj, 5, 1e-12);
}

TEST_F(DocumentSaverTest, TheDeleteTakesOutTheRoundedAmountThePostingPutIn) {
    // Starting from 1 at 1 keeps stock above zero after the delete, so the price is computed back
    // and not reset. The warehouse row is set as well, to agree with the goods total.
    setGoods(m().goodsA, 1, 1);
    setStock(m().warehouse1, m().goodsA, 1);
    // 0.33 at 0.33 posts the amount 0.11 as shown, not 0.1089.
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 0.33, 0.33)}));
    // (1 x 1 + 0.11) / (1 + 0.33) = 1.11 / 1.33, about 0.835.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 1.11 / 1.33);
    ASSERT_TRUE(remove(cgrk(), id).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1);
    // 1.11 - 0.11 = 1 for one piece. Taking out the unrounded 0.1089 would leave 1.0011, well
    // outside the tolerance.
    EXPECT_NEAR(goods(m().goodsA).pjjj, 1, 1e-12);
}

TEST_F(DocumentSaverTest, DeletingTheOnlyReceiptResetsThePriceWhileAnEditKeepsIt) {
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)}));
    // The edit drops the goods item: the undo leaves it at 0 with its price.
    Document edit = stored(cgrk(), id);
    // Changing spid alone is enough to move the line to other goods, although its other fields
    // still come from the loaded line.
    edit.lineSets[0][0].spid = m().goodsB;
    ASSERT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{0, 5}));
    // Back to goods A: the price is computed afresh from quantity 0.
    edit.lineSets[0][0] = line(m().goodsA, 10, 6);
    ASSERT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
    // The old price of 5 has no weight at quantity 0: (0 x 5 + 10 x 6) / 10 = 6.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 6}));
    ASSERT_TRUE(remove(cgrk(), id).ok());
    // The same step down to 0 happens in a delete here, and this time the price goes to 0 too.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{0, 0}));
}

TEST_F(DocumentSaverTest, TwoLinesOfOneGoodsItem) {
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 3, 2), line(m().goodsA, 2, 4)}));
    // Both lines count towards one average: (3 x 2 + 2 x 4) / 5 = 14 / 5 = 2.8.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{5, 2.8}));
    // The second line must add to the stock row that the first one created instead of inserting
    // another.
    EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 5);
    ASSERT_TRUE(remove(cgrk(), id).ok());
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{0, 0}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 0);
    EXPECT_EQ(stockRows(m().warehouse1, m().goodsA), 1);  // a row back at 0 stays
}

TEST_F(DocumentSaverTest, MovingADocumentToAnotherWarehouse) {
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 4, 1)}));
    Document edit = stored(cgrk(), id);
    // After this the edited document knows only the new warehouse, so the undo has to take the old
    // one from the stored header. Otherwise the 4 pieces would stay in the first warehouse and be
    // taken from the second.
    edit.header.warehouses[0] = {"二号仓库", m().warehouse2};
    ASSERT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 0);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse2, m().goodsA).value(), 4);
    // The goods total covers both warehouses, so the move leaves it at 4.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 4);
}

TEST_F(DocumentSaverTest, ADuplicateNumberIsRefusedInBothModesAndTheUndoIsTakenBack) {
    const DjKind& cgth = djKind(KindCode::Cgth);
    // A purchase return takes stock out, which puts goods A at -1 for the rest of this test.
    saved(cgth, document(cgth, "CGTH-2024-0115-00001", {line(m().goodsA, 1, 1)}));
    // A purchase return's number blocks a purchase receipt: one number per header table.
    core::OutcomeOf<DocSaved> add = save(cgrk(), Mode::Add, document(cgrk(), "cgth-2024-0115-00001", {line(m().goodsA, 5, 1)}));
    EXPECT_EQ(add.status, core::Status::Refused);
    EXPECT_EQ(add.message, QString("已存在该单据号,请更换!"));
    // The one header left is the return itself, since both kinds are stored in cgb.
    EXPECT_EQ(count("cgb"), 1);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, -1);

    // The receipt lifts the stock from -1 to 4. With no stock above zero to blend with, the price
    // is the line's own 2 and not 10 / 4 = 2.5.
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 5, 2)}));
    Document edit = stored(cgrk(), id);
    edit.header.djh = "CGTH-2024-0115-00001";
    // A large quantity makes a leaked posting visible: had the edit gone through, the total would
    // be -1 + 50 = 49.
    edit.lineSets[0][0].sl = 50;
    const core::OutcomeOf<DocSaved> e = save(cgrk(), Mode::Edit, edit);
    EXPECT_EQ(e.status, core::Status::Refused);
    // The edit's text ends in a full-width exclamation mark and the add's in a half-width one, so
    // the two can't share a constant.
    EXPECT_EQ(e.message, QString("已存在该单据号,请更换！"));
    // The values from before the edit, so a refusal after the undo must restore the old posting as
    // well as skip the new one.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 4);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 2);
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {id}), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT sl FROM cgb_mx WHERE cgbid = ?", {id}).toDouble(), 5);
    // Saving under its own number passes.
    edit.header.djh = "CGJH-1";
    // The duplicate check must leave out the document being edited, or no edit could keep its
    // number.
    EXPECT_TRUE(save(cgrk(), Mode::Edit, edit).ok());
}

TEST_F(DocumentSaverTest, AnEditOfADocumentDeletedMeanwhileWritesNothing) {
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 4, 1)}));
    Document edit = stored(cgrk(), id);
    // The edit copy was loaded before the delete, as when another user removes a document that is
    // open in a window.
    ASSERT_TRUE(remove(cgrk(), id).ok());
    const core::OutcomeOf<DocSaved> o = save(cgrk(), Mode::Edit, edit);
    EXPECT_EQ(o.status, core::Status::Gone);
    EXPECT_EQ(o.message, QString("该单据已被网络其他用户删除！"));
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("cgb_mx"), 0);
    // The delete has already taken the 4 out. Undoing the line again would give -4, and posting
    // the edited line would give 4.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 0);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 0);
}

TEST_F(DocumentSaverTest, ARefusedCheckWritesNothingAndReturnsItsRefusal) {
    Document d = document(cgrk(), "CGJH-1", {line(m().goodsA, 4, 1)});
    // The id still points to the supplier; the text alone no longer fits it, and that is enough
    // for a refusal.
    d.header.counterpart.text = "别的名字";
    const core::OutcomeOf<DocSaved> o = save(cgrk(), Mode::Add, d);
    EXPECT_EQ(o.status, core::Status::Refused);
    EXPECT_EQ(o.message, QString("无该供应商，请重新选择供应商！"));
    // ASSERT, because the next line reads through the optional and an empty one must not be
    // dereferenced.
    ASSERT_TRUE(o.refusal);
    EXPECT_EQ(o.refusal->fix, Fix::ClearCounterpart);
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 0);
}

TEST_F(DocumentSaverTest, AClosedYearWritesNothing) {
    db::Connection own = db::Connection::open(yearDb());
    // A copy of the usual options with one flag changed, so the closed year is the sole reason for
    // the refusal to write.
    SaveOptions closed = options();
    closed.openYear = false;
    const core::OutcomeOf<DocSaved> o = DocumentSaver(own).save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 4, 1)}), closed);
    EXPECT_EQ(o.status, core::Status::ReadOnly);
    EXPECT_EQ(count("cgb"), 0);
}

TEST_F(DocumentSaverTest, ADatabaseErrorRollsBackAndIsNoSuccess) {
    // Only a line with quantity 13 trips the trigger. The header and the first line can therefore
    // be written before the second line fails, and the counts below show that they are rolled back
    // too.
    conn().exec("CREATE TRIGGER fail_lines BEFORE INSERT ON cgb_mx WHEN NEW.sl = 13 "
                "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    const core::OutcomeOf<DocSaved> o = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 1, 1), line(m().goodsA, 13, 1)}));
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
    // The database's own reason must reach the user behind the general prefix.
    EXPECT_TRUE(o.message.contains("disk says no")) << o.message;
    EXPECT_EQ(count("cgb"), 0);
    EXPECT_EQ(count("cgb_mx"), 0);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 0);
}

TEST_F(DocumentSaverTest, AHandlerDeletedAfterTheChecksIsFoundInsideTheTransaction) {
    // Another copy deletes the handler between the checks and the write: the check inside the
    // transaction sees it. Simulated with the recheck run on its own.
    Document d = document(cgrk(), "CGJH-1", {line(m().goodsA, 1, 1)});
    // This is the handler the fixture's document names, so the document was valid until now.
    conn().exec("DELETE FROM ygxxb WHERE id = ?", {m().handler1});
    const auto r = DocValidator(cgrk()).recheckStored(conn(), d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QString("该经办人已经删除！"));
}

// Every goods item's total equals the sum of its stock rows after a sequence of saves, edits,
// deletes and refused saves of several kinds.
TEST_F(DocumentSaverTest, StockTotalsEqualTheirWarehouseRowsAfterASequence) {
    const DjKind& xsck = djKind(KindCode::Xsck);
    const DjKind& jc = djKind(KindCode::Jc);
    // Running totals across the sequence: goods A starts at 10.25 and B at 3, both in the first
    // warehouse.
    const qint64 a = saved(cgrk(), document(cgrk(), "A", {line(m().goodsA, 10.25, 5), line(m().goodsB, 3, 1)}));
    // Goods A goes down by 4.5 and C by 2, so C is below zero until this document is deleted.
    const qint64 b = saved(xsck, document(xsck, "B", {line(m().goodsA, 4.5, 9), line(m().goodsC, 2, 1)}));
    Document moved = document(jc, "C", {line(m().goodsB, 7, 0)});
    // This kind takes stock out. It uses the second warehouse, so B now has a row in each of the
    // two.
    moved.header.warehouses[0] = {"二号仓库", m().warehouse2};
    const qint64 c = saved(jc, moved);
    Document e = stored(cgrk(), a);
    e.lineSets[0][1].sl = 0.1;
    // Quantity and warehouse change in one edit: the undo must hit the first warehouse with the
    // old 3, the posting the second with 0.1.
    e.header.warehouses[0] = {"二号仓库", m().warehouse2};
    ASSERT_TRUE(save(cgrk(), Mode::Edit, e).ok());
    // Number B is already taken in this kind's table, so the 100 pieces must leave no trace in the
    // totals.
    EXPECT_FALSE(save(xsck, Mode::Add, document(xsck, "B", {line(m().goodsA, 100, 1)})).ok());
    ASSERT_TRUE(remove(xsck, b).ok());
    Document ce = stored(jc, c);
    // Adds a line to a stored document, so the edit undoes one line and posts two.
    ce.lineSets[0] << line(m().goodsA, 0.2, 0);
    ASSERT_TRUE(save(jc, Mode::Edit, ce).ok());
    // The list names the goods whose total differs from the sum of their warehouse rows, and is
    // joined into the failure text.
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << goodsOffTheirStockRows().join("; ");
    // The issue of 4.5 was deleted again, which leaves the receipt's 10.25 less the 0.2 added in
    // the last edit.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10.25 - 0.2);
    EXPECT_DOUBLE_EQ(goods(m().goodsB).dqsl, 0.1 - 7);
    EXPECT_DOUBLE_EQ(goods(m().goodsC).dqsl, 0);
}

// Save, edit and delete of every standard kind.
class EveryStandardKindTest : public enginetest::EngineTest,
                              public ::testing::WithParamInterface<const DjKind*> {};

// Runs one document of the given kind through add, edit and delete, starting from 20 pieces at 4.
// That start is high enough for stock to stay above zero with either sign, so the price rules for
// empty or negative stock don't come into play.
TEST_P(EveryStandardKindTest, SaveEditAndDeleteMoveStockByTheKindsSign) {
    const DjKind& k = *GetParam();
    const int s = k.stockSign;
    setGoods(m().goodsA, 20, 4);
    // Goods total and warehouse row must start equal, or the comparison of the two at the end
    // would fail whatever the save did.
    setStock(m().warehouse1, m().goodsA, 20);
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, document(k, "N-1", {line(m().goodsA, 5, 6)}));
    ASSERT_TRUE(o.ok()) << o.message;
    // A line of 5 gives 25 for a kind that adds stock and 15 for one that takes it out.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 20 + s * 5);
    // Kinds that blend reach (20 x 4 + 5 x 6) / 25 = 110 / 25 = 4.4; with the other price rules
    // the 4 stays.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, k.priceRule == PriceRule::Blend ? (80.0 + 30) / 25 : 4);
    EXPECT_EQ(count(k.headerTable), 1);
    // djlx is optional, and kinds without a value are skipped. The query needs no condition
    // because the header table holds just this one row.
    if (k.djlx) { EXPECT_EQ(conn().scalar("SELECT djlx FROM " + k.headerTable).toInt(), *k.djlx); }

    LoadResult loaded = DocumentStore::load(conn(), k, o.id);
    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded);
    loaded.document.lineSets[0][0].sl = 2;
    ASSERT_TRUE(save(k, Mode::Edit, loaded.document).ok());
    // The edit replaces 5 by 2, which gives 22 or 18. Without the undo it would be 27 or 13.
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 20 + s * 2);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 20 + s * 2);
    // The edited line must take the place of the stored one and not be added beside it.
    EXPECT_EQ(count(k.lines().table), 1);

    const core::Outcome del = remove(k, o.id);
    ASSERT_TRUE(del.ok()) << del.message;
    EXPECT_EQ(del.message, QString("删除成功!"));
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 20);
    // For a blending kind the edit left 92 / 22; the delete takes 12 out, and 80 / 20 is 4 up to
    // rounding error.
    EXPECT_NEAR(goods(m().goodsA).pjjj, 4, 1e-12);
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 20);
    EXPECT_EQ(count(k.headerTable), 0);
    EXPECT_EQ(count(k.lines().table), 0);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << goodsOffTheirStockRows().join("; ");
}

TEST_P(EveryStandardKindTest, ItsOwnNoLinesMessageAndDuplicateMessages) {
    const DjKind& k = *GetParam();
    // The refused save must not use up the number, since the next save takes N-1 again and has to
    // succeed.
    EXPECT_EQ(save(k, Mode::Add, document(k, "N-1", {})).message, k.lines().noLinesMessage);
    ASSERT_TRUE(save(k, Mode::Add, document(k, "N-1", {line(m().goodsA, 1, 1)})).ok());
    EXPECT_EQ(save(k, Mode::Add, document(k, "N-1", {line(m().goodsA, 1, 1)})).message,
              QString("已存在该单据号,请更换!"));
}

// One instance per kind, named by kindName so that a failure shows which kind it was. The
// parameters are pointers, so the kinds must outlive the tests.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryStandardKindTest, ::testing::ValuesIn(enginetest::standardKinds()),
                         enginetest::kindName);

}  // namespace
