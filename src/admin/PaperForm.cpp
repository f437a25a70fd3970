/*
 * Converts paper sizes between centimetre text, millimetres and whole thousandths of a millimetre,
 * and decides whether a typed size may become the custom paper. Sizes are compared as whole
 * numbers, so equality is exact. A replacement converts both sides, refuses an empty area, looks
 * for another paper of that size, and only then saves; each refusal returns before the stored size
 * is touched.
 */
#include "admin/PaperForm.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>

#include "print/PrintGrid.h"
#include "print/ReportSettings.h"

namespace admin {

namespace {

// Rounding absorbs floating-point residue, so 215.9 mm becomes exactly 215900 and can be compared
// with ==.
qint64 micronsOf(double mm) { return std::llround(mm * 1000.0); }

// The platform's code of an invalid parameter, as the refusal of a size of no area reports it.
constexpr int kInvalidParameter = 87;

}  // namespace

qint64 cmToMicrons(double cm) {
    // The default rounding mode rounds halves to the even neighbour.
    return qint64(std::nearbyint(cm * 10000.0));
}

QString micronsToCmText(qint64 microns) {
    // The four fixed decimals keep the point in the text, which stops the loop below: 100000 gives
    // "10.0000", then "10.", then "10", with the zero of the ten intact.
    QString t = QString::number(double(microns) / 10000.0, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

std::optional<PaperForm> storedPaperForm() {
    const std::optional<QPageSize> size = print::customPaperSize();
    if (!size) return std::nullopt;
    const QSizeF mm = size->size(QPageSize::Millimeter);
    return PaperForm{size->name(), micronsOf(mm.width()), micronsOf(mm.height())};
}

QString paperOfSize(qint64 width, qint64 height) {
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        if (id == int(QPageSize::Custom)) continue;
        const QPageSize size{QPageSize::PageSizeId(id)};
        const QSizeF mm = size.size(QPageSize::Millimeter);
        if (micronsOf(mm.width()) == width && micronsOf(mm.height()) == height) return size.name();
    }
    if (print::hasPrinter()) {
        for (const QPageSize& size : QPrinterInfo::defaultPrinter().supportedPageSizes()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            // The custom paper itself is passed over, or a printer listing it would block storing
            // the same size again.
            if (size.name() != kPaperName && micronsOf(mm.width()) == width && micronsOf(mm.height()) == height)
                return size.name();
        }
    }
    return QString();
}

QVector<PaperMessage> replacePaperForm(const QString& name, double widthCm, double heightCm) {
    QVector<PaperMessage> out;
    const QString system = QStringLiteral("系统提示");
    // The size is the program's own: it is kept also where no printer is installed yet.
    if (!print::hasPrinter()) out.append({system, QStringLiteral("系统未安装打印机")});
    const qint64 w = cmToMicrons(widthCm);
    const qint64 h = cmToMicrons(heightCm);
    // Tested after rounding, so a tiny positive entry such as 0.00001 cm, which becomes 0, is
    // refused too.
    if (w <= 0 || h <= 0) {
        out.append({QStringLiteral("提示 "), QStringLiteral("错误描述:   %1").arg(kInvalidParameter), ui::Icon::None});
        return out;
    }
    const QString other = paperOfSize(w, h);
    if (!other.isEmpty()) {
        out.append({system, QStringLiteral("添加的页面尺寸已存在，名称为：") + other.trimmed()});
        return out;
    }
    // The rounded size is saved, the same one that was just compared.
    if (!print::saveCustomPaperSize(name, double(w) / 10000.0, double(h) / 10000.0))
        out.append({QStringLiteral("Access   Denied! "),
                    QStringLiteral("You   do   not   have   permissions   to   add   a   form   to   ") +
                        QPrinterInfo::defaultPrinterName(),
                    ui::Icon::Warning});
    return out;
}

}  // namespace admin
