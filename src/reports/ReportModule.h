#pragma once
#include <QString>
#include <deque>
#include <vector>

#include "reports/ReportDefinition.h"

class QWidget;

namespace reports {

// The report definitions of the program by window name. Each registered definition gets the
// menu command of its menuCommand, which opens its window (one per window name).
void registerReports(const std::vector<ReportDefinition>& defs);
const ReportDefinition* findReport(const QString& formName);
// Every registered definition, in the order of registration.
const std::deque<ReportDefinition>& registeredReports();
// Opens (or brings to the front) the window of a registered definition.
QWidget* openReport(QWidget* mainWindow, const ReportDefinition& def);

// The purchase and sales detail and grouped reports.
std::vector<ReportDefinition> purchaseSalesReports();

// The module: its reports and the read-only document opener of the drill-down.
void registerReportModule();

}  // namespace reports
