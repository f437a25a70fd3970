#pragma once
// Helpers shared by the year operations (not part of their interface).
#include <QString>

#include "app/YearOps.h"

namespace app::yearops {

// Runs the test hook, if any, for a step.
void step(const QString& name);

YearResult refused(const QString& message);
YearResult failed(const QString& message, const QString& reason, bool endsProgram);
YearResult done(const QString& message);

// Puts a new file in the place of `path` by rename, keeping the old file (a hard link, or a copy
// where links are not supported) so that undo() can put it back. The destructor undoes an
// install that was not finished.
class FileSwap {
public:
    explicit FileSwap(QString path) : m_path(std::move(path)) {}
    ~FileSwap();
    FileSwap(const FileSwap&) = delete;
    FileSwap& operator=(const FileSwap&) = delete;

    // Replaces path by newFile (newFile is gone afterwards). Throws db::DbError.
    void install(const QString& newFile);
    // Puts the old file back, or removes the new one when there was none. Never throws.
    void undo() noexcept;
    // Keeps the new file and drops the old one.
    void finish() noexcept;

private:
    QString m_path;
    QString m_kept;  // the old file under a temporary name
    bool m_hadOld = false;
    bool m_installed = false;
};

// Removes a temporary file, ignoring failures.
void discard(const QString& path) noexcept;

}  // namespace app::yearops
