#include "ui/Language.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QPair>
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

// The colours of every group of a palette and its current group, as a key; empty for a palette
// with a brush of more than a colour.
QString coloursOf(const QPalette& palette) {
    QString key = QString::number(int(palette.currentColorGroup()));
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& b = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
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

    // The base style keeps the images of header sections, buttons, combo and spin boxes keyed
    // by the palette object, and each window's widgets have palette objects of their own: they
    // are drawn with one palette object per set of colours, so that a new window finds them.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderSection) {
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeaderV2*>(option))
                return drawShared(*h, [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); });
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(option))
                return drawShared(*h, [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); });
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand)
            if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option))
                return drawShared(*b, [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); });
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto draw = [&](const QStyleOption* o) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(o), painter, widget);
        };
        if (control == CC_ScrollBar)
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
                return drawScrollBar(*bar, painter, widget);
        if (control == CC_ComboBox)
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) return drawShared(*box, draw);
        if (control == CC_SpinBox)
            if (const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) return drawShared(*box, draw);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // The palette object kept for the colours of `p` (p itself for a palette of other brushes,
    // which `solid` then tells).
    const QPalette& shared(const QPalette& p, bool* solid = nullptr) const {
        // A palette object's cache key does not tell its current group.
        const QPair<qint64, int> key(p.cacheKey(), int(p.currentColorGroup()));
        auto it = m_byObject.constFind(key);
        if (it == m_byObject.cend()) {
            if (m_byObject.size() > 1024) m_byObject.clear();  // palette objects come and go with widgets
            const QString colours = coloursOf(p);
            if (colours.isEmpty()) {
                it = m_byObject.insert(key, {p, false});
            } else {
                auto c = m_byColours.constFind(colours);
                if (c == m_byColours.cend()) c = m_byColours.insert(colours, p);
                it = m_byObject.insert(key, {*c, true});  // a copy shares the kept palette's data
            }
        }
        if (solid) *solid = it->solid;
        return it->palette;
    }

    template <class Option, class Draw>
    void drawShared(const Option& option, Draw&& draw) const {
        Option o = option;
        o.palette = shared(option.palette);
        draw(&o);
    }

    // A scroll bar is drawn once per look into a pixmap kept in the pixmap cache: its gradients
    // are filled span by span, in tasks handed to other threads, which costs more than the
    // drawing itself.
    void drawScrollBar(const QStyleOptionSlider& bar, QPainter* painter, const QWidget* widget) const {
        bool solid = false;
        const QPalette& palette = shared(bar.palette, &solid);
        if (bar.rect.isEmpty() || !painter->device() || !solid) {
            QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, painter, widget);
            return;
        }
        const qreal dpr = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("ckgl-scrollbar-%1x%2-%3-%4-%5-%6-%7-%8-%9")
                                .arg(bar.rect.width())
                                .arg(bar.rect.height())
                                .arg(int(bar.state))
                                .arg(int(bar.subControls))
                                .arg(int(bar.activeSubControls))
                                .arg(QStringLiteral("%1,%2,%3,%4,%5,%6")
                                         .arg(bar.minimum)
                                         .arg(bar.maximum)
                                         .arg(bar.sliderPosition)
                                         .arg(bar.pageStep)
                                         .arg(bar.singleStep)
                                         .arg(int(bar.orientation)))
                                .arg(QStringLiteral("%1,%2").arg(int(bar.upsideDown)).arg(int(bar.direction)))
                                .arg(palette.cacheKey())
                                .arg(dpr);
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            pm = QPixmap((QSizeF(bar.rect.size()) * dpr).toSize());
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QStyleOptionSlider at = bar;
            at.rect.moveTopLeft(QPoint(0, 0));
            QPainter p(&pm);
            p.setFont(painter->font());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &at, &p, widget);
            p.end();
            QPixmapCache::insert(key, pm);
        }
        painter->drawPixmap(bar.rect.topLeft(), pm);
    }

    struct Shared {
        QPalette palette;
        bool solid;  // of colours only: kept once for its colours
    };
    mutable QHash<QPair<qint64, int>, Shared> m_byObject;  // by the palette's cache key and group
    mutable QHash<QString, QPalette> m_byColours;  // one palette object per set of colours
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
