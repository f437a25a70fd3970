#pragma once
#include "masterdata/MasterListWindow.h"

namespace masterdata {

// The list window of one simple master table (frmjbxx_ckgl, frmjbxx_yggl, frmjbxx_bmgl,
// frmjbxx_qtgl_spdw): the list core without a pane, opening the simple editor of its kind.
class SimpleListWindow : public MasterListWindow {
    Q_OBJECT
public:
    explicit SimpleListWindow(const MasterKindDef& kind, QWidget* parent = nullptr)
        : MasterListWindow(kind, parent) {}

protected:
    void openAddEditor() override;
    void openEditEditor(qint64 id) override;
};

// Registers the menu commands of the simple lists (jbxx_ckgl, jbxx_yggl, jbxx_bmgl,
// jbxx_qtgl_spdwgl): each opens its list as a child of the main window.
void registerSimpleListCommands();

// Opens (or brings to the front) the list window of a kind in the main window.
QWidget* openSimpleList(MasterKind kind, QWidget* mainWindow);

}  // namespace masterdata
