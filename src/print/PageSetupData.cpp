/*
 * Reads and writes a window's print settings as plain values, so the dialog needs no SQL of its
 * own. load and restoreColumns share columnRows, which turns GridSet rows into texts; load then
 * adds the title and format flags from the Reportset rows. save takes the same structure back and
 * only updates existing rows, inside a transaction that the caller opens and ends. Columns are
 * matched by their Cols text and format rows by element name, so the Cols texts must come back
 * from the dialog unchanged.
 */
#include "print/PageSetupData.h"

#include "db/Connection.h"

namespace print {

namespace {

// A nonzero flag becomes "-1", so the 1 that save stores reads back as "-1". Null becomes an empty
// text, which save takes as a flag to leave alone.
QString signText(const QVariant& v) {
    if (v.isNull()) return QString();
    return v.toDouble() != 0 ? QStringLiteral("-1") : QStringLiteral("0");
}

QString textOrEmpty(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// widthCol and signCol pick the stored or the factory pair. The query selects both pairs, so one
// statement serves either choice. A null width comes out empty, not as "0".
QVector<PageSetupColumn> columnRows(db::Connection& c, const QString& sql,
                                    const QString& formName, const QString& gridName,
                                    const char* widthCol, const char* signCol) {
    QVector<PageSetupColumn> out;
    db::Recordset rs = c.query(sql, {formName, gridName});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PageSetupColumn col;
        col.cols = textOrEmpty(rs.value(QStringLiteral("Cols")));
        col.name = textOrEmpty(rs.value(QStringLiteral("ColName")));
        col.width = textOrEmpty(rs.value(QString::fromLatin1(widthCol)));
        col.sign = signText(rs.value(QString::fromLatin1(signCol)));
        out.append(col);
    }
    return out;
}

// %1 takes an extra condition or nothing. It follows the 0 directly, so a condition has to begin
// with a space, as " and cols>0" does.
const char* const kColumnsSql =
    "select Cols, ColName, PrintWidth, PrintSign, PrintWidth_Sys, PrintSign_Sys from gridset "
    "where formname=? and gridname=? and visible<>0%1 order by cols";

}  // namespace

const QStringList& PageSetupData::fontNames() {
    static const QStringList n{QStringLiteral("宋体"), QStringLiteral("隶书"),
                               QStringLiteral("楷体_GB2312")};
    return n;
}

const QStringList& PageSetupData::fontSizes() {
    static const QStringList s = [] {
        QStringList out;
        for (int v : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            out << QString::number(v);
        return out;
    }();
    return s;
}

const QStringList& PageSetupData::formatElements() {
    static const QStringList e{QStringLiteral("PageFooter_field1"), QStringLiteral("PageFooter_field2"),
                               QStringLiteral("PageFooter_field3"), QStringLiteral("PageFooter_field4"),
                               QStringLiteral("Detail_GridLine"), QStringLiteral("PageFooter_prtline2")};
    return e;
}

PageSetupValues PageSetupData::load(db::Connection& c, const QString& formName,
                                    const QString& gridName) {
    PageSetupValues v;
    v.columns = columnRows(c, QString::fromLatin1(kColumnsSql).arg(QStringLiteral(" and cols>0")),
                           formName, gridName, "PrintWidth", "PrintSign");

    db::Recordset found = c.query(QStringLiteral("select obj, obj_Name, Font_Name, Font_Size, "
                                                 "Font_Bold, visble from reportset where "
                                                 "frmname=? order by rowid"),
                                  {formName});
    db::Recordset* rs = &found;
    // Without Reportset rows the columns are still returned, with hasLayout false and the format
    // at its defaults.
    if (rs->recordCount() == 0) return v;
    PageSetupFormat& f = v.format;
    f.hasLayout = true;
    rs->moveFirst();
    if (rs->find(QStringLiteral("obj"), QStringLiteral("PageHeader_bt"))) {
        const QVariant title = rs->value(QStringLiteral("obj_Name"));
        if (!title.isNull()) f.title = title.toString().trimmed();
        const QVariant font = rs->value(QStringLiteral("Font_Name"));
        // A font outside the offered list leaves fontName empty, since the dialog's drop-down has
        // no entry to select for it.
        if (!font.isNull() && fontNames().contains(font.toString().trimmed()))
            f.fontName = font.toString().trimmed();
        const QVariant size = rs->value(QStringLiteral("Font_Size"));
        if (!size.isNull() && fontSizes().contains(size.toString())) f.fontSize = size.toString();
        f.bold = rs->value(QStringLiteral("Font_Bold")).toDouble() != 0;
    }
    for (int i = 0; i < formatElements().size(); ++i) {
        // Going back to the first row lets an element be found wherever it is stored relative to
        // the previous one. One that is not found keeps its flag false.
        rs->moveFirst();
        if (rs->find(QStringLiteral("obj"), formatElements()[i]))
            f.flags[i] = rs->value(QStringLiteral("visble")).toDouble() != 0;
    }
    return v;
}

QVector<PageSetupColumn> PageSetupData::restoreColumns(db::Connection& c, const QString& formName,
                                                       const QString& gridName, bool factory) {
    return columnRows(c, QString::fromLatin1(kColumnsSql).arg(QString()), formName, gridName,
                      factory ? "PrintWidth_Sys" : "PrintWidth",
                      factory ? "PrintSign_Sys" : "PrintSign");
}

void PageSetupData::save(db::Transaction& t, const QString& formName, const QString& gridName,
                         const PageSetupValues& values) {
    db::Connection& c = t.connection();

    for (const PageSetupColumn& col : values.columns) {
        bool isPos = false;
        const int pos = col.cols.trimmed().toInt(&isPos);
        // The position is the key of the update, so a row whose text is not a whole number has no
        // target and is skipped.
        if (!isPos) continue;
        bool isNumber = false;
        double width = col.width.trimmed().toDouble(&isNumber);
        // Width text that is not a number, empty text included, is stored as 0.
        if (!isNumber) width = 0;
        QString set = QStringLiteral("PrintWidth=?");
        QVariantList params{width};
        // An empty sign keeps PrintSign out of the statement, so a null flag stays null. With
        // width "1200" and sign "-1" the statement sets both fields, and the parameters begin with
        // 1200 and 1.
        if (col.sign == QLatin1String("-1") || col.sign == QLatin1String("0")) {
            set += QStringLiteral(", PrintSign=?");
            params << (col.sign == QLatin1String("-1") ? 1 : 0);
        }
        // The keys are appended last because the placeholders of the WHERE clause follow those of
        // the SET list.
        params << formName << gridName << pos;
        // The subselect limits the update to one row even when several shown rows share the same
        // position.
        c.exec(QStringLiteral("UPDATE GridSet SET %1 WHERE rowid = (SELECT rowid FROM GridSet "
                              "WHERE FormName=? AND GridName=? AND Visible<>0 AND Cols=? "
                              "ORDER BY Cols LIMIT 1)").arg(set),
               params);
    }

    const PageSetupFormat& f = values.format;
    const QString first = QStringLiteral(
        "WHERE rowid = (SELECT rowid FROM Reportset WHERE frmName=? AND obj=? ORDER BY rowid "
        "LIMIT 1)");
    // A window without Reportset rows gets no title or format settings: nothing is inserted, and
    // the column updates above still stand.
    if (c.scalar(QStringLiteral("SELECT count(*) FROM Reportset WHERE frmName=?"), {formName})
            .toInt() > 0) {
        QString set = QStringLiteral("obj_Name=?, Font_Name=?, Font_Bold=?");
        QVariantList params{f.title.trimmed(), f.fontName.trimmed(), f.bold ? 1 : 0};
        bool isSize = false;
        const int size = f.fontSize.toInt(&isSize);
        if (isSize) {  // an empty size leaves the stored one
            set += QStringLiteral(", Font_Size=?");
            params << size;
        }
        params << formName << QStringLiteral("PageHeader_bt");
        c.exec(QStringLiteral("UPDATE Reportset SET %1 %2").arg(set, first), params);
        // formatElements() and flags run in parallel, so index i must mean the same element in
        // both. An element without a row makes its update match nothing.
        for (int i = 0; i < formatElements().size(); ++i)
            c.exec(QStringLiteral("UPDATE Reportset SET visble=? %1").arg(first),
                   {f.flags[i] ? 1 : 0, formName, formatElements()[i]});
    }
}

}  // namespace print
