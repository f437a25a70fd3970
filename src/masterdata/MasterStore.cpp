#include "masterdata/MasterStore.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ExecSql.h"
#include "db/Numbering.h"

namespace masterdata {

namespace {

QVariantList idParams(const QString& where, qint64 id) {
    QVariantList p;
    for (int i = where.count(QLatin1Char('?')); i > 0; --i) p << QVariant(qlonglong(id));
    return p;
}

Record toRecord(const db::Recordset& rs) {
    Record r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

bool exists(db::Connection& c, const QString& sql, const QVariantList& params) {
    return !c.scalar(sql, params).isNull();
}

}  // namespace

QString failureText(const QString& reason) {
    const QString line = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.isEmpty() ? kOperationFailed : kOperationFailed + QLatin1Char('\n') + line;
}

std::optional<qint64> parseId(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

bool MasterStore::readOnlySession() { return session::OpenYearFlag == 0; }

QString MasterStore::proposeCode() const {
    if (!m_c.hasCode()) return QString();
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Read);
        return db::GetNewBh(tx, m_c.table, m_c.codeColumn, m_c.codePrefix, m_c.codeWidth);
    } catch (const db::DbError&) {
        return QString();
    }
}

std::optional<Record> MasterStore::read(qint64 id, bool* failed) const {
    if (failed) *failed = false;
    auto rs = db::ExecSql(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(m_c.table),
                          {QVariant(qlonglong(id))});
    if (!rs) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    if (rs->recordCount() == 0) return std::nullopt;
    rs->moveFirst();
    return toRecord(*rs);
}

Record MasterStore::trimmed(const Record& values) const {
    Record out;
    for (const auto& f : m_c.fields) out.insert(f.column, values.value(f.column).toString().trimmed());
    return out;
}

SaveResult MasterStore::refuse(SaveStatus s) const {
    SaveResult r;
    r.status = s;
    switch (s) {
    case SaveStatus::CodeEmpty: r.message = m_c.msgCodeEmpty; r.focus = m_c.codeColumn; break;
    case SaveStatus::NameEmpty: r.message = m_c.msgNameEmpty; r.focus = m_c.nameColumn; break;
    case SaveStatus::CodeExists: r.message = m_c.msgCodeExists; r.focus = m_c.codeColumn; break;
    case SaveStatus::NameExists: r.message = m_c.msgNameExists; r.focus = m_c.nameColumn; break;
    case SaveStatus::Gone: r.message = m_c.msgGoneOnSave; break;
    default: break;
    }
    return r;
}

SaveResult MasterStore::add(const Record& values) const { return save(std::nullopt, values); }

SaveResult MasterStore::update(qint64 id, const Record& values) const { return save(id, values); }

SaveResult MasterStore::checkRequired(const Record& values) const {
    const Record v = trimmed(values);
    if (m_c.hasCode() && v.value(m_c.codeColumn).toString().isEmpty())
        return refuse(SaveStatus::CodeEmpty);
    if (v.value(m_c.nameColumn).toString().isEmpty()) return refuse(SaveStatus::NameEmpty);
    SaveResult ok;
    ok.status = SaveStatus::Saved;
    return ok;
}

SaveResult MasterStore::save(std::optional<qint64> id, const Record& values) const {
    const Record v = trimmed(values);
    if (SaveResult req = checkRequired(v); !req.ok()) return req;
    if (readOnlySession()) return refuse(SaveStatus::ReadOnly);

    const QString& t = m_c.table;
    const QStringList cols = m_c.writtenColumns();
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        const QString other = id ? QStringLiteral(" AND id <> ?") : QString();
        auto taken = [&](const QString& column) {
            QVariantList p{v.value(column)};
            if (id) p << QVariant(qlonglong(*id));
            return exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                                 .arg(t, column, other), p);
        };
        if (id && !exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(t),
                          {QVariant(qlonglong(*id))}))
            return refuse(SaveStatus::Gone);
        if (m_c.hasCode() && taken(m_c.codeColumn)) return refuse(SaveStatus::CodeExists);
        if (taken(m_c.nameColumn)) return refuse(SaveStatus::NameExists);

        QVariantList params;
        for (const auto& col : cols) params << v.value(col);
        qint64 newId = 0;
        if (id) {
            QStringList sets;
            for (const auto& col : cols) sets << col + QStringLiteral(" = ?");
            params << QVariant(qlonglong(*id));
            c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(t, sets.join(", ")), params);
            newId = *id;
        } else {
            c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(t, cols.join(", "),
                            QStringList(cols.size(), QStringLiteral("?")).join(", ")),
                   params);
            newId = c.lastInsertId();
        }
        db::Recordset back = c.query(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(t),
                                     {QVariant(qlonglong(newId))});
        if (back.recordCount() != 1) throw db::DbError(QStringLiteral("记录未能读回"));
        back.moveFirst();
        SaveResult r;
        r.stored = toRecord(back);
        tx.commit();
        r.status = SaveStatus::Saved;
        return r;
    } catch (const db::DbError& e) {
        // A unique index settles two sessions saving the same value at once.
        if (e.isConstraint()) {
            if (m_c.hasCode() && e.message().contains(t + QLatin1Char('.') + m_c.codeColumn))
                return refuse(SaveStatus::CodeExists);
            if (e.message().contains(t + QLatin1Char('.') + m_c.nameColumn))
                return refuse(SaveStatus::NameExists);
        }
        SaveResult r;
        r.status = SaveStatus::Failed;
        r.reason = e.message();
        r.message = failureText(e.message());
        return r;
    }
}

QString MasterStore::inUseMessage(qint64 id, QString* failure) const {
    if (failure) failure->clear();
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        for (const auto& chk : m_c.inUseChecks)
            if (exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(chk.table, chk.where),
                       idParams(chk.where, id)))
                return chk.message;
    } catch (const db::DbError& e) {
        if (failure) *failure = failureText(e.message());
    }
    return QString();
}

DeleteResult MasterStore::remove(qint64 id) const {
    DeleteResult r;
    if (readOnlySession()) {
        r.status = DeleteStatus::ReadOnly;
        return r;
    }
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        db::Transaction tx(c, db::TxMode::Write);
        for (const auto& chk : m_c.inUseChecks) {
            if (exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(chk.table, chk.where),
                       idParams(chk.where, id))) {
                r.status = DeleteStatus::InUse;
                r.message = chk.message;
                return r;
            }
        }
        for (const auto& sql : m_c.deleteStatements) c.exec(sql, idParams(sql, id));
        tx.commit();
        r.status = DeleteStatus::Deleted;
    } catch (const db::DbError& e) {
        r.status = DeleteStatus::Failed;
        r.message = failureText(e.message());
    }
    return r;
}

QMap<QString, QString> MasterStore::layoutCaptions() const {
    QMap<QString, QString> out;
    auto rs = db::ExecSql(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName = ? "
                                         "AND GridName = ? ORDER BY rowid"),
                          {m_c.formName, m_c.gridName});
    if (!rs) return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString key = rs->text("ColsSign");
        const QVariant name = rs->value("ColName");
        if (name.isNull() || !m_c.field(key)) continue;
        out.insert(key, name.toString() + QStringLiteral("："));
    }
    return out;
}

}  // namespace masterdata
