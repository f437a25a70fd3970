#include "documents/engine/ListQuery.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "ui/NumberFormat.h"

namespace documents {

const QStringList& ListQuery::monthItems() {
    static const QStringList items{"一月", "二月", "三月", "四月", "五月", "六月", "七月",
                                   "八月", "九月", "十月", "十一月", "十二月", "全部"};
    return items;
}

std::optional<QString> ListQuery::monthTag(const QString& itemText) {
    const int i = monthItems().indexOf(itemText.trimmed());
    if (i < 0) return std::nullopt;
    return QString::number(i == 12 ? 0 : i + 1);
}

QString ListQuery::monthItem(int month) { return monthItems().value(month - 1); }

QString ListQuery::shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

SqlQuery ListQuery::periodQuery(const DjKind& k, const ListPeriod& p, const QDate& businessDate) {
    const QString h = k.headerTable;
    QStringList where;
    QVariantList params;
    if (k.listFiltersDjlx && k.djlx) {
        where << h + QStringLiteral(".djlx = ?");
        params << *k.djlx;
    }
    if (p.mode == ListPeriod::Mode::Month) {
        bool ok = false;
        const int month = p.monthTag.trimmed().toInt(&ok);
        if (ok && month >= 1 && month <= 12) {
            const QDate first(businessDate.year(), month, 1);
            where << h + QStringLiteral(".ywrq >= ? AND ") + h + QStringLiteral(".ywrq < ?");
            params << shortDate(first) << shortDate(first.addMonths(1));
        }
    } else {
        where << h + QStringLiteral(".ywrq >= ? AND ") + h + QStringLiteral(".ywrq < ?");
        params << shortDate(p.from) << shortDate(p.to.addDays(1));
    }
    QString sql = k.listQueryHead;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(h);
    return {sql, params};
}

std::optional<db::Recordset> ListQuery::run(db::Connection& c, const SqlQuery& q) {
    try {
        return c.query(q.sql, q.params);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

QVector<QStringList> ListQuery::cells(const DjKind& k, db::Recordset& rows,
                                      const QStringList& columnKeys, int amountDecimals) {
    struct Column {
        int field = -1;
        CellFormat format = CellFormat::Text;
        QVariant lastValue;  // consecutive rows often share a value: its text is reused
        QString lastText;
    };
    QVector<Column> cols;
    cols.reserve(columnKeys.size());
    for (const QString& key : columnKeys) {
        Column c;
        for (const ListKey& lk : k.listKeys)
            if (lk.key == key) {
                if (!lk.field.isEmpty()) c.field = rows.fieldIndex(lk.field);
                c.format = lk.format;
                break;
            }
        cols << c;
    }
    auto text = [&](const Column& c, const QVariant& v) -> QString {
        if (c.format == CellFormat::TypeText)  // written even when Null
            return djKind(k.code, !v.isNull() && v.toInt() == 0 ? 0 : 1).typeText;
        if (v.isNull()) return {};
        switch (c.format) {
        case CellFormat::Amount: return ui::formatNumber(v.toDouble(), amountDecimals);
        case CellFormat::ShortDate: {
            // Stored as 'YYYY-MM-DD' whatever the locale, which is the short date form itself.
            const QString t = v.toString();
            return t.size() >= 10 && t[4] == u'-' && t[7] == u'-' ? t.left(10) : t;
        }
        default: return v.toString();
        }
    };
    QVector<QStringList> out;
    out.reserve(rows.recordCount());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList cells;
        cells.reserve(cols.size());
        for (Column& c : cols) {
            if (c.field < 0) {
                cells << QString();
                continue;
            }
            const QVariant v = rows.value(c.field);
            if (v.typeId() == QMetaType::QString) {
                cells << text(c, v);  // shares the value's text, no copy
                continue;
            }
            if (!c.lastValue.isValid() || v != c.lastValue || v.typeId() != c.lastValue.typeId()) {
                c.lastValue = v;
                c.lastText = text(c, v);
            }
            cells << c.lastText;
        }
        out << cells;
    }
    return out;
}

}  // namespace documents
