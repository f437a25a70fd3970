/*
 * Proposes a code for a new item from its category's prefix and the lowest number not yet taken
 * there. The category row supplies the prefix, the items filed under the same key supply the codes
 * in use, and a pure function picks the number. Nothing is reserved: the result is a suggestion,
 * and another item can take the code before it is saved.
 */
#include "masterdata/goods/GoodsCode.h"

#include <QSet>

#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryKind.h"

namespace masterdata {

namespace {

// SQLite's NOCASE: only the ASCII letters fold.
QString foldAscii(const QString& s) {
    QString out = s;
    for (QChar& ch : out)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() + 32);
    return out;
}

QString numbered(const QString& prefix, qint64 n) {
    return prefix + QString::number(n).rightJustified(6, QLatin1Char('0'));
}

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

}  // namespace

// Gaps are filled: with 1, 2 and 4 taken the result carries 3, not 5.
QString firstFreeGoodsCode(const QString& prefix, const QStringList& codes) {
    // A code equals the candidate of n exactly when it is the prefix followed by n written with
    // six digits (more digits without a leading zero past 999999): collect those numbers.
    const QString folded = foldAscii(prefix);
    QSet<qint64> taken;
    for (const QString& code : codes) {
        if (code.size() < prefix.size() + 6) continue;
        const QStringView digits = QStringView(code).mid(prefix.size());
        // With the prefix "SP", "SP000012" counts as 12 and "SP1000000" as 1000000, but
        // "SP0000012" is skipped, since no candidate is ever written that way.
        if (!allDigits(digits) || (digits.size() > 6 && digits.front() == QLatin1Char('0'))) continue;
        if (foldAscii(code.left(prefix.size())) != folded) continue;
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok);
        // Digits too long for a qint64 fail to convert and are ignored; the search never gets that
        // far.
        if (ok) taken.insert(n);
    }
    // At most codes.size() numbers are taken, so the search ends.
    qint64 n = 1;
    while (taken.contains(n)) ++n;
    return numbered(prefix, n);
}

std::optional<QString> proposeItemCode(db::Connection& c, const CategoryKind& kind, const QString& codeColumn,
                                       const QString& categoryKey) {
    QString prefix;
    try {
        db::Recordset cat = c.query(QStringLiteral("SELECT pysz FROM ") + kind.categoryTable +
                                        kind.where(QStringLiteral("nkey = ?")),
                                    {categoryKey});
        // No row means no proposal at all, which differs from a category whose prefix is empty.
        if (cat.recordCount() == 0) return std::nullopt;
        cat.moveFirst();
        prefix = cat.value(QStringLiteral("pysz")).toString();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
    QStringList codes;
    try {
        db::Recordset items = c.query(QStringLiteral("SELECT %1 FROM %2").arg(codeColumn, kind.itemTable) +
                                          kind.where(QStringLiteral("lbkey = ?")),
                                      {categoryKey});
        for (items.moveFirst(); !items.eof(); items.moveNext()) codes << items.text(codeColumn);
    } catch (const db::DbError&) {
        // Codes read before the error are dropped, so the proposal does not rest on part of the
        // list.
        codes.clear();
    }
    return firstFreeGoodsCode(prefix, codes);
}

std::optional<QString> proposeGoodsCode(db::Connection& c, const QString& categoryKey) {
    return proposeItemCode(c, categoryKind(CategoryVariant::Goods), QStringLiteral("spbh"), categoryKey);
}

}  // namespace masterdata
