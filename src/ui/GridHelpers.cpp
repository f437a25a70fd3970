#include "ui/GridHelpers.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "core/Session.h"
#include "db/Cursor.h"
#include "db/ExecSql.h"
#include "db/Numbering.h"
#include "db/Recordset.h"
#include "ui/Grid.h"
#include "ui/GridModel.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace ui {

void InitGridStyle(Grid& grid, int rows, int cols) {
    grid.gridModel()->setCols(cols);
    grid.gridModel()->setRows(rows);
    QPalette pal = grid.palette();
    pal.setColor(QPalette::AlternateBase, QColor(230, 240, 230));
    grid.setPalette(pal);
    grid.setAlternatingRowColors(true);
    grid.setEditable(false);
    grid.setHeaderSort(true);
}

void NumberGridRows(GridModel& m) {
    if (m.cols() < 1 || m.rows() < 2) return;
    const bool was = m.redraw();
    m.setRedraw(false);
    // Each number written into one buffer and stored from there: no string a row.
    char16_t digits[12];
    constexpr int kEnd = int(std::size(digits));
    for (int r = 1; r < m.rows(); ++r) {
        int n = 0;
        for (int v = r; v > 0; v /= 10) digits[kEnd - ++n] = char16_t(u'0' + v % 10);
        m.setText(r, 0, QStringView(digits + kEnd - n, n));
    }
    m.setRedraw(was);
}

void NumberGridRows(Grid& grid) {
    if (grid.gridModel()->cols() < 1 || grid.gridModel()->rows() < 2) return;
    const bool was = grid.redraw();
    grid.setRedraw(false);
    NumberGridRows(*grid.gridModel());
    grid.setRedraw(was);
}

double SumGridCol(const Grid& grid, int col) {
    double sum = 0;
    for (int r = 1; r < grid.gridModel()->rows(); ++r)
        if (grid.gridModel()->isDataRow(r) && grid.gridModel()->isNumber(r, col))
            sum += grid.gridModel()->number(r, col);
    return sum;
}

void MergeGridCol(const QString& formName, Grid& grid, const QString& gridName,
                  const QString& key) {
    const auto rs = db::ExecSql(session::yearDbPath(),
        QStringLiteral("SELECT ColName FROM GridSet WHERE FormName = ? AND GridName = ? "
                       "AND ColsSign = ?"),
        {formName, gridName, key});
    if (!rs || rs->recordCount() == 0) return;
    const QVariant caption = rs->value(0);
    if (caption.isNull()) return;
    const QString text = caption.toString();
    for (int c = 0; c < grid.gridModel()->cols(); ++c)
        if (grid.gridModel()->text(0, c) == text) grid.gridModel()->setMergeCol(c, true);
}

namespace {
// A double with 15 significant digits, written into `out` (room for 32); where it ends.
char* realDigits(double d, char* out) {
    return std::to_chars(out, out + 32, d, std::chars_format::general, 15).ptr;
}

// A double with 15 significant digits.
QString realText(double d) {
    char buf[32];
    return QString::fromLatin1(buf, int(realDigits(d, buf) - buf));
}

// A value as its text; doubles with 15 significant digits.
QString valueText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return realText(v.toDouble());
    return v.toString();
}

constexpr int kProgressRows = 4096;  // rows between two calls of options.progress

// A grid column filled from a field.
struct Plan {
    int col;
    QString key;
    int field;     // -1: no field
    int decimals;  // -1: as text
    NumberTexts numbers{std::max(decimals, 0)};  // equal values share one text
};

// The columns to fill: those with a key (among options.keys, when given) whose field `fieldOf`
// finds (-1: none), or all of them when a computing asks for every key.
template <class FieldOf>
std::vector<Plan> fillPlan(const Grid& grid, const FillByColKeyOptions& options, FieldOf&& fieldOf,
                           bool computed) {
    std::vector<Plan> plan;
    for (int c = 0; c < grid.gridModel()->cols(); ++c) {
        const QString key = grid.gridModel()->colKey(c);
        if (key.isEmpty()) continue;
        if (!options.keys.isEmpty() && !options.keys.contains(key)) continue;
        const int field = fieldOf(options.fields.value(key, key));
        if (field < 0 && !computed) continue;
        plan.push_back({c, key, field, options.decimals.value(key, -1)});
    }
    return plan;
}

}  // namespace

