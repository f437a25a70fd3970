#pragma once
#include <QWidget>
#include <functional>

namespace ui {

// The narrow handle at a tree pane's edge that hides or shows the pane: a filled, outlined bar
// that runs `click` on a left press. With an arrow, a small triangle in its middle points the
// way the pane goes.
class EdgeHandle : public QWidget {
public:
    enum class Arrow { None, Right, Left };

    EdgeHandle(const QString& name, QWidget* parent, std::function<void()> click, Arrow arrow = Arrow::None);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_click;
    Arrow m_arrow;
};

// Shows or hides `pane` with its two handles: the one that hides it stands while it shows, the
// one that shows it while it is hidden.
void setPaneShown(QWidget* pane, QWidget* showHandle, QWidget* hideHandle, bool shown);

}  // namespace ui
