#pragma once
#include <QString>
#include <functional>

// What the accounting-year operations (system start, year-end close and reopen of a closed
// year) have in common: their result and the hook that tests fail them by. The operations work
// on a data folder and show nothing.
namespace admin {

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

}  // namespace admin
