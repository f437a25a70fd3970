/*
 * Checks the posting of opening stock at two levels: the pure price rule, and the service calls
 * that write an entry and carry the stock totals along. The database tests go through the
 * fixture's addStock, replaceStock and removeStock, then read back the goods total, the stock per
 * warehouse and the qckcb rows. A replacement takes the old entry out and posts the new one under
 * a new id, so a test that goes on with an edited row must use the returned id. Tests of refused
 * or failing writes compare a stockState snapshot from before with one from after.
 */
#include <gtest/gtest.h>

#include "db/Statement.h"
#include "documents/opening/OpeningPrice.h"
#include "documents/opening/OpeningTestSupport.h"

using namespace openingtest;
using documents::opening::OpeningPrice;
using documents::opening::OpeningStockForm;

namespace {

// These texts are compared whole, so a change of wording or punctuation in the service fails the
// tests that use them.
const QString kDuplicate = QStringLiteral("该仓库已存在此商品的期初，请直接修改！");
const QString kWrong = QStringLiteral("操作有误，请关闭后重新操作！");
const QString kLocked = QStringLiteral("系统已经启用，期初数据不允许修改！");

// One step of a worked example: add an entry, change the entry of an earlier step, or delete it.
struct Step {
    // The examples fill the fields by position. A Delete reads only the target, so {Step::Delete,
    // 0, 0, 0, 1} deletes the row of step 1 and its three zeros are placeholders.
    enum Op { Add, Edit, Delete } op;
    int warehouse = 1;  // 1 or 2
    double q = 0, p = 0;
    // Counts every earlier step, edits and deletes included, because the test stores one id per
    // step.
    int target = 0;     // Edit/Delete: the step whose row it changes (0-based)
};

struct Example {
    const char* name;
    std::vector<Step> steps;
    double dqsl, pjjj;
    double kcsl1, kcsl2;  // the stock of goods A in the two warehouses (0 when no row)
    // An entry of quantity 0 still counts as a row, so this can be above 0 while the stock is 0.
    int rows;             // qckcb rows afterwards
};

// The worked examples of the opening stock posting: the opening stock's own rule at a total of
// 0, the receipts' moving-average rule otherwise.
const Example kExamples[] = {
    {"first entry of 10 at 7.00 on goods without stock", {{Step::Add, 1, 10, 7}}, 10, 7, 10, 0, 1},
    {"entry of 10 at 7.00 onto 10 at 5.00 blends to 6.00",
     {{Step::Add, 2, 10, 5}, {Step::Add, 1, 10, 7}}, 20, 6, 10, 10, 2},
    {"changing that entry to 20 at 7.00 takes it back, then posts 140.00",
     {{Step::Add, 2, 10, 5}, {Step::Add, 1, 10, 7}, {Step::Edit, 1, 20, 7, 1}}, 30, 190.0 / 30, 20, 10, 2},
    {"delete with other stock left: (50 - 8) / 6",
     {{Step::Add, 1, 6, 7}, {Step::Add, 2, 4, 2}, {Step::Delete, 0, 0, 0, 1}}, 6, 7, 6, 0, 1},
    {"delete of the entry holding all the stock sets both to 0",
     {{Step::Add, 1, 4, 3}, {Step::Delete, 0, 0, 0, 0}}, 0, 0, 0, 0, 0},
    {"quantity 0 onto stock keeps the price", {{Step::Add, 2, 10, 5}, {Step::Add, 1, 0, 9}}, 10, 5, 0, 10, 2},
    {"quantity 0 onto no stock sets both to 0", {{Step::Add, 1, 0, 9}}, 0, 0, 0, 0, 1},
    {"a negative quantity bringing the total to exactly 0 sets both to 0",
     {{Step::Add, 2, 10, 5}, {Step::Add, 1, -10, 3}}, 0, 0, -10, 10, 2},
    {"editing the entry that is the whole stock posts anew as on goods without stock",
     {{Step::Add, 1, 5, 4}, {Step::Edit, 1, 8, 2, 0}}, 8, 2, 8, 0, 1},
    {"moving an entry to the other warehouse",
     {{Step::Add, 1, 10, 5}, {Step::Edit, 2, 6, 5, 0}}, 6, 5, 0, 6, 1},
    {"adding and deleting again takes out the rounded amount put in",
     {{Step::Add, 2, 3, 1}, {Step::Add, 1, 3, 0.335}, {Step::Delete, 0, 0, 0, 1}}, 3, 1, 0, 3, 1},
    {"an entry onto negative stock takes its own unit cost",
     {{Step::Add, 2, -5, 2}, {Step::Add, 1, 10, 3}}, 5, 3, 10, -5, 2},
    {"a take-back leaving negative stock keeps the price",
     {{Step::Add, 1, 2, 4}, {Step::Add, 2, -5, 1}, {Step::Delete, 0, 0, 0, 0}}, -5, 4, 0, -5, 1},
};

class OpeningStockServiceTest : public OpeningTest, public ::testing::WithParamInterface<Example> {};

}  // namespace

