#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

#include "ui/KeyedSlots.h"

// Numbers as the grids and fields show them: "#,##0." followed by the decimal places.
// Rounding is half away from zero on the value's 15-significant-digit decimal form, so
// 2.675 at two places shows "2.68" and -0.125 shows "-0.13". A value that rounds to zero
// shows without a minus sign.
namespace ui {

// Thousands separators, at least one digit before the point, exactly `decimals` places;
// with 0 places the point stays: 1234 -> "1,234.", 1234.5 at 2 -> "1,234.50".
// Negative places count as 0. Non-finite values give an empty text.
QString formatNumber(double v, int decimals);
// formatNumber's text written into `out` (room for kNumberChars); its length.
constexpr int kNumberChars = 560;
int formatNumberTo(double v, int decimals, char16_t* out);
// formatNumber with the session's amount places (session::JeDecimals): prices and amounts.
QString formatAmount(double v);
// formatNumber with the session's quantity places (session::SlDecimals).
QString formatQuantity(double v);
// The same rounding without separators and without a trailing point: 1234.5 at 2 -> "1234.50",
// at 0 -> "1235".
QString formatFixed(double v, int decimals);
// The pattern text of `decimals` places: "#,##0." at 0, "#,##0.00" at 2.
QString formatPattern(int decimals);

// The places of a text exactly as formatNumber writes it: an optional minus (never before a
// zero), the digits grouped by three with separators and without a leading zero, the point and
// the places, at most 15 significant digits; "1,234.50" -> 2, "9." -> 0. A spreadsheet that
// shows the text's value in formatPattern(places) shows the same text. Nothing for any other
// text: "0012", "1234.50", "1.5E+3", " 1.", "-0.00".
std::optional<int> patternPlaces(QStringView text);

// Reads a number as shown or typed: surrounding blanks, an optional sign, digits with
// thousands separators between them before the point ("1,234.50", "1,234.", "-1,234.50"),
// or plain digits with an optional exponent ("1.5E+3"). Returns nothing for any other text.
std::optional<double> parseNumber(QStringView text);

// formatNumber at fixed places for a fill of many cells: values repeat down a column, and a
// look-up costs less than the formatting, and equal texts share one string. The text is valid
// until the next call.
class NumberTexts {
public:
    explicit NumberTexts(int decimals) : m_decimals(decimals) {}
    const QString& text(double v) {
        return m_texts.get(keyOf(v), [&] { return formatNumber(v, m_decimals); });
    }

private:
    int m_decimals;
    KeyedSlots<QString> m_texts;
};

}  // namespace ui
