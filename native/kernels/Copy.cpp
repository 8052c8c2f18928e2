/*
 * Copies a rectangle of pixels between two pictures, clipping it against both. When the two
 * clipped views share memory, it copies through a temporary buffer so that every row reads the old
 * pixels.
 */
#include "native/kernels/Copy.h"

#include "native/kernels/Pixel.h"

#include <algorithm>
#include <cstring>

namespace pixwright {

void copyRect(ConstPixelView src, int srcX, int srcY, int w, int h, PixelView dst, int dstX, int dstY) {
    if (!isUsable(src) || !isUsable(dst)) return;
    // Offsets into the rectangle that are inside both pictures, in 64 bits against overflow.
    const long long j0 = std::max({0LL, -(long long)srcX, -(long long)dstX});
    // For example, srcX = -3, w = 10 and a source width of 5 give j0 = 3 and j1 = min(10, 8, ...)
    // = 8, so rectangle columns 3..7 are copied.
    const long long j1 = std::min({(long long)w, (long long)src.width - srcX, (long long)dst.width - dstX});
    const long long i0 = std::max({0LL, -(long long)srcY, -(long long)dstY});
    const long long i1 = std::min({(long long)h, (long long)src.height - srcY, (long long)dst.height - dstY});
    if (j0 >= j1 || i0 >= i1) return;
    const int cw = int(j1 - j0);
    const int ch = int(i1 - i0);
    ConstPixelView from = subView(src, int(srcX + j0), int(srcY + i0), cw, ch);
    PixelView to = subView(dst, int(dstX + j0), int(dstY + i0), cw, ch);
    if (sharesMemory(from, to)) {
        // Rows may overlap in either direction; go through a copy.
        WorkBuffer tmp(cw, ch);
        for (int y = 0; y < ch; ++y)
            std::memcpy(&tmp.pixels[std::size_t(y) * cw], from.row(y), std::size_t(cw) * 4);
        from = tmp.view();
        for (int y = 0; y < ch; ++y)
            std::memcpy(to.row(y), from.row(y), std::size_t(cw) * 4);
        return;
    }
    for (int y = 0; y < ch; ++y)
        std::memcpy(to.row(y), from.row(y), std::size_t(cw) * 4);
}

} // namespace pixwright
