/*
 * Fills the Reportset and Report tables from one JSON template held in the resources. For a
 * window, each template element becomes a Reportset row, with the title put into its text and its
 * visibility settled by the template's hidden groups. Some of those groups look at the window's
 * GridSet rows, so these must be inserted beforehand. Page settings go to Report separately,
 * looked up by report name. Both inserts use OR IGNORE, so a row that would break a uniqueness
 * rule of its table is left out and the existing one stays.
 */
#include "print/FactoryPrint.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"

namespace print {

namespace {

// Read and parsed at the first call, then shared by all later ones. If loading throws, the static
// stays uninitialised and the next call tries again.
const QJsonObject& tmpl() {
    static const QJsonObject t = [] {
        QFile f(QStringLiteral(":/resources/print/reportset_template.json"));
        if (!f.open(QIODevice::ReadOnly))
            throw db::DbError(QStringLiteral("缺少资源: reportset_template.json"));
        QJsonParseError err{};
        const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &err);
        if (err.error != QJsonParseError::NoError)
            throw db::DbError(QStringLiteral("打印模板格式错误: ") + err.errorString());
        return d.object();
    }();
    return t;
}

// Each name serves both as a Reportset column and as a key of the template element, so the
// spelling, "visble" included, must agree in both places.
const char* const kNumberColumns[] = {"visble", "Left", "top", "Height", "Width", "Font_Size",
                                      "Font_Bold", "VerticalAlignment", "Alignment", "x1",
                                      "x2", "y1", "y2", "Lineweight", "LineStyle"};

// A group without this list yields an empty array and therefore false.
bool listed(const QJsonObject& o, const char* name, const QString& formName) {
    for (const QJsonValue& w : o.value(QLatin1String(name)).toArray())
        if (w.toString().compare(formName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether the window's grid layout has a column whose amounts the page subtotal adds.
bool hasAmountColumn(db::Connection& c, const QString& formName) {
    // The window name and the Latin column signs match in any case, whereas 金额 is compared as it
    // stands.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT COUNT(*) FROM GridSet WHERE FormName = ? COLLATE NOCASE AND "
                       "(ColsSign = '金额' OR lower(ColsSign) IN ('je', 'bcsk', 'bcfk'))"),
        {formName});
    return !rs.eof() && rs.value(0).toInt() > 0;
}

// A hidden group names its windows (`windows`) or a name prefix (`prefix`, less the windows in
// `except`); with `withoutAmountColumn` it holds only for windows whose grid has no amount
// column.
bool hiddenFor(db::Connection& c, const QString& formName, const QString& obj) {
    for (const QJsonValue& g : tmpl().value(QStringLiteral("hidden")).toArray()) {
        const QJsonObject o = g.toObject();
        const QString prefix = o.value(QStringLiteral("prefix")).toString();
        // `except` only limits the prefix: a window named in `windows` belongs to the group even
        // if `except` lists it too.
        const bool inFamily = listed(o, "windows", formName) ||
                              (!prefix.isEmpty() &&
                               formName.startsWith(prefix, Qt::CaseInsensitive) &&
                               !listed(o, "except", formName));
        if (!inFamily) continue;
        bool names = false;
        for (const QJsonValue& e : o.value(QStringLiteral("obj")).toArray())
            if (e.toString() == obj) names = true;
        if (!names) continue;
        // Moves on to the next group instead of returning false, because a later group may still
        // hide the same element.
        if (o.value(QStringLiteral("withoutAmountColumn")).toBool() && hasAmountColumn(c, formName))
            continue;
        return true;
    }
    return false;
}

// A number is stored as given, without a range check. A text must equal a Qt page size key
// exactly, such as "A4"; an unknown or missing one becomes A4.
int paperCode(const QJsonValue& v) {
    if (v.isDouble()) return v.toInt();
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)) == v.toString()) return id;
    return QPageSize::A4;
}

}  // namespace

QStringList factoryElementIds() {
    QStringList ids;
    for (const QJsonValue& e : tmpl().value(QStringLiteral("elements")).toArray())
        ids << e.toObject().value(QStringLiteral("obj")).toString();
    return ids;
}

// An empty title is looked up in the template by the exact window name. If that finds nothing
// either, @TITLE@ is replaced by empty text.
void insertFactoryPrintRows(db::Connection& c, const QString& formName, const QString& title) {
    QString t = title;
    if (t.isEmpty()) t = tmpl().value(QStringLiteral("titles")).toObject().value(formName).toString();

    QStringList cols{QStringLiteral("frmName"), QStringLiteral("obj"), QStringLiteral("obj_Name"),
                     QStringLiteral("Font_Name"), QStringLiteral("Font_WordWrap")};
    for (const char* n : kNumberColumns) cols << QString::fromLatin1(n);
    // Quoted because names such as Left are also SQL keywords. Both lists grow in step, giving 20
    // columns and 20 marks: five text columns and 15 numeric ones.
    QStringList quoted, marks;
    for (const QString& n : cols) {
        quoted << QLatin1Char('"') + n + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT OR IGNORE INTO Reportset (%1) VALUES (%2)")
                            .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

    for (const QJsonValue& v : tmpl().value(QStringLiteral("elements")).toArray()) {
        const QJsonObject e = v.toObject();
        const QString obj = e.value(QStringLiteral("obj")).toString();
        QString text = e.value(QStringLiteral("obj_Name")).toString();
        text.replace(QStringLiteral("@TITLE@"), t);
        // The first five values must keep the order of the names `cols` starts with; the numbers
        // follow in the order of kNumberColumns.
        QVariantList params{formName, obj, text, e.value(QStringLiteral("Font_Name")).toString(),
                            e.value(QStringLiteral("Font_WordWrap")).toString()};
        for (const char* n : kNumberColumns) {
            // toInt gives 0 for an absent key and also for a number with a fraction, so 1.5 in the
            // template would be stored as 0.
            int value = e.value(QString::fromLatin1(n)).toInt();
            // A hidden element still gets its row, with only this value set to 0. The name test
            // comes first, so the group search and its possible query run once per element, not
            // once per column.
            if (qstrcmp(n, "visble") == 0 && hiddenFor(c, formName, obj)) value = 0;
            params << value;
        }
        c.exec(sql, params);
    }
    // Runs again for each window, as all of them ask for the same report row.
    insertFactoryReportRow(c, QStringLiteral("rpt_jbxx"));
}

// Uses the first template entry whose name matches exactly, case included. A name the template
// lacks throws, while an insert passed over by OR IGNORE returns normally.
void insertFactoryReportRow(db::Connection& c, const QString& reportName) {
    for (const QJsonValue& v : tmpl().value(QStringLiteral("reports")).toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(QStringLiteral("frmName")).toString() != reportName) continue;
        c.exec(QStringLiteral("INSERT OR IGNORE INTO Report (frmName, TopMargin, LeftMargin, "
                              "BottomMargin, RightMargin, PaperSize, Orientation) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {reportName, r.value(QStringLiteral("TopMargin")).toDouble(),
                r.value(QStringLiteral("LeftMargin")).toDouble(),
                r.value(QStringLiteral("BottomMargin")).toDouble(),
                r.value(QStringLiteral("RightMargin")).toDouble(),
                paperCode(r.value(QStringLiteral("PaperSize"))),
                r.value(QStringLiteral("Orientation")).toInt()});
        return;
    }
    throw db::DbError(QStringLiteral("打印模板中没有报表: ") + reportName);
}

}  // namespace print
