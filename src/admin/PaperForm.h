#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "ui/MessageService.h"

// The custom paper size "启衡自定义": the program's own setting, offered as a custom page size
// in page setup and printing. Sizes are kept in thousandths of a millimetre.
namespace admin {

inline const QString kPaperName = QStringLiteral("启衡自定义");
// The size shown until one is stored, in centimetres.
inline const QString kDefaultPaperWidth = QStringLiteral("24.1");
inline const QString kDefaultPaperHeight = QStringLiteral("9.3");

// Centimetres to thousandths of a millimetre: × 10000, rounded to a whole number with halves
// to the even neighbour.
qint64 cmToMicrons(double cm);
// The way back, as a plain decimal number: 241000 -> "24.1", 210000 -> "21".
QString micronsToCmText(qint64 microns);

struct PaperForm {
    QString name;
    qint64 width = 0;   // thousandths of a millimetre
    qint64 height = 0;
};
// The stored custom paper, when there is one.
std::optional<PaperForm> storedPaperForm();

// The name of another paper of exactly this width and height (a standard size, or one the
// default printer offers), the first in their order; empty when there is none.
QString paperOfSize(qint64 width, qint64 height);

// A message the replacement shows.
struct PaperMessage {
    QString title;
    QString text;
    ui::Icon icon = ui::Icon::Information;
};
// Replaces the custom paper by the size (centimetres as typed, read as numbers). A size of no
// area or one that another paper has already is refused and keeps the stored paper. Returns the
// messages to show, in order; none when the size was stored without remark.
QVector<PaperMessage> replacePaperForm(const QString& name, double widthCm, double heightCm);

}  // namespace admin
