#pragma once
#include "masterdata/pickers/PickerDialog.h"

namespace masterdata {

// The department picker frmxz_bm ("部门选择") on the one picker design, described by the
// department kind's picker row: lists every department, narrows the list by a keyword in one
// column or in all searchable ones, adds departments through the department editor, and
// returns the chosen row in session::XzBmId / session::XzBmmc. Opening empties XzBmmc; only a
// choice writes the results.
class DepartmentPicker : public PickerDialog {
    Q_OBJECT
public:
    // `readOnly`: no 新增部门 (the caller writes nothing).
    explicit DepartmentPicker(QWidget* parent = nullptr, bool readOnly = false);

    void keywordQuery();   // cmdcx / Enter in the keyword box
    void refresh();        // cmdsx: every department again
    void addDepartment();  // cmdxz: the department editor in "NewAdd", then every department
    void choose();         // cmdqd / double click
};

// Shows the picker modally; returns when it has closed.
void showDepartmentPicker(QWidget* parent, bool readOnly = false);

}  // namespace masterdata
