/*
 * Holds the fixed list of document kinds and hands it out in the order a check needs. rows()
 * builds the list once, docTables() sorts pointers to its entries by the place stored for the
 * chosen check, and docTable() finds a single entry by header table. The pointers lead into that
 * static list, so they stay valid while the program runs and callers must not delete them.
 */
#include "core/DocTables.h"

#include <algorithm>

namespace core {

namespace {

// The order of the rows is itself the Table order, so moving a row changes the sequence of the
// checks that use it. Fields left out keep the defaults of DocTableSpec: jhb has partnerType 0,
// and handlerColumn is "jbrid" in each row.
const QVector<DocTableSpec>& rows() {
    const QStringList ckid{QStringLiteral("ckid")};
    static const QVector<DocTableSpec> rows{
        {.headerTable = "cgb", .word = "采购", .goodsWord = "采购", .reopenWord = "采购",
         .handlerOrder = 1, .goodsOrder = 1, .reopenOrder = 1, .warehouseColumns = ckid,
         .counterpartColumn = "dwid", .counterpartTable = "wldwb", .partnerType = 1, .lineTables = {"cgb_mx"}},
        {.headerTable = "xsb", .word = "销售", .goodsWord = "销售", .reopenWord = "销售",
         .handlerOrder = 2, .goodsOrder = 2, .reopenOrder = 2, .warehouseColumns = ckid,
         .counterpartColumn = "dwid", .counterpartTable = "wldwb", .partnerType = 2, .lineTables = {"xsb_mx"}},
        {.headerTable = "scb", .word = "生产", .goodsWord = "生产", .reopenWord = "生产",
         .handlerOrder = 4, .goodsOrder = 7, .reopenOrder = 3, .warehouseColumns = ckid,
         .counterpartColumn = "bmid", .counterpartTable = "bmxxb", .lineTables = {"scb_mx"}},
        {.headerTable = "lyb", .word = "领用", .goodsWord = "领用", .reopenWord = "领用",
         .handlerOrder = 3, .goodsOrder = 8, .reopenOrder = 4, .warehouseColumns = ckid,
         .counterpartColumn = "bmid", .counterpartTable = "bmxxb", .lineTables = {"lyb_mx"}},
        {.headerTable = "jhb", .word = "借货", .goodsWord = "借入借出", .reopenWord = "借入借出",
         .handlerOrder = 5, .goodsOrder = 3, .reopenOrder = 8, .warehouseColumns = ckid,
         .counterpartColumn = "dwid", .counterpartTable = "wldwb", .lineTables = {"jhb_mx"}},
        {.headerTable = "czb", .word = "拆装", .goodsWord = "拆装", .reopenWord = "拆装",
         .handlerOrder = 6, .goodsOrder = 4, .reopenOrder = 5, .warehouseColumns = ckid,
         .lineTables = {"czqb_mx", "czhb_mx"}},
        {.headerTable = "bsbyb", .word = "报损报溢", .goodsWord = "报损报溢", .reopenWord = "报损报溢",
         .handlerOrder = 7, .goodsOrder = 5, .reopenOrder = 7, .warehouseColumns = ckid,
         .lineTables = {"bsbyb_mx"}},
        {.headerTable = "ckdbb", .word = "调拨", .goodsWord = "调拨", .reopenWord = "仓库调拨",
         .handlerOrder = 8, .goodsOrder = 6, .reopenOrder = 6, .warehouseColumns = {"fhckid", "shckid"},
         .lineTables = {"ckdbb_mx"}},
        // Stock counts stay at the year close: the reopen does not look at them.
        {.headerTable = "pdb", .word = "盘点", .goodsWord = "盘点", .reopenWord = "",
         .handlerOrder = 9, .goodsOrder = 9, .reopenOrder = 9, .warehouseColumns = ckid,
         .lineTables = {"pdb_mx"}},
    };
    return rows;
}

}  // namespace

// For Reopen, jhb moves from fifth place in the rows to eighth, behind bsbyb with 7. The list is
// sorted but not filtered: pdb still comes last, with an empty reopenWord that the caller has to
// test for.
QVector<const DocTableSpec*> docTables(DocTableOrder order) {
    QVector<const DocTableSpec*> out;
    for (const DocTableSpec& t : rows()) out << &t;
    const auto rank = [order](const DocTableSpec* t) {
        switch (order) {
        case DocTableOrder::Table: return 0;
        case DocTableOrder::Handler: return t->handlerOrder;
        case DocTableOrder::Goods: return t->goodsOrder;
        case DocTableOrder::Reopen: return t->reopenOrder;
        }
        // Reached only with a value outside the enum, which then sorts like Table.
        return 0;
    };
    // The sort has to be stable: Table gives every row rank 0, and only a stable sort then keeps
    // the rows' order.
    std::stable_sort(out.begin(), out.end(),
                     [&](const DocTableSpec* a, const DocTableSpec* b) { return rank(a) < rank(b); });
    return out;
}

// Matches the exact header name, case included; a line table such as "cgb_mx" gives nullptr.
const DocTableSpec* docTable(const QString& headerTable) {
    for (const DocTableSpec& t : rows())
        if (t.headerTable == headerTable) return &t;
    return nullptr;
}

}  // namespace core
