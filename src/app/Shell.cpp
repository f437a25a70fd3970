#include "app/Shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "app/About.h"
#include "core/Commands.h"
#include "app/MainWindow.h"
#include "ui/MessageService.h"

namespace app {

namespace {

// The size a child comes back at when restored from the maximised state: its own size with the
// frame (a usable part of the area when it set none), at least half the area, at most all of it.
QSize normalChildSize(const QSize& own, const QMargins& frame, const QSize& area) {
    QSize s = own.isEmpty() ? area * 3 / 4 : own.grownBy(frame);
    return s.expandedTo(area / 2).boundedTo(area);
}

// The rectangle shrunk to the area's size where larger and moved into the area.
QRect insideArea(const QRect& r, const QRect& area) {
    QRect out(r.topLeft(), r.size().boundedTo(area.size()));
    if (out.right() > area.right()) out.moveRight(area.right());
    if (out.bottom() > area.bottom()) out.moveBottom(area.bottom());
    if (out.left() < area.left()) out.moveLeft(area.left());
    if (out.top() < area.top()) out.moveTop(area.top());
    return out;
}

constexpr Qt::WindowStates kAway = Qt::WindowMaximized | Qt::WindowMinimized;

// A child in its normal state moved (and shrunk where needed) into the area's viewport.
void keepInsideArea(QMdiSubWindow* sub, QMdiArea* mdi) {
    if (!(sub->windowState() & kAway)) sub->setGeometry(insideArea(sub->geometry(), mdi->viewport()->rect()));
}

}  // namespace

QMdiArea* mdiArea(QWidget* mainWindow) {
    if (!mainWindow) return nullptr;
    if (auto* mw = qobject_cast<MainWindow*>(mainWindow)) return mw->mdiArea();
    return mainWindow->findChild<QMdiArea*>();
}

QWidget* findChildForm(QWidget* mainWindow, const QString& formName) {
    QMdiArea* mdi = mdiArea(mainWindow);
    if (!mdi) return nullptr;
    for (QMdiSubWindow* sub : mdi->subWindowList()) {
        QWidget* w = sub->widget();
        if (w && w->objectName() == formName && sub->isVisible()) return w;
    }
    return nullptr;
}

QWidget* ShowChildForm(QWidget* mainWindow, const QString& formName,
                       const std::function<QWidget*()>& create) {
    QMdiArea* mdi = mdiArea(mainWindow);
    if (QWidget* open = findChildForm(mainWindow, formName)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        if (mdi && sub) {
            mdi->setActiveSubWindow(sub);
            sub->raise();
        }
        return open;
    }
    QWidget* w = create ? create() : nullptr;
    if (!w) return nullptr;
    if (w->objectName().isEmpty()) w->setObjectName(formName);
    if (!mdi) {
        // No MDI area (a bare window in tests): a window of its own.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    const QSize own = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    QMdiSubWindow* sub = mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(w->windowTitle());
    sub->setWindowIcon(w->windowIcon().isNull() ? mainWindow->windowIcon() : w->windowIcon());
    // The geometry before maximising is the one a restore returns to.
    const QSize area = mdi->isVisible() ? mdi->viewport()->size() : mainWindow->size();
    sub->resize(normalChildSize(own, sub->contentsMargins(), area));
    // Restored, it comes back where the area shows it: the place the area chose for it may lie
    // beside other children, out of sight, and the area may have shrunk since.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub, mdi](Qt::WindowStates before, Qt::WindowStates now) {
                         if ((now & kAway) || !(before & kAway)) return;
                         keepInsideArea(sub, mdi);
                         // Once more when the area's scroll bars have followed the change.
                         QTimer::singleShot(0, sub, [sub, mdi] { keepInsideArea(sub, mdi); });
                     });
    sub->showMaximized();
    mdi->setActiveSubWindow(sub);
    return w;
}

void closeMainWindowFromProgram(QWidget* mainWindow) {
    if (auto* mw = qobject_cast<MainWindow*>(mainWindow)) mw->closeFromProgram();
    else if (mainWindow) mainWindow->close();
}

void registerShellCommands() {
    core::registerCommand(QStringLiteral("bz_bz"), [](QWidget* mw) { openHelp(mw); });
    core::registerCommand(QStringLiteral("bz_qhwz"), [](QWidget* mw) { OpenMakerWebPage(mw); });
    core::registerCommand(QStringLiteral("bz_gy"), [](QWidget* mw) {
        AboutDialog about(mw);
        ui::execDialog(about);
    });
    core::registerCommand(QStringLiteral("xtgl_dhjm"), [](QWidget* mw) {
        if (auto* m = qobject_cast<MainWindow*>(mw)) m->toggleNavigation();
    });
    core::registerCommand(QStringLiteral("xtgl_tcxt"), [](QWidget* mw) {
        if (auto* m = qobject_cast<MainWindow*>(mw)) m->exitSystem();
    });
}

}  // namespace app
