// The save's checks: their order, messages and what the window does besides.
#include <gtest/gtest.h>

#include <functional>

#include "db/DbError.h"
#include "documents/engine/DocValidator.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;

// Runs the checks that precede a save and compares the first refusal, since validation stops at
// the first rule a document breaks. The order tests start with a document that breaks every rule
// and repair one fault at a time; the others take a valid document and spoil one part. No document
// has to be stored for this, because the checks read just the document and the master tables.
class DocValidatorTest : public enginetest::EngineTest {
protected:
    std::optional<Refusal> check(const DjKind& k, const Document& d) { return DocValidator(k).validate(conn(), d); }
    QString message(const DjKind& k, const Document& d) {
        const auto r = check(k, d);
        // A text stands in for a pass, so that accepted and refused documents can be compared in
        // the same way and a failure prints which it was.
        return r ? r->message : QString("<passes>");
    }
};

// Starting from a document that fails every check, each fix uncovers the next check.
TEST_F(DocValidatorTest, TheTenChecksOfAPurchaseReceiptInOrder) {
    const DjKind& k = djKind(KindCode::Cgrk);
    // With the goods table empty the check for any goods at all fails, which must be reported
    // before a single line's goods are looked up.
    conn().exec("DELETE FROM spxxb");
    Document d = document(k, "", {});
    // Blanks count as no entry, just like the empty texts below.
    d.header.counterpart = {"  ", std::nullopt};
    d.header.handler = {"", std::nullopt};
    d.header.warehouses[0] = {"", std::nullopt};

    // A check's expected refusal and the change that cures it. The repair runs after the refusal
    // has been compared.
    struct Step {
        const char* message;
        const char* focus;
        Fix fix;
        std::function<void()> repair;
    };
    // Many repairs plant the next fault while curing the current one. The first sets a valid id
    // with an X too many in the name, so the choice is made but doesn't match. Id 999 has no row:
    // it satisfies the checks for an entry and fails the later lookups. The lambdas change the
    // shared document by reference, so their order matters.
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
        // Ends the test at the first missing refusal, as the later steps build on this one.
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
    // The name is still there, but without an id nothing counts as chosen.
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
    // The reverse case: the warehouse id is still set, and a blank text alone means none was
    // chosen.
    noWarehouse.header.warehouses[0].text = " ";
    EXPECT_EQ(message(k, noWarehouse), QString("请选择出货仓库"));
    EXPECT_EQ(message(k, d), QString("<passes>"));
}

TEST_F(DocValidatorTest, CounterpartNameComparedWithoutCaseAndIdAndNameMustBelongTogether) {
    const DjKind& k = djKind(KindCode::Cgrk);
    const qint64 twin = addPartner(1, "GYS0009", "华东供应公司");  // same name, other id
    Document d = document(k, "CGJH-1", {line(m().goodsA, 1, 1)});
    d.header.counterpart = {"华东供应公司", twin};
    // The lookup must go by id and name together; finding the first partner of that name would
    // give the other id.
    EXPECT_EQ(message(k, d), QString("<passes>"));
    // Both the name and the id exist, but in different rows.
    d.header.counterpart = {"恒达商行", m().supplier};  // a name typed over a chosen supplier
    EXPECT_EQ(message(k, d), QString("无该供应商，请重新选择供应商！"));
    const qint64 latin = addPartner(1, "GYS0010", "Acme Ltd");
    // Latin letters are needed here, since Chinese names have no upper and lower case.
    d.header.counterpart = {"ACME LTD", latin};
    EXPECT_EQ(message(k, d), QString("<passes>"));
}

