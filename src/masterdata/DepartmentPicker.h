#pragma once
#include <QDialog>
#include <QVector>

#include "masterdata/MasterKindDef.h"
#include "masterdata/SearchQuery.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace masterdata {

// The department picker frmxz_bm ("部门选择"), described by the department kind's picker row:
// lists every department, narrows the list by a keyword in one column or in all searchable
// ones, adds departments through the department editor, and returns the chosen row in
// session::XzBmId / session::XzBmmc. Opening empties XzBmmc; only a choice writes the results.
class DepartmentPicker : public QDialog {
    Q_OBJECT
public:
    explicit DepartmentPicker(QWidget* parent = nullptr);

    // cmdcx / Enter in the keyword box.
    void keywordQuery();
    // cmdsx: every department again.
    void refresh();
    // cmdxz: the department editor in "NewAdd", then every department again.
    void addDepartment();
    // cmdqd / double click: the current row into the results, then the dialog closes.
    void choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(const ListQuery& query);
    void buildConditions();

    const MasterKindDef& m_k;
    const PickerDef& m_p;
    ui::Grid* m_grid = nullptr;
    QComboBox* m_condition = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_choose = nullptr;
    QVector<SearchColumn> m_columns;
    int m_idCol = -1;
    int m_nameCol = -1;
    bool m_centred = false;
    bool m_readOnly = false;
};

// Shows the picker modally; returns when it has closed.
void showDepartmentPicker(QWidget* parent);

}  // namespace masterdata
