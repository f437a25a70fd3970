#pragma once
#include <QDate>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "reports/Decimals.h"
#include "ui/GridModel.h"

namespace db {
class Connection;
}

// A report window as data: the one report frame (ReportFrame) reads everything it shows and
// queries from a definition. A definition names its condition-bar elements, its statement with
// the named conditions the elements add, how each column key is filled, its grouping with the
// subtotal and total rows, its print texts and its drill-down.
namespace reports {

// Kinds of report rows (data, subtotal, blank separator, total) are the grid's row kinds.
using RowKind = ui::RowKind;

// ---- condition bar

// The reusable elements of the condition bar.
enum class Element {
    DocType,    // cbodjlx: "全部" and the document type texts
    Warehouse,  // cbockmc: "全部仓库" then the warehouses
    Period,     // dtpqsrq, dtpjzrq: "业务日期从" ... "至" ...
    Partner,    // optalldw / optonedw, txtdwmc, cmddwmc ">" (picker)
    Employee,   // optallyg / optoneyg, cboygmc
    Goods,      // optallsp / optonesp, txtspmc, cmdspmc ">" (picker)
    Department, // optallbm / optonebm, txtbmmc, cmdbmmc ">" (picker)
    ToWarehouse,  // cboshck: a second warehouse list (the receiving warehouse of a transfer)
};

// An all/one choice of the bar (partner, employee, goods).
struct ChoiceSpec {
    QString allCaption;    // "全部供应商"
    QString oneCaption;    // "供应商"
    QString picker;        // frmxz_gys, frmxz_kh, frmxz_sp; empty for the employee combo
    QString allPrintText;  // what the print shows for "all": "全部供应商", "全部货品"
};

// The conditions of one query, kept with its rows (the print shows these, not the bar's current state).
struct Conditions {
    QDate from, to;
    int type = -1;  // -1 "全部", else the index among the definition's type texts
    QString typeText = QStringLiteral("全部");
    std::optional<qint64> warehouse;  // nothing: "全部仓库"
    QString warehouseText = QStringLiteral("全部仓库");
    std::optional<qint64> partner, employee, goods, department;  // nothing: "all"
    QString partnerText, employeeText, goodsText, departmentText;  // the chosen name, or the all print text
    std::optional<qint64> toWarehouse;  // nothing: "全部仓库"
    QString toWarehouseText = QStringLiteral("全部仓库");
};

// The statement fragment that an element adds when it narrows the query; each "?" in it takes
// the element's value (type index, warehouse id, partner id, ...), bound in order.
struct NamedCondition {
    Element element;
    QString sql;  // " AND cgb.djlx = ?"
};

// ---- columns

// How a column key's cell is made from the current record.
enum class Cell {
    Text,            // the field as text (integral numbers without decimals)
    Date,            // the stored date text, yyyy-MM-dd
    TypeText,        // the sign field: 0 the first type text, else the second
    Quantity,        // quantity format (the run's quantity places)
    Amount,          // amount format (the run's amount places), never negated
    SignedQuantity,  // quantity format, negated when the sign field is not 0
    SignedAmount,    // amount format, negated when the sign field is not 0
};

struct ColumnSpec {
    QString key;    // the grid column key
    QString field;  // the record field; empty: the key
    Cell cell = Cell::Text;
};

// A record of a report statement, by field name (case-insensitive).
class ReportRecord {
public:
    virtual ~ReportRecord() = default;
    virtual QVariant value(const QString& field) const = 0;
    virtual std::optional<double> number(const QString& field) const = 0;  // nothing for NULL
    virtual QString text(const QString& field) const = 0;                  // "" for NULL
};

// Names of a small table (goods, warehouses, partners, employees) read into memory once per run
// and written by the id the line record gives, in place of a join per line. A line whose id the
// table does not hold is left out, as an inner join leaves it out.
struct Lookup {
    QString idField;     // the line record's field holding the id: "spid"
    QString sql;         // the id first, then `fields`: "SELECT id, spbh, spmc FROM spxxb"
    QStringList fields;  // the names, in the statement's order after the id
};

// ---- grouping

// Data rows grouped by one field, a subtotal row after each group, then one blank row and a
// grand total row. The line statement must order its records by the group field first. Totals
// add the unrounded signed amounts of the data rows and are rounded once by the format.
struct Grouping {
    QString groupField;    // the line record's field naming the group: "dwid"
    // Statement listing the groups (group id first), with "{conditions}" like the line
    // statement; groups listed here without lines still get their (0) subtotal row. Empty:
    // the groups are those with lines.
    QString groupListSql;
    QString labelKey;      // column of "合 计:": "dwbh"
    QString amountKey = QStringLiteral("je");
    QString amountField = QStringLiteral("je");  // summed, signed by the sign field
    QString subtotalText = QStringLiteral("合 计:");
    QString totalText = QStringLiteral("总 合 计:");
    bool totalWhenEmpty = false;  // blank and total rows also when nothing was found
};

// How a query meets a failing statement.
enum class FailurePolicy {
    EmptyResult,  // the failure reads as an empty result: header row only
    KeepRows,     // rows written so far stay; no subtotal of the open group, no totals
};

// ---- designed places

// A field of a place left as it is: the frame's shared layout gives it (a label sizes itself to
// its text).
inline constexpr int kAsBuilt = -1;

// A control's designed place, in twips: left, top, width and height, relative to
// the control's parent (the bar's controls to the condition bar, the waiting panel to the grid,
// everything else to the window).
struct Place {
    QString name;  // the control's objectName; a label's new objectName (empty: it keeps its own)
    int left = kAsBuilt, top = kAsBuilt, width = kAsBuilt, height = kAsBuilt;
    QString labelOf;  // a label: the control that it names
};

// The buttons that no place names stand in a row to the right of the condition bar.
struct ButtonRow {
    int gap = 135;    // from the bar's right edge to the first button
    int top = 150;
    int width = 885;
    int step = 900;   // from one button's left to the next one's
    int height = 420;
};

// The designed places of a report window. Where they name none, the frame lays out the
// bar's elements, the buttons and the grid in the shared way.
struct Layout {
    QSize design;  // the client size at opening (the restored size); empty: 15210 x 7755
    QVector<Place> places;
    std::optional<ButtonRow> buttonRow;  // nothing: the shared row of a one- or two-line bar
};

inline Place at(const QString& name, int left, int top, int width = kAsBuilt, int height = kAsBuilt) {
    return Place{name, left, top, width, height, {}};
}

// The label of a bar control at its designed place (sized to its text), renamed where the
// design names it.
inline Place labelAt(const QString& control, int left, int top, const QString& name = {}) {
    return Place{name, left, top, kAsBuilt, kAsBuilt, control};
}

// The period on one line of the bar: "业务日期从" and dtpqsrq, "至" and dtpjzrq, the boxes at
// `top`, their labels 60 below it.
inline QVector<Place> periodAt(int top, int fromLabel, int from, int toLabel, int to, int width,
                               const QString& fromName = {}, const QString& toName = {}) {
    return {labelAt(QStringLiteral("dtpqsrq"), fromLabel, top + 60, fromName),
            Place{QStringLiteral("dtpqsrq"), from, top, width, 300, {}},
            labelAt(QStringLiteral("dtpjzrq"), toLabel, top + 60, toName),
            Place{QStringLiteral("dtpjzrq"), to, top, width, 300, {}}};
}

// The all/one choice of a one-line bar 9,585 twips wide, by its names' suffix ("dw", "bm"):
// the two options, the chosen name and the picker over the name's right end. The period
// follows from 4,950.
inline QVector<Place> choiceLineAt(const QString& suffix) {
    return {at(QStringLiteral("optall") + suffix, 120, 263, 1305, 255),
            at(QStringLiteral("optone") + suffix, 1500, 233, 915, 315),
            at(QStringLiteral("txt") + suffix + QStringLiteral("mc"), 2370, 240, 2385, 300),
            at(QStringLiteral("cmd") + suffix + QStringLiteral("mc"), 4470, 270, 255, 255)};
}

// That choice and the period on the one line of the bar.
inline QVector<Place> choiceAndPeriodLineAt(const QString& suffix) {
    return choiceLineAt(suffix) + periodAt(240, 4950, 5910, 7620, 7860, 1635);
}

// The all/one goods choice on the first line of a two-line bar 7,875 twips wide: the two
// options, the chosen goods and the picker over its right end. The warehouse follows from 5,010.
inline QVector<Place> goodsChoiceAt() {
    return {at(QStringLiteral("optallsp"), 210, 248, 1035, 285), at(QStringLiteral("optonesp"), 1320, 233, 1065, 315),
            at(QStringLiteral("txtspmc"), 2430, 240, 2505, 300), at(QStringLiteral("cmdspmc"), 4620, 263, 285, 255)};
}

// Buttons of one top, width and height at their lefts.
inline QVector<Place> buttonsAt(const QStringList& names, const QVector<int>& lefts, int top, int width,
                                int height) {
    QVector<Place> out;
    for (qsizetype i = 0; i < names.size() && i < lefts.size(); ++i)
        out << at(names[i], lefts[i], top, width, height);
    return out;
}

// ---- the definition

struct ReportDefinition {
    // identity
    QString formName;     // frmbbcx_cgbb_cgmxb: window name, GridSet and Reportset rows
    QString caption;      // "采购明细表"
    QString menuCommand;  // bbcx_cgbb_spcgmxb
    int columnCount = 16;

