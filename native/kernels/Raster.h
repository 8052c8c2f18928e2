#pragma once

#include "native/PixelView.h"

#include <cstdint>

namespace pixwright {

// Rectangle operations of the transition effects. Every rectangle is clipped to the
// pictures it touches; an empty or fully outside rectangle changes nothing.

// Fills the w x h rectangle at (x, y) with one pixel word.
void fillRect(PixelView dst, int x, int y, int w, int h, std::uint32_t pixel);

// dst = dst AND src, dst = dst OR src, and dst = a AND b, pixel for pixel from the top-left
// corner over the area all pictures cover (the raster operations of mask compositing).
void rasterAnd(PixelView dst, ConstPixelView src);
void rasterOr(PixelView dst, ConstPixelView src);
void rasterAndInto(PixelView dst, ConstPixelView a, ConstPixelView b);

// Constant-opacity source-over blend on the w x h rectangle at (x, y), the same place in
// all three pictures: each channel becomes round((fore * alpha + back * (255 - alpha)) / 255).
// alpha is held to 0..255; 255 gives the fore picture exactly, 0 the back picture. dst may
// be the back picture itself.
void blendConstant(PixelView dst, ConstPixelView back, ConstPixelView fore, int x, int y, int w, int h,
                   int alpha);
void blendConstantReference(PixelView dst, ConstPixelView back, ConstPixelView fore, int x, int y, int w,
                            int h, int alpha);
// blendConstant over `bands` columns side by side, column j from edges[j] to edges[j + 1]
// with opacity alphas[j], full height: the same pixels, but row by row rather than one
// narrow column after another, which strides through memory.
void blendColumnBands(PixelView dst, ConstPixelView back, ConstPixelView fore, const int* edges,
                      const int* alphas, int bands);

} // namespace pixwright
