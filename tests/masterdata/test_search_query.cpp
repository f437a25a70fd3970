/*
 * Checks how a search condition and a keyword become SQL, first against seeded warehouses and then
 * as plain statement text for each list. The path under test starts at the stored grid layout,
 * which searchColumns reduces to the columns on offer; buildSearchQuery or buildLiveQuery then
 * combines these with the list's search source into a statement and its bound parameters, or
 * returns nothing. The fixture's helpers wrap these steps and run the result, so most tests
 * compare sorted warehouse names.
 */
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "core/Session.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SearchQuery.h"
#include "support/TestEnv.h"

using namespace masterdata;

namespace {

class SearchQueryTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        conn().exec("DELETE FROM GridSet WHERE FormName = 'frmjbxx_ckgl'");
        layout(0, "序号", "hh", "", 1, 1);
        layout(1, "ID", "id", "id", 1, 0);  // hidden by the user
        layout(2, "仓库编号", "ckbh", "ckbh", 1, 1);
        layout(3, "仓库名称", "ckmc", "ckmc", 1, 1);
        layout(4, "拼音首字", "pysz", "pysz", 1, 1);
        layout(5, "备注", "bz", "bz", 0, 1);  // not offered at all
        // Each row serves a case: a quote in the name, a percent sign in the name, a plain row,
        // and lower-case initials for matching without regard to case.
        for (const auto& [bh, mc, py] : std::vector<std::tuple<QString, QString, QString>>{
                 {"CK0001", "O'Brien 仓", "OBC"},
                 {"CK0002", "五折50%区", "WZ50Q"},
                 {"CK0003", "普通库", "PTK"},
                 {"CK0004", "ob_store", "obs"}})
            conn().exec("INSERT INTO ckglb (ckbh, ckmc, pysz) VALUES (?, ?, ?)", {bh, mc, py});
    }
    db::Connection conn() { return db::Connection::open(yearDb()); }
    // Adds one column to the warehouse layout. An empty field is stored as NULL, and a column is
    // offered only if both visible and vis are 1.
    void layout(int col, const QString& cap, const QString& key, const QString& field, int visible,
                int vis) {
        conn().exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, "
                    "Visible, Vis) VALUES ('frmjbxx_ckgl', 'VSFlexGrid1', ?, ?, ?, ?, ?, ?)",
                    {col, cap, key, field.isEmpty() ? QVariant() : QVariant(field), visible, vis});
    }
    static const SearchSource& source(const char* form) {
        const MasterKindDef* k = kindByListForm(form);
        EXPECT_NE(k, nullptr) << form;
        return k->search;
    }
    const SearchSource& src() { return source("frmjbxx_ckgl"); }
    QVector<SearchColumn> columns(const QString& grid) {
        db::Connection c = conn();
        return searchColumns(c, src(), "frmjbxx_ckgl", grid);
    }
    // No query and a query without rows both give an empty list, so a test that must tell them
    // apart checks has_value itself. A statement that fails to run is reported with its SQL.
    QStringList names(const std::optional<ListQuery>& q) {
        QStringList out;
        if (!q) return out;
        auto rs = db::ExecSql(session::yearDbPath(), q->sql, q->params);
        EXPECT_TRUE(rs.has_value()) << q->sql;
        if (!rs) return out;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out << rs->text("ckmc");
        out.sort();
        return out;
    }
};

TEST_F(SearchQueryTest, OffersTheVisibleShownColumnsButTheRowNumber) {
    const auto cols = columns("vsflexgrid1");  // grid name without regard to case
    QStringList caps;
    for (const auto& c : cols) caps << c.caption;
    EXPECT_EQ(caps, QStringList({"仓库编号", "仓库名称", "拼音首字"}));
}

