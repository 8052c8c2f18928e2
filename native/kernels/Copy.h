#pragma once

#include "native/PixelView.h"

namespace pixwright {

// Copies the w x h rectangle at (srcX, srcY) to (dstX, dstY), clipped to both pictures:
// pixels whose source or target lies outside are left alone. Overlapping memory is safe.
void copyRect(ConstPixelView src, int srcX, int srcY, int w, int h, PixelView dst, int dstX, int dstY);

} // namespace pixwright
