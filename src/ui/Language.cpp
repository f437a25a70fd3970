#include "ui/Language.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

namespace ui {

namespace {

const char* const kTranslatorName = "ckglQtTranslations";
const char* const kStyleName = "ckglStyle";

// The colours of a palette's current group, as a key: a widget's palette is a copy of its own,
// with a cache key of its own, whose colours are mostly those of every other. Empty for a
// palette with a brush of more than a colour.
QString paletteKey(const QPalette& palette) {
    QString key = QString::number(int(palette.currentColorGroup()));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush& b = palette.brush(QPalette::ColorRole(role));
        if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush) return {};
        key += QLatin1Char(',') + QString::number(b.style() == Qt::NoBrush ? 0u : b.color().rgba(), 16);
    }
    return key;
}

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() { setObjectName(QString::fromLatin1(kStyleName)); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // A scroll bar is drawn once per look into a pixmap kept in the pixmap cache: its gradients
    // are filled span by span, in tasks handed to other threads, which costs more than the
    // drawing itself.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = control == CC_ScrollBar ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
        const QString colours = bar ? paletteKey(bar->palette) : QString();
        if (!bar || colours.isEmpty() || bar->rect.isEmpty() || !painter->device()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal dpr = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("ckgl-scrollbar-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                                .arg(bar->rect.width())
                                .arg(bar->rect.height())
                                .arg(int(bar->state))
                                .arg(int(bar->subControls))
                                .arg(int(bar->activeSubControls))
                                .arg(QStringLiteral("%1,%2,%3,%4,%5,%6")
                                         .arg(bar->minimum)
                                         .arg(bar->maximum)
                                         .arg(bar->sliderPosition)
                                         .arg(bar->pageStep)
                                         .arg(bar->singleStep)
                                         .arg(int(bar->orientation)))
                                .arg(QStringLiteral("%1,%2").arg(int(bar->upsideDown)).arg(int(bar->direction)))
                                .arg(colours)
                                .arg(dpr);
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            pm = QPixmap((QSizeF(bar->rect.size()) * dpr).toSize());
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QStyleOptionSlider at = *bar;
            at.rect.moveTopLeft(QPoint(0, 0));
            QPainter p(&pm);
            p.setFont(painter->font());
            QProxyStyle::drawComplexControl(control, &at, &p, widget);
            p.end();
            QPixmapCache::insert(key, pm);
        }
        painter->drawPixmap(bar->rect.topLeft(), pm);
    }
};

}  // namespace

bool installChineseLanguage(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    if (auto* t = app.findChild<QTranslator*>(QString::fromLatin1(kTranslatorName),
                                              Qt::FindDirectChildrenOnly))
        return !t->isEmpty();
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QString::fromLatin1(kTranslatorName));
    // Beside the program first (an installation of its own), then Qt's own folder.
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    return false;
}

void installPasswordMask(QApplication&) {
    if (QApplication::style()->objectName() == QLatin1String(kStyleName)) return;
    QApplication::setStyle(new ProgramStyle);
}

}  // namespace ui