TEST_F(SearchQueryTest, KeywordsAreFoundAsTypedWhateverTheirQuotes) {
    const auto cols = columns("VSFlexGrid1");
    struct Case {
        QString condition, keyword;
        QStringList found;
    };
    // The button search matches anywhere in a column. Under 全部, "ob" misses the name O'Brien 仓
    // because of the quote but finds that row by its initials OBC, and "0003" finds 普通库 by its
    // number CK0003. The keyword "  50% " is trimmed and bound as %50%%, and an empty one becomes
    // %%, which matches every row.
    const QVector<Case> cases{
        {"仓库名称", "o'brien", {"O'Brien 仓"}},
        {"仓库名称", "  50% ", {"五折50%区"}},
        {"仓库名称", "'; DROP TABLE ckglb; --", {}},
        {"仓库名称", "", {"O'Brien 仓", "ob_store", "五折50%区", "普通库"}},
        {"全部", "ob", {"O'Brien 仓", "ob_store"}},  // name or pinyin
        {"全部", "0003", {"普通库"}},
        {"仓库编号", "CK000", {"O'Brien 仓", "ob_store", "五折50%区", "普通库"}},
        {"拼音首字", "b", {"O'Brien 仓", "ob_store"}},
    };
    for (const auto& c : cases) {
        auto q = buildSearchQuery(src(), cols, c.condition, c.keyword);
        ASSERT_TRUE(q.has_value()) << c.condition;
        // Without this check the loop below would pass on an empty parameter list. Under 全部 there
        // is one parameter per column, all with the same value.
        ASSERT_FALSE(q->params.isEmpty());
        for (const QVariant& p : q->params)
            EXPECT_EQ(p.toString(), "%" + c.keyword.trimmed() + "%");  // bound, never SQL text
        EXPECT_EQ(names(q), c.found) << c.condition << " / " << c.keyword;
    }
    // All four rows are still there, so the keyword holding a DROP TABLE was only compared as
    // text.
    EXPECT_EQ(db::ExecSql(session::yearDbPath(), "SELECT count(*) AS n FROM ckglb")->value("n").toInt(), 4);
}

// 备注 has visible 0 and ID has vis 0, so neither is in cols; a caption that is not found there
// gives no query rather than an unfiltered one.
TEST_F(SearchQueryTest, UnknownOrHiddenCaptionRunsNothing) {
    const auto cols = columns("VSFlexGrid1");
    EXPECT_FALSE(buildSearchQuery(src(), cols, "备注", "x").has_value());
    EXPECT_FALSE(buildSearchQuery(src(), cols, "ID", "1").has_value());
}

// With no columns there is nothing to compare the keyword with. The result must still be a
// statement that runs and finds no rows, even though an empty keyword otherwise matches
// everything.
TEST_F(SearchQueryTest, AllWithoutSearchableColumnsMatchesNothing) {
    auto q = buildSearchQuery(src(), {}, kAllConditions, "");
    ASSERT_TRUE(q.has_value());
    EXPECT_TRUE(names(q).isEmpty());
}

TEST_F(SearchQueryTest, LiveFilterRunsOnlyUnderThePinyinCaption) {
    const auto cols = columns("VSFlexGrid1");
    EXPECT_FALSE(buildLiveQuery(src(), cols, "仓库名称", "o").has_value());
    EXPECT_EQ(names(buildLiveQuery(src(), cols, "拼音首字", "OB")),
              QStringList({"O'Brien 仓", "ob_store"}));  // begins with, any case
    // The live pattern is b%, so OBC and obs do not match, while the button search with %b% finds
    // both.
    EXPECT_EQ(names(buildLiveQuery(src(), cols, "拼音首字", "b")), QStringList());
    EXPECT_EQ(names(buildLiveQuery(src(), cols, "拼音首字", "")).size(), 4);
    // The unit list's source has no live filter, so even the pinyin caption gives no query.
    EXPECT_FALSE(
        buildLiveQuery(source("frmjbxx_qtgl_spdw"), cols, "拼音首字", "o").has_value());
}

TEST_F(SearchQueryTest, PartnerSearchKeepsItsKindAndOrder) {
    const SearchSource* s = &source("frmjbxx_khgl");
    // A search column is its caption, its layout key and the SQL name to compare. The fixed dwlx
    // conditions are joined to it with AND, so a keyword can narrow the customers but never bring
    // in another kind.
    auto q = buildSearchQuery(*s, {{"名称", "dwmc", "wldwb.dwmc"}}, "名称", "x");
    ASSERT_TRUE(q.has_value());
    EXPECT_TRUE(q->sql.endsWith("WHERE wldwb.dwlx=2 AND wldwb_lb.dwlx=2 AND wldwb.dwmc LIKE ? "
                                "ORDER BY lbkey"))
        << q->sql;
    // Running the statement shows that the joined tables and the sort column exist in the
    // database; the rows found do not matter.
    EXPECT_TRUE(db::ExecSql(session::yearDbPath(), q->sql, q->params).has_value());
}

TEST_F(SearchQueryTest, LayoutFieldsThatAreNotColumnNamesAreNotSearched) {
    // Only the keyword can be bound; the field name becomes part of the SQL text. This one would
    // close the bracket and add a condition that is always true, so searchColumns has to drop the
    // row.
    layout(6, "坏的", "bad", "ckmc) OR (1=1", 1, 1);
    const auto cols = columns("VSFlexGrid1");
    for (const auto& c : cols) EXPECT_NE(c.caption, QString("坏的"));
}