    // condition bar, in its order
    QVector<Element> bar;
    QStringList typeTexts;     // "采购进货", "采购退货": djlx 0 and 1
    QString typeCombo = QStringLiteral("cbodjlx");  // the type combo's name and label
    QString typeLabel = QStringLiteral("单据类型：");
    bool allTypeLast = false;  // "全部" after the type texts (selected there)
    bool warehouseFirst = false;  // the warehouse list stands before the type list
    ChoiceSpec choice;         // the partner, employee or goods element of the bar
    // Buttons left to right (objectNames of cmdcx, cmddy, cmdsz, cmddj, cmddc, cmdtc).
    QStringList buttons;
    // The control that holds the first tab stop, the chain running on from it in the window's
    // reading order; empty: the bar's first control.
    QString firstStop;
    // Controls disabled while a query runs.
    QStringList busyDisabled;
    // The grid's height is the window's outer height less the bar's height less this margin.
    int resizeMargin = 600;
    QString warehouseCombo = QStringLiteral("cbockmc");  // objectName of the warehouse list
    QString warehouseLabel = QStringLiteral("仓库名称：");
    // The second warehouse list (ToWarehouse): its name and label.
    QString toWarehouseCombo = QStringLiteral("cboshck");
    QString toWarehouseLabel = QStringLiteral("收货仓库：");
    // "One" chosen without a pick: the grid is cut to its header row before the query stops.
    bool clearBeforeChoiceCheck = false;

