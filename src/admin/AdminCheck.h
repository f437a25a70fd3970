#pragma once
class QWidget;

namespace admin {
// True when the operator is the administrator "system" (exact case); otherwise shows
// "无此功能权限！" and returns false. `alsoUpperCase` also admits "SYSTEM".
bool AdminCheck(QWidget* parent = nullptr, bool alsoUpperCase = false);
}  // namespace admin
