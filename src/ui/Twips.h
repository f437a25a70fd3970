#pragma once
#include <cmath>

// Sizes and places given in twips: 15 twips = 1 pixel, rounded to the nearest pixel (halves up).
namespace ui {

inline constexpr double kTwipsPerPixel = 15.0;

constexpr int px(double twips) {
    const double p = twips / kTwipsPerPixel;
    return p >= 0 ? int(p + 0.5) : -int(-p + 0.5);
}

constexpr int twips(int pixels) { return int(pixels * kTwipsPerPixel); }

}  // namespace ui
