/*
 * Turns a kind's description into SQL and moves documents between the database and the structs.
 * One path serves the windows: load joins in names and goods and reports trouble as a status. The
 * other serves posting and its reversal: the writers and readStored run on the caller's
 * transaction and let database errors pass up to it. Columns and line sets follow the order of the
 * kind, so index i means the same warehouse or line set in the kind, the document and the stored
 * copy.
 */
#include "documents/engine/DocumentStore.h"

#include <QStringList>

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"

namespace documents {

namespace {

// Null and text that is no integer both give no id; a stored 0 stays an id of 0.
std::optional<qint64> idOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 id = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The way back from idOf: a missing id becomes a null QVariant, not 0, which idOf would read as a
// real id.
QVariant bindId(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }

// Only the first ten characters count, so "2024-03-05 14:30:00" gives 2024-03-05. A Null or text
// of another form gives an invalid QDate.
QDate dateOf(const QVariant& v) {
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The header columns a save writes, with their values.
struct HeaderValues {
    // Parallel lists: values[i] belongs to columns[i]. The statements bind by position, so entries
    // should be added through add().
    QStringList columns;
    QVariantList values;
    void add(const QString& c, const QVariant& v) {
        columns << c;
        values << v;
    }
};

// Shared by insertHeader and updateHeader, so a new document and an edited one store the same
// columns. The id is not among them: the insert gets it from the database and the update binds it
// separately.
HeaderValues headerValues(const DjKind& k, const DocHeader& h, const QDateTime& now) {
    HeaderValues hv;
    hv.add(QStringLiteral("djh"), h.djh.trimmed());
    hv.add(QStringLiteral("autodjh"), h.autodjh);
    if (k.counterpart) hv.add(k.counterpart->column, bindId(h.counterpart.id));
    hv.add(QStringLiteral("ywrq"), h.ywrq);
    hv.add(QStringLiteral("sjrq"),
           k.sjrqWithTime ? QVariant(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                          : QVariant(now.date().toString(QStringLiteral("yyyy-MM-dd"))));
    hv.add(k.handlerColumn, bindId(h.handler.id));
    hv.add(QStringLiteral("zdr"), h.zdr);
    // value(i) gives an empty Chosen when the header holds fewer warehouses than the kind, so the
    // column is stored without an id instead of reading past the end.
    for (int i = 0; i < k.warehouses.size(); ++i)
        hv.add(k.warehouses[i].column, bindId(h.warehouses.value(i).id));
    for (int i = 0; i < k.lineSets.size(); ++i)
        if (!k.lineSets[i].headerTotalColumn.isEmpty())
            hv.add(k.lineSets[i].headerTotalColumn, h.totals.value(i));
    hv.add(QStringLiteral("bz"), h.bz.trimmed());
    if (k.djlx) hv.add(QStringLiteral("djlx"), *k.djlx);
    return hv;
}

// The line amount column, which files made before it was added lack; their lines keep no amount.
const QString kAmountColumn = QStringLiteral("je");

// Maps a stored column name to the field of the line. A name added to a line set's storedColumns
// needs a branch here too, or the insert throws and the save fails.
QVariant lineValue(const QString& column, const DocLine& l) {
    if (column == QLatin1String("spid")) return bindId(l.spid);
    if (column == QLatin1String("sl")) return l.sl;
    if (column == QLatin1String("dj")) return l.dj;
    if (column == kAmountColumn) return l.je;
    if (column == QLatin1String("zmsl")) return l.zmsl;
    if (column == QLatin1String("pdsl")) return l.pdsl;
    if (column == QLatin1String("bz")) return l.bz;
    throw db::DbError(QStringLiteral("未知的明细列: ") + column);
}

}  // namespace

// Tests whether je is present, not whether it is zero. With sl 3, dj 0.33 and je 1.00 the result
// is 1.00, not 0.99; with no je it is 0.99 at two places.
double StoredLine::amount(int amountDecimals) const {
    return je ? *je : lineAmount(sl, dj, amountDecimals);
}

// The number of line sets says nothing here, because readStored adds an entry even for a set
// without rows.
bool StoredDocument::hasLines() const {
    for (const auto& set : lineSets)
        if (!set.isEmpty()) return true;
    return false;
}

LoadResult DocumentStore::load(db::Connection& c, const DjKind& k, qint64 id) {
    LoadResult out;
    try {
        // The id is qualified with the header table because the joined tables can have an id of
        // their own. arg() applies only to the WHERE text, not to the query head.
        const db::Recordset h = c.query(
            k.listQueryHead + QStringLiteral(" WHERE %1.id = ?").arg(k.headerTable), {id});
        if (h.recordCount() == 0) {
            out.status = LoadResult::Status::Gone;
            out.message = kDocumentGone;
            return out;
        }
        DocHeader& hd = out.document.header;
        hd.id = id;
        hd.djh = h.text(QStringLiteral("djh"));
        hd.autodjh = h.text(QStringLiteral("autodjh"));
        if (k.counterpart)
            hd.counterpart = {h.text(k.counterpart->nameColumn), idOf(h.value(k.counterpart->column))};
        hd.ywrq = dateOf(h.value(QStringLiteral("ywrq")));
        hd.handler = {h.text(QStringLiteral("ygmc")), idOf(h.value(k.handlerColumn))};
        for (const WarehouseSpec& w : k.warehouses)
            hd.warehouses << Chosen{h.text(w.nameField), idOf(h.value(w.column))};
        hd.zdr = h.text(QStringLiteral("zdr"));
        hd.bz = h.text(QStringLiteral("bz"));
        for (const LineSetSpec& s : k.lineSets)
            hd.totals << (s.headerTotalColumn.isEmpty() ? 0.0
                                                        : h.value(s.headerTotalColumn).toDouble());
        // A QString in the header cannot tell Null from empty, so Null columns are listed by name
        // for the window.
        for (const QString& col : {QStringLiteral("djh"), QStringLiteral("autodjh"), QStringLiteral("zdr"),
                                   QStringLiteral("bz")})
            if (h.value(col).isNull()) out.nullColumns << col;
        for (const LineSetSpec& s : k.lineSets)
            if (!s.headerTotalColumn.isEmpty() && h.value(s.headerTotalColumn).isNull())
                out.nullColumns << s.headerTotalColumn;
        // Kinds without a type combo keep type 0, whatever their djlx is.
        if (!k.typeComboObject.isEmpty()) hd.type = typeOf(h.value(QStringLiteral("djlx")));

        for (const LineSetSpec& s : k.lineSets) {
            // The inner join leaves out lines whose spid is Null or has no goods row; the count
            // further down finds how many. Ordering by id keeps the lines in the order they were
            // inserted.
            db::Recordset rs = c.query(
                QStringLiteral("SELECT %1.*, spxxb.spbh, spxxb.spmc, spxxb.ggxh, spxxb.spdw FROM %1 "
                               "INNER JOIN spxxb ON %1.spid = spxxb.id WHERE %1.%2 = ? ORDER BY %1.id")
                    .arg(s.table, s.linkColumn),
                {id});
            QVector<DocLine> lines;
            lines.reserve(rs.recordCount());
            // A set that stores zmsl is a stock count: its lines carry book and counted
            // quantities, and sl stays 0 without a Null mark.
            const bool count = s.storedColumns.contains(QStringLiteral("zmsl"));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                const db::Recordset& row = rs;
                DocLine l;
                l.spid = idOf(row.value(QStringLiteral("spid")));
                l.spbh = row.text(QStringLiteral("spbh"));
                l.spmc = row.text(QStringLiteral("spmc"));
                l.ggxh = row.text(QStringLiteral("ggxh"));
                l.spdw = row.text(QStringLiteral("spdw"));
                l.bz = row.text(QStringLiteral("bz"));
                // A Null number reads as 0 and is marked, so that its cell shows empty.
                auto number = [&row, &l](const QString& column, unsigned nullFlag) {
                    const QVariant v = row.value(column);
                    if (v.isNull()) l.nulls |= nullFlag;
                    return v.toDouble();
                };
                if (count) {
                    l.zmsl = number(QStringLiteral("zmsl"), DocLine::ZmslNull);
                    l.pdsl = number(QStringLiteral("pdsl"), DocLine::PdslNull);
                } else {
                    l.sl = number(QStringLiteral("sl"), DocLine::SlNull);
                }
                // In a set without a price dj stays 0 and DjNull is not set, so the flag means a
                // stored Null and not a missing column.
                if (s.hasPrice()) l.dj = number(QStringLiteral("dj"), DocLine::DjNull);
                lines << l;
            }
            // Counts the same lines without the join. With 5 stored and 4 shown, hiddenLines grows
            // by 1 and saveAllowed() turns false.
            const qint64 stored =
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(s.table, s.linkColumn),
                         {id})
                    .toLongLong();
            out.hiddenLines += int(stored - lines.size());
            out.document.lineSets << lines;
        }
        out.status = LoadResult::Status::Loaded;
        // A save would drop the lines that cannot be shown.
        if (out.hiddenLines > 0) out.message = kGoodsWrong;
    } catch (const db::DbError& e) {
        // Starts again from an empty result, so a read that broke off midway does not hand over
        // half a document. Only the first line of the error text is shown.
        out = LoadResult{};
        out.status = LoadResult::Status::Failed;
        out.message = kOperationFailed + e.message().section(QLatin1Char('\n'), 0, 0);
    }
    return out;
}

bool DocumentStore::headerExists(db::Transaction& tx, const DjKind& k, qint64 id) {
    return tx.connection()
               .query(QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(k.headerTable), {id})
               .recordCount() > 0;
}

qint64 DocumentStore::insertHeader(db::Transaction& tx, const DjKind& k, const DocHeader& h,
                                   const QDateTime& now) {
    const HeaderValues hv = headerValues(k, h, now);
    QStringList marks;
    for (int i = 0; i < hv.columns.size(); ++i) marks << QStringLiteral("?");
    tx.connection().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(k.headerTable, hv.columns.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))),
                         hv.values);
    // Has to be read straight after the header insert: a line inserted on the same connection
    // would replace the value.
    return tx.connection().lastInsertId();
}

