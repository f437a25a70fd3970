/*
 * Admits by login name alone, compared case-sensitively: even with alsoUpperCase set, "System" is
 * refused with the message.
 */
#include "admin/AdminCheck.h"

#include "core/Session.h"
#include "ui/MessageService.h"

namespace admin {

bool AdminCheck(QWidget* parent, bool alsoUpperCase) {
    if (session::LoginUser == QLatin1String("system") ||
        (alsoUpperCase && session::LoginUser == QLatin1String("SYSTEM")))
        return true;
    ui::message(parent, QStringLiteral("无此功能权限！"));
    return false;
}

}  // namespace admin
