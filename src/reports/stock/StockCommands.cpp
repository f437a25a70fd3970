/*
 * Binds the stock commands to their windows: the detail window gets its own opener, while the two
 * definition-based reports are registered together through registerReports.
 */
#include "reports/stock/StockCommands.h"

#include "core/Commands.h"
#include "reports/ReportModule.h"
#include "reports/stock/StockDetailWindow.h"
#include "reports/stock/StockReports.h"

namespace reports::stock {

void registerStockReportCommands() {
    core::registerCommand(QStringLiteral("bbcx_kcmxbb"), [](QWidget* mainWindow) { openStockDetail(mainWindow); });
    registerReports({stockValueDefinition(), stockMovementDefinition()});
}

}  // namespace reports::stock
