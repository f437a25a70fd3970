/*
 * Keeps a literal row for each kind of stock document: its captions and control names, the tables
 * behind it, its stock sign and its price rule. Rows with another party point at a shared
 * Counterpart constant, the others hold nullptr. all() hands out the whole table and of() copies
 * the rows of chosen codes, while name() gives a row a label that stays distinct where rows share
 * a code. kind() leads from a row to the program's own record by code and type; the literals are
 * not read from that record, so the two can be compared.
 */
#include "support/KindRows.h"

#include <stdexcept>

namespace kindrows {

using documents::DefaultPrice;
using documents::PriceRule;
using documents::StockShape;

namespace {

// The strings are positional, so they must follow the field order of Counterpart; two swapped
// strings would still compile. The database side comes first (dwid, table wldwb, the condition
// dwlx = 1), then the control names and the two forms, and last the label, the two messages and
// the printed labels. The spaces inside the label and the mix of full-width and plain colons
// belong to the values. Used by cgrk and cgth.
const Counterpart kSupplier{"dwid", "wldwb", "dwlx = 1", "txtdwmc", "cmddwmc", "frmxz_gys", "frmjbxx_gysgl",
                            "供 应 商：", "请选择供应商！", "无该供应商，请重新选择供应商！", "供应商:", "供应商地址:"};
// Shares dwid, the table wldwb and both control names with kSupplier; the condition dwlx = 2
// instead of dwlx = 1 is what separates customers from suppliers in that table. The forms and the
// wording differ as well. Used by xsth and xsck, the two rows on the header table xsb.
const Counterpart kCustomer{"dwid", "wldwb", "dwlx = 2", "txtdwmc", "cmddwmc", "frmxz_kh", "frmjbxx_khgl",
                            "客   户：", "请选择客户！", "无该客户，请重新选择客户！", "客户:", "客户地址:"};
// The one counterpart outside wldwb: it goes to bmxxb by bmid, and its controls are txtbmmc and
// cmdbmmc. A test that spells out dwid or cmddwmc would therefore miss on scrk, lyth and lyck, the
// rows that use it, so take these names from the row's counterpart. cmdbmmc also stands in the
// tabAfterExit of lyck, and a rename has to reach both places.
const Counterpart kDepartment{"bmid", "bmxxb", "", "txtbmmc", "cmdbmmc", "frmxz_bm", "frmjbxx_bmgl",
                              "部   门：", "请选择部门！", "无该部门，请重新选择部门！", "部门:", ""};
// Any trading partner, printed under the supplier's label or as a unit.
const Counterpart kPartnerAsSupplier{"dwid", "wldwb", "", "txtdwmc", "cmddwmc", "frmxz_wldw", "frmjbxx_gysgl",
                                     "对方单位：", "请选择对方单位！", "无该单位，请重新选择对方单位！", "供应商:",
                                     "单位地址:"};
// Differs from kPartnerAsSupplier in a single string, the printed 单位: against 供应商:. The two
// returns, jchr and jrhc, use this one; the loans themselves, jr and jc, use the other. Both
// constants name frmxz_wldw for choosing a partner yet frmjbxx_gysgl, the form kSupplier has too,
// as their second form. A change to any of the shared strings has to be made in both.
const Counterpart kPartnerAsUnit{"dwid", "wldwb", "", "txtdwmc", "cmddwmc", "frmxz_wldw", "frmjbxx_gysgl",
                                 "对方单位：", "请选择对方单位！", "无该单位，请重新选择对方单位！", "单位:",
                                 "单位地址:"};

// C++ wants the named fields in the order KindRow declares them; one left out, as tabAfterExit is
// for xsth, takes its default. Rows on the same header table are told apart by djlx: on jhb, jr
// has 0, jchr 1, jc 2 and jrhc 3, while a table with a single row, such as scb, has -1. No two
// rows share both header and djlx. sign is +1 for the six intake rows, -1 for the five issue rows,
// 0 for spcz, ckdb and kcpd; bsby has -1 as type 0 (报损) and +1 as type 1 (报溢).
const KindRow kRows[] = {
    {.code = "cgrk", .type = 0, .menuCaption = "采购进货入库", .menuControl = "ckgl_rkgl_cgrk", .tile = "UCcgrk",
     .listForm = "frmckgl_rkgl_cgrkgl", .listCaption = "采购进货管理", .buttonWord = "采购单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_cgrkd", .docCaption = "采购进货单", .docTitle = "采购进货单", .idMember = "cgbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kSupplier, .dateLabel = "采购日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "采购进货明细", .totalLabel = "合计金额：", .noLines = "无采购进货明细，无法保存!",
     .editorForm = "frmckgl_rkgl_cgrkd_edit", .editorAdd = "采购明细_新增", .editorModify = "采购明细_修改",
     .deleteConfirmation = "确认删除该采购记录吗？", .searchCaption = "采购入库查询", .reportKindText = "采购进货", .drillDown = true,
     .header = "cgb", .lines = "cgb_mx", .link = "cgbid", .djlx = 0, .prefix = "CGJH-",
     .periodFill = "cgrkgl_wgfz", .queryFill = "cgbsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = true, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "xsth", .type = 0, .menuCaption = "销售退货入库", .menuControl = "ckgl_rkgl_xsth", .tile = "UCxsth",
     .listForm = "frmckgl_rkgl_xsthgl", .listCaption = "销售退货入库管理", .buttonWord = "退货单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_xsthd", .docCaption = "销售退货单", .docTitle = "销售退货单", .idMember = "xsbid",
     .counterpart = &kCustomer, .dateLabel = "退货日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "退货入库明细", .totalLabel = "合计金额：", .noLines = "无退货入库明细，无法保存!",
     .editorForm = "frmckgl_rkgl_xsthd_edit", .editorAdd = "退货明细_新增", .editorModify = "退货明细_修改",
     .deleteConfirmation = "确认删除该退货记录吗？", .searchCaption = "销售退货查询", .reportKindText = "销售退货", .drillDown = true,
     .header = "xsb", .lines = "xsb_mx", .link = "xsbid", .djlx = 1, .prefix = "XSTH-",
     .periodFill = "xsthgl_wgfz", .queryFill = "xsbsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "scrk", .type = 0, .menuCaption = "生产产品入库", .menuControl = "ckgl_rkgl_scrk", .tile = "UCscrk",
     .listForm = "frmckgl_rkgl_scrkgl", .listCaption = "生产入库管理", .buttonWord = "生产单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_scrkd", .docCaption = "生产入库单", .docTitle = "生产入库单", .idMember = "scbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kDepartment, .dateLabel = "入库日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "生产入库明细", .totalLabel = "合计金额：", .noLines = "无生产入库明细，无法保存!",
     .editorForm = "frmckgl_rkgl_scrkd_edit", .editorAdd = "生产明细_新增", .editorModify = "生产明细_修改",
     .deleteConfirmation = "确认删除该生产入库记录吗？", .searchCaption = "生产入库查询", .reportKindText = "生产入库", .drillDown = true,
     .header = "scb", .lines = "scb_mx", .link = "scbid", .djlx = -1, .prefix = "SCRK-",
     .periodFill = "scrkgl_wgfz", .queryFill = "scbsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "lyth", .type = 0, .menuCaption = "领用退货入库", .menuControl = "ckgl_rkgl_lyth", .tile = "UClyth",
     .listForm = "frmckgl_rkgl_lythgl", .listCaption = "领用退货管理", .buttonWord = "领退单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_lythd", .docCaption = "领用退货单", .docTitle = "领用退货单", .idMember = "lybid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kDepartment, .dateLabel = "入库日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "领用退货明细", .totalLabel = "合计金额：", .noLines = "无领用退货明细，无法保存!",
     .editorForm = "frmckgl_rkgl_lythd_edit", .editorAdd = "领退明细_新增", .editorModify = "领退明细_修改",
     .deleteConfirmation = "确认删除该领用退货记录吗？", .searchCaption = "领用退货查询", .reportKindText = "领用退货", .drillDown = true,
     .header = "lyb", .lines = "lyb_mx", .link = "lybid", .djlx = 0, .prefix = "LYTH-",
     .periodFill = "lythgl_wgfz", .queryFill = "lybsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "jchr", .type = 0, .menuCaption = "借出还入", .menuControl = "ckgl_rkgl_jchr", .tile = "UCjchr",
     .listForm = "frmckgl_rkgl_jchrgl", .listCaption = "借出还入管理", .buttonWord = "还入单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_jchrd", .docCaption = "借出还入单", .docTitle = "借出还入单", .idMember = "jhbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kPartnerAsUnit, .dateLabel = "还入日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "还入明细", .totalLabel = "合计金额：", .noLines = "无还入明细，无法保存!",
     .editorForm = "frmckgl_rkgl_jchrd_edit", .editorAdd = "还入明细_新增", .editorModify = "还入明细_修改",
     .deleteConfirmation = "确认删除该还入记录吗？", .searchCaption = "借出还入查询", .reportKindText = "借出还入", .drillDown = false,
     .header = "jhb", .lines = "jhb_mx", .link = "jhbid", .djlx = 1, .prefix = "JCHR-",
     .periodFill = "jchrgl_wgfz", .queryFill = "jhbsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "jr", .type = 0, .menuCaption = "借入", .menuControl = "ckgl_rkgl_jr", .tile = "UCjr",
     .listForm = "frmckgl_rkgl_jrgl", .listCaption = "借入管理", .buttonWord = "借入单", .listColumns = 13,
     .docForm = "frmckgl_rkgl_jrd", .docCaption = "借入单", .docTitle = "借 入 单", .idMember = "jhbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kPartnerAsSupplier, .dateLabel = "借入日期：", .warehouseLabel = "收货仓库：", .warehouseMessage = "请选择收货仓库",
     .linesCaption = "借入明细", .totalLabel = "合计金额：", .noLines = "无借入明细，无法保存!",
     .editorForm = "frmckgl_rkgl_jrd_edit", .editorAdd = "借入明细_新增", .editorModify = "借入明细_修改",
     .deleteConfirmation = "确认删除该借入记录吗？", .searchCaption = "借入查询", .reportKindText = "借入", .drillDown = false,
     .header = "jhb", .lines = "jhb_mx", .link = "jhbid", .djlx = 0, .prefix = "JR-",
     .periodFill = "jrgl_wgfz", .queryFill = "jhbsql_wgfz",
     .shape = StockShape::Standard, .sign = +1, .price = PriceRule::Blend, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysrkj},
    {.code = "xsck", .type = 0, .menuCaption = "销售提货出库", .menuControl = "ckgl_ckgl_xsck", .tile = "UCxsck",
     .listForm = "frmckgl_ckgl_xsckgl", .listCaption = "销售出库管理", .buttonWord = "销售单", .listColumns = 13,
     .docForm = "frmckgl_ckgl_xsckd", .docCaption = "销售出库单", .docTitle = "销售出库单", .idMember = "xsbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kCustomer, .dateLabel = "销售日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "销售出库明细", .totalLabel = "合计金额：", .noLines = "无销售出库明细，无法保存!",
     .editorForm = "frmckgl_ckgl_xsckd_edit", .editorAdd = "销售明细_新增", .editorModify = "销售明细_修改",
     .deleteConfirmation = "确认删除该销售记录吗？", .searchCaption = "销售出库查询", .reportKindText = "销售出库", .drillDown = true,
     .header = "xsb", .lines = "xsb_mx", .link = "xsbid", .djlx = 0, .prefix = "XSCK-",
     .periodFill = "xsckgl_wgfz", .queryFill = "xsbsql_wgfz",
     .shape = StockShape::Standard, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysckj},
    {.code = "cgth", .type = 0, .menuCaption = "采购退货出库", .menuControl = "ckgl_ckgl_cgth", .tile = "UCcgth",
     .listForm = "frmckgl_ckgl_cgthgl", .listCaption = "采购退货管理", .buttonWord = "退货单", .listColumns = 13,
     .docForm = "frmckgl_ckgl_cgthd", .docCaption = "采购退货单", .docTitle = "采购退货单", .idMember = "cgbid",
     .counterpart = &kSupplier, .dateLabel = "退货日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "采购退货明细", .totalLabel = "合计金额：", .noLines = "无采购退货明细，无法保存!",
     .editorForm = "frmckgl_ckgl_cgthd_edit", .editorAdd = "退货明细_新增", .editorModify = "退货明细_修改",
     .deleteConfirmation = "确认删除该退货记录吗？", .searchCaption = "采购退货查询", .reportKindText = "采购退货", .drillDown = true,
     .header = "cgb", .lines = "cgb_mx", .link = "cgbid", .djlx = 1, .prefix = "CGTH-",
     .periodFill = "cgthgl_wgfz", .queryFill = "cgbsql_wgfz",
     .shape = StockShape::Standard, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysckj},
    {.code = "lyck", .type = 0, .menuCaption = "领用出库", .menuControl = "ckgl_ckgl_lyck", .tile = "UClyck",
     .listForm = "frmckgl_ckgl_lyckgl", .listCaption = "领用出库管理", .buttonWord = "领用单", .listColumns = 13,
     .docForm = "frmckgl_ckgl_lyckd", .docCaption = "领用出库单", .docTitle = "领用出库单", .idMember = "lybid",
     .tabAfterExit = {"VSFlexGrid2", "VSFlexGrid1", "cmdbmmc"},
     .counterpart = &kDepartment, .dateLabel = "领用日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "领用明细", .totalLabel = "合计金额：", .noLines = "无领用出库明细，无法保存!",
     .editorForm = "frmckgl_ckgl_lyckd_edit", .editorAdd = "领用明细_新增", .editorModify = "领用明细_修改",
     .deleteConfirmation = "确认删除该领用记录吗？", .searchCaption = "领用出库查询", .reportKindText = "领用出库", .drillDown = true,
     .header = "lyb", .lines = "lyb_mx", .link = "lybid", .djlx = 1, .prefix = "LYCK-",
     .periodFill = "lyckgl_wgfz", .queryFill = "lybsql_wgfz",
     .shape = StockShape::Standard, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysckj},
    {.code = "jrhc", .type = 0, .menuCaption = "借入还出", .menuControl = "ckgl_ckgl_jrhc", .tile = "UCjrhc",
     .listForm = "frmckgl_ckgl_jrhcgl", .listCaption = "借入还出管理", .buttonWord = "还出单", .listColumns = 13,
     .docForm = "frmckgl_ckgl_jrhcd", .docCaption = "借入还出单", .docTitle = "借入还出单", .idMember = "jhbid",
     .tabAfterExit = {"VSFlexGrid1"},
     .counterpart = &kPartnerAsUnit, .dateLabel = "还出日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "还出明细", .totalLabel = "合计金额：", .noLines = "无还出明细，无法保存!",
     .editorForm = "frmckgl_ckgl_jrhcd_edit", .editorAdd = "还出明细_新增", .editorModify = "还出明细_修改",
     .deleteConfirmation = "确认删除该借入还出记录吗？", .searchCaption = "借入还出查询", .reportKindText = "借入还出", .drillDown = false,
     .header = "jhb", .lines = "jhb_mx", .link = "jhbid", .djlx = 3, .prefix = "JRHC-",
     .periodFill = "jrhcgl_wgfz", .queryFill = "jhbsql_wgfz",
     .shape = StockShape::Standard, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysckj},
    {.code = "jc", .type = 0, .menuCaption = "借出", .menuControl = "ckgl_ckgl_jc", .tile = "UCjc",
     .listForm = "frmckgl_ckgl_jcgl", .listCaption = "借出管理", .buttonWord = "借出单", .listColumns = 13,
     .docForm = "frmckgl_ckgl_jcd", .docCaption = "借出单", .docTitle = "借 出 单", .idMember = "jhbid",
     .tabAfterExit = {"cmddwmc", "VSFlexGrid1"},
     .counterpart = &kPartnerAsSupplier, .dateLabel = "借出日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "借出明细", .totalLabel = "合计金额：", .noLines = "无借出明细，无法保存!",
     .editorForm = "frmckgl_ckgl_jcd_edit", .editorAdd = "借出明细_新增", .editorModify = "借出明细_修改",
     .deleteConfirmation = "确认删除该借出记录吗？", .searchCaption = "借出查询", .reportKindText = "借出", .drillDown = false,
     .header = "jhb", .lines = "jhb_mx", .link = "jhbid", .djlx = 2, .prefix = "JC-",
     .periodFill = "jcgl_wgfz", .queryFill = "jhbsql_wgfz",
     .shape = StockShape::Standard, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::Ysckj},
    {.code = "bsby", .type = 0, .menuCaption = "报损/报溢", .menuControl = "ckgl_bsby", .tile = "UCbsby",
     .listForm = "frmckgl_bsbygl", .listCaption = "报损报溢管理", .buttonWord = "损溢单", .listColumns = 11,
     .docForm = "frmckgl_bsbyd", .docCaption = "报损单", .docTitle = "报 损 单", .idMember = "bsbyid",
     .counterpart = nullptr, .dateLabel = "业务日期：", .warehouseLabel = "仓库名称：", .warehouseMessage = "请选择仓库",
     .linesCaption = "报损明细", .totalLabel = "", .noLines = "无报损报溢明细，无法保存!",
     .editorForm = "frmckgl_bsbyd_edit", .editorAdd = "报损明细_新增", .editorModify = "报损明细_修改",
     .deleteConfirmation = "确认删除该报损报溢记录吗？", .searchCaption = "报损报溢查询", .reportKindText = "报损", .drillDown = true,
     .header = "bsbyb", .lines = "bsbyb_mx", .link = "bsbybid", .djlx = 0, .prefix = "BSBY-",
     .periodFill = "bsbygl_wgfz", .queryFill = "bsbybsql_wgfz",
     .shape = StockShape::DamageOverflow, .sign = -1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::None},
    {.code = "bsby", .type = 1, .menuCaption = "报损/报溢", .menuControl = "ckgl_bsby", .tile = "UCbsby",
     .listForm = "frmckgl_bsbygl", .listCaption = "报损报溢管理", .buttonWord = "损溢单", .listColumns = 11,
     .docForm = "frmckgl_bsbyd", .docCaption = "报溢单", .docTitle = "报 溢 单", .idMember = "bsbyid",
     .counterpart = nullptr, .dateLabel = "业务日期：", .warehouseLabel = "仓库名称：", .warehouseMessage = "请选择仓库",
     .linesCaption = "报溢明细", .totalLabel = "", .noLines = "无报损报溢明细，无法保存!",
     .editorForm = "frmckgl_bsbyd_edit", .editorAdd = "报损明细_新增", .editorModify = "报损明细_修改",
     .deleteConfirmation = "确认删除该报损报溢记录吗？", .searchCaption = "报损报溢查询", .reportKindText = "报溢", .drillDown = true,
     .header = "bsbyb", .lines = "bsbyb_mx", .link = "bsbybid", .djlx = 1, .prefix = "BSBY-",
     .periodFill = "bsbygl_wgfz", .queryFill = "bsbybsql_wgfz",
     .shape = StockShape::DamageOverflow, .sign = +1, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::None},
    {.code = "spcz", .type = 0, .menuCaption = "货品拆装", .menuControl = "ckgl_spcz", .tile = "UCspcz",
     .listForm = "frmckgl_spczgl", .listCaption = "货品拆装管理", .buttonWord = "拆装单", .listColumns = 10,
     .docForm = "frmckgl_spczd", .docCaption = "货品拆装单", .docTitle = "货品拆装单", .idMember = "czbid",
     .counterpart = nullptr, .dateLabel = "业务日期：", .warehouseLabel = "仓库名称：", .warehouseMessage = "请选择拆装仓库",
     .linesCaption = "拆装前明细", .totalLabel = "合计金额：", .noLines = "无拆装前明细，无法保存!",
     .editorForm = "frmckgl_spczd_qedit", .editorAdd = "拆装前明细_新增", .editorModify = "拆装前明细_修改",
     .deleteConfirmation = "确认删除该货品拆装记录吗？", .searchCaption = "货品拆装单查询", .reportKindText = "", .drillDown = false,
     .header = "czb", .lines = "czqb_mx", .link = "czbid", .djlx = -1, .prefix = "HPCZ-",
     .periodFill = "spczgl_wgfz", .queryFill = "spczsql_wgfz",
     .shape = StockShape::Assembly, .sign = 0, .price = PriceRule::AssemblyOwn, .deletePriceReset = false, .defaultPrice = DefaultPrice::Pjjj},
    {.code = "ckdb", .type = 0, .menuCaption = "仓库调拨", .menuControl = "ckgl_ckdb", .tile = "UCckdb",
     .listForm = "frmckgl_ckdbgl", .listCaption = "仓库调拨管理", .buttonWord = "调拨单", .listColumns = 9,
     .docForm = "frmckgl_ckdbd", .docCaption = "仓库调拨单", .docTitle = "仓库调拨单", .idMember = "ckdbid",
     .counterpart = nullptr, .dateLabel = "业务日期：", .warehouseLabel = "出货仓库：", .warehouseMessage = "请选择出货仓库",
     .linesCaption = "调拨明细", .totalLabel = "", .noLines = "无仓库调拨表明细，无法保存!",
     .editorForm = "frmckgl_ckdbd_edit", .editorAdd = "调拨明细_新增", .editorModify = "调拨明细_修改",
     .deleteConfirmation = "确认删除该仓库调拨单记录吗？", .searchCaption = "仓库调拨单查询", .reportKindText = "", .drillDown = false,
     .header = "ckdbb", .lines = "ckdbb_mx", .link = "ckdbbid", .djlx = -1, .prefix = "CKDB-",
     .periodFill = "ckdbgl_wgfz", .queryFill = "dbbsql_wgfz",
     .shape = StockShape::Transfer, .sign = 0, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::None},
    {.code = "kcpd", .type = 0, .menuCaption = "库存盘点", .menuControl = "ckgl_kcpd", .tile = "UCkcpd",
     .listForm = "frmckgl_kcpdgl", .listCaption = "库存盘点管理", .buttonWord = "盘点单", .listColumns = 11,
     .docForm = "frmckgl_kcpdd", .docCaption = "盘点单", .docTitle = "盘 点 单", .idMember = "pdbid",
     .counterpart = nullptr, .dateLabel = "盘点日期：", .warehouseLabel = "盘点仓库：", .warehouseMessage = "请选择盘点仓库",
     .linesCaption = "盘点明细", .totalLabel = "盈亏金额：", .noLines = "无盘点明细，无法保存!",
     .editorForm = "frmckgl_kcpdd_edit", .editorAdd = "盘点明细_新增", .editorModify = "盘点明细_修改",
     .deleteConfirmation = "确认删除该盘点记录吗？", .searchCaption = "库存盘点查询", .reportKindText = "", .drillDown = false,
     .header = "pdb", .lines = "pdb_mx", .link = "pdbid", .djlx = -1, .prefix = "KCPD-",
     .periodFill = "pdgl_wgfz", .queryFill = "pdbsql_wgfz",
     .shape = StockShape::Count, .sign = 0, .price = PriceRule::None, .deletePriceReset = false, .defaultPrice = DefaultPrice::CountRule},
};

}  // namespace

// Looks the record up on each call, by code and type together, because the code bsby stands for
// two kinds, type 0 and type 1. The reference is to the record that djKindByCode found, not to
// anything inside this row, so it does not hang on the life of a row copied by of().
const documents::DjKind& KindRow::kind() const {
    const documents::DjKind* k = documents::djKindByCode(QString::fromUtf8(code), type);
    // A null here means that this table and the program's list of kinds have drifted apart, for
    // instance after a code was renamed on one side only. The exception names the row instead of
    // letting the null pointer be dereferenced. It gives the code without the type, so either bsby
    // row would read "no kind bsby".
    if (!k) throw std::logic_error(std::string("no kind ") + code);
    return *k;
}

// The span views the static array without copying, so it stays valid while the program runs. It
// holds sixteen rows under fifteen codes, and a loop over it meets bsby twice. Read each field
// from the row rather than building it from another: link is bsbybid where idMember is bsbyid,
// likewise ckdbbid and ckdbid, and the lines of czb are in czqb_mx, not czb_mx.
std::span<const KindRow> all() { return kRows; }

// Returns copies, whose counterpart pointers still lead to the same static constants. A code has
// to match whole: jc does not bring in jchr, and bsby brings both its rows, type 0 before type 1.
// An unknown code adds nothing and raises no error, so a misspelt one leaves the result short or
// empty, and a loop over an empty result checks nothing. The comparison goes through std::string
// because == between two C strings would compare addresses.
std::vector<KindRow> of(std::initializer_list<const char*> codes) {
    std::vector<KindRow> out;
    // The codes drive the outer loop, so the result follows the order of the call and not that of
    // the table: of({"xsck", "cgrk"}) starts with xsck although cgrk stands first in kRows. A code
    // given twice yields its rows twice.
    for (const char* c : codes)
        for (const KindRow& r : kRows)
            if (std::string(r.code) == c) out.push_back(r);
    return out;
}

// Adds the type only where the code alone would be ambiguous: cgrk stays cgrk, while the two bsby
// rows become bsby0 and bsby1. A second row added under an existing code therefore renames the
// first one too; spcz would turn into spcz0, and a test filter with the old name would stop
// matching. The codes are plain lower-case letters, so the result has only letters and digits,
// which GoogleTest accepts in a parameter name.
std::string name(const KindRow& r) {
    int types = 0;
    // Each comparison adds 1 or 0. A row of the table counts itself, so the sum is 1 for a code of
    // its own and 2 for bsby. Copies from of() give the same result, since the text of the code is
    // compared and not the row's address.
    for (const KindRow& o : kRows) types += std::string(o.code) == r.code;
    return types > 1 ? std::string(r.code) + std::to_string(r.type) : std::string(r.code);
}

}  // namespace kindrows
