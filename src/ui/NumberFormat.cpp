#include "ui/NumberFormat.h"

#include "core/Session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace ui {

namespace {

constexpr int kMaxDecimals = 30;

// Rounds |v| half away from zero at `decimals` places, working on its 15 significant digits.
// Returns the digits of |v| * 10^decimals as an integer text without leading zeros ("0" for zero).
std::string scaledDigits(double v, int decimals) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);  // d.dddddddddddddde±xx
    const auto e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1));
    const std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // 15 digits
    if (digits == std::string(digits.size(), '0')) return "0";

    // digits[i] stands for 10^(exponent - i); keep those at 10^-decimals and above.
    const int keep = exponent + decimals + 1;
    if (keep <= 0) return keep == 0 && digits[0] >= '5' ? "1" : "0";
    if (keep >= static_cast<int>(digits.size()))
        return digits + std::string(keep - digits.size(), '0');
    std::string kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
        if (i >= 0) ++kept[i];
        else kept.insert(kept.begin(), '1');
    }
    const auto first = kept.find_first_not_of('0');
    return first == std::string::npos ? "0" : kept.substr(first);
}

QString format(double v, int decimals, bool grouped) {
    if (!std::isfinite(v)) return {};
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string n = scaledDigits(v, decimals);
    const bool negative = v < 0 && n != "0";
    if (static_cast<int>(n.size()) < decimals + 1) n.insert(0, decimals + 1 - n.size(), '0');
    const std::string intPart = n.substr(0, n.size() - decimals);
    const std::string fracPart = n.substr(n.size() - decimals);

    std::string out;
    if (negative) out += '-';
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        if (grouped && i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    if (grouped || decimals > 0) out += '.';
    out += fracPart;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString formatNumber(double v, int decimals) { return format(v, decimals, true); }

QString formatAmount(double v) { return formatNumber(v, session::JeDecimals); }

QString formatQuantity(double v) { return formatNumber(v, session::SlDecimals); }

QString formatFixed(double v, int decimals) { return format(v, decimals, false); }

QString formatPattern(int decimals) {
    return QStringLiteral("#,##0.") + QString(std::clamp(decimals, 0, kMaxDecimals), u'0');
}

std::optional<double> parseNumber(const QString& text) {
    const QString s = text.trimmed();
    std::string clean;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') clean += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separators = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            clean += static_cast<char>(s[i].unicode());
            ++mantissaDigits;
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
        clean += '.';
        for (++i; i < s.size() && isAsciiDigit(s[i]); ++i) {
            clean += static_cast<char>(s[i].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E') && !separators) {
        clean += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) clean += static_cast<char>(s[i++].unicode());
        int expDigits = 0;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i, ++expDigits) clean += static_cast<char>(s[i].unicode());
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0;
    const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (res.ec != std::errc() || res.ptr != clean.data() + clean.size() || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;
}

}  // namespace ui
