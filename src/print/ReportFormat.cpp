/*
 * Converts amounts between numbers and their printed forms. Grouped amounts are rounded on decimal
 * digits held as text, so binary fractions do not disturb the half-way cases. The reverse reading
 * drops the group separators, and the capital form works on whole fen. The functions share no
 * state.
 */
#include "print/ReportFormat.h"

#include <cmath>

namespace print {

// Example: 1234.5 at 0 places has digits 12345 followed by zeros, intDigits 4 and keep 4. The
// digit at index 4 is 5, so 1234 becomes 1235 and the result is "1,235." with its point. Infinite
// and NaN values print as zero.
QString formatAmount(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) value = 0;
    const bool negative = value < 0;
    // 15 significant digits: d.dddddddddddddde±XX
    const QString e = QString::number(std::fabs(value), 'e', 14);
    QString digits = e.left(1) + e.mid(2, 14);
    const int exp = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    int intDigits = exp + 1;  // digits before the decimal point
    const int keep = intDigits + decimals;
    // With keep below 0 even the first digit lies beyond the rounding place: 0.001 at 1 place
    // gives keep -1 and prints 0.0. With keep 0 the first digit still decides, so 0.05 becomes
    // 0.1.
    if (value == 0 || keep < 0) {
        digits = QString();
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= QLatin1Char('5');
        digits.truncate(keep);
        if (up) {
            int i = digits.size() - 1;
            for (; i >= 0; --i) {
                if (digits[i] == QLatin1Char('9')) {
                    digits[i] = QLatin1Char('0');
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
            // The carry ran through all kept digits: 9.99 at 1 place keeps 99, which turns to 00,
            // then 100 with two integer digits, giving 10.0.
            if (i < 0) {
                digits.prepend(QLatin1Char('1'));
                ++intDigits;
            }
        }
    }
    // digits now hold the value scaled by 10^decimals, with intDigits before the point
    // (intDigits may be <= 0 for values below 1).
    QString whole, frac;
    if (intDigits <= 0) {
        whole = QStringLiteral("0");
        frac = QString(-intDigits, QLatin1Char('0')) + digits;
    } else {
        whole = digits.left(intDigits);
        if (whole.size() < intDigits) whole += QString(intDigits - whole.size(), QLatin1Char('0'));
        frac = digits.mid(intDigits);
    }
    if (frac.size() < decimals) frac += QString(decimals - frac.size(), QLatin1Char('0'));
    frac.truncate(decimals);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    // Going from right to left keeps the remaining insert positions valid: 1234567 gets commas at
    // 4, then at 1.
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    // The minus sign is dropped when rounding leaves only zeros, so -0.004 at 2 places prints
    // 0.00.
    bool zero = true;
    for (const QChar ch : whole + frac)
        if (ch != QLatin1Char('0') && ch != QLatin1Char(',')) zero = false;
    return (negative && !zero ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + frac;
}

double shownNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// replaced by db::AmountToDx when merged
QString amountInCapitals(double value) {
    static const QString digit = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString unit = QStringLiteral("仟佰拾亿仟佰拾万仟佰拾元");
    const bool negative = value < 0;
    // Rounding once to whole fen keeps yuan, jiao and fen consistent with each other.
    const qint64 fen = qint64(std::llround(std::fabs(value) * 100));
    const qint64 yuan = fen / 100;
    const int jiao = int(fen / 10 % 10), cent = int(fen % 10);
    QString out;
    const QString y = QString::number(yuan);
    if (yuan > 0 && y.size() <= unit.size()) {
        bool zero = false;
        for (int i = 0; i < y.size(); ++i) {
            const int d = y[i].digitValue();
            // Units are matched from the right, so the last digit takes 元. 1005 uses 仟佰拾元 and
            // reads 壹仟零伍元整, its two zeros giving one 零.
            const QChar u = unit[unit.size() - y.size() + i];
            if (d == 0) {
                zero = true;
                // 亿, 万 and 元 close a digit group and are written even when their own digit is 0:
                // 100000 reads 壹拾万元整. When the whole 万 group is empty, the 万 right after 亿 is
                // removed again.
                if (u == QChar(0x4EBF) || u == QChar(0x4E07) || u == QChar(0x5143)) {
                    if (u != QChar(0x5143) || out.isEmpty() == false) out += u;
                    if (out.endsWith(QStringLiteral("亿万"))) out.chop(1);
                    zero = u == QChar(0x5143) ? false : zero;
                }
            } else {
                if (zero) out += digit[0];
                zero = false;
                out += digit[d];
                out += u;
            }
        }
        if (!out.endsWith(QChar(0x5143))) out += QChar(0x5143);
    }
    if (jiao == 0 && cent == 0) {
        out += out.isEmpty() ? QStringLiteral("零元整") : QStringLiteral("整");
    } else {
        // A missing jiao is marked by 零 only after a yuan part: 1.05 reads 壹元零伍分, 0.05 just 伍分.
        if (jiao > 0) out += digit[jiao] + QStringLiteral("角");
        else if (!out.isEmpty()) out += digit[0];
        if (cent > 0) out += digit[cent] + QStringLiteral("分");
    }
    return negative ? QStringLiteral("负") + out : out;
}

}  // namespace print
