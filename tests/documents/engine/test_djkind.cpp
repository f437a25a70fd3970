// The kind table against the literal values of the kinds, written out here row by row.
#include <gtest/gtest.h>

#include "core/DocTables.h"
#include "documents/engine/DjKind.h"
#include "db/DbError.h"
#include "documents/engine/EngineTestSupport.h"

namespace {

using namespace documents;
using core::DocTableOrder;
using core::DocTableSpec;
using core::docTable;
using core::docTables;

const DjKind& row(const char* code, int type) {
    const DjKind* k = djKindByCode(code, type);
    EXPECT_NE(k, nullptr) << code;
    return *k;
}

// Menus, windows and line editors.
struct WindowRow {
    const char* code;
    int type;
    const char* menuCaption;
    const char* menuControl;
    const char* tile;
    const char* listForm;
    const char* listCaption;
    const char* docForm;
    const char* docCaption;
    const char* docTitle;
    const char* editorForm;
    const char* editorAdd;
    const char* editorModify;
    const char* idMember;
};

const WindowRow kWindows[] = {
    {"cgrk", 0, "采购进货入库", "ckgl_rkgl_cgrk", "UCcgrk", "frmckgl_rkgl_cgrkgl", "采购进货管理",
     "frmckgl_rkgl_cgrkd", "采购进货单", "采购进货单", "frmckgl_rkgl_cgrkd_edit", "采购明细_新增",
     "采购明细_修改", "cgbid"},
    {"xsth", 0, "销售退货入库", "ckgl_rkgl_xsth", "UCxsth", "frmckgl_rkgl_xsthgl", "销售退货入库管理",
     "frmckgl_rkgl_xsthd", "销售退货单", "销售退货单", "frmckgl_rkgl_xsthd_edit", "退货明细_新增",
     "退货明细_修改", "xsbid"},
    {"scrk", 0, "生产产品入库", "ckgl_rkgl_scrk", "UCscrk", "frmckgl_rkgl_scrkgl", "生产入库管理",
     "frmckgl_rkgl_scrkd", "生产入库单", "生产入库单", "frmckgl_rkgl_scrkd_edit", "生产明细_新增",
     "生产明细_修改", "scbid"},
    {"lyth", 0, "领用退货入库", "ckgl_rkgl_lyth", "UClyth", "frmckgl_rkgl_lythgl", "领用退货管理",
     "frmckgl_rkgl_lythd", "领用退货单", "领用退货单", "frmckgl_rkgl_lythd_edit", "领退明细_新增",
     "领退明细_修改", "lybid"},
    {"jchr", 0, "借出还入", "ckgl_rkgl_jchr", "UCjchr", "frmckgl_rkgl_jchrgl", "借出还入管理",
     "frmckgl_rkgl_jchrd", "借出还入单", "借出还入单", "frmckgl_rkgl_jchrd_edit", "还入明细_新增",
     "还入明细_修改", "jhbid"},
    {"jr", 0, "借入", "ckgl_rkgl_jr", "UCjr", "frmckgl_rkgl_jrgl", "借入管理", "frmckgl_rkgl_jrd",
     "借入单", "借 入 单", "frmckgl_rkgl_jrd_edit", "借入明细_新增", "借入明细_修改", "jhbid"},
    {"xsck", 0, "销售提货出库", "ckgl_ckgl_xsck", "UCxsck", "frmckgl_ckgl_xsckgl", "销售出库管理",
     "frmckgl_ckgl_xsckd", "销售出库单", "销售出库单", "frmckgl_ckgl_xsckd_edit", "销售明细_新增",
     "销售明细_修改", "xsbid"},
    {"cgth", 0, "采购退货出库", "ckgl_ckgl_cgth", "UCcgth", "frmckgl_ckgl_cgthgl", "采购退货管理",
     "frmckgl_ckgl_cgthd", "采购退货单", "采购退货单", "frmckgl_ckgl_cgthd_edit", "退货明细_新增",
     "退货明细_修改", "cgbid"},
    {"lyck", 0, "领用出库", "ckgl_ckgl_lyck", "UClyck", "frmckgl_ckgl_lyckgl", "领用出库管理",
     "frmckgl_ckgl_lyckd", "领用出库单", "领用出库单", "frmckgl_ckgl_lyckd_edit", "领用明细_新增",
     "领用明细_修改", "lybid"},
    {"jrhc", 0, "借入还出", "ckgl_ckgl_jrhc", "UCjrhc", "frmckgl_ckgl_jrhcgl", "借入还出管理",
     "frmckgl_ckgl_jrhcd", "借入还出单", "借入还出单", "frmckgl_ckgl_jrhcd_edit", "还出明细_新增",
     "还出明细_修改", "jhbid"},
    {"jc", 0, "借出", "ckgl_ckgl_jc", "UCjc", "frmckgl_ckgl_jcgl", "借出管理", "frmckgl_ckgl_jcd",
     "借出单", "借 出 单", "frmckgl_ckgl_jcd_edit", "借出明细_新增", "借出明细_修改", "jhbid"},
    {"bsby", 0, "报损/报溢", "ckgl_bsby", "UCbsby", "frmckgl_bsbygl", "报损报溢管理", "frmckgl_bsbyd",
     "报损单", "报 损 单", "frmckgl_bsbyd_edit", "报损明细_新增", "报损明细_修改", "bsbyid"},
    {"bsby", 1, "报损/报溢", "ckgl_bsby", "UCbsby", "frmckgl_bsbygl", "报损报溢管理", "frmckgl_bsbyd",
     "报溢单", "报 溢 单", "frmckgl_bsbyd_edit", "报损明细_新增", "报损明细_修改", "bsbyid"},
    {"spcz", 0, "货品拆装", "ckgl_spcz", "UCspcz", "frmckgl_spczgl", "货品拆装管理", "frmckgl_spczd",
     "货品拆装单", "货品拆装单", "frmckgl_spczd_qedit", "拆装前明细_新增", "拆装前明细_修改", "czbid"},
    {"ckdb", 0, "仓库调拨", "ckgl_ckdb", "UCckdb", "frmckgl_ckdbgl", "仓库调拨管理", "frmckgl_ckdbd",
     "仓库调拨单", "仓库调拨单", "frmckgl_ckdbd_edit", "调拨明细_新增", "调拨明细_修改", "ckdbid"},
    {"kcpd", 0, "库存盘点", "ckgl_kcpd", "UCkcpd", "frmckgl_kcpdgl", "库存盘点管理", "frmckgl_kcpdd",
     "盘点单", "盘 点 单", "frmckgl_kcpdd_edit", "盘点明细_新增", "盘点明细_修改", "pdbid"},
};

TEST(DjKindTable, HoldsSixteenRowsInMenuOrder) {
    ASSERT_EQ(allKinds().size(), std::size(kWindows));
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        EXPECT_EQ(allKinds()[i].codeText, QString(kWindows[i].code)) << i;
        EXPECT_EQ(allKinds()[i].type, kWindows[i].type) << i;
    }
    EXPECT_EQ(menuKinds().size(), 15);
}

