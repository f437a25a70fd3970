/*
 * Holds the descriptions of the warehouse, employee, department and unit lists: table, columns,
 * captions, key maps, messages and the SQL for checks and deletes. One function per list fills a
 * SimpleListConfig, and all() gathers the four once, on first use, after fillDefaults has supplied
 * the shared captions. Lookups by kind or by form name hand out references and pointers into that
 * one static vector. No database is touched here; the SQL is plain text for others to run, with
 * the record's id as its placeholder.
 */
#include "masterdata/SimpleList.h"

namespace masterdata {

namespace {

// Without a suffix the box is named after its column. The suffix is needed where the two differ,
// as for the employee's column "ssbm" with the box suffix "bmmc". pickerOnly is not set here; a
// field that needs it gets it afterwards.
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
    f.boxSuffix = suffix.isEmpty() ? column : suffix;
    return f;
}

// The documents that name a warehouse, an employee or a department by id.
QVector<InUseCheck> warehouseChecks() {
    // Each entry is a table, a condition on the id and the message for a hit; the order decides
    // which message a warehouse used in several places gets. A transfer (ckdbb) names two
    // warehouses, so its condition holds two placeholders for the same id. Stock rows count from
    // 1e-9 upwards in size: a rest of 1e-12 does not block the delete, 0.5 or -0.5 does.
    return {
        {"cgb", "ckid = ?", "采购信息中含有该仓库记录，无法删除！"},
        {"xsb", "ckid = ?", "销售信息中含有该仓库记录，无法删除！"},
        {"scb", "ckid = ?", "生产信息中含有该仓库记录，无法删除！"},
        {"lyb", "ckid = ?", "领用信息中含有该仓库记录，无法删除！"},
        {"jhb", "ckid = ?", "借货信息中含有该仓库记录，无法删除！"},
        {"czb", "ckid = ?", "拆装信息中含有该仓库记录，无法删除！"},
        {"bsbyb", "ckid = ?", "报损报溢信息中含有该仓库记录，无法删除！"},
        {"ckdbb", "fhckid = ? OR shckid = ?", "调拨信息中含有该仓库记录，无法删除！"},
        {"ckglb_mx", "ckid = ? AND abs(kcsl) >= 1e-9", "该仓库中含有货品，无法删除！"},
        {"qckcb", "ckid = ?", "期初信息中含有该仓库记录，无法删除！"},
        {"pdb", "ckid = ?", "盘点信息中含有该仓库记录，无法删除！"},
    };
}

// These tables refer to the employee through jbrid. The order differs from the warehouse list:
// here lyb comes before scb, so an employee found in both gets the message about lyb.
QVector<InUseCheck> employeeChecks() {
    return {
        {"cgb", "jbrid = ?", "采购信息中含有该员工记录，无法删除！"},
        {"xsb", "jbrid = ?", "销售信息中含有该员工记录，无法删除！"},
        {"lyb", "jbrid = ?", "领用信息中含有该员工记录，无法删除！"},
        {"scb", "jbrid = ?", "生产信息中含有该员工记录，无法删除！"},
        {"jhb", "jbrid = ?", "借货信息中含有该员工记录，无法删除！"},
        {"czb", "jbrid = ?", "拆装信息中含有该员工记录，无法删除！"},
        {"bsbyb", "jbrid = ?", "报损报溢信息中含有该员工记录，无法删除！"},
        {"ckdbb", "jbrid = ?", "调拨信息中含有该员工记录，无法删除！"},
        {"pdb", "jbrid = ?", "盘点信息中含有该员工记录，无法删除！"},
    };
}

// Departments are looked up by bmid in two tables, with scb first.
QVector<InUseCheck> departmentChecks() {
    return {
        {"scb", "bmid = ?", "生产信息中含有该部门记录，无法删除！"},
        {"lyb", "bmid = ?", "领用信息中含有该部门记录，无法删除！"},
    };
}

// Row and side place a field in the editor: code alone in row 0, name and pinyin side by side in
// row 1, the note across row 2. Focus starts in the name, and the code box comes last in the tab
// order.
SimpleListConfig warehouse() {
    SimpleListConfig c;
    c.kind = SimpleKind::Warehouse;
    c.table = "ckglb";
    c.codeColumn = "ckbh";
    c.codePrefix = "CK";
    c.codeWidth = 4;
    c.nameColumn = "ckmc";
    c.pinyinColumn = "pysz";
    c.fields = {fd("ckbh", "仓库编号：", 50, true, 0, 0), fd("ckmc", "仓库名称：", 20, true, 1, 0),
                fd("pysz", "拼音首字：", 20, false, 1, 1), fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "ckbh", "ckmc", "pysz", "bz"};
    c.formName = "frmjbxx_ckgl";
    c.windowCaption = "仓库管理";
    c.pathCaption = "路径：基本信息\\仓库管理";
    c.listSql = "SELECT * FROM ckglb";
    // One more than the number of listKeys, here 6 for 5 keys; the other three lists keep the same
    // relation, so a new column changes both.
    c.gridColumnCount = 6;
    c.fillProcedure = "zcx_ckwgfz";
    c.addCaption = "新增仓库(&A)";
    c.modifyCaption = "修改仓库(&E)";
    c.deleteCaption = "删除仓库(&D)";
    c.menuCommand = "jbxx_ckgl";
    c.editorFormName = "frmjbxx_ckgl_edit";
    c.editorDesignCaption = "仓库编辑";
    c.editorAddTitle = "仓库－新增";
    c.editorEditTitle = "仓库－修改";
    c.idMember = "ckid";
    c.tabOrder = {"txtckmc", "txtpysz", "txtbz", "cmdqd", "cmdtc", "txtckbh"};
    c.firstFocus = "txtckmc";
    // Each entry names a box, then its targets for up and down, then two sideways targets. From
    // the code, up wraps round to the note at the bottom and down goes to the name. An empty
    // target means no move in that direction.
    c.arrows = {{"txtckbh", "txtbz", "txtckmc", "", ""},
                {"txtckmc", "txtckbh", "txtbz", "txtpysz", "txtpysz"},
                {"txtpysz", "txtckbh", "txtbz", "txtckmc", "txtckmc"},
                {"txtbz", "txtckmc", "txtckbh", "", ""}};
    c.msgCodeEmpty = "仓库编号不允许为空！";
    c.msgNameEmpty = "仓库名称不允许为空！";
    c.msgCodeExists = "仓库编号已存在，请重新输入！";
    c.msgNameExists = "仓库名称已存在，请重新输入！";
    c.msgGoneOnOpen = "该仓库已被网络上其他用户删除！";
    c.msgGoneOnSave = "该仓库已被其他用户删除！";
    c.deleteQuestion = "确认删除该仓库吗？";
    c.inUseChecks = warehouseChecks();
    // The second statement removes the stock rows of the warehouse. The ckglb_mx check above lets
    // a delete pass only when their quantities are practically zero, so the two belong together.
    c.deleteStatements = {"DELETE FROM ckglb WHERE id = ?", "DELETE FROM ckglb_mx WHERE ckid = ?"};
    c.searchCaption = "仓库查询";
    return c;
}

SimpleListConfig employee() {
    SimpleListConfig c;
    c.kind = SimpleKind::Employee;
    c.table = "ygxxb";
    c.codeColumn = "ygbh";
    c.codePrefix = "YG";
    c.codeWidth = 5;
    c.nameColumn = "ygmc";
    c.pinyinColumn = "pysz";
    // The department is stored as text in ssbm and chosen with the picker button. It sits at the
    // right of row 0 although it stands fourth in `fields`: position comes from row and side, not
    // from list order.
    FieldDef dept = fd("ssbm", "所属部门：", 25, false, 0, 1, false, "bmmc");
    dept.pickerOnly = true;
    c.fields = {fd("ygbh", "员工编号：", 50, true, 0, 0), fd("ygmc", "员工名称：", 20, true, 1, 0),
                fd("pysz", "拼音首字：", 20, false, 1, 1), dept,
                fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "ygbh", "ygmc", "pysz", "ssbm", "bz"};
    c.formName = "frmjbxx_yggl";
    c.windowCaption = "员工管理";
    c.pathCaption = "路径：基本信息\\员工管理";
    c.listSql = "SELECT * FROM ygxxb";
    c.gridColumnCount = 7;
    c.fillProcedure = "zcx_ygwgfz";
    c.addCaption = "新增员工(&A)";
    c.modifyCaption = "修改员工(&E)";
    c.deleteCaption = "删除员工(&D)";
    c.menuCommand = "jbxx_yggl";
    c.editorFormName = "frmjbxx_yggl_edit";
    c.editorDesignCaption = "员工-编辑";
    c.editorAddTitle = "员工－新增";
    c.editorEditTitle = "员工－修改";
    c.idMember = "ygid";
    // The department box "txtbmmc" is left out because it is disabled; its button "cmdxz" closes
    // the chain. The arrow map below has no entry for it either.
    c.tabOrder = {"txtygbh", "txtygmc", "txtpysz", "txtbz", "cmdqd", "cmdtc", "cmdxz"};
    c.firstFocus = "txtygbh";
    c.arrows = {{"txtygbh", "txtbz", "txtygmc", "", ""},
                {"txtygmc", "txtygbh", "txtbz", "txtpysz", "txtpysz"},
                {"txtpysz", "txtygbh", "txtbz", "txtygmc", "txtygmc"},
                {"txtbz", "txtygmc", "txtygbh", "", ""}};
    // This column survives when the user goes on to another record, so several employees of one
    // department can be entered without picking it again.
    c.keepOnAddAnother = "ssbm";
    c.msgCodeEmpty = "员工编号不允许为空！";
    c.msgNameEmpty = "员工名称不允许为空！";
    c.msgCodeExists = "员工编号已存在，请重新输入！";
    c.msgNameExists = "员工名称已存在，请重新输入！";
    c.msgGoneOnOpen = "该员工已被网络上其他用户删除！";
    c.msgGoneOnSave = "该员工已被其他用户删除！";
    c.deleteQuestion = "确认删除该员工吗？";
    // Set for employees alone; the other three lists keep the default of the config.
    c.confirmAfterChecks = true;
    c.inUseChecks = employeeChecks();
    c.deleteStatements = {"DELETE FROM ygxxb WHERE id = ?"};
    c.searchCaption = "员工查询";
    return c;
}

// Unlike the warehouse form, code and name share row 0 and the person in charge shares row 1 with
// the pinyin, so tab order and arrow map follow two columns.
SimpleListConfig department() {
    SimpleListConfig c;
    c.kind = SimpleKind::Department;
    c.table = "bmxxb";
    c.codeColumn = "bmbh";
    c.codePrefix = "BM";
    c.codeWidth = 4;
    c.nameColumn = "bmmc";
    c.pinyinColumn = "pysz";
    c.fields = {fd("bmbh", "部门编号：", 50, true, 0, 0), fd("bmmc", "部门名称：", 20, true, 0, 1),
                fd("bmfzr", "部门负责人：", 20, false, 1, 0), fd("pysz", "拼音首字：", 20, false, 1, 1),
                fd("bz", "备   注：", 250, false, 2, 0, true)};
    c.listKeys = {"id", "bmbh", "bmmc", "bmfzr", "pysz", "bz"};
    c.formName = "frmjbxx_bmgl";
    c.windowCaption = "部门管理";
    c.pathCaption = "路径：基本信息\\部门管理";
    c.listSql = "SELECT * FROM bmxxb";
    c.gridColumnCount = 7;
    c.fillProcedure = "zcx_bmwgfz";
    c.addCaption = "新增部门(&A)";
    c.modifyCaption = "修改部门(&E)";
    c.deleteCaption = "删除部门(&D)";
    c.menuCommand = "jbxx_bmgl";
    c.editorFormName = "frmjbxx_bmgl_edit";
    c.editorDesignCaption = QString();
    c.editorAddTitle = "部门－新增";
    c.editorEditTitle = "部门－修改";
    c.idMember = "bmid";
    c.tabOrder = {"txtbmmc", "txtbmfzr", "txtpysz", "txtbz", "cmdqd", "cmdtc", "txtbmbh"};
    c.firstFocus = "txtbmmc";
    // Down keeps to its column: code to bmfzr, name to pysz, and both of those to the note. From
    // the note, up returns to bmfzr and down wraps to the code.
    c.arrows = {{"txtbmbh", "txtbz", "txtbmfzr", "txtbmmc", "txtbmmc"},
                {"txtbmmc", "txtbz", "txtpysz", "txtbmbh", "txtbmbh"},
                {"txtbmfzr", "txtbmbh", "txtbz", "txtpysz", "txtpysz"},
                {"txtpysz", "txtbmmc", "txtbz", "txtbmfzr", "txtbmfzr"},
                {"txtbz", "txtbmfzr", "txtbmbh", "", ""}};
    // Given explicitly, while warehouse and employee keep the default size. At 15 twips a pixel
    // this makes 472 by 172 pixels.
    c.clientWidthTwips = 7080;
    c.clientHeightTwips = 2580;
    c.msgCodeEmpty = "部门编号不允许为空！";
    c.msgNameEmpty = "部门名称不允许为空！";
    c.msgCodeExists = "部门编号已存在，请重新输入！";
    c.msgNameExists = "部门名称已存在，请重新输入！";
    c.msgGoneOnOpen = "该部门已被网络上其他用户删除！";
    c.msgGoneOnSave = "该部门已被其他用户删除！";
    c.deleteQuestion = "确认删除该部门吗？";
    c.inUseChecks = departmentChecks();
    c.deleteStatements = {"DELETE FROM bmxxb WHERE id = ?"};
    c.searchCaption = "部门查询";
    return c;
}

// A list with a single field and no code or pinyin column: codeColumn, codePrefix and pinyinColumn
// stay unset, and so do the two messages about a code.
SimpleListConfig unit() {
    SimpleListConfig c;
    c.kind = SimpleKind::Unit;
    c.table = "fz_dwb";
    c.nameColumn = "dwmc";
    c.fields = {fd("dwmc", "商品单位：", 20, true, 0, 0, true)};
    c.listKeys = {"id", "dwmc"};
    c.formName = "frmjbxx_qtgl_spdw";
    c.windowCaption = "商品单位";
    c.pathCaption = "路径：基本信息\\商品单位";
    c.listSql = "SELECT * FROM fz_dwb";
    c.gridColumnCount = 3;
    c.fillProcedure = "zcx_spdwwgfz";
    c.addCaption = "新增单位(&A)";
    c.modifyCaption = "修改单位(&E)";
    c.deleteCaption = "删除单位(&D)";
    c.minimiseBox = false;
    c.menuCommand = "jbxx_qtgl_spdwgl";
    c.editorFormName = "frmjbxx_qtgl_spdw_edit";
    c.editorDesignCaption = "商品单位_编辑";
    c.editorAddTitle = "货品单位－新增";
    c.editorEditTitle = "货品单位－修改";
    c.idMember = "dwid";
    // These captions have no blank inside the word. As they are not empty, fillDefaults leaves
    // them alone.
    c.okCaption = "确定(&O)";
    c.exitCaption = "退出(&X)";
    c.tabOrder = {"txtdwmc", "cmdqd", "cmdtc"};
    c.firstFocus = "txtdwmc";
    c.clientWidthTwips = 4500;
    c.clientHeightTwips = 1650;
    c.msgNameEmpty = "单位名称不允许为空！";
    c.msgNameExists = "单位名称已存在，请重新输入！";
    c.msgGoneOnOpen = "该单位已被网络上其他用户删除！";
    c.msgGoneOnSave = "该单位已被其他用户删除！";
    c.deleteQuestion = "确认删除该货品单位吗？";
    c.deleteStatements = {"DELETE FROM fz_dwb WHERE id = ?"};
    c.searchCaption = "货品单位查询";
    return c;
}

// Fills just the texts a list has left empty, so a list overrides a default by setting its own
// value beforehand.
void fillDefaults(SimpleListConfig& c) {
    if (c.gridName.isEmpty()) c.gridName = "VSFlexGrid1";
    if (c.okCaption.isEmpty()) c.okCaption = "确 定(&O)";
    if (c.exitCaption.isEmpty()) c.exitCaption = "退 出(&X)";
}

// The order must follow the numeric values of SimpleKind, because simpleList uses int(kind) as the
// index; a list put in the wrong place would be returned for another kind. The vector is not
// changed after it is built, so references into it stay valid.
const QVector<SimpleListConfig>& all() {
    static const QVector<SimpleListConfig> lists = [] {
        QVector<SimpleListConfig> v{warehouse(), employee(), department(), unit()};
        for (auto& c : v) fillDefaults(c);
        return v;
    }();
    return lists;
}

}  // namespace

