#pragma once
#include <QString>
#include <functional>

class QObject;

// Files handed to the desktop's opener, which tells by its exit code whether a program took
// the file.
namespace ui {

// The opener program ("xdg-open"); replaceable (tests). Returns the previous one.
QString setDesktopProgram(const QString& program);

// Starts the opener on `path` and returns at once. `failed` runs from the event loop when the
// opener cannot be started or ends with a failure, unless `owner` (when given) is gone by then.
void openOnDesktop(const QString& path, const QObject* owner, std::function<void()> failed);

}  // namespace ui
