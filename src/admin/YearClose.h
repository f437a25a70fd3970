#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "admin/YearOps.h"

namespace admin {

// Closes the year: archives qh_ckgl.mdb as bak<year>.mdb, marks the CountInfo row closed as of
// the close date, and replaces qh_ckgl.mdb by a compacted copy prepared for the next year (not
// started, documents but the stock counts emptied, zero stock rows dropped, opening stock from
// the remaining stock at the goods' average price). A failure leaves every file and row as it
// was (and ends the program only when its files could not be put back, for the next start to
// mend); a run killed midway is finished or undone by the next start (recoverYearOperation).
class YearClose {
public:
    explicit YearClose(QString dataDir);
    YearResult run(const QDate& closeDate, int year, bool openYearSession) const;

    // The document tables that the close empties: the header and line tables of every document
    // kind but those kept into the next year (the stock counts), from the kind table.
    static const QStringList& documentTables();

private:
    QString m_dataDir;
};

}  // namespace admin
