#pragma once

#include "native/PixelView.h"

#include <cstdint>

namespace pixwright {

// The angle in [0, 360) that a whole-degree rotation amounts to.
int normalizeAngle(int angle);

// Rotates the w x h region at (x0, y0) of src about that corner, clockwise on screen by
// `angle` degrees (already normalised), into `out`, which has src's size. Everything no
// rotated pixel reaches becomes `mask` (a B,G,R pixel word).
// rotate() gives the very same pixels as rotateReference(), which follows the polar
// mapping pixel by pixel; rotate() only takes the polar route where rounding could differ.
void rotate(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h, std::uint32_t mask);
void rotateReference(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h,
                     std::uint32_t mask);

} // namespace pixwright
