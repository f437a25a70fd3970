/*
 * Checks, reads and writes the partners of one kind in wldwb, where dwlx tells the kinds apart. A
 * save goes through the blank-field check, the read-only test and the database checks before one
 * statement writes the row, which is then read back over the same connection. What the user can
 * put right comes back as a refused outcome, while a database error leaves add and update as a
 * DbError; remove turns it into a failed outcome instead. savePartner puts a transaction around
 * add or update, whereas callers of the store's own methods bring theirs.
 */
#include "masterdata/partners/PartnerStore.h"

#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/goods/GoodsCode.h"

namespace masterdata {

namespace {

// Copies the row the recordset stands on, so the caller moves to a row first.
Record toRecord(const db::Recordset& rs) {
    Record r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

}  // namespace

// This list drives both the column names and the bound values of a save. A column added here is
// written by add and update without touching their SQL, but it must exist in wldwb under that
// name.
const QStringList& PartnerStore::textColumns() {
    static const QStringList columns = {"dwbh", "dwmc", "pysz", "dwdz", "jhdz", "yb",   "dh",    "cz",    "wz",
                                        "email", "lxr", "lxrsj", "sh",  "bz",   "khyh", "yhzh", "fjsx1", "fjsx2"};
    return columns;
}

// The proposal reserves nothing: another session may save the same code first, which is why add
// and update test the code again.
std::optional<QString> PartnerStore::proposeCode(db::Connection& c, const QString& categoryKey) const {
    return proposeItemCode(c, m_p.category(), QStringLiteral("dwbh"), categoryKey);
}

std::optional<Record> PartnerStore::read(db::Connection& c, qint64 id) const {
    // The kind is bound twice, once for each table. Without the test on wldwb_lb.dwlx, a category
    // of another kind with the same nkey would join to the partner as well.
    db::Recordset rs = c.query(QStringLiteral("SELECT wldwb.*, wldwb_lb.nkey, wldwb_lb.ntext FROM wldwb_lb "
                                              "INNER JOIN wldwb ON wldwb_lb.nkey = wldwb.lbkey "
                                              "WHERE wldwb_lb.dwlx = ? AND wldwb.dwlx = ? AND wldwb.id = ?"),
                               {m_p.dwlx, m_p.dwlx, qlonglong(id)});
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    return toRecord(rs);
}

// The category is judged here by its name alone; whether its key can take a partner needs the
// database and is left to categoryRefusal.
core::OutcomeOf<PartnerSaved> PartnerStore::checkFields(const PartnerForm& f) const {
    const EditorDef& e = m_p.def().editor;
    // A refusal leaves the focus where it is.
    const std::pair<QString, const QString&> required[] = {
        {f.values.value(QStringLiteral("dwmc")), e.msgNameEmpty},
        {f.values.value(QStringLiteral("dwbh")), e.msgCodeEmpty},
        {f.values.value(QStringLiteral("pysz")), m_p.msgPinyinEmpty},
        {f.categoryName, m_p.msgCategoryEmpty},
    };
    // The first blank entry in the order above decides the message. With name and code both blank,
    // the user reads about the name. An entry of spaces counts as blank.
    for (const auto& [text, message] : required)
        if (trimSpaces(text).isEmpty()) return core::OutcomeOf<PartnerSaved>::refused(message);
    return core::OutcomeOf<PartnerSaved>::done();
}

QString PartnerStore::categoryRefusal(db::Connection& c, const QString& key) const {
    // A partner is filed only in a leaf category of its own kind.
    const CategoryStore store(m_p.category());
    // An unknown key and a key with sub-categories give the same message as a blank category,
    // since the user has to pick another category in each case.
    if (!store.exists(c, key) || store.hasSubCategories(c, key)) return m_p.msgCategoryEmpty;
    return QString();
}

// `except` is the row being edited. When partner 7 keeps its code, its own row would otherwise
// count as a clash; add has no row yet and passes nullopt.
bool PartnerStore::codeTaken(db::Connection& c, const QString& code, std::optional<qint64> except) const {
    QString sql = QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx = ? AND dwbh = ?");
    QVariantList params{m_p.dwlx, code};
    if (except) {
        // The clause and its parameter are added together, because the values are bound by
        // position.
        sql += QStringLiteral(" AND id <> ?");
        params << qlonglong(*except);
    }
    return !c.scalar(sql + QStringLiteral(" LIMIT 1"), params).isNull();
}

// The order must match writtenColumns: the eighteen texts, then lbkey, then dwlx, twenty values in
// all. A column missing from the form's map still gets a value, a blank one, so an update from an
// incomplete form clears what was stored there.
QVariantList PartnerStore::values(const PartnerForm& f) const {
    QVariantList out;
    for (const QString& col : textColumns()) out << trimSpaces(f.values.value(col));
    out << f.categoryKey << m_p.dwlx;
    return out;
}

// Reading over the writing connection shows the row before the commit, as the database holds it
// and not as the form had it. Any count but one throws, so a save is not reported as done without
// its row.
core::OutcomeOf<PartnerSaved> PartnerStore::storedRow(db::Connection& c, qint64 id) const {
    db::Recordset back = c.query(QStringLiteral("SELECT * FROM wldwb WHERE id = ?"), {qlonglong(id)});
    if (back.recordCount() != 1) throw db::DbError(QStringLiteral("记录未能读回"));
    back.moveFirst();
    return {core::Outcome::done(), {id, toRecord(back)}};
}

namespace {

// Add builds its column list and update its SET list from this, so both keep step with values.
QStringList writtenColumns() {
    return PartnerStore::textColumns() + QStringList{QStringLiteral("lbkey"), QStringLiteral("dwlx")};
}

// Tells a clash on the code from other database errors; add and update turn this one into a
// refusal and rethrow the rest.
bool isCodeConstraint(const db::DbError& e) { return e.isUniqueViolationOn(QStringLiteral("wldwb"), QStringLiteral("dwbh")); }

}  // namespace

// The field and read-only tests are repeated from savePartner because add can also be called
// directly with a caller's transaction.
core::OutcomeOf<PartnerSaved> PartnerStore::add(db::Transaction& tx, const PartnerForm& form) const {
    if (core::OutcomeOf<PartnerSaved> o = checkFields(form); !o.ok()) return o;
    if (m_readOnly) return core::OutcomeOf<PartnerSaved>::readOnly();
    db::Connection& c = tx.connection();
    const EditorDef& e = m_p.def().editor;
    // Here the category is tested before the code, in update after it. With both wrong, add
    // reports the category and update the code.
    if (QString why = categoryRefusal(c, form.categoryKey); !why.isEmpty()) return core::OutcomeOf<PartnerSaved>::refused(why);
    const QString code = trimSpaces(form.values.value(QStringLiteral("dwbh")));
    if (codeTaken(c, code, std::nullopt)) return core::OutcomeOf<PartnerSaved>::refused(e.msgCodeExists, QStringLiteral("txtdwbh"));
    const QStringList cols = writtenColumns();
    try {
        // Twenty columns give twenty question marks. Only the fixed column names become part of
        // the SQL text; the entries are bound.
        c.exec(QStringLiteral("INSERT INTO wldwb (%1) VALUES (%2)")
                   .arg(cols.join(QStringLiteral(", ")),
                        QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               values(form));
    } catch (const db::DbError& err) {
        // The unique index settles two sessions saving one code at once.
        if (isCodeConstraint(err)) return core::OutcomeOf<PartnerSaved>::refused(e.msgCodeExists, QStringLiteral("txtdwbh"));
        throw;
    }
    // The id is taken straight after the insert, before another insert on this connection could
    // change it.
    return storedRow(c, c.lastInsertId());
}

core::OutcomeOf<PartnerSaved> PartnerStore::update(db::Transaction& tx, qint64 id, const PartnerForm& form) const {
    if (core::OutcomeOf<PartnerSaved> o = checkFields(form); !o.ok()) return o;
    if (m_readOnly) return core::OutcomeOf<PartnerSaved>::readOnly();
    db::Connection& c = tx.connection();
    const EditorDef& e = m_p.def().editor;
    const QString code = trimSpaces(form.values.value(QStringLiteral("dwbh")));
    // The edited row is left out of the search, so saving with an unchanged code passes.
    if (codeTaken(c, code, id)) return core::OutcomeOf<PartnerSaved>::refused(e.msgCodeExists, QStringLiteral("txtdwbh"));
    // The re-read: a partner deleted meanwhile, or filed under no category of its kind, is gone.
    if (!read(c, id)) return core::OutcomeOf<PartnerSaved>::gone(e.msgGoneOnSave);
    if (QString why = categoryRefusal(c, form.categoryKey); !why.isEmpty()) return core::OutcomeOf<PartnerSaved>::refused(why);
    QStringList sets;
    for (const QString& col : writtenColumns()) sets << col + QStringLiteral(" = ?");
    QVariantList params = values(form);
    // The WHERE values follow the twenty SET values, making 22 parameters in the order of their
    // question marks. Naming the kind as well as the id keeps the update from reaching a partner
    // of another kind.
    params << qlonglong(id) << m_p.dwlx;
    try {
        c.exec(QStringLiteral("UPDATE wldwb SET %1 WHERE id = ? AND dwlx = ?").arg(sets.join(QStringLiteral(", "))),
               params);
    } catch (const db::DbError& err) {
        if (isCodeConstraint(err)) return core::OutcomeOf<PartnerSaved>::refused(e.msgCodeExists, QStringLiteral("txtdwbh"));
        throw;
    }
    return storedRow(c, id);
}

// Checks run in the order of the definition and stop at the first hit, so a partner used in
// several places is refused with one message.
QString PartnerStore::inUseRefusal(db::Connection& c, qint64 id) const {
    // The checks of the partner's master kind.
    for (const InUseCheck& chk : masterKind(m_p.master).remove.inUseChecks) {
        // The id is bound once for each question mark: a condition "a = ? OR b = ?" gets it twice.
        // The parentheses matter, as braces would build a list of the two arguments. A condition
        // must not hold a question mark that is not a placeholder.
        const QVariantList ids(chk.where.count(QLatin1Char('?')), qlonglong(id));
        if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(chk.table, chk.where), ids).isNull())
            return chk.message;
    }
    return QString();
}

// Errors of the checks and of the delete are both caught here, so the caller gets an outcome where
// add and update would throw.
core::Outcome PartnerStore::remove(db::Transaction& tx, qint64 id) const {
    if (m_readOnly) return core::Outcome::readOnly();
    db::Connection& c = tx.connection();
    try {
        if (const QString why = inUseRefusal(c, id); !why.isEmpty()) return core::Outcome::refused(why);
        // The number of deleted rows is not looked at, so an id with no row of this kind also ends
        // as done.
        c.exec(QStringLiteral("DELETE FROM wldwb WHERE id = ? AND dwlx = ?"), {qlonglong(id), m_p.dwlx});
    } catch (const db::DbError& e) {
        return core::Outcome::failed(e.message());
    }
    return core::Outcome::done();
}

// `id` matters for an edit only; an add takes its id from the insert. Blank fields are reported
// before the read-only state, the same order as in add and update.
core::OutcomeOf<PartnerSaved> savePartner(const QString& dbPath, const PartnerKind& kind, PartnerSaveMode mode,
                               qint64 id, const PartnerForm& form, bool readOnly) {
    const PartnerStore store(kind, readOnly);
    if (core::OutcomeOf<PartnerSaved> o = store.checkFields(form); !o.ok()) return o;
    if (readOnly) return core::OutcomeOf<PartnerSaved>::readOnly();
    return core::writeInTransaction<core::OutcomeOf<PartnerSaved>>(dbPath, [&](db::Transaction& tx) {
        return mode == PartnerSaveMode::Add ? store.add(tx, form) : store.update(tx, id, form);
    });
}

}  // namespace masterdata
