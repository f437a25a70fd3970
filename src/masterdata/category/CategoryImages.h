#pragma once
#include <QIcon>
#include <QPixmap>

// The pictures of the category trees (20 x 20, the same in every window) and the drag icon.
namespace masterdata {

// By the image list's index: 1 red cart holding goods, 2 blue cart, 3 find picture in colour,
// 4 the same in grey, 5 house with a red roof, 6 the same house in grey.
QPixmap categoryTreeImage(int index);

// Node icons: normal and selected pictures of a category (2, 1), the root (5, 6) and the find
// node (4, 3).
QIcon categoryNodeIcon();
QIcon rootNodeIcon();
QIcon findNodeIcon();

// The 32 x 32 picture shown while a category is dragged: an arrow with its tip, the hot spot,
// at the top-left corner and a small round badge below it.
QPixmap categoryDragIcon();

}  // namespace masterdata
