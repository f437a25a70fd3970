#pragma once
#include <vector>

#include "reports/ReportDefinition.h"

namespace reports::movement {

// The damage and overflow, transfer, assembly and borrowing summaries and details.
std::vector<ReportDefinition> movementReports();

// Gives each report its menu command.
void registerMovementReports();

}  // namespace reports::movement