    // statement: "{conditions}" stands where the active named conditions go; the period's two
    // dates are bound first.
    QString sql;
    QVector<NamedCondition> conditions;
    QString signField = QStringLiteral("djlx");
    QVector<ColumnSpec> columns;
    // Fields of `columns` that `sql` does not give, looked up by id.
    QVector<Lookup> lookups;
    // Cells the columns table does not make: false for keys it leaves alone.
    std::function<bool(const ReportRecord&, const QString& key, QString* text)> compute;
    std::optional<Grouping> grouping;
    FailurePolicy failure = FailurePolicy::KeepRows;
    // A report whose rows are not one grid row per record (two rows per record, computed
    // totals): fills the grid itself on the run's connection, inside its read transaction, in
    // place of `sql`, `columns` and `grouping` (the grid comes cut back to its header row),
    // with the run's decimal places; returns the statements it ran and throws db::DbError
    // when one fails.
    std::function<int(db::Connection&, const Conditions&, const Decimals&, ui::GridModel&)> fill;
    // After the rows (not after a failure): further work on the filled grid.
    std::function<void(ui::GridModel&, const Conditions&)> finish;

    // designed places
    Layout layout;

    // grid
    QStringList mergedKeys;  // merged columns, in order
    QString mergeWithin;     // key whose change ends every merged run (one document), or empty
    QStringList mergedByText;  // merged keys whose cells merge by their text alone (over
                               // documents and over subtotal rows)
    QStringList boldKeys;    // columns set bold over the data rows after a fill
    bool headerSort = false;
    bool renumberAfterSort = true;  // with headerSort: column 0 renumbered after a sort

    // printing: element id -> text; "{warehouse}", "{towarehouse}", "{type}", "{partner}",
    // "{employee}", "{goods}", "{department}" and "{period}" take the conditions of the rows on the grid.
    QVector<QPair<QString, QString>> printTexts;

    // drill-down (DjDrillDown): the id column's key and, per type text, the document kind code;
    // a grid without a djlx column opens the kind listed for the empty text.
    QString idKey;
    QVector<QPair<QString, QString>> drill;  // "采购进货" -> "cgrk"
};

}  // namespace reports
