#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <random>

#include "core/Session.h"
#include "ui/NumberFormat.h"

namespace {

struct FormatCase {
    double v;
    int decimals;
    const char* grouped;
    const char* fixed;
};

TEST(NumberFormat, RoundsHalfAwayFromZeroOnFifteenDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {1234.5, 2, "1,234.50", "1234.50"},
        {1234, 0, "1,234.", "1234"},
        {1234.4, 0, "1,234.", "1234"},
        {1234.5, 0, "1,235.", "1235"},
        {-1234.5, 2, "-1,234.50", "-1234.50"},
        {2.675, 2, "2.68", "2.68"},
        {-0.125, 2, "-0.13", "-0.13"},
        {1.005, 2, "1.01", "1.01"},
        {0.1 + 0.2, 4, "0.3000", "0.3000"},
        {999.995, 2, "1,000.00", "1000.00"},
        {999999.5, 0, "1,000,000.", "1000000"},
        {0.5, 0, "1.", "1"},
        {0.04, 1, "0.0", "0.0"},
        {0.05, 1, "0.1", "0.1"},
        {0.0001, 4, "0.0001", "0.0001"},
        {12.3456789, 4, "12.3457", "12.3457"},
        {1234567.891, 2, "1,234,567.89", "1234567.89"},
        {123, 2, "123.00", "123.00"},
        {0, 2, "0.00", "0.00"},
        {0, 0, "0.", "0"},
        {1e20, 0, "100,000,000,000,000,000,000.", "100000000000000000000"},
        {123456789012345678.0, 0, "123,456,789,012,346,000.", "123456789012346000"},
        // Rounds to zero: no minus sign.
        {-0.001, 2, "0.00", "0.00"},
        {-0.4, 0, "0.", "0"},
        {-0.0, 2, "0.00", "0.00"},
        // Negative places count as 0.
        {12.5, -1, "13.", "13"},
        {inf, 2, "", ""},
        {std::numeric_limits<double>::quiet_NaN(), 2, "", ""},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(ui::formatNumber(c.v, c.decimals), QString(c.grouped)) << c.v << " at " << c.decimals;
        EXPECT_EQ(ui::formatFixed(c.v, c.decimals), QString(c.fixed)) << c.v << " at " << c.decimals;
    }
}

TEST(NumberFormat, PatternAndSessionPlaces) {
    EXPECT_EQ(ui::formatPattern(0), QString("#,##0."));
    EXPECT_EQ(ui::formatPattern(2), QString("#,##0.00"));
    EXPECT_EQ(ui::formatPattern(4), QString("#,##0.0000"));

    session::JeDecimals = 4;
    session::SlDecimals = 0;
    EXPECT_EQ(ui::formatAmount(1234.5), QString("1,234.5000"));
    EXPECT_EQ(ui::formatQuantity(1234.5), QString("1,235."));
    session::JeDecimals = 2;
    session::SlDecimals = 2;
    EXPECT_EQ(ui::formatAmount(2.675), QString("2.68"));
    EXPECT_EQ(ui::formatQuantity(1234.5), QString("1,234.50"));
    session::reset();
}

TEST(NumberFormat, ParsesShownAndTypedNumbers) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1,234.50", 1234.5},  {"1,234.", 1234},      {"-1,234.50", -1234.5}, {"1,234,567.89", 1234567.89},
        {"2.68", 2.68},        {"0.1", 0.1},          {" 12 ", 12},           {"+5", 5},
        {".5", 0.5},           {"5.", 5},             {"-0.00", 0},           {"1234", 1234},
        {"1.5E+3", 1500},      {"1e-5", 0.00001},     {"12,34", 1234},
    };
    for (const auto& g : good) {
        const auto v = ui::parseNumber(QString::fromUtf8(g.text));
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_EQ(*v, g.value) << g.text;  // exact, not approximately
    }
    EXPECT_FALSE(std::signbit(*ui::parseNumber(u"-0.00")));

    const char* bad[] = {"",      " ",      "-",       ".",      "abc",    "1.2.3",  ",123",
                         "123,",  "1,,234", "1,234.5,0", "1.2,3", "1,234e3", "12abc", "1e",
                         "nan",   "inf",    "1e999",   "--1",    "1 234",  "１２",   "(12)"};
    for (const char* b : bad) EXPECT_FALSE(ui::parseNumber(QString::fromUtf8(b)).has_value()) << b;
}

