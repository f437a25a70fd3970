#pragma once
#include "documents/opening/OpeningListWindow.h"

namespace documents::opening {

// The opening stock list frmjbxx_qcxx_qckc ("期初库存-商品"). Its editor writes each saved row
// into the grid (a new last row, or the current row); the delete takes the row's posting back.
class OpeningStockList : public OpeningListWindow {
    Q_OBJECT
public:
    explicit OpeningStockList(QWidget* parent = nullptr);

    // The public fill with a complete query.
    void zcx_qcspwgfz(const masterdata::ListQuery& query) { fill(query); }

    // The text of a list cell for a key from a row's fields, as the fill and the editor's patch
    // write it; nullopt for a key the list does not fill or a Null field (the cell is left).
    static std::optional<QString> cellText(const QString& key,
                                           const std::function<QVariant(const QString&)>& field);

protected:
    void openAddEditor() override;
    void openEditEditor(qint64 id) override;
    bool removeRecord(qint64 id) override;
    void afterAdd() override;
};

// Opens (or brings to the front) the list in the main window.
QWidget* openOpeningStockList(QWidget* mainWindow);

}  // namespace documents::opening
