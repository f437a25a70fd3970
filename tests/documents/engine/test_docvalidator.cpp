// The save's checks: their order, messages and what the window does besides.
#include <gtest/gtest.h>

#include "documents/engine/DocValidator.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

class DocValidatorTest : public enginetest::EngineTest {
protected:
    std::optional<Refusal> check(const DjKind& k, const Document& d) { return DocValidator(k).validate(conn(), d); }
    QString message(const DjKind& k, const Document& d) {
        const auto r = check(k, d);
        return r ? r->message : QString("<passes>");
    }
};

// Starting from a document that fails every check, each fix uncovers the next check.
TEST_F(DocValidatorTest, TheTenChecksOfAPurchaseReceiptInOrder) {
    const DjKind& k = djKind(KindCode::Cgrk);
    conn().exec("DELETE FROM spxxb");
    Document d = document(k, "", {});
    d.header.counterpart = {"  ", std::nullopt};
    d.header.handler = {"", std::nullopt};
    d.header.warehouses[0] = {"", std::nullopt};

    struct Step {
        const char* message;
        const char* focus;
        Fix fix;
        std::function<void()> repair;
    };
    const std::vector<Step> steps = {
        {"请选择供应商！", "", Fix::None, [&] { d.header.counterpart = {"华东供应公司X", m().supplier}; }},
        {"无该供应商，请重新选择供应商！", "cmddwmc", Fix::ClearCounterpart,
         [&] { d.header.counterpart.text = " 华东供应公司 "; }},
        {"无采购进货明细，无法保存!", "", Fix::None, [&] { d.lineSets[0] = {line(999, 1, 1)}; }},
        {"单据号不能为空!", "", Fix::RestoreNumber, [&] { d.header.djh = "CGJH-1"; }},
        {"经办人不能为空！", "cbojbr", Fix::None, [&] { d.header.handler = {"张三", 999}; }},
        {"请选择收货仓库", "", Fix::None, [&] { d.header.warehouses[0] = {"一号仓库", 999}; }},
        {"该经办人已经删除！", "", Fix::None, [&] { d.header.handler.id = m().handler1; }},
        {"该仓库已经删除！", "", Fix::None, [&] { d.header.warehouses[0].id = m().warehouse1; }},
        {"无商品信息！", "", Fix::None, [&] { addGoods("SP9", "新货"); }},
        {"商品信息有误，请检查！", "", Fix::None,
         [&] { d.lineSets[0][0].spid = conn().scalar("SELECT id FROM spxxb").toLongLong(); }},
    };
    for (const Step& s : steps) {
        const auto r = check(k, d);
        ASSERT_TRUE(r) << "expected " << s.message;
        EXPECT_EQ(r->message, QString(s.message));
        EXPECT_EQ(r->focusObject, QString(s.focus)) << s.message;
        EXPECT_EQ(r->fix, s.fix) << s.message;
        s.repair();
    }
    EXPECT_FALSE(check(k, d));
}

TEST_F(DocValidatorTest, ASalesIssueRefusesWithItsOwnTexts) {
    const DjKind& k = djKind(KindCode::Xsck);
    Document d = document(k, "XSCK-1", {line(m().goodsA, 1, 1)});
    Document noneChosen = d;
    noneChosen.header.counterpart.id.reset();
    EXPECT_EQ(message(k, noneChosen), QString("请选择客户！"));
    // A supplier is no customer, even with its name and id.
    Document supplier = d;
    supplier.header.counterpart = {"华东供应公司", m().supplier};
    EXPECT_EQ(message(k, supplier), QString("无该客户，请重新选择客户！"));
    Document empty = d;
    empty.lineSets[0].clear();
    EXPECT_EQ(message(k, empty), QString("无销售出库明细，无法保存!"));
    Document noWarehouse = d;
    noWarehouse.header.warehouses[0].text = " ";
    EXPECT_EQ(message(k, noWarehouse), QString("请选择出货仓库"));
    EXPECT_EQ(message(k, d), QString("<passes>"));
}

