/*
 * Joins the menu to the year operations. Each command takes its arguments from the session values,
 * runs an admin:: operation object made for that one call and gives the YearResult to
 * finishCommand. A failed admin check or a "no" returns before that object is built. Only a
 * successful start writes to the session values afterwards.
 */
#include "app/YearCommands.h"

#include <QWidget>

#include "admin/AdminCheck.h"
#include "admin/YearClose.h"
#include "admin/YearReopen.h"
#include "admin/YearStart.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "ui/MessageService.h"

namespace app {

// The property is set first because close() sends the close event before it returns, so a handler
// of that event already finds it.
void closeMainWindowFromCode(QWidget* mainWindow) {
    if (!mainWindow) return;
    mainWindow->setProperty("noExitQuestion", true);
    mainWindow->close();
}

namespace {

// The message comes before the close, while its parent window is still open.
void finishCommand(QWidget* mainWindow, const admin::YearResult& r) {
    if (!r.message.isEmpty()) ui::info(mainWindow, r.message);
    if (r.endsProgram) closeMainWindowFromCode(mainWindow);
}

}  // namespace

void systemStart(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow)) return;
    if (!ui::askYesNo(mainWindow,
                      QStringLiteral("系统启用后，此软件将进入正常业务操作流程，期初数据将不再允许修改，"
                                     "确认要启用此软件吗？"),
                      ui::Icon::Information))
        return;
    const admin::YearResult r = admin::YearStart(session::dataDir(), session::DbFileName).run(session::LoginYwrq);
    // The session copies follow only a start that was done, since yearEndClose and reopenYear pass
    // them on later. A business date in March 2024 gives CountYear 2024.
    if (r.done()) {
        session::CountYear = session::LoginYwrq.year();
        session::QybzFlag = 1;
    }
    finishCommand(mainWindow, r);
}

void yearEndClose(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow)) return;
    if (!ui::askYesNo(mainWindow,
                      QStringLiteral("进行年终结转后，本年的数据将无法继续操作，只能查看！是否结转？")))
        return;
    const admin::YearResult r = admin::YearClose(session::dataDir())
                             .run(session::LoginYwrq, session::CountYear, session::OpenYearFlag != 0);
    finishCommand(mainWindow, r);
}

void reopenYear(QWidget* mainWindow) {
    if (!admin::AdminCheck(mainWindow, true)) return;
    if (!ui::askYesNo(mainWindow,
                      QStringLiteral("进行反结转，旨在对年终结转的误操作的一种补救，恢复到结转前的状态，"
                                     "是否进行反结转？")))
        return;
    // QybzFlag == 1 tells the operation that the session's year is started.
    const admin::YearResult r = admin::YearReopen(session::dataDir())
                             .run(session::CountYear, session::QybzFlag == 1, session::DbFileName);
    finishCommand(mainWindow, r);
}

void registerYearCommands() {
    core::registerCommand(QStringLiteral("xtgl_xtqy"), systemStart);
    core::registerCommand(QStringLiteral("xtgl_nzjz"), yearEndClose);
    core::registerCommand(QStringLiteral("xtgl_fjz"), reopenYear);
}

}  // namespace app
