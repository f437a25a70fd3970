#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "masterdata/category/CategoryKind.h"
#include "ui/ArrowNav.h"

// One description per master kind: its table, list window, editor, delete, search and picker.
// Every window, store and dialog of master data reads its kind's row; no other table lists the
// kinds. The rows are in MasterKindTable.cpp.
namespace masterdata {

enum class MasterKind { Warehouse, Employee, Department, Unit, Goods, Supplier, Customer };

// One edited column of a master table and its text box in the editor.
struct FieldDef {
    QString column;           // table column and grid column key (ckbh, ckmc, ...)
    QString designCaption;    // label caption before the layout is applied ("仓库编号：")
    int maxLength = 20;
    bool required = false;    // marked "*" and refused when empty
    bool pickerOnly = false;  // disabled box filled only by the picker button (employee's department)
    int row = 0;              // layout row in the editor's frame
    int side = 0;             // 0 left or whole row, 1 right
    bool wholeRow = false;
    QString boxSuffix;        // control names are "txt"/"lbl" + this (bmmc for the employee's ssbm)
    QString textBox() const { return QStringLiteral("txt") + boxSuffix; }
    QString label() const { return QStringLiteral("lbl") + boxSuffix; }
};

using ui::ArrowMoves;

// A refusal of the delete: rows of `table` matching `where` (each "?" bound to the id).
struct InUseCheck {
    QString table;
    QString where;
    QString message;
};

// What the master-data search (and a picker's keyword search) needs of a list: the records
// searched and how the keyword condition joins them. The condition columns come from the layout
// (GridSet) of the window that searches.
struct SearchSource {
    QString recordsSql;       // the records searched
    QString fixedCondition;   // empty when none
    QStringList leftOutKeys;  // column keys never offered
    QString order;            // "ORDER BY lbkey" or empty
    QString liveColumn;       // column filtered live by its start; empty: no live filter
};

// The list window of a kind (a child of the main window).
struct ListDef {
    QString formName;         // frmjbxx_ckgl: window name, GridSet.FormName, SourceForm
    QString gridName = QStringLiteral("VSFlexGrid1");
    QString caption;          // 仓库管理
    QString pathCaption;      // 路径：基本信息\仓库管理
    QString listSql;          // SELECT * FROM ckglb
    int gridColumnCount = 0;
    QString fillProcedure;    // zcx_ckwgfz (ListSqlFill)
    QString addCaption, modifyCaption, deleteCaption;  // cmdxz, cmdxg, cmdsc
    bool minimiseBox = true;
    QString menuCommand;      // jbxx_ckgl
    QString searchCaption;    // 仓库查询

    // Buttons whose names and captions differ between the lists.
    QString addName = QStringLiteral("cmdxz");
    QString modifyName = QStringLiteral("cmdxg");
    QString deleteName = QStringLiteral("cmdsc");
    QString findName = QStringLiteral("cmdcz");
    QString findCaption = QStringLiteral("查找(&Q)");
    QString gridSettingsName = QStringLiteral("cmdgrid");
    bool exportButton = true;
    // The records are read at the window's first activation, behind the waiting text, with the
    // buttons disabled until then; otherwise when the window loads.
    bool fillOnFirstActivation = false;
    // The missing printer is worded with one "！" (the goods and simple lists), else with two.
    bool shortPrinterMessage = true;
};

// The category tree beside a list's grid (goods, suppliers, customers): the tree is the
// category variant's, the texts are the list's.
struct CategoryPaneDef {
    bool present = false;
    CategoryVariant variant = CategoryVariant::Goods;
    QString treeFrameCaption;        // 货品类别 (Frame1)
    QString gridFrameCaption;        // 货品信息 (Frame2)
    QString findNodeSearchCaption;   // 商品查询: the search opened from the find node
    QString msgAddOnRoot;            // 无法直接在顶级类别下添加货品！
    QString msgAddOnFindNode;        // 添加货品时，货品类别不能为查找货品！
    QString msgAddHasSubCategories;  // 此类别下已有类别，无法添加！
    int buttonWidthTwips = 1215;     // the buttons under the grid
};

// The modal editor of one record.
struct EditorDef {
    QString formName;         // frmjbxx_ckgl_edit
    QString designCaption;    // shown when the opener sets none ("NewAdd")
    QString addTitle;         // 仓库－新增, set by the list
    QString editTitle;        // 仓库－修改
    QString idMember;         // ckid
    QString okCaption = QStringLiteral("确 定(&O)");
    QString exitCaption = QStringLiteral("退 出(&X)");
    QStringList tabOrder;     // control names
    QString firstFocus;
    QVector<ArrowMoves> arrows;
    // Moves that replace a box's own while the editor's second page shows (the boxes above
    // the pages go down into the page shown).
    QVector<ArrowMoves> secondPageArrows;
    int clientWidthTwips = 7005, clientHeightTwips = 2595;
    QString keepOnAddAnother; // column whose text stays after "add another" (ssbm)
    // A window of its own that task bars list (still modal); otherwise a dialog of its opener,
    // kept out of the task bar.
    bool inTaskBar = false;

