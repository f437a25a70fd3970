// The decimal places a save and a delete round with, the amount each line keeps of its posting,
// and the reversal that takes that amount out again after the places were changed.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"
#include "documents/engine/Invariants.h"
#include "documents/engine/StockPoster.h"

namespace {

using namespace documents;

const DjKind& cgrk() { return djKind(KindCode::Cgrk); }
const DjKind& spcz() { return djKind(KindCode::Spcz); }

class PostedAmountTest : public enginetest::EngineTest {
protected:
    // The settings' quantity and amount places, as the settings window stores them.
    void setPlaces(int quantity, int amount) {
        conn().exec("UPDATE xtglb SET xsws = ?, jews = ?", {quantity, amount});
    }
    qint64 saved(const DjKind& k, const Document& d) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
    Document stored(const DjKind& k, qint64 id) { return DocumentStore::load(conn(), k, id).document; }
    void start(qint64 spid, double dqsl, double pjjj) {
        setGoods(spid, dqsl, pjjj);
        setStock(m().warehouse1, spid, dqsl);
    }
    // The worked example: goods A at 1 @ 1 receives 0.33 @ 0.3366, saved at 4 amount places
    // (amount 0.1111): 1.33 @ 1.1111 / 1.33.
    qint64 receiptAtFourPlaces() {
        start(m().goodsA, 1, 1);
        setPlaces(2, 4);
        const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 0.33, 0.3366)}));
        EXPECT_NEAR(goods(m().goodsA).pjjj, 0.8354135338, 1e-10);
        return id;
    }
};

TEST_F(PostedAmountTest, EverySaveRoundsWithThePlacesOfTheSettings) {
    setPlaces(3, 4);
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 1.23456, 2.345678)}));
    db::Recordset l = conn().query("SELECT sl, dj, je FROM cgb_mx WHERE cgbid = ?", {id});
    EXPECT_DOUBLE_EQ(l.value("sl").toDouble(), 1.235);
    EXPECT_DOUBLE_EQ(l.value("dj").toDouble(), 2.3457);
    EXPECT_DOUBLE_EQ(l.value("je").toDouble(), 2.8969);  // 1.235 x 2.3457 = 2.8969395
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT hjje FROM cgb WHERE id = ?", {id}).toDouble(), 2.8969);
    EXPECT_EQ(goods(m().goodsA), (GoodsStock{1.235, 2.8969 / 1.235}));
}

// The places as the login takes them: without a settings row 2 for quantities and 4 for amounts,
// a row whose places are empty 0 and 0.
TEST_F(PostedAmountTest, ASaveWithoutSettingsRoundsAsTheLoginDoes) {
    const struct {
        const char* name;
        const char* settings;
        double sl, dj, je;
    } cases[] = {
        {"no settings row", "DELETE FROM xtglb", 1.23, 2.3457, 2.8852},  // 1.23 x 2.3457 = 2.885211
        {"empty places", "UPDATE xtglb SET xsws = NULL, jews = NULL", 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keepCopy();
        conn().exec(c.settings);
        const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 1.23456, 2.345678)}));
        db::Recordset l = conn().query("SELECT sl, dj, je FROM cgb_mx WHERE cgbid = ?", {id});
        EXPECT_DOUBLE_EQ(l.value("sl").toDouble(), c.sl);
        EXPECT_DOUBLE_EQ(l.value("dj").toDouble(), c.dj);
        EXPECT_DOUBLE_EQ(l.value("je").toDouble(), c.je);
        restoreCopy();
    }
}