// Runs the steps through the service in order and stops at the first one refused, since later
// steps rely on the ids of earlier ones.
TEST_P(OpeningStockServiceTest, PostsTheWorkedExample) {
    const Example& ex = GetParam();
    std::vector<qint64> ids;
    for (const Step& s : ex.steps) {
        const qint64 ck = s.warehouse == 1 ? w1 : w2;
        core::IdOutcome o;
        if (s.op == Step::Add) o = addStock(ck, goodsA, s.q, s.p);
        else if (s.op == Step::Edit) o = replaceStock(ids.at(s.target), ck, goodsA, s.q, s.p);
        else o = removeStock(ids.at(s.target));
        ASSERT_TRUE(o.ok()) << o.message;
        // The old id is gone after an edit, so the slot of the original step takes the new one and
        // a later step can still name that step as its target.
        if (s.op == Step::Edit) ids.at(s.target) = o.id;
        // Pushed for edits and deletes too, which keeps the index in ids equal to the step number.
        ids.push_back(o.id);
    }
    const GoodsStock g = goods(goodsA);
    EXPECT_NEAR(g.dqsl, ex.dqsl, 1e-9);
    EXPECT_NEAR(g.pjjj, ex.pjjj, 1e-9);
    // A missing stock row and a row holding 0 count as the same here; moving an entry away may
    // leave either in the old warehouse.
    EXPECT_NEAR(kcsl(w1, goodsA).value_or(0), ex.kcsl1, 1e-9);
    EXPECT_NEAR(kcsl(w2, goodsA).value_or(0), ex.kcsl2, 1e-9);
    EXPECT_EQ(count("qckcb"), ex.rows);
    // Holds the goods total against the stock rows, independently of the figures in the example.
    // The join names the goods that differ when it fails.
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << goodsOffTheirStockRows().join(",").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, OpeningStockServiceTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs each to be unique, so two examples must not differ
                             // in punctuation alone. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string n;
                             for (const char c : std::string(info.param.name))
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

// Calls the rule directly with values, without the database fixture.
TEST(OpeningPriceRule, ResetsThePriceAtATotalOfZeroAndFollowsTheReceiptsOtherwise) {
    struct Row {
        GoodsStock before;
        bool post;
        // The a is the amount, not the unit price: 10 with 70 onto 10 at 5 gives (50 + 70) / 20 =
        // 6. Taking 4 with 40 from 10 at 1 would give (10 - 40) / 6 = -5, so the price stays 1.
        double q, a;
        GoodsStock after;
    };
    const Row rows[] = {
        {{10, 5}, true, -10, -30, {0, 0}},   // total 0 after the post
        {{0, 9}, true, 0, 0, {0, 0}},        // an entry of 0 onto nothing
        {{4, 3}, false, 4, 12, {0, 0}},      // total 0 after the take-back
        {{10, 5}, true, 10, 70, {20, 6}},    // blend
        {{-2, 5}, true, 4, 12, {2, 3}},      // onto stock below 0: own unit cost
        {{-2, 5}, true, 1, 12, {-1, 5}},     // stock stays below 0: price kept
        {{10, 5}, false, 4, 8, {6, 7}},      // the take-back formula
        {{10, 1}, false, 4, 40, {6, 1}},     // a negative result keeps the price
    };
    for (const Row& r : rows) {
        const GoodsStock got = r.post ? OpeningPrice::post(r.before, r.q, r.a)
                                      : OpeningPrice::takeBack(r.before, r.q, r.a);
        EXPECT_NEAR(got.dqsl, r.after.dqsl, 1e-12) << r.before.dqsl << " " << r.q;
        EXPECT_NEAR(got.pjjj, r.after.pjjj, 1e-12) << r.before.dqsl << " " << r.q;
    }
}

// The order is goods, warehouse, quantity, price. The case with an empty warehouse also has empty
// numbers and must still get the warehouse message.
TEST_F(OpeningTest, TheChecksBeforeTheTransactionRefuseInTheirOrder) {
    struct Case {
        OpeningStockForm form;
        const char* message;  // empty: accepted
        // The box named by a refusal of a number; refusals of goods or warehouse leave it empty.
        const char* focus;
    };
    const QString a = QString::number(goodsA), k = QString::number(w1);
    const Case cases[] = {
        {{"", a, "一号仓库", k, "1", "1"}, "请选择商品！", ""},
        {{"  ", a, "一号仓库", k, "1", "1"}, "请选择商品！", ""},
        {{"螺丝", "", "一号仓库", k, "1", "1"}, "请选择商品！", ""},  // typed, not chosen
        {{"螺丝", a, "", k, "", ""}, "请选择仓库！", ""},
        {{"螺丝", a, "新增仓库...", "0", "1", "1"}, "请选择仓库！", ""},
        {{"螺丝", a, "一号仓库", k, "", "1"}, "请正确填写数量！", "txtsl"},
        {{"螺丝", a, "一号仓库", k, "-", "1"}, "请正确填写数量！", "txtsl"},
        {{"螺丝", a, "一号仓库", k, "1", "."}, "请正确填写单价！", "txtdj"},
        {{"螺丝", a, "一号仓库", k, "1,234.50", "0.00"}, "", ""},
        {{"螺丝", a, "一号仓库", k, "-3", "-1"}, "", ""},
    };
    // The 2 is the number of amount places, which is why the amount further down is rounded to
    // 411.09.
    const OpeningStockService s(2);
    for (const Case& c : cases) {
        OpeningStockEntry e;
        const core::IdOutcome o = s.check(c.form, &e);
        EXPECT_EQ(o.message, QString(c.message)) << c.form.spmc << "/" << c.form.qcsl;
        EXPECT_EQ(o.focus, QString(c.focus)) << c.form.qcsl;
        EXPECT_EQ(o.ok(), *c.message == 0);
    }
    OpeningStockEntry e;
    ASSERT_TRUE(s.check({"螺丝", a, "一号仓库", k, "1,234.50", "0.333"}, &e).ok());
    EXPECT_EQ(e.qcsl, 1234.5);
    EXPECT_EQ(e.qcdj, 0.333);
    EXPECT_EQ(e.amount, 411.09);  // 411.0885 as the amount box shows it
    EXPECT_EQ(e.ckid, w1);
    EXPECT_EQ(e.spid, goodsA);
}

// An entry of 0.33 at 0.3366 saved at 4 amount places onto goods at 1 @ 1 puts in 0.1111; its
// take-back after the places went to 2 takes out that amount again, not 0.11 (1 @ 1.0011). A
// row without the amount (the year-end close's) is taken back at today's places.
TEST_F(OpeningTest, TheTakeBackTakesOutTheAmountTheEntryPutInAfterThePlacesChanged) {
    const struct {
        const char* name;
        // With amountKept false the test clears qcje after the save; replace chooses an edit to 0
        // at 0 instead of a delete.
        bool amountKept, replace;
        double pjjj;
    } cases[] = {
        {"delete", true, false, 1},
        {"edit to 0 at 0", true, true, 1},
        {"delete of a row without its amount", false, false, 1.0011},
    };
    session::JeDecimals = 4;
    ASSERT_TRUE(addStock(w2, goodsA, 1, 1).ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the one before ended at 2 places.
        session::JeDecimals = 4;
        const core::IdOutcome entry = addStock(w1, goodsA, 0.33, 0.3366);
        ASSERT_TRUE(entry.ok());
        // 0.33 x 0.3366 = 0.111078 is stored as 0.1111, and (1 + 0.1111) / 1.33 gives this price.
        EXPECT_NEAR(goods(goodsA).pjjj, 0.8354135338, 1e-10);
        // Without the stored amount the take-back must work it out at 2 places: 1.1111 - 0.11
        // leaves 1.0011.
        if (!c.amountKept) conn().exec("UPDATE qckcb SET qcje = NULL WHERE id = ?", {entry.id});
        session::JeDecimals = 2;
        // Posting 0 at 0 onto stock keeps the price, so after the edit the price shows the effect
        // of the take-back alone.
        const core::IdOutcome o = c.replace ? replaceStock(entry.id, w1, goodsA, 0, 0) : removeStock(entry.id);
        ASSERT_TRUE(o.ok()) << o.message;
        EXPECT_NEAR(goods(goodsA).dqsl, 1, 1e-12);
        EXPECT_NEAR(goods(goodsA).pjjj, c.pjjj, 1e-12);
        // The replacement row still occupies the pair, and the next case's add would be refused as
        // a duplicate.
        if (c.replace) { ASSERT_TRUE(removeStock(o.id).ok()); }
        // Puts the price back to exactly 1, so that each case blends from 1 at 1.
        conn().exec("UPDATE spxxb SET pjjj = 1 WHERE id = ?", {goodsA});
    }
}

TEST_F(OpeningTest, ASecondRowForAPairIsRefusedAndChangesNothing) {
    const core::IdOutcome first = addStock(w1, goodsA, 10, 7);
    ASSERT_TRUE(first.ok());
    const core::IdOutcome other = addStock(w2, goodsA, 5, 1);
    ASSERT_TRUE(other.ok());
    const QString before = stockState();

    const core::IdOutcome again = addStock(w1, goodsA, 1, 1);
    EXPECT_EQ(again.status, core::Status::Refused);
    EXPECT_EQ(again.message, kDuplicate);
    // Moving an entry onto a pair that has a row: the take-back is rolled back too.
    const core::IdOutcome moved = replaceStock(other.id, w1, goodsA, 5, 1);
    EXPECT_EQ(moved.message, kDuplicate);
    // One comparison covers both refusals, as the snapshot was taken before either.
    EXPECT_EQ(stockState(), before);
    // The same goods item in the other warehouse and another goods item are accepted.
    EXPECT_TRUE(addStock(w2, goodsB, 1, 1).ok());
}

// Taking 10 at 7 out of 20 at 6 leaves 10 at 5, and posting it again returns to 20 at 6.
TEST_F(OpeningTest, AnEditedEntryGetsANewIdAndAnUnchangedEditPostsTheSameStock) {
    const core::IdOutcome a = addStock(w1, goodsA, 10, 7);
    ASSERT_TRUE(addStock(w2, goodsA, 10, 5).ok());
    const GoodsStock before = goods(goodsA);
    const core::IdOutcome b = replaceStock(a.id, w1, goodsA, 10, 7);
    ASSERT_TRUE(b.ok());
    EXPECT_GT(b.id, a.id);
    EXPECT_EQ(conn().scalar("SELECT count(*) FROM qckcb WHERE id = ?", {a.id}).toInt(), 0);
    EXPECT_NEAR(goods(goodsA).dqsl, before.dqsl, 1e-9);
    EXPECT_NEAR(goods(goodsA).pjjj, before.pjjj, 1e-9);
}

TEST_F(OpeningTest, RowsAndGoodsGoneMeanwhileStopTheWriteWithoutChanges) {
    const core::IdOutcome a = addStock(w1, goodsA, 10, 7);
    const core::IdOutcome b = addStock(w1, goodsB, 2, 3);
    ASSERT_TRUE(a.ok() && b.ok());
    // Removes only the entry; its 10 stay in the goods total and the stock row. The snapshot is
    // therefore taken after this line.
    conn().exec("DELETE FROM qckcb WHERE id = ?", {a.id});
    const QString before = stockState();

    // Edit of a row another user deleted: the editor's message.
    const core::IdOutcome edit = replaceStock(a.id, w1, goodsA, 1, 1);
    EXPECT_EQ(edit.status, core::Status::Refused);
    EXPECT_EQ(edit.message, kWrong);
    // Delete of it: nothing, silently.
    const core::IdOutcome del = removeStock(a.id);
    EXPECT_EQ(del.status, core::Status::Refused);
    EXPECT_EQ(del.message, QString());
    EXPECT_EQ(stockState(), before);

    // A goods item or warehouse gone before the save.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {goodsC});
    EXPECT_EQ(addStock(w2, goodsC, 1, 1).message, QStringLiteral("请选择商品！"));
    EXPECT_EQ(addStock(w2 + 100, goodsA, 1, 1).message, QStringLiteral("请选择仓库！"));
    // The goods item of a stored row gone: the take-back refuses.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {goodsB});
    const QString without = stockState();
    // The new goods item exists, so the refusal comes from taking back the old one.
    EXPECT_EQ(replaceStock(b.id, w1, goodsA, 1, 1).message, kWrong);
    // A successful delete could have an empty message as well; the snapshot comparison is what
    // shows that nothing was written.
    EXPECT_EQ(removeStock(b.id).message, QString());
    EXPECT_EQ(stockState(), without);
}

TEST_F(OpeningTest, ATakeBackWithoutItsStockRowAddsTheRowSoThatR49Holds) {
    const core::IdOutcome a = addStock(w1, goodsA, 10, 7);
    const core::IdOutcome b = addStock(w2, goodsA, 4, 1);
    ASSERT_TRUE(a.ok() && b.ok());
    conn().exec("DELETE FROM ckglb_mx WHERE ckid = ? AND spid = ?", {w2, goodsA});
    conn().exec("UPDATE spxxb SET dqsl = 10 WHERE id = ?", {goodsA});  // as its stock rows say
    ASSERT_TRUE(removeStock(b.id).ok());
    // The new row starts from 0 and takes the whole 4 out. The total goes from 10 to 6, which
    // matches rows of 10 and -4.
    EXPECT_EQ(kcsl(w2, goodsA), std::optional<double>(-4));
    EXPECT_NEAR(goods(goodsA).dqsl, 6, 1e-9);
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());

    conn().exec("DELETE FROM ckglb_mx WHERE ckid = ? AND spid = ?", {w1, goodsA});
    conn().exec("UPDATE spxxb SET dqsl = -4 WHERE id = ?", {goodsA});
    ASSERT_TRUE(replaceStock(a.id, w1, goodsA, 3, 7).ok());
    // The take-back adds a row of -10 and the post brings it to -7. With -4 in the other warehouse
    // the total is -11.
    EXPECT_EQ(kcsl(w1, goodsA), std::optional<double>(-7));
    EXPECT_TRUE(goodsOffTheirStockRows().isEmpty());
}

