#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The four simple master lists (warehouses, employees, departments, goods units) described as
// data: one list window, one editor and one record store are configured by these rows.
namespace masterdata {

enum class SimpleKind { Warehouse, Employee, Department, Unit };

// One edited column of a master table and its text box in the editor.
struct FieldDef {
    QString column;         // table column and grid column key (ckbh, ckmc, ...)
    QString designCaption;  // label caption before the layout is applied ("仓库编号：")
    int maxLength = 20;
    bool required = false;  // marked "*" and refused when empty
    bool pickerOnly = false;  // disabled box filled only by the picker button (employee's department)
    int row = 0;            // layout row in the editor's frame
    int side = 0;           // 0 left or whole row, 1 right
    bool wholeRow = false;
    QString textBox() const { return QStringLiteral("txt") + boxSuffix; }
    QString label() const { return QStringLiteral("lbl") + boxSuffix; }
    QString boxSuffix;      // control names are "txt"/"lbl" + this (bmmc for the employee's ssbm)
};

// Where the arrow keys move from one text box (control names; empty = the caret moves).
struct ArrowMoves {
    QString box, up, down, left, right;
};

// A refusal of the delete: rows of `table` matching `where` (each "?" bound to the id).
struct InUseCheck {
    QString table;
    QString where;
    QString message;
};

struct SimpleListConfig {
    SimpleKind kind;
    // table and columns
    QString table;            // ckglb
    QString codeColumn;       // ckbh; empty for units
    QString codePrefix;       // CK
    int codeWidth = 4;
    QString nameColumn;       // ckmc
    QString pinyinColumn;     // pysz; empty for units
    QVector<FieldDef> fields; // edited columns, in the order the editor fills them
    QStringList listKeys;     // grid keys the fill writes, in the order tested ("id" first)

    // list window
    QString formName;         // frmjbxx_ckgl
    QString gridName;         // VSFlexGrid1
    QString windowCaption;    // 仓库管理
    QString pathCaption;      // 路径：基本信息\仓库管理
    QString listSql;          // SELECT * FROM ckglb
    int gridColumnCount = 0;
    QString fillProcedure;    // zcx_ckwgfz
    QString addCaption, modifyCaption, deleteCaption;  // cmdxz, cmdxg, cmdsc
    bool minimiseBox = true;
    QString menuCommand;      // jbxx_ckgl

    // editor
    QString editorFormName;   // frmjbxx_ckgl_edit
    QString editorDesignCaption;
    QString editorAddTitle;   // 仓库－新增
    QString editorEditTitle;  // 仓库－修改
    QString idMember;         // ckid
    QString okCaption, exitCaption;
    QStringList tabOrder;     // control names
    QString firstFocus;
    QVector<ArrowMoves> arrows;
    int clientWidthTwips = 7005, clientHeightTwips = 2595;
    bool keepFieldOnAddAnother(const QString& column) const {
        return column == keepOnAddAnother;
    }
    QString keepOnAddAnother;  // column whose text stays after "add another" (ssbm)

    // messages of the editor
    QString msgCodeEmpty, msgNameEmpty, msgCodeExists, msgNameExists;
    QString msgGoneOnOpen, msgGoneOnSave;

    // delete
    QString deleteQuestion;
    bool confirmAfterChecks = false;  // employees: OK/Cancel after the checks
    QVector<InUseCheck> inUseChecks;
    QStringList deleteStatements;     // each "?" bound to the id

    // search dialog
    QString searchCaption;    // 仓库查询

    const FieldDef* field(const QString& column) const;
    bool hasCode() const { return !codeColumn.isEmpty(); }
    // Columns the editor writes (every field).
    QStringList writtenColumns() const;
};

const SimpleListConfig& simpleList(SimpleKind kind);
// By list form name (frmjbxx_ckgl ...), editor form name or menu command; nullptr when unknown.
const SimpleListConfig* simpleListByForm(const QString& formName);
const QVector<SimpleKind>& simpleKinds();

// Messages shared by every editor.
inline const QString kAddedAskAnother = QStringLiteral("添加成功，是否继续添加？");
inline const QString kModified = QStringLiteral("修改成功！");
inline const QString kOperationFailed = QStringLiteral("操作失败！");
inline const QString kEmployeeDeleteConfirm = QStringLiteral("确实要删除你选中的记录吗");

}  // namespace masterdata
