/*
 * Reads, checks, saves and deletes the records of one kind, building SQL from the table and column
 * names in its definition and binding the values as parameters. Saving and deleting work on the
 * caller's transaction and leave the commit to it. Expected obstacles such as an empty name, a
 * duplicate or a record in use come back as outcomes instead of exceptions. add() and update()
 * meet in save(), and the in-use check serves both the question before a delete and the delete
 * itself.
 */
#include "masterdata/MasterStore.h"

#include "db/Numbering.h"

#include <QSet>

namespace masterdata {

namespace {

// Binds the id once per question mark: "a = ? OR b = ?" with id 7 gives [7, 7]. Every question
// mark in the text is counted, so the definitions may use that character only as a placeholder.
QVariantList idParams(const QString& where, qint64 id) {
    QVariantList p;
    for (int i = where.count(QLatin1Char('?')); i > 0; --i) p << QVariant(qlonglong(id));
    return p;
}

// Copies the row the recordset stands on, so callers move to it first.
Record toRecord(const db::Recordset& rs) {
    Record r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

// The queries passed in select the constant 1, so a null result can only mean that no row matched.
bool exists(db::Connection& c, const QString& sql, const QVariantList& params) {
    return !c.scalar(sql, params).isNull();
}

}  // namespace

// A proposal only: save() still checks the code for duplicates. Kinds without a code and failed
// reads both give an empty string, so the caller cannot tell them apart.
QString MasterStore::proposeCode(db::Connection& c) const {
    if (!m_k.hasCode()) return QString();
    try {
        db::Transaction tx(c, db::TxMode::Read);
        return db::GetNewBh(tx, m_k.table, m_k.codeColumn, m_k.codePrefix, m_k.codeWidth);
    } catch (const db::DbError&) {
        return QString();
    }
}

// Nothing is caught here, so a DbError reaches the caller; nullopt means only that no row has this
// id.
std::optional<Record> MasterStore::read(db::Connection& c, qint64 id) const {
    db::Recordset rs =
        c.query(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(m_k.table), {QVariant(qlonglong(id))});
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    return toRecord(rs);
}

// Keeps just the columns the kind defines and turns each value into text, so " A01 " becomes
// "A01". Trimming twice changes nothing, which lets save() pass its trimmed record to
// checkRequired().
Record MasterStore::trimmed(const Record& values) const {
    Record out;
    for (const auto& f : m_k.fields) out.insert(f.column, values.value(f.column).toString().trimmed());
    return out;
}

// Pairs each failed check with the message from the editor definition and the column concerned.
core::OutcomeOf<MasterSaved> MasterStore::refuse(SaveCheck check) const {
    const EditorDef& e = m_k.editor;
    core::OutcomeOf<MasterSaved> r;
    switch (check) {
    case SaveCheck::CodeEmpty: r = core::Outcome::refused(e.msgCodeEmpty, m_k.codeColumn); break;
    case SaveCheck::NameEmpty: r = core::Outcome::refused(e.msgNameEmpty, m_k.nameColumn); break;
    case SaveCheck::CodeExists: r = core::Outcome::refused(e.msgCodeExists, m_k.codeColumn); break;
    case SaveCheck::NameExists: r = core::Outcome::refused(e.msgNameExists, m_k.nameColumn); break;
    case SaveCheck::None: break;
    }
    r.check = check;
    return r;
}

// The code is checked before the name, so with both empty the code is reported. A value of blanks
// only counts as empty.
core::OutcomeOf<MasterSaved> MasterStore::checkRequired(const Record& values) const {
    const Record v = trimmed(values);
    if (m_k.hasCode() && v.value(m_k.codeColumn).toString().isEmpty())
        return refuse(SaveCheck::CodeEmpty);
    if (v.value(m_k.nameColumn).toString().isEmpty()) return refuse(SaveCheck::NameEmpty);
    return core::OutcomeOf<MasterSaved>::done();
}

core::OutcomeOf<MasterSaved> MasterStore::add(db::Transaction& tx, const Record& values) const {
    return save(tx.connection(), std::nullopt, values);
}

core::OutcomeOf<MasterSaved> MasterStore::update(db::Transaction& tx, qint64 id, const Record& values) const {
    return save(tx.connection(), id, values);
}

// A missing id means insert, a given one update. Required fields are checked before the read-only
// state, so an empty name is reported even in a closed year. Then come the record's existence, the
// duplicates, the write and the read-back.
core::OutcomeOf<MasterSaved> MasterStore::save(db::Connection& c, std::optional<qint64> id,
                             const Record& values) const {
    const Record v = trimmed(values);
    if (core::OutcomeOf<MasterSaved> req = checkRequired(v); !req.ok()) return req;
    if (m_readOnly) return core::OutcomeOf<MasterSaved>::readOnly();

    const QString& t = m_k.table;
    const QStringList cols = m_k.writtenColumns();
    try {
        // An edited record must not collide with itself. For id 7 the test becomes "WHERE name = ?
        // AND id <> ?" with [name, 7]; a new record uses the first half and one parameter.
        const QString other = id ? QStringLiteral(" AND id <> ?") : QString();
        auto taken = [&](const QString& column) {
            QVariantList p{v.value(column)};
            if (id) p << QVariant(qlonglong(*id));
            return exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                                 .arg(t, column, other), p);
        };
        // Tested first, because an UPDATE that matches no row would raise no error.
        if (id && !exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(t),
                          {QVariant(qlonglong(*id))}))
            return core::OutcomeOf<MasterSaved>::gone(m_k.editor.msgGoneOnSave);
        if (m_k.hasCode() && taken(m_k.codeColumn)) return refuse(SaveCheck::CodeExists);
        if (taken(m_k.nameColumn)) return refuse(SaveCheck::NameExists);