TEST(DjKindTable, MenusWindowsAndLineEditorsOfEveryKind) {
    for (const WindowRow& w : kWindows) {
        SCOPED_TRACE(std::string(w.code) + std::to_string(w.type));
        const DjKind& k = row(w.code, w.type);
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
        EXPECT_EQ(k.pathLabel, QString("路径：仓库管理\\") + w.listCaption);
        // One modify-line caption for every line grid.
        for (const LineSetSpec& s : k.lineSets) EXPECT_EQ(s.modifyCaption, QString("修改货品(&E)"));
    }
    const DjKind& spcz = djKind(KindCode::Spcz);
    ASSERT_EQ(spcz.lineSets.size(), 2);
    EXPECT_EQ(spcz.lineSets[1].editorForm, QString("frmckgl_spczd_hedit"));
    EXPECT_EQ(spcz.lineSets[1].editorAddCaption, QString("拆装后明细_新增"));
    EXPECT_EQ(spcz.lineSets[1].editorModifyCaption, QString("拆装后明细_修改"));
}

// Storage, numbering and the list buttons.
struct StorageRow {
    const char* code;
    int type;
    const char* header;
    const char* lines;
    const char* link;
    int djlx;  // -1: none
    const char* prefix;
    const char* periodFill;
    const char* queryFill;
    const char* buttonWord;
    int listColumns;
};

