/*
 * Reads and writes the rows of one category tree, with SQL assembled from the table names and
 * where() of its CategoryKind. A child's key is its parent's key plus one segment, so prefix
 * matches find sub-trees and sorting by key puts parents first. The refusal methods return a
 * message or an empty string; add and remove test again inside the caller's transaction, because
 * another user may have changed the rows since. Database errors reach the caller except in
 * treeRows and proposePrefix, which catch them.
 */
#include <algorithm>
#include "masterdata/category/CategoryStore.h"

#include <QSet>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Pinyin.h"
#include "masterdata/category/LbKey.h"

namespace masterdata {

namespace {

// The pattern comes from lbkey::likePrefix and matches the key itself as well as those below it,
// so callers that want descendants alone add a condition.
const QString kLikeKeys = QStringLiteral("nkey LIKE ? ESCAPE '\\'");

core::OutcomeOf<CategoryWritten> refused(const QString& message, const QString& focus = QString(),
                        bool selectName = false) {
    core::OutcomeOf<CategoryWritten> o = core::Outcome::refused(message, focus);
    o.selectName = selectName;
    return o;
}

bool truthy(const QVariant& v) { return !v.isNull() && v.toDouble() != 0; }

}  // namespace

// Selects the constant 1 rather than a column, so a null result means no row and cannot come from
// a Null field.
bool CategoryStore::rowExists(db::Connection& c, const QString& condition,
                              const QVariantList& params) const {
    return !c.scalar(QStringLiteral("SELECT 1 FROM ") + m_k.categoryTable + m_k.where(condition) +
                         QStringLiteral(" LIMIT 1"),
                     params)
                .isNull();
}

CategoryTreeRows CategoryStore::treeRows(db::Connection& c) const {
    CategoryTreeRows out;
    db::Recordset rs;
    try {
        rs = c.query(QStringLiteral("SELECT nkey, ntext, nexpanded FROM ") + m_k.categoryTable +
                     m_k.where() + QStringLiteral(" ORDER BY nkey"));
    } catch (const db::DbError&) {
        out.readFailed = true;
        return out;
    }
    QSet<QString> placed{lbkey::kRoot};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        CategoryNodeRow n;
        n.key = rs.text(QStringLiteral("nkey"));
        n.parentKey = lbkey::parentOf(n.key);
        // A skipped row is not added to placed, so its children fail the same test and the whole
        // branch drops out.
        if (!placed.contains(n.parentKey) || placed.contains(n.key)) continue;
        n.text = rs.text(QStringLiteral("ntext"));
        n.expanded = truthy(rs.value(QStringLiteral("nexpanded")));
        placed.insert(n.key);
        out.nodes.append(n);
    }
    return out;
}

// With child numbers 1, 2 and 5 in use the result is 6, not 3; once 9999 is in use too, the search
// from 1 returns 3. nullopt covers both a parent too long for one more segment and a full set of
// numbers.
std::optional<QString> CategoryStore::freeChildKey(db::Connection& c, const QString& parent,
                                                   const QString& movingKey) const {
    if (parent.size() + lbkey::kSegment > lbkey::kMaxLength) return std::nullopt;
    db::Recordset rs = c.query(QStringLiteral("SELECT nkey FROM ") + m_k.categoryTable +
                                   m_k.where(kLikeKeys + QStringLiteral(" AND length(nkey) > ?")),
                               {lbkey::likePrefix(parent), int(parent.size())});
    // A category dropped on its own parent keeps its key.
    if (!movingKey.isEmpty() && lbkey::parentOf(movingKey).compare(parent, Qt::CaseInsensitive) == 0)
        return movingKey;
    QSet<int> taken;
    int highest = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Takes the segment right after the parent, so a grandchild reserves the number of its
        // branch even if the row between is missing. CategoryMover::move relies on this: its
        // rewritten keys must not meet existing ones.
        const QString segment = rs.text(QStringLiteral("nkey")).mid(parent.size(), lbkey::kSegment).toLower();
        bool ok = false;
        const int n = segment.toInt(&ok);
        if (!ok) continue;
        taken.insert(n);
        highest = std::max(highest, n);
    }
    // The next number after the highest one in the table.
    if (highest < lbkey::kMaxChildNumber) return lbkey::child(parent, highest + 1);
    // Past the last number: the lowest one still free.
    for (int n = 1; n <= lbkey::kMaxChildNumber; ++n)
        if (!taken.contains(n)) return lbkey::child(parent, n);
    return std::nullopt;
}

