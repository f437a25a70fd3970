/*
 * Turns one print request into a modal preview. Requests with no data row, no chosen partner or no
 * printer are turned down before a report is built, and only the missing printer is announced. The
 * report gets its grid and texts first, is then run, and is shown by a viewer that works on it by
 * reference. Database and other standard exceptions end in a message and false.
 */
#include "print/PrintGrid.h"

#include <QPrinterInfo>

#include "db/DbError.h"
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

// The probe lives in a function-local static, so a replacement holds for every later check until
// the returned one is put back.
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
        GridReport report(PrintTarget{request.formName, request.gridName});
        report.setGrid(&grid);
        InitReportToolbar(report);
        report.setTexts(request.texts);
        report.setAmountDecimals(request.amountDecimals);
        report.setMessageParent(parent);
        report.run();
        // Declared after the report, so it is destroyed first and its reference never outlives the
        // report.
        ReportViewer viewer(report, parent);
        report.setMessageParent(&viewer);
        ui::execDialog(viewer);
    } catch (const db::DbError& e) {
        ui::message(parent, db::failureText(e.message()),
                    ui::Icon::Critical);
        return false;
    } catch (const std::exception& e) {
        ui::message(parent, db::failureText(QString::fromLocal8Bit(e.what())),
                    ui::Icon::Critical);
        return false;
    }
    return true;
}

}  // namespace print
