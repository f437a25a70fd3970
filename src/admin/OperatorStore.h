#pragma once
#include <QString>
#include <QVariant>
#include <optional>

#include "core/Outcome.h"

namespace db {
class Connection;
class Transaction;
}

// The operators (table czyb of Account.mdb): reads, adds, changes and deletes, and the change
// of an operator's own password. Reads take a connection; writes take the caller's open write
// transaction on Account.mdb and run their checks inside it. Every value typed by the user is
// trimmed and bound as a parameter; a password is only ever stored as its salted hash
// (db::PwdScramble) and never read back.
namespace admin {

// The administrator's login name, compared exactly.
inline const QString kAdministrator = QStringLiteral("system");

// What the user typed into the operator editor.
struct OperatorInput {
    QString user;
    QString password;
    QString xm;
    QString bz;
};

// An operator row as the list shows it (no password).
struct OperatorRecord {
    qint64 id = 0;
    QVariant user;
    QVariant xm;
    QVariant bz;
};

struct OperatorWritten {
    OperatorRecord stored;
};
// An operator write; `focus` is the object name of the box the window puts the focus into.

class OperatorStore {
public:
    // The list's fill query (every operator, in the order of their ids).
    static QString listSql();

    // The operator of an id; nullopt when there is none. Throws db::DbError.
    std::optional<OperatorRecord> read(db::Connection& account, qint64 id) const;

    // Adds an operator; refuses an empty name or one another operator holds (letter case
    // aside).
    core::OutcomeOf<OperatorWritten> add(db::Transaction& tx, const OperatorInput& in) const;
    // Changes an operator. An empty password box keeps the stored password, except where the
    // login name changes: the stored hash is made of the name and the password, so a new name
    // needs the password again. The administrator's row is never changed.
    core::OutcomeOf<OperatorWritten> update(db::Transaction& tx, qint64 id, const OperatorInput& in) const;
    // Deletes an operator; the administrator's row is never deleted.
    core::OutcomeOf<OperatorWritten> remove(db::Transaction& tx, qint64 id) const;

    // The password change of the logged-in operator: `userName` is the login name, the
    // three texts as typed (the repeat compared exactly with the new password).
    core::OutcomeOf<OperatorWritten> changePassword(db::Transaction& tx, const QString& operatorId,
                                  const QString& userName, const QString& oldPassword,
                                  const QString& newPassword, const QString& repeat) const;
};

// Messages of the operator windows.
namespace texts {
inline const QString kNameEmpty = QStringLiteral("操作员不能为空！");
inline const QString kNameTaken = QStringLiteral("操作员已存在，请重新输入！！");
inline const QString kGone = QStringLiteral("操作有误，请关闭后重新操作！");
inline const QString kAddedAskAnother = QStringLiteral("添加成功，是否继续添加？");
inline const QString kModified = QStringLiteral("修改成功！！");
inline const QString kAdminNotModified = QStringLiteral("系统管理员不允许修改！");
inline const QString kAdminNotDeleted = QStringLiteral("系统管理员不允许删除！");
inline const QString kConfirmDelete = QStringLiteral("确认要删除吗？");
inline const QString kRenameNeedsPassword = QStringLiteral("更改操作员名称时必须重新输入口令！");
inline const QString kRepeatDiffers = QStringLiteral("请保证两次新密码一致!");
inline const QString kOldPasswordWrong = QStringLiteral("原密码不正确！");
inline const QString kPasswordChanged = QStringLiteral("密码修改成功！");
}  // namespace texts

}  // namespace admin
