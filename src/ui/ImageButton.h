#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace ui {

// Named settings of an instance in the order they are written and read.
using PropertyList = QList<QPair<QString, QVariant>>;

// A picture with a caption below it that acts as a button (UCtrl): normal, hover and disabled
// looks, one Click. The container calls UCtrlOut to return it to the normal look, as the control
// does not notice the pointer leaving. Places are twips at 15 per pixel.
class ImageButton : public QWidget {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    QString lblCaption() const { return m_caption; }
    void setLblCaption(const QString& text);
    short lblTop() const;                 // twips, rounded half to even
    void setLblTop(double twips);
    QPixmap OnImagePath() const { return m_on; }
    void setOnImagePath(const QPixmap& p);
    QPixmap OutImagePath() const { return m_out; }
    void setOutImagePath(const QPixmap& p);
    QPixmap DisImagePath() const { return m_dis; }
    void setDisImagePath(const QPixmap& p);
    QColor OnColor() const { return m_onColor; }
    void setOnColor(const QColor& c) { m_onColor = c; }
    QColor OutColor() const { return m_outColor; }
    void setOutColor(const QColor& c) { m_outColor = c; }
    short FontSize() const;               // rounded half to even (10.5 reads as 10)
    void setFontSize(double points);
    // Turns input on or off and marks the settings changed; the pictures follow only at load.
    void setButtonEnabled(bool enabled);
    bool settingsChanged() const { return m_changed; }

    // Back to the normal look (enabled controls only).
    void UCtrlOut();

    // The stored settings: values equal to their default are left out, pictures are written
    // whenever set. Loading applies them in the same order and sets the look.
    PropertyList writeProperties() const;
    void readProperties(const PropertyList& stored);

    enum class Look { Normal, Hover, Disabled };
    Look look() const { return m_look; }
    QColor captionColor() const { return m_captionColor; }
    double captionPointSize() const { return m_fontSize; }
    QRect pictureRect() const;
    QRect captionRect() const;

    // Colours as 32-bit values with red in the lowest byte.
    static QColor fromRgbValue(quint32 v);
    static quint32 toRgbValue(const QColor& c);
    // The built-in pictures of the three looks.
    static QPixmap builtInPicture(Look look);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool overPart(const QPoint& p) const;
    QFont captionFont() const;

    QString m_caption = QStringLiteral("lblaaaa");
    double m_lblTop = 1380;
    QPixmap m_on, m_out, m_dis;
    bool m_onSet = false, m_outSet = false, m_disSet = false;
    QColor m_onColor = fromRgbValue(255);
    QColor m_outColor = fromRgbValue(0x404040);
    QColor m_captionColor = fromRgbValue(0x404040);
    double m_fontSize = 11;
    Look m_look = Look::Normal;
    bool m_changed = false;
    bool m_pressed = false;
};

}  // namespace ui
