#pragma once
#include "masterdata/CategoryListWindow.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerKind.h"

namespace masterdata {

// The partner list, one window for both kinds (frmjbxx_gysgl "供应商管理", frmjbxx_khgl
// "客户管理"): the list with the kind's category tree, opening the partner editor, deleting
// through the partner in-use checks, printing its grid.
class PartnerListWindow : public CategoryListWindow, public PartnerListSink {
    Q_OBJECT
public:
    explicit PartnerListWindow(const PartnerKind& kind, QWidget* parent = nullptr);

    const PartnerKind& partner() const { return m_p; }

    // The public grid fill with a complete query (the master-data search calls it).
    void wldwbsql_wgfz(const ListQuery& query) { fill(query); }
    // The public tree fill.
    void dwlb_Treefz() { fillTree(); }

    QString selectedCategoryKey() const override { return selectedNodeKey(); }
    void appendPartner(const Record& row) override;
    void patchCurrentPartner(const Record& row) override;

protected:
    void openAddEditor() override;
    void openEditEditor(qint64 id) override;
    QString deleteRefusal(db::Connection& c, qint64 id, QString* failure) const override;
    core::Outcome removeRecord(db::Transaction& tx, qint64 id) const override;

private:
    const PartnerKind& m_p;
};

// Opens (or brings to the front) the list of a partner kind in the main window.
QWidget* openPartnerList(const PartnerKind& kind, QWidget* mainWindow);

// Registers the menu commands of the two lists (jbxx_gysgl, jbxx_khgl) and, under the editors'
// window names (frmjbxx_gysgl_editgys, frmjbxx_khgl_editkh), the editors in "NewAdd" over the
// widget the command is given (the pickers' add buttons).
void registerPartnerCommands();

}  // namespace masterdata