const StorageRow kStorage[] = {
    {"cgrk", 0, "cgb", "cgb_mx", "cgbid", 0, "CGJH-", "cgrkgl_wgfz", "cgbsql_wgfz", "采购单", 13},
    {"xsth", 0, "xsb", "xsb_mx", "xsbid", 1, "XSTH-", "xsthgl_wgfz", "xsbsql_wgfz", "退货单", 13},
    {"scrk", 0, "scb", "scb_mx", "scbid", -1, "SCRK-", "scrkgl_wgfz", "scbsql_wgfz", "生产单", 13},
    {"lyth", 0, "lyb", "lyb_mx", "lybid", 0, "LYTH-", "lythgl_wgfz", "lybsql_wgfz", "领退单", 13},
    {"jchr", 0, "jhb", "jhb_mx", "jhbid", 1, "JCHR-", "jchrgl_wgfz", "jhbsql_wgfz", "还入单", 13},
    {"jr", 0, "jhb", "jhb_mx", "jhbid", 0, "JR-", "jrgl_wgfz", "jhbsql_wgfz", "借入单", 13},
    {"xsck", 0, "xsb", "xsb_mx", "xsbid", 0, "XSCK-", "xsckgl_wgfz", "xsbsql_wgfz", "销售单", 13},
    {"cgth", 0, "cgb", "cgb_mx", "cgbid", 1, "CGTH-", "cgthgl_wgfz", "cgbsql_wgfz", "退货单", 13},
    {"lyck", 0, "lyb", "lyb_mx", "lybid", 1, "LYCK-", "lyckgl_wgfz", "lybsql_wgfz", "领用单", 13},
    {"jrhc", 0, "jhb", "jhb_mx", "jhbid", 3, "JRHC-", "jrhcgl_wgfz", "jhbsql_wgfz", "还出单", 13},
    {"jc", 0, "jhb", "jhb_mx", "jhbid", 2, "JC-", "jcgl_wgfz", "jhbsql_wgfz", "借出单", 13},
    {"bsby", 0, "bsbyb", "bsbyb_mx", "bsbybid", 0, "BSBY-", "bsbygl_wgfz", "bsbybsql_wgfz", "损溢单", 11},
    {"bsby", 1, "bsbyb", "bsbyb_mx", "bsbybid", 1, "BSBY-", "bsbygl_wgfz", "bsbybsql_wgfz", "损溢单", 11},
    {"spcz", 0, "czb", "czqb_mx", "czbid", -1, "HPCZ-", "spczgl_wgfz", "spczsql_wgfz", "拆装单", 10},
    {"ckdb", 0, "ckdbb", "ckdbb_mx", "ckdbbid", -1, "CKDB-", "ckdbgl_wgfz", "dbbsql_wgfz", "调拨单", 9},
    {"kcpd", 0, "pdb", "pdb_mx", "pdbid", -1, "KCPD-", "pdgl_wgfz", "pdbsql_wgfz", "盘点单", 11},
};

TEST(DjKindTable, TablesNumberingAndListOfEveryKind) {
    for (const StorageRow& s : kStorage) {
        SCOPED_TRACE(std::string(s.code) + std::to_string(s.type));
        const DjKind& k = row(s.code, s.type);
        EXPECT_EQ(k.headerTable, QString(s.header));
        EXPECT_EQ(k.lines().table, QString(s.lines));
        EXPECT_EQ(k.lines().linkColumn, QString(s.link));
        EXPECT_EQ(k.djlx, s.djlx < 0 ? std::nullopt : std::optional<int>(s.djlx));
        EXPECT_EQ(k.numberPrefix, QString(s.prefix));
        EXPECT_EQ(k.periodFill, QString(s.periodFill));
        EXPECT_EQ(k.queryFill, QString(s.queryFill));
        EXPECT_EQ(k.listColumns, s.listColumns);
        EXPECT_EQ(k.listKeys.size(), s.listColumns);
        const QString word = s.buttonWord;
        EXPECT_EQ(k.addButtonCaption(), "新增" + word + "(&A)");
        EXPECT_EQ(k.modifyButtonCaption(), "修改" + word + "(&E)");
        EXPECT_EQ(k.deleteButtonCaption(), "删除" + word + "(&D)");
    }
    EXPECT_EQ(djKind(KindCode::Cgrk).addButtonCaption(), QString("新增采购单(&A)"));
    EXPECT_EQ(djKind(KindCode::Spcz).lineSets[1].table, QString("czhb_mx"));
    // The damage and overflow list shows both types; the other shared tables filter.
    EXPECT_FALSE(djKind(KindCode::Bsby).listFiltersDjlx);
    EXPECT_TRUE(djKind(KindCode::Cgth).listFiltersDjlx);
}

