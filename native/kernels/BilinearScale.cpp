/*
 * Scales a source rectangle to destW x destH by bilinear sampling and writes into out the window
 * of that scaled picture that starts at (winX, winY). Positions are in thousandths of a source
 * pixel, and fetch reads pixels relative to the rectangle's corner, giving 0 outside the bitmap.
 */
#include "native/kernels/Bilinear.h"
#include "native/kernels/Pixel.h"
#include "native/kernels/Scale.h"

namespace pixwright {

void scaleBilinear(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out) {
    // Thousandths of a source pixel per result pixel: a width of 300 scaled to 600 gives 500, so
    // neighbouring columns sample half a pixel apart.
    const long long xStep = (long long)src.width * 1000 / destW;
    const long long yStep = (long long)src.height * 1000 / destH;
    const ConstPixelView& bmp = src.bitmap;
    const auto fetch = [&](int x, int y) -> std::uint32_t {
        const long long bx = (long long)src.x + x;
        const long long by = (long long)src.y + y;
        if (bx < 0 || by < 0 || bx >= bmp.width || by >= bmp.height) return 0;
        return bmp.row(int(by))[bx];
    };
    for (int i = 0; i < out.height; ++i) {
        std::uint32_t* row = out.row(i);
        for (int j = 0; j < out.width; ++j) {
            row[j] = kUnusedByte; // the fresh working buffer is black
            bilinearSample(fetch, src.width, src.height, (winX + j) * xStep, (winY + i) * yStep, 0, row[j]);
        }
    }
}

} // namespace pixwright
