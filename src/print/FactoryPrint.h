#pragma once
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace print {

// Inserts the nineteen factory Reportset rows of one printing window, generated from the
// template resources/print/reportset_template.json, and the Report row of the generic grid
// report when it is missing. Rows that already exist are left as they are. The title is the
// given one, else the window's title in the template, else empty.
void insertFactoryPrintRows(db::Connection& c, const QString& formName,
                            const QString& title = QString());

// Inserts the factory Report row (page settings) of one printed form ("rpt_jbxx",
// "rpt_spczd") when it is missing.
void insertFactoryReportRow(db::Connection& c, const QString& reportName);

// The element ids of the template in layout order (nineteen).
QStringList factoryElementIds();

}  // namespace print
