#pragma once
#include <QString>
#include <functional>

#include "masterdata/pickers/PickerSpec.h"

namespace db {
class Connection;
}

// The picker's side of the picker results (session::XzDwId, XzDwmc, XzSpId, ...).
namespace masterdata {

// At opening: the name result is emptied (goods: XzSpId "0" too); the others stay as they were.
void openPickerResults(PickerResultKind kind);

// The cell text of the current row in the column of a key ("" when the grid has none).
using CellOfKey = std::function<QString(const QString& key)>;

// A choice from the current row. The id is checked to be a whole number first: otherwise
// nothing is written and false returned (the picker stays open). Goods: both preset prices
// are 0 unless the goods row, read again by its id on `c`, holds one.
bool writePickerChoice(PickerResultKind kind, const CellOfKey& cell, db::Connection* c);

}  // namespace masterdata
