#include "app/Startup.h"

#include <QApplication>

#include "app/Modules.h"
#include "app/Session.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "ui/MessageService.h"

namespace app {

int run(QApplication& app) {
    app::registerModules();
    session::loadInstallationSettings();
    try {
        db::ensureDatabases(session::dataDir());
    } catch (const db::DbError& e) {
        ui::message(nullptr, QStringLiteral("操作失败！") + e.message(), ui::Icon::Critical);
        return 1;
    }
    Q_UNUSED(app);
    return 0;
}

}  // namespace app
