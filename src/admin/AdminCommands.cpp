/*
 * Binds menu command keys to functions that each open a dialog or window over the main window.
 * Restore, initialisation and settings first pass AdminCheck, which shows its own refusal, so they
 * just return. Restore and initialisation then ask their closed dialog whether the program must
 * end, and close the main window if so.
 */
#include "admin/AdminCommands.h"

#include "admin/BackupDialog.h"
#include "admin/DataInit.h"
#include "admin/DataInitDialog.h"
#include "admin/OperatorWindows.h"
#include "admin/RestoreDialog.h"
#include "admin/SettingsDialog.h"
#include "admin/AdminCheck.h"
#include "core/WindowHost.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "ui/MessageService.h"

namespace admin {

void showPasswordChange(QWidget* mainWindow) {
    PasswordDialog d(mainWindow);
    ui::execDialog(d);
}

void showBackup(QWidget* mainWindow) {
    BackupDialog d(session::dataDir(), mainWindow);
    ui::execDialog(d);
}

void showRestore(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow)) return;
    RestoreDialog d(session::dataDir(), mainWindow);
    ui::execDialog(d);
    // Read after the dialog has returned; a dialog that does not ask for the end leaves the
    // program running.
    if (d.endsProgram()) core::closeMainWindowFromProgram(mainWindow);
}

void showDataInit(QWidget* mainWindow) {
    // The operator check precedes the closed-year check, so a non-administrator sees only the
    // permission message.
    if (!admin::AdminCheck(mainWindow)) return;
    // A closed year's archive stays as it was closed.
    if (session::OpenYearFlag == 0) {
        ui::info(mainWindow, texts::kInitClosedYear);
        return;
    }
    DataInitDialog d(mainWindow);
    ui::execDialog(d);
    if (d.initialised()) core::closeMainWindowFromProgram(mainWindow);
}

void showSettings(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow)) return;
    SettingsDialog d(mainWindow);
    ui::execDialog(d);
}

// Nothing here checks rights; each handler does that itself.
void registerAdminCommands() {
    core::registerCommand(QStringLiteral("xtgl_czygl"), [](QWidget* mw) { openOperatorList(mw); });
    core::registerCommand(QStringLiteral("xtgl_mmxg"), showPasswordChange);
    core::registerCommand(QStringLiteral("xtgl_sjbf"), showBackup);
    core::registerCommand(QStringLiteral("xtgl_sjhf"), showRestore);
    core::registerCommand(QStringLiteral("xtgl_sjcsh"), showDataInit);
    core::registerCommand(QStringLiteral("xtgl_xtsz"), showSettings);
}

}  // namespace admin
