// The counterpart and goods type-ahead: rows found, pop-up headers, the chosen goods read again.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/TypeAheadQuery.h"

namespace {

using namespace documents;

// Checks the searches behind the counterpart and goods boxes by running them on the fixture's
// database. A builder hands back an optional SqlQuery, empty when there is nothing to search;
// names() executes it and reduces the rows to a sorted list of names, so the tests do not depend
// on row order. The header test writes GridSet rows through layoutRow() before it asks for the
// pop-up headers, and the last test reads single goods and compares the price each document kind
// proposes.
class TypeAheadQueryTest : public enginetest::EngineTest {
protected:
    // The names (column 3) a query finds.
    QStringList names(const std::optional<SqlQuery>& q) {
        // A missing query is reported as a failure and ends in an empty list, so q is not
        // dereferenced below.
        EXPECT_TRUE(q);
        if (!q) return {};
        db::Recordset rs = conn().query(q->sql, q->params);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The four columns stand in the order of the pop-up headers: id, initials, code, name.
            EXPECT_EQ(rs.fieldCount(), 4);
            out << rs.value(3).toString();
        }
        // QString sorts by character code, not by pinyin, so expected lists are written in that
        // order: 北 (U+5317), 华 (U+534E), 恒 (U+6052).
        out.sort();
        return out;
    }
    // The caption goes into ColName and the field key into ColsSign; the headers are matched by
    // that key, not by the column number.
    void layoutRow(const QString& form, int cols, const QString& caption, const QString& key) {
        conn().exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Visible, Vis) "
                    "VALUES (?, 'VSFlexGrid1', ?, ?, ?, 1, 1)",
                    {form, cols, caption, key});
    }
};

TEST_F(TypeAheadQueryTest, CounterpartsOfTheKindsFilterByNameCodeOrInitials) {
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    EXPECT_FALSE(TypeAheadQuery::counterpart(cgrk, "   "));  // hides, no query
    // Neither name contains "hd"; both are found by their initials, although typed in lower case.
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, "hd")), QStringList({"华东供应公司", "恒达商行"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, " 东供 ")), QStringList({"华东供应公司"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, "gys0002")), QStringList({"恒达商行"}));
    // The suppliers' initials hold an h too, yet a sales issue finds the customer alone; the
    // borrowing kind below finds both sides.
    EXPECT_EQ(names(TypeAheadQuery::counterpart(djKind(KindCode::Xsck), "h")), QStringList({"北方客户"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpart(djKind(KindCode::Jr), "h")),
              QStringList({"北方客户", "华东供应公司", "恒达商行"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpart(djKind(KindCode::Scrk), "BM00")), QStringList({"生产部"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpartAll(cgrk)), QStringList({"华东供应公司", "恒达商行"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpartAll(djKind(KindCode::Jc))).size(), 3);
    // The same "h" finds partners for other kinds, so it is the kind that yields no query here.
    EXPECT_FALSE(TypeAheadQuery::counterpart(djKind(KindCode::Bsby), "h"));
}

TEST_F(TypeAheadQueryTest, QuotesAndPatternCharactersAreSearchedAsTyped) {
    const DjKind& cgrk = djKind(KindCode::Cgrk);
    addPartner(1, "GYS0100", "O'Brien 公司");
    addPartner(1, "GYS0101", "百分之100%纯");
    addPartner(1, "GYS0102", "下划_线");
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, "o'b")), QStringList({"O'Brien 公司"}));
    // Left unescaped, the typed % would act as a wildcard and bring back all the suppliers instead
    // of the one whose name holds it.
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, "%")), QStringList({"百分之100%纯"}));
    EXPECT_EQ(names(TypeAheadQuery::counterpart(cgrk, "_")), QStringList({"下划_线"}));
    EXPECT_EQ(TypeAheadQuery::containsPattern("a%b_c\\"), QString("%a\\%b\\_c\\\\%"));
}

