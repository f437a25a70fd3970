// The rows of the document kind table: data only. Every value a kind differs by is here.
#include "documents/engine/DjKindTable.h"

namespace documents {

namespace {

// Counterparts.
CounterpartSpec supplier() {
    // Suppliers are the wldwb rows with dwlx 1. filter and partnerType state that condition twice,
    // as SQL text and as a number, so a change to one has to be made in the other. The fixed
    // pop-up headers stay empty, which keeps the texts of the layout source.
    return {.column = "dwid", .table = "wldwb", .filter = "dwlx = 1", .partnerType = 1, .codeColumn = "dwbh",
            .nameColumn = "dwmc", .pinyinColumn = "pysz", .fieldObject = "txtdwmc",
            .buttonObject = "cmddwmc", .picker = "frmxz_gys", .pickerResult = PickerResult::Partner,
            .layoutSource = "frmjbxx_gysgl", .label = "供 应 商：", .msgNoneChosen = "请选择供应商！",
            .msgNotFound = "无该供应商，请重新选择供应商！", .printLabel = "供应商:",
            .printAddressLabel = "供应商地址:"};
}
CounterpartSpec customer() {
    // Same table, columns and control names as supplier(); dwlx 2, the picker, the layout source
    // and the texts differ. Both sorts of partner have their ids in dwid, so the filter is what
    // keeps suppliers out of a customer document's choice.
    return {.column = "dwid", .table = "wldwb", .filter = "dwlx = 2", .partnerType = 2, .codeColumn = "dwbh",
            .nameColumn = "dwmc", .pinyinColumn = "pysz", .fieldObject = "txtdwmc",
            .buttonObject = "cmddwmc", .picker = "frmxz_kh", .pickerResult = PickerResult::Partner,
            .layoutSource = "frmjbxx_khgl", .label = "客   户：", .msgNoneChosen = "请选择客户！",
            .msgNotFound = "无该客户，请重新选择客户！", .printLabel = "客户:",
            .printAddressLabel = "客户地址:"};
}
CounterpartSpec department() {
    // The one counterpart outside wldwb, so partnerType stays 0 and the picker sets its department
    // results. The empty address label tells the print to read no details, which agrees with
    // PrintStyle::CounterpartName on the three rows that use this spec.
    return {.column = "bmid", .table = "bmxxb", .filter = "", .codeColumn = "bmbh",
            .nameColumn = "bmmc", .pinyinColumn = "pysz", .fieldObject = "txtbmmc",
            .buttonObject = "cmdbmmc", .picker = "frmxz_bm", .pickerResult = PickerResult::Department,
            .layoutSource = "frmjbxx_bmgl", .label = "部   门：", .msgNoneChosen = "请选择部门！",
            .msgNotFound = "无该部门，请重新选择部门！", .printLabel = "部门:",
            .printAddressLabel = ""};
}
// Any trading partner; the print label is the kind's own.
CounterpartSpec anyPartner(const char* printLabel) {
    // An empty filter with partnerType 0 lets in suppliers and customers alike. The pop-up borrows
    // the supplier list's layout, so the two fixed headers put neutral words in place of its
    // texts. The label is a parameter because jchr and jrhc print 单位: while jr and jc print 供应商:.
    return {.column = "dwid", .table = "wldwb", .filter = "", .codeColumn = "dwbh",
            .nameColumn = "dwmc", .pinyinColumn = "pysz", .fieldObject = "txtdwmc",
            .buttonObject = "cmddwmc", .picker = "frmxz_wldw", .pickerResult = PickerResult::Partner,
            .layoutSource = "frmjbxx_gysgl", .fixedCodeHeader = "单位编号",
            .fixedNameHeader = "单位名称", .label = "对方单位：", .msgNoneChosen = "请选择对方单位！",
            .msgNotFound = "无该单位，请重新选择对方单位！", .printLabel = printLabel,
            .printAddressLabel = "单位地址:"};
}

// Warehouses.
const QString kGone = QStringLiteral("该仓库已经删除！");
// For kinds with a single warehouse, held in ckid. sign stays 0, so the kind's stockSign decides
// the direction; the transfer needs a minus and a plus warehouse in two columns and spells out its
// specs in its own row.
WarehouseSpec warehouse(const char* label, const char* msg) {
    return {.column = "ckid", .comboObject = "cbockmc", .nameField = "ckmc", .label = label,
            .msgNoneChosen = msg, .msgGone = kGone};
}
WarehouseSpec receiving() { return warehouse("收货仓库：", "请选择收货仓库"); }
WarehouseSpec issuing() { return warehouse("出货仓库：", "请选择出货仓库"); }

// List grids.
QVector<ListKey> counterpartListKeys(const char* name, const char* id) {
    // Gives thirteen columns, the default of DjKind::listColumns, so a column added here also
    // means setting the column counts in the rows that use it. name and id serve as grid key and
    // result field at once and must be fields the list query returns. The key jbr differs from its
    // field: it shows ygmc, the handler's name joined from ygxxb.
    return {{"hh", ""},        {"id", "id"},     {"djh", "djh"},   {"autodjh", "autodjh"},
            {name, name},      {id, id},         {"ywrq", "ywrq", CellFormat::ShortDate},
            {"ckmc", "ckmc"},  {"ckid", "ckid"}, {"jbr", "ygmc"},  {"zdr", "zdr"},
            {"hjje", "hjje", CellFormat::Amount}, {"bz", "bz"}};
}
const QVector<ListKey> kPartnerListKeys = counterpartListKeys("dwmc", "dwid");
const QVector<ListKey> kDepartmentListKeys = counterpartListKeys("bmmc", "bmid");
// Eleven columns. Damage and overflow share one list, so the djlx column tells the types apart, as
// text through TypeText. There is no hjje, as these documents carry no prices.
const QVector<ListKey> kDamageListKeys{
    {"hh", ""},       {"id", "id"},   {"djh", "djh"}, {"autodjh", "autodjh"},
    {"ckid", "ckid"}, {"ckmc", "ckmc"}, {"ywrq", "ywrq", CellFormat::ShortDate},
    {"djlx", "djlx", CellFormat::TypeText}, {"jbr", "ygmc"}, {"zdr", "zdr"}, {"bz", "bz"}};
// Ten columns. The totals have keys that differ from their fields: czqhj shows czqhjje and czhhj
// shows czhhjje. The search's left-out lists of this kind use the keys, so the two spellings must
// not be mixed.
const QVector<ListKey> kAssemblyListKeys{
    {"hh", ""},   {"id", "id"}, {"ywrq", "ywrq", CellFormat::ShortDate}, {"djh", "djh"},
    {"czqhj", "czqhjje", CellFormat::Amount}, {"czhhj", "czhhjje", CellFormat::Amount},
    {"jbr", "ygmc"}, {"ckmc", "ckmc"}, {"zdr", "zdr"}, {"bz", "bz"}};
// Nine columns. fhck and shck are the aliases kTransferHead gives the two warehouse names; a
// renamed alias has to be followed here and in the nameField of both warehouse specs.
const QVector<ListKey> kTransferListKeys{
    {"hh", ""},     {"id", "id"},     {"ywrq", "ywrq", CellFormat::ShortDate}, {"djh", "djh"},
    {"fhck", "fhck"}, {"shck", "shck"}, {"jbr", "ygmc"}, {"zdr", "zdr"}, {"bz", "bz"}};
const QVector<ListKey> kCountListKeys{
    {"hh", ""},       {"id", "id"},     {"djh", "djh"}, {"autodjh", "autodjh"},
    {"ckid", "ckid"}, {"ckmc", "ckmc"}, {"ywrq", "ywrq", CellFormat::ShortDate},
    {"jbr", "ygmc"},  {"zdr", "zdr"},   {"hjje", "hjje", CellFormat::Amount}, {"bz", "bz"}};

// Wider than kPricedStored by spbh, spmc, ggxh and spdw, which the grid shows but the save does
// not store: a stored line refers to its goods by spid alone.
const QStringList kPricedLineKeys{"spid", "spbh", "spmc", "ggxh", "spdw", "sl", "dj", "je", "bz"};
const QStringList kQuantityLineKeys{"spid", "spbh", "spmc", "ggxh", "spdw", "sl", "bz"};
// Three quantities stand in place of sl: book zmsl, counted pdsl and their difference yksl. yksl
// and je are not among the columns the count's row stores; CountLines works them out, so zmsl 10,
// pdsl 8 and dj 2.5 show as -2 and -5.
const QStringList kCountLineKeys{"spid", "spbh", "spmc", "spdw", "zmsl", "pdsl", "yksl", "dj", "je", "bz"};
// The entry dj is what makes LineSetSpec::hasPrice() true. Unlike in the stock count, je is stored
// with the line.
const QStringList kPricedStored{"spid", "sl", "dj", "je", "bz"};

// The one priced line grid of the eleven simple kinds.
LineSetSpec pricedLines(const char* table, const char* link, const char* caption,
                        const char* editor, const char* addCaption, const char* modifyCaption,
                        const char* noLines) {
    // sign stays 0, so DjKind::signOf() falls through to the row's stockSign: cgrk's lines count
    // +1 and cgth's -1, though both go into cgb_mx. table and link must belong to the same header,
    // such as cgb_mx with cgbid.
    return {.table = table, .linkColumn = link, .storedColumns = kPricedStored,
            .keys = kPricedLineKeys, .gridColumns = 10, .gridObject = "VSFlexGrid1",
            .frameObject = "Frame2", .caption = caption, .addButton = "cmdxz",
            .modifyButton = "cmdxg", .removeButton = "cmdsc", .editorForm = editor,
            .editorAddCaption = addCaption, .editorModifyCaption = modifyCaption,
            .totalObject = "txthjje", .totalLabel = "合计金额：", .headerTotalColumn = "hjje",
            .noLinesMessage = noLines};
}

// These are list keys, not SQL fields. The rows that use the list set it for both searches, so row
// number, total and date are neither offered as conditions nor covered by 全部.
const QStringList kStandardLeftOut{"hh", "hjje", "ywrq"};

// QString::arg replaces all the %1 marks at once, so a single arg("cgb") names the header table in
// the select list and in the joins. The joins are inner: a header whose partner, handler or
// warehouse row is missing does not appear in the result.
const QString kPartnerHead = QStringLiteral(
    "SELECT %1.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc FROM ((%1 INNER JOIN wldwb ON %1.dwid = "
    "wldwb.id) INNER JOIN ygxxb ON %1.jbrid = ygxxb.id) INNER JOIN ckglb ON %1.ckid = ckglb.id");
const QString kDepartmentHead = QStringLiteral(
    "SELECT %1.*, bmxxb.bmmc, ygxxb.ygmc, ckglb.ckmc FROM ((%1 INNER JOIN bmxxb ON %1.bmid = "
    "bmxxb.id) INNER JOIN ygxxb ON %1.jbrid = ygxxb.id) INNER JOIN ckglb ON %1.ckid = ckglb.id");
// For headers without a counterpart: czb, pdb and bsbyb. List keys used with it must not ask for
// dwmc or bmmc, which it does not join.
const QString kWarehouseHead = QStringLiteral(
    "SELECT %1.*, ygxxb.ygmc, ckglb.ckmc FROM (%1 INNER JOIN ygxxb ON %1.jbrid = ygxxb.id) "
    "INNER JOIN ckglb ON %1.ckid = ckglb.id");
// Both warehouses live in ckglb, so it is joined twice, the second time under the alias ckglb_1,
// and the AS names keep the two ckmc apart. The table name is written out, so this text goes into
// its row without arg().
const QString kTransferHead = QStringLiteral(
    "SELECT ckdbb.*, ckglb.ckmc AS fhck, ckglb_1.ckmc AS shck, ygxxb.ygmc FROM ((ckdbb INNER "
    "JOIN ckglb ON ckdbb.fhckid = ckglb.id) INNER JOIN ckglb AS ckglb_1 ON ckdbb.shckid = "
    "ckglb_1.id) INNER JOIN ygxxb ON ckdbb.jbrid = ygxxb.id");

// The line editor of the wider design, its boxes in three rows under one another.
const EditorGeometry kWideEditor{.width = 7740, .height = 2535, .name = 3405, .unit = 1575, .quantity = 1185,
                                 .price = 1305, .spec = 1575, .amount = 1185, .remark = 4065, .button = 1185,
                                 .frameWidth = 7485, .frameHeight = 1755, .rows = {300, 765, 1230},
                                 .rightColumn = 5700, .okLeft = 5160, .exitLeft = 6360, .buttonTop = 1950,
                                 .popupLeft = 1230};

// A header of two rows: the lines frames reach as far down as under three.
const DocGeometry kTwoRowHeader{.linesHeightLess = 3380};

// The header frame 12375 twips across at (left, top), its fields in the borrowing-in window's
// places, the lines frame 15 under it and the seven buttons 1245 wide.
DocGeometry narrowHeader(int left, int top) {
    // left also sets linesLeft, so the lines frame stays flush with the header. The remark ends
    // where the third place's control does, 1080 + 10665 = 9090 + 2655 = 11745, so change these
    // together. With top 930 the lines frame starts at 930 + 1605 + 15 = 2550.
    return {.headerLeft = left, .headerTop = top, .headerWidth = 12375, .headerHeight = 1605,
            .rows = {240, 690, 1125},
            .places = {{{180, 1080, 3315, 4500}, {4830, 5790, 1995, 7860}, {8160, 9090, 2655, 11775}}},
            .remark = {390, 1080, 10665, 0}, .linesLeft = left, .linesGap = 15, .lineButtonWidth = 1245,
            .buttonWidth = 1245};
}
// The jr window's places: narrowHeader() with a title, total box and button row of its own. The
// copy is returned by value, so the other users of narrowHeader() are not affected.
DocGeometry borrowingIn() {
    DocGeometry g = narrowHeader(120, 930);
    g.titleLeft = 5190;
    g.titleTop = 390;
    g.titleWidth = 2595;
    g.titleHeight = 435;
    g.totalWidth = 1455;
    // One left for each button before save: three for the lines, then layout and print. The first
    // three are 1245 apart, exactly lineButtonWidth, so they touch; 5610 and 6900 leave 45 twips
    // between layout and print. A new width in narrowHeader() means new numbers here.
    g.buttonLefts = {120, 1365, 2610, 5610, 6900};
    return g;
}
DocGeometry lentGoodsReturned() {
    DocGeometry g = narrowHeader(90, 870);
    // The title centred on the window.
    g.titleLeft = 5160;
    g.titleTop = 330;
    // 12615 repeats the clientWidth of the jchr row. Taking off the left margin twice gives 12615
    // - 10320 = 2295, which leaves 5160 on the right as well; if the row's width changes, this
    // number must follow or the title goes off centre.
    g.titleWidth = 12615 - 2 * 5160;
    g.titleHeight = 435;
    g.buttonLefts = {90, 1335, 2580, 5580, 6870};
    return g;
}

// Declared ahead because buildRows() calls it before its definition.
DjKind damageOrOverflow(int type);

// The order of the rows is part of the data: allKinds() and menuKinds() pass it on, and djKind()
// falls back to the first row of a code. Fields a row does not name take their defaults from
// DjKind; code has none and must be named. Designated initialisers have to follow the order in
// which DjKind declares its members. Rows that share a header table need different djlx values,
// since that column separates their documents.
QVector<DjKind> buildRows() {
    QVector<DjKind> rows;

    // djlx 0 marks purchases in cgb, which cgth shares with 1; listFiltersDjlx stays true so that
    // the list keeps them apart. This is the one row with deletePriceReset. Several values, such
    // as the client size and sjrqWithTime, equal the defaults and are merely spelled out.
    rows.append({.code = KindCode::Cgrk, .codeText = "cgrk", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "采购进货入库",
                 .menuControl = "ckgl_rkgl_cgrk", .tile = "UCcgrk",
                 .tileCaption = "采购进货", .tileGlyph = "购",
                 .listForm = "frmckgl_rkgl_cgrkgl", .listCaption = "采购进货管理",
                 .pathLabel = "路径：仓库管理\\采购进货管理", .listButtonWord = "采购单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("cgb"),
                 .periodFill = "cgrkgl_wgfz", .queryFill = "cgbsql_wgfz",
                 .docForm = "frmckgl_rkgl_cgrkd", .docCaption = "采购进货单",
                 .docTitle = "采购进货单", .idMember = "cgbid", .dateLabel = "采购日期：",
                 .clientWidth = 12675, .clientHeight = 7410, .popupLeft = 1140, .popupTop = 1440,
                 .headerTable = "cgb", .djlx = 0, .numberPrefix = "CGJH-", .sjrqWithTime = true,
                 .counterpart = supplier(), .warehouses = {receiving()},
                 .lineSets = {pricedLines("cgb_mx", "cgbid", "采购进货明细", "frmckgl_rkgl_cgrkd_edit",
                                          "采购明细_新增", "采购明细_修改", "无采购进货明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = true,
                 .defaultPrice = DefaultPrice::Ysrkj,
                 .deleteConfirmation = "确认删除该采购记录吗？", .searchCaption = "采购入库查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "采购进货", .drillDown = true});

    // Customer returns lie in xsb with djlx 1 beside the sales with 0, yet they raise stock and
    // blend the price as a purchase does. The editor has kWideEditor's box widths, but its frame
    // and buttons are computed: frame() is 7770 - 240 = 7530, exit() 120 + 7530 - 1185 = 6465 and
    // ok() 6465 - 1185 - 165 = 5115.
    rows.append({.code = KindCode::Xsth, .codeText = "xsth", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "销售退货入库",
                 .menuControl = "ckgl_rkgl_xsth", .tile = "UCxsth",
                 .tileCaption = "销售退货", .tileGlyph = "退",
                 .listForm = "frmckgl_rkgl_xsthgl", .listCaption = "销售退货入库管理",
                 .pathLabel = "路径：仓库管理\\销售退货入库管理", .listButtonWord = "退货单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("xsb"),
                 .periodFill = "xsthgl_wgfz", .queryFill = "xsbsql_wgfz",
                 .docForm = "frmckgl_rkgl_xsthd", .docCaption = "销售退货单",
                 .docTitle = "销售退货单", .idMember = "xsbid", .dateLabel = "退货日期：",
                 .popupLeft = 1110, .popupTop = 1440,
                 .tabTail = {"VSFlexGrid1", "VSFlexGrid2"}, .blankLabel = "lbltx",
                 .headerTable = "xsb", .djlx = 1, .numberPrefix = "XSTH-", .sjrqWithTime = true,
                 .counterpart = customer(), .warehouses = {receiving()},
                 .lineSets = {pricedLines("xsb_mx", "xsbid", "退货入库明细", "frmckgl_rkgl_xsthd_edit",
                                          "退货明细_新增", "退货明细_修改", "无退货入库明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = false,
                 .defaultPrice = DefaultPrice::Ysrkj,
                 .editorGeometry = {.width = 7770, .height = 2610, .name = 3405, .unit = 1575,
                                    .quantity = 1185, .price = 1305, .spec = 1575, .amount = 1185,
                                    .remark = 4065, .button = 1185, .popupLeft = 1230},
                 .deleteConfirmation = "确认删除该退货记录吗？", .searchCaption = "销售退货查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "销售退货", .drillDown = true});

    // scb holds this kind alone, so no djlx is written and the list must not filter by it: nullopt
    // and listFiltersDjlx = false belong together. kWideEditor places the buttons itself: OK ends
    // at 5160 + 1185 = 6345, 15 twips before exit. No other row sets goodsPickerSkipsNextChange.
    rows.append({.code = KindCode::Scrk, .codeText = "scrk", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "生产产品入库",
                 .menuControl = "ckgl_rkgl_scrk", .tile = "UCscrk",
                 .tileCaption = "生产入库", .tileGlyph = "产",
                 .listForm = "frmckgl_rkgl_scrkgl", .listCaption = "生产入库管理",
                 .pathLabel = "路径：仓库管理\\生产入库管理", .listButtonWord = "生产单",
                 .listKeys = kDepartmentListKeys, .listQueryHead = kDepartmentHead.arg("scb"),
                 .listFiltersDjlx = false, .periodFill = "scrkgl_wgfz", .queryFill = "scbsql_wgfz",
                 .docForm = "frmckgl_rkgl_scrkd", .docCaption = "生产入库单",
                 .docTitle = "生产入库单", .idMember = "scbid", .dateLabel = "入库日期：",
                 .popupLeft = 1110, .headerTable = "scb", .djlx = std::nullopt, .numberPrefix = "SCRK-",
                 .counterpart = department(), .warehouses = {receiving()},
                 .lineSets = {pricedLines("scb_mx", "scbid", "生产入库明细", "frmckgl_rkgl_scrkd_edit",
                                          "生产明细_新增", "生产明细_修改", "无生产入库明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = false,
                 .defaultPrice = DefaultPrice::Ysrkj, .editorGeometry = kWideEditor,
                 .deleteConfirmation = "确认删除该生产入库记录吗？", .searchCaption = "生产入库查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "生产入库", .drillDown = true,
                 .printStyle = PrintStyle::CounterpartName,
                 .goodsPickerSkipsNextChange = true});

    // lyb is shared with lyck: djlx 0 for returned goods, 1 for issued ones. docGeometry names two
    // members, so the header moves to 90, 930 while linesLeft stays 60. The editor is the default
    // one: frame() is 7140 - 240 = 6900, exit() 120 + 6900 - 1215 = 5805 and ok() 4425.
    rows.append({.code = KindCode::Lyth, .codeText = "lyth", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "领用退货入库",
                 .menuControl = "ckgl_rkgl_lyth", .tile = "UClyth",
                 .tileCaption = "领用退货", .tileGlyph = "回",
                 .listForm = "frmckgl_rkgl_lythgl", .listCaption = "领用退货管理",
                 .pathLabel = "路径：仓库管理\\领用退货管理", .listButtonWord = "领退单",
                 .listKeys = kDepartmentListKeys, .listQueryHead = kDepartmentHead.arg("lyb"),
                 .periodFill = "lythgl_wgfz", .queryFill = "lybsql_wgfz",
                 .docForm = "frmckgl_rkgl_lythd", .docCaption = "领用退货单",
                 .docTitle = "领用退货单", .idMember = "lybid", .dateLabel = "入库日期：",
                 .clientWidth = 12855, .clientHeight = 7305, .popupLeft = 1140, .popupTop = 1530,
                 .docGeometry = {.headerLeft = 90, .headerTop = 930},
                 .headerTable = "lyb", .djlx = 0, .numberPrefix = "LYTH-",
                 .counterpart = department(), .warehouses = {receiving()},
                 .lineSets = {pricedLines("lyb_mx", "lybid", "领用退货明细", "frmckgl_rkgl_lythd_edit",
                                          "领退明细_新增", "领退明细_修改", "无领用退货明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = false,
                 .defaultPrice = DefaultPrice::Ysrkj, .editorCentredOnOwner = true,
                 .deleteConfirmation = "确认删除该领用退货记录吗？", .searchCaption = "领用退货查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "领用退货", .drillDown = true,
                 .printStyle = PrintStyle::CounterpartName});

    // Four kinds share jhb and are told apart by djlx: jr 0, jchr 1, jc 2, jrhc 3. None of the
    // four opens from the reports. clientWidth is used again as a number in lentGoodsReturned() to
    // centre the title.
    rows.append({.code = KindCode::Jchr, .codeText = "jchr", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "借出还入",
                 .menuControl = "ckgl_rkgl_jchr", .tile = "UCjchr",
                 .tileCaption = "借出还入", .tileGlyph = "归",
                 .listForm = "frmckgl_rkgl_jchrgl", .listCaption = "借出还入管理",
                 .pathLabel = "路径：仓库管理\\借出还入管理", .listButtonWord = "还入单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("jhb"),
                 .periodFill = "jchrgl_wgfz", .queryFill = "jhbsql_wgfz",
                 .docForm = "frmckgl_rkgl_jchrd", .docCaption = "借出还入单",
                 .docTitle = "借出还入单", .idMember = "jhbid", .dateLabel = "还入日期：",
                 .clientWidth = 12615, .clientHeight = 7500, .popupLeft = 1050, .popupTop = 2340,
                 .docGeometry = lentGoodsReturned(),
                 .headerTable = "jhb", .djlx = 1, .numberPrefix = "JCHR-",
                 .counterpart = anyPartner("单位:"), .warehouses = {receiving()},
                 .lineSets = {pricedLines("jhb_mx", "jhbid", "还入明细", "frmckgl_rkgl_jchrd_edit",
                                          "还入明细_新增", "还入明细_修改", "无还入明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = false,
                 .defaultPrice = DefaultPrice::Ysrkj, .editorGeometry = kWideEditor,
                 .deleteConfirmation = "确认删除该还入记录吗？", .searchCaption = "借出还入查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "借出还入", .drillDown = false,
                 .minimiseBox = true});

    // Shares header table, query fill and idMember with jchr; djlx 0, periodFill and the window
    // names make the difference. The counterpart may be any partner, although the print calls it
    // 供应商. The editor keeps its default size, with the goods pop-up 30 twips further right than
    // the default 1200.
    rows.append({.code = KindCode::Jr, .codeText = "jr", .direction = Direction::StockIn,
                 .menuGroup = MenuGroup::StockIn, .menuCaption = "借入",
                 .menuControl = "ckgl_rkgl_jr", .tile = "UCjr",
                 .tileCaption = "借 入", .tileGlyph = "借",
                 .listForm = "frmckgl_rkgl_jrgl", .listCaption = "借入管理",
                 .pathLabel = "路径：仓库管理\\借入管理", .listButtonWord = "借入单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("jhb"),
                 .periodFill = "jrgl_wgfz", .queryFill = "jhbsql_wgfz",
                 .docForm = "frmckgl_rkgl_jrd", .docCaption = "借入单",
                 .docTitle = "借 入 单", .idMember = "jhbid", .dateLabel = "借入日期：",
                 .clientWidth = 12705, .clientHeight = 7320, .popupLeft = 1170, .popupTop = 1530,
                 .docGeometry = borrowingIn(),
                 .headerTable = "jhb", .djlx = 0, .numberPrefix = "JR-",
                 .counterpart = anyPartner("供应商:"), .warehouses = {receiving()},
                 .lineSets = {pricedLines("jhb_mx", "jhbid", "借入明细", "frmckgl_rkgl_jrd_edit",
                                          "借入明细_新增", "借入明细_修改", "无借入明细，无法保存!")},
                 .stockSign = +1, .priceRule = PriceRule::Blend, .deletePriceReset = false,
                 .defaultPrice = DefaultPrice::Ysrkj, .editorGeometry = {.popupLeft = 1230},
                 .deleteConfirmation = "确认删除该借入记录吗？", .searchCaption = "借入查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "借入", .drillDown = false});

    // With stockSign -1 and PriceRule::None the lines lower stock and leave the moving average as
    // it was. This is the one row with sjrqWithTime false: its sjrq holds the date alone, while
    // the returns in the same table xsb carry the time too.
    rows.append({.code = KindCode::Xsck, .codeText = "xsck", .direction = Direction::StockOut,
                 .menuGroup = MenuGroup::StockOut, .menuCaption = "销售提货出库",
                 .menuControl = "ckgl_ckgl_xsck", .tile = "UCxsck",
                 .tileCaption = "销售出库", .tileGlyph = "销",
                 .listForm = "frmckgl_ckgl_xsckgl", .listCaption = "销售出库管理",
                 .pathLabel = "路径：仓库管理\\销售出库管理", .listButtonWord = "销售单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("xsb"),
                 .periodFill = "xsckgl_wgfz", .queryFill = "xsbsql_wgfz",
                 .docForm = "frmckgl_ckgl_xsckd", .docCaption = "销售出库单",
                 .docTitle = "销售出库单", .idMember = "xsbid", .dateLabel = "销售日期：",
                 .clientWidth = 12690, .clientHeight = 7260, .popupLeft = 1140, .popupTop = 1530,
                 .docGeometry = {.headerTop = 930},
                 .headerTable = "xsb", .djlx = 0, .numberPrefix = "XSCK-", .sjrqWithTime = false,
                 .counterpart = customer(), .warehouses = {issuing()},
                 .lineSets = {pricedLines("xsb_mx", "xsbid", "销售出库明细", "frmckgl_ckgl_xsckd_edit",
                                          "销售明细_新增", "销售明细_修改", "无销售出库明细，无法保存!")},
                 .stockSign = -1, .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::Ysckj,
                 .editorGeometry = {.popupLeft = 1260},
                 .deleteConfirmation = "确认删除该销售记录吗？", .searchCaption = "销售出库查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "销售出库", .drillDown = true});

    // Purchase returns sit in cgb beside the purchases, with the same supplier spec but the
    // opposite stockSign. Button word, tile glyph and editor captions read the same as in xsth, so
    // tell the two kinds apart by code, form names or number prefix. tabTail has the two grids in
    // the reverse order of xsth's.
    rows.append({.code = KindCode::Cgth, .codeText = "cgth", .direction = Direction::StockOut,
                 .menuGroup = MenuGroup::StockOut, .menuCaption = "采购退货出库",
                 .menuControl = "ckgl_ckgl_cgth", .tile = "UCcgth",
                 .tileCaption = "采购退货", .tileGlyph = "退",
                 .listForm = "frmckgl_ckgl_cgthgl", .listCaption = "采购退货管理",
                 .pathLabel = "路径：仓库管理\\采购退货管理", .listButtonWord = "退货单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("cgb"),
                 .periodFill = "cgthgl_wgfz", .queryFill = "cgbsql_wgfz",
                 .docForm = "frmckgl_ckgl_cgthd", .docCaption = "采购退货单",
                 .docTitle = "采购退货单", .idMember = "cgbid", .dateLabel = "退货日期：",
                 .popupLeft = 1140, .popupTop = 1440,
                 .tabTail = {"VSFlexGrid2", "VSFlexGrid1"},
                 .headerTable = "cgb", .djlx = 1, .numberPrefix = "CGTH-", .sjrqWithTime = true,
                 .counterpart = supplier(), .warehouses = {issuing()},
                 .lineSets = {pricedLines("cgb_mx", "cgbid", "采购退货明细", "frmckgl_ckgl_cgthd_edit",
                                          "退货明细_新增", "退货明细_修改", "无采购退货明细，无法保存!")},
                 .stockSign = -1, .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::Ysckj,
                 .deleteConfirmation = "确认删除该退货记录吗？", .searchCaption = "采购退货查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "采购退货", .drillDown = true});

    // pickerButtonLast and the last entry of tabTail agree: the department's button follows the
    // grids. The name cmdbmmc must match buttonObject in department(). No other row sets
    // counterpartPickerSkipsNextChange, so do not expect it of the other department kinds.
    rows.append({.code = KindCode::Lyck, .codeText = "lyck", .direction = Direction::StockOut,
                 .menuGroup = MenuGroup::StockOut, .menuCaption = "领用出库",
                 .menuControl = "ckgl_ckgl_lyck", .tile = "UClyck",
                 .tileCaption = "领用出库", .tileGlyph = "领",
                 .listForm = "frmckgl_ckgl_lyckgl", .listCaption = "领用出库管理",
                 .pathLabel = "路径：仓库管理\\领用出库管理", .listButtonWord = "领用单",
                 .listKeys = kDepartmentListKeys, .listQueryHead = kDepartmentHead.arg("lyb"),
                 .periodFill = "lyckgl_wgfz", .queryFill = "lybsql_wgfz",
                 .docForm = "frmckgl_ckgl_lyckd", .docCaption = "领用出库单",
                 .docTitle = "领用出库单", .idMember = "lybid", .dateLabel = "领用日期：",
                 .clientWidth = 12750, .clientHeight = 7365, .pickerButtonLast = true,
                 .tabTail = {"VSFlexGrid2", "VSFlexGrid1", "cmdbmmc"},
                 .headerTable = "lyb", .djlx = 1, .numberPrefix = "LYCK-",
                 .counterpart = department(), .warehouses = {issuing()},
                 .lineSets = {pricedLines("lyb_mx", "lybid", "领用明细", "frmckgl_ckgl_lyckd_edit",
                                          "领用明细_新增", "领用明细_修改", "无领用出库明细，无法保存!")},
                 .stockSign = -1, .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::Ysckj,
                 .editorGeometry = {.popupLeft = 1230},
                 .deleteConfirmation = "确认删除该领用记录吗？", .searchCaption = "领用出库查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "领用出库", .drillDown = true,
                 .printStyle = PrintStyle::CounterpartName,
                 .counterpartPickerSkipsNextChange = true});

    // Not simply jr with the sign turned: the proposed price is Ysckj instead of Ysrkj, the price
    // rule is None, the warehouse texts are the issuing ones and the print label is the neutral
    // 单位:.
    rows.append({.code = KindCode::Jrhc, .codeText = "jrhc", .direction = Direction::StockOut,
                 .menuGroup = MenuGroup::StockOut, .menuCaption = "借入还出",
                 .menuControl = "ckgl_ckgl_jrhc", .tile = "UCjrhc",
                 .tileCaption = "借入还出", .tileGlyph = "还",
                 .listForm = "frmckgl_ckgl_jrhcgl", .listCaption = "借入还出管理",
                 .pathLabel = "路径：仓库管理\\借入还出管理", .listButtonWord = "还出单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("jhb"),
                 .periodFill = "jrhcgl_wgfz", .queryFill = "jhbsql_wgfz",
                 .docForm = "frmckgl_ckgl_jrhcd", .docCaption = "借入还出单",
                 .docTitle = "借入还出单", .idMember = "jhbid", .dateLabel = "还出日期：",
                 .clientWidth = 12705, .clientHeight = 7170, .popupLeft = 1140, .popupTop = 1560,
                 .docGeometry = {.headerLeft = 90, .headerTop = 930},
                 .headerTable = "jhb", .djlx = 3, .numberPrefix = "JRHC-",
                 .counterpart = anyPartner("单位:"), .warehouses = {issuing()},
                 .lineSets = {pricedLines("jhb_mx", "jhbid", "还出明细", "frmckgl_ckgl_jrhcd_edit",
                                          "还出明细_新增", "还出明细_修改", "无还出明细，无法保存!")},
                 .stockSign = -1, .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::Ysckj,
                 .editorGeometry = {.popupLeft = 1230},
                 .deleteConfirmation = "确认删除该借入还出记录吗？", .searchCaption = "借入还出查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "借入还出", .drillDown = false});

    // buttonLefts is empty, so the buttons run from linesLeft 60 with gaps of 30: at 1245 wide
    // they stand at 60, 1335, 2610, 3885 and 5160. pickerButtonLast is set without a tabTail, so
    // the counterpart's button comes first in the tail and then the line grid.
    rows.append({.code = KindCode::Jc, .codeText = "jc", .direction = Direction::StockOut,
                 .menuGroup = MenuGroup::StockOut, .menuCaption = "借出",
                 .menuControl = "ckgl_ckgl_jc", .tile = "UCjc",
                 .tileCaption = "借  出", .tileGlyph = "出",
                 .listForm = "frmckgl_ckgl_jcgl", .listCaption = "借出管理",
                 .pathLabel = "路径：仓库管理\\借出管理", .listButtonWord = "借出单",
                 .listKeys = kPartnerListKeys, .listQueryHead = kPartnerHead.arg("jhb"),
                 .periodFill = "jcgl_wgfz", .queryFill = "jhbsql_wgfz",
                 .docForm = "frmckgl_ckgl_jcd", .docCaption = "借出单",
                 .docTitle = "借 出 单", .idMember = "jhbid", .dateLabel = "借出日期：",
                 .clientWidth = 12735, .clientHeight = 7290, .popupLeft = 1170, .popupTop = 1440,
                 .docGeometry = {.headerLeft = 90, .lineButtonWidth = 1245, .buttonWidth = 1245},
                 .pickerButtonLast = true, .headerTable = "jhb", .djlx = 2, .numberPrefix = "JC-",
                 .counterpart = anyPartner("供应商:"), .warehouses = {issuing()},
                 .lineSets = {pricedLines("jhb_mx", "jhbid", "借出明细", "frmckgl_ckgl_jcd_edit",
                                          "借出明细_新增", "借出明细_修改", "无借出明细，无法保存!")},
                 .stockSign = -1, .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::Ysckj,
                 .editorGeometry = {.popupLeft = 1230}, .editorPickerBeforeExit = true,
                 .deleteConfirmation = "确认删除该借出记录吗？", .searchCaption = "借出查询",
                 .searchLeftOutKeys = kStandardLeftOut, .searchAllLeftOutKeys = kStandardLeftOut,
                 .reportKindText = "借出", .drillDown = false,
                 .minimiseBox = true});

    // Type 0 has to come before type 1: for a type it does not know djKind() gives the first row
    // of the code, so type 7 would find the damage row. menuKinds() keeps type 0 alone, so the
    // pair makes one menu item.
    rows.append(damageOrOverflow(0));
    rows.append(damageOrOverflow(1));

    // Two line sets under one header: the first takes goods out, the second brings the results in.
    // Their own signs -1 and +1 win in signOf(), as stockSign is 0. lines() returns the first set,
    // so their order matters. The save's goods check covers the first set and not the second.
    // headerFields includes txtbz, so two rows are enough, and kTwoRowHeader gives the lines
    // frames the height of the third: 3800 - 3380 = 420 = 660 - 240.
    rows.append({.code = KindCode::Spcz, .codeText = "spcz", .direction = Direction::BeforeOutAfterIn,
                 .menuGroup = MenuGroup::Warehouse, .menuCaption = "货品拆装",
                 .menuControl = "ckgl_spcz", .tile = "UCspcz",
                 .tileCaption = "货品拆装", .tileGlyph = "拆",
                 .listForm = "frmckgl_spczgl", .listCaption = "货品拆装管理",
                 .pathLabel = "路径：仓库管理\\货品拆装管理", .listButtonWord = "拆装单",
                 .listColumns = 10, .listColumnsAfterRelayout = 10,
                 .listKeys = kAssemblyListKeys, .listQueryHead = kWarehouseHead.arg("czb"),
                 .listFiltersDjlx = false, .periodFill = "spczgl_wgfz", .queryFill = "spczsql_wgfz",
                 .docForm = "frmckgl_spczd", .docCaption = "货品拆装单", .docTitle = "货品拆装单",
                 .titleObject = "Label1", .idMember = "czbid", .dateLabel = "业务日期：",
                 .numberLabel = "单据号：", .handlerLabel = "经办人：", .remarkLabel = "备    注：",
                 .makerMaxLength = 30, .remarkMaxLength = 0, .hasLayoutButton = false,
                 .headerFields = {"txtdjh", "dtpdqrq", "cbockmc", "cbojbr", "txtzdr", "txtbz"},
                 .starredFields = {"txtdjh", "cbockmc", "cbojbr", "txtzdr"},
                 .clientHeight = 9000, .docGeometry = kTwoRowHeader, .printFollowsRightEdge = true,
                 .headerTable = "czb", .djlx = std::nullopt, .numberPrefix = "HPCZ-",
                 .warehouses = {warehouse("仓库名称：", "请选择拆装仓库")},
                 .lineSets = {{.table = "czqb_mx", .linkColumn = "czbid", .storedColumns = kPricedStored,
                               .keys = kPricedLineKeys, .gridColumns = 11, .gridObject = "VSFlexGrid1",
                               .frameObject = "Frame2", .caption = "拆装前明细", .addButton = "cmdqxz",
                               .modifyButton = "cmdqxg", .removeButton = "cmdqsc",
                               .editorForm = "frmckgl_spczd_qedit", .editorAddCaption = "拆装前明细_新增",
                               .editorModifyCaption = "拆装前明细_修改", .totalObject = "txtqhj",
                               .totalLabel = "合计金额：", .headerTotalColumn = "czqhjje",
                               .noLinesMessage = "无拆装前明细，无法保存!", .sign = -1},
                              {.table = "czhb_mx", .linkColumn = "czbid", .storedColumns = kPricedStored,
                               .keys = kPricedLineKeys, .gridColumns = 11, .gridObject = "VSFlexGrid2",
                               .frameObject = "Frame3", .caption = "拆装后明细", .addButton = "cmdhxz",
                               .modifyButton = "cmdhxg", .removeButton = "cmdhsc",
                               .editorForm = "frmckgl_spczd_hedit", .editorAddCaption = "拆装后明细_新增",
                               .editorModifyCaption = "拆装后明细_修改", .totalObject = "txthhj",
                               .totalLabel = "合计金额：", .headerTotalColumn = "czhhjje",
                               .noLinesMessage = "无拆装后明细，无法保存!", .sign = +1,
                               .renumberAfterSort = false, .checkGoods = false}},
                 .shape = StockShape::Assembly, .stockSign = 0, .priceRule = PriceRule::AssemblyOwn,
                 .defaultPrice = DefaultPrice::Pjjj, .requiresChosenGoods = true,
                 .deleteConfirmation = "确认删除该货品拆装记录吗？", .searchCaption = "货品拆装单查询",
                 .searchLeftOutKeys = {"hh", "ywrq", "czqhj", "czhhj"},
                 .searchAllLeftOutKeys = {"hh", "ywrq", "czqhj", "czhhj"},
                 .printStyle = PrintStyle::OwnForm});

    // The direction lies in the warehouse specs: -1 for fhckid, +1 for shckid. Line set and kind
    // both have sign 0, so signOf() gives 0 here, and warehouse() returns the issuing one as the
    // first. dj is not stored, so hasPrice() is false and no total box is named. The link column
    // is ckdbbid but idMember is ckdbid; neither can be derived from the other. Handler and maker
    // stand in the lines frame and are therefore absent from headerFields.
    rows.append({.code = KindCode::Ckdb, .codeText = "ckdb", .direction = Direction::Transfer,
                 .menuGroup = MenuGroup::Warehouse, .menuCaption = "仓库调拨",
                 .menuControl = "ckgl_ckdb", .tile = "UCckdb",
                 .tileCaption = "仓库调拨", .tileGlyph = "调",
                 .listForm = "frmckgl_ckdbgl", .listCaption = "仓库调拨管理",
                 .pathLabel = "路径：仓库管理\\仓库调拨管理", .listButtonWord = "调拨单",
                 .listColumns = 9, .listColumnsAfterRelayout = 10,
                 .listKeys = kTransferListKeys, .listQueryHead = kTransferHead,
                 .listFiltersDjlx = false, .periodFill = "ckdbgl_wgfz",
                 .listRefreshBeforeFind = true, .queryFill = "dbbsql_wgfz",
                 .docForm = "frmckgl_ckdbd", .docCaption = "仓库调拨单", .docTitle = "仓库调拨单",
                 .titleObject = "Label1", .idMember = "ckdbid", .dateLabel = "业务日期：",
                 .remarkLabel = "备    注：", .makerMaxLength = 30, .remarkMaxLength = 0,
                 .headerFields = {"txtdjh", "cbofhck", "cboshck", "dtpdqrq", "txtbz"},
                 .linesFrameFields = {"cbojbr", "txtzdr"},
                 .starredFields = {"txtdjh", "dtpdqrq", "cbofhck", "cboshck", "cbojbr", "txtzdr"},
                 .docGeometry = kTwoRowHeader,
                 .headerTable = "ckdbb", .djlx = std::nullopt, .numberPrefix = "CKDB-",
                 .warehouses = {{.column = "fhckid", .comboObject = "cbofhck", .nameField = "fhck",
                                 .label = "出货仓库：", .msgNoneChosen = "请选择出货仓库",
                                 .msgGone = "该出货仓库已经删除！", .sign = -1},
                                {.column = "shckid", .comboObject = "cboshck", .nameField = "shck",
                                 .label = "收货仓库：", .msgNoneChosen = "请选择收货仓库",
                                 .msgGone = "该收货仓库已经删除！", .sign = +1}},
                 .lineSets = {{.table = "ckdbb_mx", .linkColumn = "ckdbbid",
                               .storedColumns = {"spid", "sl", "bz"}, .keys = kQuantityLineKeys,
                               .gridColumns = 9, .gridObject = "VSFlexGrid1", .frameObject = "Frame2",
                               .caption = "调拨明细", .addButton = "cmdxz", .modifyButton = "cmdxg",
                               .removeButton = "cmdsc", .editorForm = "frmckgl_ckdbd_edit",
                               .editorAddCaption = "调拨明细_新增", .editorModifyCaption = "调拨明细_修改",
                               .noLinesMessage = "无仓库调拨表明细，无法保存!"}},
                 .shape = StockShape::Transfer, .stockSign = 0, .priceRule = PriceRule::None,
                 .defaultPrice = DefaultPrice::None, .editorStyle = EditorStyle::QuantityOnly,
                 .editorGeometry = {.popupLeft = 1260}, .refusesDuplicateGoods = true,
                 .duplicateGoodsMessage = "该货品已经添加过，请直接修改其数量", .requiresChosenGoods = true,
                 .deleteConfirmation = "确认删除该仓库调拨单记录吗？", .searchCaption = "仓库调拨单查询",
                 .searchLeftOutKeys = {"hh", "ywrq"}, .searchAllLeftOutKeys = {"hh", "ywrq"},
                 .printStyle = PrintStyle::Transfer});

    // Records a count and moves nothing: its signs are 0 and its price rule is None. zmsl belongs
    // to one warehouse, so the line buttons are refused until it is chosen. The empty third name
    // in headerFields leaves a place free and cbockmc begins the second row; txtbz is not named
    // and gets a row of its own. With goodsPopup false, goodsNotFoundMessage has to be set. This
    // is the one row with keptAtYearClose.
    rows.append({.code = KindCode::Kcpd, .codeText = "kcpd", .direction = Direction::RecordOnly,
                 .menuGroup = MenuGroup::Warehouse, .menuCaption = "库存盘点",
                 .menuControl = "ckgl_kcpd", .tile = "UCkcpd",
                 .tileCaption = "库存盘点", .tileGlyph = "盘",
                 .listForm = "frmckgl_kcpdgl", .listCaption = "库存盘点管理",
                 .pathLabel = "路径：仓库管理\\库存盘点管理", .listButtonWord = "盘点单",
                 .listColumns = 11, .listColumnsAfterRelayout = 11,
                 .listKeys = kCountListKeys, .listQueryHead = kWarehouseHead.arg("pdb"),
                 .listFiltersDjlx = false, .periodFill = "pdgl_wgfz", .queryFill = "pdbsql_wgfz",
                 .refillListOnDocClose = true,
                 .docForm = "frmckgl_kcpdd", .docCaption = "盘点单", .docTitle = "盘 点 单",
                 .idMember = "pdbid", .dateLabel = "盘点日期：", .hasLayoutButton = false,
                 .headerFields = {"txtdjh", "dtpdqrq", "", "cbockmc", "cbojbr", "txtzdr"},
                 .starredFields = {"txtdjh", "cbockmc", "cbojbr"},
                 .clientWidth = 12720, .clientHeight = 7185,
                 .docGeometry = narrowHeader(90, 840),
                 .printFollowsRightEdge = true, .enterInLists = false,
                 .headerTable = "pdb", .djlx = std::nullopt, .numberPrefix = "KCPD-",
                 .keptAtYearClose = true,
                 .warehouses = {warehouse("盘点仓库：", "请选择盘点仓库")},
                 .lineSets = {{.table = "pdb_mx", .linkColumn = "pdbid",
                               .storedColumns = {"spid", "zmsl", "pdsl", "dj", "bz"},
                               .keys = kCountLineKeys, .gridColumns = 12, .gridObject = "VSFlexGrid1",
                               .frameObject = "Frame2", .caption = "盘点明细", .addButton = "cmdxz",
                               .modifyButton = "cmdxg", .removeButton = "cmdsc",
                               .editorForm = "frmckgl_kcpdd_edit", .editorAddCaption = "盘点明细_新增",
                               .editorModifyCaption = "盘点明细_修改", .totalObject = "txthjje",
                               .totalLabel = "盈亏金额：", .headerTotalColumn = "hjje",
                               .noLinesMessage = "无盘点明细，无法保存!"}},
                 .shape = StockShape::Count, .stockSign = 0, .priceRule = PriceRule::None,
                 .defaultPrice = DefaultPrice::CountRule, .editorStyle = EditorStyle::Count,
                 .goodsPopup = false, .goodsNotFoundMessage = "不存在该货品编号，请重新输入！",
                 .requiresChosenGoods = true, .lineButtonsMessage = "请选择盘点仓库！",
                 .deleteConfirmation = "确认删除该盘点记录吗？", .searchCaption = "库存盘点查询",
                 .searchLeftOutKeys = {"hh", "ywrq", "hjje"}, .searchAllLeftOutKeys = {"hh", "ywrq", "hjje"},
                 .printStyle = PrintStyle::Count});
    return rows;
}

// Damage (type 0) and overflow (type 1): one list, one window and one editor; the type picks
// the direction and the window's caption, title and lines caption.
DjKind damageOrOverflow(int type) {
    const bool damage = type == 0;
    // type goes into both the row's type and djlx, so the stored value and the row djKind() finds
    // agree. listFiltersDjlx is false although bsbyb holds two types, because one list shows both.
    // The line set has no sign, so signOf() takes stockSign: sl 5 lowers stock by 5 as damage and
    // raises it by 5 as overflow. Form and control names do not depend on type, as both use one
    // window. 全部 also skips ckmc, which is still offered as a single condition.
    return {.code = KindCode::Bsby, .type = type, .codeText = "bsby",
            .typeText = damage ? "报损" : "报溢",
            .direction = damage ? Direction::StockOut : Direction::StockIn,
            .menuGroup = MenuGroup::Warehouse, .menuCaption = "报损/报溢",
            .menuControl = "ckgl_bsby", .tile = "UCbsby",
            .tileCaption = "报损报溢", .tileGlyph = "损",
            .listForm = "frmckgl_bsbygl", .listCaption = "报损报溢管理",
            .pathLabel = "路径：仓库管理\\报损报溢管理", .listButtonWord = "损溢单",
            .listColumns = 11, .listColumnsAfterRelayout = 12,
            .listKeys = kDamageListKeys, .listQueryHead = kWarehouseHead.arg("bsbyb"),
            .listFiltersDjlx = false, .periodFill = "bsbygl_wgfz", .queryFill = "bsbybsql_wgfz",
            .refillListOnDocClose = true,
            .docForm = "frmckgl_bsbyd", .docCaption = damage ? "报损单" : "报溢单",
            .docTitle = damage ? "报 损 单" : "报 溢 单", .titleObject = "lblTitle",
            .idMember = "bsbyid", .typeComboObject = "cbodjlx", .typeLabel = "单据类型：",
            .dateLabel = "业务日期：", .remarkLabel = "备    注：", .makerMaxLength = 25,
            .remarkMaxLength = 250, .hasLayoutButton = false,
            .headerFields = {"txtdjh", "dtpdqrq", "cbodjlx", "cbockmc", "cbojbr", "txtzdr"},
            .starredFields = {"txtdjh", "cbockmc", "cbojbr", "txtzdr"},
            .headerTable = "bsbyb", .djlx = type, .numberPrefix = "BSBY-",
            .warehouses = {warehouse("仓库名称：", "请选择仓库")},
            .lineSets = {{.table = "bsbyb_mx", .linkColumn = "bsbybid",
                          .storedColumns = {"spid", "sl", "bz"}, .keys = kQuantityLineKeys,
                          .gridColumns = 9, .gridObject = "VSFlexGrid1", .frameObject = "Frame2",
                          .caption = damage ? "报损明细" : "报溢明细", .addButton = "cmdxzsp",
                          .modifyButton = "cmdxgsp", .removeButton = "cmdscsp",
                          .editorForm = "frmckgl_bsbyd_edit", .editorAddCaption = "报损明细_新增",
                          .editorModifyCaption = "报损明细_修改",
                          .noLinesMessage = "无报损报溢明细，无法保存!"}},
            .shape = StockShape::DamageOverflow, .stockSign = damage ? -1 : +1,
            .priceRule = PriceRule::None, .defaultPrice = DefaultPrice::None,
            .editorStyle = EditorStyle::QuantityOnly, .refusesDuplicateGoods = true,
            .duplicateGoodsMessage = "该货品已经添加过，请直接修改其数量", .requiresChosenGoods = true,
            .deleteConfirmation = "确认删除该报损报溢记录吗？", .searchCaption = "报损报溢查询",
            .searchLeftOutKeys = {"hh", "ywrq"}, .searchAllLeftOutKeys = {"hh", "ywrq", "ckmc"},
            .reportKindText = damage ? "报损" : "报溢", .drillDown = true,
            .dupNumberEdit = "已存在该单据号,请更换!", .printStyle = PrintStyle::DamageOverflow,
            .addedLineBecomesCurrent = false};
}

}  // namespace

// The table is built at the first call and then stays unchanged in its place, so references and
// pointers to its rows may be kept. The first call must come after constants such as
// kPartnerListKeys are set up, hence not from the initialiser of a global in another file, whose
// order against this one is not fixed.
const QVector<DjKind>& kindRows() {
    static const QVector<DjKind> rows = buildRows();
    return rows;
}

}  // namespace documents