// A delete after the places went from 4 to 2 takes out the 0.1111 put in, not 0.33 x 0.3366 at
// 2 places (0.11, which would leave 1 @ 1.0011); a line stored without its amount falls back to
// today's places.
TEST_F(PostedAmountTest, TheDeleteTakesOutTheAmountItsPostingUsedAfterThePlacesChanged) {
    const struct {
        const char* name;
        bool amountKept;
        int placesAtDelete;
        double pjjj;
    } cases[] = {
        {"the amount kept with the line, places now 2", true, 2, 1},
        {"the amount kept with the line, places unchanged", true, 4, 1},
        {"a line without its amount, places unchanged", false, 4, 1},
        {"a line without its amount, places now 2", false, 2, 1.0011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keepCopy();
        const qint64 id = receiptAtFourPlaces();
        if (!c.amountKept) conn().exec("UPDATE cgb_mx SET je = NULL");
        setPlaces(2, c.placesAtDelete);
        ASSERT_TRUE(remove(cgrk(), id).ok());
        EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1);
        EXPECT_NEAR(goods(m().goodsA).pjjj, c.pjjj, 1e-12);
        restoreCopy();
    }
}

TEST_F(PostedAmountTest, TheUndoBeforeAnEditTakesOutTheAmountItsPostingUsed) {
    const qint64 id = receiptAtFourPlaces();
    setPlaces(2, 2);
    // Saved again unchanged at 2 places: the undo gives back 1 @ 1, the new posting puts in
    // 0.33 @ 0.34 = 0.11.
    ASSERT_TRUE(save(cgrk(), Mode::Edit, stored(cgrk(), id)).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1.33);
    EXPECT_NEAR(goods(m().goodsA).pjjj, 1.11 / 1.33, 1e-12);
    EXPECT_DOUBLE_EQ(conn().scalar("SELECT je FROM cgb_mx WHERE cgbid = ?", {id}).toDouble(), 0.11);
}

TEST_F(PostedAmountTest, TheAssemblyUndoGivesBothSidesTheirPricesBackAfterThePlacesChanged) {
    start(m().goodsA, 1, 1);
    start(m().goodsB, 1, 1);
    setPlaces(2, 4);
    Document d = document(spcz(), "HPCZ-1", {line(m().goodsB, 0.33, 0.3366)});
    d.lineSets[1] = {line(m().goodsA, 0.33, 0.3366)};
    const qint64 id = saved(spcz(), d);
    EXPECT_NEAR(goods(m().goodsB).pjjj, 0.8889 / 0.67, 1e-12);
    setPlaces(2, 2);
    db::Transaction tx(conn(), db::TxMode::Write);
    ASSERT_EQ(posterFor(spcz())->undoBeforeEdit(tx, spcz(), id, 2).status, ReverseResult::Status::Done);
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1);
    EXPECT_NEAR(goods(m().goodsA).pjjj, 1, 1e-12);
    EXPECT_DOUBLE_EQ(goods(m().goodsB).dqsl, 1);
    EXPECT_NEAR(goods(m().goodsB).pjjj, 1, 1e-12);
}

// A year file made before the lines kept their amount: saves, edits and deletes work as before,
// each reversal at the places of its day.
TEST_F(PostedAmountTest, AFileWhoseLineTableHasNoAmountColumnStillSavesAndReverses) {
    conn().execScript(
        "DROP TABLE cgb_mx;"
        "CREATE TABLE cgb_mx (id INTEGER PRIMARY KEY AUTOINCREMENT, cgbid INTEGER, spid INTEGER, sl REAL, "
        "dj REAL, bz TEXT);");
    const qint64 id = receiptAtFourPlaces();
    ASSERT_TRUE(save(cgrk(), Mode::Edit, stored(cgrk(), id)).ok());
    EXPECT_NEAR(goods(m().goodsA).pjjj, 0.8354135338, 1e-10);
    ASSERT_TRUE(remove(cgrk(), id).ok());
    EXPECT_DOUBLE_EQ(goods(m().goodsA).dqsl, 1);
    EXPECT_NEAR(goods(m().goodsA).pjjj, 1, 1e-12);
    EXPECT_EQ(Invariants::check(conn()), QStringList());
}

}  // namespace
