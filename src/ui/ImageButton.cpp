/*
 * Paints a picture with a caption under it, switches both with the pointer, and turns a left press
 * and release into one Click. Painting and hit testing take their places from the same pictureRect
 * and captionRect, so what is drawn and what reacts stay together. The look picks the picture,
 * while the caption's colour is kept separately and is set by the pointer handlers. Settings
 * travel as a list of named values that leaves out defaults, and reading the list also picks the
 * look.
 */
#include "ui/ImageButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ui {

namespace {

constexpr double kTwips = 15.0;
const QRect kPicture(240 / 15, 120 / 15, 1245 / 15, 1050 / 15);  // 83 x 70 pixels
// These four defaults must equal the initial values of the members: a setting equal to its default
// is not written, and a missing one is read back as the default. Changing one changes how lists
// already stored load.
constexpr double kDesignTop = 1380;
constexpr double kDesignFontSize = 11;
constexpr quint32 kOnDefault = 255;
constexpr quint32 kOutDefault = 0x404040;

// nearbyint follows the current rounding mode, by default to nearest with ties to even: 10.5 gives
// 10, 11.5 gives 12.
short roundHalfEven(double v) { return static_cast<short>(std::nearbyint(v)); }

}  // namespace

// 255 gives pure red and 0x404040 a grey of 64, 64, 64. The top byte is ignored.
QColor ImageButton::fromRgbValue(quint32 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

quint32 ImageButton::toRgbValue(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QPixmap ImageButton::builtInPicture(Look look) {
    QPixmap pm(kPicture.size());
    // A new pixmap's content is undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = look == Look::Disabled ? QColor(170, 170, 170)
                      : look == Look::Hover ? QColor(236, 120, 24) : QColor(40, 110, 190);
    // A box with a lid: the program's generic item picture.
    const QRectF body(14, 24, 55, 40);
    p.setPen(QPen(base.darker(140), 1.5));
    p.setBrush(base);
    p.drawRoundedRect(body, 4, 4);
    // The lid stands on the body's top edge, y 24, and overhangs it by 4 pixels on each side;
    // every part is centred on x 41.5, half the picture's width.
    QPainterPath lid;
    lid.moveTo(10, 24);
    lid.lineTo(22, 8);
    lid.lineTo(61, 8);
    lid.lineTo(73, 24);
    lid.closeSubpath();
    p.setBrush(base.lighter(130));
    p.drawPath(lid);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(34, 36), QPointF(49, 36));
    return pm;
}

ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
    m_on = builtInPicture(Look::Hover);
    m_out = builtInPicture(Look::Normal);
    m_dis = builtInPicture(Look::Disabled);
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    resize(2070 / 15, 1650 / 15);
}

void ImageButton::setLblCaption(const QString& text) {
    m_caption = text;
    update();
}

short ImageButton::lblTop() const { return roundHalfEven(m_lblTop); }
void ImageButton::setLblTop(double twips) {
    m_lblTop = twips;
    update();
}

// The flag, not the pixmap, decides whether writeProperties stores the picture, so even a picture
// equal to the built-in one is stored once set.
void ImageButton::setOnImagePath(const QPixmap& p) { m_on = p; m_onSet = true; update(); }
void ImageButton::setOutImagePath(const QPixmap& p) { m_out = p; m_outSet = true; update(); }
void ImageButton::setDisImagePath(const QPixmap& p) { m_dis = p; m_disSet = true; update(); }

short ImageButton::FontSize() const { return roundHalfEven(m_fontSize); }
void ImageButton::setFontSize(double points) {
    m_fontSize = points;
    update();
}

// The look stays as it was; readProperties clears the changed mark again.
void ImageButton::setButtonEnabled(bool enabled) {
    setEnabled(enabled);
    m_changed = true;
}

void ImageButton::UCtrlOut() {
    if (!isEnabled()) return;
    // A Disabled look is left alone, though the caption still returns to its normal colour.
    if (m_look == Look::Hover) m_look = Look::Normal;
    m_captionColor = m_outColor;
    update();
}

