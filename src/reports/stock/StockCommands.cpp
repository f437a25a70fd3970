#include "reports/stock/StockCommands.h"

#include "core/Commands.h"
#include "reports/stock/StockDetailWindow.h"

namespace reports::stock {

void registerStockReportCommands() {
    core::registerCommand(QStringLiteral("bbcx_kcmxbb"), [](QWidget* mainWindow) { openStockDetail(mainWindow); });
}

}  // namespace reports::stock
