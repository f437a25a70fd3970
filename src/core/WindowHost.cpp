/*
 * Forwards window requests to the installed host and falls back to plain Qt calls. Each host
 * function is tested by itself, so a host may set just one of them.
 */
#include "core/WindowHost.h"

#include <QWidget>
#include <utility>

namespace core {

namespace {
WindowHost& host() {
    static WindowHost h;
    return h;
}
}  // namespace

WindowHost setWindowHost(WindowHost h) { return std::exchange(host(), std::move(h)); }

QWidget* showChildWindow(QWidget* mainWindow, const QString& formName, const ChildWindowFactory& create) {
    if (host().showChild) return host().showChild(mainWindow, formName, create);
    QWidget* w = create ? create() : nullptr;
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(formName);
    // The returned pointer must not be used after the window has closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

void closeMainWindowFromProgram(QWidget* mainWindow) {
    if (host().closeFromProgram) host().closeFromProgram(mainWindow);
    else if (mainWindow) mainWindow->close();
}

}  // namespace core
