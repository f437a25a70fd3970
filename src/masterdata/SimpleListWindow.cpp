/*
 * Runs the modal editor for a simple master list and opens the list windows themselves. A menu
 * command carries its kind to openSimpleList, which hands the main window a factory for the list.
 * Saved records come back through the editor's signals, so the grid is updated while the dialog is
 * still open.
 */
#include "masterdata/SimpleListWindow.h"

#include <QMdiSubWindow>

#include "core/WindowHost.h"
#include "core/Commands.h"
#include "masterdata/SimpleEditor.h"
#include "ui/MessageService.h"

namespace masterdata {

void SimpleListWindow::openAddEditor() {
    SimpleEditor editor(kind(), EditMode::Add, 0, this);
    editor.setWindowTitle(kind().editor.addTitle);
    // Connected before the dialog runs, because the editor is a local that is gone once execDialog
    // returns.
    connect(&editor, &SimpleEditor::recordAdded, this, &SimpleListWindow::appendRecord);
    ui::execDialog(editor);
}

void SimpleListWindow::openEditEditor(qint64 id) {
    SimpleEditor editor(kind(), EditMode::Edit, id, this);
    editor.setWindowTitle(kind().editor.editTitle);
    connect(&editor, &SimpleEditor::recordUpdated, this, &SimpleListWindow::patchCurrentRow);
    ui::execDialog(editor);
}

QWidget* openSimpleList(MasterKind kind, QWidget* mainWindow) {
    const MasterKindDef& k = masterKind(kind);
    QWidget* w = core::showChildWindow(mainWindow, k.list.formName,
                                       [&k] { return new SimpleListWindow(k); });
    // The minimise button belongs to the MDI frame around the list, not to the list widget, hence
    // the step up to the parent.
    if (auto* sub = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
        sub && !k.list.minimiseBox)
        sub->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    return w;
}

void registerSimpleListCommands() {
    for (MasterKind k : simpleListKinds())
        core::registerCommand(masterKind(k).list.menuCommand,
                              [k](QWidget* mainWindow) { openSimpleList(k, mainWindow); });
    // The department picker is registered with the other pickers (registerPickers).
}

}  // namespace masterdata