bool DocumentStore::updateHeader(db::Transaction& tx, const DjKind& k, const DocHeader& h,
                                 const QDateTime& now) {
    HeaderValues hv = headerValues(k, h, now);
    QStringList sets;
    for (const QString& col : hv.columns) sets << col + QStringLiteral(" = ?");
    // The id is bound last because its mark, in the WHERE clause, follows the marks of the SET
    // list.
    hv.values << h.id;
    return tx.connection().exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                    .arg(k.headerTable, sets.join(QStringLiteral(", "))),
                                hv.values) == 1;
}

// Only adds rows. Lines already stored for this header stay beside the new ones unless they were
// removed before.
void DocumentStore::insertLines(db::Transaction& tx, const DjKind& k, qint64 id, const Document& d) {
    for (int i = 0; i < k.lineSets.size(); ++i) {
        const LineSetSpec& s = k.lineSets[i];
        if (d.lineSets.value(i).isEmpty()) continue;
        QStringList columns = s.storedColumns;
        // In a table without the je column the amount is left out and the line is still stored.
        // readStored then finds no amount, and the reversal computes one.
        if (columns.contains(kAmountColumn) && !hasColumn(tx, s.table, kAmountColumn))
            columns.removeAll(kAmountColumn);
        // The first mark is for the link column: with the columns sl, dj and bz there are four
        // marks.
        QStringList marks{QStringLiteral("?")};
        for (int c = 0; c < columns.size(); ++c) marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                                .arg(s.table, s.linkColumn, columns.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        for (const DocLine& l : d.lineSets.value(i)) {
            // The header id goes first and the rest follows the same column list that built the
            // statement, so marks and values stay in step.
            QVariantList values{id};
            for (const QString& col : columns) values << lineValue(col, l);
            tx.connection().exec(sql, values);
        }
    }
}

void DocumentStore::deleteLines(db::Transaction& tx, const DjKind& k, qint64 id) {
    for (const LineSetSpec& s : k.lineSets)
        tx.connection().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(s.table, s.linkColumn),
                             {id});
}

