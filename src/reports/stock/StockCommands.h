#pragma once

namespace reports::stock {

// Registers the menu commands of the stock windows: "库存明细报表" (bbcx_kcmxbb), "库存金额统计"
// (bbcx_kcjetj) and "出入库统计报表" (bbcx_crktj), all usable before the system is started.
void registerStockReportCommands();

}  // namespace reports::stock