TEST_F(TypeAheadQueryTest, GoodsByNameCodeOrInitialsInEitherCase) {
    EXPECT_FALSE(TypeAheadQuery::goods(""));
    EXPECT_EQ(names(TypeAheadQuery::goods("ls")), QStringList({"螺丝"}));
    EXPECT_EQ(names(TypeAheadQuery::goods("螺")), QStringList({"螺丝", "螺母"}));
    EXPECT_EQ(names(TypeAheadQuery::goods("sp000")).size(), 3);
    EXPECT_EQ(names(TypeAheadQuery::goodsAll()).size(), 3);
}

TEST_F(TypeAheadQueryTest, PopupHeadersFromTheLayoutSource) {
    // The partner lists' own layouts only, without their factory rows.
    conn().exec("DELETE FROM GridSet WHERE FormName IN ('frmjbxx_gysgl', 'frmjbxx_khgl')");
    layoutRow("frmjbxx_gysgl", 0, "行号", "hh");
    layoutRow("frmjbxx_gysgl", 1, "供应商编号", "dwbh");
    layoutRow("frmjbxx_gysgl", 2, "供应商名称", "dwmc");
    layoutRow("frmjbxx_gysgl", 3, "拼音", "pysz");
    // The initials sit in layout column 3 but come second: the order of the headers is fixed by
    // the query's columns.
    EXPECT_EQ(TypeAheadQuery::counterpartHeaders(conn(), djKind(KindCode::Cgrk)),
              QStringList({"id", "拼音", "供应商编号", "供应商名称"}));
    // Any trading partner: fixed code and name headers over the supplier layout.
    EXPECT_EQ(TypeAheadQuery::counterpartHeaders(conn(), djKind(KindCode::Jrhc)),
              QStringList({"id", "拼音", "单位编号", "单位名称"}));
    // No layout rows: every header empty, "id" included.
    EXPECT_EQ(TypeAheadQuery::counterpartHeaders(conn(), djKind(KindCode::Xsck)), QStringList({"", "", "", ""}));
    // The department list's factory layout.
    EXPECT_EQ(TypeAheadQuery::counterpartHeaders(conn(), djKind(KindCode::Lyck)),
              QStringList({"id", "拼音首字", "部门编号", "部门名称"}));
    // A layout without a key leaves that header empty.
    conn().exec("DELETE FROM GridSet WHERE FormName = 'frmjbxx_spgl'");
    layoutRow("frmjbxx_spgl", 1, "货品编号", "spbh");
    EXPECT_EQ(TypeAheadQuery::goodsHeaders(conn()), QStringList({"id", "", "货品编号", ""}));
    // Renaming the table makes the layout read itself fail. That keeps the fixed "id", unlike a
    // layout that is read but has no rows.
    conn().exec("ALTER TABLE GridSet RENAME TO GridSet_away");
    EXPECT_EQ(TypeAheadQuery::goodsHeaders(conn()), QStringList({"id", "", "", ""}));
}

TEST_F(TypeAheadQueryTest, TheChosenGoodsReadAgainWithTheKindsDefaultPrice) {
    const auto a = TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Cgrk), m().goodsA);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->spdw, QString("个"));
    EXPECT_EQ(a->ggxh, QString("M6"));
    EXPECT_EQ(a->price, 5.0);  // ysrkj
    // The same goods give 5 on a purchase receipt and 8 on a sales issue, because the kind picks
    // the price column.
    EXPECT_EQ(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Xsck), m().goodsA)->price, 8.0);  // ysckj
    // A stored price of 0 is a price; a Null one is none.
    EXPECT_EQ(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Cgrk), m().goodsC)->price, 0.0);
    // An empty optional never equals 0.0, so this case and the one above keep "no price" apart
    // from "price 0".
    EXPECT_FALSE(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Cgrk), m().goodsB)->price);
    EXPECT_EQ(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Xsck), m().goodsC)->price, 1.5);
    // Goods A has both prices, but this kind takes neither as its default.
    EXPECT_FALSE(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Ckdb), m().goodsA)->price);
    // Here the outer optional is the empty one: an unknown id gives no goods at all.
    EXPECT_FALSE(TypeAheadQuery::chooseGoods(conn(), djKind(KindCode::Cgrk), 999));
}

}  // namespace
