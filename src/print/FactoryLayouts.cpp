/*
 * Turns JSON column layouts into GridSet rows for a new database. Each file passes through two
 * stages: parseFactoryLayout checks the whole text and builds a FactoryLayout in memory, then
 * insertFactoryLayout writes one row per column, so a malformed file adds no rows of its own. The
 * loader repeats this file by file and, for windows marked as printing, calls the print inserter
 * after the grid rows are in place. Faults leave as db::DbError and stop the loop; nothing here
 * takes back the rows of files handled earlier.
 */
#include "print/FactoryLayouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "print/FactoryPrint.h"

namespace print {

namespace {

// A Qt resource path: QDir and QFile read it like a folder, so the loader needs no separate branch
// for bundled files.
const QString kLayoutDir = QStringLiteral(":/resources/layouts");

// Must go on throwing: callers use what they have checked straight after it, and alignment() ends
// in this call without a return value.
[[noreturn]] void fault(const QString& form, const QString& what) {
    throw db::DbError(QStringLiteral("表格布局 %1: %2").arg(form, what));
}

// Rejects keys outside the allowed list. Without this a misspelt optional key would pass
// unnoticed, because flag() and alignment() read an absent key as its default.
void checkKeys(const QString& form, const QString& where, const QJsonObject& o,
               const QStringList& allowed) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!allowed.contains(it.key())) fault(form, where + QStringLiteral(" 未知项 ") + it.key());
}

// Trimming serves only the emptiness test; the text comes back with its surrounding blanks. A
// missing key, a non-string and a text of blanks all end in the same fault.
QString requiredText(const QString& form, const QString& where, const QJsonObject& o,
                     const QString& name) {
    const QJsonValue v = o.value(name);
    if (!v.isString() || v.toString().trimmed().isEmpty())
        fault(form, where + QStringLiteral(" 缺少 ") + name);
    return v.toString();
}

// Only an absent key takes the fallback. An explicit null counts as present and is a fault, as are
// 0 and 1 in place of false and true.
bool flag(const QString& form, const QString& where, const QJsonObject& o, const QString& name,
          bool fallback) {
    const QJsonValue v = o.value(name);
    if (v.isUndefined()) return fallback;
    if (!v.isBool()) fault(form, where + QStringLiteral(" ") + name + QStringLiteral(" 应为 true/false"));
    return v.toBool();
}

// A missing key is a fault here too, since an undefined value is not a number; an optional width
// has to be tested with contains() first. Zero is accepted.
double width(const QString& form, const QString& where, const QJsonObject& o, const QString& name) {
    const QJsonValue v = o.value(name);
    if (!v.isDouble() || v.toDouble() < 0)
        fault(form, where + QStringLiteral(" ") + name + QStringLiteral(" 应为不小于 0 的数"));
    return v.toDouble();
}

// Gives the GridSet code, with left (1) when the key is absent. A value that is not a string reads
// as empty text, matches no name and so reaches the fault.
int alignment(const QString& form, const QString& where, const QJsonObject& o) {
    const QJsonValue v = o.value(QStringLiteral("align"));
    if (v.isUndefined()) return 1;
    const QString t = v.toString();
    if (t == QLatin1String("center")) return 0;
    if (t == QLatin1String("left")) return 1;
    if (t == QLatin1String("right")) return 2;
    fault(form, where + QStringLiteral(" align 应为 left/center/right"));
}

}  // namespace

