// The rows of the selection dialogs with a grid: data only.
#include "masterdata/pickers/PickerSpec.h"

namespace masterdata {

namespace {

// Takes left, top, width and height in twips, not two corners: a label at 330 with width 900 ends
// where the combo at 1230 begins.
PickerControl ctl(const QString& name, const QString& caption, int left, int top, int width, int height) {
    return {name, caption, QRect(left, top, width, height)};
}

// Built at program start, whereas the rows that use it are built at the first call of
// pickerSpecs(), so that call must not come from another file's static initialisation.
const QString kConditionLabel = QStringLiteral("查询条件：");

// The supplier or customer page: the picker's own (frmxz_gys, frmxz_kh) or a page of
// frmxz_wldw. `names` are the page's control names where frmxz_wldw's differ.
struct PartnerPageNames {
    QString combo = QStringLiteral("cmbcxtj"), keyword = QStringLiteral("txtgjz");
    QString query = QStringLiteral("cmdcx"), showAll = QStringLiteral("cmdxs");
    QString treeFrame = QStringLiteral("Frame1"), treeView = QStringLiteral("TreeView1");
    QString gridFrame = QStringLiteral("Frame2"), grid = QStringLiteral("VSFlexGrid1");
    QString label = QStringLiteral("Label1");
    QString choose = QStringLiteral("cmdxz"), exit = QStringLiteral("cmdtc");
};

// Fills what the partner pages share. showAllOrder, the add button and the end of the tab order
// are left to the caller. The places are those of the supplier picker; the customer picker and
// frmxz_wldw change them afterwards.
PickerPageSpec partnerPage(MasterKind kind, const QString& layoutForm, const PartnerPageNames& n) {
    const MasterKindDef& k = masterKind(kind);
    PickerPageSpec p;
    p.kind = kind;
    p.layoutForm = layoutForm;
    p.gridColumns = 10;
    p.fillKeys = {"id", "lbkey", "sslb", "dwmc", "dwbh", "pysz", "jhdz", "lxr", "lxrsj"};
    p.order = k.search.order;
    // The combo offers captions by ColWidth and Cols, but pickerKeywordQuery looks a caption up by
    // Vis. A row needs to pass both to be found by its own caption.
    p.comboRows = RowFilter::VisibleWidthNotHh;
    p.allRows = RowFilter::VisibleVis;
    p.allLeftOut = {"hh", "qkje", "sslb", "lbkey"};
    p.columnRows = RowFilter::VisibleVis;
    p.liveRows = RowFilter::VisibleVis;
    p.liveFilter = true;
    p.tree = true;
    p.result = PickerResultKind::Partner;
    p.label = ctl(n.label, kConditionLabel, 330, 390, 900, 180);
    p.combo = ctl(n.combo, QString(), 1230, 330, 1845, 300);
    p.keyword = ctl(n.keyword, QString(), 3270, 330, 3975, 300);
    p.query = ctl(n.query, QStringLiteral("查询(&Q)"), 7470, 240, 1230, 420);
    p.showAll = ctl(n.showAll, QStringLiteral("显示全部(&L)"), 8730, 240, 1230, 420);
    p.treeFrame = ctl(n.treeFrame, k.pane.treeFrameCaption, 90, 810, 2925, 5025);
    // Tree and grid are placed from the corner of their frame, not of the page: 90 + 8895 = 8985
    // stays inside the grid frame's width of 9135.
    p.treeView = ctl(n.treeView, QString(), 150, 240, 2655, 4635);
    p.gridFrame = ctl(n.gridFrame, k.pane.gridFrameCaption, 3060, 810, 9135, 5025);
    p.grid = ctl(n.grid, QString(), 90, 240, 8895, 4635);
    p.choose = ctl(n.choose, QStringLiteral("选择(&C)"), 9240, 5940, 1245, 420);
    p.exit = ctl(n.exit, QStringLiteral("退出(&X)"), 10620, 5940, 1245, 420);
    // The names have to equal those of the controls above. choose and exit are missing because the
    // caller may put an add button before them.
    p.tabOrder = {n.combo, n.keyword, n.query, n.showAll, n.treeView, n.grid};
    return p;
}

// frmxz_gys / frmxz_kh: the page with its add button.
PickerSpec partnerPicker(MasterKind kind, const QString& formName, const QString& caption) {
    PickerPageSpec p = partnerPage(kind, formName, {});
    p.showAllOrder.clear();  // 显示全部 requests no order
    p.add = PickerAdd::Partner;
    p.addButton = ctl(QStringLiteral("cmdxzdw"), masterKind(kind).list.addCaption, 150, 5940, 1455, 420);
    p.tabOrder << "cmdxzdw" << "cmdxz" << "cmdtc";
    PickerSpec s;
    s.formName = formName;
    s.caption = caption;
    s.clientTwips = QSize(12300, 6600);
    if (kind == MasterKind::Customer) {
        // The customer picker is drawn 60 twips higher and a little narrower.
        s.clientTwips = QSize(12270, 6480);
        // treeView and grid are not in the list, as they move with their frames. The pointers aim
        // at the local p, so the changes have to come before p is copied into s.pages. The label's
        // top, for example, goes from 390 to 330.
        for (PickerControl* c : {&p.label, &p.combo, &p.keyword, &p.query, &p.showAll, &p.treeFrame,
                                 &p.gridFrame, &p.addButton, &p.choose, &p.exit})
            c->place.translate(0, -60);
        p.query.place.setWidth(1145);
        p.showAll.place.setWidth(1145);
        p.treeFrame.place.setHeight(4965);
        p.gridFrame.place.setWidth(9105);
        p.gridFrame.place.setHeight(4965);
        p.addButton.place.moveLeft(180);
    }
    s.pages = {p};
    return s;
}

// frmxz_wldw: a supplier page and a customer page on one tab control, without add buttons.
PickerSpec tradingPartnerPicker() {
    PickerSpec s;
    s.formName = "frmxz_wldw";
    s.caption = "选择往来单位";
    s.clientTwips = QSize(12255, 6915);
    s.tabName = "SSTab1";
    s.tabCaptions = {" 供 应 商 ", " 客   户 "};
    s.tabBarTwips = 360;
    // Both pages share one form, so their control names must differ. The suffix keeps combo,
    // keyword and most buttons apart; the other names are written out in full. `layout` names the
    // single pickers' forms, whose stored layouts serve here too.
    const struct {
        MasterKind kind;
        QString layout, suffix, treeFrame, treeView, gridFrame, grid, label, exit;
    } pages[] = {
        {MasterKind::Supplier, "frmxz_gys", "gys", "Frame1", "TreeView1", "Frame2", "VSFlexGrid1", "Label1_1", "cmdtc"},
        {MasterKind::Customer, "frmxz_kh", "kh", "Frame4", "TreeView2", "Frame3", "VSFlexGrid2", "Label1_2", "cmdtc2"},
    };
    for (const auto& pg : pages) {
        PartnerPageNames n;
        n.combo = "cmbcxtj" + pg.suffix;
        n.keyword = "txtgjz" + pg.suffix;
        n.query = "cmdcx" + pg.suffix;
        n.showAll = "cmdxs" + pg.suffix;
        n.treeFrame = pg.treeFrame;
        n.treeView = pg.treeView;
        n.gridFrame = pg.gridFrame;
        n.grid = pg.grid;
        n.label = pg.label;
        n.choose = "cmdxz" + pg.suffix;
        n.exit = pg.exit;
        PickerPageSpec p = partnerPage(pg.kind, pg.layout, n);
        p.showAllOrder = p.order;
        p.allLeftOut = {"hh", "qkje", "flje", "sslb", "num", "lbkey"};
        // Places inside the tab control, whose tab bar is above the page.
        p.label.place = QRect(300, 690, 900, 180);
        p.combo.place = QRect(1200, 630, 1845, 300);
        p.keyword.place = QRect(3240, 630, 3975, 300);
        p.query.place = QRect(7440, 540, 1145, 420);
        p.showAll.place = QRect(8700, 540, 1145, 420);
        p.treeFrame.place = QRect(60, 1110, 2925, 4965);
        p.gridFrame.place = QRect(3030, 1110, 9105, 4965);
        p.choose.place = QRect(9210, 6240, 1245, 420);
        p.exit.place = QRect(10590, 6240, 1245, 420);
        // Turns places counted from the tab control into places on the page: label top 690 - 360 =
        // 330, grid frame top 1110 - 360 = 750. It has to run once, after the places above are
        // set.
        for (PickerControl* c : {&p.label, &p.combo, &p.keyword, &p.query, &p.showAll, &p.treeFrame,
                                 &p.gridFrame, &p.choose, &p.exit})
            c->place.translate(0, -s.tabBarTwips);
        p.tabOrder << n.choose << n.exit;
        s.pages << p;
    }
    return s;
}

// frmxz_sp: the goods, filled at the first activation behind the waiting text.
PickerSpec goodsPicker() {
    const MasterKindDef& k = masterKind(MasterKind::Goods);
    PickerPageSpec p;
    p.kind = MasterKind::Goods;
    p.layoutForm = "frmxz_sp";
    p.gridColumns = 9;
    p.fillKeys = {"id", "lbkey", "sslb", "spmc", "spbh", "pysz", "spdw", "ggxh", "dqsl"};
    p.order = k.search.order;
    p.showAllOrder = p.order;
    p.showAllSelectsRoot = true;
    // Shared by the combo and the search over all columns. The lookup by caption takes no such
    // list, so a left-out caption typed into the editable combo can still be searched if its row
    // is visible and its FieldName is a column name.
    const QStringList notConditions = {"hh", "dqsl", "pjjj", "sxbj", "xxbj", "sslb"};
    p.comboRows = RowFilter::VisibleVis;
    p.comboLeftOut = notConditions;
    p.allFirst = false;
    p.comboEditable = true;
    // Asks for a width where the combo asks for Vis, so a column not offered in the combo can
    // still take part in the search over all columns.
    p.allRows = RowFilter::VisibleWidth;
    p.allLeftOut = notConditions;
    p.columnRows = RowFilter::Visible;
    p.liveRows = RowFilter::Visible;
    p.liveFilter = true;
    p.tree = true;
    p.fillOnFirstActivation = true;
    p.add = PickerAdd::Goods;
    p.result = PickerResultKind::Goods;
    p.label = ctl("Label1", kConditionLabel, 330, 390, 900, 180);
    p.combo = ctl("cmbcxtj", QString(), 1230, 330, 1845, 300);
    p.keyword = ctl("txtgjz", QString(), 3270, 330, 3975, 300);
    p.query = ctl("cmdcx", "查询(&Q)", 7470, 240, 1145, 420);
    p.showAll = ctl("cmdxs", "显示全部(&L)", 8640, 240, 1145, 420);
    p.treeFrame = ctl("Frame1", k.pane.treeFrameCaption, 90, 810, 2925, 5025);
    p.treeView = ctl("TreeView1", QString(), 150, 240, 2655, 4665);
    p.gridFrame = ctl("Frame2", k.pane.gridFrameCaption, 3060, 810, 9405, 5025);
    p.grid = ctl("VSFlexGrid1", QString(), 90, 240, 9225, 4665);
    p.wait = ctl("framewait", "数据载入中，请稍后...", 2760, 1440, 3585, 1425);
    p.addButton = ctl("cmdxzsp", k.list.addCaption, 270, 6000, 1395, 420);
    p.choose = ctl("cmdxz", "选择(&C)", 9720, 6000, 1245, 420);
    p.exit = ctl("cmdtc", "退出(&X)", 11040, 6000, 1245, 420);
    p.tabOrder = {"txtgjz", "cmdcx", "cmdxs", "cmdxzsp", "cmdxz", "cmdtc", "TreeView1", "VSFlexGrid1", "cmbcxtj"};
    PickerSpec s;
    s.formName = "frmxz_sp";
    s.caption = "货品选择";
    s.clientTwips = QSize(12555, 6585);
    s.pages = {p};
    return s;
}

// frmxz_bm: the department kind's picker row; no tree, no live filter, refresh in place of
// show all.
PickerSpec departmentPicker() {
    // order, showAllOrder and liveFilter keep their defaults: the opening and refresh queries
    // carry no order clause, and pickerLiveQuery returns nullopt for this page.
    const MasterKindDef& k = masterKind(MasterKind::Department);
    PickerPageSpec p;
    p.kind = MasterKind::Department;
    p.layoutForm = k.picker.formName;
    p.layoutGrid = k.picker.gridName;
    p.gridColumns = k.picker.gridColumnCount;
    p.fillKeys = k.picker.fillKeys;
    p.renumberAfterSort = true;
    p.comboRows = RowFilter::VisibleVis;
    p.comboLeftOut = k.picker.search.leftOutKeys;
    p.allFirst = false;
    p.allRows = RowFilter::VisibleVis;
    p.allLeftOut = k.picker.search.leftOutKeys;
    p.columnRows = RowFilter::VisibleVis;
    p.add = PickerAdd::Department;
    p.result = PickerResultKind::Department;
    p.conditionFrame = ctl("Frame1", QString(), 120, 0, 6615, 855);
    p.label = ctl("Label1", kConditionLabel, 120, 390, 900, 180);
    p.combo = ctl("cmbcxtj", QString(), 1110, 330, 1845, 300);
    p.keyword = ctl("txtgjz", QString(), 3060, 330, 3405, 300);
    p.query = ctl("cmdcx", "查 询", 6960, 240, 1275, 420);
    p.grid = ctl(k.picker.gridName, QString(), 90, 960, 8235, 3435);
    // Here cmdxz is the add button, while in the goods and single partner pickers that name
    // belongs to the choose button. Go by the field, not by the control name.
    p.addButton = ctl("cmdxz", "新增部门", 120, 4560, 1275, 420);
    p.refresh = ctl("cmdsx", "刷 新", 1440, 4560, 1275, 420);
    p.choose = ctl("cmdqd", "选 择", 5670, 4560, 1275, 420);
    p.exit = ctl("cmdtc", "退 出", 6990, 4560, 1275, 420);
    p.tabOrder = {"cmbcxtj", "txtgjz", "cmdcx", p.grid.name, "cmdxz", "cmdsx", "cmdqd", "cmdtc"};
    PickerSpec s;
    s.formName = k.picker.formName;
    s.caption = k.picker.caption;
    s.clientTwips = QSize(8460, 5145);
    s.pages = {p};
    return s;
}

}  // namespace

// A kind with a picker row of its own is searched by that row's source, any other by the kind's
// general one. Statement, fixed condition and live column thus come from the same place.
const SearchSource& PickerPageSpec::source() const {
    const MasterKindDef& k = def();
    return k.hasPicker() ? k.picker.search : k.search;
}

// Built once, at the first call, and kept until the program ends, so pointers into it stay valid.
// Captions from masterKind() are copied at that moment.
const QVector<PickerSpec>& pickerSpecs() {
    static const QVector<PickerSpec> specs{
        partnerPicker(MasterKind::Supplier, "frmxz_gys", "选择供应商"),
        partnerPicker(MasterKind::Customer, "frmxz_kh", "选择客户"),
        tradingPartnerPicker(),
        goodsPicker(),
        departmentPicker(),
    };
    return specs;
}

// The pointer leads into the static rows and is not the caller's to delete. Case does not matter:
// "FRMXZ_SP" finds frmxz_sp.
const PickerSpec* pickerSpec(const QString& formName) {
    for (const PickerSpec& s : pickerSpecs())
        if (s.formName.compare(formName, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

}  // namespace masterdata
