#include "print/PrintGrid.h"

#include <QPrinterInfo>

#include "print/PageSetupDialog.h"
#include "print/PreviewWindow.h"
#include "ui/GridColumn.h"
#include "ui/MessageService.h"

namespace print {

namespace {
PrinterProbe& probe() {
    static PrinterProbe p;
    return p;
}
}  // namespace

bool hasPrinter() {
    if (probe()) return probe()();
    return !QPrinterInfo::defaultPrinterName().isEmpty();
}

PrinterProbe setPrinterProbe(PrinterProbe p) {
    PrinterProbe old = probe();
    probe() = std::move(p);
    return old;
}

bool PrintGrid(QWidget* parent, const ui::GridSource& grid, const PrintRequest& request) {
    if (grid.sourceRowCount() < 1) return false;
    if (!request.partnerChosen) return false;
    if (!hasPrinter()) {
        ui::message(parent,
                    request.shortPrinterMessage ? QStringLiteral("您还没有安装打印机！")
                                                : QStringLiteral("您还没有安装打印机！！"),
                    ui::Icon::Information);
        return false;
    }
    try {
        GridReport report;
        report.setGrid(&grid);
        InitReportToolbar(report);
        PageSetupDialog::FormName = request.formName;
        PageSetupDialog::GridName = request.gridName;
        report.FormName = request.formName;
        report.GridName = request.gridName;
        report.setTexts(request.texts);
        report.setMessageParent(parent);
        report.run();
        ReportViewer viewer(report, parent);
        report.setMessageParent(&viewer);
        ui::execDialog(viewer);
    } catch (...) {
        // The preview is a convenience; a failing report leaves the window as it was.
    }
    return true;
}

}  // namespace print
