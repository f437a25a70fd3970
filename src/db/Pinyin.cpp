#include "db/Pinyin.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "pinyin_lists.h"

namespace db {
namespace {

// Boundary characters 啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝座 as GB2312 codes.
// Range j runs from boundary j, included, to boundary j + 1, excluded, and gives letter j;
// the last boundary (座) only closes the last range.
constexpr std::array<unsigned, 24> kBoundaries = {
    0xB0A1, 0xB0C5, 0xB2C1, 0xB4EE, 0xB6EA, 0xB7A2, 0xB8C1, 0xB9FE, 0xBBF7, 0xBFA6, 0xC0AC, 0xC2E8,
    0xC4C3, 0xC5B6, 0xC5BE, 0xC6DA, 0xC8BB, 0xC8F6, 0xCBFA, 0xCDDA, 0xCEF4, 0xD1B9, 0xD4D1, 0xD7F9};
constexpr char kRangeLetters[] = "ABCDEFGHJKLMNOPQRSTWXYZ";
static_assert(sizeof kRangeLetters - 1 == kBoundaries.size() - 1);

constexpr unsigned kNoCode = '?';  // a character that GB2312 cannot encode

// Letter of each BMP character held in one of the letter lists, 0 for the others.
const std::array<char, 0x10000>& listLetters() {
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> t{};
        for (int i = 0; i < 26; ++i) {
            const char16_t* list = pinyin_lists::kLists[i];
            for (int k = 0; k < pinyin_lists::kSizes[i]; ++k) {
                char& slot = t[list[k]];
                if (slot == 0) slot = static_cast<char>('A' + i);  // first list in letter order
            }
        }
        return t;
    }();
    return table;
}

// Converter of single UTF-16 code units to GB2312 codes. The ranges are meant for the GB2312
// level-1 characters only: the GBK characters whose codes fall between them (trail byte below A1)
// are not ordered by pinyin, so they are left to the letter lists.
class Gb2312 {
public:
    Gb2312() : cd_(iconv_open("GB2312", "UTF-16LE")) {}
    ~Gb2312() {
        if (valid()) iconv_close(cd_);
    }
    Gb2312(const Gb2312&) = delete;
    Gb2312& operator=(const Gb2312&) = delete;

    // Lead byte × 256 + trail byte for a two-byte character, the byte for a single-byte one,
    // kNoCode when the character cannot be encoded.
    unsigned code(QChar ch) {
        if (!valid() || ch.isSurrogate()) return kNoCode;
        const char16_t u = ch.unicode();
        char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        char out[8];
        char* inp = in;
        char* outp = out;
        size_t inLeft = sizeof in, outLeft = sizeof out;
        const size_t rc = iconv(cd_, &inp, &inLeft, &outp, &outLeft);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const auto n = outp - out;
        if (rc == static_cast<size_t>(-1) || inLeft != 0) return kNoCode;
        if (n == 1) return static_cast<unsigned char>(out[0]);
        if (n == 2) return (static_cast<unsigned char>(out[0]) << 8) | static_cast<unsigned char>(out[1]);
        return kNoCode;
    }

private:
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

// Letter of the range that holds a two-byte code, 0 when no range does.
char rangeLetter(unsigned code) {
    if (code < kBoundaries.front() || code >= kBoundaries.back()) return 0;
    const auto next = std::upper_bound(kBoundaries.begin(), kBoundaries.end(), code);
    return kRangeLetters[std::distance(kBoundaries.begin(), next) - 1];
}

// An ASCII letter of the letter set "ABCDEFGHJKLMNOPQRSTUVWXYZ", in either case.
bool isSetLetter(QChar c) {
    const char16_t folded = c.unicode() | 0x20;
    return folded >= 'a' && folded <= 'z' && folded != 'i';
}

}  // namespace

QString GetPyszRare(const QString& ch) {
    if (ch.size() != 1) return ch;
    const char letter = listLetters()[ch.at(0).unicode()];
    return letter ? QString(QChar(letter)) : ch;
}

QString GetPysz(const QString& name) {
    QString result;
    result.reserve(name.size());
    Gb2312 gb2312;
    for (const QChar ch : name) {
        const char letter = rangeLetter(gb2312.code(ch));
        const QChar r = letter ? QChar(letter) : ch;
        if (isSetLetter(r))
            result.append(r);
        else
            result.append(GetPyszRare(QString(r)));
    }
    return result;
}

}  // namespace db
