/*
 * Checks a goods form, writes it to spxxb and hands back the row as the database then holds it.
 * saveGoods is the way in with a database path: it checks the fields and the read-only flag first,
 * then runs add or update inside one transaction. Those repeat both checks, since they can be
 * called directly, and go on to the category, the duplicate code and the write. Expected obstacles
 * come back as refusals with a message and sometimes a box to focus; other database errors are
 * thrown.
 */
#include "masterdata/goods/GoodsSaver.h"

#include <optional>

#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryKind.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/MasterStore.h"
#include "ui/NumberFormat.h"

namespace masterdata {

namespace {

// The order must match values() exactly, because parameters are bound by position. Both the INSERT
// and the UPDATE are built from this list, so a new column needs its entry at the same place in
// both.
const QStringList kColumns = {
    QStringLiteral("lbkey"), QStringLiteral("spmc"),  QStringLiteral("spbh"),  QStringLiteral("ggxh"),
    QStringLiteral("pysz"),  QStringLiteral("spdw"),  QStringLiteral("tm"),    QStringLiteral("sb"),
    QStringLiteral("bz"),    QStringLiteral("sxbj"),  QStringLiteral("xxbj"),  QStringLiteral("ysrkj"),
    QStringLiteral("ysckj"), QStringLiteral("fjsx1"), QStringLiteral("fjsx2"), QStringLiteral("fjsx3"),
    QStringLiteral("fjsx4")};

// Carries the form back with id 0 and no stored row, so the caller can show the numbers as
// checkFields left them.
core::OutcomeOf<GoodsSaved> refused(const GoodsForm& form, const QString& message, const QString& focus = QString()) {
    return {core::Outcome::refused(message, focus), {form, 0, {}}};
}

double number(const QString& text) { return ui::parseNumber(trimSpaces(text)).value_or(0.0); }

QVariantList values(const GoodsForm& f) {
    return {f.categoryKey,      trimSpaces(f.spmc), trimSpaces(f.spbh), trimSpaces(f.ggxh),
            trimSpaces(f.pysz), trimSpaces(f.spdw), trimSpaces(f.tm),   trimSpaces(f.sb),
            trimSpaces(f.bz),   number(f.sxbj),     number(f.xxbj),     number(f.ysrkj),
            number(f.ysckj),    trimSpaces(f.fjsx1), trimSpaces(f.fjsx2), trimSpaces(f.fjsx3),
            trimSpaces(f.fjsx4)};
}

// Expects a query that selects a constant, so that a null scalar can only mean no row matched.
bool any(db::Connection& c, const QString& sql, const QVariantList& params) {
    return !c.scalar(sql, params).isNull();
}

// The category must still exist and hold no sub-categories (goods are filed only in leaves).
// A query that cannot run throws: the save fails with its reason.
QString categoryRefusal(db::Connection& c, const QString& key, const QString& goneMessage) {
    const CategoryStore store(categoryKind(CategoryVariant::Goods));
    if (!store.exists(c, key)) return goneMessage;
    if (store.hasSubCategories(c, key)) return categoryKind(CategoryVariant::Goods).msgPickHasChildren;
    return QString();
}

// Reads the row back on the same connection, so the result also has the id and columns that
// kColumns does not write. Anything but exactly one row throws instead of reporting a save.
core::OutcomeOf<GoodsSaved> stored(db::Connection& c, qint64 id, const GoodsForm& form) {
    db::Recordset back = c.query(QStringLiteral("SELECT * FROM spxxb WHERE id = ?"), {qlonglong(id)});
    if (back.recordCount() != 1) throw db::DbError(QStringLiteral("记录未能读回"));
    back.moveFirst();
    core::OutcomeOf<GoodsSaved> o{core::Outcome::done(), {form, id, {}}};
    for (int i = 0; i < back.fieldCount(); ++i) o.stored.insert(back.fieldName(i), back.value(i));
    return o;
}

bool isCodeConstraint(const db::DbError& e) { return e.isUniqueViolationOn(QStringLiteral("spxxb"), QStringLiteral("spbh")); }

}  // namespace

// Changes the form in place: number boxes are normalised, but only once the required texts have
// passed. Running it twice gives the same result.
core::OutcomeOf<GoodsSaved> GoodsSaver::checkFields(GoodsForm& f) {
    struct Required {
        const QString* text;
        const QString& message;
        QString focus;
    };
    // The order decides which message appears, as the first blank entry ends the check. With both
    // name and code blank, only the name is reported. Category and unit name no box to focus.
    const Required required[] = {
        {&f.spmc, kGoodsNameEmpty, QStringLiteral("txtspmc")},
        {&f.spbh, kGoodsCodeEmpty, QStringLiteral("txtspbh")},
        {&f.pysz, kGoodsPinyinEmpty, QStringLiteral("txtpysz")},
        {&f.categoryName, kGoodsCategoryEmpty, QString()},
        {&f.spdw, kGoodsUnitEmpty, QString()},
    };
    for (const Required& r : required)
        if (trimSpaces(*r.text).isEmpty()) return refused(f, r.message, r.focus);
    // Text that does not parse as a number becomes "0" in the form itself, so the window can show
    // what was stored; text that parses stays as typed.
    for (QString* box : {&f.sxbj, &f.xxbj, &f.ysrkj, &f.ysckj})
        if (!ui::parseNumber(trimSpaces(*box))) *box = QStringLiteral("0");
    return {core::Outcome::done(), {f, 0, {}}};
}

core::OutcomeOf<GoodsSaved> GoodsSaver::add(db::Transaction& tx, GoodsForm form) const {
    if (core::OutcomeOf<GoodsSaved> o = checkFields(form); !o.ok()) return o;
    if (m_readOnly) {
        core::OutcomeOf<GoodsSaved> o = refused(form, QString());
        // A read-only session has no message text; the caller must recognise it by this status.
        o.status = core::Status::ReadOnly;
        return o;
    }
    db::Connection& c = tx.connection();
    if (QString why = categoryRefusal(c, trimSpaces(form.categoryKey), kGoodsCategoryGoneOnAdd); !why.isEmpty())
        return refused(form, why);
    // Catches a code already in use before the insert is tried, and sends the focus to the code
    // box.
    if (any(c, QStringLiteral("SELECT 1 FROM spxxb WHERE spbh = ? LIMIT 1"), {trimSpaces(form.spbh)}))
        return refused(form, kGoodsCodeExists, QStringLiteral("txtspbh"));
    try {
        // Expands to one placeholder per column, 17 in all, matched by the 17 entries of values().
        c.exec(QStringLiteral("INSERT INTO spxxb (%1) VALUES (%2)")
                   .arg(kColumns.join(QStringLiteral(", ")),
                        QStringList(kColumns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               values(form));
    } catch (const db::DbError& e) {
        // The unique constraint can still reject a code that passed the query above, so it gives
        // the same refusal. Other errors go on to the caller.
        if (isCodeConstraint(e)) return refused(form, kGoodsCodeExists, QStringLiteral("txtspbh"));
        throw;
    }
    // The new id has to be read before another insert on this connection replaces it.
    return stored(c, c.lastInsertId(), form);
}

core::OutcomeOf<GoodsSaved> GoodsSaver::update(db::Transaction& tx, qint64 id, GoodsForm form) const {
    if (core::OutcomeOf<GoodsSaved> o = checkFields(form); !o.ok()) return o;
    if (m_readOnly) {
        core::OutcomeOf<GoodsSaved> o = refused(form, QString());
        o.status = core::Status::ReadOnly;
        return o;
    }
    db::Connection& c = tx.connection();
    // An UPDATE that matches no row raises no error, so a deleted item has to be detected first.
    if (!any(c, QStringLiteral("SELECT 1 FROM spxxb WHERE id = ?"), {qlonglong(id)}))
        return refused(form, kGoodsGoneOnEdit);
    if (QString why = categoryRefusal(c, trimSpaces(form.categoryKey), kGoodsCategoryGoneOnEdit); !why.isEmpty())
        return refused(form, why);
    // The item's own row is left out, so saving item 7 with its code unchanged is no duplicate,
    // while the same code on item 8 is.
    if (any(c, QStringLiteral("SELECT 1 FROM spxxb WHERE id <> ? AND spbh = ? LIMIT 1"),
            {qlonglong(id), trimSpaces(form.spbh)}))
        return refused(form, kGoodsCodeExists, QStringLiteral("txtspbh"));
    QStringList sets;
    for (const QString& col : kColumns) sets << col + QStringLiteral(" = ?");
    QVariantList params = values(form);
    // The id goes last, as the 18th parameter, because the WHERE placeholder follows the 17 in
    // SET.
    params << qlonglong(id);
    try {
        c.exec(QStringLiteral("UPDATE spxxb SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))), params);
    } catch (const db::DbError& e) {
        if (isCodeConstraint(e)) return refused(form, kGoodsCodeExists, QStringLiteral("txtspbh"));
        throw;
    }
    return stored(c, id, form);
}

// The inner join means that an item whose category row is missing also yields nullopt, just like
// an unknown id.
std::optional<GoodsRecord> readGoods(db::Connection& c, qint64 spid) {
    db::Recordset rs = c.query(QStringLiteral("SELECT spxxb_lb.nkey, spxxb_lb.ntext, spxxb.* FROM spxxb "
                                              "INNER JOIN spxxb_lb ON spxxb.lbkey = spxxb_lb.nkey "
                                              "WHERE spxxb.id = ?"),
                               {qlonglong(spid)});
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    GoodsRecord r;
    for (int i = 0; i < rs.fieldCount(); ++i) r.insert(rs.fieldName(i), rs.value(i));
    return r;
}

core::OutcomeOf<GoodsSaved> saveGoods(const QString& dbPath, GoodsSaveMode mode, qint64 id, const GoodsForm& form,
                           bool readOnly) {
    // The field checks need no database, so they hold even when it cannot be opened.
    GoodsForm checked = form;
    if (core::OutcomeOf<GoodsSaved> o = GoodsSaver::checkFields(checked); !o.ok()) return o;
    if (readOnly) {
        core::OutcomeOf<GoodsSaved> o = refused(checked, QString());
        o.status = core::Status::ReadOnly;
        return o;
    }
    const GoodsSaver saver(readOnly);
    core::OutcomeOf<GoodsSaved> out = core::writeInTransaction<core::OutcomeOf<GoodsSaved>>(dbPath, [&](db::Transaction& tx) {
        // The id is used only for an update; an add gets its id from the insert.
        return mode == GoodsSaveMode::Add ? saver.add(tx, checked) : saver.update(tx, id, checked);
    });
    // A failure may arise outside add and update, which would otherwise supply the form, so the
    // checked one is put in here.
    if (out.status == core::Status::Failed) out.form = checked;
    return out;
}

}  // namespace masterdata
