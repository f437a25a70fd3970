#pragma once
#include <QVector>

#include "documents/engine/DjKind.h"

namespace documents {

// The sixteen rows of the kind table, in the order of the main window's menus.
const QVector<DjKind>& kindRows();

}  // namespace documents
