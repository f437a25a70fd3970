/*
 * Ties the generic category list to goods: it opens the goods editor for adding and changing, and
 * routes deletion through GoodsDeleter. The window passes itself to the editor as the list to keep
 * in step, so a save comes back through appendGoods or patchCurrentGoods. The free functions open
 * the window and register its commands.
 */
#include "masterdata/goods/GoodsListWindow.h"

#include "core/WindowHost.h"
#include "core/Commands.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/goods/GoodsDeleter.h"
#include "ui/Grid.h"
#include "ui/MessageService.h"

namespace masterdata {

GoodsListWindow::GoodsListWindow(QWidget* parent)
    : CategoryListWindow(masterKind(MasterKind::Goods), parent) {}

void GoodsListWindow::appendGoods(const Record& stored) {
    appendRecord(stored);
    // Rows count from 0, so with rows() at 4 after the append the new item is row 3.
    grid()->setCurrentCell(grid()->gridModel()->rows() - 1, 0);
}

void GoodsListWindow::patchCurrentGoods(const Record& stored) {
    patchCurrentRow(stored);
    if (grid()->row() >= 1) grid()->setCurrentCell(grid()->row(), 0);
}

void GoodsListWindow::openAddEditor() {
    GoodsEditor editor(editModeText(EditMode::Add), 0, {selectedNodeKey(), selectedNodeText(), this}, this);
    editor.setWindowTitle(kind().editor.addTitle);
    ui::execDialog(editor);
}

void GoodsListWindow::openEditEditor(qint64 id) {
    {
        // The inner block destroys the editor before the grid is touched again below.
        GoodsEditor editor(editModeText(EditMode::Edit), id, {selectedNodeKey(), selectedNodeText(), this}, this);
        editor.setWindowTitle(kind().editor.editTitle);
        ui::execDialog(editor);
    }
    // Runs after a cancelled edit too; a current row below 1 is left alone.
    if (grid()->gridModel()->rows() > 1 && grid()->row() >= 1) grid()->setCurrentCell(grid()->row(), 0);
}

QString GoodsListWindow::deleteRefusal(db::Connection& c, qint64 id, QString* failure) const {
    // The verdict is the returned text; failure may be null and is only emptied here.
    if (failure) failure->clear();
    return GoodsDeleter(store().readOnly()).refusal(c, id);
}

core::Outcome GoodsListWindow::removeRecord(db::Transaction& tx, qint64 id) const {
    return GoodsDeleter(store().readOnly()).remove(tx, id);
}

QWidget* openGoodsList(QWidget* mainWindow) {
    return core::showChildWindow(mainWindow, masterKind(MasterKind::Goods).list.formName,
                                 [] { return new GoodsListWindow; });
}

void registerGoodsCommands() {
    core::registerCommand(masterKind(MasterKind::Goods).list.menuCommand,
                          [](QWidget* mainWindow) { openGoodsList(mainWindow); });
    // v is captured by value because the handler outlives the loop.
    for (CategoryVariant v : {CategoryVariant::Goods, CategoryVariant::Suppliers, CategoryVariant::Customers})
        core::registerCommand(categoryKind(v).treeEditorForm,
                              [v](QWidget* mainWindow) { showCategoryTreeEditor(v, mainWindow); });
}

}  // namespace masterdata