// The texts of each kind's windows and messages.
struct TextRow {
    const char* code;
    int type;
    const char* dateLabel;
    const char* linesCaption;
    const char* totalLabel;  // "" none
    const char* noLines;
    const char* deleteConfirmation;
    const char* searchCaption;
    const char* reportKindText;  // "" none
    bool drillDown;
    const char* warehouseLabel;
    const char* warehouseMessage;
};

const TextRow kTexts[] = {
    {"cgrk", 0, "采购日期：", "采购进货明细", "合计金额：", "无采购进货明细，无法保存!", "确认删除该采购记录吗？",
     "采购入库查询", "采购进货", true, "收货仓库：", "请选择收货仓库"},
    {"xsth", 0, "退货日期：", "退货入库明细", "合计金额：", "无退货入库明细，无法保存!", "确认删除该退货记录吗？",
     "销售退货查询", "销售退货", true, "收货仓库：", "请选择收货仓库"},
    {"scrk", 0, "入库日期：", "生产入库明细", "合计金额：", "无生产入库明细，无法保存!",
     "确认删除该生产入库记录吗？", "生产入库查询", "生产入库", true, "收货仓库：", "请选择收货仓库"},
    {"lyth", 0, "入库日期：", "领用退货明细", "合计金额：", "无领用退货明细，无法保存!",
     "确认删除该领用退货记录吗？", "领用退货查询", "领用退货", true, "收货仓库：", "请选择收货仓库"},
    {"jchr", 0, "还入日期：", "还入明细", "合计金额：", "无还入明细，无法保存!", "确认删除该还入记录吗？",
     "借出还入查询", "借出还入", false, "收货仓库：", "请选择收货仓库"},
    {"jr", 0, "借入日期：", "借入明细", "合计金额：", "无借入明细，无法保存!", "确认删除该借入记录吗？", "借入查询",
     "借入", false, "收货仓库：", "请选择收货仓库"},
    {"xsck", 0, "销售日期：", "销售出库明细", "合计金额：", "无销售出库明细，无法保存!", "确认删除该销售记录吗？",
     "销售出库查询", "销售出库", true, "出货仓库：", "请选择出货仓库"},
    {"cgth", 0, "退货日期：", "采购退货明细", "合计金额：", "无采购退货明细，无法保存!", "确认删除该退货记录吗？",
     "采购退货查询", "采购退货", true, "出货仓库：", "请选择出货仓库"},
    {"lyck", 0, "领用日期：", "领用明细", "合计金额：", "无领用出库明细，无法保存!", "确认删除该领用记录吗？",
     "领用出库查询", "领用出库", true, "出货仓库：", "请选择出货仓库"},
    {"jrhc", 0, "还出日期：", "还出明细", "合计金额：", "无还出明细，无法保存!", "确认删除该借入还出记录吗？",
     "借入还出查询", "借入还出", false, "出货仓库：", "请选择出货仓库"},
    {"jc", 0, "借出日期：", "借出明细", "合计金额：", "无借出明细，无法保存!", "确认删除该借出记录吗？", "借出查询",
     "借出", false, "出货仓库：", "请选择出货仓库"},
    {"bsby", 0, "业务日期：", "报损明细", "", "无报损报溢明细，无法保存!", "确认删除该报损报溢记录吗？",
     "报损报溢查询", "报损", true, "仓库名称：", "请选择仓库"},
    {"bsby", 1, "业务日期：", "报溢明细", "", "无报损报溢明细，无法保存!", "确认删除该报损报溢记录吗？",
     "报损报溢查询", "报溢", true, "仓库名称：", "请选择仓库"},
    {"spcz", 0, "业务日期：", "拆装前明细", "合计金额：", "无拆装前明细，无法保存!", "确认删除该货品拆装记录吗？",
     "货品拆装单查询", "", false, "仓库名称：", "请选择拆装仓库"},
    {"ckdb", 0, "业务日期：", "调拨明细", "", "无仓库调拨表明细，无法保存!", "确认删除该仓库调拨单记录吗？",
     "仓库调拨单查询", "", false, "出货仓库：", "请选择出货仓库"},
    {"kcpd", 0, "盘点日期：", "盘点明细", "盈亏金额：", "无盘点明细，无法保存!", "确认删除该盘点记录吗？",
     "库存盘点查询", "", false, "盘点仓库：", "请选择盘点仓库"},
};

