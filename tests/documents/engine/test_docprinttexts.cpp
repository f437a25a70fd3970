// The texts of the list print and the document print.
#include <gtest/gtest.h>

#include "documents/engine/DjKind.h"
#include "documents/engine/DocPrintTexts.h"
#include "support/QtPrint.h"

namespace {

using namespace documents;

// The elements whose texts only describe their rows, the same in every print.
void expectDescriptive(const PrintTexts& t) {
    // Both the list print and the document print pass through these checks. The six elements that
    // are missing here, header fields 1, 3, 4 and 6 and footer fields 1 and 2, vary with the print
    // and are compared by the callers.
    EXPECT_EQ(t.value("PageHeader_field2"), QString("字段2"));
    EXPECT_EQ(t.value("PageHeader_field5"), QString("字段5"));
    EXPECT_EQ(t.value("PageHeader_Prtline1"), QString("页头_线1"));
    EXPECT_EQ(t.value("PageHeader_Prtline2"), QString("页头_线2"));
    EXPECT_EQ(t.value("PageFooter_prtline1"), QString("页尾_线1"));
    EXPECT_EQ(t.value("PageFooter_prtline2"), QString("页尾_线2"));
    EXPECT_EQ(t.value("PageHeader_GridHade"), QString("网格标头 是否显示标题栏"));
    EXPECT_EQ(t.value("Detail_Grid"), QString("网格内容"));
    EXPECT_EQ(t.value("Detail_GridLine"), QString("是否显示网格区域线    （0、显示   1、不显示）"));
    EXPECT_EQ(t.value("PageFooter_xiaoji"), QString("小计"));
    EXPECT_EQ(t.value("PageFooter_field3"), QString("收货单位(签字)"));
    EXPECT_EQ(t.value("PageFooter_field4"), QString("第1页"));
    // The key itself must be absent: an empty text under it would be a different result from
    // leaving the title alone.
    EXPECT_FALSE(t.contains("PageHeader_bt"));  // the stored title stays
    // The twelve texts above and the six that vary make 18, which is the 19 elements without the
    // title.
    EXPECT_EQ(t.size(), 18);
}

TEST(DocPrintTexts, NineteenElements) {
    EXPECT_EQ(DocPrintTexts::elements().size(), 19);
    EXPECT_EQ(DocPrintTexts::elements().first(), QString("PageHeader_bt"));
    // The header lines are spelled with a capital P and the footer lines with a small one, and the
    // names have to be used exactly so.
    EXPECT_TRUE(DocPrintTexts::elements().contains("PageHeader_Prtline1"));
    EXPECT_TRUE(DocPrintTexts::elements().contains("PageFooter_prtline1"));
}

TEST(DocPrintTexts, ListPrintWithMonthOrRange) {
    // monthMode is not set here, so the first two texts rest on its default being the month. The
    // blanks around the month text must be gone from the result.
    ListPrintInput in;
    in.monthText = " 全部 ";
    in.operatorName = "系统管理员";
    PrintTexts t = DocPrintTexts::listTexts(in);
    expectDescriptive(t);
    EXPECT_EQ(t.value("PageHeader_field1"), QString("字段1"));
    EXPECT_EQ(t.value("PageHeader_field3"), QString("字段3"));
    EXPECT_EQ(t.value("PageHeader_field4"), QString("字段4"));
    EXPECT_EQ(t.value("PageHeader_field6"), QString("日期：全部"));
    EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人：系统管理员"));
    EXPECT_EQ(t.value("PageFooter_field2"), QString("经办人"));
    in.monthText = "三月";
    EXPECT_EQ(DocPrintTexts::listTexts(in).value("PageHeader_field6"), QString("日期：三月"));
    // The month text is still set from the step before, which shows that the mode alone decides
    // between month and range.
    in.monthMode = false;
    in.from = {2024, 1, 1};
    in.to = {2024, 1, 31};
    // Without an operator the label is still printed, with nothing after it.
    in.operatorName.clear();
    t = DocPrintTexts::listTexts(in);
    EXPECT_EQ(t.value("PageHeader_field6"), QString("日期：2024-01-01至2024-01-31"));
    EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人："));
}

TEST(DocPrintTexts, PurchaseReceiptWithItsSuppliersDetails) {
    DocPrintInput in;
    in.counterpartText = " 华东供应公司 ";
    // The three details are address, contact and telephone. The missing contact leaves no trace in
    // field4, where the telephone follows the address after two blanks.
    in.details = PartnerDetails{QString("杭州路1号"), std::nullopt, QString("0571-1234")};
    in.djh = " CGJH-2024-0115-00001 ";
    in.date = {2024, 1, 15};
    in.maker = " 王五 ";
    in.handler = "张三";
    const PrintTexts t = DocPrintTexts::documentTexts(djKind(KindCode::Cgrk), in);
    expectDescriptive(t);
    EXPECT_EQ(t.value("PageHeader_field1"), QString("供应商:华东供应公司"));
    EXPECT_EQ(t.value("PageHeader_field3"), QString("单据号:CGJH-2024-0115-00001"));
    EXPECT_EQ(t.value("PageHeader_field4"), QString("供应商地址:杭州路1号  单位电话:0571-1234"));
    EXPECT_EQ(t.value("PageHeader_field6"), QString("开单日期:2024-01-15"));
    // The colon after the maker's label is full-width, while the labels around it use the ASCII
    // one.
    EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人：王五"));
    EXPECT_EQ(t.value("PageFooter_field2"), QString("经办人:张三"));
}

TEST(DocPrintTexts, DetailsLineOfEachCounterpartKind) {
    struct Case { KindCode kind; PartnerDetails d; const char* line; const char* field1; };
    // A missing detail and an empty one differ. An empty address still prints its label, giving
    // the address label, two blanks and the contact; a missing address prints nothing, but the
    // contact keeps its two leading blanks, so the line then starts with them.
    const Case cases[] = {
        {KindCode::Cgrk, {std::nullopt, std::nullopt, std::nullopt}, "", "供应商:甲"},
        {KindCode::Cgrk, {QString(""), QString("李"), std::nullopt}, "供应商地址:  联系人:李", "供应商:甲"},
        {KindCode::Cgrk, {std::nullopt, QString("李"), QString("1")}, "  联系人:李  单位电话:1", "供应商:甲"},
        {KindCode::Xsck, {QString("北京"), std::nullopt, std::nullopt}, "客户地址:北京", "客户:甲"},
        {KindCode::Jr, {QString("北京"), std::nullopt, std::nullopt}, "单位地址:北京", "供应商:甲"},
        {KindCode::Jrhc, {QString("北京"), std::nullopt, std::nullopt}, "单位地址:北京", "单位:甲"},
        {KindCode::Scrk, {QString("北京"), std::nullopt, std::nullopt}, "", "部门:甲"},  // no details read
    };
    for (const Case& c : cases) {
        DocPrintInput in;
        in.counterpartText = "甲";
        in.details = c.d;
        const PrintTexts t = DocPrintTexts::documentTexts(djKind(c.kind), in);
        EXPECT_EQ(t.value("PageHeader_field4"), QString(c.line)) << c.line;
        EXPECT_EQ(t.value("PageHeader_field1"), QString(c.field1)) << c.field1;
    }
    // Here details is never set, unlike the first case above, where it is set but holds three
    // missing values. Both give an empty line.
    DocPrintInput missing;  // the counterpart's row is gone
    missing.counterpartText = "甲";
    EXPECT_EQ(DocPrintTexts::documentTexts(djKind(KindCode::Cgrk), missing).value("PageHeader_field4"), QString());
}

TEST(DocPrintTexts, KindsWithoutCounterpart) {
    DocPrintInput in;
    in.djh = "X-1";
    in.date = {2024, 1, 15};
    in.typeText = "报损";
    // The blank after the first warehouse name is deliberate input: Bsby prints it as it stands,
    // while Ckdb prints the same name trimmed.
    in.warehouseTexts = {"一号仓库 ", "二号仓库"};
    EXPECT_EQ(DocPrintTexts::documentTexts(djKind(KindCode::Bsby), in).value("PageHeader_field4"),
              QString("报损仓库：一号仓库 "));
    EXPECT_EQ(DocPrintTexts::documentTexts(djKind(KindCode::Bsby), in).value("PageHeader_field1"), QString());
    const PrintTexts t = DocPrintTexts::documentTexts(djKind(KindCode::Ckdb), in);
    EXPECT_EQ(t.value("PageHeader_field1"), QString("出货仓库:一号仓库"));
    EXPECT_EQ(t.value("PageHeader_field4"), QString("收货仓库:二号仓库"));
    // Kcpd leaves both fields empty although warehouse texts are supplied, and still prints its
    // number.
    const PrintTexts count = DocPrintTexts::documentTexts(djKind(KindCode::Kcpd), in);
    EXPECT_EQ(count.value("PageHeader_field1"), QString());
    EXPECT_EQ(count.value("PageHeader_field4"), QString());
    EXPECT_EQ(count.value("PageHeader_field3"), QString("单据号:X-1"));
}

TEST(DocPrintTexts, TheDocumentPrintNeedsLinesAndAChosenCounterpart) {
    EXPECT_FALSE(DocPrintTexts::canPrintDocument(djKind(KindCode::Cgrk), 0, true));
    EXPECT_FALSE(DocPrintTexts::canPrintDocument(djKind(KindCode::Cgrk), 3, false));
    EXPECT_TRUE(DocPrintTexts::canPrintDocument(djKind(KindCode::Cgrk), 1, true));
    // Bsby has no counterpart to choose, so the false that stops Cgrk does not stop it.
    EXPECT_TRUE(DocPrintTexts::canPrintDocument(djKind(KindCode::Bsby), 1, false));
}

}  // namespace
