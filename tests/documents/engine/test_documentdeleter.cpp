// The list's delete of a stored document.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentDeleter.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

// Deletes stored purchase receipts and reads back what is left in the header table, the line table
// and the goods and warehouse stock. The documents are first stored through the fixture's save, so
// every delete but one has a real posting to reverse. Header and stock are checked together
// because a delete must change both or neither, whether it succeeds, finds nothing, meets a closed
// year or fails halfway.
class DocumentDeleterTest : public enginetest::EngineTest {
protected:
    const DjKind& cgrk() const { return djKind(KindCode::Cgrk); }
};

TEST_F(DocumentDeleterTest, ReversesDeletesLinesThenHeaderAndSaysSo) {
    const qint64 keep = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)})).id;
    const qint64 id = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-2", {line(m().goodsA, 10, 6)})).id;
    const core::Outcome o = remove(cgrk(), id);
    EXPECT_EQ(o.status, core::Status::Done);
    EXPECT_EQ(o.message, QString("删除成功!"));
    EXPECT_EQ(count("cgb"), 1);
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {id}), 0);
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {keep}), 1);
    // The two receipts made 20 at 5.5, worth 110. Taking out 10 x 6 = 60 leaves 50 for 10, so the
    // price is back at 5.
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 5}));
}

TEST_F(DocumentDeleterTest, ADocumentAlreadyGoneChangesNothing) {
    const qint64 id = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)})).id;
    ASSERT_TRUE(remove(cgrk(), id).ok());
    // The second delete must stop before the reversal; reversing the line again would leave the
    // stock at -10.
    const core::Outcome o = remove(cgrk(), id);
    EXPECT_EQ(o.status, core::Status::Gone);
    EXPECT_EQ(o.message, QString("该单据已被网络其他用户删除！"));
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{0, 0}));
}

TEST_F(DocumentDeleterTest, AHeaderWithoutLinesIsDeleted) {
    // Inserted by SQL because a save refuses a document without lines.
    conn().exec("INSERT INTO cgb (djh, autodjh, djlx) VALUES ('CGJH-9', 'CGJH-9', 0)");
    const qint64 id = conn().lastInsertId();
    EXPECT_TRUE(remove(cgrk(), id).ok());
    EXPECT_EQ(count("cgb"), 0);
}

TEST_F(DocumentDeleterTest, StockMayGoBelowZeroAndMissingMasterRowsDoNotBlock) {
    const DjKind& xsck = djKind(KindCode::Xsck);
    const qint64 receipt = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 5, 2)})).id;
    // The issue leaves 5 - 4 = 1 in stock, so deleting the receipt of 5 ends at -4.
    save(xsck, Mode::Add, document(xsck, "XSCK-1", {line(m().goodsA, 4, 9)}));
    conn().exec("DELETE FROM ckglb WHERE id = ?", {m().warehouse1});
    conn().exec("DELETE FROM wldwb WHERE id = ?", {m().supplier});
    ASSERT_TRUE(remove(cgrk(), receipt).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, -4);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).pjjj, 2);  // stock below 0: the price stays
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), -4);
}

TEST_F(DocumentDeleterTest, AClosedYearDeletesNothing) {
    const qint64 id = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)})).id;
    db::Connection own = db::Connection::open(yearDb());
    // The deleter is built directly so that the test can pass its own year setting.
    EXPECT_EQ(DocumentDeleter(own).remove(cgrk(), id, {false}).status, core::Status::ReadOnly);
    EXPECT_EQ(count("cgb"), 1);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 10);
}

TEST_F(DocumentDeleterTest, AFailingStatementRollsTheWholeDeleteBack) {
    const qint64 id = save(cgrk(), Mode::Add, document(cgrk(), "CGJH-1", {line(m().goodsA, 10, 5)})).id;
    // The trigger aborts the removal of the header row, so the line, the goods total and the
    // warehouse stock must all read as they did before the call.
    conn().exec("CREATE TRIGGER keep_header BEFORE DELETE ON cgb BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const core::Outcome o = remove(cgrk(), id);
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_TRUE(o.message.startsWith("操作失败！")) << o.message;
    EXPECT_EQ(count("cgb_mx", "cgbid = ?", {id}), 1);
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{10, 5}));
    EXPECT_DOUBLE_EQ(kcsl(m().warehouse1, m().goodsA).value(), 10);
}

}  // namespace
