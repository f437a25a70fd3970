#pragma once
#include <QPixmap>
#include <QString>
#include <functional>

class QWidget;
class QMdiArea;

// Services of the main window for the other windows.
namespace app {

// Opens a list or report window as a maximised child of the main window: when a child whose
// objectName is formName is open it comes to the front unchanged; otherwise `create` makes it
// (it gets formName as objectName when it has none) and it is shown maximised; restored, it comes
// back at its own size (at least half the MDI area, at most all of it), inside the part of the
// area in sight. Closing the child deletes it. Returns the child window's widget.
QWidget* ShowChildForm(QWidget* mainWindow, const QString& formName,
                       const std::function<QWidget*()>& create);
// The open child of that name, or nullptr.
QWidget* findChildForm(QWidget* mainWindow, const QString& formName);
QMdiArea* mdiArea(QWidget* mainWindow);

// Closes the main window without the exit question, which ends the program (system start,
// year-end close, reopen, data initialisation and restore).
void closeMainWindowFromProgram(QWidget* mainWindow);

// Texts naming the maker, from the settings file beside the program ([Maker] section), with
// neutral defaults.
struct MakerInfo {
    QString company;
    QString telephone;
    QString fax;
    QString hotline;
    QString webAddress;
};
MakerInfo makerInfo();
QString productName();  // "启衡仓库管理"

// HELP.html beside the program, and the maker's web page, in the desktop's browser. When the
// desktop cannot open the help (no opener, no browser), it shows in the program's own help
// window, owned by `owner`.
void openHelp(QWidget* owner);
void OpenMakerWebPage(QWidget* owner);
// The program that opens a file in the desktop's browser ("xdg-open"); tests replace it.
// Returns the previous one.
QString setDesktopOpener(const QString& program);
// The program's own help window for `path`, owned by `owner`: one window per owner, brought
// to the front when open.
QWidget* showHelpWindow(QWidget* owner, const QString& path);

// The product picture (drawn), square.
QPixmap productPicture(int size);

// Registers the shell's own menu commands: help, web page, about box, navigation screen, exit.
void registerShellCommands();

}  // namespace app