// Short and long digit runs, with the point anywhere and with or without separators, read as
// the correctly rounded value of their decimal text.
TEST(NumberFormat, ReadsAnyDigitRunCorrectlyRounded) {
    std::mt19937_64 rng(91);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 22), coin(0, 1);
    for (int n = 0; n < 20000; ++n) {
        const int len = length(rng);
        std::uniform_int_distribution<int> point(0, len);
        const int intLen = point(rng);
        const bool grouped = coin(rng) == 1;
        std::string plain = coin(rng) ? "-" : "", shown = plain;
        for (int i = 0; i < len; ++i) {
            if (i == intLen) plain += '.', shown += '.';
            if (grouped && i > 0 && i < intLen && (intLen - i) % 3 == 0) shown += ',';
            const char c = char('0' + digit(rng));
            plain += c, shown += c;
        }
        const double expected = std::strtod(plain.c_str(), nullptr);
        const auto v = ui::parseNumber(QString::fromStdString(shown));
        ASSERT_TRUE(v.has_value()) << shown;
        EXPECT_EQ(*v, expected == 0 ? 0.0 : expected) << shown;
        EXPECT_FALSE(std::signbit(*v) && *v == 0) << shown;
    }
}

// What a grid shows reads back as the decimal value shown, and showing it again changes nothing.
TEST(NumberFormat, ShownTextReadsBackExactly) {
    std::mt19937_64 rng(20240315);
    std::uniform_real_distribution<double> dist(-1e9, 1e9);
    for (int n = 0; n < 20000; ++n) {
        const double v = n < 10000 ? (n - 5000) / 100.0 + 0.005 : dist(rng);
        for (int d : {0, 2, 4}) {
            const QString shown = ui::formatNumber(v, d);
            const auto back = ui::parseNumber(shown);
            ASSERT_TRUE(back.has_value()) << shown.toStdString();
            const QString fixed = ui::formatFixed(v, d);
            EXPECT_EQ(*back, fixed.toDouble()) << shown.toStdString();
            EXPECT_EQ(ui::formatNumber(*back, d), shown);
            EXPECT_EQ(ui::patternPlaces(shown), std::optional<int>(d)) << shown.toStdString();
        }
    }
}

// Only a text that formatNumber writes is in the pattern: codes of digits, texts without the
// separators or the point, and what the format never writes are not.
TEST(NumberFormat, PatternPlacesOfTheShownFormOnly) {
    const struct {
        const char* text;
        int places;  // -1: not in the pattern
    } cases[] = {
        {"1,234.50", 2}, {"9.", 0},          {"0.", 0},        {"0.0000", 4},   {"-1,742.3000", 4},
        {"123,456,789.", 0}, {"0.05", 2},    {"999,999,999,999,999.", 0},   {"1,000,000,000,000,000,000.", 0},
        {"0012", -1},    {"12", -1},         {"1234.50", -1},  {"12,34.5", -1}, {"1,2345.", -1},
        {",123.", -1},   {"1,234,.5", -1},   {"01.5", -1},     {"0,123.", -1},  {"-0.00", -1},
        {"-.5", -1},     {".5", -1},         {"1.5E+3", -1},   {" 1.", -1},     {"1. ", -1},
        {"+1.", -1},     {"1.2.3", -1},      {"1,234,567,890,123,456.", -1},  {"", -1},
        {"CG-001", -1},  {"2024-01-05", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::patternPlaces(QString(c.text)), c.places < 0 ? std::nullopt : std::optional<int>(c.places))
            << c.text;
}

// The cached texts of a fill equal formatNumber's whatever the order, repeats and slot clashes
// of the values: -0.0 and 0.0, NaN, values far more than the table holds, a value met again
// after others took its slot.
TEST(NumberFormat, CachedTextsEqualTheFormat) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> pick(0, 30000);
    std::vector<double> values{0.0, -0.0, std::nan(""), 1e300, -2.675, 2.675, 0.005};
    for (int i = 0; i < 30000; ++i) values.push_back((i - 15000) * 0.25);
    for (int d : {0, 2, 3}) {
        ui::NumberTexts cache(d);
        for (int n = 0; n < 100000; ++n) {
            const double v = values[n < int(values.size()) ? n : pick(rng) % values.size()];
            ASSERT_EQ(cache.text(v), ui::formatNumber(v, d)) << v << " at " << d;
        }
    }
}