TEST(DjKindTable, TextsOfEveryKind) {
    for (const TextRow& t : kTexts) {
        SCOPED_TRACE(std::string(t.code) + std::to_string(t.type));
        const DjKind& k = row(t.code, t.type);
        EXPECT_EQ(k.dateLabel, QString(t.dateLabel));
        EXPECT_EQ(k.lines().caption, QString(t.linesCaption));
        EXPECT_EQ(k.lines().totalLabel, QString(t.totalLabel));
        EXPECT_EQ(k.lines().noLinesMessage, QString(t.noLines));
        EXPECT_EQ(k.deleteConfirmation, QString(t.deleteConfirmation));
        EXPECT_EQ(k.searchCaption, QString(t.searchCaption));
        EXPECT_EQ(k.reportKindText, QString(t.reportKindText));
        EXPECT_EQ(k.drillDown, t.drillDown);
        EXPECT_EQ(k.warehouse().label, QString(t.warehouseLabel));
        EXPECT_EQ(k.warehouse().msgNoneChosen, QString(t.warehouseMessage));
    }
    const DjKind& spcz = djKind(KindCode::Spcz);
    EXPECT_EQ(spcz.lineSets[1].caption, QString("拆装后明细"));
    EXPECT_EQ(spcz.lineSets[1].noLinesMessage, QString("无拆装后明细，无法保存!"));
    const DjKind& ckdb = djKind(KindCode::Ckdb);
    ASSERT_EQ(ckdb.warehouses.size(), 2);
    EXPECT_EQ(ckdb.warehouses[1].label, QString("收货仓库："));
    EXPECT_EQ(ckdb.warehouses[1].msgNoneChosen, QString("请选择收货仓库"));
    EXPECT_EQ(ckdb.warehouses[0].msgGone, QString("该出货仓库已经删除！"));
    EXPECT_EQ(ckdb.warehouses[1].msgGone, QString("该收货仓库已经删除！"));
    EXPECT_EQ(djKind(KindCode::Kcpd).lineButtonsMessage, QString("请选择盘点仓库！"));
    // Both modes' duplicate-number messages; the damage and overflow window uses "!" in both.
    EXPECT_EQ(djKind(KindCode::Cgrk).dupNumberAdd, QString("已存在该单据号,请更换!"));
    EXPECT_EQ(djKind(KindCode::Cgrk).dupNumberEdit, QString("已存在该单据号,请更换！"));
    EXPECT_EQ(djKind(KindCode::Bsby).dupNumberEdit, QString("已存在该单据号,请更换!"));
}

// Counterparts: label, messages, picker and print labels.
struct CounterpartRow {
    const char* code;
    const char* column;
    const char* table;
    const char* filter;
    const char* field;
    const char* picker;
    const char* layoutSource;
    const char* label;
    const char* noneChosen;
    const char* notFound;
    const char* printLabel;
    const char* addressLabel;
};