// The sources of the master-data search, one per list, and the department picker's: the
// statements each condition and the live filter run, as the lists' search is specified.
TEST(SearchSourcesTest, EachListSearchesItsOwnRecords) {
    // Statements are compared character by character, so spacing and column order count here.
    const QString goods = "SELECT spxxb.*, spxxb_lb.ntext,spxxb_lb.nkey FROM spxxb INNER JOIN "
                          "spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey WHERE ";
    const QString partners = "SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN "
                             "wldwb_lb ON wldwb.lbkey = wldwb_lb.nkey WHERE ";
    struct Case {
        QString form;
        QString keywordSql, liveSql;  // liveSql empty: no live filter
        QStringList leftOut;
    };
    const QVector<Case> cases{
        {"frmjbxx_ckgl", "SELECT * FROM ckglb WHERE t.c LIKE ?",
         "SELECT * FROM ckglb WHERE ckglb.pysz LIKE ?", {"hh"}},
        {"frmjbxx_yggl", "SELECT * FROM ygxxb WHERE t.c LIKE ?",
         "SELECT * FROM ygxxb WHERE ygxxb.pysz LIKE ?", {"hh"}},
        {"frmjbxx_bmgl", "SELECT * FROM bmxxb WHERE t.c LIKE ?",
         "SELECT * FROM bmxxb WHERE bmxxb.pysz LIKE ?", {"hh"}},
        {"frmjbxx_qtgl_spdw", "SELECT * FROM fz_dwb WHERE t.c LIKE ?", "", {"hh"}},
        {"frmjbxx_spgl", goods + "t.c LIKE ? ORDER BY lbkey",
         goods + "spxxb.pysz LIKE ? ORDER BY lbkey",
         {"hh", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj", "sslb"}},
        {"frmjbxx_gysgl", partners + "wldwb.dwlx=1 AND wldwb_lb.dwlx=1 AND t.c LIKE ? ORDER BY lbkey",
         partners + "wldwb.dwlx=1 AND wldwb_lb.dwlx=1 AND wldwb.pysz LIKE ? ORDER BY lbkey",
         {"hh", "qkje", "sslb"}},
        {"frmjbxx_khgl", partners + "wldwb.dwlx=2 AND wldwb_lb.dwlx=2 AND t.c LIKE ? ORDER BY lbkey",
         partners + "wldwb.dwlx=2 AND wldwb_lb.dwlx=2 AND wldwb.pysz LIKE ? ORDER BY lbkey",
         {"hh", "qkje", "sslb"}},
    };
    // The statements in this test are never run, so the made-up table t is enough. It also shows
    // where a name comes from: the keyword search uses the given t.c, while the live filter
    // ignores t.pysz and uses the list's own column, such as ckglb.pysz.
    const QVector<SearchColumn> cols{{"名称", "mc", "t.c"}, {"拼音", "pysz", "t.pysz"}};
    for (const auto& c : cases) {
        const MasterKindDef* k = kindByListForm(c.form.toUpper());  // without regard to case
        ASSERT_NE(k, nullptr) << c.form;
        auto q = buildSearchQuery(k->search, cols, "名称", " ab ");
        ASSERT_TRUE(q.has_value()) << c.form;
        EXPECT_EQ(q->sql, c.keywordSql);
        EXPECT_EQ(q->params, QVariantList{"%ab%"});
        // The keyword is trimmed here too, but gets a percent sign only at its end: " ab " becomes
        // ab%.
        auto live = buildLiveQuery(k->search, cols, "拼音", " ab ");
        EXPECT_EQ(live.has_value(), !c.liveSql.isEmpty()) << c.form;
        if (live) {
            EXPECT_EQ(live->sql, c.liveSql);
            EXPECT_EQ(live->params, QVariantList{"ab%"});
        }
        EXPECT_EQ(k->search.leftOutKeys, c.leftOut) << c.form;
    }
    EXPECT_EQ(kindByListForm("frmnosuch"), nullptr);

    // The picker reads the same table as the department list but has a search source of its own,
    // without a live filter.
    const PickerDef& picker = masterKind(MasterKind::Department).picker;
    EXPECT_EQ(picker.formName, QString("frmxz_bm"));
    auto q = buildSearchQuery(picker.search, cols, kAllConditions, "x");
    ASSERT_TRUE(q.has_value());
    // The brackets keep the OR terms together, which matters once a source puts fixed conditions
    // joined by AND in front of them.
    EXPECT_EQ(q->sql, QString("SELECT * FROM bmxxb WHERE (t.c LIKE ? OR t.pysz LIKE ?)"));
    EXPECT_FALSE(buildLiveQuery(picker.search, cols, "拼音", "x").has_value());
    EXPECT_EQ(picker.search.leftOutKeys, QStringList{"hh"});
}

}  // namespace
