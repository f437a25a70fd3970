/*
 * Builds the period statement of a document list and turns result rows into cell texts, as string
 * lists or straight into a grid. ListRowTexts resolves the column keys to result fields once, then
 * hands each row's non-empty cells to callbacks as text, UTF-8 bytes or an amount. Both cells and
 * fill read through it and differ in where the callbacks put the values. A DbError raised while
 * the rows are read becomes an empty optional or false instead of reaching the caller.
 */
#include "documents/engine/ListQuery.h"

#include <charconv>

#include "db/Connection.h"
#include "db/Cursor.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "ui/GridModel.h"
#include "ui/GridRowSink.h"
#include "ui/KeptTexts.h"
#include "ui/NumberFormat.h"

namespace documents {

const QStringList& ListQuery::monthItems() {
    // The order carries meaning: index 0 to 11 is month 1 to 12 and index 12 is "全部". monthTag and
    // monthItem both compute with it.
    static const QStringList items{"一月", "二月", "三月", "四月", "五月", "六月", "七月",
                                   "八月", "九月", "十月", "十一月", "十二月", "全部"};
    return items;
}

std::optional<QString> ListQuery::monthTag(const QString& itemText) {
    const int i = monthItems().indexOf(itemText.trimmed());
    if (i < 0) return std::nullopt;
    // "三月" has index 2 and gives "3"; "全部" has index 12 and gives "0", which periodQuery takes as
    // no date limit.
    return QString::number(i == 12 ? 0 : i + 1);
}

// An index outside the list gives an empty text, as for month 0, but 13 gives "全部".
QString ListQuery::monthItem(int month) { return monthItems().value(month - 1); }

// Zero-padded year, month and day sort as text in date order, which the bounds in periodQuery rely
// on when they meet stored date texts.
QString ListQuery::shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

SqlQuery ListQuery::periodQuery(const DjKind& k, const ListPeriod& p, const QDate& businessDate) {
    const QString h = k.headerTable;
    QStringList where;
    // Conditions and values are added side by side in the same order, because the ? marks are
    // bound by position.
    QVariantList params;
    if (k.listFiltersDjlx && k.djlx) {
        where << h + QStringLiteral(".djlx = ?");
        params << *k.djlx;
    }
    if (p.mode == ListPeriod::Mode::Month) {
        bool ok = false;
        const int month = p.monthTag.trimmed().toInt(&ok);
        // Any other tag, "0" included, adds no date condition.
        if (ok && month >= 1 && month <= 12) {
            const QDate first(businessDate.year(), month, 1);
            where << h + QStringLiteral(".ywrq >= ? AND ") + h + QStringLiteral(".ywrq < ?");
            // The upper bound is the first day of the next month and is excluded, so month length
            // never matters: month 12 of 2024 binds 2024-12-01 and 2025-01-01.
            params << shortDate(first) << shortDate(first.addMonths(1));
        }
    } else {
        where << h + QStringLiteral(".ywrq >= ? AND ") + h + QStringLiteral(".ywrq < ?");
        // Adding a day keeps the end date included, even for a ywrq with a time part: a range
        // ending 2024-03-05 binds 2024-03-06 as the excluded bound.
        params << shortDate(p.from) << shortDate(p.to.addDays(1));
    }
    // WHERE and ORDER BY are appended to the head, so the head must not end in either clause of
    // its own, and it must expose the header table under its own name.
    QString sql = k.listQueryHead;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(h);
    return {sql, params};
}

namespace {

// The cell texts of a list row by the kind's key table, read from the statement's row: stored
// texts are handed on as their UTF-8 bytes, numbers and dates formatted once per distinct value
// down a column.
class ListRowTexts {
public:
    // Looks up each key once, so that reading a row needs field indexes only. The first list key
    // that matches wins; a key without a match, or with a field the result lacks, keeps field -1
    // and never yields a cell.
    ListRowTexts(const DjKind& k, db::Cursor& cur, const QStringList& columnKeys, int amountDecimals)
        : m_k(k), m_cur(cur), m_amounts(amountDecimals) {
        m_cols.reserve(columnKeys.size());
        for (const QString& key : columnKeys) {
            Column c;
            for (const ListKey& lk : k.listKeys)
                if (lk.key == key) {
                    if (!lk.field.isEmpty()) c.field = cur.findColumn(lk.field).value_or(-1);
                    c.format = lk.format;
                    break;
                }
            m_cols.push_back(c);
        }
    }

    int columns() const { return int(m_cols.size()); }
    // An amount's text with the places the texts were made for.
    const QString& amountText(double v) { return m_amounts.text(v); }

