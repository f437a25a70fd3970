/*
 * Presents the general picker dialog as the department picker: the constructor selects the
 * specification by the department kind's form name, and the methods pass their work to the
 * dialog's page.
 */
#include "masterdata/DepartmentPicker.h"

#include "masterdata/pickers/PickerPage.h"
#include "ui/MessageService.h"

namespace masterdata {

DepartmentPicker::DepartmentPicker(QWidget* parent, bool readOnly)
    : PickerDialog(*pickerSpec(masterKind(MasterKind::Department).picker.formName), parent,
                   core::PickerOptions{.readOnly = readOnly}) {}

void DepartmentPicker::keywordQuery() { page()->keywordQuery(); }
void DepartmentPicker::refresh() { page()->showAll(); }
void DepartmentPicker::addDepartment() { page()->addRecord(); }
void DepartmentPicker::choose() { page()->choose(); }

void showDepartmentPicker(QWidget* parent, bool readOnly) {
    DepartmentPicker picker(parent, readOnly);
    ui::execDialog(picker);
}

}  // namespace masterdata