const CounterpartRow kCounterparts[] = {
    {"cgrk", "dwid", "wldwb", "dwlx = 1", "txtdwmc", "frmxz_gys", "frmjbxx_gysgl", "供 应 商：", "请选择供应商！",
     "无该供应商，请重新选择供应商！", "供应商:", "供应商地址:"},
    {"cgth", "dwid", "wldwb", "dwlx = 1", "txtdwmc", "frmxz_gys", "frmjbxx_gysgl", "供 应 商：", "请选择供应商！",
     "无该供应商，请重新选择供应商！", "供应商:", "供应商地址:"},
    {"xsck", "dwid", "wldwb", "dwlx = 2", "txtdwmc", "frmxz_kh", "frmjbxx_khgl", "客   户：", "请选择客户！",
     "无该客户，请重新选择客户！", "客户:", "客户地址:"},
    {"xsth", "dwid", "wldwb", "dwlx = 2", "txtdwmc", "frmxz_kh", "frmjbxx_khgl", "客   户：", "请选择客户！",
     "无该客户，请重新选择客户！", "客户:", "客户地址:"},
    {"scrk", "bmid", "bmxxb", "", "txtbmmc", "frmxz_bm", "frmjbxx_bmgl", "部   门：", "请选择部门！",
     "无该部门，请重新选择部门！", "部门:", ""},
    {"lyth", "bmid", "bmxxb", "", "txtbmmc", "frmxz_bm", "frmjbxx_bmgl", "部   门：", "请选择部门！",
     "无该部门，请重新选择部门！", "部门:", ""},
    {"lyck", "bmid", "bmxxb", "", "txtbmmc", "frmxz_bm", "frmjbxx_bmgl", "部   门：", "请选择部门！",
     "无该部门，请重新选择部门！", "部门:", ""},
    {"jr", "dwid", "wldwb", "", "txtdwmc", "frmxz_wldw", "frmjbxx_gysgl", "对方单位：", "请选择对方单位！",
     "无该单位，请重新选择对方单位！", "供应商:", "单位地址:"},
    {"jc", "dwid", "wldwb", "", "txtdwmc", "frmxz_wldw", "frmjbxx_gysgl", "对方单位：", "请选择对方单位！",
     "无该单位，请重新选择对方单位！", "供应商:", "单位地址:"},
    {"jchr", "dwid", "wldwb", "", "txtdwmc", "frmxz_wldw", "frmjbxx_gysgl", "对方单位：", "请选择对方单位！",
     "无该单位，请重新选择对方单位！", "单位:", "单位地址:"},
    {"jrhc", "dwid", "wldwb", "", "txtdwmc", "frmxz_wldw", "frmjbxx_gysgl", "对方单位：", "请选择对方单位！",
     "无该单位，请重新选择对方单位！", "单位:", "单位地址:"},
};

TEST(DjKindTable, CounterpartsOfTheElevenSimpleKinds) {
    for (const CounterpartRow& c : kCounterparts) {
        SCOPED_TRACE(c.code);
        const DjKind& k = row(c.code, 0);
        ASSERT_TRUE(k.counterpart);
        const CounterpartSpec& cp = *k.counterpart;
        EXPECT_EQ(cp.column, QString(c.column));
        EXPECT_EQ(cp.table, QString(c.table));
        EXPECT_EQ(cp.filter, QString(c.filter));
        EXPECT_EQ(cp.fieldObject, QString(c.field));
        EXPECT_EQ(cp.picker, QString(c.picker));
        EXPECT_EQ(cp.layoutSource, QString(c.layoutSource));
        EXPECT_EQ(cp.label, QString(c.label));
        EXPECT_EQ(cp.msgNoneChosen, QString(c.noneChosen));
        EXPECT_EQ(cp.msgNotFound, QString(c.notFound));
        EXPECT_EQ(cp.printLabel, QString(c.printLabel));
        EXPECT_EQ(cp.printAddressLabel, QString(c.addressLabel));
    }
    for (const char* code : {"bsby", "spcz", "ckdb", "kcpd"}) EXPECT_FALSE(row(code, 0).counterpart) << code;
    EXPECT_EQ(djKind(KindCode::Jr).counterpart->fixedCodeHeader, QString("单位编号"));
    EXPECT_EQ(djKind(KindCode::Jr).counterpart->fixedNameHeader, QString("单位名称"));
}

// Stock sign, price rule, delete price reset and default line price.
struct StockRow {
    const char* code;
    int type;
    StockShape shape;
    int sign;
    PriceRule price;
    bool reset;
    DefaultPrice defaultPrice;
};

