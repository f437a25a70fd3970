#pragma once
#include <QElapsedTimer>
#include <QFrame>
#include <QString>

class QLabel;
class QTimer;

namespace ui {

// The waiting frame "framewait" of a slow first fill: its text "lblwait" on a filled frame and
// the 300 ms timer "timerwait", each tick of which adds a dot (after five dots the text starts
// again). The owner places the frame.
class WaitPanel : public QFrame {
public:
    WaitPanel(const QString& text, QWidget* parent);

    QLabel* label() const { return m_label; }
    QTimer* timer() const { return m_timer; }
    void tick();
    // For a long step that holds the event loop: ticks as the timer would have, when its time has
    // come, and paints the text at once.
    void pump();
    // Shows it over its siblings, starts the timer and paints it at once; true when it shows
    // (false while its window is hidden).
    bool begin();
    void end();

    // The text after one tick.
    static QString nextText(const QString& text);

private:
    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_sinceTick;
};

}  // namespace ui