TEST_F(DocValidatorTest, DepartmentAndAnyPartnerCounterparts) {
    const DjKind& scrk = djKind(KindCode::Scrk);
    Document d = document(scrk, "SCRK-1", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(message(scrk, d), QString("<passes>"));
    d.header.counterpart.id = 999;
    EXPECT_EQ(message(scrk, d), QString("无该部门，请重新选择部门！"));
    // Reading through the result is possible because the line before has shown that this document
    // is refused. The focus object differs from the supplier's.
    EXPECT_EQ(check(scrk, d)->focusObject, QString("cmdbmmc"));
    // Borrowing takes a supplier or a customer.
    const DjKind& jr = djKind(KindCode::Jr);
    Document b = document(jr, "JR-1", {line(m().goodsA, 1, 1)});
    // A customer is accepted here, whereas a purchase receipt takes suppliers and a sales issue
    // customers.
    b.header.counterpart = {"北方客户", m().customer};
    EXPECT_EQ(message(jr, b), QString("<passes>"));
    b.header.counterpart = {"", std::nullopt};
    EXPECT_EQ(message(jr, b), QString("请选择对方单位！"));
}

TEST_F(DocValidatorTest, KindsWithoutCounterpartStartWithTheLines) {
    const DjKind& bsby = djKind(KindCode::Bsby);
    Document d = document(bsby, "", {});
    EXPECT_EQ(message(bsby, d), QString("无报损报溢明细，无法保存!"));
    // A price of 0 doesn't stop the checks, which go on to the number.
    d.lineSets[0] = {line(m().goodsA, 1, 0)};
    EXPECT_EQ(message(bsby, d), QString("单据号不能为空!"));
    d.header.djh = "BSBY-1";
    d.header.warehouses[0].text.clear();
    EXPECT_EQ(message(bsby, d), QString("请选择仓库"));

    // The transfer checks both warehouses' texts before the handler's and warehouses' rows.
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    Document t = document(ckdb, "CKDB-1", {line(m().goodsA, 1, 0)});
    t.header.warehouses[1] = {"", std::nullopt};
    // Two faults at once, the second warehouse's empty text and a handler without a row, to show
    // which is reported first.
    t.header.handler.id = 999;
    EXPECT_EQ(message(ckdb, t), QString("请选择收货仓库"));
    // Now the text is present but the id has no row, so the handler's missing row is reported
    // ahead of the warehouse's.
    t.header.warehouses[1] = {"二号仓库", 999};
    EXPECT_EQ(message(ckdb, t), QString("该经办人已经删除！"));
    t.header.handler.id = m().handler1;
    EXPECT_EQ(message(ckdb, t), QString("该收货仓库已经删除！"));

    // The assembly checks its two line sets' lines in order, and the goods of the first only.
    const DjKind& spcz = djKind(KindCode::Spcz);
    Document a = document(spcz, "HPCZ-1", {line(m().goodsA, 1, 1)});
    EXPECT_EQ(message(spcz, a), QString("无拆装后明细，无法保存!"));
    // The unknown goods id sits in the second line set, which must have a line but whose goods are
    // not looked up, so the document passes.
    a.lineSets[1] = {line(999, 1, 1)};
    EXPECT_EQ(message(spcz, a), QString("<passes>"));
}

TEST_F(DocValidatorTest, TheFirstLineWithoutGoodsRefusesAmongManyLines) {
    const DjKind& k = djKind(KindCode::Cgrk);
    QVector<DocLine> lines;
    for (int i = 0; i < 900; ++i) lines << line(i % 2 ? m().goodsA : m().goodsB, 1, 1);
    Document d = document(k, "CGJH-1", lines);
    EXPECT_EQ(message(k, d), QString("<passes>"));
    // The bad line is far down, at index 850 of 900, so a lookup that covers just the first part
    // of a long document would miss it.
    d.lineSets[0][850].spid = 4242;
    EXPECT_EQ(message(k, d), QString("商品信息有误，请检查！"));
}

// A check query that cannot run is no refusal: the save fails with the database's reason.
TEST_F(DocValidatorTest, ACheckQueryThatFailsIsAFailureNotARefusal) {
    const DjKind& k = djKind(KindCode::Cgrk);
    // Renaming the handler table makes the query for the handler fail, which is different from
    // finding no row.
    conn().exec("ALTER TABLE ygxxb RENAME TO ygxxb_away");
    const Document d = document(k, "CGJH-1", {line(m().goodsA, 1, 1)});
    EXPECT_THROW(check(k, d), db::DbError);
    // The validator throws, while the save turns the same error into a Failed outcome with the
    // database's text behind the prefix.
    const core::OutcomeOf<DocSaved> o = save(k, Mode::Add, d);
    EXPECT_EQ(o.status, core::Status::Failed);
    EXPECT_EQ(o.message, QString("操作失败！no such table: ygxxb"));
}

}  // namespace

