/*
 * Builds per-channel colour ranges and sets every pixel inside one to a single colour, and draws a
 * picture with one mask colour left transparent. snapColor and drawTransparent hand rows to cloned
 * loops, and snapRow tests eight pixels at a time in 32-byte vectors. Their reference forms test
 * each pixel directly. overlapOf clips the drawn picture to dst in dst coordinates.
 */
#include "native/kernels/Mask.h"

#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"

#include <algorithm>
#include <cstring>

namespace pixwright {
namespace {

using u8x32 = std::uint8_t __attribute__((vector_size(32)));
using u32x8 = std::uint32_t __attribute__((vector_size(32)));

PIXWRIGHT_CLONES void snapRow(std::uint32_t* p, int n, ColorRange r, std::uint32_t color) {
    // Each byte tests lo <= c <= hi as one unsigned comparison c - lo <= hi - lo, eight
    // pixels at a time; the unused byte's range is everything, so a pixel is inside when
    // all four of its bytes are.
    const std::uint8_t los[4] = {std::uint8_t(r.blueLo), std::uint8_t(r.greenLo), std::uint8_t(r.redLo), 0};
    // Each span fits a byte because rangeAround keeps lo and hi in 0..255 and snapColor returns
    // early when lo > hi. For example, lo 10 and hi 30 give a span of 20.
    const std::uint8_t spans[4] = {std::uint8_t(r.blueHi - r.blueLo), std::uint8_t(r.greenHi - r.greenLo),
                                   std::uint8_t(r.redHi - r.redLo), 255};
    u8x32 lo, span;
    for (int b = 0; b < 32; ++b)
        lo[b] = los[b % 4], span[b] = spans[b % 4];
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        u8x32 bytes;
        std::memcpy(&bytes, p + k, sizeof bytes);
        // Byte subtraction wraps, so a channel below lo becomes large and fails: c = 5 and lo = 10
        // give 251, which is above a span of 20. Each true byte of the comparison is 0xFF.
        const auto byteInside = (bytes - lo) <= span;
        u32x8 pixelInside, pixels;
        std::memcpy(&pixelInside, &byteInside, sizeof pixelInside);
        std::memcpy(&pixels, &bytes, sizeof pixels);
        // A pixel's four comparison bytes are all 0xFF only when every channel is inside, so only
        // then does its 32-bit lane equal 0xFFFFFFFF.
        const u32x8 result = pixelInside == 0xFFFFFFFFu ? u32x8{} + color : pixels;
        std::memcpy(p + k, &result, sizeof result);
    }
    // The last n % 8 pixels take the same test in 32-bit arithmetic, where a negative difference
    // wraps to a large unsigned value and fails.
    for (; k < n; ++k) {
        const std::uint32_t v = p[k];
        const bool inside =
            std::uint32_t(std::int32_t(v & 0xFF) - r.blueLo) <= std::uint32_t(spans[0]) &&
            std::uint32_t(std::int32_t((v >> 8) & 0xFF) - r.greenLo) <= std::uint32_t(spans[1]) &&
            std::uint32_t(std::int32_t((v >> 16) & 0xFF) - r.redLo) <= std::uint32_t(spans[2]);
        p[k] = inside ? color : v;
    }
}

PIXWRIGHT_CLONES void transparentRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t mask) {
    for (int k = 0; k < n; ++k)
        d[k] = ((s[k] ^ mask) & kRgbBits) == 0 ? d[k] : s[k];
}

struct Overlap {
    int x0, y0, x1, y1; // in dst coordinates
};

Overlap overlapOf(PixelView dst, ConstPixelView bmp, int x, int y) {
    // The start is held at 0 and the end at dst's size, in 64 bits so that x + bmp.width cannot
    // overflow. An end not above its start makes the callers' loops run zero times.
    return {int(std::max(0LL, (long long)x)), int(std::max(0LL, (long long)y)),
            int(std::min((long long)dst.width, (long long)x + bmp.width)),
            int(std::min((long long)dst.height, (long long)y + bmp.height))};
}

} // namespace

ColorRange rangeAround(std::uint32_t pixel, int distanceRed, int distanceGreen, int distanceBlue) {
    // Wide until clamped: a distance near -2^31 would otherwise wrap into a range that matches.
    // A negative distance leaves lo above hi, an empty range.
    const auto lo = [](int c, int d) { return int(std::clamp((long long)c - d, 0LL, 255LL)); };
    const auto hi = [](int c, int d) { return int(std::clamp((long long)c + d, 0LL, 255LL)); };
    // The fields go blue, green, red, lo before hi, in ColorRange's declared order, while the
    // distance arguments come red first.
    ColorRange r{lo(blueOf(pixel), distanceBlue),   hi(blueOf(pixel), distanceBlue),
                 lo(greenOf(pixel), distanceGreen), hi(greenOf(pixel), distanceGreen),
                 lo(redOf(pixel), distanceRed),     hi(redOf(pixel), distanceRed)};
    return r;
}

void snapColorReference(PixelView pic, const ColorRange& r, std::uint32_t color) {
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            std::uint32_t& p = pic.row(y)[x];
            if (blueOf(p) >= r.blueLo && blueOf(p) <= r.blueHi && greenOf(p) >= r.greenLo &&
                greenOf(p) <= r.greenHi && redOf(p) >= r.redLo && redOf(p) <= r.redHi)
                p = color;
        }
    }
}

void snapColor(PixelView pic, const ColorRange& r, std::uint32_t color) {
    // A negative distance makes an empty range: nothing can match.
    if (r.blueLo > r.blueHi || r.greenLo > r.greenHi || r.redLo > r.redHi) return;
    for (int y = 0; y < pic.height; ++y)
        snapRow(pic.row(y), pic.width, r, color);
}

void drawTransparentReference(PixelView dst, ConstPixelView bmp, std::uint32_t mask, int x, int y) {
    const Overlap o = overlapOf(dst, bmp, x, y);
    for (int ty = o.y0; ty < o.y1; ++ty) {
        for (int tx = o.x0; tx < o.x1; ++tx) {
            const std::uint32_t s = bmp.row(ty - y)[tx - x];
            if (!sameRgb(s, mask)) dst.row(ty)[tx] = s;
        }
    }
}

void drawTransparent(PixelView dst, ConstPixelView bmp, std::uint32_t mask, int x, int y) {
    const Overlap o = overlapOf(dst, bmp, x, y);
    for (int ty = o.y0; ty < o.y1; ++ty)
        transparentRow(dst.row(ty) + o.x0, bmp.row(ty - y) + (o.x0 - x), o.x1 - o.x0, mask);
}

} // namespace pixwright
