#include "masterdata/DepartmentPicker.h"

#include "masterdata/pickers/PickerPage.h"
#include "ui/MessageService.h"

namespace masterdata {

DepartmentPicker::DepartmentPicker(QWidget* parent)
    : PickerDialog(*pickerSpec(masterKind(MasterKind::Department).picker.formName), parent) {}

void DepartmentPicker::keywordQuery() { page()->keywordQuery(); }
void DepartmentPicker::refresh() { page()->showAll(); }
void DepartmentPicker::addDepartment() { page()->addRecord(); }
void DepartmentPicker::choose() { page()->choose(); }

void showDepartmentPicker(QWidget* parent) {
    DepartmentPicker picker(parent);
    ui::execDialog(picker);
}

}  // namespace masterdata
