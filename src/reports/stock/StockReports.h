#pragma once
#include "reports/ReportDefinition.h"

namespace reports::stock {

// The stock value statistics "库存金额统计" (frmbbcx_kcjetj) and the stock-in/stock-out
// statistics "出入库统计报表" (frmbbcx_crktj) as definitions of the report frame; both are
// usable before the system is started.
ReportDefinition stockValueDefinition();
ReportDefinition stockMovementDefinition();

}  // namespace reports::stock