const StockRow kStock[] = {
    {"cgrk", 0, StockShape::Standard, +1, PriceRule::Blend, true, DefaultPrice::Ysrkj},
    {"xsth", 0, StockShape::Standard, +1, PriceRule::Blend, false, DefaultPrice::Ysrkj},
    {"scrk", 0, StockShape::Standard, +1, PriceRule::Blend, false, DefaultPrice::Ysrkj},
    {"lyth", 0, StockShape::Standard, +1, PriceRule::Blend, false, DefaultPrice::Ysrkj},
    {"jchr", 0, StockShape::Standard, +1, PriceRule::Blend, false, DefaultPrice::Ysrkj},
    {"jr", 0, StockShape::Standard, +1, PriceRule::Blend, false, DefaultPrice::Ysrkj},
    {"xsck", 0, StockShape::Standard, -1, PriceRule::None, false, DefaultPrice::Ysckj},
    {"cgth", 0, StockShape::Standard, -1, PriceRule::None, false, DefaultPrice::Ysckj},
    {"lyck", 0, StockShape::Standard, -1, PriceRule::None, false, DefaultPrice::Ysckj},
    {"jrhc", 0, StockShape::Standard, -1, PriceRule::None, false, DefaultPrice::Ysckj},
    {"jc", 0, StockShape::Standard, -1, PriceRule::None, false, DefaultPrice::Ysckj},
    {"bsby", 0, StockShape::DamageOverflow, -1, PriceRule::None, false, DefaultPrice::None},
    {"bsby", 1, StockShape::DamageOverflow, +1, PriceRule::None, false, DefaultPrice::None},
    {"spcz", 0, StockShape::Assembly, 0, PriceRule::AssemblyOwn, false, DefaultPrice::Pjjj},
    {"ckdb", 0, StockShape::Transfer, 0, PriceRule::None, false, DefaultPrice::None},
    {"kcpd", 0, StockShape::Count, 0, PriceRule::None, false, DefaultPrice::CountRule},
};

TEST(DjKindTable, StockAndPriceOfEveryKind) {
    for (const StockRow& s : kStock) {
        SCOPED_TRACE(std::string(s.code) + std::to_string(s.type));
        const DjKind& k = row(s.code, s.type);
        EXPECT_EQ(k.shape, s.shape);
        EXPECT_EQ(k.stockSign, s.sign);
        EXPECT_EQ(k.priceRule, s.price);
        EXPECT_EQ(k.deletePriceReset, s.reset);
        EXPECT_EQ(k.defaultPrice, s.defaultPrice);
    }
    const DjKind& spcz = djKind(KindCode::Spcz);
    EXPECT_EQ(spcz.signOf(spcz.lineSets[0]), -1);
    EXPECT_EQ(spcz.signOf(spcz.lineSets[1]), +1);
    const DjKind& ckdb = djKind(KindCode::Ckdb);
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
    EXPECT_EQ(&djKind(KindCode::Bsby, 1), djKindByCode("bsby", 1));
    EXPECT_EQ(djKind(KindCode::Bsby, 1).typeText, QString("报溢"));
    EXPECT_EQ(djKind(KindCode::Bsby, 0).typeText, QString("报损"));
    EXPECT_EQ(&djKind(KindCode::Cgrk, 1), &djKind(KindCode::Cgrk));  // a type the kind lacks
    EXPECT_EQ(djKindByCode("xyz"), nullptr);
}

TEST(DjKindTable, TablesListedOnceForYearCloseAndInUseChecks) {
    EXPECT_EQ(headerTables(), QStringList({"cgb", "xsb", "scb", "lyb", "jhb", "bsbyb", "czb", "ckdbb", "pdb"}));
    EXPECT_EQ(lineTables(), QStringList({"cgb_mx", "xsb_mx", "scb_mx", "lyb_mx", "jhb_mx", "bsbyb_mx",
                                         "czqb_mx", "czhb_mx", "ckdbb_mx", "pdb_mx"}));
    QStringList jhbKinds;
    for (const DjKind* k : kindsOfTable("jhb")) jhbKinds << k->codeText;
    EXPECT_EQ(jhbKinds, QStringList({"jchr", "jr", "jrhc", "jc"}));
    // The stock counts alone stay when a year is closed.
    for (const DjKind& k : allKinds()) EXPECT_EQ(k.keptAtYearClose, k.code == KindCode::Kcpd) << k.codeText;
}