    // Hands each non-empty cell of the current row to text(col, const QString&),
    // utf8(col, QByteArrayView) or, for an amount, amount(col, double).
    template <class Text, class Utf8, class Amount>
    void row(Text&& text, Utf8&& utf8, Amount&& amount) {
        for (int col = 0; col < columns(); ++col) {
            Column& c = m_cols[size_t(col)];
            if (c.field < 0) continue;
            const int f = c.field;
            const bool typeText = c.format == CellFormat::TypeText;  // written even when Null
            const db::ValueType t = m_cur.type(f);
            if (!typeText && t == db::ValueType::Null) continue;
            // Stored text is passed on without decoding. Amounts are kept out of this path because
            // an amount stored as text must still become a number to get its decimal places.
            if (!typeText && c.format != CellFormat::Amount && t == db::ValueType::Text) {
                QByteArrayView b = m_cur.utf8(f);
                // Stored as 'YYYY-MM-DD' whatever the locale, which is the short date form itself.
                if (c.format == CellFormat::ShortDate && isIsoDateStart(b)) b = b.first(10);
                // An empty text is not handed on, so a callback sees just the cells that have
                // content.
                if (!b.isEmpty()) utf8(col, b);
                continue;
            }
            if (c.format == CellFormat::Amount) {
                // When the cursor gives no number, the value is converted instead, and a text that
                // is no number counts as 0.
                const auto n = m_cur.number(f);
                amount(col, n ? *n : m_cur.value(f).toDouble());
                continue;
            }
            if (!typeText && t == db::ValueType::Integer) {
                // Its decimal digits, as the value's text gives them.
                char digits[24];
                const char* end = std::to_chars(digits, digits + sizeof digits, m_cur.int64(f)).ptr;
                utf8(col, QByteArrayView(digits, end - digits));
                continue;
            }
            // A type, or a number in a text or date column: its text, reused while it repeats.
            const QVariant v = m_cur.value(f);
            // The known flag matters for a type column that starts with Null: the Null could equal
            // the unset lastValue and wrongly reuse its empty text. The type ids are compared as
            // well because QVariant can call an integer 1 and a real 1.0 equal.
            if (!c.known || v != c.lastValue || v.typeId() != c.lastValue.typeId()) {
                c.known = true;
                c.lastValue = v;
                // Only a non-Null value that converts to 0 selects type 0; Null and every other
                // number select type 1, so 0 gives 0, while Null and 2 give 1.
                c.lastText = typeText ? djKind(m_k.code, !v.isNull() && v.toInt() == 0 ? 0 : 1).typeText
                                      : v.toString();
                if (c.format == CellFormat::ShortDate && c.lastText.size() >= 10 &&
                    c.lastText[4] == u'-' && c.lastText[7] == u'-')
                    c.lastText.truncate(10);
            }
            if (!c.lastText.isEmpty()) text(col, c.lastText);
        }
    }

private:
    struct Column {
        int field = -1;
        CellFormat format = CellFormat::Text;
        bool known = false;  // lastValue and lastText hold a value read before
        QVariant lastValue;
        QString lastText;
    };
    // Tests the two dashes and that the first ten bytes are ASCII, not that the rest are digits.
    // With ten ASCII bytes, the cut at byte 10 cannot split a character: "2024-03-05 08:30"
    // becomes "2024-03-05".
    static bool isIsoDateStart(QByteArrayView b) {
        if (b.size() < 10 || b[4] != '-' || b[7] != '-') return false;
        for (int i = 0; i < 10; ++i)
            if (uchar(b[i]) >= 0x80) return false;  // bytes are characters only in ASCII
        return true;
    }

    // The kind and the cursor are held by reference, so both must outlive this object.
    const DjKind& m_k;
    db::Cursor& m_cur;
    ui::NumberTexts m_amounts;
    std::vector<Column> m_cols;
};

}  // namespace

std::optional<QVector<QStringList>> ListQuery::cells(db::Connection& c, const DjKind& k,
                                                     const SqlQuery& q, const QStringList& columnKeys,
                                                     int amountDecimals) {
    // Covers opening the statement and stepping through it; a failure midway drops the rows
    // already collected.
    try {
        db::Cursor cur(c, q.sql, q.params);
        ListRowTexts texts(k, cur, columnKeys, amountDecimals);
        QVector<QStringList> out;
        while (cur.next()) {
            // Starts with one empty text per column, so cells that are never handed over stay
            // empty and the row keeps its full width.
            QStringList row(texts.columns());
            texts.row([&](int col, const QString& t) { row[col] = t; },
                      [&](int col, QByteArrayView b) { row[col] = QString::fromUtf8(b); },
                      [&](int col, double v) { row[col] = texts.amountText(v); });
            out << row;
        }
        return out;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

bool ListQuery::fill(db::Cursor& cur, const DjKind& k, ui::GridModel& grid, int amountDecimals) {
    ui::GridRowSink sink(grid);
    try {
        QStringList keys;
        for (int col = 0; col < grid.cols(); ++col) keys << grid.colKey(col);
        ListRowTexts texts(k, cur, keys, amountDecimals);
        ui::KeptTexts amounts(grid, amountDecimals);  // made once the sink emptied the grid
        while (cur.next()) {
            // The grid row has to exist before its cells are handed over, since the callbacks
            // write to index r.
            const int r = sink.next();
            texts.row([&](int col, const QString& t) { grid.setText(r, col, t); },
                      [&](int col, QByteArrayView b) { grid.setTextUtf8(r, col, b); },
                      [&](int col, double v) { grid.setKeptText(r, col, amounts.number(v)); });
        }
        sink.finish();
        return true;
    } catch (const db::DbError&) {
        // A failure can come after some rows are written; cutting back to the header row leaves no
        // partial list.
        grid.setRows(1);
        return false;
    }
}

bool ListQuery::fill(db::Connection& c, const DjKind& k, const SqlQuery& q, ui::GridModel& grid,
                     int amountDecimals) {
    // The optional lets the cursor outlive the try block that opens it. If opening fails, the
    // other overload never runs, so the grid is emptied here.
    std::optional<db::Cursor> cur;
    try {
        cur.emplace(c, q.sql, q.params, db::Stepping::Ahead);
    } catch (const db::DbError&) {
        grid.setRows(1);
        return false;
    }
    return fill(*cur, k, grid, amountDecimals);
}

}  // namespace documents
