#pragma once

#include "native/PixelView.h"

#include <cstdint>

namespace pixwright {

// Inclusive channel ranges around a colour, each already held to 0..255.
struct ColorRange {
    int blueLo, blueHi, greenLo, greenHi, redLo, redHi;
};
ColorRange rangeAround(std::uint32_t pixel, int distanceRed, int distanceGreen, int distanceBlue);

// Sets every pixel inside the range to `color` (a pixel word).
void snapColor(PixelView pic, const ColorRange& range, std::uint32_t color);
void snapColorReference(PixelView pic, const ColorRange& range, std::uint32_t color);

// Draws bmp with its top-left corner at (x, y), clipped to dst; pixels of bmp equal to
// `mask` leave dst as it is.
void drawTransparent(PixelView dst, ConstPixelView bmp, std::uint32_t mask, int x, int y);
void drawTransparentReference(PixelView dst, ConstPixelView bmp, std::uint32_t mask, int x, int y);

} // namespace pixwright