// If "AB" and "AB*" are held, the result is "AB**". A database error ends the search and returns
// the candidate reached so far; that is enough for a proposal, as add and edit test the prefix
// again.
QString CategoryStore::proposePrefix(db::Connection& c, const QString& name) const {
    QString candidate = db::GetPysz(trimSpaces(name));
    try {
        // Each round appends one character, so the loop ends after at most one round per row.
        while (rowExists(c, QStringLiteral("pysz = ?"), {candidate})) candidate += QLatin1Char('*');
    } catch (const db::DbError&) {
    }
    return candidate;
}

std::optional<QString> CategoryStore::storedPrefix(db::Connection& c, const QString& key) const {
    const QVariant v = c.scalar(QStringLiteral("SELECT pysz FROM ") + m_k.categoryTable +
                                    m_k.where(QStringLiteral("nkey = ?")),
                                {key});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

bool CategoryStore::exists(db::Connection& c, const QString& key) const {
    return rowExists(c, QStringLiteral("nkey = ?"), {key});
}

bool CategoryStore::hasItems(db::Connection& c, const QString& key) const {
    return !c.scalar(QStringLiteral("SELECT 1 FROM ") + m_k.itemTable +
                         m_k.where(QStringLiteral("lbkey = ?")) + QStringLiteral(" LIMIT 1"),
                     {key})
                .isNull();
}

bool CategoryStore::hasSubCategories(db::Connection& c, const QString& key) const {
    return rowExists(c, kLikeKeys + QStringLiteral(" AND nkey <> ?"), {lbkey::likePrefix(key), key});
}

QString CategoryStore::addRefusal(db::Connection& c, const QString& parentKey) const {
    return hasItems(c, parentKey) ? m_k.msgAddHasItems : QString();
}

QString CategoryStore::modifyRefusal(const QString& key) const {
    return lbkey::isRoot(key) ? kCannotModifyRoot : QString();
}

// The first reason found wins, and the root is settled without a query. remove calls this again,
// so a rule added here also binds the delete itself.
QString CategoryStore::deleteRefusal(db::Connection& c, const QString& key) const {
    if (lbkey::isRoot(key)) return kCannotDeleteRoot;
    if (hasSubCategories(c, key)) return kHasSubCategories;
    if (hasItems(c, key)) return m_k.msgDeleteHasItems;
    return QString();
}

// The name is tested before the prefix, and focus names the box at fault. trimSpaces strips
// ordinary spaces alone, so a name of full-width spaces passes.
core::OutcomeOf<CategoryWritten> CategoryStore::checkRequired(const QString& name, const QString& prefix) {
    if (trimSpaces(name).isEmpty()) return refused(kCategoryNameEmpty, QStringLiteral("txtlbmc"));
    if (trimSpaces(prefix).isEmpty()) return refused(kCategoryPrefixEmpty, QStringLiteral("txtbhqz"));
    return core::OutcomeOf<CategoryWritten>::done();
}

// Input is checked before the read-only test, so an empty name gets its own message even in a
// read-only session. Uniqueness is tested on the trimmed values, the same ones that are stored.
core::OutcomeOf<CategoryWritten> CategoryStore::add(db::Transaction& tx, const QString& parentKey,
                                   const QString& name, const QString& prefix) const {
    if (core::OutcomeOf<CategoryWritten> req = checkRequired(name, prefix); !req.ok()) return req;
    if (m_readOnly) return core::OutcomeOf<CategoryWritten>::readOnly();
    db::Connection& c = tx.connection();
    const QString n = trimSpaces(name);
    const QString p = trimSpaces(prefix);
    if (rowExists(c, QStringLiteral("pysz = ?"), {p})) return refused(kCategoryPrefixExists);
    if (rowExists(c, QStringLiteral("ntext = ?"), {n}))
        return refused(kCategoryNameExists, QStringLiteral("txtlbmc"), true);
    if (!lbkey::isRoot(parentKey) && !exists(c, parentKey)) return refused(kCategoryParentGone);
    if (hasItems(c, parentKey)) return refused(m_k.msgAddHasItems);

    const std::optional<QString> key = freeChildKey(c, parentKey);
    if (!key) {
        core::OutcomeOf<CategoryWritten> o = refused(m_k.msgTooMany);
        o.tooMany = true;
        return o;
    }
    // The goods table has no dwlx column. For partners the value is required: where() filters on
    // it, so a row without it would not be found again by the queries here.
    if (m_k.partner())
        c.exec(QStringLiteral("INSERT INTO %1 (nText, nkey, pysz, dwlx) VALUES (?, ?, ?, ?)")
                   .arg(m_k.categoryTable),
               {n, *key, p, m_k.dwlx});
    else
        c.exec(QStringLiteral("INSERT INTO %1 (nText, nkey, pysz) VALUES (?, ?, ?)").arg(m_k.categoryTable),
               {n, *key, p});
    return {core::Outcome::done(), {*key, n, p}};
}

core::OutcomeOf<CategoryWritten> CategoryStore::edit(db::Transaction& tx, const QString& key, const QString& name,
                                    const QString& prefix) const {
    if (core::OutcomeOf<CategoryWritten> req = checkRequired(name, prefix); !req.ok()) return req;
    if (m_readOnly) return core::OutcomeOf<CategoryWritten>::readOnly();
    db::Connection& c = tx.connection();
    const QString n = trimSpaces(name);
    const QString p = trimSpaces(prefix);
    if (!exists(c, key)) return refused(kCategoryGoneOnEdit);
    // Leaving out the category's own row lets a user change the name and keep the prefix, or save
    // both unchanged.
    if (rowExists(c, QStringLiteral("nkey <> ? AND pysz = ?"), {key, p})) return refused(kCategoryPrefixExists);
    if (rowExists(c, QStringLiteral("nkey <> ? AND ntext = ?"), {key, n}))
        return refused(kCategoryNameExists, QStringLiteral("txtlbmc"), true);
    // Stored trimmed, as an add stores them.
    const int changed = c.exec(QStringLiteral("UPDATE ") + m_k.categoryTable +
                                   QStringLiteral(" SET ntext = ?, pysz = ?") + m_k.where(QStringLiteral("nkey = ?")),
                               {n, p, key});
    if (changed == 0) return refused(kCategoryGoneOnUpdate);
    return {core::Outcome::done(), {key, n, p}};
}

// Deletes a single row, which leaves no orphans because deleteRefusal has ruled out sub-categories
// and items in the same transaction. The row count is not used: a key already gone passes the
// checks and reports done.
core::OutcomeOf<CategoryWritten> CategoryStore::remove(db::Transaction& tx, const QString& key) const {
    if (m_readOnly) return core::OutcomeOf<CategoryWritten>::readOnly();
    db::Connection& c = tx.connection();
    if (const QString why = deleteRefusal(c, key); !why.isEmpty()) return refused(why);
    c.exec(QStringLiteral("DELETE FROM ") + m_k.categoryTable + m_k.where(QStringLiteral("nkey = ?")), {key});
    return {core::Outcome::done(), {key}};
}

// The row count decides the result, so a category deleted meanwhile gives false.
bool CategoryStore::setExpanded(db::Transaction& tx, const QString& key, bool expanded) const {
    if (m_readOnly || lbkey::isRoot(key) || lbkey::isFindNode(key)) return false;
    return tx.connection().exec(QStringLiteral("UPDATE ") + m_k.categoryTable +
                                    QStringLiteral(" SET nexpanded = ?") + m_k.where(QStringLiteral("nkey = ?")),
                                {expanded ? 1 : 0, key}) > 0;
}

}  // namespace masterdata
