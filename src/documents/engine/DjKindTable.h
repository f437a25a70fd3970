#pragma once
#include <QVector>

#include "documents/engine/DjKind.h"

namespace documents {

// The sixteen rows of the kind table, in the order of the main window's menus.
const QVector<DjKind>& kindRows();
// One row per header table, in the warehouse delete's order.
const QVector<DocTableSpec>& docTableRows();

}  // namespace documents
