#pragma once
#include <QRect>

class QGroupBox;

namespace ui {

// `inner` (pixels, in the frame's coordinates) moved down below the caption of `frame`, and
// shortened by as much, where its designed place lies under the caption: the caption's face
// stands taller than the designed forms allow for.
QRect belowCaption(const QGroupBox& frame, const QRect& inner);

}  // namespace ui
