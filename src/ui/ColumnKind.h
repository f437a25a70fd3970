#pragma once
#include <QString>

namespace ui {

// What a grid column holds, known from its key alone. The screen grid's painting, the print
// layout and the export read it, so that one column is treated alike everywhere: a code that
// looks like a number ("0012", "12.53") is still a code, a specification ("1.5") still a text.
enum class ColumnKind {
    Number,  // quantity, price, amount, total, row number, id: right-aligned, never broken
    Date,    // one line, never broken
    Code,    // codes, document numbers, phone numbers, bar codes: one line where it fits
    Text,    // names, specifications, remarks and other free texts: may wrap
};

// The kind of the column with `key` (case and surrounding blanks ignored). A key the table does
// not know is a text.
ColumnKind columnKind(const QString& key);

inline bool isNumberColumn(const QString& key) { return columnKind(key) == ColumnKind::Number; }

}  // namespace ui
