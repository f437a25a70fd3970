#pragma once
#include "documents/opening/OpeningListWindow.h"

namespace documents::opening {

// The opening borrowed and lent goods list frmjbxx_qcxx_qcjrjc ("期初借入借出"). No menu entry
// opens it; its command is registered under its own name. It refills after its editor saved and
// after the editor closed.
class OpeningLoanList : public OpeningListWindow {
    Q_OBJECT
public:
    explicit OpeningLoanList(QWidget* parent = nullptr);

    // The public fill with a complete query.
    void zcx_qcjrjcwgfz(const masterdata::ListQuery& query) { fill(query); }

    // The text of a list cell for a key from a row's fields; nullopt for a key the list does not
    // fill or a Null field.
    static std::optional<QString> cellText(const QString& key,
                                           const std::function<QVariant(const QString&)>& field);

protected:
    void openAddEditor() override;
    void openEditEditor(qint64 id) override;
    bool removeRecord(qint64 id) override;
    void afterAdd() override;

private:
    void editorSaved();
};

// Opens (or brings to the front) the list in the main window.
QWidget* openOpeningLoanList(QWidget* mainWindow);

}  // namespace documents::opening
