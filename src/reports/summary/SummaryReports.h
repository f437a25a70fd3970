#pragma once
#include <vector>

#include "reports/ReportDefinition.h"
#include "reports/summary/SummaryTable.h"

namespace reports {

// The purchase and sales summaries per partner and employee, the rankings and the sales profit
// statistics, as definitions of the one report frame.
std::vector<ReportDefinition> summaryReports();
// Registers them with their menu commands (the module's one line).
void registerSummaryReports();

namespace summary {
// Writes the table's rows into the grid below its header row, each cell into every column of
// its key; subtotal and total rows bold. With `numbered`, column 0 takes the row numbers.
void writeTable(const Table& t, ui::GridModel& grid, bool numbered);
}  // namespace summary

}  // namespace reports
