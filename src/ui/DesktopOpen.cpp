/*
 * Starts one child process for each call and reports only its failure, through a callback; the
 * process object is deleted after either outcome.
 */
#include "ui/DesktopOpen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <utility>

namespace ui {

namespace {
QString& desktopProgram() {
    static QString program = QStringLiteral("xdg-open");
    return program;
}
}  // namespace

QString setDesktopProgram(const QString& program) { return std::exchange(desktopProgram(), program); }

void openOnDesktop(const QString& path, const QObject* owner, std::function<void()> failed) {
    // Owned by the application, so that an opener still running when the program ends goes with it.
    auto* opener = new QProcess(QCoreApplication::instance());
    // A null guard could mean no owner or one already destroyed; the flag keeps these apart, so
    // `failed` still runs when no owner was given.
    const bool guarded = owner != nullptr;
    const QPointer<const QObject> guard(owner);
    auto fail = [opener, guarded, guard, failed = std::move(failed)] {
        opener->deleteLater();
        if ((!guarded || guard) && failed) failed();
    };
    QObject::connect(opener, &QProcess::finished, opener, [opener, fail](int code, QProcess::ExitStatus status) {
        if (code != 0 || status != QProcess::NormalExit) fail();
        else opener->deleteLater();
    });
    // A crash raises this signal too, but finished follows and reports it. A failed start brings
    // no finished, so handling just that case keeps `failed` from running twice.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [fail](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) fail();
    });
    opener->setProgram(desktopProgram());
    opener->setArguments({path});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start();
}

}  // namespace ui
