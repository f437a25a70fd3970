#pragma once
#include "masterdata/CategoryListWindow.h"
#include "masterdata/goods/GoodsEditor.h"

namespace masterdata {

// The goods list frmjbxx_spgl ("货品管理"): the list with the goods category tree, opening the
// goods editor, deleting through the goods delete checks, printing its grid.
class GoodsListWindow : public CategoryListWindow, public GoodsListSink {
    Q_OBJECT
public:
    explicit GoodsListWindow(QWidget* parent = nullptr);

    // The public grid fill with a complete query (the master-data search calls it).
    void zcx_spxxbsql_wgfz(const ListQuery& query) { fill(query); }
    // The public tree fill.
    void splb_Treefz() { fillTree(); }

    QString selectedCategoryKey() const override { return selectedNodeKey(); }
    void appendGoods(const Record& stored) override;
    void patchCurrentGoods(const Record& stored) override;

protected:
    void openAddEditor() override;
    void openEditEditor(qint64 id) override;
    QString deleteRefusal(db::Connection& c, qint64 id, QString* failure) const override;
    core::Outcome removeRecord(db::Transaction& tx, qint64 id) const override;
};

// Opens (or brings to the front) the goods list in the main window.
QWidget* openGoodsList(QWidget* mainWindow);

// Registers the menu command of the goods list (jbxx_spgl) and those of the three category
// tree editors, by their window names (frmjbxx_spgllb, frmjbxx_gysgllb, frmjbxx_khgllb).
void registerGoodsCommands();

}  // namespace masterdata
