/*
 * Computes line amounts and set totals, rounding through the displayed text so that calculated
 * values agree with those shown.
 */
#include "documents/engine/Document.h"

#include "documents/engine/DjKind.h"
#include "ui/NumberFormat.h"

namespace documents {

double roundShown(double v, int decimals) {
    return ui::parseNumber(ui::formatFixed(v, decimals)).value_or(0.0);
}

double lineAmount(double sl, double dj, int amountDecimals) {
    return roundShown(sl * dj, amountDecimals);
}

double lineAmount(const LineSetSpec& set, const DocLine& l, int amountDecimals) {
    if (!set.hasPrice()) return 0.0;
    // A count is valued by its difference: 8 counted against 10 booked at price 5 gives -10.
    const bool count = set.storedColumns.contains(QStringLiteral("pdsl"));
    return lineAmount(count ? l.pdsl - l.zmsl : l.sl, l.dj, amountDecimals);
}

double setTotal(const LineSetSpec& set, const QVector<DocLine>& lines, int amountDecimals) {
    double sum = 0;
    // Sums rounded amounts: three lines of 0.333 at two places total 0.99, not 1.00.
    for (const DocLine& l : lines) sum += lineAmount(set, l, amountDecimals);
    return roundShown(sum, amountDecimals);
}

}  // namespace documents
