/*
 * Fits the general category list window to partners: it opens the editors, hands deletes to
 * PartnerStore and registers the commands for both kinds. The window passes itself to each editor
 * as the list to keep in step. The editor is a local object run by execDialog, so it is gone
 * before the window is.
 */
#include "masterdata/partners/PartnerListWindow.h"

#include "core/WindowHost.h"
#include "core/Commands.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/partners/PartnerStore.h"
#include "ui/Grid.h"
#include "ui/MessageService.h"
#include "ui/TabOrder.h"
#include "ui/Twips.h"

namespace masterdata {

PartnerListWindow::PartnerListWindow(const PartnerKind& kind, QWidget* parent)
    : CategoryListWindow(kind.def(), parent), m_p(kind) {
    ui::chainTabOrder(this, m_p.listTabOrder);
    tree()->setFocus();
    resize(ui::px(m_p.listWidthTwips), ui::px(m_p.listHeightTwips));
}

void PartnerListWindow::appendPartner(const Record& row) {
    // The appended row's index goes straight to the grid, making the new partner current.
    grid()->setCurrentCell(appendUnnumbered(row), 0);
}

void PartnerListWindow::patchCurrentPartner(const Record& row) { patchCurrentRow(row); }

void PartnerListWindow::openAddEditor() {
    PartnerEditor editor(m_p, editModeText(EditMode::Add), 0, {selectedNodeKey(), selectedNodeText(), this}, this);
    editor.setWindowTitle(kind().editor.addTitle);
    ui::execDialog(editor);
}

void PartnerListWindow::openEditEditor(qint64 id) {
    {
        PartnerEditor editor(m_p, editModeText(EditMode::Edit), id, {selectedNodeKey(), selectedNodeText(), this},
                             this);
        editor.setWindowTitle(kind().editor.editTitle);
        ui::execDialog(editor);
    }
    // Reached once the inner block has destroyed the editor. The test passes over a grid with at
    // most one row and a current row below 1.
    if (grid()->gridModel()->rows() > 1 && grid()->row() >= 1) grid()->setCurrentCell(grid()->row(), 0);
}

QString PartnerListWindow::deleteRefusal(db::Connection& c, qint64 id, QString* failure) const {
    if (failure) failure->clear();
    return PartnerStore(m_p, store().readOnly()).inUseRefusal(c, id);
}

core::Outcome PartnerListWindow::removeRecord(db::Transaction& tx, qint64 id) const {
    return PartnerStore(m_p, store().readOnly()).remove(tx, id);
}

QWidget* openPartnerList(const PartnerKind& kind, QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, kind.def().list.formName,
                                 [&kind] { return new PartnerListWindow(kind); });
}

void registerPartnerCommands() {
    // Each lambda copies the pointer p, which stays good because the kinds are static. A reference
    // to the loop variable would be left dangling when the loop ends.
    for (const PartnerKind* p : partnerKinds()) {
        core::registerCommand(p->def().list.menuCommand,
                              [p](QWidget* mainWindow) { openPartnerList(*p, mainWindow); });
        core::registerCommand(p->def().editor.formName,
                              [p](QWidget* opener) { showPartnerEditorNewAdd(*p, opener); });
    }
}

}  // namespace masterdata