TEST_F(DocValidatorTest, CounterpartNameComparedWithoutCaseAndIdAndNameMustBelongTogether) {
    const DjKind& k = djKind(KindCode::Cgrk);
    const qint64 twin = addPartner(1, "GYS0009", "华东供应公司");  // same name, other id
    Document d = document(k, "CGJH-1", {line(m().goodsA, 1, 1)});
    d.header.counterpart = {"华东供应公司", twin};
    EXPECT_EQ(message(k, d), QString("<passes>"));
    d.header.counterpart = {"恒达商行", m().supplier};  // a name typed over a chosen supplier
    EXPECT_EQ(message(k, d), QString("无该供应商，请重新选择供应商！"));
    const qint64 latin = addPartner(1, "GYS0010", "Acme Ltd");
    d.header.counterpart = {"ACME LTD", latin};
    EXPECT_EQ(message(k, d), QString("<passes>"));
}

TEST_F(DocValidatorTest, DepartmentAndAnyPartnerCounterparts) {
    const DjKind& scrk = djKind(KindCode::Scrk);
    Document d = document(scrk, "SCRK-1", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(message(scrk, d), QString("<passes>"));
    d.header.counterpart.id = 999;
    EXPECT_EQ(message(scrk, d), QString("无该部门，请重新选择部门！"));
    EXPECT_EQ(check(scrk, d)->focusObject, QString("cmdbmmc"));
    // Borrowing takes a supplier or a customer.
    const DjKind& jr = djKind(KindCode::Jr);
    Document b = document(jr, "JR-1", {line(m().goodsA, 1, 1)});
    b.header.counterpart = {"北方客户", m().customer};
    EXPECT_EQ(message(jr, b), QString("<passes>"));
    b.header.counterpart = {"", std::nullopt};
    EXPECT_EQ(message(jr, b), QString("请选择对方单位！"));
}

TEST_F(DocValidatorTest, KindsWithoutCounterpartStartWithTheLines) {
    const DjKind& bsby = djKind(KindCode::Bsby);
    Document d = document(bsby, "", {});
    EXPECT_EQ(message(bsby, d), QString("无报损报溢明细，无法保存!"));
    d.lineSets[0] = {line(m().goodsA, 1, 0)};
    EXPECT_EQ(message(bsby, d), QString("单据号不能为空!"));
    d.header.djh = "BSBY-1";
    d.header.warehouses[0].text.clear();
    EXPECT_EQ(message(bsby, d), QString("请选择仓库"));

    // The transfer checks both warehouses' texts before the handler's and warehouses' rows.
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    Document t = document(ckdb, "CKDB-1", {line(m().goodsA, 1, 0)});
    t.header.warehouses[1] = {"", std::nullopt};
    t.header.handler.id = 999;
    EXPECT_EQ(message(ckdb, t), QString("请选择收货仓库"));
    t.header.warehouses[1] = {"二号仓库", 999};
    EXPECT_EQ(message(ckdb, t), QString("该经办人已经删除！"));
    t.header.handler.id = m().handler1;
    EXPECT_EQ(message(ckdb, t), QString("该收货仓库已经删除！"));

    // The assembly checks its two line sets' lines in order, and the goods of the first only.
    const DjKind& spcz = djKind(KindCode::Spcz);
    Document a = document(spcz, "HPCZ-1", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(message(spcz, a), QString("无拆装后明细，无法保存!"));
    a.lineSets[1] = {line(999, 1, 1)};
    EXPECT_EQ(message(spcz, a), QString("<passes>"));
}

TEST_F(DocValidatorTest, TheFirstLineWithoutGoodsRefusesAmongManyLines) {
    const DjKind& k = djKind(KindCode::Cgrk);
    QVector<DocLine> lines;
    for (int i = 0; i < 900; ++i) lines << line(i % 2 ? m().goodsA : m().goodsB, 1, 1);
    Document d = document(k, "CGJH-1", lines);
    EXPECT_EQ(message(k, d), QString("<passes>"));
    d.lineSets[0][850].spid = 4242;
    EXPECT_EQ(message(k, d), QString("商品信息有误，请检查！"));
}

TEST_F(DocValidatorTest, ACheckQueryThatFailsCountsAsNotFound) {
    const DjKind& k = djKind(KindCode::Cgrk);
    conn().exec("ALTER TABLE ygxxb RENAME TO ygxxb_away");
    EXPECT_EQ(message(k, document(k, "CGJH-1", {line(m().goodsA, 1, 1)})), QString("该经办人已经删除！"));
}

}  // namespace
