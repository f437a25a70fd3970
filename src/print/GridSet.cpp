/*
 * Reads, changes and applies the stored column layout of a grid, held in the table GridSet under a
 * form and a grid name. readLayout() turns the rows into typed values in which a missing number
 * stays distinct from 0, and layoutColumns() lays them over the grid's own columns by position;
 * loadGridSetColumns() joins the two and falls back to the given columns when the database cannot
 * be read. The writing functions touch only rows whose Visible flag is set, and mostly keep a
 * stored value where no new one is given.
 */
#include "print/GridSet.h"

#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"

namespace print {

namespace {

// Null, text that is no number, infinity and NaN all come out as missing, so the converters below
// have one case to handle.
std::optional<double> toNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<int> toInt(const QVariant& v) {
    const auto d = toNumber(v);
    if (!d) return std::nullopt;
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes
    // -3.
    return int(std::lround(*d));
}

std::optional<bool> toBool(const QVariant& v) {
    const auto d = toNumber(v);
    if (!d) return std::nullopt;
    // Both -1 and 1 count as true. A missing number stays missing, so each caller picks its own
    // default.
    return *d != 0;
}

// Its two placeholders are bound after those of the statement before it and ahead of those of
// conditions added behind it.
const QString kWhere = QStringLiteral(" WHERE FormName = ? AND GridName = ?");

}  // namespace

GridSetRows readLayout(db::Connection& c, const QString& form, const QString& grid) {
    db::Recordset rs = c.query(QStringLiteral("SELECT * FROM GridSet") + kWhere +
                                   QStringLiteral(" ORDER BY Cols"),
                               {form, grid});
    GridSetRows out;
    out.reserve(rs.recordCount());
    // Left before the fields are looked up, so a column absent from the table raises an error only
    // when there are rows to read.
    if (rs.recordCount() == 0) return out;
    // Fields found by name once, read by index on every row.
    const auto field = [&](const char* name) {
        const int i = rs.fieldIndex(QLatin1String(name));
        if (i < 0) throw db::DbError(QStringLiteral("字段不存在: ") + QLatin1String(name));
        return i;
    };
    const int fCols = field("Cols"), fColName = field("ColName"), fColsSign = field("ColsSign"),
              fFieldName = field("FieldName"), fAlignment = field("Alignment"), fVisible = field("Visible"),
              fVis = field("Vis"), fColWidth = field("ColWidth"), fPrintSign = field("PrintSign"),
              fPrintWidth = field("PrintWidth"), fColsSys = field("cols_sys"), fColNameSys = field("ColName_Sys"),
              fWidthSys = field("Width_Sys"), fAlignmentSys = field("Alignment_Sys"), fVisSys = field("Vis_Sys"),
              fPrintWidthSys = field("PrintWidth_Sys"), fPrintSignSys = field("PrintSign_Sys");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        GridSetRow r;
        r.cols = toInt(rs.value(fCols));
        r.colName = rs.value(fColName).toString();
        r.colsSign = rs.value(fColsSign).toString();
        r.fieldName = rs.value(fFieldName).toString();
        r.alignment = toInt(rs.value(fAlignment));
        // A null here or in PrintSign counts as false, while Vis and the factory flags stay
        // missing when they are null.
        r.visible = toBool(rs.value(fVisible)).value_or(false);
        r.vis = toBool(rs.value(fVis));
        r.colWidth = toInt(rs.value(fColWidth));
        r.printSign = toBool(rs.value(fPrintSign)).value_or(false);
        r.printWidth = toNumber(rs.value(fPrintWidth));
        r.colsSys = toInt(rs.value(fColsSys));
        r.colNameSys = rs.value(fColNameSys).toString();
        r.widthSys = toInt(rs.value(fWidthSys));
        r.alignmentSys = toInt(rs.value(fAlignmentSys));
        r.visSys = toBool(rs.value(fVisSys));
        r.printWidthSys = toNumber(rs.value(fPrintWidthSys));
        r.printSignSys = toBool(rs.value(fPrintSignSys));
        out.append(r);
    }
    return out;
}

GridSetRows listedRows(const GridSetRows& all, bool factoryOrder) {
    GridSetRows out;
    for (const GridSetRow& r : all)
        if (r.visible && r.cols.value_or(0) > 0) out.append(r);
    // Rows without a factory position go last, and the stable sort keeps them in Cols order among
    // themselves: factory positions 2, none, 1 come out as 1, 2, none.
    if (factoryOrder)
        std::stable_sort(out.begin(), out.end(), [](const GridSetRow& a, const GridSetRow& b) {
            if (a.colsSys.has_value() != b.colsSys.has_value()) return a.colsSys.has_value();
            return a.colsSys.value_or(0) < b.colsSys.value_or(0);
        });
    return out;
}