FactoryLayout parseFactoryLayout(const QString& formName, const QByteArray& json) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // fromJson returns a null document when the text cannot be parsed, and err then holds the
    // reason.
    if (doc.isNull()) fault(formName, err.errorString());
    if (!doc.isObject()) fault(formName, QStringLiteral("应为对象"));
    const QJsonObject top = doc.object();
    checkKeys(formName, QString(), top, {QStringLiteral("prints"), QStringLiteral("grids")});

    FactoryLayout layout;
    layout.formName = formName;
    layout.prints = flag(formName, QString(), top, QStringLiteral("prints"), false);
    const QJsonValue grids = top.value(QStringLiteral("grids"));
    if (!grids.isArray() || grids.toArray().isEmpty()) fault(formName, QStringLiteral("缺少 grids"));

    // Names are compared in lower case, so "Grid1" and "grid1" in one window count as duplicates;
    // the layout keeps the spelling of the file.
    QSet<QString> gridNames;
    for (const QJsonValue& gv : grids.toArray()) {
        if (!gv.isObject()) fault(formName, QStringLiteral("grids 的项应为对象"));
        const QJsonObject g = gv.toObject();
        checkKeys(formName, QStringLiteral("grid"), g, {QStringLiteral("name"), QStringLiteral("columns")});
        FactoryGrid grid;
        grid.name = requiredText(formName, QStringLiteral("grid"), g, QStringLiteral("name"));
        if (gridNames.contains(grid.name.toLower()))
            fault(formName, QStringLiteral("表格重复 ") + grid.name);
        gridNames.insert(grid.name.toLower());

        const QJsonValue cols = g.value(QStringLiteral("columns"));
        if (!cols.isArray() || cols.toArray().isEmpty())
            fault(formName, grid.name + QStringLiteral(" 缺少 columns"));
        QSet<QString> keys;
        int index = 0;
        for (const QJsonValue& cv : cols.toArray()) {
            // Counts from 0, so the column number in a message equals the Cols value
            // insertFactoryLayout would store for that column.
            const QString where = QStringLiteral("%1 第 %2 列").arg(grid.name).arg(index++);
            if (!cv.isObject()) fault(formName, where + QStringLiteral(" 应为对象"));
            const QJsonObject o = cv.toObject();
            checkKeys(formName, where, o,
                      {QStringLiteral("key"), QStringLiteral("caption"), QStringLiteral("field"),
                       QStringLiteral("width"), QStringLiteral("align"), QStringLiteral("visible"),
                       QStringLiteral("shown"), QStringLiteral("print"),
                       QStringLiteral("printWidth")});
            FactoryColumn c;
            c.key = requiredText(formName, where, o, QStringLiteral("key"));
            if (keys.contains(c.key.toLower())) fault(formName, where + QStringLiteral(" 列标志重复 ") + c.key);
            keys.insert(c.key.toLower());
            c.caption = requiredText(formName, where, o, QStringLiteral("caption"));
            const QJsonValue field = o.value(QStringLiteral("field"));
            // The key may be left out, which leaves the field empty and is later stored as NULL;
            // an explicit null is a fault.
            if (!field.isUndefined() && !field.isString())
                fault(formName, where + QStringLiteral(" field 应为文字"));
            c.field = field.toString();
            // The fraction is cut off: 1200.7 is kept as 1200.
            c.widthTwips = int(width(formName, where, o, QStringLiteral("width")));
            c.alignment = alignment(formName, where, o);
            c.visible = flag(formName, where, o, QStringLiteral("visible"), true);
            c.shown = flag(formName, where, o, QStringLiteral("shown"), true);
            // Needs visible and shown to be read already: without a "print" key a column prints
            // only if both are true, while an explicit "print": true prints a hidden column as
            // well.
            c.print = flag(formName, where, o, QStringLiteral("print"), c.visible && c.shown);
            // A given print width keeps its fraction; otherwise the grid width is taken over after
            // its fraction was cut, 1200 in the example of 1200.7.
            c.printWidth = o.contains(QStringLiteral("printWidth"))
                               ? width(formName, where, o, QStringLiteral("printWidth"))
                               : c.widthTwips;
            grid.columns.append(c);
        }
        layout.grids.append(grid);
    }
    return layout;
}

void insertFactoryLayout(db::Connection& c, const FactoryLayout& layout) {
    // Checked before the first insert, so a window that already has rows is refused without a
    // change to them.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM GridSet WHERE FormName = ?"),
                 {layout.formName}).toInt() > 0)
        fault(layout.formName, QStringLiteral("已有表格布局"));
    // The 19 values are bound by position. The _sys columns at the end follow another order than
    // the current ones (width before alignment, for instance), so a change here must be matched in
    // the parameter list below.
    const QString sql = QStringLiteral(
        "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, Alignment, "
        "Visible, Vis, ColWidth, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, "
        "Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const FactoryGrid& g : layout.grids) {
        for (int i = 0; i < g.columns.size(); ++i) {
            const FactoryColumn& col = g.columns[i];
            const int vis = col.shown ? 1 : 0;
            const int print = col.print ? 1 : 0;
            // The caption goes to ColName and the key to ColsSign. Position, caption, widths,
            // alignment, Vis and PrintSign are bound twice, as current value and factory copy;
            // Visible has no copy.
            c.exec(sql, {layout.formName, g.name, i, col.caption, col.key,
                         col.field.isEmpty() ? QVariant() : QVariant(col.field), col.alignment,
                         col.visible ? 1 : 0, vis, col.widthTwips, print, col.printWidth, i,
                         col.caption, col.widthTwips, col.alignment, vis, col.printWidth, print});
        }
    }
}

QStringList loadFactoryLayoutsFrom(db::Connection& c, const QString& dir,
                                   const PrintRowsInserter& printRows) {
    // Sorting by name fixes the order of inserting. A folder that does not exist gives an empty
    // list, hence an empty result and no error.
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files,
                                                  QDir::Name);
    QStringList loaded;
    for (const QString& name : files) {
        // The window name comes from the file name alone, with only the last suffix removed:
        // "a.b.json" belongs to window "a.b".
        const QString form = QFileInfo(name).completeBaseName();
        QFile f(dir + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly)) fault(form, QStringLiteral("无法读取 ") + name);
        const FactoryLayout layout = parseFactoryLayout(form, f.readAll());
        insertFactoryLayout(c, layout);
        // Has to follow insertFactoryLayout: the factory print rows query GridSet for an amount
        // column to decide which elements are hidden. An empty printRows function skips this step.
        if (layout.prints && printRows) printRows(c, form);
        loaded << form;
    }
    return loaded;
}

void loadFactoryLayouts(db::Connection& c) {
    loadFactoryLayoutsFrom(c, kLayoutDir, [](db::Connection& conn, const QString& form) {
        insertFactoryPrintRows(conn, form);
    });
    // The page settings of the assembly document's own printed form.
    insertFactoryReportRow(c, QStringLiteral("rpt_spczd"));
}

void registerGridSetModule() { db::registerFactoryLoader(&loadFactoryLayouts); }

}  // namespace print
