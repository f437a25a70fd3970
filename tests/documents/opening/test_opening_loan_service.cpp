/*
 * Tests the rules of the loan service without windows: the check of the typed form, one row for
 * each goods item and direction, edits, deletes and the refusal once the year is started. The
 * helpers build an entry and run it in its own write transaction, and rows() then gives the whole
 * table as one text to compare. Refusals are told apart by their message, and a failing database
 * has a status of its own. Loans are compared against the stock tables too, since they must not
 * move any goods.
 */
#include <gtest/gtest.h>

#include "db/Statement.h"
#include "documents/opening/OpeningTestSupport.h"

using namespace openingtest;
using documents::opening::OpeningLoanForm;

namespace {

class OpeningLoanTest : public OpeningTest {
protected:
    core::IdOutcome add(qint64 spid, const QString& type, double sl, std::optional<double> dj,
                       const QString& bz = {}) const {
        // The number is worked out from the word, so the two forms of the direction in an entry
        // cannot disagree.
        const OpeningLoanEntry e{spid, OpeningLoanService::lxOf(type), sl, dj, bz, type};
        return write([&](db::Transaction& tx) { return OpeningLoanService::add(tx, e); });
    }
    core::IdOutcome update(qint64 id, qint64 spid, const QString& type, double sl,
                          std::optional<double> dj) const {
        // No remark is passed, so an update through this helper stores an empty one.
        const OpeningLoanEntry e{spid, OpeningLoanService::lxOf(type), sl, dj, {}, type};
        return write([&](db::Transaction& tx) { return OpeningLoanService::update(tx, id, e); });
    }
    // Null is written out as NULL, which keeps a price that was never given apart from an empty
    // text. A row reads id, goods, direction, quantity, price, remark.
    QString rows() const {
        QStringList out;
        db::Recordset rs = conn().query("SELECT id, spid, lx, sl, dj, bz FROM qcjhb ORDER BY id");
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.value(i).isNull() ? QString("NULL") : rs.value(i).toString());
            out << cells.join(',');
        }
        return out.join(';');
    }
};

}  // namespace

TEST(OpeningLoanType, BorrowedIsZeroAndAnythingElseOne) {
    EXPECT_EQ(OpeningLoanService::lxOf(QStringLiteral("借入")), 0);
    EXPECT_EQ(OpeningLoanService::lxOf(QStringLiteral("借出")), 1);
    // An empty type counts as lent.
    EXPECT_EQ(OpeningLoanService::lxOf(QString()), 1);
}

TEST_F(OpeningLoanTest, TheChecksRefuseAnUnchosenGoodsItemAndAQuantityThatIsNoNumber) {
    struct Case {
        OpeningLoanForm form;
        const char* message;
        const char* focus;
    };
    // The form carries the goods id as text beside the shown name, and both must be filled. The
    // first two cases leave out one of them each.
    const QString a = QString::number(goodsA);
    // An empty message means the form is accepted. A negative or zero quantity passes, and so does
    // a price of "abc"; a quantity must merely be a number, which "." is not.
    const Case cases[] = {
        {{"", a, "1", "1", "借出", ""}, "请选择货品！", "txtspmc"},
        {{"螺丝", "", "1", "1", "借出", ""}, "请选择货品！", "txtspmc"},
        {{"螺丝", a, "", "1", "借出", ""}, "请正确填写数量！", "txtsl"},
        {{"螺丝", a, ".", "1", "借出", ""}, "请正确填写数量！", "txtsl"},
        {{"螺丝", a, "-5", "", "借出", ""}, "", ""},
        {{"螺丝", a, "0", "abc", "借入", ""}, "", ""},
    };
    for (const Case& c : cases) {
        // Without a target the form is checked and nothing is handed back.
        const core::IdOutcome o = OpeningLoanService::check(c.form, nullptr);
        EXPECT_EQ(o.message, QString(c.message)) << c.form.goodsText << "/" << c.form.sl;
        EXPECT_EQ(o.focus, QString(c.focus));
    }
    OpeningLoanEntry e;
    ASSERT_TRUE(OpeningLoanService::check({"螺丝", a, "1,234.50", "", "借入", "  备注 "}, &e).ok());
    // The thousands separator is dropped on reading, so 1,234.50 becomes 1234.5.
    EXPECT_EQ(e.sl, 1234.5);
    EXPECT_EQ(e.dj, std::nullopt);  // an empty price stores nothing
    EXPECT_EQ(e.lx, 0);
    // The blanks around the remark are cut off.
    EXPECT_EQ(e.bz, QStringLiteral("备注"));
}

