/*
 * Converts a form's page layout between its Report row, where margins are in twips, and a
 * QPageLayout, and keeps one custom paper size in the settings file. Loading starts from the
 * defaults and overlays the columns that are not null; saving writes the whole layout back in one
 * UPDATE. Paper is stored as a page size id, and the custom id carries no dimensions, so
 * pageSizeOfCode() fetches them through customPaperSize() at each load. Changing the custom size
 * therefore also changes the layouts already saved with that id.
 */
#include "print/ReportSettings.h"

#include <QSettings>
#include <QSizeF>

#include "core/Session.h"
#include "db/Connection.h"

namespace print {

namespace {
// An inch is 72 points or 1440 twips, hence 20.
constexpr double kTwipsPerPoint = 20.0;
}

std::optional<QPageSize> customPaperSize() {
    QSettings s(session::settingsFilePath(), QSettings::IniFormat);
    const double w = s.value(QStringLiteral("Paper/CustomWidthCm")).toDouble();
    const double h = s.value(QStringLiteral("Paper/CustomHeightCm")).toDouble();
    // A missing or non-numeric entry converts to 0, so an unset size ends here too.
    if (w <= 0 || h <= 0) return std::nullopt;
    const QString name =
        s.value(QStringLiteral("Paper/CustomName"), QStringLiteral("启衡自定义")).toString();
    // Centimetres become millimetres: 21 x 29.7 gives 210 x 297. ExactMatch keeps a size merely
    // close to a standard one from being replaced by it.
    return QPageSize(QSizeF(w * 10, h * 10), QPageSize::Millimeter, name,
                     QPageSize::ExactMatch);
}

bool saveCustomPaperSize(const QString& name, double widthCm, double heightCm) {
    QSettings s(session::settingsFilePath(), QSettings::IniFormat);
    if (!s.isWritable()) return false;
    s.setValue(QStringLiteral("Paper/CustomName"), name);
    s.setValue(QStringLiteral("Paper/CustomWidthCm"), widthCm);
    s.setValue(QStringLiteral("Paper/CustomHeightCm"), heightCm);
    // setValue() only buffers, so the file is written here, before status() is asked for the
    // outcome.
    s.sync();
    return s.status() == QSettings::NoError;
}

QPageLayout defaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(72, 72, 72, 72), QPageLayout::Point);
}

int paperCode(const QPageSize& size) {
    return size.id() == QPageSize::Custom ? int(QPageSize::Custom) : int(size.id());
}

QPageSize pageSizeOfCode(int code) {
    // Tested before the range check, because a page size built from the Custom id alone is not
    // valid.
    if (code == QPageSize::Custom) {
        if (auto c = customPaperSize()) return *c;
        return QPageSize(QPageSize::A4);
    }
    if (code < 0 || code > QPageSize::LastPageSize) return QPageSize(QPageSize::A4);
    return QPageSize(QPageSize::PageSizeId(code));
}

QPageLayout loadPageLayout(db::Connection& c, const QString& reportName) {
    QPageLayout layout = defaultPageLayout();
    db::Recordset rs = c.query(QStringLiteral("select * from  Report where frmName=?"), {reportName});
    if (rs.recordCount() == 0) return layout;
    rs.moveFirst();
    const QVariant paper = rs.value(QStringLiteral("PaperSize"));
    if (!paper.isNull()) layout.setPageSize(pageSizeOfCode(paper.toInt()));
    const QVariant orient = rs.value(QStringLiteral("Orientation"));
    if (!orient.isNull())
        layout.setOrientation(orient.toInt() == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    QMarginsF m = layout.margins(QPageLayout::Point);
    auto margin = [&](const char* col, qreal& side) {
        const QVariant v = rs.value(QString::fromLatin1(col));
        // A stored 1440 becomes 72 points; a null column leaves the default side untouched.
        if (!v.isNull()) side = v.toDouble() / kTwipsPerPoint;
    };
    qreal l = m.left(), t = m.top(), r = m.right(), b = m.bottom();
    margin("LeftMargin", l);
    margin("TopMargin", t);
    margin("RightMargin", r);
    margin("BottomMargin", b);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(l, t, r, b));
    return layout;
}

namespace {
// Margins in twips without the rounding of a conversion to whole points.
QMarginsF marginsTwips(const QPageLayout& layout) {
    // 0.4 inch gives 576 twips directly, while going through whole points (28.8 to 29) would give
    // 580.
    switch (layout.units()) {
    case QPageLayout::Point: return layout.margins() * kTwipsPerPoint;
    case QPageLayout::Inch: return layout.margins() * 1440.0;
    default: return layout.margins(QPageLayout::Millimeter) * (1440.0 / 25.4);
    }
}
}  // namespace

bool savePageLayout(db::Transaction& t, const QString& reportName, const QPageLayout& layout) {
    const QMarginsF m = marginsTwips(layout);
    // The values are bound in the statement's order (top, left, bottom, right), which is not the
    // order of QMarginsF.
    return t.connection().exec(
               QStringLiteral("UPDATE Report SET TopMargin=?, LeftMargin=?, BottomMargin=?, "
                              "RightMargin=?, PaperSize=?, Orientation=? WHERE frmName=?"),
               {double(float(m.top())), double(float(m.left())), double(float(m.bottom())),
                double(float(m.right())), paperCode(layout.pageSize()),
                int(layout.orientation()), reportName}) > 0;
}

}  // namespace print