int FillByColKey(Grid& grid, db::Recordset& rs, const FillByColKeyOptions& options) {
    const int n = rs.recordCount();
    if (n == 0) return 0;
    std::vector<Plan> plan = fillPlan(grid, options, [&rs](const QString& f) { return rs.fieldIndex(f); },
                                      bool(options.compute));

    const bool was = grid.redraw();
    grid.setRedraw(false);
    const int first = grid.gridModel()->rows();
    grid.gridModel()->appendRows(n);

    // The texts of each planned column, handed to the model whole.
    std::vector<QVector<QString>> texts(plan.size());
    std::vector<QString*> cells(plan.size());
    for (size_t k = 0; k < plan.size(); ++k) {
        texts[k].resize(n);
        cells[k] = texts[k].data();
    }
    // The text of a stored value into `out`; Null and no field leave it empty.
    auto storedText = [&rs](Plan& p, int i, QString& out) {
        if (p.field < 0) return;
        const QVariant& v = rs.cell(i, p.field);
        if (v.isNull()) return;
        if (v.typeId() == QMetaType::QString && p.decimals < 0) {
            // Text as stored: shared, not copied.
            out = *static_cast<const QString*>(v.constData());
            return;
        }
        if (p.decimals >= 0) {
            bool ok = v.typeId() == QMetaType::Double;
            const double d = ok ? *static_cast<const double*>(v.constData()) : v.toDouble(&ok);
            if (ok) {
                out = p.numbers.text(d);
                return;
            }
        }
        out = valueText(v);
    };
    if (options.compute) {
        // Row by row: the computing sees the records, and is asked for the keys, in order.
        QString computed;
        for (int i = 0; i < n; ++i) {
            if (options.progress && i % kProgressRows == 0) options.progress();
            rs.moveTo(i);
            for (size_t k = 0; k < plan.size(); ++k) {
                QString& out = cells[k][i];
                if (options.compute(rs, plan[k].key, &computed)) out = computed;
                else storedText(plan[k], i, out);
            }
        }
    } else {
        // Column by column through blocks of rows small enough to stay in the cache.
        constexpr int kBlock = 32;
        for (int i0 = 0; i0 < n; i0 += kBlock) {
            if (options.progress && i0 % kProgressRows == 0) options.progress();
            const int i1 = std::min(n, i0 + kBlock);
            for (size_t k = 0; k < plan.size(); ++k)
                for (int i = i0; i < i1; ++i) storedText(plan[k], i, cells[k][i]);
        }
    }
    GridModel& model = *grid.gridModel();
    for (size_t k = 0; k < plan.size(); ++k) model.setColumnTexts(plan[k].col, first, std::move(texts[k]));
    rs.moveFirst();
    grid.setRedraw(was);
    return n;
}

int FillByColKey(Grid& grid, db::Cursor& cur, const FillByColKeyOptions& options) {
    std::vector<Plan> plan =
        fillPlan(grid, options, [&cur](const QString& f) { return cur.findColumn(f).value_or(-1); }, false);
    GridModel& model = *grid.gridModel();
    // A number's text is kept once in the grid for the cells that show it; values are written
    // without a string of their own.
    std::vector<KeptTexts<GridModel>> numbers;
    numbers.reserve(plan.size());
    for (const Plan& p : plan) numbers.emplace_back(model, std::max(p.decimals, 0));
    char digits[32];
    const auto ascii = [&](const char* end) { return QByteArrayView(digits, end - digits); };
    const bool was = grid.redraw();
    grid.setRedraw(false);
    const int first = model.rows();
    int r = first;
    // Rows are added in chunks and cut to those used at the end, also when a step fails.
    const auto cut = [&] {
        model.setRows(r);
        grid.setRedraw(was);
    };
    try {
        while (cur.next()) {
            if (options.progress && (r - first) % kProgressRows == 0) options.progress();
            if (r >= model.rows()) model.appendRows(std::max(1024, model.rows() / 2));
            for (size_t k = 0; k < plan.size(); ++k) {
                const Plan& p = plan[k];
                const int f = p.field;
                switch (cur.type(f)) {
                case db::ValueType::Null: break;
                case db::ValueType::Text:
                    if (p.decimals >= 0) {
                        bool ok = false;
                        const double d = cur.text(f).toDouble(&ok);
                        if (ok) {
                            model.setKeptText(r, p.col, numbers[k].number(d));
                            break;
                        }
                    }
                    // Text as stored.
                    model.setTextUtf8(r, p.col, cur.utf8(f));
                    break;
                case db::ValueType::Real:
                    if (p.decimals >= 0) model.setKeptText(r, p.col, numbers[k].number(cur.real(f)));
                    else model.setTextUtf8(r, p.col, ascii(realDigits(cur.real(f), digits)));
                    break;
                case db::ValueType::Integer:
                    if (p.decimals >= 0) model.setKeptText(r, p.col, numbers[k].number(double(cur.int64(f))));
                    else model.setTextUtf8(r, p.col, ascii(std::to_chars(digits, digits + sizeof digits, cur.int64(f)).ptr));
                    break;
                case db::ValueType::Blob: model.setTextUtf8(r, p.col, cur.utf8(f)); break;
                }
            }
            ++r;
        }
    } catch (...) {
        cut();
        throw;
    }
    cut();
    return r - first;
}

void FillComboDistinct(QComboBox& combo, const QString& column, const QString& table) {
    combo.clear();
    if (!db::isIdentifier(column) || !db::isIdentifier(table)) return;
    auto rs = db::ExecSql(session::yearDbPath(),
                          QStringLiteral("select distinct %1 from %2 where length(%1)>0  "
                                               "order by %1")
                                    .arg(column, table));
    if (!rs || rs->recordCount() == 0) return;
    for (int i = 0; i < rs->recordCount(); ++i) {
        rs->moveTo(i);
        combo.addItem(rs->value(0).toString().trimmed());
    }
}

}  // namespace ui
