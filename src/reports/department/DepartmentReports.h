#pragma once
#include <vector>

#include "reports/ReportDefinition.h"

namespace reports::department {

// The department production and requisition reports and the goods production and
// requisition summaries.
std::vector<ReportDefinition> departmentReports();

// Gives each report its menu command.
void registerDepartmentReports();

}  // namespace reports::department
