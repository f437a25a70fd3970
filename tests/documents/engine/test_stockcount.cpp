// Stock counts: goods found by their code, the book quantity of the count's own warehouse read
// when a line is entered, the difference and its value, and a save that posts nothing.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/CountLines.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/GoodsLookup.h"

namespace {

using namespace documents;

const DjKind& kcpd() { return djKind(KindCode::Kcpd); }

using GoodsLookupTest = enginetest::EngineTest;

TEST_F(GoodsLookupTest, FindsGoodsByTheTrimmedCodeAsTheDatabaseComparesText) {
    conn().exec("UPDATE spxxb SET pjjj = 4.5, spdw = NULL WHERE id = ?", {m().goodsB});
    const qint64 quoted = addGoods("SP'9", "引号货", "YHH", 2.0, 3.0);
    struct Case {
        const char* typed;
        CodeLookup::Status status;
        qint64 id;
    };
    const Case cases[] = {
        {"SP0001", CodeLookup::Status::Found, m().goodsA},
        {"  sp0002 ", CodeLookup::Status::Found, m().goodsB},
        {"SP'9", CodeLookup::Status::Found, quoted},
        {"SP000", CodeLookup::Status::NotFound, 0},   // the whole code, no part of it
        {"SP%", CodeLookup::Status::NotFound, 0},     // no wildcard
        {"螺丝", CodeLookup::Status::NotFound, 0},    // a name is no code
        {"   ", CodeLookup::Status::Blank, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CodeLookup r = GoodsLookup::byCode(conn(), c.typed);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.code, QString(c.typed).trimmed());
        EXPECT_EQ(r.found() ? r.goods->id : 0, c.id);
        EXPECT_EQ(r.message, c.status == CodeLookup::Status::NotFound ? QString("不存在该货品编号，请重新输入！") : QString());
    }
    const CodeLookup b = GoodsLookup::byCode(conn(), "sp0002");
    EXPECT_EQ(b.goods->spbh, QString("SP0002"));
    EXPECT_EQ(b.goods->spmc, QString("螺母"));
    EXPECT_FALSE(b.goods->spdw);  // Null: the editor keeps its unit
    EXPECT_EQ(b.goods->ggxh, QString("M6"));
    EXPECT_EQ(b.goods->pjjj, 4.5);
    EXPECT_FALSE(b.goods->ysrkj);
    const CodeLookup a = GoodsLookup::byCode(conn(), "SP0001");
    EXPECT_EQ(a.goods->spdw, QString("个"));
    EXPECT_EQ(a.goods->ysrkj, 5.0);
    EXPECT_EQ(a.goods->ysckj, 8.0);
}

TEST_F(GoodsLookupTest, AReadThatFailsIsACodeNotFoundAndKeepsTheBookQuantityUnknown) {
    conn().exec("ALTER TABLE spxxb RENAME TO spxxb_away");
    const CodeLookup r = GoodsLookup::byCode(conn(), "SP0001");
    EXPECT_EQ(r.status, CodeLookup::Status::NotFound);
    EXPECT_EQ(r.message, QString("不存在该货品编号，请重新输入！"));
    conn().exec("ALTER TABLE spxxb_away RENAME TO spxxb");
    setStock(m().warehouse1, m().goodsA, 7.25);
    EXPECT_EQ(GoodsLookup::bookQuantity(conn(), m().warehouse1, m().goodsA), 7.25);
    EXPECT_EQ(GoodsLookup::bookQuantity(conn(), m().warehouse2, m().goodsA), 0.0);  // no row
    EXPECT_EQ(GoodsLookup::bookQuantity(conn(), 0, m().goodsA), 0.0);  // "新增仓库..." holds 0
    conn().exec("ALTER TABLE ckglb_mx RENAME TO ckglb_mx_away");
    EXPECT_FALSE(GoodsLookup::bookQuantity(conn(), m().warehouse1, m().goodsA));
}

using CountLinesTest = enginetest::EngineTest;

TEST_F(CountLinesTest, DifferenceAmountAndTotal) {
    struct Case {
        double zmsl, pdsl, dj;
        double yksl, je;
    };
    const Case cases[] = {
        {10, 8, 2.5, -2, -5},        // a shortage is negative
        {3, 4.5, 1.2, 1.5, 1.8},     // a surplus positive
        {7, 7, 9.99, 0, 0},
        {0, 2, 0.333, 2, 0.67},      // the amount rounded as shown
        {1234.5, 1234.5, 1, 0, 0},
    };
    QVector<DocLine> lines;
    double total = 0;
    for (const Case& c : cases) {
        DocLine l;
        l.zmsl = c.zmsl;
        l.pdsl = c.pdsl;
        l.dj = c.dj;
        EXPECT_DOUBLE_EQ(CountLines::difference(l, 2), c.yksl) << c.zmsl << " " << c.pdsl;
        EXPECT_DOUBLE_EQ(CountLines::amount(l, 2), c.je) << c.zmsl << " " << c.pdsl;
        EXPECT_DOUBLE_EQ(lineAmount(kcpd().lines(), l, 2), c.je);
        lines << l;
        total += c.je;
    }
    EXPECT_DOUBLE_EQ(CountLines::total(lines, 2), total);
    EXPECT_DOUBLE_EQ(setTotal(kcpd().lines(), lines, 2), total);
    EXPECT_DOUBLE_EQ(CountLines::total({}, 2), 0);
    EXPECT_EQ(kcpd().lines().totalLabel, QString("盈亏金额："));
}

TEST_F(CountLinesTest, ACodeTakenIntoALine) {
    conn().exec("UPDATE spxxb SET pjjj = 4.567 WHERE id = ?", {m().goodsA});
    conn().exec("UPDATE spxxb SET pjjj = 0, spdw = NULL WHERE id = ?", {m().goodsB});
    DocLine l;
    l.zmsl = 3;
    CodeLookup r = CountLines::takeCode(conn(), " SP0001 ", l, 2);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(l.spid, m().goodsA);
    EXPECT_EQ(l.spbh, QString("SP0001"));
    EXPECT_EQ(l.spmc, QString("螺丝"));
    EXPECT_EQ(l.spdw, QString("个"));
    EXPECT_DOUBLE_EQ(l.dj, 4.57);  // pjjj as shown

    // The same item again keeps a price typed for it.
    l.dj = 9;
    CountLines::takeCode(conn(), "sp0001", l, 2);
    EXPECT_DOUBLE_EQ(l.dj, 9);
    EXPECT_EQ(l.spbh, QString("sp0001"));  // the code as typed
    // Another item whose pjjj is 0 and spdw Null keeps price and unit.
    CountLines::takeCode(conn(), "SP0002", l, 2);
    EXPECT_EQ(l.spid, m().goodsB);
    EXPECT_EQ(l.spmc, QString("螺母"));
    EXPECT_EQ(l.spdw, QString("个"));
    EXPECT_DOUBLE_EQ(l.dj, 9);

    // A code not found resets the line; the book quantity stays.
    l.pdsl = 5;
    l.bz = "备注";
    r = CountLines::takeCode(conn(), "NOPE", l, 2);
    EXPECT_EQ(r.message, QString("不存在该货品编号，请重新输入！"));
    EXPECT_FALSE(l.spid);
    EXPECT_TRUE(l.spbh.isEmpty() && l.spmc.isEmpty() && l.spdw.isEmpty() && l.bz.isEmpty());
    EXPECT_DOUBLE_EQ(l.pdsl, 0);
    EXPECT_DOUBLE_EQ(l.dj, 0);
    EXPECT_DOUBLE_EQ(l.zmsl, 3);

    // A blank field clears only the code.
    CountLines::takeCode(conn(), "SP0003", l, 2);
    CountLines::takeCode(conn(), "  ", l, 2);
    EXPECT_TRUE(l.spbh.isEmpty());
    EXPECT_EQ(l.spid, m().goodsC);
    EXPECT_EQ(l.spmc, QString("垫片"));
}

// The book quantity is the stock of the count's own warehouse when the line is entered.
TEST_F(CountLinesTest, TheBookQuantityIsReadFromTheCountsWarehouseWhenTheLineIsEntered) {
    setStock(m().warehouse1, m().goodsA, 12.345);
    setStock(m().warehouse2, m().goodsA, 4);
    DocLine l = line(m().goodsA, 0, 2);
    ASSERT_TRUE(CountLines::readBook(conn(), m().warehouse1, l, 2));
    EXPECT_DOUBLE_EQ(l.zmsl, 12.35);
    l.pdsl = 10;
    Document d = document(kcpd(), "KCPD-1", {l});
    const core::OutcomeOf<DocSaved> o = save(kcpd(), Mode::Add, d);
    ASSERT_TRUE(o.ok()) << o.message;
    // Stock moved after the line was entered does not change it.
    setStock(m().warehouse1, m().goodsA, 99);
    const LoadResult r = DocumentStore::load(conn(), kcpd(), o.id);
    EXPECT_DOUBLE_EQ(r.document.lines()[0].zmsl, 12.35);
    EXPECT_DOUBLE_EQ(r.document.lines()[0].pdsl, 10);

    // A change of the count's warehouse reads every line again for the new one.
    QVector<DocLine> lines{l, line(m().goodsB, 0, 1)};
    EXPECT_EQ(CountLines::rereadBooks(conn(), m().warehouse2, lines, 2), 0);
    EXPECT_DOUBLE_EQ(lines[0].zmsl, 4);
    EXPECT_DOUBLE_EQ(lines[1].zmsl, 0);
    DocLine none;
    EXPECT_FALSE(CountLines::readBook(conn(), m().warehouse1, none, 2));
}

TEST_F(CountLinesTest, SavingEditingAndDeletingACountChangeNoStockAndStoreItsTotal) {
    setGoods(m().goodsA, 10, 5);
    setStock(m().warehouse1, m().goodsA, 10);
    const auto stock = [&] { return std::make_tuple(goods(m().goodsA), goods(m().goodsB), kcsl(m().warehouse1, m().goodsA), count("ckglb_mx")); };
    const auto before = stock();
    DocLine a = line(m().goodsA, 0, 2.5);
    a.zmsl = 10;
    a.pdsl = 8;
    DocLine b = line(m().goodsB, 0, 1.25);
    b.pdsl = 4;
    const core::OutcomeOf<DocSaved> o = save(kcpd(), Mode::Add, document(kcpd(), "KCPD-1", {a, b}));
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(stock(), before);
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT hjje FROM pdb WHERE id = ?", {o.id}).toDouble(), 0);  // -5 + 5
    db::Recordset rs = conn().query("SELECT spid, zmsl, pdsl, dj FROM pdb_mx WHERE pdbid = ? ORDER BY id", {o.id});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.value("zmsl").toDouble(), 10);
    EXPECT_DOUBLE_EQ(rs.value("pdsl").toDouble(), 8);
    EXPECT_DOUBLE_EQ(rs.value("dj").toDouble(), 2.5);

    Document edit = DocumentStore::load(conn(), kcpd(), o.id).document;
    edit.lineSets[0].removeLast();
    edit.header.totals.clear();  // the total follows the lines
    ASSERT_TRUE(save(kcpd(), Mode::Edit, edit).ok());
    EXPECT_EQ(count("pdb_mx", "pdbid = ?", {o.id}), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT hjje FROM pdb WHERE id = ?", {o.id}).toDouble(), -5);
    EXPECT_EQ(stock(), before);
    ASSERT_TRUE(remove(kcpd(), o.id).ok());
    EXPECT_EQ(count("pdb") + count("pdb_mx"), 0);
    EXPECT_EQ(stock(), before);
}

}  // namespace
