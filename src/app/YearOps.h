#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;

// Accounting-year operations: system start, year-end close and reopen of a closed year. The
// classes work on a data folder and show nothing; the command functions below ask the
// questions, show the messages and close the main window.
namespace app {

// What a year operation did, the message to show (information icon) and whether the program
// ends after it.
struct YearResult {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Refused;
    QString message;  // empty: nothing is shown; a failure's message ends with its reason
    QString reason;   // the error behind a failure
    bool endsProgram = false;
    bool done() const { return status == Status::Done; }
};

// Called with a step's name before the step runs; a throw from it fails the operation there
// (tests). Steps: start "yearRow", "settings", "commit"; close "archive", "prepare",
// "compact", "yearRow", "placeArchive", "replace", "commit"; reopen "copy", "settings",
// "yearRow", "replace", "commit". Close and reopen then call "committed" after their commit (a
// throw there is ignored), and their recovery calls "recover" before each file it moves or
// removes.
using YearStepHook = std::function<void(const QString& step)>;
void setYearStepHook(YearStepHook hook);

// Records the calendar year of the business date as an open year in CountInfo of Account.mdb
// and sets xtglb.qybz = 1 in the year database. Either both are written or neither.
class YearStart {
public:
    explicit YearStart(QString dataDir, QString yearDbFile = QStringLiteral("qh_ckgl.mdb"));
    YearResult run(const QDate& businessDate) const;

private:
    QString m_dataDir;
    QString m_yearDbFile;
};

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

// Window side: the menu commands on the session values. Each runs the admin check, asks the
// question, runs the operation, shows its message and, where the program ends, closes the
// main window from code (property "noExitQuestion" = true, then close()). mainWindow may be null.
void systemStart(QWidget* mainWindow);
void yearEndClose(QWidget* mainWindow);
void reopenYear(QWidget* mainWindow);
void closeMainWindowFromCode(QWidget* mainWindow);

// Registers xtgl_xtqy, xtgl_nzjz and xtgl_fjz.
void registerYearCommands();

}  // namespace app
