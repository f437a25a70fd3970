#pragma once
#include <QString>
#include <QVariantList>

#include "reports/ReportDefinition.h"

namespace db {
class Connection;
}

namespace reports {

// How a query run ended.
enum class Outcome {
    Rows,    // rows written, with their subtotal and total rows
    Empty,   // nothing found: the header row only (or, where the report says, blank and total)
    Failed,  // a statement failed; the definition's failure policy says what stays
};

struct RunResult {
    Outcome outcome = Outcome::Empty;
    int statements = 0;  // statements run
    int dataRows = 0;
    QString error;       // the failure, for the log
};

// A statement of a definition with its conditions: the period's dates first, then the value of
// each named condition whose element narrows the query, in the definition's order.
struct BoundStatement {
    QString sql;
    QVariantList params;
};
BoundStatement bindStatement(const QString& sqlWithMarker, const ReportDefinition& def,
                             const Conditions& cond);

// Runs a definition's statements on one connection inside one read transaction and writes the
// rows into the grid model, whose columns (keys) are already laid out: the grid is cut back to
// its header row first; each record makes one data row filled by column key; a grouped
// definition adds its subtotal, blank and total rows. Bold columns are set; merging is left to
// the window. Quantities and amounts show the places of `places`. Failures are logged, never
// thrown.
RunResult runReport(db::Connection& c, const ReportDefinition& def, const Conditions& cond,
                    const Decimals& places, ui::GridModel& grid);

// The date text the statements compare with ywrq.
QString dateText(const QDate& d);

}  // namespace reports