        QVariantList params;
        // The values follow the order of cols, which both statements below also use. The update
        // appends the id afterwards, as its placeholder comes last.
        for (const auto& col : cols) params << v.value(col);
        qint64 newId = 0;
        if (id) {
            QStringList sets;
            for (const auto& col : cols) sets << col + QStringLiteral(" = ?");
            params << QVariant(qlonglong(*id));
            c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(t, sets.join(", ")), params);
            newId = *id;
        } else {
            // One placeholder per column: two columns give "VALUES (?, ?)".
            c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(t, cols.join(", "),
                            QStringList(cols.size(), QStringLiteral("?")).join(", ")),
                   params);
            // Has to be read before another insert on this connection replaces it.
            newId = c.lastInsertId();
        }
        // Reading the row back gives the caller the id and any column the database filled in
        // itself, not just the values written.
        db::Recordset back = c.query(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(t),
                                     {QVariant(qlonglong(newId))});
        // Thrown inside the try, so it too ends as an outcome in the handler below.
        if (back.recordCount() != 1) throw db::DbError(QStringLiteral("记录未能读回"));
        back.moveFirst();
        return {core::Outcome::done(), {toRecord(back)}};
    } catch (const db::DbError& e) {
        // A unique index settles two sessions saving the same value at once.
        if (m_k.hasCode() && e.isUniqueViolationOn(t, m_k.codeColumn)) return refuse(SaveCheck::CodeExists);
        if (e.isUniqueViolationOn(t, m_k.nameColumn)) return refuse(SaveCheck::NameExists);
        return core::OutcomeOf<MasterSaved>::failed(e.message());
    }
}

// The checks run in the order of the definition, and the first one that finds a row supplies the
// message.
std::optional<QString> MasterStore::firstInUse(db::Connection& c, qint64 id) const {
    for (const auto& chk : m_k.remove.inUseChecks)
        if (exists(c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(chk.table, chk.where),
                   idParams(chk.where, id)))
            return chk.message;
    return std::nullopt;
}

// An empty result means either "not in use" or "could not be read"; only failure separates the
// two. It is cleared first so that an old text is not taken for a new error.
QString MasterStore::inUseMessage(db::Connection& c, qint64 id, QString* failure) const {
    if (failure) failure->clear();
    try {
        return firstInUse(c, id).value_or(QString());
    } catch (const db::DbError& e) {
        if (failure) *failure = db::failureText(e.message());
    }
    return QString();
}

// The in-use checks run in the same transaction as the delete. Statements run in their listed
// order, each with the id bound to its own placeholders. If one fails, those before it have
// already run, so the caller must roll back on a failed outcome.
core::Outcome MasterStore::remove(db::Transaction& tx, qint64 id) const {
    if (m_readOnly) return core::Outcome::readOnly();
    db::Connection& c = tx.connection();
    try {
        if (std::optional<QString> inUse = firstInUse(c, id)) return core::Outcome::refused(*inUse);
        for (const auto& sql : m_k.remove.statements) c.exec(sql, idParams(sql, id));
        return core::Outcome::done();
    } catch (const db::DbError& e) {
        return core::Outcome::failed(e.message());
    }
}

QMap<QString, QString> MasterStore::layoutCaptions(db::Connection& c) const {
    // The namespace is needed: inside the class the plain name finds this member and hides the
    // free function.
    return masterdata::layoutCaptions(c, m_k.list.formName, m_k.list.gridName, m_k.writtenColumns());
}

// Maps column keys to layout captions, each with a full-width colon added. Rows with a null name
// or a key not asked for are skipped, and for a repeated key the row with the higher rowid wins.
QMap<QString, QString> layoutCaptions(db::Connection& c, const QString& formName,
                                      const QString& gridName, const QStringList& keys) {
    QMap<QString, QString> out;
    try {
        db::Recordset rs = c.query(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE "
                                                  "FormName = ? AND GridName = ? ORDER BY rowid"),
                                   {formName, gridName});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString key = rs.text("ColsSign");
            const QVariant name = rs.value("ColName");
            if (name.isNull() || !keys.contains(key)) continue;
            out.insert(key, name.toString() + QStringLiteral("："));
        }
    } catch (const db::DbError&) {
        // An error part-way drops the captions already collected, so the caller gets a complete
        // set or none.
        out.clear();
    }
    return out;
}

// Ordinary and full-width spaces are ignored in the comparison. "名 称：" against "名称：" therefore
// keeps the design caption with its spacing, while a caption with different words is taken from
// the layout unchanged.
QString labelFromLayout(const QString& designCaption, const QString& layoutCaption) {
    auto words = [](QString t) {
        t.remove(QLatin1Char(' '));
        t.remove(QChar(0x3000));
        return t;
    };
    return words(designCaption) == words(layoutCaption) ? designCaption : layoutCaption;
}

}  // namespace masterdata
