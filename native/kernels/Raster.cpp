/*
 * Provides rectangle fills, bitwise AND and OR of pictures, and constant-opacity blends of a fore
 * picture over a back picture, each clipped to the pictures involved. The public functions clip in
 * 64-bit arithmetic through clipRect, or take the common top-left area, then hand each row span to
 * cloned inner loops. blendConstantReference computes the same blend per pixel with an integer
 * division.
 */
#include "native/kernels/Raster.h"

#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"

#include <algorithm>

namespace pixwright {
namespace {

struct Clip {
    int x0, y0, x1, y1;
    // The start is inclusive and the end exclusive; clipRect never returns an end below its start.
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The part of the rectangle inside a width x height picture, in 64 bits against overflow.
Clip clipRect(int x, int y, int w, int h, int width, int height) {
    const long long x0 = std::max(0LL, (long long)x), y0 = std::max(0LL, (long long)y);
    const long long x1 = std::min((long long)width, (long long)x + w);
    const long long y1 = std::min((long long)height, (long long)y + h);
    // An end below the start is raised to the start, so the clip reads as empty. For example, x =
    // 50 with width 40 gives x0 = 50 and x1 = 50.
    return {int(x0), int(y0), int(std::max(x0, x1)), int(std::max(y0, y1))};
}

// round(v / 255) for 0 <= v <= 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t v) {
    // Adding 128 and then computing (v + v / 256) / 256 rounds v / 255 to the nearest integer: v =
    // 51000 gives 51128, plus 199 is 51327, and shifting gives 200.
    v += 128;
    return (v + (v >> 8)) >> 8;
}

PIXWRIGHT_CLONES void blendRow(std::uint32_t* d, const std::uint32_t* b, const std::uint32_t* f, int n,
                               std::uint32_t a) {
    // a and na sum to 255, so each channel sum is at most 255 * 255, which keeps div255 in its
    // range.
    const std::uint32_t na = 255 - a;
    for (int k = 0; k < n; ++k) {
        const std::uint32_t fp = f[k], bp = b[k];
        const std::uint32_t blue = div255((fp & 0xFF) * a + (bp & 0xFF) * na);
        const std::uint32_t green = div255(((fp >> 8) & 0xFF) * a + ((bp >> 8) & 0xFF) * na);
        const std::uint32_t red = div255(((fp >> 16) & 0xFF) * a + ((bp >> 16) & 0xFF) * na);
        d[k] = kUnusedByte | (red << 16) | (green << 8) | blue;
    }
}

PIXWRIGHT_CLONES void andRow(std::uint32_t* d, const std::uint32_t* a, const std::uint32_t* b, int n) {
    for (int k = 0; k < n; ++k)
        d[k] = a[k] & b[k];
}

PIXWRIGHT_CLONES void orRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    for (int k = 0; k < n; ++k)
        d[k] |= s[k];
}

} // namespace

void fillRect(PixelView dst, int x, int y, int w, int h, std::uint32_t pixel) {
    if (!isUsable(dst)) return;
    const Clip c = clipRect(x, y, w, h, dst.width, dst.height);
    if (c.empty()) return;
    for (int row = c.y0; row < c.y1; ++row)
        std::fill(dst.row(row) + c.x0, dst.row(row) + c.x1, pixel);
}

void rasterAnd(PixelView dst, ConstPixelView src) {
    // dst is both the output and the first operand; andRow reads each pixel before it overwrites
    // it.
    rasterAndInto(dst, dst, src);
}

void rasterAndInto(PixelView dst, ConstPixelView a, ConstPixelView b) {
    if (!isUsable(dst) || !isUsable(a) || !isUsable(b)) return;
    const int w = std::min({dst.width, a.width, b.width});
    const int h = std::min({dst.height, a.height, b.height});
    for (int y = 0; y < h; ++y)
        andRow(dst.row(y), a.row(y), b.row(y), w);
}

void rasterOr(PixelView dst, ConstPixelView src) {
    if (!isUsable(dst) || !isUsable(src)) return;
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y)
        orRow(dst.row(y), src.row(y), w);
}

void blendConstant(PixelView dst, ConstPixelView back, ConstPixelView fore, int x, int y, int w, int h,
                   int alpha) {
    if (!isUsable(dst) || !isUsable(back) || !isUsable(fore)) return;
    const int width = std::min({dst.width, back.width, fore.width});
    const int height = std::min({dst.height, back.height, fore.height});
    const Clip c = clipRect(x, y, w, h, width, height);
    if (c.empty()) return;
    // A negative alpha acts as 0 and one above 255 acts as 255, before the unsigned conversion.
    const auto a = std::uint32_t(std::clamp(alpha, 0, 255));
    for (int row = c.y0; row < c.y1; ++row)
        blendRow(dst.row(row) + c.x0, back.row(row) + c.x0, fore.row(row) + c.x0, c.x1 - c.x0, a);
}

void blendColumnBands(PixelView dst, ConstPixelView back, ConstPixelView fore, const int* edges,
                      const int* alphas, int bands) {
    // edges must hold bands + 1 entries, because band j reads edges[j + 1].
    if (!isUsable(dst) || !isUsable(back) || !isUsable(fore) || bands <= 0) return;
    const int width = std::min({dst.width, back.width, fore.width});
    const int height = std::min({dst.height, back.height, fore.height});
    for (int row = 0; row < height; ++row) {
        std::uint32_t* d = dst.row(row);
        const std::uint32_t* b = back.row(row);
        const std::uint32_t* f = fore.row(row);
        for (int j = 0; j < bands; ++j) {
            // Edges are held to the shared width, so a band outside the pictures or with reversed
            // edges, such as 30 then 10, draws nothing.
            const int x0 = std::clamp(edges[j], 0, width), x1 = std::clamp(edges[j + 1], 0, width);
            if (x1 > x0) blendRow(d + x0, b + x0, f + x0, x1 - x0, std::uint32_t(std::clamp(alphas[j], 0, 255)));
        }
    }
}

void blendConstantReference(PixelView dst, ConstPixelView back, ConstPixelView fore, int x, int y, int w,
                            int h, int alpha) {
    if (!isUsable(dst) || !isUsable(back) || !isUsable(fore)) return;
    const int width = std::min({dst.width, back.width, fore.width});
    const int height = std::min({dst.height, back.height, fore.height});
    // There is no empty check here; an empty clip already makes the loops run zero times.
    const Clip c = clipRect(x, y, w, h, width, height);
    const int a = std::clamp(alpha, 0, 255);
    // Adding 127 before dividing by 255 rounds to the nearest integer. For example, f = 200, b = 0
    // and a = 128 give 25727 / 255 = 100, as div255 does.
    const auto mix = [a](int f, int b) { return (f * a + b * (255 - a) + 127) / 255; };
    for (int row = c.y0; row < c.y1; ++row) {
        for (int col = c.x0; col < c.x1; ++col) {
            const std::uint32_t f = fore.row(row)[col], b = back.row(row)[col];
            dst.row(row)[col] =
                makePixel(mix(blueOf(f), blueOf(b)), mix(greenOf(f), greenOf(b)), mix(redOf(f), redOf(b)));
        }
    }
}

} // namespace pixwright