    QString msgCodeEmpty, msgNameEmpty, msgCodeExists, msgNameExists;
    QString msgGoneOnOpen, msgGoneOnSave;
};

// The list's delete: questions, in-use checks in their order, deleting statements.
struct DeleteDef {
    QString question;         // Yes/No before the checks
    QString confirmation;     // OK/Cancel titled "确认" after the checks; empty: none
    QVector<InUseCheck> inUseChecks;
    QStringList statements;   // each "?" bound to the id
};

// The selection dialog of a kind (frmxz_bm): its own layout, records and keyword search.
struct PickerDef {
    QString formName;         // frmxz_bm
    QString gridName = QStringLiteral("VSFlexGrid1");
    QString caption;          // 部门选择
    int gridColumnCount = 0;
    QStringList fillKeys;
    SearchSource search;      // recordsSql also fills the grid
    QString newAddCaption;    // the editor's caption when the picker adds a record (部门-新增)
};

struct MasterKindDef {
    MasterKind kind;
    bool simpleList = false;  // served by the simple list window and editor

    // table and columns
    QString table;            // ckglb
    QString codeColumn;       // ckbh; empty for units
    QString codePrefix;       // CK
    int codeWidth = 4;
    QString nameColumn;       // ckmc
    QString pinyinColumn;     // pysz; empty for units
    QVector<FieldDef> fields; // edited columns, in the order the editor fills them
    QStringList listKeys;     // grid keys the list's fill writes, in the order tested ("id" first)
    // How the fill and the patch of an editor's saved row write a cell: the field read for a
    // key where they are named differently, and the keys shown in the quantity and amount
    // formats; the keys an "Edit" patch leaves alone.
    QHash<QString, QString> fillFields;
    QStringList quantityKeys, amountKeys;
    QStringList keptOnEdit = {QStringLiteral("id")};

    ListDef list;
    CategoryPaneDef pane;     // present: the list shows its category tree
    SearchSource search;      // the master-data search over the list
    EditorDef editor;
    DeleteDef remove;
    PickerDef picker;         // formName empty: no picker described here

    const FieldDef* field(const QString& column) const;
    const FieldDef* pickerField() const;
    bool hasCode() const { return !codeColumn.isEmpty(); }
    bool hasPicker() const { return !picker.formName.isEmpty(); }
    // Columns the editor writes (every field).
    QStringList writtenColumns() const;
};

const MasterKindDef& masterKind(MasterKind kind);
const QVector<MasterKindDef>& allMasterKinds();
// The kinds with a simple list window (warehouses, employees, departments, units).
const QVector<MasterKind>& simpleListKinds();
// By list form name (the search's SourceForm), without regard to case; nullptr when unknown.
const MasterKindDef* kindByListForm(const QString& formName);

// Messages shared by every editor.
inline const QString kAddedAskAnother = QStringLiteral("添加成功，是否继续添加？");
inline const QString kModified = QStringLiteral("修改成功！");

}  // namespace masterdata
