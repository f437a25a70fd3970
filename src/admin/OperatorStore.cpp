#include "admin/OperatorStore.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Password.h"

namespace admin {

namespace {

core::OutcomeOf<OperatorWritten> done(const OperatorRecord& stored = {}) {
    return {core::Outcome::done(), {stored}};
}

std::optional<OperatorRecord> readRow(db::Connection& c, qint64 id) {
    db::Recordset rs = c.query(QStringLiteral("SELECT id, user, xm, bz FROM czyb WHERE id=?"), {id});
    if (rs.recordCount() == 0) return std::nullopt;
    OperatorRecord r;
    r.id = rs.value(QStringLiteral("id")).toLongLong();
    r.user = rs.value(QStringLiteral("user"));
    r.xm = rs.value(QStringLiteral("xm"));
    r.bz = rs.value(QStringLiteral("bz"));
    return r;
}

// Another operator (not `exceptId`) holds the name; the column compares without regard to case.
bool nameTaken(db::Connection& c, const QString& name, qint64 exceptId) {
    return c.query(QStringLiteral("SELECT 1 FROM czyb WHERE user=? AND id<>? LIMIT 1"), {name, exceptId})
               .recordCount() > 0;
}

// The unique index on the login name settles two copies adding one name at once.
bool isNameIndex(const db::DbError& e) { return e.isUniqueViolationOn(QStringLiteral("czyb"), QStringLiteral("user")); }

}  // namespace

QString OperatorStore::listSql() { return QStringLiteral("SELECT * FROM czyb ORDER BY id"); }

std::optional<OperatorRecord> OperatorStore::read(db::Connection& account, qint64 id) const {
    return readRow(account, id);
}

core::OutcomeOf<OperatorWritten> OperatorStore::add(db::Transaction& tx, const OperatorInput& in) const {
    const QString name = in.user.trimmed();
    if (name.isEmpty()) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameEmpty, QStringLiteral("txtczy"));
    db::Connection& c = tx.connection();
    try {
        if (nameTaken(c, name, 0)) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameTaken, QStringLiteral("txtczy"));
        c.exec(QStringLiteral("INSERT INTO czyb (user, password, xm, bz) VALUES (?, ?, ?, ?)"),
               {name, db::PwdScramble(name, in.password), in.xm.trimmed(), in.bz.trimmed()});
        const std::optional<OperatorRecord> stored = readRow(c, c.lastInsertId());
        if (!stored) throw db::DbError(QStringLiteral("新增的操作员无法读出"));
        return done(*stored);
    } catch (const db::DbError& e) {
        if (isNameIndex(e)) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameTaken, QStringLiteral("txtczy"));
        return core::OutcomeOf<OperatorWritten>::failed(e.message());
    }
}

core::OutcomeOf<OperatorWritten> OperatorStore::update(db::Transaction& tx, qint64 id, const OperatorInput& in) const {
    const QString name = in.user.trimmed();
    if (name.isEmpty()) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameEmpty, QStringLiteral("txtczy"));
    db::Connection& c = tx.connection();
    try {
        const std::optional<OperatorRecord> old = readRow(c, id);
        if (!old) return core::OutcomeOf<OperatorWritten>::refused(texts::kGone);
        if (old->user.toString() == kAdministrator) return core::OutcomeOf<OperatorWritten>::refused(texts::kAdminNotModified);
        if (nameTaken(c, name, id)) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameTaken, QStringLiteral("txtczy"));
        const QString password = in.password.trimmed();
        if (password.isEmpty()) {
            // In Edit mode an empty box keeps the stored password, which is bound to the stored name.
            if (name != old->user.toString().trimmed())
                return core::OutcomeOf<OperatorWritten>::refused(texts::kRenameNeedsPassword, QStringLiteral("txtkl"));
            c.exec(QStringLiteral("UPDATE czyb SET user=?, xm=?, bz=? WHERE id=?"),
                   {name, in.xm.trimmed(), in.bz.trimmed(), id});
        } else {
            c.exec(QStringLiteral("UPDATE czyb SET user=?, password=?, xm=?, bz=? WHERE id=?"),
                   {name, db::PwdScramble(name, password), in.xm.trimmed(), in.bz.trimmed(), id});
        }
        const std::optional<OperatorRecord> stored = readRow(c, id);
        if (!stored) return core::OutcomeOf<OperatorWritten>::refused(texts::kGone);
        return done(*stored);
    } catch (const db::DbError& e) {
        if (isNameIndex(e)) return core::OutcomeOf<OperatorWritten>::refused(texts::kNameTaken, QStringLiteral("txtczy"));
        return core::OutcomeOf<OperatorWritten>::failed(e.message());
    }
}

core::OutcomeOf<OperatorWritten> OperatorStore::remove(db::Transaction& tx, qint64 id) const {
    db::Connection& c = tx.connection();
    try {
        const std::optional<OperatorRecord> old = readRow(c, id);
        // Already gone (another running copy deleted it): nothing is left to delete.
        if (!old) return done();
        if (old->user.toString() == kAdministrator) return core::OutcomeOf<OperatorWritten>::refused(texts::kAdminNotDeleted);
        c.exec(QStringLiteral("DELETE FROM czyb WHERE id=?"), {id});
        return done(*old);
    } catch (const db::DbError& e) {
        return core::OutcomeOf<OperatorWritten>::failed(e.message());
    }
}

core::OutcomeOf<OperatorWritten> OperatorStore::changePassword(db::Transaction& tx, const QString& operatorId,
                                             const QString& userName, const QString& oldPassword,
                                             const QString& newPassword, const QString& repeat) const {
    if (newPassword != repeat) return core::OutcomeOf<OperatorWritten>::refused(texts::kRepeatDiffers, QStringLiteral("txtxmm"));
    const QString name = userName.trimmed();
    db::Connection& c = tx.connection();
    try {
        bool isId = false;
        const qint64 id = operatorId.trimmed().toLongLong(&isId);
        db::Recordset rs;
        if (isId) rs = c.query(QStringLiteral("SELECT password FROM czyb WHERE id=?"), {id});
        if (!isId || rs.recordCount() == 0 ||
            !db::PwdCheck(rs.text(QStringLiteral("password")), name, oldPassword))
            return core::OutcomeOf<OperatorWritten>::refused(texts::kOldPasswordWrong, QStringLiteral("txtymm"));
        if (c.exec(QStringLiteral("UPDATE czyb SET password=? WHERE id=?"),
                   {db::PwdScramble(name, newPassword), id}) != 1)
            throw db::DbError(QStringLiteral("操作员记录不存在"));
        return done();
    } catch (const db::DbError& e) {
        return core::OutcomeOf<OperatorWritten>::failed(e.message());
    }
}

}  // namespace admin
