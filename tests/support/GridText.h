#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "ui/Grid.h"

// Reading a window's grid as the user sees it.
namespace testenv {

// The texts of a grid column by key, rows 1 .. (the test fails where there is no such column).
inline QStringList column(const ui::Grid& g, const QString& key) {
    QStringList out;
    const int c = g.gridModel()->columnIndex(key);
    EXPECT_GE(c, 0) << key.toStdString();
    for (int r = 1; r < g.gridModel()->rows(); ++r) out << g.gridModel()->text(r, c);
    return out;
}

// The texts of the grid's first column, rows 1 ..
inline QStringList firstColumn(const ui::Grid& g) {
    QStringList out;
    for (int r = 1; r < g.gridModel()->rows(); ++r) out << g.gridModel()->text(r, 0);
    return out;
}

}  // namespace testenv