void DocumentStore::deleteHeader(db::Transaction& tx, const DjKind& k, qint64 id) {
    tx.connection().exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(k.headerTable), {id});
}

// Reads just what the reversal needs, without joining the goods, so lines that load cannot show
// are included here. A missing header returns found = false and no line sets.
StoredDocument DocumentStore::readStored(db::Transaction& tx, const DjKind& k, qint64 id) {
    StoredDocument out;
    QStringList cols;
    for (const WarehouseSpec& w : k.warehouses) cols << w.column;
    if (k.djlx) cols << QStringLiteral("djlx");
    // Keeps the select list from being empty for a kind with neither warehouses nor djlx.
    cols << QStringLiteral("id");
    db::Recordset h = tx.connection().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(cols.join(QStringLiteral(", ")), k.headerTable),
        {id});
    if (h.recordCount() == 0) return out;
    out.found = true;
    for (const WarehouseSpec& w : k.warehouses) out.warehouseIds << idOf(h.value(w.column));
    if (k.djlx) out.type = typeOf(h.value(QStringLiteral("djlx")));
    for (const LineSetSpec& s : k.lineSets) {
        // Columns the set lacks are replaced by constants, 0 for numbers and NULL for the amount,
        // so each query returns spid, sl, dj and je at positions 0 to 3.
        const bool hasSl = s.storedColumns.contains(QStringLiteral("sl"));
        const QString sl = hasSl ? QStringLiteral("sl") : QStringLiteral("0");
        const QString dj = s.hasPrice() ? QStringLiteral("dj") : QStringLiteral("0");
        const bool hasJe = s.storedColumns.contains(kAmountColumn) && hasColumn(tx, s.table, kAmountColumn);
        const QString je = hasJe ? kAmountColumn : QStringLiteral("NULL");
        db::Recordset rs = tx.connection().query(
            QStringLiteral("SELECT spid, %1 AS sl, %2 AS dj, %3 AS je FROM %4 WHERE %5 = ? ORDER BY id")
                .arg(sl, dj, je, s.table, s.linkColumn),
            {id});
        QVector<StoredLine> lines;
        lines.reserve(rs.recordCount());
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // A Null amount must stay apart from 0: Null makes StoredLine::amount compute it,
            // while a stored 0 is used as it is.
            const QVariant amount = rs.value(3);
            lines << StoredLine{idOf(rs.value(0)), rs.value(1).toDouble(), rs.value(2).toDouble(),
                                amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble())};
        }
        out.lineSets << lines;
    }
    return out;
}

