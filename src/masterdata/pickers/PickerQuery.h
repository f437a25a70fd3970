#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "masterdata/SearchQuery.h"
#include "masterdata/pickers/PickerSpec.h"
#include "print/GridSet.h"

// The queries of a picker page as pure functions of its description and its stored layout
// rows: no window, no database. Text from the user is bound, never spliced; a layout's
// FieldName enters the statement only when it is a plain (optionally qualified) column name.
namespace masterdata {

// The layout rows a step reads, in Cols order, without the rows of the left-out keys.
print::GridSetRows pickerRows(const print::GridSetRows& layout, RowFilter filter,
                              const QStringList& leftOutKeys = {});

// The condition combo's items: "全部" first or last, and the captions of the rows the page
// offers (rows whose FieldName cannot be searched are not offered).
QStringList pickerConditions(const PickerPageSpec& page, const print::GridSetRows& layout);

// The page's records, with one more condition when `condition` is not empty, in `order`.
ListQuery pickerQuery(const PickerPageSpec& page, const QString& condition = QString(),
                      const QVariantList& params = {}, const QString& order = QString());

ListQuery pickerOpeningQuery(const PickerPageSpec& page);
ListQuery pickerShowAllQuery(const PickerPageSpec& page);
// The records of a category node's sub-tree (the root "key": every record).
ListQuery pickerNodeQuery(const PickerPageSpec& page, const QString& nodeKey);

// 查询 / Enter: "全部" searches every searchable row for the trimmed keyword, any other text
// the first row with that caption. nullopt: nothing happens (no such row, or its field
// cannot be searched).
std::optional<ListQuery> pickerKeywordQuery(const PickerPageSpec& page, const print::GridSetRows& layout,
                                            const QString& condition, const QString& keyword);

// Typing: when the condition is the caption of the layout's pysz row, the records whose
// pinyin initials begin with the trimmed keyword; nullopt otherwise (typing does nothing).
std::optional<ListQuery> pickerLiveQuery(const PickerPageSpec& page, const print::GridSetRows& layout,
                                         const QString& condition, const QString& keyword);

}  // namespace masterdata
