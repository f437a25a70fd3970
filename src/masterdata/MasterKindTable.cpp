/*
 * Builds the descriptions of the master kinds and hands them out by kind, by list form or as a
 * whole. Each builder fills a default MasterKindDef, so a member it does not set keeps the
 * header's default; small helpers supply the fields, the searches and the in-use checks.
 * allMasterKinds runs the builders on its first call and keeps the rows in a static vector, and
 * the lookups at the end return references and pointers into it. The place of a row in that vector
 * must equal the value of its enumerator.
 */
#include <algorithm>
// The rows of the master kinds: data only, one builder per kind.
#include "masterdata/MasterKindDef.h"

#include <functional>

#include "core/DocTables.h"

namespace masterdata {

namespace {

// Makes one editor field; row and side place its box in the frame. pickerOnly is no parameter here
// and stays false, so employee() sets it afterwards.
FieldDef fd(const QString& column, const QString& caption, int maxLength, bool required, int row,
            int side, bool wholeRow = false, const QString& suffix = QString()) {
    FieldDef f;
    f.column = column;
    f.designCaption = caption;
    f.maxLength = maxLength;
    f.required = required;
    f.row = row;
    f.side = side;
    f.wholeRow = wholeRow;
    // The control names are built from this: column ckmc gives txtckmc and lblckmc, while ssbm
    // with the suffix bmmc gives txtbmmc and lblbmmc. Tab orders and arrow moves repeat these
    // names as plain strings, so renaming a column or suffix means changing them too.
    f.boxSuffix = suffix.isEmpty() ? column : suffix;
    return f;
}

// The name is joined in as text because SQL cannot bind a table name to a "?".
QString selectAll(const QString& table) { return QStringLiteral("SELECT * FROM ") + table; }

// The header columns of a document table that name a record of one master kind.
using ColumnsOf = std::function<QStringList(const core::DocTableSpec&)>;

// A record is in use while any document names it: a refusal for every document header table
// that names the record, in the given order; the message names the table's documents and the
// master kind.
QVector<InUseCheck> documentChecks(const QString& noun, const ColumnsOf& columnsOf,
                                   core::DocTableOrder order = core::DocTableOrder::Table) {
    QVector<InUseCheck> out;
    for (const core::DocTableSpec* t : core::docTables(order)) {
        const QStringList columns = columnsOf(*t);
        // A table that cannot name the record gets no check; without this its condition would be
        // an empty string.
        if (columns.isEmpty()) continue;
        QStringList where;
        // Columns a and b give "a = ? OR b = ?", so one check covers a table that can name the
        // record in several places, and the id is needed once for each "?".
        for (const QString& c : columns) where << c + QStringLiteral(" = ?");
        out.append({t->headerTable, where.join(QStringLiteral(" OR ")),
                    t->word + QStringLiteral("信息中含有该") + noun + QStringLiteral("记录，无法删除！")});
    }
    return out;
}

// May give several columns for one table; documentChecks joins them into a single check.
QStringList warehouseColumns(const core::DocTableSpec& t) { return t.warehouseColumns; }

QStringList handlerColumn(const core::DocTableSpec& t) { return {t.handlerColumn}; }

// The counterpart column of the tables whose counterpart is in `table`; for partners, of the
// tables open to partners of type `dwlx` (their own type or any partner).
ColumnsOf counterpartColumn(const QString& table, int dwlx = 0) {
    // Both values are captured by copy, because the returned function outlives this call and
    // `table` may refer to a temporary made from a literal.
    return [table, dwlx](const core::DocTableSpec& t) {
        // The empty list is the sign for documentChecks to pass over the table.
        if (t.counterpartColumn.isEmpty() || t.counterpartTable != table) return QStringList();
        // A zero on either side lets the table through: dwlx 0 asks for no particular type, and
        // partnerType 0 accepts both. With dwlx 1, a table of partnerType 2 is left out and one of
        // partnerType 0 or 1 stays.
        if (dwlx && t.partnerType && t.partnerType != dwlx) return QStringList();
        return QStringList{t.counterpartColumn};
    };
}

// A partner is named by the documents of its own kind and by borrowing and lending, checked in
// that order; then by documents of the other kind's tables, which refer to it only in
// damaged data.
QVector<InUseCheck> partnerChecks(const QString& noun, int dwlx) {
    QVector<InUseCheck> out = documentChecks(noun, counterpartColumn("wldwb", dwlx));
    // 3 - dwlx turns 1 into 2 and 2 into 1, so this works for just these two partner types; a
    // third would need another way to name the rest.
    for (const InUseCheck& c : documentChecks(noun, counterpartColumn("wldwb", 3 - dwlx))) {
        // Tables open to any partner come back in both passes. Comparing the table names keeps the
        // check from the first pass, in its earlier place, and drops the repeat.
        const bool known = std::any_of(out.begin(), out.end(), [&](const InUseCheck& o) { return o.table == c.table; });
        if (!known) out << c;
    }
    return out;
}

// The simple lists search their own table; every column but the row number is offered.
SearchSource ownTableSearch(const QString& table, const QString& liveColumn) {
    // The values follow the member order of SearchSource: records, fixed condition, left-out keys,
    // order, live column. A member inserted there would shift them.
    return {selectAll(table), QString(), {QStringLiteral("hh")}, QString(), liveColumn};
}

// Served by the simple list window and editor. Focus starts on the name, and the code box comes
// last in the tab order, after the two buttons.
MasterKindDef warehouse() {
    MasterKindDef c;
    c.kind = MasterKind::Warehouse;
    c.simpleList = true;
    c.table = "ckglb";
    c.codeColumn = "ckbh";
    c.codePrefix = "CK";
    c.codeWidth = 4;
    c.nameColumn = "ckmc";
    c.pinyinColumn = "pysz";
    // The numbers after the required flag are row and side: the code stands alone on row 0, name
    // and pysz share row 1, and bz takes the whole of row 2.
    c.fields = {fd("ckbh", "仓库编号：", 50, true, 0, 0), fd("ckmc", "仓库名称：", 20, true, 1, 0),
                fd("pysz", "拼音首字：", 20, false, 1, 1), fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "ckbh", "ckmc", "pysz", "bz"};

    c.list.formName = "frmjbxx_ckgl";
    c.list.caption = "仓库管理";
    c.list.pathCaption = "路径：基本信息\\仓库管理";
    c.list.listSql = selectAll(c.table);
    c.list.gridColumnCount = 6;
    c.list.fillProcedure = "zcx_ckwgfz";
    c.list.addCaption = "新增仓库(&A)";
    c.list.modifyCaption = "修改仓库(&E)";
    c.list.deleteCaption = "删除仓库(&D)";
    c.list.menuCommand = "jbxx_ckgl";
    c.list.searchCaption = "仓库查询";
    c.search = ownTableSearch(c.table, "ckglb.pysz");

    c.editor.formName = "frmjbxx_ckgl_edit";
    c.editor.designCaption = "仓库编辑";
    c.editor.addTitle = "仓库－新增";
    c.editor.editTitle = "仓库－修改";
    c.editor.idMember = "ckid";
    c.editor.tabOrder = {"txtckmc", "txtpysz", "txtbz", "cmdqd", "cmdtc", "txtckbh"};
    c.editor.firstFocus = "txtckmc";
    // Each entry names the box, its targets for up and down, then the two sideways targets; an
    // empty name gives no target. Up and down form a ring here: up from txtckbh goes to txtbz, and
    // down from txtbz comes back to txtckbh.
    c.editor.arrows = {{"txtckbh", "txtbz", "txtckmc", "", ""},
                       {"txtckmc", "txtckbh", "txtbz", "txtpysz", "txtpysz"},
                       {"txtpysz", "txtckbh", "txtbz", "txtckmc", "txtckmc"},
                       {"txtbz", "txtckmc", "txtckbh", "", ""}};
    c.editor.msgCodeEmpty = "仓库编号不允许为空！";
    c.editor.msgNameEmpty = "仓库名称不允许为空！";
    c.editor.msgCodeExists = "仓库编号已存在，请重新输入！";
    c.editor.msgNameExists = "仓库名称已存在，请重新输入！";
    c.editor.msgGoneOnOpen = "该仓库已被网络上其他用户删除！";
    c.editor.msgGoneOnSave = "该仓库已被其他用户删除！";

    // The documents that name a warehouse by id (also the to-warehouse of transfers and
    // the stock counts), then its stock and opening stock.
    c.remove.question = "确认删除该仓库吗？";
    // The stock counts, which the delete's own checks leave out, come last: a warehouse that
    // holds stock is refused for its stock.
    QVector<InUseCheck> counts;
    // Only the check on pdb is held back; the others keep the order documentChecks gave them.
    for (const InUseCheck& check : documentChecks("仓库", warehouseColumns)) {
        if (check.table == QLatin1String("pdb")) counts << check;
        else c.remove.inUseChecks << check;
    }
    // The tolerance keeps a tiny remainder of floating-point sums from counting as stock: 1e-12
    // does not block the delete, while 0.5 or -0.5 does.
    c.remove.inUseChecks << InUseCheck{"ckglb_mx", "ckid = ? AND abs(kcsl) >= 1e-9", "该仓库中含有货品，无法删除！"}
                         << InUseCheck{"qckcb", "ckid = ?", "期初信息中含有该仓库记录，无法删除！"} << counts;
    // Stock rows whose quantity is practically zero pass the check above, so the second statement
    // removes them along with the warehouse; otherwise they would keep the id of a record that is
    // gone.
    c.remove.statements = {"DELETE FROM ckglb WHERE id = ?", "DELETE FROM ckglb_mx WHERE ckid = ?"};
    return c;
}

MasterKindDef employee() {
    MasterKindDef c;
    c.kind = MasterKind::Employee;
    c.simpleList = true;
    c.table = "ygxxb";
    c.codeColumn = "ygbh";
    c.codePrefix = "YG";
    c.codeWidth = 5;
    c.nameColumn = "ygmc";
    c.pinyinColumn = "pysz";
    // Built apart from the other fields because pickerOnly has to be set on it. The column read
    // and written is ssbm, but its box is txtbmmc.
    FieldDef dept = fd("ssbm", "所属部门：", 25, false, 0, 1, false, "bmmc");
    dept.pickerOnly = true;
    c.fields = {fd("ygbh", "员工编号：", 50, true, 0, 0), fd("ygmc", "员工名称：", 20, true, 1, 0),
                fd("pysz", "拼音首字：", 20, false, 1, 1), dept,
                fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "ygbh", "ygmc", "pysz", "ssbm", "bz"};

    c.list.formName = "frmjbxx_yggl";
    c.list.caption = "员工管理";
    c.list.pathCaption = "路径：基本信息\\员工管理";
    c.list.listSql = selectAll(c.table);
    c.list.gridColumnCount = 7;
    c.list.fillProcedure = "zcx_ygwgfz";
    c.list.addCaption = "新增员工(&A)";
    c.list.modifyCaption = "修改员工(&E)";
    c.list.deleteCaption = "删除员工(&D)";
    c.list.menuCommand = "jbxx_yggl";
    c.list.searchCaption = "员工查询";
    c.search = ownTableSearch(c.table, "ygxxb.pysz");

    c.editor.formName = "frmjbxx_yggl_edit";
    c.editor.designCaption = "员工-编辑";
    c.editor.addTitle = "员工－新增";
    c.editor.editTitle = "员工－修改";
    c.editor.idMember = "ygid";
    c.editor.tabOrder = {"txtygbh", "txtygmc", "txtpysz", "txtbz", "cmdqd", "cmdtc", "cmdxz"};
    c.editor.firstFocus = "txtygbh";
    // txtbmmc has no entry here and no place in the tab order, since its box is disabled; the
    // moves go around it, from txtygbh straight down to txtygmc.
    c.editor.arrows = {{"txtygbh", "txtbz", "txtygmc", "", ""},
                       {"txtygmc", "txtygbh", "txtbz", "txtpysz", "txtpysz"},
                       {"txtpysz", "txtygbh", "txtbz", "txtygmc", "txtygmc"},
                       {"txtbz", "txtygmc", "txtygbh", "", ""}};
    c.editor.keepOnAddAnother = "ssbm";
    c.editor.msgCodeEmpty = "员工编号不允许为空！";
    c.editor.msgNameEmpty = "员工名称不允许为空！";
    c.editor.msgCodeExists = "员工编号已存在，请重新输入！";
    c.editor.msgNameExists = "员工名称已存在，请重新输入！";
    c.editor.msgGoneOnOpen = "该员工已被网络上其他用户删除！";
    c.editor.msgGoneOnSave = "该员工已被其他用户删除！";

    c.remove.question = "确认删除该员工吗？";
    // Employees are the one row with both texts, so the user is asked before the in-use checks and
    // again after them.
    c.remove.confirmation = "确实要删除你选中的记录吗";
    // Takes the tables in the handler order, where the other kinds that call documentChecks use
    // the default table order.
    c.remove.inUseChecks = documentChecks("员工", handlerColumn, core::DocTableOrder::Handler);
    c.remove.statements = {"DELETE FROM ygxxb WHERE id = ?"};
    return c;
}

MasterKindDef department() {
    MasterKindDef c;
    c.kind = MasterKind::Department;
    c.simpleList = true;
    c.table = "bmxxb";
    c.codeColumn = "bmbh";
    c.codePrefix = "BM";
    c.codeWidth = 4;
    c.nameColumn = "bmmc";
    c.pinyinColumn = "pysz";
    // Two boxes to a row: code and name on row 0, bmfzr and pysz on row 1, then bz across row 2.
    c.fields = {fd("bmbh", "部门编号：", 50, true, 0, 0), fd("bmmc", "部门名称：", 20, true, 0, 1),
                fd("bmfzr", "部门负责人：", 20, false, 1, 0), fd("pysz", "拼音首字：", 20, false, 1, 1),
                fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "bmbh", "bmmc", "bmfzr", "pysz", "bz"};

    c.list.formName = "frmjbxx_bmgl";
    c.list.caption = "部门管理";
    c.list.pathCaption = "路径：基本信息\\部门管理";
    c.list.listSql = selectAll(c.table);
    c.list.gridColumnCount = 7;
    c.list.fillProcedure = "zcx_bmwgfz";
    c.list.addCaption = "新增部门(&A)";
    c.list.modifyCaption = "修改部门(&E)";
    c.list.deleteCaption = "删除部门(&D)";
    c.list.menuCommand = "jbxx_bmgl";
    c.list.searchCaption = "部门查询";
    c.search = ownTableSearch(c.table, "bmxxb.pysz");

    c.editor.formName = "frmjbxx_bmgl_edit";
    c.editor.addTitle = "部门－新增";
    c.editor.editTitle = "部门－修改";
    c.editor.idMember = "bmid";
    c.editor.tabOrder = {"txtbmmc", "txtbmfzr", "txtpysz", "txtbz", "cmdqd", "cmdtc", "txtbmbh"};
    c.editor.firstFocus = "txtbmmc";
    // Down follows each side of the frame: txtbmbh, txtbmfzr, txtbz on the left and txtbmmc,
    // txtpysz, txtbz on the right. Both sides meet in txtbz, whose down leads to txtbmbh, so a way
    // begun on the right ends on the left.
    c.editor.arrows = {{"txtbmbh", "txtbz", "txtbmfzr", "txtbmmc", "txtbmmc"},
                       {"txtbmmc", "txtbz", "txtpysz", "txtbmbh", "txtbmbh"},
                       {"txtbmfzr", "txtbmbh", "txtbz", "txtpysz", "txtpysz"},
                       {"txtpysz", "txtbmmc", "txtbz", "txtbmfzr", "txtbmfzr"},
                       {"txtbz", "txtbmfzr", "txtbmbh", "", ""}};
    c.editor.clientWidthTwips = 7080;
    c.editor.clientHeightTwips = 2580;
    c.editor.msgCodeEmpty = "部门编号不允许为空！";
    c.editor.msgNameEmpty = "部门名称不允许为空！";
    c.editor.msgCodeExists = "部门编号已存在，请重新输入！";
    c.editor.msgNameExists = "部门名称已存在，请重新输入！";
    c.editor.msgGoneOnOpen = "该部门已被网络上其他用户删除！";
    c.editor.msgGoneOnSave = "该部门已被其他用户删除！";

    c.remove.question = "确认删除该部门吗？";
    // No partner type is passed, so dwlx stays 0 and the counterpart table alone decides which
    // documents are checked.
    c.remove.inUseChecks = documentChecks("部门", counterpartColumn("bmxxb"));
    c.remove.statements = {"DELETE FROM bmxxb WHERE id = ?"};

    // Setting the form name is what makes hasPicker() true; no other row here does so.
    c.picker.formName = "frmxz_bm";
    c.picker.caption = "部门选择";
    c.picker.gridColumnCount = 7;
    // Copied from the list's keys, so listKeys must be set before this line.
    c.picker.fillKeys = c.listKeys;
    // The same records and left-out key as the list's search, but with no live column, where the
    // list filters on bmxxb.pysz.
    c.picker.search = {selectAll(c.table), QString(), {"hh"}, QString(), QString()};
    c.picker.newAddCaption = "部门-新增";
    return c;
}

MasterKindDef unit() {
    MasterKindDef c;
    c.kind = MasterKind::Unit;
    c.simpleList = true;
    // No code column follows, so hasCode() is false for units, and there is no pinyin column
    // either; the name is the only field.
    c.table = "fz_dwb";
    c.nameColumn = "dwmc";
    c.fields = {fd("dwmc", "商品单位：", 20, true, 0, 0, true)};
    c.listKeys = {"id", "dwmc"};

    c.list.formName = "frmjbxx_qtgl_spdw";
    c.list.caption = "商品单位";
    c.list.pathCaption = "路径：基本信息\\商品单位";
    c.list.listSql = selectAll(c.table);
    c.list.gridColumnCount = 3;
    c.list.fillProcedure = "zcx_spdwwgfz";
    c.list.addCaption = "新增单位(&A)";
    c.list.modifyCaption = "修改单位(&E)";
    c.list.deleteCaption = "删除单位(&D)";
    c.list.minimiseBox = false;
    c.list.menuCommand = "jbxx_qtgl_spdwgl";
    c.list.searchCaption = "货品单位查询";
    // Without a pinyin column there is nothing to filter by, so the live column is left empty.
    c.search = ownTableSearch(c.table, QString());

    c.editor.formName = "frmjbxx_qtgl_spdw_edit";
    c.editor.designCaption = "商品单位_编辑";
    c.editor.addTitle = "货品单位－新增";
    c.editor.editTitle = "货品单位－修改";
    c.editor.idMember = "dwid";
    c.editor.okCaption = "确定(&O)";
    c.editor.exitCaption = "退出(&X)";
    c.editor.tabOrder = {"txtdwmc", "cmdqd", "cmdtc"};
    c.editor.firstFocus = "txtdwmc";
    c.editor.clientWidthTwips = 4500;
    c.editor.clientHeightTwips = 1650;
    c.editor.inTaskBar = true;
    c.editor.msgNameEmpty = "单位名称不允许为空！";
    c.editor.msgNameExists = "单位名称已存在，请重新输入！";
    c.editor.msgGoneOnOpen = "该单位已被网络上其他用户删除！";
    c.editor.msgGoneOnSave = "该单位已被其他用户删除！";

    c.remove.question = "确认删除该货品单位吗？";
    c.remove.statements = {"DELETE FROM fz_dwb WHERE id = ?"};
    return c;
}

// Goods: the list with its category tree; the editor and the delete are the goods' own
// (goods/), configured here by their texts and keyboard map.
MasterKindDef goods() {
    // No fields are described for goods, so field() and pickerField() return nullptr and
    // writtenColumns() is empty for this kind.
    MasterKindDef c;
    c.kind = MasterKind::Goods;
    c.table = "spxxb";
    c.codeColumn = "spbh";
    c.nameColumn = "spmc";
    c.pinyinColumn = "pysz";
    c.listKeys = {"id",   "lbkey", "sslb", "spmc", "spbh", "pysz",  "spdw",  "ggxh",  "tm",   "sb",
                  "bz",   "dqsl",  "pjjj", "sxbj", "xxbj", "fjsx1", "fjsx2", "fjsx3", "fjsx4"};
    // The grid keys lbkey and sslb are read from the joined category: nkey, which the join makes
    // equal to lbkey, and ntext.
    c.fillFields = {{"lbkey", "nkey"}, {"sslb", "ntext"}};
    c.quantityKeys = {"dqsl", "sxbj", "xxbj"};
    c.amountKeys = {"pjjj"};
    // This replaces the default list, so "id" has to be named again. The cells of dqsl and pjjj
    // keep what they show when an edited row is patched.
    c.keptOnEdit = {"id", "dqsl", "pjjj"};

    // Shared by the list and the search, so both give the fields that fillFields relies on. Being
    // an inner join, it returns no goods record whose lbkey matches no category.
    const QString records = "SELECT spxxb.*, spxxb_lb.ntext,spxxb_lb.nkey FROM spxxb INNER JOIN "
                            "spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey";
    c.list.formName = "frmjbxx_spgl";
    c.list.caption = "货品管理";
    c.list.pathCaption = "路径：基本信息\\货品管理";
    // The order is added here and not in `records`, because a search must still put its condition
    // between the two.
    c.list.listSql = records + " ORDER BY lbkey";
    c.list.gridColumnCount = 22;
    c.list.fillProcedure = "zcx_spxxbsql_wgfz";
    c.list.addCaption = "新增货品(&A)";
    c.list.modifyCaption = "修改货品(&E)";
    c.list.deleteCaption = "删除货品(&D)";
    c.list.menuCommand = "jbxx_spgl";
    c.list.searchCaption = "货品查询";
    c.list.addName = "cmdxzsp";
    c.list.modifyName = "cmdxgsp";
    c.list.deleteName = "cmdscsp";
    c.list.findName = "cmdczsp";
    c.list.findCaption = "查找货品(&Q)";
    c.list.gridSettingsName = "cmdbgsz";
    c.list.exportButton = false;
    c.list.fillOnFirstActivation = true;

    c.pane.present = true;
    c.pane.variant = CategoryVariant::Goods;
    c.pane.treeFrameCaption = "货品类别";
    c.pane.gridFrameCaption = "货品信息";
    c.pane.findNodeSearchCaption = "商品查询";
    c.pane.msgAddOnRoot = "无法直接在顶级类别下添加货品！";
    c.pane.msgAddOnFindNode = "添加货品时，货品类别不能为查找货品！";
    c.pane.msgAddHasSubCategories = "此类别下已有类别，无法添加！";

    // The left-out keys cover the row number, the quantity and amount columns and sslb, a grid key
    // that the fill reads from ntext.
    c.search = {records, QString(), {"hh", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj", "sslb"},
                "ORDER BY lbkey", "spxxb.pysz"};

    c.editor.formName = "frmjbxx_spgl_editsp";
    c.editor.designCaption = "商品编辑";
    c.editor.addTitle = "货品_新增";
    c.editor.editTitle = "货品_修改";
    c.editor.idMember = "spid";
    c.editor.tabOrder = {"txtspmc", "cmdxz",  "cmbspdw", "txtpysz", "txtggxh", "txttm",
                         "txtsb",   "txtbz",  "Text1",   "Text2",   "Text3",   "Text4",
                         "txtrkj",  "txtckj", "txtsxbj", "txtxxbj", "cmdqd",   "cmdtc",
                         "SSTab1"};
    c.editor.firstFocus = "txtspmc";
    // Left and right go to the other field of the row; up and down pass over the category row
    // and wrap from the last row to the code and name; the price fields do not move.
    c.editor.arrows = {{"txtspbh", "", "txtpysz", "txtspmc", "txtspmc"},
                       {"txtspmc", "", "txtggxh", "txtspbh", "txtspbh"},
                       {"txtpysz", "txtspbh", "txttm", "txtggxh", "txtggxh"},
                       {"txtggxh", "txtspmc", "txtsb", "txtpysz", "txtpysz"},
                       {"txttm", "txtpysz", "txtbz", "txtsb", "txtsb"},
                       {"txtsb", "txtggxh", "txtbz", "txttm", "txttm"},
                       {"txtbz", "txttm", "Text1", "", ""},
                       {"Text1", "txtbz", "Text3", "Text2", "Text2"},
                       {"Text2", "txtbz", "Text4", "Text1", "Text1"},
                       {"Text3", "Text1", "txtspbh", "Text4", "Text4"},
                       {"Text4", "Text2", "txtspmc", "Text3", "Text3"},
                       {"txtsxbj", "", "", "txtxxbj", "txtxxbj"},
                       {"txtxxbj", "", "", "txtsxbj", "txtsxbj"}};
    c.editor.clientWidthTwips = 9390;
    c.editor.clientHeightTwips = 5385;

    // Only the text shown after the checks is given; the first question, the checks and the
    // statements stay empty in this row.
    c.remove.confirmation = "确实要删除你选中的记录吗";
    return c;
}

// Suppliers and customers: one design on wldwb, its partner kind named on both tables in every
// statement. The two rows differ in the kind, the names of their windows and their texts, which
// follow one pattern around the kind's noun (供应商, 客户); the editor, the save and the delete
// are the partners' own (partners/), configured here and by their partner rows.
MasterKindDef partner(MasterKind kind, int dwlx, const QString& noun, CategoryVariant variant,
                      const QString& formName, const QString& menuCommand, const QString& editorForm,
                      const QStringList& editorTabEnd) {
    // kind, dwlx and variant must belong together, as the calls in allMasterKinds pair them: 1
    // with suppliers, 2 with customers. As for goods, no fields are described.
    MasterKindDef c;
    c.kind = kind;
    c.table = "wldwb";
    c.codeColumn = "dwbh";
    c.nameColumn = "dwmc";
    c.pinyinColumn = "pysz";
    c.listKeys = {"id", "lbkey", "sslb", "dwmc", "dwbh", "pysz",  "dwdz",  "jhdz",
                  "yb", "dh",    "cz",   "wz",   "email", "lxr", "lxrsj", "sh",
                  "khyh", "yhzh", "bz",  "fjsx1", "fjsx2", "qkje", "flje"};
    c.fillFields = {{"lbkey", "nkey"}, {"sslb", "ntext"}};
    c.amountKeys = {"qkje", "flje"};
    // The two amounts are left alone when an edited row is patched, and "id" is repeated because
    // the default list is replaced.
    c.keptOnEdit = {"id", "qkje", "flje"};

    const QString records = "SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN "
                            "wldwb_lb ON wldwb.lbkey = wldwb_lb.nkey";
    // One arg call fills both places: dwlx 1 gives "wldwb.dwlx=1 AND wldwb_lb.dwlx=1". Both tables
    // have a dwlx column, so each needs its table name. The join compares only the category key;
    // if a supplier and a customer category shared one, the second condition would keep the wrong
    // one out.
    const QString bothKinds = QStringLiteral("wldwb.dwlx=%1 AND wldwb_lb.dwlx=%1").arg(dwlx);
    c.search = {records, bothKinds, {"hh", "qkje", "sslb"}, "ORDER BY lbkey", "wldwb.pysz"};
    c.remove.inUseChecks = partnerChecks(noun, dwlx);

    ListDef& l = c.list;
    l.formName = formName;
    l.caption = QStringLiteral("%1管理").arg(noun);
    l.pathCaption = QStringLiteral("路径：基本信息\\%1管理").arg(noun);
    // Built from the same records and condition as the search, so the list and an unrestricted
    // search cover the same partners.
    l.listSql = records + " WHERE " + bothKinds + " ORDER BY lbkey";
    l.gridColumnCount = 23;
    l.fillProcedure = "wldwbsql_wgfz";
    l.addCaption = QStringLiteral("新增%1(&A)").arg(noun);
    l.modifyCaption = QStringLiteral("修改%1(&E)").arg(noun);
    l.deleteCaption = QStringLiteral("删除%1(&D)").arg(noun);
    l.findCaption = QStringLiteral("查找%1(&Q)").arg(noun);
    l.menuCommand = menuCommand;
    l.searchCaption = QStringLiteral("%1查询").arg(noun);
    l.addName = "cmdxzdw";
    l.modifyName = "cmdxgdw";
    l.deleteName = "cmdscdw";
    l.findName = "cmdczdw";
    l.gridSettingsName = "cmdbgsz";
    l.exportButton = false;
    l.fillOnFirstActivation = true;
    l.shortPrinterMessage = false;

    CategoryPaneDef& p = c.pane;
    p.present = true;
    p.variant = variant;
    p.treeFrameCaption = QStringLiteral("%1类别").arg(noun);
    p.gridFrameCaption = QStringLiteral("%1信息").arg(noun);
    // Reads the caption set above, so the list part has to be filled before the pane.
    p.findNodeSearchCaption = l.searchCaption;
    p.msgAddOnRoot = QStringLiteral("无法直接在顶级类别下添加%1！").arg(noun);
    p.msgAddOnFindNode = QStringLiteral("添加%1时，%1类别不能为查找！").arg(noun);
    p.msgAddHasSubCategories = "此类别下已有类别，无法添加！";
    // Wider than the default of 1215 that goods keep.
    p.buttonWidthTwips = 1365;

    EditorDef& e = c.editor;
    e.formName = editorForm;
    e.addTitle = QStringLiteral("%1_新增").arg(noun);
    e.editTitle = QStringLiteral("%1_修改").arg(noun);
    e.idMember = "dwid";
    // The list type is written out because two lists can be joined with +, which a bare braced
    // list does not allow. The end differs by kind: suppliers finish with cmdqd, cmdtc, SSTab1 and
    // customers with cmdqd, SSTab1, cmdtc.
    e.tabOrder = QStringList{"txtdwmc", "txtdwbh", "cmdlb",   "txtpysz", "txtdh", "txtcz",   "txtdz",
                             "txtjhdz", "txtlxr",  "txtlxrsj", "txtbz",  "txtyb", "txtsh",   "txtwz",
                             "txtyx",   "txtkhyh", "txtyhzh", "Text1",   "Text2"} +
                 editorTabEnd;
    e.firstFocus = "txtdwmc";
    // Up and down follow the rows, wrapping from the last row of a page to the code and the
    // name; left and right go to the other box of a two-box row. The code and the name go
    // down into the page shown.
    e.arrows = {{"txtdwbh", "", "txtdh", "txtdwmc", "txtdwmc"},
                {"txtdwmc", "", "txtpysz", "txtdwbh", "txtdwbh"},
                {"txtpysz", "txtdwmc", "txtcz", "", ""},
                {"txtdh", "", "txtdz", "txtcz", "txtcz"},
                {"txtcz", "txtpysz", "txtdz", "txtdh", "txtdh"},
                {"txtdz", "txtdh", "txtjhdz", "", ""},
                {"txtjhdz", "txtdz", "txtlxr", "", ""},
                {"txtlxr", "txtjhdz", "txtbz", "txtlxrsj", "txtlxrsj"},
                {"txtlxrsj", "txtdz", "txtbz", "txtlxr", "txtlxr"},
                {"txtbz", "txtlxr", "txtdwbh", "", ""},
                {"txtyb", "txtdwbh", "txtwz", "txtsh", "txtsh"},
                {"txtsh", "txtdwmc", "txtyx", "txtyb", "txtyb"},
                {"txtwz", "txtyb", "txtkhyh", "txtyx", "txtyx"},
                {"txtyx", "txtsh", "txtyhzh", "txtwz", "txtwz"},
                {"txtkhyh", "txtwz", "Text1", "txtyhzh", "txtyhzh"},
                {"txtyhzh", "txtyx", "Text2", "txtkhyh", "txtkhyh"},
                {"Text1", "txtkhyh", "txtdwbh", "Text2", "Text2"},
                {"Text2", "txtyhzh", "txtdwmc", "Text1", "Text1"}};
    // While the second page shows, down from txtdwbh goes to txtyb instead of txtdh, and from
    // txtdwmc to txtsh instead of txtpysz. The other boxes need no second set, as each belongs to
    // one page.
    e.secondPageArrows = {{"txtdwbh", "", "txtyb", "txtdwmc", "txtdwmc"},
                          {"txtdwmc", "", "txtsh", "txtdwbh", "txtdwbh"}};
    e.clientWidthTwips = 8850;
    e.clientHeightTwips = 5130;
    e.msgNameEmpty = QStringLiteral("%1名称不能为空！").arg(noun);
    e.msgCodeEmpty = QStringLiteral("%1编号不能为空！").arg(noun);
    e.msgCodeExists = QStringLiteral("存在该%1编号，请更换！").arg(noun);
    e.msgGoneOnOpen = QStringLiteral("该%1已被网络上其他用户删除，无法修改！").arg(noun);
    // A partner deleted meanwhile gets the same words on opening and on saving; the copy must
    // follow the line that sets the first.
    e.msgGoneOnSave = e.msgGoneOnOpen;

    c.remove.confirmation = QStringLiteral("确实要删除你选中的%1吗").arg(noun);
    return c;
}

}  // namespace

// Compares the column name exactly, with regard to case. The pointer leads into `fields`, so it
// holds only while that vector is left unchanged.
const FieldDef* MasterKindDef::field(const QString& column) const {
    for (const auto& f : fields)
        if (f.column == column) return &f;
    return nullptr;
}

// Gives the first such field. Among these rows only the employee has one, ssbm, so a caller must
// expect nullptr.
const FieldDef* MasterKindDef::pickerField() const {
    for (const auto& f : fields)
        if (f.pickerOnly) return &f;
    return nullptr;
}

// Keeps the order of `fields` and includes a picker-only column such as ssbm: its box is disabled,
// yet its value is still written.
QStringList MasterKindDef::writtenColumns() const {
    QStringList out;
    for (const auto& f : fields) out << f.column;
    return out;
}

// In the order of MasterKind.
const QVector<MasterKindDef>& allMasterKinds() {
    // Built once, on the first call, and never changed afterwards, which is why references and
    // pointers to its rows stay good for the rest of the run.
    static const QVector<MasterKindDef> kinds{
        warehouse(),
        employee(),
        department(),
        unit(),
        goods(),
        partner(MasterKind::Supplier, 1, "供应商", CategoryVariant::Suppliers, "frmjbxx_gysgl", "jbxx_gysgl",
                "frmjbxx_gysgl_editgys", {"cmdqd", "cmdtc", "SSTab1"}),
        partner(MasterKind::Customer, 2, "客户", CategoryVariant::Customers, "frmjbxx_khgl", "jbxx_khgl",
                "frmjbxx_khgl_editkh", {"cmdqd", "SSTab1", "cmdtc"}),
    };
    return kinds;
}

// Uses the enumerator's value as the index: Goods is 4 and reads the fifth row. A new kind must be
// put at the same place in the enum and in allMasterKinds, or every kind behind it would get the
// wrong row.
const MasterKindDef& masterKind(MasterKind kind) { return allMasterKinds()[int(kind)]; }

const QVector<MasterKind>& simpleListKinds() {
    // Collected once from the simpleList flags, so a new simple kind needs no entry here. The
    // order is that of the rows: warehouse, employee, department, unit.
    static const QVector<MasterKind> kinds = [] {
        QVector<MasterKind> v;
        for (const auto& k : allMasterKinds())
            if (k.simpleList) v << k.kind;
        return v;
    }();
    return kinds;
}

// The whole name must match: "FRMJBXX_CKGL" finds the warehouses, but the editor's
// "frmjbxx_ckgl_edit" gives nullptr, since only list forms are compared.
const MasterKindDef* kindByListForm(const QString& formName) {
    for (const auto& k : allMasterKinds())
        if (k.list.formName.compare(formName, Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

}  // namespace masterdata
