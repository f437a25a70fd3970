// Loading a stored document as the Edit load shows it.
#include <gtest/gtest.h>

#include "db/Connection.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

// Stores documents through the real save and loads them back, checking what an edit window would
// be given. Some tests change or delete rows by SQL between save and load, to show what the load
// does when names, goods or stored values no longer match what was saved. The result carries a
// status, a message and whether a save is allowed, and these have to agree with each other.
class DocumentStoreTest : public enginetest::EngineTest {
protected:
    const DjKind& cgrk() const { return djKind(KindCode::Cgrk); }
    qint64 saved(const DjKind& k, const Document& d) {
        const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
        // Reports a failed save without ending the test, as a fatal assertion can't stand in a
        // function with a return value.
        EXPECT_TRUE(o.ok()) << o.message;
        return o.id;
    }
};

TEST_F(DocumentStoreTest, LoadsTheHeaderWithItsNamesAndTheLinesWithTheirGoods) {
    Document d = document(cgrk(), "CGJH-1", {line(m().goodsA, 2, 3.5, "甲"), line(m().goodsB, 1, 4)});
    d.header.autodjh = "CGJH-2024-0115-00001";
    // Not the fixture's usual handler, so the name read back must come from the row with this id.
    d.header.handler = {"李四", m().handler2};
    d.header.bz = "备注";
    const qint64 id = saved(cgrk(), d);
    // The load reads the stored total; it does not add up the lines again.
    conn().exec("UPDATE cgb SET hjje = 1234.5 WHERE id = ?", {id});
    const LoadResult r = DocumentStore::load(conn(), cgrk(), id);
    ASSERT_EQ(r.status, LoadResult::Status::Loaded);
    EXPECT_TRUE(r.saveAllowed());
    EXPECT_TRUE(r.message.isEmpty());
    const DocHeader& h = r.document.header;
    EXPECT_EQ(h.id, id);
    EXPECT_EQ(h.djh, QString("CGJH-1"));
    EXPECT_EQ(h.autodjh, QString("CGJH-2024-0115-00001"));
    EXPECT_EQ(h.counterpart.text, QString("华东供应公司"));
    EXPECT_EQ(h.counterpart.id, m().supplier);
    EXPECT_EQ(h.handler.text, QString("李四"));
    EXPECT_EQ(h.handler.id, m().handler2);
    ASSERT_EQ(h.warehouses.size(), 1);
    EXPECT_EQ(h.warehouses[0].text, QString("一号仓库"));
    EXPECT_EQ(h.warehouses[0].id, m().warehouse1);
    EXPECT_EQ(h.ywrq, kBusinessDate);
    EXPECT_EQ(h.zdr, QString("系统管理员"));
    EXPECT_EQ(h.bz, QString("备注"));
    EXPECT_DOUBLE_EQ(h.totals.value(0), 1234.5);  // the stored total, as stored
    const QVector<DocLine>& lines = r.document.lines();
    // ASSERT guards the indexing below against a shorter list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].spid, m().goodsA);
    EXPECT_EQ(lines[0].spbh, QString("SP0001"));
    EXPECT_EQ(lines[0].spmc, QString("螺丝"));
    EXPECT_EQ(lines[0].ggxh, QString("M6"));
    EXPECT_EQ(lines[0].spdw, QString("个"));
    EXPECT_DOUBLE_EQ(lines[0].sl, 2);
    EXPECT_DOUBLE_EQ(lines[0].dj, 3.5);
    EXPECT_EQ(lines[0].bz, QString("甲"));
    EXPECT_EQ(lines[1].spid, m().goodsB);
}

TEST_F(DocumentStoreTest, ADocumentWhoseHeaderOrMasterRowIsGone) {
    // No header has this id, the plain case of a missing document.
    EXPECT_EQ(DocumentStore::load(conn(), cgrk(), 4711).status, LoadResult::Status::Gone);
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 1, 1)}));
    // The header is still stored, but the handler it refers to is not. The load reports this
    // exactly like a deleted document.
    conn().exec("DELETE FROM ygxxb WHERE id = ?", {m().handler1});
    const LoadResult r = DocumentStore::load(conn(), cgrk(), id);
    EXPECT_EQ(r.status, LoadResult::Status::Gone);
    EXPECT_EQ(r.message, QString("该单据已被网络其他用户删除！"));
    EXPECT_FALSE(r.saveAllowed());
}

TEST_F(DocumentStoreTest, HiddenLinesOfMissingGoodsBlockTheSave) {
    const qint64 id = saved(cgrk(), document(cgrk(), "CGJH-1", {line(m().goodsA, 1, 1), line(m().goodsB, 2, 1)}));
    conn().exec("DELETE FROM spxxb WHERE id = ?", {m().goodsB});
    const LoadResult r = DocumentStore::load(conn(), cgrk(), id);
    // Loaded, although a line is missing: the visible part can be shown while saving is blocked.
    // An edit writes the document's lines in place of the stored ones, so saving now would lose
    // the hidden line.
    ASSERT_EQ(r.status, LoadResult::Status::Loaded);
    EXPECT_EQ(r.document.lines().size(), 1);
    EXPECT_EQ(r.hiddenLines, 1);
    EXPECT_EQ(r.message, QString("商品信息有误，请检查！"));
    EXPECT_FALSE(r.saveAllowed());
}

TEST_F(DocumentStoreTest, ADocumentOfTheOtherKindOfItsTableLoadsByItsId) {
    // Purchase returns share the table cgb with purchase receipts, so a load must work for the
    // second kind of the table as well.
    const DjKind& cgth = djKind(KindCode::Cgth);
    const qint64 id = saved(cgth, document(cgth, "CGTH-1", {line(m().goodsA, 1, 1)}));
    const LoadResult r = DocumentStore::load(conn(), cgth, id);
    ASSERT_EQ(r.status, LoadResult::Status::Loaded);
    EXPECT_EQ(r.document.header.djh, QString("CGTH-1"));
}

TEST_F(DocumentStoreTest, PartnerDetailsKeepNullApartFromEmpty) {
    // One field is empty, one null and one filled, to tell the three cases apart in a single row.
    conn().exec("UPDATE wldwb SET dwdz = '', lxr = NULL, dh = '0571-1234' WHERE id = ?", {m().supplier});
    const auto d = DocumentStore::partnerDetails(conn(), m().supplier);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dwdz, QString(""));
    // A null column becomes an empty optional, whereas the empty address above is a present value
    // of no length.
    EXPECT_FALSE(d->lxr);
    EXPECT_EQ(d->dh, QString("0571-1234"));
    // An unknown partner gives no details at all, not a record of empty fields.
    EXPECT_FALSE(DocumentStore::partnerDetails(conn(), 999));
}

}  // namespace
