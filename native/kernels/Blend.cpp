/*
 * Blends a source picture into a destination in thousandths of opacity, either at one constant
 * opacity or at one read per pixel from a border picture's brightness, with a mask colour whose
 * source pixels are copied or skipped. Each operation has a per-pixel reference built on
 * mixReference and a fast form that hands whole rows to cloned loops built on the float-division
 * helpers. The two forms are meant to give identical pixels, so the helpers must keep the exact
 * integer quotients.
 */
#include "native/kernels/Blend.h"

#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"

#include <algorithm>

namespace pixwright {
namespace {

inline std::uint32_t mixReference(std::uint32_t s, std::uint32_t d, int e) {
    // The weights e and 1000 - e sum to 1000, so with e in 0..1000 each channel stays in 0..255.
    // For example, e = 250, src 200 and dest 40 give (50000 + 30000) / 1000 = 80.
    const auto mix = [&](int sc, int dc) { return (e * sc + (1000 - e) * dc) / 1000; };
    return makePixel(mix(blueOf(s), blueOf(d)), mix(greenOf(s), greenOf(d)), mix(redOf(s), redOf(d)));
}

// Integer division of a value up to 255000 by 1000 in single precision, which vectorises:
// 0.001f lies just above 1/1000, so a whole quotient never comes out below itself, and a
// fraction of at most 0.999 plus the float error (under 3e-5) never reaches the next
// whole number. Truncation thus gives exactly the integer quotient.
inline std::uint32_t mixChannel(std::uint32_t s, std::uint32_t d, std::uint32_t shift, std::int32_t e) {
    const std::int32_t sc = std::int32_t((s >> shift) & 0xFF);
    const std::int32_t dc = std::int32_t((d >> shift) & 0xFF);
    // The same example: e = 250, sc = 200 and dc = 40 give 80000 * 0.001f, which truncates to 80
    // as the reference does.
    return std::uint32_t(std::int32_t(float(e * sc + (1000 - e) * dc) * 0.001f)) << shift;
}

inline std::uint32_t mixFast(std::uint32_t s, std::uint32_t d, std::int32_t e) {
    // Each channel is mixed in place at shifts 0, 8 and 16, and the top byte is forced to
    // kUnusedByte, as makePixel does in the reference.
    return kUnusedByte | mixChannel(s, d, 0, e) | mixChannel(s, d, 8, e) | mixChannel(s, d, 16, e);
}

// (sum * 1000) div 765 by one multiplication: the float error stays below 2e-4, the bias
// of 1e-3 lifts whole quotients safely above themselves, and a fraction is never closer
// than 1/153 to the next whole number.
inline std::int32_t borderOpacityFast(std::uint32_t b) {
    const std::int32_t sum = std::int32_t((b & 0xFF) + ((b >> 8) & 0xFF) + ((b >> 16) & 0xFF));
    // A white border (sum 765) gives 1000.001, which truncates to 1000; a sum of 1 gives about
    // 1.308, which truncates to 1, matching 1000 / 765 in the reference.
    return std::int32_t(float(sum) * (1000.0f / 765.0f) + 0.001f);
}

PIXWRIGHT_CLONES void percentRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t mask,
                                 std::int32_t e) {
    for (int k = 0; k < n; ++k) {
        const std::uint32_t sp = s[k];
        const std::uint32_t blended = mixFast(sp, d[k], e);
        // Both values are computed before the select, so the loop has no branch. A source pixel
        // that matches the mask in red, green and blue is copied whole, unused byte included.
        d[k] = ((sp ^ mask) & kRgbBits) == 0 ? sp : blended;
    }
}

PIXWRIGHT_CLONES void borderRow(std::uint32_t* d, const std::uint32_t* s, const std::uint32_t* b, int n,
                                std::uint32_t mask) {
    for (int k = 0; k < n; ++k) {
        const std::uint32_t sp = s[k];
        const std::uint32_t blended = mixFast(sp, d[k], borderOpacityFast(b[k]));
        d[k] = ((sp ^ mask) & kRgbBits) == 0 ? sp : blended;
    }
}

PIXWRIGHT_CLONES void overRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t mask,
                              std::int32_t e) {
    for (int k = 0; k < n; ++k) {
        const std::uint32_t sp = s[k];
        const std::uint32_t dp = d[k];
        const std::uint32_t blended = mixFast(sp, dp, e);
        // This mirrors the reference: the destination keeps its pixel when the source is the mask
        // colour, and also when the blend itself lands on the mask colour.
        const bool keep = ((sp ^ mask) & kRgbBits) == 0 || ((blended ^ mask) & kRgbBits) == 0;
        d[k] = keep ? dp : blended;
    }
}

} // namespace

int opacityThousandths(float alphaPercent) {
    const float a = alphaPercent * 1000.0f;
    // The negated comparison sends zero, negatives and NaN to 0. For example, 0.5 gives 500 and
    // 1.5 is held to 1000.
    if (!(a > 0.0f)) return 0; // also NaN
    return a >= 1000.0f ? 1000 : int(a);
}

int borderOpacity(std::uint32_t p) {
    // White gives 765 * 1000 / 765 = 1000 and black gives 0; grey 128,128,128 gives 384000 / 765 =
    // 501.
    return (redOf(p) + greenOf(p) + blueOf(p)) * 1000 / 765;
}

void blendPercentReference(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity) {
    // Only the overlap of both pictures from the top-left corner is blended; dst pixels beyond it
    // are left untouched.
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t s = src.row(y)[x];
            std::uint32_t& d = dst.row(y)[x];
            d = sameRgb(s, mask) ? s : mixReference(s, d, opacity);
        }
    }
}

void blendPercent(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity) {
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    // Rows go to the cloned loop one at a time, because each view's stride may be wider than its
    // pixels.
    for (int y = 0; y < h; ++y)
        percentRow(dst.row(y), src.row(y), w, mask, opacity);
}

void blendBorderReference(PixelView dst, ConstPixelView src, ConstPixelView border, std::uint32_t mask) {
    const int w = std::min({dst.width, src.width, border.width});
    const int h = std::min({dst.height, src.height, border.height});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t s = src.row(y)[x];
            std::uint32_t& d = dst.row(y)[x];
            // The opacity for each pixel comes from the border pixel at the same position.
            d = sameRgb(s, mask) ? s : mixReference(s, d, borderOpacity(border.row(y)[x]));
        }
    }
}

void blendBorder(PixelView dst, ConstPixelView src, ConstPixelView border, std::uint32_t mask) {
    const int w = std::min({dst.width, src.width, border.width});
    const int h = std::min({dst.height, src.height, border.height});
    for (int y = 0; y < h; ++y)
        borderRow(dst.row(y), src.row(y), border.row(y), w, mask);
}

void blendPercentOverReference(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity) {
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t s = src.row(y)[x];
            std::uint32_t& d = dst.row(y)[x];
            // Here mask-coloured source pixels leave dst as it is, while blendPercent copies them
            // into dst.
            if (sameRgb(s, mask)) continue;
            const std::uint32_t blended = mixReference(s, d, opacity);
            if (!sameRgb(blended, mask)) d = blended;
        }
    }
}

void blendPercentOver(PixelView dst, ConstPixelView src, std::uint32_t mask, int opacity) {
    const int w = std::min(dst.width, src.width);
    const int h = std::min(dst.height, src.height);
    for (int y = 0; y < h; ++y)
        overRow(dst.row(y), src.row(y), w, mask, opacity);
}

} // namespace pixwright