namespace {

using namespace documents;

// The save's checks of damage and overflow, assembly, transfers and counts, in their order, from
// a document that fails every one of them: each repair uncovers the next message.
struct OrderRow {
    KindCode kind;
    int type;
    std::vector<const char*> messages;
};

// The length of a row follows from the kind's shape: a message per line set, one for the number,
// one for the handler, one per warehouse text, one for the handler's row, one per warehouse row
// and two for goods. The transfer has one line set and two warehouses: 1 + 1 + 1 + 2 + 1 + 2 + 2 =
// 10.
const OrderRow kOrders[] = {
    {KindCode::Bsby, 0, {"无报损报溢明细，无法保存!", "单据号不能为空!", "经办人不能为空！", "请选择仓库", "该经办人已经删除！",
                         "该仓库已经删除！", "无商品信息！", "商品信息有误，请检查！"}},
    {KindCode::Bsby, 1, {"无报损报溢明细，无法保存!", "单据号不能为空!", "经办人不能为空！", "请选择仓库", "该经办人已经删除！",
                         "该仓库已经删除！", "无商品信息！", "商品信息有误，请检查！"}},
    {KindCode::Ckdb, 0, {"无仓库调拨表明细，无法保存!", "单据号不能为空!", "经办人不能为空！", "请选择出货仓库", "请选择收货仓库",
                         "该经办人已经删除！", "该出货仓库已经删除！", "该收货仓库已经删除！", "无商品信息！",
                         "商品信息有误，请检查！"}},
    {KindCode::Spcz, 0, {"无拆装前明细，无法保存!", "无拆装后明细，无法保存!", "单据号不能为空!", "经办人不能为空！", "请选择拆装仓库",
                         "该经办人已经删除！", "该仓库已经删除！", "无商品信息！", "商品信息有误，请检查！"}},
    {KindCode::Kcpd, 0, {"无盘点明细，无法保存!", "单据号不能为空!", "经办人不能为空！", "请选择盘点仓库", "该经办人已经删除！",
                         "该仓库已经删除！", "无商品信息！", "商品信息有误，请检查！"}},
};

class ShapeValidatorTest : public enginetest::EngineTest {};

TEST_F(ShapeValidatorTest, TheChecksOfEachKindInOrder) {
    for (const OrderRow& row : kOrders) {
        const DjKind& k = djKind(row.kind, row.type);
        // Names the kind and type in each failure, since one loop covers them all.
        SCOPED_TRACE(k.codeText.toStdString() + std::to_string(row.type));
        // A round empties the goods table and adds an item of its own, so the database is put back
        // before the next kind starts.
        keepCopy();
        conn().exec("DELETE FROM spxxb");
        Document d = document(k, "", {});
        d.header.handler = {"", std::nullopt};
        for (Chosen& w : d.header.warehouses) w = {"", std::nullopt};
        // The repairs in the order the checks come; a step stands for the first check that the
        // document still fails.
        std::vector<std::function<void()>> repairs;
        // The index is captured by value because the loop variable is gone when the repair runs;
        // the document is captured by reference so that the change lasts.
        for (int i = 0; i < k.lineSets.size(); ++i) repairs.push_back([&d, i] { d.lineSets[i] = {line(999, 1, 1)}; });
        repairs.push_back([&d] { d.header.djh = "N-1"; });
        // The name is right but the id has no row, which leads to the later check for a deleted
        // handler.
        repairs.push_back([&d] { d.header.handler = {"张三", 999}; });
        for (int i = 0; i < k.warehouses.size(); ++i)
            repairs.push_back([&d, i] { d.header.warehouses[i] = {"某仓库", 999}; });
        // Just the id is replaced, as the name passed its own check earlier.
        repairs.push_back([&, this] { d.header.handler.id = m().handler1; });
        for (int i = 0; i < k.warehouses.size(); ++i)
            repairs.push_back([&, i, this] { d.header.warehouses[i].id = i ? m().warehouse2 : m().warehouse1; });
        repairs.push_back([&, this] { addGoods("SP9", "新货"); });
        // The id is read when the repair runs, not when it is built, because the goods item is
        // added by the repair before it.
        repairs.push_back([&, this] {
            const qint64 id = conn().scalar("SELECT id FROM spxxb").toLongLong();
            for (auto& set : d.lineSets) set[0].spid = id;  // the after lines of an assembly are not looked up
        });
        // Guards the paired indexing below and catches a kind whose line sets or warehouses no
        // longer fit its row of messages.
        ASSERT_EQ(repairs.size(), row.messages.size());
        for (std::size_t i = 0; i < repairs.size(); ++i) {
            const auto r = DocValidator(k).validate(conn(), d);
            ASSERT_TRUE(r) << "expected " << row.messages[i];
            EXPECT_EQ(r->message, QString(row.messages[i]));
            // Repairing after the comparison means that message i belongs to the state left by the
            // repairs before it.
            repairs[i]();
        }
        // With every repair made nothing may be refused, so the row lists the complete set of
        // checks for this kind.
        EXPECT_FALSE(DocValidator(k).validate(conn(), d));
        restoreCopy();
    }
}

}  // namespace
