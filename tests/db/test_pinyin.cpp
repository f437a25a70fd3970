#include <gtest/gtest.h>

#include "support/QtPrint.h"

#include <iconv.h>

#include <QString>

#include "db/Pinyin.h"
#include "pinyin_lists.h"

namespace {

struct Case {
    const char* name;
    const char* initials;
};

template <size_t N>
void expectAll(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const QString result = db::GetPysz(name);
        EXPECT_EQ(result, QString::fromUtf8(c.initials)) << "name: " << c.name;
        EXPECT_EQ(result.size(), name.size()) << "name: " << c.name;
    }
}

// The character with a GB2312 code, or an empty string when the code is unassigned.
QString fromGb2312(unsigned code) {
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    char out[8];
    char* inp = in;
    char* outp = out;
    size_t inLeft = 2, outLeft = sizeof out;
    const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return {};
    return QString::fromUtf8(out, outp - out);
}

bool isUpperAscii(const QString& s) {
    return s.size() == 1 && s.at(0) >= QChar('A') && s.at(0) <= QChar('Z');
}

TEST(Pinyin, NamesGiveTheirInitials) {
    const Case cases[] = {
        {"", ""},
        {"仓库", "CK"},
        {"张三", "ZS"},
        {"钢材(Φ12)", "GC(Φ12)"},
        {"abc", "abc"},
        {"iI", "iI"},
        {"座", "Z"},           // the last boundary character, through the Z list
        {"鑫", "X"},           // GB2312 level 2, through the X list
        {"乁", "I"},
        {"囝", "囝"},          // in neither the ranges nor the lists
        {"Ａ１", "Ａ１"},      // full-width forms
        {"A仓b库 1-2", "ACbK 1-2"},
        {"，。、“”", "，。、“”"},
        {"上海市第一仓库", "SHSDYCK"},
        {"a\tb", "a\tb"},
    };
    expectAll(cases);
}

TEST(Pinyin, EachRangeRunsFromItsBoundaryToTheCharacterBeforeTheNext) {
    // First and last GB2312 level-1 character of each letter range.
    const char* const ranges[][3] = {
        {"啊", "澳", "A"}, {"芭", "怖", "B"}, {"擦", "错", "C"}, {"搭", "堕", "D"}, {"蛾", "贰", "E"},
        {"发", "咐", "F"}, {"噶", "过", "G"}, {"哈", "祸", "H"}, {"击", "骏", "J"}, {"喀", "阔", "K"},
        {"垃", "络", "L"}, {"妈", "穆", "M"}, {"拿", "诺", "N"}, {"哦", "沤", "O"}, {"啪", "瀑", "P"},
        {"期", "群", "Q"}, {"然", "弱", "R"}, {"撒", "所", "S"}, {"塌", "唾", "T"}, {"挖", "误", "W"},
        {"昔", "迅", "X"}, {"压", "孕", "Y"}, {"匝", "坐", "Z"},
    };
    for (const auto& r : ranges) {
        EXPECT_EQ(db::GetPysz(QString::fromUtf8(r[0])), QString(r[2])) << r[0];
        EXPECT_EQ(db::GetPysz(QString::fromUtf8(r[1])), QString(r[2])) << r[1];
        // Range characters are not in the lists.
        EXPECT_EQ(db::GetPyszRare(QString::fromUtf8(r[0])), QString::fromUtf8(r[0]));
    }
}

TEST(Pinyin, CharactersBeyondTheRangesTakeTheirListLetter) {
    const Case cases[] = {
        // GBK characters beyond GB2312
        {"堃玥喆昇琀犇龑乂", "KYZSHBYY"},
        {"陳劉張", "CLZ"},
        {"盃", "B"},  // code just below the first boundary
        // GBK characters whose codes fall between level-1 codes are not ordered by pinyin
        {"華葉譆盄", "HYXZ"},
        // the fixed U list
        {"屗徚斏曢朑桛歚毜毝毮洜烪焑焽燞癷皼贘躼辪鍂鎼鐢闧霻鶑", "UUUUUUUUUUUUUUUUUUUUUUUUUU"},
        // excluded from every list
        {"囝禧锆", "囝禧锆"},
    };
    expectAll(cases);
}

TEST(Pinyin, CharactersThatGbkCannotEncodeComeBackUnchanged) {
    const Case cases[] = {
        {"㐀", "㐀"},            // CJK extension A, with a Mandarin reading
        {"한국", "한국"},
        {"𠀀仓", "𠀀C"},         // extension B: two code units, both kept
        {"😀", "😀"},
        {"é", "é"},
    };
    expectAll(cases);
    // A lone surrogate is kept as it is.
    const QString lone = QString(QChar(0xD800)) + QString::fromUtf8("库");
    EXPECT_EQ(db::GetPysz(lone), QString(QChar(0xD800)) + "K");
}

TEST(Pinyin, RareLookupKnowsOnlyTheListsAndSingleCharacters) {
    const Case cases[] = {
        {"座", "Z"}, {"鑫", "X"}, {"乁", "I"}, {"仓", "仓"}, {"A", "A"}, {"i", "i"},
        {"", ""},   {"座鑫", "座鑫"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::GetPyszRare(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
}

TEST(Pinyin, EveryLevelTwoCharacterButThreeHasALetter) {
    const QString excluded = QString::fromUtf8("囝禧锆");
    int covered = 0;
    for (unsigned lead = 0xD8; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const QString ch = fromGb2312(lead << 8 | trail);
            if (ch.isEmpty()) continue;
            const QString r = db::GetPysz(ch);
            if (excluded.contains(ch)) {
                EXPECT_EQ(r, ch);
            } else {
                EXPECT_TRUE(isUpperAscii(r)) << ch.toStdString();
                ++covered;
            }
        }
    }
    EXPECT_EQ(covered, 3008 - 3);
}

TEST(Pinyin, ListsAgreeWithTheLookupAndStayOutOfTheRanges) {
    int total = 0;
    for (int i = 0; i < 26; ++i) {
        const QString letter(QChar('A' + i));
        const char16_t* list = db::pinyin_lists::kLists[i];
        for (int k = 0; k < db::pinyin_lists::kSizes[i]; ++k) {
            const QString ch(QChar(list[k]));
            EXPECT_EQ(db::GetPysz(ch), letter) << ch.toStdString();
            EXPECT_EQ(db::GetPyszRare(ch), letter) << ch.toStdString();
            ++total;
        }
    }
    EXPECT_EQ(db::pinyin_lists::kSizes['V' - 'A'], 0);
    EXPECT_EQ(db::pinyin_lists::kSizes['I' - 'A'], 1);
    EXPECT_EQ(db::pinyin_lists::kSizes['U' - 'A'], 26);
    // 座, GB2312 level 2 and the GBK characters beyond GB2312 that have a reading.
    EXPECT_GT(total, 16000);
}

}  // namespace