TEST_F(OpeningTest, AStartedYearRefusesEveryWrite) {
    const core::IdOutcome a = addStock(w1, goodsA, 10, 7);
    ASSERT_TRUE(a.ok());
    // Set only after an entry exists, so that the edit and the delete have a real row and can be
    // refused for the started year alone.
    setStarted(true);
    const QString before = stockState();
    EXPECT_EQ(addStock(w2, goodsA, 1, 1).message, kLocked);
    EXPECT_EQ(replaceStock(a.id, w1, goodsA, 1, 1).message, kLocked);
    EXPECT_EQ(removeStock(a.id).message, kLocked);
    EXPECT_EQ(stockState(), before);
}

// Runs each write again and again, failing its first statement, then its second and so on, until a
// run completes without reaching the armed one.
TEST_F(OpeningTest, AFailureAtAnyStatementLeavesTheStockAsBefore) {
    // Some stock of both goods in both warehouses, and a row of each kind of write to act on.
    ASSERT_TRUE(addStock(w2, goodsA, 10, 5).ok());
    const core::IdOutcome edited = addStock(w1, goodsA, 4, 3);
    const core::IdOutcome deleted = addStock(w1, goodsB, 6, 2);
    ASSERT_TRUE(edited.ok() && deleted.ok());

    struct Write {
        const char* name;
        std::function<core::IdOutcome()> run;
        bool replaces = false;  // the edited row gets a new id
    };
    // The lambdas capture this by reference and read it when run, so the move acts on the row that
    // the edit before it created.
    qint64 editedId = edited.id;  // an edit gives the row a new id
    const Write writes[] = {
        {"add", [&] { return addStock(w2, goodsB, 3, 1.5); }},
        {"edit", [&] { return replaceStock(editedId, w1, goodsA, 9, 4); }, true},
        {"move", [&] { return replaceStock(editedId, w2, goodsC, 9, 4); }, true},
        {"delete", [&] { return removeStock(deleted.id); }},
    };
    for (const Write& w : writes) {
        // Taken anew for each write, because the one before ended with a successful run that
        // changed the stock.
        const QString before = stockState();
        int n = 1;
        for (;; ++n) {
            core::IdOutcome o;
            bool fired = false;
            {
                // Lives only in this block, so the queries of stockState and the other checks run
                // after it is gone. Whether it fired has to be read before the block ends.
                db::FailAt arm(n);
                o = w.run();
                fired = arm.fired();
            }
            // The write needed fewer than n statements and ran undisturbed, so it must succeed,
            // and this ends the loop.
            if (!fired) {
                ASSERT_TRUE(o.ok()) << w.name << ": " << o.message;
                if (w.replaces) editedId = o.id;
                break;
            }
            EXPECT_EQ(o.status, core::Status::Failed) << w.name << " statement " << n;
            EXPECT_TRUE(o.message.startsWith(QStringLiteral("操作失败！"))) << o.message;
            // Stops the test here, since further rounds would start from a changed stock and
            // report misleading differences.
            ASSERT_EQ(stockState(), before) << w.name << " statement " << n;
            ASSERT_TRUE(goodsOffTheirStockRows().isEmpty()) << w.name << " statement " << n;
        }
        // Ending with n at 6 or more means at least five rounds failed and were checked, so the
        // loop cannot pass without testing anything.
        EXPECT_GT(n, 5) << w.name;  // the write ran several statements
        EXPECT_NE(stockState(), before) << w.name;
        EXPECT_TRUE(goodsOffTheirStockRows().isEmpty()) << w.name;
    }
}
