#pragma once
#include <QString>
#include <QVector>

#include "admin/YearOps.h"

namespace admin {

// Reopens the last closed year: copies its archive back over qh_ckgl.mdb, makes its CountInfo
// row open and marks the year started. Refused while a later year is recorded or a document
// header table of the session's year database (or of qh_ckgl.mdb) holds a row. A failure
// leaves every file and row as it was; a run killed midway is finished or undone by the next
// start.
class YearReopen {
public:
    explicit YearReopen(QString dataDir);
    // CountYear, QybzFlag == 1 and DbFileName of the session. The row reopened is the session
    // year's; without one, in a session not started, the last row recorded.
    YearResult run(int countYear, bool started, const QString& sessionDbFile) const;

    // The header tables checked for documents, in order, with the refusal of each (from the
    // document kind table: the tables the close empties).
    struct HeaderCheck {
        QString table;
        QString message;
    };
    static const QVector<HeaderCheck>& headerChecks();

private:
    QString m_dataDir;
};

}  // namespace admin
