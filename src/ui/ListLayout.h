#pragma once
#include <QSize>
#include <QVector>

class QWidget;

// The designed layout of a list window (the master lists and the document lists share it), in
// twips of the window's outer size: the grid fills the middle, the add, modify and delete
// buttons line up from the bottom left, the close, print, export, refresh and find buttons from
// the bottom right (close outermost), the layout button sits at the top right and the path
// label at the top left.
namespace ui {

// A child window's outer size is its client size plus this frame.
inline constexpr int kChildFrameWidthTwips = 120;
inline constexpr int kChildFrameHeightTwips = 465;

// The outer width and height in twips of a child window from its client size.
QSize outerTwips(const QWidget& window);

struct ListLayoutControls {
    QWidget* body = nullptr;         // the grid (with its pane)
    QVector<QWidget*> bottomLeft;    // from the left
    QVector<QWidget*> bottomRight;   // from the right
    QWidget* gridButton = nullptr;   // top right
    QWidget* path = nullptr;         // top left
};

// Places the controls for the window's size. The grid keeps its place and size while its
// computed width or height would not be positive.
void layoutListWindow(const QWidget& window, const ListLayoutControls& controls);

}  // namespace ui
