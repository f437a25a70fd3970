/*
 * Builds the texts that the list print, the document print and the assembly form put into their
 * report elements, as maps from element name to text. The list and document paths both start from
 * the fixed captions of descriptiveTexts and then insert the six entries that vary. The assembly
 * form has its own element names, and its geometry follows from the column widths of a grid:
 * assemblyPrintWidth sums them and assemblyFormPlacement takes a print width. The functions share
 * no changing state.
 */
#include "documents/engine/DocPrintTexts.h"

#include "documents/engine/DjKind.h"
#include "documents/engine/ListQuery.h"

namespace documents {

namespace {

// The texts of the elements that describe the layout rows and are never printed.
PrintTexts descriptiveTexts(int pageNumber) {
    // These twelve entries and the six that each caller inserts make eighteen of the nineteen
    // names in elements(); the one left out is PageHeader_bt.
    return {{"PageHeader_field2", "字段2"},
            {"PageHeader_field5", "字段5"},
            {"PageHeader_Prtline1", "页头_线1"},
            {"PageHeader_Prtline2", "页头_线2"},
            {"PageFooter_prtline1", "页尾_线1"},
            {"PageFooter_prtline2", "页尾_线2"},
            {"PageHeader_GridHade", "网格标头 是否显示标题栏"},
            {"Detail_Grid", "网格内容"},
            {"Detail_GridLine", "是否显示网格区域线    （0、显示   1、不显示）"},
            {"PageFooter_xiaoji", "小计"},
            {"PageFooter_field3", "收货单位(签字)"},
            {"PageFooter_field4", QStringLiteral("第%1页").arg(pageNumber)}};
}

}  // namespace

const QStringList& DocPrintTexts::elements() {
    static const QStringList e{
        "PageHeader_bt",       "PageHeader_field1",   "PageHeader_field2",   "PageHeader_field3",
        "PageHeader_field4",   "PageHeader_field5",   "PageHeader_field6",   "PageHeader_Prtline1",
        "PageHeader_Prtline2", "PageFooter_prtline1", "PageFooter_prtline2", "PageHeader_GridHade",
        "Detail_Grid",         "Detail_GridLine",     "PageFooter_xiaoji",   "PageFooter_field1",
        "PageFooter_field2",   "PageFooter_field3",   "PageFooter_field4"};
    return e;
}

QString DocPrintTexts::periodText(const ListPrintInput& in) {
    // Month mode does not read from and to, and range mode does not read monthText, so the unused
    // part may stay unset.
    if (in.monthMode) return QStringLiteral("日期：") + in.monthText.trimmed();
    return QStringLiteral("日期：") + ListQuery::shortDate(in.from) + QStringLiteral("至") +
           ListQuery::shortDate(in.to);
}

QString DocPrintTexts::detailsLine(const QString& addressLabel, const PartnerDetails& d) {
    QString line;
    // Each part is tested for presence, not for content: a contact that is present but empty still
    // prints its label. Without an address the line begins with the two spaces of the part that
    // follows.
    if (d.dwdz) line += addressLabel + *d.dwdz;
    if (d.lxr) line += QStringLiteral("  联系人:") + *d.lxr;
    if (d.dh) line += QStringLiteral("  单位电话:") + *d.dh;
    return line;
}

PrintTexts DocPrintTexts::listTexts(const ListPrintInput& in) {
    PrintTexts t = descriptiveTexts(in.pageNumber);
    t.insert("PageHeader_field1", "字段1");
    t.insert("PageHeader_field3", "字段3");
    t.insert("PageHeader_field4", "字段4");
    t.insert("PageHeader_field6", periodText(in));
    t.insert("PageFooter_field1", QStringLiteral("制单人：") + in.operatorName);
    t.insert("PageFooter_field2", "经办人");
    return t;
}

PrintTexts DocPrintTexts::documentTexts(const DjKind& k, const DocPrintInput& in) {
    PrintTexts t = descriptiveTexts(in.pageNumber);
    // Both stay empty in the styles that set nothing, yet both are inserted below, so the map has
    // the same keys whatever the print style.
    QString field1, field4;
    switch (k.printStyle) {
    case PrintStyle::CounterpartDetails:
        // The counterpart is read here and in the next case without a test, so a kind with either
        // style must have one. Without details field4 stays empty instead of showing a bare
        // address label.
        field1 = k.counterpart->printLabel + in.counterpartText.trimmed();
        if (in.details) field4 = detailsLine(k.counterpart->printAddressLabel, *in.details);
        break;
    case PrintStyle::CounterpartName:
        field1 = k.counterpart->printLabel + in.counterpartText.trimmed();
        break;
    case PrintStyle::DamageOverflow:  // the texts as they stand
        // value(0) gives an empty string when no warehouse text was passed, which leaves the
        // caption alone.
        field4 = in.typeText + QStringLiteral("仓库：") + in.warehouseTexts.value(0);
        break;
    case PrintStyle::Transfer:
        field1 = QStringLiteral("出货仓库:") + in.warehouseTexts.value(0).trimmed();
        field4 = QStringLiteral("收货仓库:") + in.warehouseTexts.value(1).trimmed();
        break;
    case PrintStyle::Count:
    case PrintStyle::OwnForm: break;
    }
    t.insert("PageHeader_field1", field1);
    t.insert("PageHeader_field3", QStringLiteral("单据号:") + in.djh.trimmed());
    t.insert("PageHeader_field4", field4);
    t.insert("PageHeader_field6", QStringLiteral("开单日期:") + ListQuery::shortDate(in.date));
    t.insert("PageFooter_field1", QStringLiteral("制单人：") + in.maker.trimmed());
    t.insert("PageFooter_field2", QStringLiteral("经办人:") + in.handler.trimmed());
    return t;
}

bool DocPrintTexts::canPrintDocument(const DjKind& k, int lineCount, bool counterpartChosen) {
    return lineCount > 0 && (!k.hasCounterpart() || counterpartChosen);
}

PrintTexts DocPrintTexts::assemblyFormTexts(const AssemblyPrintInput& in) {
    return {{"lbltitle", "货品拆装单"},
            {"lbldjh", QStringLiteral("单据号：") + in.djh},
            {"lblckmc", QStringLiteral("仓库名称：") + in.warehouseText},
            {"lblywrq", QStringLiteral("开单日期：") + ListQuery::shortDate(in.date)},
            {"Label14", "拆装前明细："},
            {"fldqhjje", QStringLiteral("￥:") + in.beforeTotalText},
            {"Label13", "拆装后明细："},
            {"fldhhjje", QStringLiteral("￥:") + in.afterTotalText},
            {"Label18", "制单人："},
            {"lblzdr", in.maker},
            {"Label17", "经办人："},
            {"lbljbr", in.handler},
            {"Label19", "收货单位(签字)："},
            {"Field2", "/"}};
}

int DocPrintTexts::assemblyPrintWidth(const QVector<int>& widths) {
    int sum = 0;
    // A negative width counts as 0, so 1200, -1 and 800 give 2000; a plain sum would give 1999.
    for (int w : widths) sum += qMax(0, w);
    return sum;
}

QMap<QString, FormPlacement> DocPrintTexts::assemblyFormPlacement(int pw) {
    // The stored widths of the elements placed against the right edge.
    constexpr int kNumber = 3544, kTotal = 2551, kPage = 708, kSlash = 142, kPages = 709;
    // Rounded once and then subtracted from pw for the warehouse, so the two boxes meet without
    // gap or overlap: for 10001 the date takes 3000 and the warehouse 7001.
    const int dateWidth = qRound(0.3 * pw);
    // The page indicator is laid out from right to left, each left edge derived from its right
    // neighbour: for pw 10000, Field3 stands at 9291, Field2 at 9149 and Field1 at 8441.
    const int field3 = pw - kPages;
    const int field2 = field3 - kSlash;
    return {{"lbltitle", {0, pw}},
            {"lbldjh", {pw - kNumber, kNumber}},
            {"lblckmc", {0, pw - dateWidth}},
            {"lblywrq", {pw - dateWidth, dateWidth}},
            {"fldqhjje", {pw - kTotal, kTotal}},
            {"fldhhjje", {pw - kTotal, kTotal}},
            {"Field3", {field3, kPages}},
            {"Field2", {field2, kSlash}},
            {"Field1", {field2 - kPage, kPage}}};
}

}  // namespace documents
