#include "ui/NumberFormat.h"

#include "core/Session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace ui {

namespace {

constexpr int kMaxDecimals = 30;

// Rounds |v| half away from zero at `decimals` places, working on its 15 significant digits.
// Writes the digits of |v| * 10^decimals as an integer text without leading zeros ("0" for
// zero) into `out` (room for 400 characters) and returns their number. No allocation: report
// grids format millions of cells.
int scaledDigits(double v, int decimals, char* out) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const char* e = std::find(buf, res.ptr, 'e');  // d.dddddddddddddde±xx
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), res.ptr, exponent);
    char digits[15];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    if (std::all_of(digits, digits + 15, [](char c) { return c == '0'; })) {
        out[0] = '0';
        return 1;
    }
    // digits[i] stands for 10^(exponent - i); keep those at 10^-decimals and above.
    const int keep = exponent + decimals + 1;
    if (keep <= 0) {
        out[0] = keep == 0 && digits[0] >= '5' ? '1' : '0';
        return 1;
    }
    int n = keep;
    if (keep >= 15) {
        std::memcpy(out, digits, 15);
        std::memset(out + 15, '0', keep - 15);
    } else {
        std::memcpy(out, digits, keep);
        if (digits[keep] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && out[i] == '9'; --i) out[i] = '0';
            if (i >= 0) {
                ++out[i];
            } else {
                std::memmove(out + 1, out, n);
                out[0] = '1';
                ++n;
            }
        }
    }
    int first = 0;
    while (first < n && out[first] == '0') ++first;
    if (first == n) {
        out[0] = '0';
        return 1;
    }
    std::memmove(out, out + first, n - first);
    return n - first;
}

// The same digits, found without writing out the 15 significant digits, where that gives the
// same: |v| * 10^decimals is an exact integer part away from any half by more than the 15
// digits' rounding and the product's error could move it. Returns -1 where it cannot tell.
int quickScaledDigits(double v, int decimals, char* out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals > 15) return -1;
    const double x = std::fabs(v) * kPow10[decimals];
    if (!(x < 4e15)) return -1;
    const double whole = std::floor(x);
    const double frac = x - whole;  // exact below 2^52
    if (std::fabs(frac - 0.5) <= x * 1e-14) return -1;
    quint64 n = quint64(whole) + (frac > 0.5 ? 1 : 0);
    char rev[24];
    int len = 0;
    do {
        rev[len++] = char('0' + n % 10);
        n /= 10;
    } while (n);
    for (int i = 0; i < len; ++i) out[i] = rev[len - 1 - i];
    return len;
}

// The text into `out` (room for kNumberChars); its length, 0 for a value that is not finite.
template <class Char>
int formatTo(double v, int decimals, bool grouped, Char* out) {
    if (!std::isfinite(v)) return 0;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    char digits[400];
    int n = quickScaledDigits(v, decimals, digits);
    if (n < 0) n = scaledDigits(v, decimals, digits);
    const bool negative = v < 0 && !(n == 1 && digits[0] == '0');
    if (n < decimals + 1) {  // leading zeros up to one digit before the point
        const int pad = decimals + 1 - n;
        std::memmove(digits + pad, digits, n);
        std::memset(digits, '0', pad);
        n = decimals + 1;
    }
    const int intLen = n - decimals;
    int o = 0;
    if (negative) out[o++] = '-';
    for (int i = 0; i < intLen; ++i) {
        if (grouped && i > 0 && (intLen - i) % 3 == 0) out[o++] = ',';
        out[o++] = digits[i];
    }
    if (grouped || decimals > 0) out[o++] = '.';
    for (int i = 0; i < decimals; ++i) out[o++] = digits[intLen + i];
    return o;
}

QString format(double v, int decimals, bool grouped) {
    char out[kNumberChars];
    return QString::fromLatin1(out, formatTo(v, decimals, grouped, out));
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString formatNumber(double v, int decimals) { return format(v, decimals, true); }

int formatNumberTo(double v, int decimals, char16_t* out) { return formatTo(v, decimals, true, out); }

QString formatAmount(double v) { return formatNumber(v, session::JeDecimals); }

QString formatQuantity(double v) { return formatNumber(v, session::SlDecimals); }

QString formatFixed(double v, int decimals) { return format(v, decimals, false); }

QString formatPattern(int decimals) {
    return QStringLiteral("#,##0.") + QString(std::clamp(decimals, 0, kMaxDecimals), u'0');
}

std::optional<int> patternPlaces(QStringView s) {
    const qsizetype point = s.indexOf(u'.');
    if (point < 0) return std::nullopt;
    const int places = int(s.size() - point - 1);
    // Exactly formatNumber's text of its own value.
    const std::optional<double> v = parseNumber(s);
    if (!v || formatNumber(*v, places) != s) return std::nullopt;
    // No more significant digits than a spreadsheet keeps.
    qsizetype digit = 0, first = -1, last = -1;
    for (const QChar c : s) {
        if (!isAsciiDigit(c)) continue;
        if (c != u'0') {
            if (first < 0) first = digit;
            last = digit;
        }
        ++digit;
    }
    if (first >= 0 && last - first + 1 > 15) return std::nullopt;
    return places;
}

std::optional<double> parseNumber(QStringView text) {
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < s.size() && s[i] == u'-';
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    // The digits read as one integer while they fit 15 digits, and how many follow the point.
    quint64 mantissa = 0;
    int mantissaDigits = 0;
    int fractionDigits = 0;
    const auto digit = [&](QChar c) {
        if (++mantissaDigits <= 15) mantissa = mantissa * 10 + (c.unicode() - u'0');
    };
    bool separators = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            digit(s[i]);
        } else if (s[i] == u',') {
            // Only between two digits of the integer part.
            if (i == 0 || !isAsciiDigit(s[i - 1]) || i + 1 >= s.size() || !isAsciiDigit(s[i + 1]))
                return std::nullopt;
            separators = true;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && isAsciiDigit(s[i]); ++i, ++fractionDigits) digit(s[i]);
    }
    if (mantissaDigits == 0) return std::nullopt;
    const qsizetype mantissaEnd = i;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E') && !separators) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
        int expDigits = 0;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i) ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    if (mantissaEnd == s.size() && mantissaDigits <= 15) {
        // An integer below 10^15 and a power of ten up to 10^15 are both exact, so their
        // quotient is the text's value correctly rounded, as the full reading below gives it.
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = double(mantissa) / kPow10[fractionDigits];
        return value == 0 ? 0.0 : negative ? -value : value;
    }
    std::string clean;
    clean.reserve(s.size());
    for (qsizetype k = s[0] == u'+' ? 1 : 0; k < s.size(); ++k)
        if (s[k] != u',') clean += static_cast<char>(s[k].unicode());
    double value = 0;
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size() || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;
}

}  // namespace ui