// Compares the name exactly, with case. The pointer leads into `fields` and is null for a column
// without a field, such as "id".
const FieldDef* SimpleListConfig::field(const QString& column) const {
    for (const auto& f : fields)
        if (f.column == column) return &f;
    return nullptr;
}

// The columns in field order, so "id" is not among them. For units the result is just "dwmc".
QStringList SimpleListConfig::writtenColumns() const {
    QStringList out;
    for (const auto& f : fields) out << f.column;
    return out;
}

const SimpleListConfig& simpleList(SimpleKind kind) { return all()[int(kind)]; }

// Accepts the list's form, its editor's form or the menu command. Form names ignore case but the
// command does not: "FRMJBXX_CKGL" finds the warehouse list, "JBXX_CKGL" finds nothing and gives
// null.
const SimpleListConfig* simpleListByForm(const QString& name) {
    for (const auto& c : all())
        if (c.formName.compare(name, Qt::CaseInsensitive) == 0 ||
            c.editorFormName.compare(name, Qt::CaseInsensitive) == 0 || c.menuCommand == name)
            return &c;
    return nullptr;
}

// Written out by hand in the same order as all(), so a new kind has to be added in both places.
const QVector<SimpleKind>& simpleKinds() {
    static const QVector<SimpleKind> kinds{SimpleKind::Warehouse, SimpleKind::Employee,
                                           SimpleKind::Department, SimpleKind::Unit};
    return kinds;
}

}  // namespace masterdata
