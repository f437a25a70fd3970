#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The document tables as the subsystems beside the documents see them: one row per header table
// of the document kinds, with the words their messages name its documents by, its place in the
// checks whose order is not the rows' order, and the columns and line tables that name master
// records. The kind table (documents/engine) holds the same columns per kind; a test keeps the
// two alike.
namespace core {

struct DocTableSpec {
    QString headerTable;   // cgb
    QString word;          // "采购": "采购信息中含有该仓库记录，无法删除！" (warehouses, employees,
                           // departments, partners)
    QString goodsWord;     // the goods delete's word for its line tables: "借入借出" for jhb
    QString reopenWord;    // "采购": "采购信息中已录入数据，无法进行反结转！"; empty where the
                           // close keeps the documents (the reopen does not look at them)
    int handlerOrder = 0;  // place among the employee delete's checks
    int goodsOrder = 0;    // place among the goods delete's checks
    int reopenOrder = 0;   // place among the reopen's checks

    QStringList warehouseColumns;  // ckid; a transfer's fhckid and shckid
    QString handlerColumn = QStringLiteral("jbrid");
    QString counterpartColumn;     // dwid, bmid; empty: the documents name no counterpart
    QString counterpartTable;      // wldwb, bmxxb
    int partnerType = 0;           // wldwb: the dwlx of the table's partners, 0 any partner
    QStringList lineTables;        // cgb_mx; the assembly's czqb_mx and czhb_mx
};

// The order a list of header tables is checked in. Table: the rows' order (the warehouse,
// department and partner deletes).
enum class DocTableOrder { Table, Handler, Goods, Reopen };
QVector<const DocTableSpec*> docTables(DocTableOrder order = DocTableOrder::Table);
// The row of a header table; nullptr when it is none of the kinds'.
const DocTableSpec* docTable(const QString& headerTable);

}  // namespace core
