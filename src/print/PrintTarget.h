#pragma once
#include <QString>

namespace print {

// What one print request prints: the printing window and its grid, and how the last page setup
// of its preview ended. The request creates it and hands it to the report; the report hands it
// to the page setup dialog, which sets `bz`.
struct PrintTarget {
    QString formName;                            // selects the GridSet and Reportset rows
    QString gridName = QStringLiteral("Vsflexgrid1");
    int bz = 0;                                  // -1 after 确定 of the page setup, 0 after 取消
};

}  // namespace print
