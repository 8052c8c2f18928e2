#pragma once

#include "native/PixelView.h"

#include <cstdint>

namespace pixwright {

// trunc(alpha * 1000) in single precision, held to [0, 1000]: an opacity past the ends
// would push channels out of the byte they are stored in.
int opacityThousandths(float alphaPercent);

// A border pixel's brightness in thousandths: (red + green + blue) * 1000 div 765.
int borderOpacity(std::uint32_t borderPixel);

// Both blends work from the top-left corner over the area all pictures cover. A source
// pixel equal to `mask` (a B,G,R pixel word) is copied as it is; every other channel
// becomes (e * src + (1000 - e) * dest) div 1000, with e = `opacity` or the border's
// brightness. The fast forms give the same pixels as the references.
void blendPercent(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity);
void blendPercentReference(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity);
void blendBorder(PixelView dst, ConstPixelView src, ConstPixelView border, std::uint32_t mask);

// blendPercent onto a copy of `dst`, then that copy drawn back with `mask` as its transparent
// colour, in one pass and in place: dst keeps its pixel where the source pixel is the mask
// colour and where the blend comes out as the mask colour.
void blendPercentOver(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity);
void blendPercentOverReference(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity);
void blendBorderReference(PixelView dst, ConstPixelView src, ConstPixelView border, std::uint32_t mask);

} // namespace pixwright