TEST_F(OpeningLoanTest, OneRowPerGoodsItemAndDirectionPostingNothing) {
    ASSERT_TRUE(add(goodsA, "借出", 2, 1.5, "外借").ok());
    const core::IdOutcome twice = add(goodsA, "借出", 9, 9);
    // Refused means a rule said no, unlike Failed, which the database error test below expects.
    EXPECT_EQ(twice.status, core::Status::Refused);
    EXPECT_EQ(twice.message, QStringLiteral("已存在该货品的借出记录，请直接修改！"));
    // The same goods item is accepted in the other direction, since the pair of both is what may
    // occur once.
    const core::IdOutcome borrowed = add(goodsA, "借入", 3, std::nullopt);
    ASSERT_TRUE(borrowed.ok());
    EXPECT_EQ(add(goodsA, "借入", 1, 1).message, QStringLiteral("已存在该货品的借入记录，请直接修改！"));
    // The ids 1 and 2 follow each other, and the refused attempts left no row. The second row ends
    // in a comma because its remark is empty, not null.
    EXPECT_EQ(rows(), QString("1,%1,1,2,1.5,外借;2,%1,0,3,NULL,").arg(goodsA));
    // No stock moves.
    EXPECT_EQ(count("ckglb_mx"), 0);
    EXPECT_EQ(goods(goodsA), (GoodsStock{0, 0}));
}

TEST_F(OpeningLoanTest, AnEditIsRefusedOntoAnotherRowsPairAndWritesAnEmptiedPrice) {
    const core::IdOutcome lent = add(goodsA, "借出", 2, 1.5);
    const core::IdOutcome other = add(goodsB, "借入", 1, 4);
    ASSERT_TRUE(lent.ok() && other.ok());
    const QString before = rows();
    // The lent row would turn into 螺母 borrowed, a pair the other row already holds.
    EXPECT_EQ(update(lent.id, goodsB, "借入", 2, 1.5).message,
              QStringLiteral("已存在该货品的借入记录，请直接修改！"));
    EXPECT_EQ(rows(), before);
    // Its own pair is no duplicate; the emptied price is stored as Null, not kept.
    ASSERT_TRUE(update(lent.id, goodsA, "借出", 5, std::nullopt).ok());
    EXPECT_EQ(rows(), QString("%1,%2,1,5,NULL,;%3,%4,0,1,4,").arg(lent.id).arg(goodsA).arg(other.id).arg(goodsB));
    // A row deleted meanwhile.
    ASSERT_TRUE(write([&](db::Transaction& tx) { return OpeningLoanService::remove(tx, lent.id); }).ok());
    // The id no longer exists, so the update reports an error instead of passing over zero changed
    // rows.
    EXPECT_EQ(update(lent.id, goodsA, "借出", 1, 1).message, QStringLiteral("操作有误，请关闭后重新操作！"));
    // A goods item deleted meanwhile.
    conn().exec("DELETE FROM spxxb WHERE id = ?", {goodsC});
    // The entry still carries an id, but the goods item behind it is gone, and the answer is the
    // same as for no choice at all.
    EXPECT_EQ(add(goodsC, "借出", 1, 1).message, QStringLiteral("请选择货品！"));
}

TEST_F(OpeningLoanTest, AStartedYearRefusesEveryWriteAndAFailedWriteLeavesTheTable) {
    const core::IdOutcome lent = add(goodsA, "借出", 2, 1.5);
    ASSERT_TRUE(lent.ok());
    const QString before = rows();
    // Each round lets a later database step fail. When the armed failure does not fire, the write
    // had fewer steps than n and went through, so the loop ends.
    for (int n = 1; n <= 6; ++n) {
        db::FailAt arm(n);
        const core::IdOutcome o = add(goodsB, "借入", 1, 1);
        if (!arm.fired()) break;
        EXPECT_EQ(o.status, core::Status::Failed) << n;
        // Compared after each failure, so a row written before the failing step must have been
        // undone.
        EXPECT_EQ(rows(), before) << n;
    }
    // The session flag is still 0 here, so the refusals come from the state stored in the
    // database.
    setStarted(true);
    const QString locked = QStringLiteral("系统已经启用，期初数据不允许修改！");
    // Uses 垫片, because the round that was not interrupted above may have stored 螺母 as borrowed
    // already.
    EXPECT_EQ(add(goodsC, "借入", 1, 1).message, locked);
    EXPECT_EQ(update(lent.id, goodsA, "借出", 1, 1).message, locked);
    EXPECT_EQ(write([&](db::Transaction& tx) { return OpeningLoanService::remove(tx, lent.id); }).message, locked);
}
