#include "documents/engine/DocNumbering.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"

namespace documents {

QString DocNumbering::dailyTopSql(const QString& headerTable) {
    // A generated number is the kind's prefix (ending in "-"), the day and a five-digit counter:
    // its day stands 16 characters from its end. The expressions are those of the table's
    // index ix_<table>_numberday, so that the day's rows are one range of it. The tail's shape
    // is checked so that a number edited into another form does not stop the day's proposals.
    return QStringLiteral("SELECT MAX(substr(djh, -15)) FROM %1 WHERE substr(autodjh, -16, 11) = ? AND "
                          "substr(djh, -15) GLOB "
                          "'[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9][0-9]'")
        .arg(headerTable);
}

std::optional<QString> DocNumbering::dailyPart(db::Connection& c, const QString& headerTable,
                                               const QDate& businessDate) {
    if (!businessDate.isValid()) return std::nullopt;
    const QString day = businessDate.toString(QStringLiteral("yyyy-MMdd-"));
    try {
        const QVariant top = c.scalar(dailyTopSql(headerTable), {QLatin1Char('-') + day});
        qint64 counter = 1;
        if (!top.isNull()) counter = top.toString().right(5).toLongLong() + 1;
        return day + QString::number(counter).rightJustified(5, QLatin1Char('0'));
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

std::optional<QString> DocNumbering::propose(db::Connection& c, const DjKind& kind,
                                             const QDate& businessDate) {
    const auto part = dailyPart(c, kind.headerTable, businessDate);
    if (!part) return std::nullopt;
    return kind.numberPrefix + *part;
}

bool DocNumbering::numberTaken(db::Transaction& tx, const DjKind& kind, const QString& djh,
                               std::optional<qint64> excludeId) {
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE djh = ?").arg(kind.headerTable);
    QVariantList params{djh};
    if (excludeId) {
        sql += QStringLiteral(" AND id <> ?");
        params << *excludeId;
    }
    return tx.connection().query(sql + QStringLiteral(" LIMIT 1"), params).recordCount() > 0;
}

}  // namespace documents
