#include "masterdata/goods/GoodsCode.h"

#include <QSet>

#include "db/Connection.h"
#include "db/DbError.h"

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

}  // namespace

QString firstFreeGoodsCode(const QString& prefix, const QStringList& codes) {
    QSet<QString> taken;
    for (const QString& c : codes) taken.insert(foldAscii(c));
    // At most codes.size() candidates are taken, so the search ends.
    for (qint64 n = 1;; ++n) {
        const QString candidate = numbered(prefix, n);
        if (!taken.contains(foldAscii(candidate))) return candidate;
    }
}

std::optional<QString> proposeGoodsCode(db::Connection& c, const QString& categoryKey) {
    QString prefix;
    try {
        db::Recordset cat = c.query(QStringLiteral("SELECT pysz FROM spxxb_lb WHERE nkey = ?"), {categoryKey});
        if (cat.recordCount() == 0) return std::nullopt;
        cat.moveFirst();
        prefix = cat.value(QStringLiteral("pysz")).toString();
    } catch (const db::DbError&) {
        return std::nullopt;
    }
    QStringList codes;
    try {
        db::Recordset goods = c.query(QStringLiteral("SELECT spbh FROM spxxb WHERE lbkey = ?"), {categoryKey});
        for (goods.moveFirst(); !goods.eof(); goods.moveNext()) codes << goods.text(QStringLiteral("spbh"));
    } catch (const db::DbError&) {
        codes.clear();
    }
    return firstFreeGoodsCode(prefix, codes);
}

}  // namespace masterdata