// The fixed text of |v| rounded half away from zero at `d` places after rounding it to 15
// significant digits, worked out on the decimal digits alone.
std::string fifteenDigitsFixed(double v, int d) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const std::string mantissa = sci.substr(0, 1) + sci.substr(2, 14);  // 15 digits
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    // |v| is mantissa * 10^(exponent - 14); scaled by 10^d, its digits before the point:
    const int shift = exponent - 14 + d;
    std::string digits;
    if (shift >= 0) {
        digits = mantissa + std::string(size_t(shift), '0');
    } else if (-shift <= 15) {
        digits = mantissa.substr(0, size_t(15 + shift));
        const bool up = mantissa[size_t(15 + shift)] >= '5';
        if (digits.empty()) digits = "0";
        if (up) {
            int i = int(digits.size()) - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
            if (i < 0) digits.insert(digits.begin(), '1');
            else ++digits[size_t(i)];
        }
    } else {
        digits = "0";
    }
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    const bool negative = v < 0 && digits != "0";
    if (int(digits.size()) < d + 1) digits.insert(0, size_t(d + 1) - digits.size(), '0');
    std::string out = (negative ? "-" : "") + digits.substr(0, digits.size() - size_t(d));
    if (d > 0) out += "." + digits.substr(digits.size() - size_t(d));
    return out;
}

// Whatever way a number is formatted, its text is that of its 15 significant digits rounded
// half away from zero: amounts and prices of a few places (exact halves among them), values
// just beside a half, and values of every size.
TEST(NumberFormat, EveryValueRoundsItsFifteenDigits) {
    std::mt19937_64 rng(90210);
    std::uniform_int_distribution<qint64> cents(-2000000000, 2000000000);
    std::uniform_int_distribution<int> places(0, 6);
    std::uniform_real_distribution<double> exponent(-8, 16);
    for (int n = 0; n < 300000; ++n) {
        const int d = places(rng);
        double v;
        switch (n % 4) {
        case 0: v = double(cents(rng)) / 100.0; break;                     // amounts
        case 1: v = (double(cents(rng) / 10) + 0.5) / std::pow(10.0, d); break;  // halves at d
        case 2: v = std::nextafter(double(cents(rng) % 100000 * 10 + 5) / std::pow(10.0, d + 1),
                                   n % 8 < 4 ? 0.0 : 1e300);
            break;  // beside a half
        default: v = (n % 8 == 3 ? -1 : 1) * std::pow(10.0, exponent(rng)); break;
        }
        ASSERT_EQ(ui::formatFixed(v, d).toStdString(), fifteenDigitsFixed(v, d)) << v << " at " << d;
        char16_t text[ui::kNumberChars];
        ASSERT_EQ(QStringView(text, ui::formatNumberTo(v, d, text)), ui::formatNumber(v, d)) << v << " at " << d;
    }
}

}  // namespace
