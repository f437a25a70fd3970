#pragma once
#include <QString>

namespace db {

// Pinyin initials of a name: one upper-case letter for each Chinese character that the letter
// ranges (GB2312 level 1, by code page 936 code) or the letter lists know; every other character
// is copied unchanged. The result has exactly as many UTF-16 code units as the name.
QString GetPysz(const QString& name);

// For one character outside the letter ranges: the upper-case letter of the list that holds it,
// else the character itself. Any text that is not a single character comes back unchanged.
QString GetPyszRare(const QString& ch);

}  // namespace db
