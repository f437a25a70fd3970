/*
 * Turns an amount into Chinese capital numerals by way of its decimal text. generalText() gives
 * the digits, which AmountToDx() splits at the point; each integer digit is first written with its
 * unit, zeros included, and a series of replacements then shortens the result. The decimals are
 * treated likewise with 角 and 分, and the sign goes in front at the end. The order of the
 * replacements matters, as each works on what the earlier ones left.
 */
#include "db/AmountText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace db {

namespace {

// General decimal text of a non-negative finite value: 15 significant digits, no trailing
// zeros, no point when nothing follows it. Sets `exponentForm` (and returns nothing) when the
// decimal exponent is below -4 or 15 and more; then `exponent` tells which.
std::string generalText(double v, bool& exponentForm, int& exponent) {
    char buf[64];
    // Rounding to 15 significant digits hides the binary error of the double: 0.29 is stored
    // slightly too small but comes out as 29 and zeros, so cutting after two decimals cannot give
    // 28.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);  // d.dddddddddddddde±xx
    const auto e = sci.find('e');
    exponent = std::stoi(sci.substr(e + 1));
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponentForm = exponent < -4 || exponent >= 15;
    if (exponentForm) return {};
    if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
    const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
    // 1200 has the digits 12 and intLen 4, so two zeros are put back.
    if (digits.size() <= intLen) return digits + std::string(intLen - digits.size(), '0');
    return digits.substr(0, intLen) + "." + digits.substr(intLen);
}

void replaceAll(QString& s, const QString& from, const QString& to) {
    while (s.contains(from)) s.replace(from, to);
}

}  // namespace

QString AmountToDx(double amount) {
    static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString kUnits = QStringLiteral("元拾佰仟万拾佰仟亿拾佰仟");
    const QString zero = QStringLiteral("零");

    if (!std::isfinite(amount)) return QStringLiteral("0");
    QString sign;
    if (amount < 0) {
        sign = QStringLiteral("负");
        amount = -amount;
    }
    if (amount == 0) return zero;

    bool exponentForm = false;
    int exponent = 0;
    const std::string text = generalText(amount, exponentForm, exponent);
    // 0.00001 has the exponent -5 and is zero to the cent; 1e15 is beyond the range that can be
    // written.
    if (exponentForm) return exponent < 0 ? zero : QStringLiteral("0");

    const auto point = text.find('.');
    const std::string intDigits = point == std::string::npos ? text : text.substr(0, point);
    const std::string decDigits = point == std::string::npos ? std::string() : text.substr(point + 1, 2);
    if (intDigits.size() >= 10) return QStringLiteral("0");
    // Nothing left to write in capitals: the amount is zero to the cent, and has no sign.
    if (intDigits == "0" && decDigits.find_first_not_of('0') == std::string::npos) return zero;

    QString intPart;
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        intPart += kDigits.at(intDigits[i] - '0');
        intPart += kUnits.at(n - 1 - i);
    }
    // 1005 starts as 壹仟零佰零拾伍元 and becomes 壹仟零零伍元 here; the doubled 零 shrinks further down.
    for (int k : {1, 2, 3}) replaceAll(intPart, zero + kUnits.at(k), zero);
    // 元, 万 and 亿 close a group of digits, so here the 零 goes and the unit stays: 壹佰零零元 becomes
    // 壹佰元.
    for (int k : {0, 4, 8}) replaceAll(intPart, zero + kUnits.at(k), kUnits.at(k));
    replaceAll(intPart, zero + zero, zero);
    // An empty 万 group leaves its unit behind: 100000000 has become 壹亿万元 by now.
    intPart.replace(QStringLiteral("亿万"), QStringLiteral("亿"));

    QString decPart;
    if (decDigits.empty()) {
        decPart = QStringLiteral("整");
    } else if (decDigits.size() == 1) {
        decPart = kDigits.at(decDigits[0] - '0') + QStringLiteral("角整");
    } else {
        decPart = kDigits.at(decDigits[0] - '0') + QStringLiteral("角") + kDigits.at(decDigits[1] - '0') +
                  QStringLiteral("分整");
    }
    // For 5.001 the decimals are 00, and 零角零分整 becomes 零零分整, then 零整, then 整.
    decPart.replace(QStringLiteral("零角"), zero);
    decPart.remove(QStringLiteral("零分"));
    decPart.replace(QStringLiteral("零整"), QStringLiteral("整"));
    decPart.replace(QStringLiteral("分整"), QStringLiteral("分"));

    QString joined = intPart + decPart;
    if (joined.startsWith(zero)) joined.remove(0, 1);
    // Below 1 the integer part is a bare 元: 0.5 gives 元伍角整, of which 伍角整 is left.
    if (joined.startsWith(kUnits.at(0))) joined.remove(0, 1);
    return sign + joined;
}

}  // namespace db
