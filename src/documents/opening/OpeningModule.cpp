/*
 * Ties two command names to the functions that open the opening stock and opening loan lists, so
 * that a caller needs just the command and the main window.
 */
#include "documents/opening/OpeningModule.h"

#include "core/Commands.h"
#include "documents/opening/OpeningLoanList.h"
#include "documents/opening/OpeningStockList.h"
#include "documents/opening/OpeningTexts.h"

namespace documents::opening {

void registerOpeningCommands() {
    core::registerCommand(kStockMenuCommand, [](QWidget* mainWindow) { openOpeningStockList(mainWindow); });
    core::registerCommand(kLoanMenuCommand, [](QWidget* mainWindow) { openOpeningLoanList(mainWindow); });
}

}  // namespace documents::opening
