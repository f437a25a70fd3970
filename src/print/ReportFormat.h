#pragma once
#include <QString>

namespace print {

// The amount format of the printout: "#,##0." followed by `decimals` zeros, rounded half away
// from zero on the value's 15-significant-digit decimal form (1234.5 at 0 places: "1,235.").
QString formatAmount(double value, int decimals);

// The number a formatted amount shows (group separators allowed); 0 for no number.
double shownNumber(const QString& text);

// The amount in Chinese capital numerals.
QString amountInCapitals(double value);

}  // namespace print
