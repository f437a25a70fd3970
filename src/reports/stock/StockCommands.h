#pragma once

namespace reports::stock {

// Registers the menu commands of the stock windows: "库存明细报表" (bbcx_kcmxbb), usable before
// the system is started.
void registerStockReportCommands();

}  // namespace reports::stock
