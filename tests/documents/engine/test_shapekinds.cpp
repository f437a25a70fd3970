// The rows of damage and overflow, assembly, transfers and stock counts against their literal
// values, and the texts of their prints, the assembly's own form included.
#include <gtest/gtest.h>

#include "documents/engine/DjKind.h"
#include "documents/engine/DocPrintTexts.h"
#include "support/QtPrint.h"

namespace {

using namespace documents;

// One expected header row per kind code and type, held as plain literals so that a change in the
// kind table cannot move the expectation with it. An empty titleObject means the check is skipped,
// whereas an empty typeCombo or typeLabel is itself the expected value.
struct HeaderRow {
    const char* code;
    int type;
    const char* titleObject;
    const char* typeCombo;
    const char* typeLabel;
    const char* numberLabel;
    const char* handlerLabel;
    const char* makerLabel;
    const char* remarkLabel;
    int makerMax;
    int remarkMax;  // 0: no limit
    bool layoutButton;
    int listColumnsAfterRelayout;
    bool refillOnClose;
    const char* dupAdd;
    const char* dupEdit;
};

// The texts are compared exactly, so spacing and punctuation count. spcz has 单据号： without the
// inner blanks that the other rows carry, and dupEdit ends in a full-width exclamation mark for
// ckdb, spcz and kcpd while dupAdd ends in the ASCII one. bsby is listed for both of its types,
// since each type is looked up as a kind of its own.
const HeaderRow kHeaders[] = {
    {"bsby", 0, "lblTitle", "cbodjlx", "单据类型：", "单 据 号：", "经 办 人：", "制 单 人：", "备    注：", 25, 250,
     false, 12, true, "已存在该单据号,请更换!", "已存在该单据号,请更换!"},
    {"bsby", 1, "lblTitle", "cbodjlx", "单据类型：", "单 据 号：", "经 办 人：", "制 单 人：", "备    注：", 25, 250,
     false, 12, true, "已存在该单据号,请更换!", "已存在该单据号,请更换!"},
    {"ckdb", 0, "Label1", "", "", "单 据 号：", "经 办 人：", "制 单 人：", "备    注：", 30, 0, true, 10, false,
     "已存在该单据号,请更换!", "已存在该单据号,请更换！"},
    {"spcz", 0, "Label1", "", "", "单据号：", "经办人：", "制 单 人：", "备    注：", 30, 0, false, 10, false,
     "已存在该单据号,请更换!", "已存在该单据号,请更换！"},
    {"kcpd", 0, "", "", "", "单 据 号：", "经 办 人：", "制 单 人：", "备 注：", 25, 149, false, 11, true,
     "已存在该单据号,请更换!", "已存在该单据号,请更换！"},
};

TEST(ShapeKinds, HeaderFieldsAndMessages) {
    for (const HeaderRow& r : kHeaders) {
        // Names the row in a failure, for instance bsby1 for type 1 of bsby.
        SCOPED_TRACE(std::string(r.code) + std::to_string(r.type));
        // The lookup result is dereferenced straight away, so a row added to kHeaders must name a
        // code and type that the kind table holds.
        const DjKind& k = *djKindByCode(r.code, r.type);
        // Only the kcpd row leaves the title object empty, and its value then goes unchecked.
        if (*r.titleObject) { EXPECT_EQ(k.titleObject, QString(r.titleObject)); }
        EXPECT_EQ(k.typeComboObject, QString(r.typeCombo));
        EXPECT_EQ(k.typeLabel, QString(r.typeLabel));
        EXPECT_EQ(k.numberLabel, QString(r.numberLabel));
        EXPECT_EQ(k.handlerLabel, QString(r.handlerLabel));
        EXPECT_EQ(k.makerLabel, QString(r.makerLabel));
        EXPECT_EQ(k.remarkLabel, QString(r.remarkLabel));
        EXPECT_EQ(k.makerMaxLength, r.makerMax);
        EXPECT_EQ(k.remarkMaxLength, r.remarkMax);
        EXPECT_EQ(k.hasLayoutButton, r.layoutButton);
        EXPECT_EQ(k.listColumnsAfterRelayout, r.listColumnsAfterRelayout);
        EXPECT_EQ(k.refillListOnDocClose, r.refillOnClose);
        EXPECT_EQ(k.dupNumberAdd, QString(r.dupAdd));
        EXPECT_EQ(k.dupNumberEdit, QString(r.dupEdit));
        EXPECT_FALSE(k.counterpart);
    }
}

// One expected line set. The set field is the index into the kind's lineSets, so a kind with two
// grids has two rows here.
struct LineSetRow {
    const char* code;
    int set;
    const char* table;
    // Space-separated like keys. Both are split into lists before the comparison, so the order of
    // the names is checked as well as their presence.
    const char* stored;  // stored columns beside the link
    const char* keys;
    // In each row this is two more than the number of keys: bsby has 7 keys and 9 columns, kcpd 10
    // keys and 12 columns.
    int gridColumns;
    const char* grid;
    const char* frame;
    const char* add;
    const char* modify;
    const char* remove;
    const char* totalObject;
    const char* totalLabel;
    const char* headerTotal;
    int sign;  // of the set itself; 0: the kind's
    bool renumberAfterSort;
    bool goodsChecked;
};

// spcz is the one kind here with two sets: set 0 takes goods out with sign -1 and set 1 brings
// them in with +1, and each has its own grid, buttons and header total. In the kcpd row yksl and
// je are grid keys but not stored columns, so the grid shows more than the line table keeps.
const LineSetRow kLineSets[] = {
    {"bsby", 0, "bsbyb_mx", "spid sl bz", "spid spbh spmc ggxh spdw sl bz", 9, "VSFlexGrid1", "Frame2", "cmdxzsp",
     "cmdxgsp", "cmdscsp", "", "", "", 0, true, true},
    {"ckdb", 0, "ckdbb_mx", "spid sl bz", "spid spbh spmc ggxh spdw sl bz", 9, "VSFlexGrid1", "Frame2", "cmdxz",
     "cmdxg", "cmdsc", "", "", "", 0, true, true},
    {"spcz", 0, "czqb_mx", "spid sl dj je bz", "spid spbh spmc ggxh spdw sl dj je bz", 11, "VSFlexGrid1", "Frame2",
     "cmdqxz", "cmdqxg", "cmdqsc", "txtqhj", "合计金额：", "czqhjje", -1, true, true},
    {"spcz", 1, "czhb_mx", "spid sl dj je bz", "spid spbh spmc ggxh spdw sl dj je bz", 11, "VSFlexGrid2", "Frame3",
     "cmdhxz", "cmdhxg", "cmdhsc", "txthhj", "合计金额：", "czhhjje", +1, false, false},
    {"kcpd", 0, "pdb_mx", "spid zmsl pdsl dj bz", "spid spbh spmc spdw zmsl pdsl yksl dj je bz", 12, "VSFlexGrid1",
     "Frame2", "cmdxz", "cmdxg", "cmdsc", "txthjje", "盈亏金额：", "hjje", 0, true, true},
};

// Skipping empty parts makes an empty text an empty list, not a list holding one empty name.
QStringList words(const char* s) { return QString(s).split(' ', Qt::SkipEmptyParts); }

TEST(ShapeKinds, LineSetsGridsButtonsAndTotals) {
    for (const LineSetRow& r : kLineSets) {
        SCOPED_TRACE(std::string(r.code) + " set " + std::to_string(r.set));
        // The lookup goes by code alone, so bsby is checked here without naming a type; its type 1
        // is looked at after the loop.
        const LineSetSpec& s = djKindByCode(r.code)->lineSets.at(r.set);
        EXPECT_EQ(s.table, QString(r.table));
        EXPECT_EQ(s.storedColumns, words(r.stored));
        EXPECT_EQ(s.keys, words(r.keys));
        EXPECT_EQ(s.gridColumns, r.gridColumns);
        EXPECT_EQ(s.gridObject, QString(r.grid));
        EXPECT_EQ(s.frameObject, QString(r.frame));
        EXPECT_EQ(s.addButton, QString(r.add));
        EXPECT_EQ(s.modifyButton, QString(r.modify));
        EXPECT_EQ(s.removeButton, QString(r.remove));
        // The three captions are the same for every set, which is why they stand here and not as
        // columns of the table.
        EXPECT_EQ(s.addCaption, QString("新增货品(&A)"));
        EXPECT_EQ(s.modifyCaption, QString("修改货品(&E)"));
        EXPECT_EQ(s.removeCaption, QString("删除货品(&D)"));
        EXPECT_EQ(s.totalObject, QString(r.totalObject));
        EXPECT_EQ(s.totalLabel, QString(r.totalLabel));
        EXPECT_EQ(s.headerTotalColumn, QString(r.headerTotal));
        EXPECT_EQ(s.sign, r.sign);
        EXPECT_EQ(s.renumberAfterSort, r.renumberAfterSort);
        EXPECT_EQ(s.checkGoods, r.goodsChecked);
    }
    // Type 1 of bsby has its own caption, while the editor's add caption is expected with the 报损
    // wording. The two are held as separate literals and neither is derived from the other.
    EXPECT_EQ(djKind(KindCode::Bsby, 1).lines().caption, QString("报溢明细"));
    EXPECT_EQ(djKind(KindCode::Bsby, 1).lines().editorAddCaption, QString("报损明细_新增"));
}

TEST(ShapeKinds, WarehousesEditorsAndSearch) {
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    // Fatal on a wrong size, because the loop below indexes both entries.
    ASSERT_EQ(ckdb.warehouses.size(), 2);
    // Order matters: entry 0 is the issuing warehouse with sign -1 and entry 1 the receiving one
    // with +1. Moving 4 pieces thus means -4 in the first and +4 in the second.
    const struct {
        const char* column;
        const char* combo;
        const char* field;
        const char* label;
        const char* none;
        const char* gone;
        int sign;
    } transfer[] = {{"fhckid", "cbofhck", "fhck", "出货仓库：", "请选择出货仓库", "该出货仓库已经删除！", -1},
                    {"shckid", "cboshck", "shck", "收货仓库：", "请选择收货仓库", "该收货仓库已经删除！", +1}};
    for (int i = 0; i < 2; ++i) {
        const WarehouseSpec& w = ckdb.warehouses[i];
        EXPECT_EQ(w.column, QString(transfer[i].column));
        EXPECT_EQ(w.comboObject, QString(transfer[i].combo));
        EXPECT_EQ(w.nameField, QString(transfer[i].field));
        EXPECT_EQ(w.label, QString(transfer[i].label));
        EXPECT_EQ(w.msgNoneChosen, QString(transfer[i].none));
        EXPECT_EQ(w.msgGone, QString(transfer[i].gone));
        EXPECT_EQ(w.sign, transfer[i].sign);
    }
    // The kinds with a single warehouse share one combo name and one message for a deleted
    // warehouse, so they need no table.
    for (KindCode code : {KindCode::Bsby, KindCode::Spcz, KindCode::Kcpd}) {
        ASSERT_EQ(djKind(code).warehouses.size(), 1);
        EXPECT_EQ(djKind(code).warehouse().comboObject, QString("cbockmc"));
        EXPECT_EQ(djKind(code).warehouse().msgGone, QString("该仓库已经删除！"));
    }
    EXPECT_EQ(djKind(KindCode::Bsby).editorStyle, EditorStyle::QuantityOnly);
    EXPECT_EQ(ckdb.editorStyle, EditorStyle::QuantityOnly);
    EXPECT_EQ(djKind(KindCode::Spcz).editorStyle, EditorStyle::Priced);
    // Both spcz and kcpd must accept the same goods item on more than one line.
    EXPECT_FALSE(djKind(KindCode::Spcz).refusesDuplicateGoods);
    EXPECT_EQ(djKind(KindCode::Kcpd).editorStyle, EditorStyle::Count);
    EXPECT_FALSE(djKind(KindCode::Kcpd).refusesDuplicateGoods);
    // bsby has two different lists: the one for searching all fields also leaves out ckmc, the
    // other does not. The keys are compared in order.
    EXPECT_EQ(djKind(KindCode::Bsby).searchAllLeftOutKeys, QStringList({"hh", "ywrq", "ckmc"}));
    EXPECT_EQ(djKind(KindCode::Bsby).searchLeftOutKeys, QStringList({"hh", "ywrq"}));
    EXPECT_EQ(ckdb.searchAllLeftOutKeys, QStringList({"hh", "ywrq"}));
    EXPECT_EQ(djKind(KindCode::Spcz).searchAllLeftOutKeys, QStringList({"hh", "ywrq", "czqhj", "czhhj"}));
    EXPECT_EQ(djKind(KindCode::Kcpd).searchLeftOutKeys, QStringList({"hh", "ywrq", "hjje"}));
    // The list query names the two warehouses apart.
    EXPECT_TRUE(ckdb.listQueryHead.contains("ckglb.ckmc AS fhck"));
    EXPECT_TRUE(ckdb.listQueryHead.contains("ckglb_1.ckmc AS shck"));
}

// --- prints ---------------------------------------------------------------------------------

DocPrintInput printInput() {
    DocPrintInput in;
    // The blanks around the number, the names and the warehouses are there on purpose: they show
    // which texts the print trims and which it passes on unchanged.
    in.djh = " BSBY-2024-0115-00001 ";
    in.date = {2024, 1, 15};
    in.maker = " 王五 ";
    in.handler = " 张三 ";
    // Two warehouses, so that a transfer can fill both of its fields: the first goes to
    // PageHeader_field1, the second to PageHeader_field4.
    in.warehouseTexts = {" 一号仓库 ", " 二号仓库 "};
    return in;
}

// Holds only what differs between the kinds; the texts common to them are literals in the test.
struct DocPrintRow {
    const char* what;
    KindCode kind;
    const char* typeText;
    const char* field1;
    const char* field4;
};

// Damage and overflow look up the same kind and differ only in typeText, which is put in front of
// 仓库： to make the label. That label has a full-width colon and keeps the warehouse's blanks, while
// the transfer has an ASCII colon and trims them.
const DocPrintRow kDocPrints[] = {
    {"damage", KindCode::Bsby, "报损", "", "报损仓库： 一号仓库 "},  // the texts as they stand
    {"overflow", KindCode::Bsby, "报溢", "", "报溢仓库： 一号仓库 "},
    {"transfer", KindCode::Ckdb, "", "出货仓库:一号仓库", "收货仓库:二号仓库"},
    {"count", KindCode::Kcpd, "", "", ""},  // no warehouse printed
};

TEST(ShapePrints, DocumentTextsOfDamageTransferAndCount) {
    for (const DocPrintRow& r : kDocPrints) {
        SCOPED_TRACE(r.what);
        DocPrintInput in = printInput();
        in.typeText = r.typeText;
        const PrintTexts t = DocPrintTexts::documentTexts(djKind(r.kind), in);
        EXPECT_EQ(t.value("PageHeader_field1"), QString(r.field1));
        // Fields 2 and 5 are expected with these fixed texts for every kind, whatever the input
        // holds.
        EXPECT_EQ(t.value("PageHeader_field2"), QString("字段2"));
        EXPECT_EQ(t.value("PageHeader_field3"), QString("单据号:BSBY-2024-0115-00001"));
        EXPECT_EQ(t.value("PageHeader_field4"), QString(r.field4));
        EXPECT_EQ(t.value("PageHeader_field5"), QString("字段5"));
        EXPECT_EQ(t.value("PageHeader_field6"), QString("开单日期:2024-01-15"));
        EXPECT_EQ(t.value("PageFooter_field1"), QString("制单人：王五"));
        EXPECT_EQ(t.value("PageFooter_field2"), QString("经办人:张三"));
        EXPECT_EQ(t.value("PageFooter_field3"), QString("收货单位(签字)"));
        EXPECT_EQ(t.value("PageFooter_field4"), QString("第1页"));
        // The key must be absent, not merely empty; value() would return an empty text in both
        // cases, so contains() is asked.
        EXPECT_FALSE(t.contains("PageHeader_bt"));
        // With the last argument false, one line is enough to print and none is refused.
        EXPECT_TRUE(DocPrintTexts::canPrintDocument(djKind(r.kind), 1, false));
        EXPECT_FALSE(DocPrintTexts::canPrintDocument(djKind(r.kind), 0, false));
    }
    // A transfer without a warehouse chosen prints the label alone.
    DocPrintInput none = printInput();
    // Empty texts stand for combos in which nothing is chosen; the label must still appear, with
    // nothing after it.
    none.warehouseTexts = {"", ""};
    EXPECT_EQ(DocPrintTexts::documentTexts(djKind(KindCode::Ckdb), none).value("PageHeader_field1"), QString("出货仓库:"));
}

TEST(ShapePrints, TheAssemblyFormsTextsAsShown) {
    AssemblyPrintInput in;
    // The trailing blank must survive into lbldjh. The assembly form takes the number as it is,
    // unlike documentTexts, which trims it.
    in.djh = "HPCZ-2024-0115-00001 ";
    in.date = {2024, 1, 15};
    in.warehouseText = "一号仓库";
    // The totals arrive as formatted texts and only get the currency prefix, so 1,234.50 becomes
    // ￥:1,234.50 with its grouping kept.
    in.beforeTotalText = "1,234.50";
    in.afterTotalText = "0.00";
    in.handler = "张三";
    in.maker = "王五";
    const PrintTexts t = DocPrintTexts::assemblyFormTexts(in);
    // The whole map is compared, so a key too many fails the test just as a missing or wrong one
    // does.
    const PrintTexts expected{{"lbltitle", "货品拆装单"},
                              {"lbldjh", "单据号：HPCZ-2024-0115-00001 "},
                              {"lblckmc", "仓库名称：一号仓库"},
                              {"lblywrq", "开单日期：2024-01-15"},
                              {"Label14", "拆装前明细："},
                              {"fldqhjje", "￥:1,234.50"},
                              {"Label13", "拆装后明细："},
                              {"fldhhjje", "￥:0.00"},
                              {"Label18", "制单人："},
                              {"lblzdr", "王五"},
                              {"Label17", "经办人："},
                              {"lbljbr", "张三"},
                              {"Label19", "收货单位(签字)："},
                              {"Field2", "/"}};
    EXPECT_EQ(t, expected);
    // Unchosen combos print empty texts after their labels.
    EXPECT_EQ(DocPrintTexts::assemblyFormTexts({}).value("lblckmc"), QString("仓库名称："));
    // The before grid decides whether there is anything to print.
    EXPECT_FALSE(DocPrintTexts::canPrintDocument(djKind(KindCode::Spcz), 0, false));
}

TEST(ShapePrints, TheAssemblyFormFollowsThePrintWidth) {
    // Column 0, a hidden column and the others: the print width is their sum.
    EXPECT_EQ(DocPrintTexts::assemblyPrintWidth({400, 0, 1500, 2000, 1100, 0, 1000, 1000, 1000, 1000, 0}), 9000);
    // Each placement is a left edge and a width. The right-hand fields are measured back from the
    // print width, so left plus width comes to 9000 for them.
    const QMap<QString, FormPlacement> p = DocPrintTexts::assemblyFormPlacement(9000);
    EXPECT_EQ(p.value("lbltitle"), (FormPlacement{0, 9000}));
    // The date takes the last 2700 and the warehouse name the 6300 before it, so the two meet at
    // 6300 without overlapping.
    EXPECT_EQ(p.value("lblywrq"), (FormPlacement{6300, 2700}));
    EXPECT_EQ(p.value("lblckmc"), (FormPlacement{0, 6300}));
    EXPECT_EQ(p.value("lbldjh"), (FormPlacement{9000 - 3544, 3544}));
    EXPECT_EQ(p.value("fldqhjje"), (FormPlacement{9000 - 2551, 2551}));
    EXPECT_EQ(p.value("fldhhjje"), (FormPlacement{9000 - 2551, 2551}));
    // The last three fields are chained from the right edge, each starting where the next one's
    // width is taken off: Field3 at 8291, Field2 at 8291 - 142 = 8149 and Field1 at 8149 - 708 =
    // 7441. A change to one width moves the fields to its left.
    EXPECT_EQ(p.value("Field3"), (FormPlacement{9000 - 709, 709}));
    EXPECT_EQ(p.value("Field2"), (FormPlacement{9000 - 709 - 142, 142}));
    EXPECT_EQ(p.value("Field1"), (FormPlacement{9000 - 709 - 142 - 708, 708}));
}

}  // namespace
