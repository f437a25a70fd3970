#pragma once
#include <QLabel>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QVector>
#include <QWidget>

namespace ui { class ImageButton; }

namespace app {

// Placement of the navigation screen in the main window's client area, in twips (15 per pixel).
// At load: centred for a 1024 x 768 display when the screen is wider than 1024 pixels.
QPointF navLoadPlacementTwips(const QSize& screenPixels);
// On a size change: centred in the main window's outer size when the screen is wider than 1024
// pixels and the window larger than 15330 x 10640 twips; else (0, 0).
QPointF navPlacementTwips(const QSize& screenPixels, const QSizeF& outerTwips);

// A label of the navigation screen that reports pointer movement and clicks.
class NavLabel : public QLabel {
    Q_OBJECT
public:
    explicit NavLabel(const QString& text, QWidget* parent);
    void setTextColor(const QColor& c);
    QColor textColor() const;

signals:
    void hovered();
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_pressed = false;
};

// The navigation screen frmdhjm: five groups with a panel each of image buttons, star links to
// reports and plain links to lists, an exit label and the maker's web link. Buttons and links
// run the menu command of the entry they stand for.
class NavigationScreen : public QWidget {
    Q_OBJECT
public:
    explicit NavigationScreen(QWidget* mainWindow, QWidget* parent = nullptr);

    // Shows the group's panel (by its label's control name, e.g. "lblrkgl") and moves the bar.
    void chooseGroup(const QString& labelName);
    QString chosenPanel() const;
    // The menu entry a button or link stands for.
    static QString entryOf(const QString& controlName);

    static constexpr int kOuterWidth = 1024;   // 15360 twips
    static constexpr int kOuterHeight = 669;   // 10035 twips

protected:
    void paintEvent(QPaintEvent*) override;

private:
    friend class NavBoard;
    friend class NavPanel;
    struct Group {
        NavLabel* label;
        QWidget* panel;
        int barTopTwips;
    };
    QWidget* mainWindow() const { return m_mainWindow ? m_mainWindow : window(); }
    void boardMoved();
    void panelMoved(QWidget* panel);
    void activate(const QString& control, QWidget* sender);

    QWidget* m_mainWindow;
    QWidget* m_board = nullptr;
    QLabel* m_bar = nullptr;
    NavLabel* m_exit = nullptr;
    QVector<Group> m_groups;
};

}  // namespace app
