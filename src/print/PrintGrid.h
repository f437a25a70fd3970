#pragma once
#include <QString>
#include <functional>

#include "print/GridReport.h"

class QWidget;

namespace ui { class GridSource; }

namespace print {

// One print request of a window, made with the operator's name for the footer and the places
// of the footer's subtotals and totals.
struct PrintRequest {
    PrintRequest(const QString& operatorName, int amountDecimals)
        : texts(PrintTexts::standard(operatorName)), amountDecimals(amountDecimals) {}

    QString formName;  // the printing window
    QString gridName = QStringLiteral("Vsflexgrid1");
    PrintTexts texts;  // texts of this printout, by element id
    int amountDecimals;
    // Documents with a trading partner or department: false while none is chosen.
    bool partnerChosen = true;
    // The lists of warehouses, goods, employees, departments and units word the missing
    // printer with one "！".
    bool shortPrinterMessage = false;
};

// The print request: nothing without a data row or partner; "您还没有安装打印机！！" without a
// printer; otherwise the generic grid report of the grid, previewed modally. A report that
// cannot be read from the year database shows "操作失败！" with the reason instead. True when
// the preview was shown.
bool PrintGrid(QWidget* parent, const ui::GridSource& grid, const PrintRequest& request);

// Whether the system has a printer: the default printer has a name.
bool hasPrinter();
// Replaces the printer check (tests); an empty function restores it. Returns the previous one.
using PrinterProbe = std::function<bool()>;
PrinterProbe setPrinterProbe(PrinterProbe probe);

}  // namespace print