PropertyList ImageButton::writeProperties() const {
    PropertyList out;
    auto put = [&](const char* key, const QVariant& v, const QVariant& def) {
        if (v != def) out.append({QString::fromLatin1(key), v});
    };
    put("lblCaption", m_caption, QStringLiteral("lblaaaa"));
    put("Enabled", isEnabled(), true);
    // Both sides are compared as float, the precision the value is stored in.
    put("lblTop", float(m_lblTop), float(kDesignTop));
    put("FontSize", float(m_fontSize), float(kDesignFontSize));
    put("Oncolor", toRgbValue(m_onColor), kOnDefault);
    put("Outcolor", toRgbValue(m_outColor), kOutDefault);
    if (m_onSet) out.append({QStringLiteral("OnImagePath"), m_on});
    if (m_outSet) out.append({QStringLiteral("OutImagePath"), m_out});
    if (m_disSet) out.append({QStringLiteral("DisImagePath"), m_dis});
    return out;
}

void ImageButton::readProperties(const PropertyList& stored) {
    // The first entry of a name wins, and unknown names are ignored.
    auto get = [&](const char* key, const QVariant& def) {
        for (const auto& kv : stored)
            if (kv.first == QLatin1String(key)) return kv.second;
        return def;
    };
    m_caption = get("lblCaption", QStringLiteral("lblaaaa")).toString();
    setEnabled(get("Enabled", true).toBool());
    m_lblTop = get("lblTop", kDesignTop).toDouble();
    m_fontSize = get("FontSize", kDesignFontSize).toDouble();
    m_onColor = fromRgbValue(get("Oncolor", kOnDefault).toUInt());
    m_outColor = fromRgbValue(get("Outcolor", kOutDefault).toUInt());
    // A picture that was never stored keeps the built-in one.
    if (QVariant v = get("OnImagePath", {}); v.canConvert<QPixmap>()) setOnImagePath(v.value<QPixmap>());
    if (QVariant v = get("OutImagePath", {}); v.canConvert<QPixmap>()) setOutImagePath(v.value<QPixmap>());
    if (QVariant v = get("DisImagePath", {}); v.canConvert<QPixmap>()) setDisImagePath(v.value<QPixmap>());
    // Must follow setEnabled above. isEnabled is also false under a disabled parent.
    m_look = isEnabled() ? Look::Normal : Look::Disabled;
    m_changed = false;
    update();
}

QFont ImageButton::captionFont() const {
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(m_fontSize);
    return f;
}

QRect ImageButton::pictureRect() const { return kPicture; }

QRect ImageButton::captionRect() const {
    const QFontMetrics fm(captionFont());
    const int w = fm.horizontalAdvance(m_caption) + 2;
    const int h = std::max(210 / 15, fm.height());
    const int top = int(std::lround(m_lblTop / kTwips));
    // A QRect's centre is a whole pixel, here (16 + 98) / 2 = 57. A caption 40 wide starts at 57 -
    // 20 + 1 = 38 and ends at 77, again centred on 57. The default top is 1380 / 15 = 92.
    return QRect(kPicture.center().x() - w / 2 + 1, top, w, h);
}

bool ImageButton::overPart(const QPoint& p) const {
    return pictureRect().contains(p) || captionRect().contains(p);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::HighlightedText));
    const QPixmap& pic = m_look == Look::Disabled ? m_dis : m_look == Look::Hover ? m_on : m_out;
    if (!pic.isNull())
        p.drawPixmap(kPicture, pic.scaled(kPicture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.setFont(captionFont());
    p.setPen(m_captionColor);
    p.drawText(captionRect(), Qt::AlignCenter, m_caption);
}

void ImageButton::mouseMoveEvent(QMouseEvent* e) {
    if (!isEnabled() || overPart(e->position().toPoint())) return;
    m_captionColor = m_onColor;
    if (m_look != Look::Disabled) m_look = Look::Hover;
    update();
}

void ImageButton::mousePressEvent(QMouseEvent* e) {
    // Pressing another button while the left one is down clears the mark, so that left release
    // gives no Click.
    m_pressed = e->button() == Qt::LeftButton;
}

void ImageButton::mouseReleaseEvent(QMouseEvent* e) {
    const bool was = m_pressed;
    m_pressed = false;
    // The widget keeps getting the mouse while a button is held, so a release can lie outside it;
    // dragging off cancels the click.
    if (!was || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    // The look can still be Disabled on an enabled control, after a load as disabled and a later
    // setButtonEnabled(true). The picture then gives no Click, but the rest of the control does.
    if (m_look == Look::Disabled && pictureRect().contains(e->position().toPoint())) return;
    emit Click();
}

}  // namespace ui
