// The kind table against the literal values of the kinds (the rows of support/KindRows).
#include <gtest/gtest.h>

#include "core/DocTables.h"
#include "documents/engine/DjKind.h"
#include "db/DbError.h"
#include "documents/engine/EngineTestSupport.h"
#include "support/KindRows.h"

namespace {

using namespace documents;
using core::DocTableOrder;
using core::DocTableSpec;
using core::docTable;
using core::docTables;

using kindrows::KindRow;

// Each row of the literal kind table against the program's row of that kind.
class DjKindRow : public ::testing::TestWithParam<KindRow> {};

// Row i of the program's table must equal row i of the literal table, so a moved row fails even
// when no text changed. The type is compared with the code because one code can have several rows,
// as Bsby has for types 0 and 1.
TEST(DjKindTable, HoldsSixteenRowsInMenuOrder) {
    // The sizes are asserted before the loop, which indexes both tables by the literal table's
    // count and would read past the end of a shorter program table.
    ASSERT_EQ(allKinds().size(), kindrows::all().size());
    for (std::size_t i = 0; i < kindrows::all().size(); ++i) {
        EXPECT_EQ(allKinds()[i].codeText, QString(kindrows::all()[i].code)) << i;
        EXPECT_EQ(allKinds()[i].type, kindrows::all()[i].type) << i;
    }
    // This count is written out and does not follow from the literal rows, so a change to the menu
    // has to be carried over here by hand.
    EXPECT_EQ(menuKinds().size(), 15);
}

// Each literal row finds its program row through kind(), and the texts are then compared field by
// field with EXPECT, so one run reports every text of a kind that differs. lines() gives a single
// line set; what is particular to a second set is checked in separate tests.
TEST_P(DjKindRow, MenusWindowsAndLineEditors) {
    const KindRow& w = GetParam();
    const DjKind& k = w.kind();
    EXPECT_EQ(k.menuCaption, QString(w.menuCaption));
    EXPECT_EQ(k.menuControl, QString(w.menuControl));
    EXPECT_EQ(k.tile, QString(w.tile));
    EXPECT_EQ(k.listForm, QString(w.listForm));
    EXPECT_EQ(k.listCaption, QString(w.listCaption));
    EXPECT_EQ(k.docForm, QString(w.docForm));
    EXPECT_EQ(k.docCaption, QString(w.docCaption));
    EXPECT_EQ(k.docTitle, QString(w.docTitle));
    EXPECT_EQ(k.lines().editorForm, QString(w.editorForm));
    EXPECT_EQ(k.lines().editorAddCaption, QString(w.editorAdd));
    EXPECT_EQ(k.lines().editorModifyCaption, QString(w.editorModify));
    EXPECT_EQ(k.idMember, QString(w.idMember));
    EXPECT_EQ(k.pathLabel, w.path());
    // One modify-line caption for every line grid.
    for (const LineSetSpec& s : k.lineSets) EXPECT_EQ(s.modifyCaption, QString("修改货品(&E)"));
}

TEST(DjKindTable, TheAssemblysAfterLinesHaveTheirOwnEditor) {
    const DjKind& spcz = djKind(KindCode::Spcz);
    // The count is asserted because the next lines index lineSets[1], which must exist before it
    // is read.
    ASSERT_EQ(spcz.lineSets.size(), 2);
    EXPECT_EQ(spcz.lineSets[1].editorForm, QString("frmckgl_spczd_hedit"));
    EXPECT_EQ(spcz.lineSets[1].editorAddCaption, QString("拆装后明细_新增"));
    EXPECT_EQ(spcz.lineSets[1].editorModifyCaption, QString("拆装后明细_修改"));
}

TEST_P(DjKindRow, TablesNumberingAndList) {
    const KindRow& s = GetParam();
    const DjKind& k = s.kind();
    EXPECT_EQ(k.headerTable, QString(s.header));
    EXPECT_EQ(k.lines().table, QString(s.lines));
    EXPECT_EQ(k.lines().linkColumn, QString(s.link));
    // A negative djlx in the literal row stands for a kind without a type column filter value.
    // Zero cannot play that part, since it is a real type: -1 becomes nullopt, while 0 becomes an
    // optional that holds 0 and the two compare unequal.
    EXPECT_EQ(k.djlx, s.djlx < 0 ? std::nullopt : std::optional<int>(s.djlx));
    EXPECT_EQ(k.numberPrefix, QString(s.prefix));
    EXPECT_EQ(k.periodFill, QString(s.periodFill));
    EXPECT_EQ(k.queryFill, QString(s.queryFill));
    EXPECT_EQ(k.listColumns, s.listColumns);
    // There must be one key for each list column, so a column added to a kind needs its key in the
    // same change.
    EXPECT_EQ(k.listKeys.size(), s.listColumns);
    EXPECT_EQ(k.addButtonCaption(), s.addButton());
    EXPECT_EQ(k.modifyButtonCaption(), s.modifyButton());
    EXPECT_EQ(k.deleteButtonCaption(), s.deleteButton());
}

TEST(DjKindTable, TheListButtonsAndTheSharedTablesFilters) {
    EXPECT_EQ(djKind(KindCode::Cgrk).addButtonCaption(), QString("新增采购单(&A)"));
    // The literal row holds one line table per kind, so the table of the second line set is
    // compared here.
    EXPECT_EQ(djKind(KindCode::Spcz).lineSets[1].table, QString("czhb_mx"));
    // The damage and overflow list shows both types; the other shared tables filter.
    EXPECT_FALSE(djKind(KindCode::Bsby).listFiltersDjlx);
    EXPECT_TRUE(djKind(KindCode::Cgth).listFiltersDjlx);
}

TEST_P(DjKindRow, TextsOfTheWindowsAndMessages) {
    const KindRow& t = GetParam();
    const DjKind& k = t.kind();
    EXPECT_EQ(k.dateLabel, QString(t.dateLabel));
    EXPECT_EQ(k.lines().caption, QString(t.linesCaption));
    EXPECT_EQ(k.lines().totalLabel, QString(t.totalLabel));
    EXPECT_EQ(k.lines().noLinesMessage, QString(t.noLines));
    EXPECT_EQ(k.deleteConfirmation, QString(t.deleteConfirmation));
    EXPECT_EQ(k.searchCaption, QString(t.searchCaption));
    EXPECT_EQ(k.reportKindText, QString(t.reportKindText));
    EXPECT_EQ(k.drillDown, t.drillDown);
    // Only one warehouse is compared for each kind here; the second one of Ckdb has its own label
    // and messages in the next test.
    EXPECT_EQ(k.warehouse().label, QString(t.warehouseLabel));
    EXPECT_EQ(k.warehouse().msgNoneChosen, QString(t.warehouseMessage));
}

TEST(DjKindTable, TextsOfTheSecondLinesAndWarehousesAndTheDuplicateNumber) {
    const DjKind& spcz = djKind(KindCode::Spcz);
    EXPECT_EQ(spcz.lineSets[1].caption, QString("拆装后明细"));
    EXPECT_EQ(spcz.lineSets[1].noLinesMessage, QString("无拆装后明细，无法保存!"));
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    // Both warehouses must be there before they are indexed. Their order carries meaning: index 0
    // has the issuing texts and index 1 the receiving ones, and swapping them would exchange the
    // messages.
    ASSERT_EQ(ckdb.warehouses.size(), 2);
    EXPECT_EQ(ckdb.warehouses[1].label, QString("收货仓库："));
    EXPECT_EQ(ckdb.warehouses[1].msgNoneChosen, QString("请选择收货仓库"));
    EXPECT_EQ(ckdb.warehouses[0].msgGone, QString("该出货仓库已经删除！"));
    EXPECT_EQ(ckdb.warehouses[1].msgGone, QString("该收货仓库已经删除！"));
    EXPECT_EQ(djKind(KindCode::Kcpd).lineButtonsMessage, QString("请选择盘点仓库！"));
    // Both modes' duplicate-number messages; the damage and overflow window uses "!" in both.
    EXPECT_EQ(djKind(KindCode::Cgrk).dupNumberAdd, QString("已存在该单据号,请更换!"));
    // This text differs from the one for adding only in its last character, a full-width
    // exclamation mark in place of the ASCII one. The comma is ASCII in both, so evening out the
    // punctuation in an editor would break the comparison.
    EXPECT_EQ(djKind(KindCode::Cgrk).dupNumberEdit, QString("已存在该单据号,请更换！"));
    EXPECT_EQ(djKind(KindCode::Bsby).dupNumberEdit, QString("已存在该单据号,请更换!"));
}

// Counterparts: label, messages, picker and print labels; the four shaped kinds have none.
TEST_P(DjKindRow, Counterpart) {
    const KindRow& r = GetParam();
    const DjKind& k = r.kind();
    // A row without a counterpart must meet a kind without one. The test then returns, as
    // everything below reads through both optionals.
    if (!r.counterpart) {
        EXPECT_FALSE(k.counterpart);
        return;
    }
    // The assertion stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(k.counterpart);
    const kindrows::Counterpart& c = *r.counterpart;
    const CounterpartSpec& cp = *k.counterpart;
    EXPECT_EQ(cp.column, QString(c.column));
    EXPECT_EQ(cp.table, QString(c.table));
    EXPECT_EQ(cp.filter, QString(c.filter));
    EXPECT_EQ(cp.fieldObject, QString(c.field));
    EXPECT_EQ(cp.buttonObject, QString(c.button));
    EXPECT_EQ(cp.picker, QString(c.picker));
    EXPECT_EQ(cp.layoutSource, QString(c.layoutSource));
    EXPECT_EQ(cp.label, QString(c.label));
    EXPECT_EQ(cp.msgNoneChosen, QString(c.noneChosen));
    EXPECT_EQ(cp.msgNotFound, QString(c.notFound));
    EXPECT_EQ(cp.printLabel, QString(c.printLabel));
    EXPECT_EQ(cp.printAddressLabel, QString(c.addressLabel));
}

TEST(DjKindTable, TheAnyPartnerCounterpartHasFixedHeaders) {
    // The row-by-row comparison of counterparts does not cover the two fixed headers, so they are
    // checked here for Jr.
    EXPECT_EQ(djKind(KindCode::Jr).counterpart->fixedCodeHeader, QString("单位编号"));
    EXPECT_EQ(djKind(KindCode::Jr).counterpart->fixedNameHeader, QString("单位名称"));
}

// Stock sign, price rule, delete price reset and default line price.
TEST_P(DjKindRow, StockAndPrice) {
    const KindRow& s = GetParam();
    const DjKind& k = s.kind();
    EXPECT_EQ(k.shape, s.shape);
    EXPECT_EQ(k.stockSign, s.sign);
    EXPECT_EQ(k.priceRule, s.price);
    EXPECT_EQ(k.deletePriceReset, s.deletePriceReset);
    EXPECT_EQ(k.defaultPrice, s.defaultPrice);
}

// Every TEST_P of DjKindRow runs once for each literal row, so a new row is covered without a new
// test. paramName supplies the test name, which GoogleTest requires to be unique and made of
// letters, digits and underscores; rows that share a code therefore need different names.
INSTANTIATE_TEST_SUITE_P(AllKinds, DjKindRow, ::testing::ValuesIn(kindrows::all().begin(), kindrows::all().end()),
                         kindrows::paramName<::testing::TestParamInfo<KindRow>>);

TEST(DjKindTable, TheShapedKindsStockRules) {
    const DjKind& spcz = djKind(KindCode::Spcz);
    // The sign belongs to the line set and not to the whole document here: one Spcz document has
    // -1 for its first set and +1 for its second, so a single sign for the kind could not describe
    // it.
    EXPECT_EQ(spcz.signOf(spcz.lineSets[0]), -1);
    EXPECT_EQ(spcz.signOf(spcz.lineSets[1]), +1);
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    // The column order has to match the order of the labels and messages: fhckid goes with the
    // issuing warehouse at index 0, shckid with the receiving one at index 1.
    EXPECT_EQ(ckdb.warehouses[0].column, QString("fhckid"));
    EXPECT_EQ(ckdb.warehouses[1].column, QString("shckid"));
    // Quantity-only editors refuse the same goods twice.
    for (const DjKind* k : {&djKind(KindCode::Bsby), &ckdb}) {
        EXPECT_TRUE(k->refusesDuplicateGoods);
        EXPECT_EQ(k->duplicateGoodsMessage, QString("该货品已经添加过，请直接修改其数量"));
        EXPECT_FALSE(k->lines().hasPrice());
    }
    EXPECT_FALSE(djKind(KindCode::Kcpd).goodsPopup);
    EXPECT_EQ(djKind(KindCode::Kcpd).goodsNotFoundMessage, QString("不存在该货品编号，请重新输入！"));
}

TEST(DjKindTable, LookupByCodeAndType) {
    // Addresses are compared, not contents: both lookups must lead to the same row of the table,
    // so that callers may compare kinds by pointer.
    EXPECT_EQ(&djKind(KindCode::Bsby, 1), djKindByCode("bsby", 1));
    EXPECT_EQ(djKind(KindCode::Bsby, 1).typeText, QString("报溢"));
    EXPECT_EQ(djKind(KindCode::Bsby, 0).typeText, QString("报损"));
    // Asking for type 1 of Cgrk gives its ordinary row instead of failing.
    EXPECT_EQ(&djKind(KindCode::Cgrk, 1), &djKind(KindCode::Cgrk));  // a type the kind lacks
    // The lookup by code text can answer nullptr for an unknown code, so its callers have to test
    // the result; djKind returns a reference and has no such answer.
    EXPECT_EQ(djKindByCode("xyz"), nullptr);
}

TEST(DjKindTable, TablesListedOnceForYearCloseAndInUseChecks) {
    // Tables shared by several kinds appear once, for example cgb for both Cgrk and Cgth. The
    // sequence is part of the comparison and is not that of DocTableOrder::Table below, where czb
    // comes before bsbyb.
    EXPECT_EQ(headerTables(), QStringList({"cgb", "xsb", "scb", "lyb", "jhb", "bsbyb", "czb", "ckdbb", "pdb"}));
    // There is one more line table than header tables, because czb has two of them, czqb_mx and
    // czhb_mx.
    EXPECT_EQ(lineTables(), QStringList({"cgb_mx", "xsb_mx", "scb_mx", "lyb_mx", "jhb_mx", "bsbyb_mx",
                                         "czqb_mx", "czhb_mx", "ckdbb_mx", "pdb_mx"}));
    // The codes are collected in the order kindsOfTable gives them, so both the membership and the
    // sequence of the jhb kinds are fixed.
    QStringList jhbKinds;
    for (const DjKind* k : kindsOfTable("jhb")) jhbKinds << k->codeText;
    EXPECT_EQ(jhbKinds, QStringList({"jchr", "jr", "jrhc", "jc"}));
    // The stock counts alone stay when a year is closed.
    for (const DjKind& k : allKinds()) EXPECT_EQ(k.keptAtYearClose, k.code == KindCode::Kcpd) << k.codeText;
}

// The texts of the header tables in the other subsystems' messages, with the order of each list
// of checks, written out from those subsystems.
TEST(DjKindTable, EveryHeaderTableHasItsWordsAndItsPlaceInEachCheckList) {
    // The three words of a table may differ, which is why each has its own column: ckdbb changes
    // only its reopen word, jhb has one word for the first column and another for the other two,
    // and pdb has an empty reopen word.
    const struct {
        const char* table;
        const char* word;
        const char* goodsWord;
        const char* reopenWord;
    } kWords[] = {
        {"cgb", "采购", "采购", "采购"},       {"xsb", "销售", "销售", "销售"},
        {"scb", "生产", "生产", "生产"},       {"lyb", "领用", "领用", "领用"},
        {"jhb", "借货", "借入借出", "借入借出"}, {"czb", "拆装", "拆装", "拆装"},
        {"bsbyb", "报损报溢", "报损报溢", "报损报溢"}, {"ckdbb", "调拨", "调拨", "仓库调拨"},
        {"pdb", "盘点", "盘点", ""},
    };
    for (const auto& w : kWords) {
        const DocTableSpec* t = docTable(w.table);
        // The table must be found before its words are read through the pointer.
        ASSERT_NE(t, nullptr) << w.table;
        EXPECT_EQ(t->word, QString(w.word)) << w.table;
        EXPECT_EQ(t->goodsWord, QString(w.goodsWord)) << w.table;
        EXPECT_EQ(t->reopenWord, QString(w.reopenWord)) << w.table;
    }
    QStringList listed;
    for (const DocTableSpec* t : docTables()) listed << t->headerTable;
    // Equal sizes together with the containment loop below make the two lists hold the same
    // tables: a table listed twice would push another one out, and the loop would then miss it.
    EXPECT_EQ(listed.size(), headerTables().size());
    for (const QString& t : headerTables()) EXPECT_TRUE(listed.contains(t)) << t;
    // spxxb is a real table, but holds goods and not documents, so it must have no entry.
    EXPECT_EQ(docTable("spxxb"), nullptr);

    // The lambda reduces each ordering to its table names, so that one comparison shows a missing,
    // an added and a misplaced table alike.
    const auto order = [](DocTableOrder o) {
        QStringList out;
        for (const DocTableSpec* t : docTables(o)) out << t->headerTable;
        return out;
    };
    EXPECT_EQ(order(DocTableOrder::Table),
              QStringList({"cgb", "xsb", "scb", "lyb", "jhb", "czb", "bsbyb", "ckdbb", "pdb"}));
    // Against the Table order only lyb and scb change places. All four orders begin with cgb and
    // xsb and end with pdb.
    EXPECT_EQ(order(DocTableOrder::Handler),
              QStringList({"cgb", "xsb", "lyb", "scb", "jhb", "czb", "bsbyb", "ckdbb", "pdb"}));
    EXPECT_EQ(order(DocTableOrder::Goods),
              QStringList({"cgb", "xsb", "jhb", "czb", "bsbyb", "ckdbb", "scb", "lyb", "pdb"}));
    EXPECT_EQ(order(DocTableOrder::Reopen),
              QStringList({"cgb", "xsb", "scb", "lyb", "czb", "ckdbb", "bsbyb", "jhb", "pdb"}));
}

// The document tables' columns that name master records, and their line tables, are the ones
// their kinds use, so that the in-use checks of the master records see every kind.
TEST(DjKindTable, TheDocumentTablesNameTheColumnsAndLineTablesOfTheirKinds) {
    // For each document table the warehouse columns and line tables of its kinds are gathered
    // without repeats, in the order of first use, and compared with the lists the table declares.
    for (const DocTableSpec* t : docTables()) {
        QStringList warehouses, lines;
        for (const DjKind* k : kindsOfTable(t->headerTable)) {
            const std::string kind = k->codeText.toStdString();
            for (const WarehouseSpec& w : k->warehouses)
                if (!warehouses.contains(w.column)) warehouses << w.column;
            for (const LineSetSpec& l : k->lineSets)
                if (!lines.contains(l.table)) lines << l.table;
            // These checks stand inside the loop over the kinds because the table has one value
            // for all of them. A kind with another handler or counterpart column than its table
            // would fail here under its own code.
            EXPECT_EQ(t->handlerColumn, k->handlerColumn) << kind;
            // A kind without a counterpart requires an empty column, an empty table and partner
            // type 0.
            EXPECT_EQ(t->counterpartColumn, k->counterpart ? k->counterpart->column : QString()) << kind;
            EXPECT_EQ(t->counterpartTable, k->counterpart ? k->counterpart->table : QString()) << kind;
            EXPECT_EQ(t->partnerType, k->counterpart ? k->counterpart->partnerType : 0) << kind;
        }
        // The lists are compared with their order, so a table with two warehouses must declare
        // them as its kind does, as ckdbb with fhckid before shckid.
        EXPECT_EQ(t->warehouseColumns, warehouses) << t->headerTable.toStdString();
        EXPECT_EQ(t->lineTables, lines) << t->headerTable.toStdString();
    }
}

// Every list query head, line table and stored column names a real table and column.
class DjKindSchemaTest : public enginetest::EngineTest {};

TEST_F(DjKindSchemaTest, QueriesAndColumnsMatchTheSchema) {
    for (const DjKind& k : allKinds()) {
        SCOPED_TRACE(k.codeText.toStdString());
        db::Recordset rs;
        // The false condition lets the database resolve every table and column of the query
        // without reading rows. It is an assertion because the field checks below need the
        // recordset.
        ASSERT_NO_THROW(rs = conn().query(k.listQueryHead + " WHERE 1 = 0"));
        for (const ListKey& key : k.listKeys)
            if (!key.field.isEmpty()) { EXPECT_TRUE(rs.hasField(key.field)) << key.field; }
        for (const LineSetSpec& s : k.lineSets) {
            // The link column and all stored columns go into one query, so a single wrong name
            // makes the whole statement throw, and the message names the line table.
            const QString cols = s.linkColumn + ", " + s.storedColumns.join(", ");
            EXPECT_NO_THROW(conn().query("SELECT " + cols + " FROM " + s.table + " WHERE 1 = 0")) << s.table;
            // Line sets without a total in the header leave this name empty, and an empty name
            // would give a malformed SELECT.
            if (!s.headerTotalColumn.isEmpty()) {
                EXPECT_NO_THROW(conn().query("SELECT " + s.headerTotalColumn + " FROM " + k.headerTable));
            }
        }
        for (const WarehouseSpec& w : k.warehouses)
            EXPECT_NO_THROW(conn().query("SELECT " + w.column + " FROM " + k.headerTable));
        if (k.counterpart) {
            EXPECT_NO_THROW(conn().query("SELECT " + k.counterpart->column + " FROM " + k.headerTable));
        }
        // Only kinds with a type are asked for djlx, since the other header tables need not have
        // that column.
        if (k.djlx) { EXPECT_NO_THROW(conn().query("SELECT djlx FROM " + k.headerTable)); }
        EXPECT_NO_THROW(conn().query("SELECT " + k.handlerColumn + " FROM " + k.headerTable));
    }
}

}  // namespace

namespace {

// The stock figures are never Null, so a total always equals the sum of its rows.
TEST_F(DjKindSchemaTest, StockFiguresDefaultToZeroAndRefuseNull) {
    // The row is inserted without its stock figures, so that the values read next can come only
    // from the column defaults.
    conn().exec("INSERT INTO spxxb (spbh, spmc) VALUES ('SPN', 'N')");
    const qint64 id = conn().lastInsertId();
    EXPECT_EQ(goods(id), (documents::GoodsStock{0, 0}));
    EXPECT_THROW(conn().exec("UPDATE spxxb SET dqsl = NULL WHERE id = ?", {id}), db::DbError);
    EXPECT_THROW(conn().exec("UPDATE spxxb SET pjjj = NULL WHERE id = ?", {id}), db::DbError);
    // The warehouse row likewise leaves out kcsl; it must read as 0.0 and refuse Null afterwards.
    conn().exec("INSERT INTO ckglb_mx (ckid, spid) VALUES (1, ?)", {id});
    EXPECT_EQ(kcsl(1, id), 0.0);
    EXPECT_THROW(conn().exec("UPDATE ckglb_mx SET kcsl = NULL WHERE spid = ?", {id}), db::DbError);
}

}  // namespace
