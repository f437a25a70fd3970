/*
 * Calls the registration functions of the shell, printing, master data, administration, document
 * and report modules in one fixed sequence, behind a run-once flag. A new module joins the program
 * with an include and a call here.
 */
#include "app/Modules.h"

#include "admin/AdminCommands.h"
#include "app/Shell.h"
#include "app/YearCommands.h"
#include "documents/ui/DocCommands.h"
#include "documents/opening/OpeningModule.h"
#include "masterdata/SimpleListWindow.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "masterdata/partners/PartnerListWindow.h"
#include "masterdata/pickers/PickerDialog.h"
#include "print/FactoryLayouts.h"
#include "reports/ReportModule.h"
#include "reports/department/DepartmentReports.h"
#include "reports/movement/MovementReports.h"
#include "reports/stock/StockCommands.h"
#include "reports/summary/SummaryReports.h"

namespace app {

void registerModules() {
    static bool done = false;
    // The flag is set before the calls, so a repeated call, even one from inside a registration
    // function, returns at once. It is a plain bool without a lock, which suits calls from a
    // single thread.
    if (done) return;
    done = true;
    // One line per module: its commands and factory loaders.
    registerShellCommands();
    registerYearCommands();
    print::registerGridSetModule();
    masterdata::registerSimpleListCommands();
    masterdata::registerGoodsCommands();
    admin::registerAdminCommands();
    documents::registerDocumentCommands();
    documents::opening::registerOpeningCommands();
    masterdata::registerPartnerCommands();
    masterdata::registerPickers();
    reports::registerReportModule();
    reports::stock::registerStockReportCommands();
    reports::registerSummaryReports();
    reports::movement::registerMovementReports();
    reports::department::registerDepartmentReports();
}

}  // namespace app