// No result means there is no such partner; a row with Null columns still gives a result with
// empty members.
std::optional<PartnerDetails> DocumentStore::partnerDetails(db::Connection& c, qint64 partnerId) {
    db::Recordset rs =
        c.query(QStringLiteral("SELECT dwdz, lxr, dh FROM wldwb WHERE id = ?"), {partnerId});
    if (rs.recordCount() == 0) return std::nullopt;
    auto opt = [&](int i) {
        const QVariant v = rs.value(i);
        return v.isNull() ? std::optional<QString>() : std::optional<QString>(v.toString());
    };
    return PartnerDetails{opt(0), opt(1), opt(2)};
}

// Ordering by rowid fixes which row counts if the table holds several.
Decimals DocumentStore::decimals(db::Connection& c) {
    db::Recordset rs = c.query(QStringLiteral("SELECT xsws, jews FROM xtglb ORDER BY rowid LIMIT 1"));
    if (rs.recordCount() == 0) return {};
    return {rs.value(0).toInt(), rs.value(1).toInt()};
}

// toInt() also gives 0 for text that is no number, so such a value reads as type 0; 1, 2 and -1
// all read as type 1.
int DocumentStore::typeOf(const QVariant& djlx) { return djlx.isNull() || djlx.toInt() == 0 ? 0 : 1; }

// SQLite ignores case in column names, so the comparison does too. A table that does not exist
// yields no rows and so false.
bool DocumentStore::hasColumn(db::Transaction& tx, const QString& table, const QString& column) {
    db::Recordset rs = tx.connection().query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace documents
