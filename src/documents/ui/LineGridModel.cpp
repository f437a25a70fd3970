/*
 * Keeps a document's lines as rows and turns them into cell text on request, looked up by column
 * key. Numbers are rounded once, as a line is appended or replaced, so cells, totals and the lines
 * handed back all rest on the same values. Row numbers are stored text that appending, removing
 * and reordering leave alone, so renumber() has to follow them.
 */
#include "documents/ui/LineGridModel.h"

#include "ui/NumberFormat.h"

namespace documents {

int LineGridModel::columnOf(const QString& key) const {
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].key == key) return c;
    return -1;
}

// Works on a copy, so the caller's line keeps its full precision. The unit price takes the
// amount's decimals, not the quantity's.
LineRow LineGridModel::shown(const DocLine& line, double je) const {
    LineRow r{line, roundShown(je, m_jeDecimals), QString()};
    r.line.sl = roundShown(line.sl, m_slDecimals);
    r.line.dj = roundShown(line.dj, m_jeDecimals);
    r.line.zmsl = roundShown(line.zmsl, m_slDecimals);
    r.line.pdsl = roundShown(line.pdsl, m_slDecimals);
    return r;
}

int LineGridModel::appendLine(const DocLine& line, double je) {
    m_rows.append(shown(line, je));
    return lineCount() - 1;
}

void LineGridModel::replaceLine(int i, const DocLine& line, double je) {
    if (i < 0 || i >= lineCount()) return;
    // shown() returns a row with an empty number, so the old one is carried across the overwrite.
    const QString number = m_rows[i].number;
    m_rows[i] = shown(line, je);
    m_rows[i].number = number;
}

void LineGridModel::removeLine(int i) {
    if (i < 0 || i >= lineCount()) return;
    m_rows.removeAt(i);
    // With five rows and current 4, removing a row gives 3; removing the only row gives -1, which
    // means none.
    if (m_current >= lineCount()) m_current = lineCount() - 1;
}

void LineGridModel::clear() {
    m_rows.clear();
    m_current = -1;
}

// The order must name each old position once. Rows are gathered in a separate list, so a wrong
// length or an out-of-range position leaves the model as it was.
void LineGridModel::reorder(const QVector<int>& order) {
    if (order.size() != m_rows.size()) return;
    QVector<LineRow> next;
    next.reserve(m_rows.size());
    for (int old : order) {
        if (old < 0 || old >= m_rows.size()) return;
        next.append(m_rows[old]);
    }
    // The current mark follows its line: with order {2, 0, 1}, current 0 becomes 1.
    if (m_current >= 0) m_current = int(order.indexOf(m_current));
    m_rows = std::move(next);
}

void LineGridModel::renumber() {
    for (int i = 0; i < m_rows.size(); ++i) m_rows[i].number = QString::number(i + 1);
}

// Returns the rounded numbers; the amount and row number stay behind.
QVector<DocLine> LineGridModel::lines() const {
    QVector<DocLine> out;
    out.reserve(m_rows.size());
    for (const LineRow& r : m_rows) out.append(r.line);
    return out;
}

QString LineGridModel::keyText(int i, const QString& key) const {
    if (i < 0 || i >= lineCount()) return {};
    const LineRow& r = m_rows[i];
    const DocLine& l = r.line;
    if (key == QLatin1String("spid")) return l.spid ? QString::number(*l.spid) : QString();
    if (key == QLatin1String("spbh")) return l.spbh;
    if (key == QLatin1String("spmc")) return l.spmc;
    if (key == QLatin1String("ggxh")) return l.ggxh;
    if (key == QLatin1String("spdw")) return l.spdw;
    if (key == QLatin1String("bz")) return l.bz;
    // A number stored as Null shows an empty cell, and so does what is computed from it.
    const auto null = [&l](unsigned flags) { return (l.nulls & flags) != 0; };
    if (key == QLatin1String("sl")) return null(DocLine::SlNull) ? QString() : ::ui::formatNumber(l.sl, m_slDecimals);
    if (key == QLatin1String("dj")) return null(DocLine::DjNull) ? QString() : ::ui::formatNumber(l.dj, m_jeDecimals);
    // The amount comes from the numbers the line's kind stores, and only those can be marked.
    if (key == QLatin1String("je")) return l.nulls ? QString() : ::ui::formatNumber(r.je, m_jeDecimals);
    if (key == QLatin1String("zmsl")) return null(DocLine::ZmslNull) ? QString() : ::ui::formatNumber(l.zmsl, m_slDecimals);
    if (key == QLatin1String("pdsl")) return null(DocLine::PdslNull) ? QString() : ::ui::formatNumber(l.pdsl, m_slDecimals);
    // Counted minus book, so book 10 and counted 8 give -2. Rounding again drops the binary
    // residue a subtraction can leave, as in 0.3 - 0.1.
    if (key == QLatin1String("yksl"))
        return null(DocLine::ZmslNull | DocLine::PdslNull)
                   ? QString() : ::ui::formatNumber(roundShown(l.pdsl - l.zmsl, m_slDecimals), m_slDecimals);
    return {};
}

QString LineGridModel::cellText(int i, int col) const {
    if (i < 0 || i >= lineCount() || col < 0 || col >= columnCount()) return {};
    if (col == 0) return m_rows[i].number;
    return keyText(i, m_columns[col].key);
}

// Adds the rounded amounts: at two decimals, three lines of 1.004 total 3.00, not 3.01. No rows
// give 0, not nothing.
std::optional<double> LineGridModel::total() const {
    if (columnOf(QStringLiteral("je")) < 0) return std::nullopt;
    double sum = 0;
    for (const LineRow& r : m_rows) sum += r.je;
    return sum;
}

// Reads the number back from the cell text, so an empty or non-numeric cell counts as 0.
double LineGridModel::sourceNumber(int row, int col) const {
    return ::ui::parseNumber(cellText(row, col)).value_or(0.0);
}

}  // namespace documents