// An edit without a position, name or alignment binds null, and COALESCE then keeps the stored
// value; a name of blanks counts as none. Width and Vis are always written. The result adds up the
// counts of the single updates, so an edit that matches no visible row adds nothing.
int saveLayout(db::Transaction& t, const QString& form, const QString& grid,
               const QVector<ColumnEdit>& edits) {
    const QString sql = QStringLiteral(
        "UPDATE GridSet SET Cols = COALESCE(?, Cols), ColName = COALESCE(?, ColName), "
        "ColWidth = ?, Alignment = COALESCE(?, Alignment), Vis = ?") +
        kWhere + QStringLiteral(" AND ColsSign = ? AND Visible <> 0");
    db::Connection& c = t.connection();
    int written = 0;
    for (const ColumnEdit& e : edits) {
        written += c.exec(sql, {e.cols ? QVariant(*e.cols) : QVariant(),
                                e.colName.trimmed().isEmpty() ? QVariant() : QVariant(e.colName),
                                e.colWidth,
                                e.alignment ? QVariant(*e.alignment) : QVariant(),
                                e.vis ? 1 : 0, form, grid, e.colsSign});
    }
    return written;
}

// Each column falls back to its current value where the factory one is null. Rows at position 0 or
// below are not reset here, though resetPrintLayout() includes them.
int resetLayout(db::Connection& c, const QString& form, const QString& grid) {
    return c.exec(QStringLiteral(
                      "UPDATE GridSet SET Cols = COALESCE(cols_sys, Cols), "
                      "ColName = COALESCE(ColName_Sys, ColName), ColWidth = COALESCE(Width_Sys, "
                      "ColWidth), Alignment = COALESCE(Alignment_Sys, Alignment), "
                      "Vis = COALESCE(Vis_Sys, Vis)") +
                      kWhere + QStringLiteral(" AND Visible <> 0 AND Cols > 0"),
                  {form, grid});
}

int resetPrintLayout(db::Connection& c, const QString& form, const QString& grid) {
    return c.exec(QStringLiteral("UPDATE GridSet SET PrintSign = COALESCE(PrintSign_Sys, "
                                 "PrintSign), PrintWidth = COALESCE(PrintWidth_Sys, PrintWidth)") +
                      kWhere + QStringLiteral(" AND Visible <> 0"),
                  {form, grid});
}

QString alignmentText(std::optional<int> code) {
    switch (code.value_or(-1)) {
    case AlignCentre: return QStringLiteral("居中对齐");
    case AlignLeft: return QStringLiteral("左对齐");
    case AlignRight: return QStringLiteral("右对齐");
    default: return QString();
    }
}

// The inverse of alignmentText(), matching the whole text exactly; any other text, an empty one
// included, gives no code.
std::optional<int> alignmentCode(const QString& text) {
    if (text == QStringLiteral("居中对齐")) return AlignCentre;
    if (text == QStringLiteral("左对齐")) return AlignLeft;
    if (text == QStringLiteral("右对齐")) return AlignRight;
    return std::nullopt;
}

// An unknown or missing code gives no alignment, on which layoutColumns() leaves the base column's
// own in place.
std::optional<Qt::Alignment> cellAlignment(std::optional<int> code) {
    switch (code.value_or(-1)) {
    case AlignCentre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case AlignLeft: return Qt::AlignLeft | Qt::AlignVCenter;
    case AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return std::nullopt;
    }
}

AppliedLayout layoutColumns(const GridSetRows& rows, const ui::GridColumns& base) {
    AppliedLayout out;
    out.columns = base;
    // Room for whichever is longer: 5 base columns and 8 rows give 8 columns, so Cols may run from
    // 0 to 7.
    const int n = std::max(int(base.size()), int(rows.size()));
    out.columns.resize(n);
    for (int i = 0; i < n; ++i) out.printFlags.append(QString());
    for (const GridSetRow& r : rows) {
        // The first unusable row ends the work: the columns set before it stay changed, applied
        // tells how many rows were used, and ok is not set.
        if (r.colName.isEmpty() || r.colsSign.isEmpty()) return out;
        if (!r.cols || *r.cols < 0 || *r.cols >= n) return out;
        // Only a shown column needs a width, since a hidden one gets 0 anyway.
        if (r.shown() && !r.colWidth) return out;
        ui::GridColumn& col = out.columns[*r.cols];
        col.caption = r.colName;
        col.key = r.colsSign;
        if (const auto a = cellAlignment(r.alignment)) col.alignment = *a;
        if (r.shown()) {
            col.hidden = false;
            col.widthTwips = std::max(0, *r.colWidth);
            // Hidden columns and those that no row names keep the empty flag, distinct from the
            // "0" of a shown column that is not printed.
            out.printFlags[*r.cols] = r.printSign ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            col.hidden = true;
            col.widthTwips = 0;
        }
        ++out.applied;
    }
    out.ok = true;
    return out;
}

AppliedLayout loadGridSetColumns(const QString& form, const QString& grid,
                                 const ui::GridColumns& base) {
    GridSetRows rows;
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        rows = readLayout(c, form, grid);
    } catch (const db::DbError&) {
        // An unreadable database gives the base columns without setting ok, whereas a grid with no
        // stored rows passes through layoutColumns() and sets it.
        AppliedLayout none;
        none.columns = base;
        return none;
    }
    return layoutColumns(rows, base);
}

// The first key that matches without regard to case wins; -1 means there is none.
int columnIndex(const ui::GridColumns& columns, const QString& key) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace print
