#pragma once

class QWidget;

// The menu commands of system administration.
namespace admin {

// Operator list (xtgl_czygl), password change (xtgl_mmxg), backup (xtgl_sjbf), restore
// (xtgl_sjhf), data initialisation (xtgl_sjcsh) and system settings (xtgl_xtsz). Restore,
// initialisation, settings and the operator list check for the administrator themselves too.
void registerAdminCommands();

void showPasswordChange(QWidget* mainWindow);
void showBackup(QWidget* mainWindow);
void showRestore(QWidget* mainWindow);
void showDataInit(QWidget* mainWindow);
void showSettings(QWidget* mainWindow);

}  // namespace admin