// The texts of the header tables in the other subsystems' messages, with the order of each list
// of checks, written out from those subsystems.
TEST(DjKindTable, EveryHeaderTableHasItsWordsAndItsPlaceInEachCheckList) {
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
        ASSERT_NE(t, nullptr) << w.table;
        EXPECT_EQ(t->word, QString(w.word)) << w.table;
        EXPECT_EQ(t->goodsWord, QString(w.goodsWord)) << w.table;
        EXPECT_EQ(t->reopenWord, QString(w.reopenWord)) << w.table;
    }
    QStringList listed;
    for (const DocTableSpec* t : docTables()) listed << t->headerTable;
    EXPECT_EQ(listed.size(), headerTables().size());
    for (const QString& t : headerTables()) EXPECT_TRUE(listed.contains(t)) << t;
    EXPECT_EQ(docTable("spxxb"), nullptr);

    const auto order = [](DocTableOrder o) {
        QStringList out;
        for (const DocTableSpec* t : docTables(o)) out << t->headerTable;
        return out;
    };
    EXPECT_EQ(order(DocTableOrder::Table),
              QStringList({"cgb", "xsb", "scb", "lyb", "jhb", "czb", "bsbyb", "ckdbb", "pdb"}));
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
    for (const DocTableSpec* t : docTables()) {
        QStringList warehouses, lines;
        for (const DjKind* k : kindsOfTable(t->headerTable)) {
            const std::string kind = k->codeText.toStdString();
            for (const WarehouseSpec& w : k->warehouses)
                if (!warehouses.contains(w.column)) warehouses << w.column;
            for (const LineSetSpec& l : k->lineSets)
                if (!lines.contains(l.table)) lines << l.table;
            EXPECT_EQ(t->handlerColumn, k->handlerColumn) << kind;
            EXPECT_EQ(t->counterpartColumn, k->counterpart ? k->counterpart->column : QString()) << kind;
            EXPECT_EQ(t->counterpartTable, k->counterpart ? k->counterpart->table : QString()) << kind;
            EXPECT_EQ(t->partnerType, k->counterpart ? k->counterpart->partnerType : 0) << kind;
        }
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
        ASSERT_NO_THROW(rs = conn().query(k.listQueryHead + " WHERE 1 = 0"));
        for (const ListKey& key : k.listKeys)
            if (!key.field.isEmpty()) EXPECT_TRUE(rs.hasField(key.field)) << key.field;
        for (const LineSetSpec& s : k.lineSets) {
            const QString cols = s.linkColumn + ", " + s.storedColumns.join(", ");
            EXPECT_NO_THROW(conn().query("SELECT " + cols + " FROM " + s.table + " WHERE 1 = 0")) << s.table;
            if (!s.headerTotalColumn.isEmpty())
                EXPECT_NO_THROW(conn().query("SELECT " + s.headerTotalColumn + " FROM " + k.headerTable));
        }
        for (const WarehouseSpec& w : k.warehouses)
            EXPECT_NO_THROW(conn().query("SELECT " + w.column + " FROM " + k.headerTable));
        if (k.counterpart)
            EXPECT_NO_THROW(conn().query("SELECT " + k.counterpart->column + " FROM " + k.headerTable));
        if (k.djlx) EXPECT_NO_THROW(conn().query("SELECT djlx FROM " + k.headerTable));
        EXPECT_NO_THROW(conn().query("SELECT " + k.handlerColumn + " FROM " + k.headerTable));
    }
}

}  // namespace

namespace {

// The stock figures are never Null, so a total always equals the sum of its rows.
TEST_F(DjKindSchemaTest, StockFiguresDefaultToZeroAndRefuseNull) {
    conn().exec("INSERT INTO spxxb (spbh, spmc) VALUES ('SPN', 'N')");
    const qint64 id = conn().lastInsertId();
    EXPECT_EQ(goods(id), (documents::GoodsStock{0, 0}));
    EXPECT_THROW(conn().exec("UPDATE spxxb SET dqsl = NULL WHERE id = ?", {id}), db::DbError);
    EXPECT_THROW(conn().exec("UPDATE spxxb SET pjjj = NULL WHERE id = ?", {id}), db::DbError);
    conn().exec("INSERT INTO ckglb_mx (ckid, spid) VALUES (1, ?)", {id});
    EXPECT_EQ(kcsl(1, id), 0.0);
    EXPECT_THROW(conn().exec("UPDATE ckglb_mx SET kcsl = NULL WHERE spid = ?", {id}), db::DbError);
}

}  // namespace
