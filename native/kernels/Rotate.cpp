#include "native/kernels/Rotate.h"

#include "native/kernels/Bilinear.h"
#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pixwright {
namespace {

// The constants of the mapping as the rotation has always used them; they are a little
// off pi, and the results depend on that.
constexpr double kDegree = 0.017453292222222222;
constexpr double kHalfTurn = 3.1415926;
constexpr double kQuarterTurn = 1.5707963;

// Float to int, truncating toward zero; values no int can hold land far outside any picture.
inline long long truncToLong(double v) {
    if (!(v > -4.0e18 && v < 4.0e18)) return v > 0 ? (1LL << 62) : -(1LL << 62);
    return (long long)v;
}

struct Point {
    long long x;
    long long y;
};

void fill(PixelView out, std::uint32_t value) {
    for (int y = 0; y < out.height; ++y)
        std::fill_n(out.row(y), out.width, value);
}

void rotateRightAngle(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h) {
    const long long dx0 = std::max(0LL, -(long long)x0);
    const long long dy0 = std::max(0LL, -(long long)y0);
    const long long dx1 = std::min((long long)w, (long long)src.width - x0);
    const long long dy1 = std::min((long long)h, (long long)src.height - y0);
    for (long long dy = dy0; dy < dy1; ++dy) {
        const std::uint32_t* from = src.row(int(y0 + dy));
        for (long long dx = dx0; dx < dx1; ++dx) {
            long long tx = 0, ty = 0;
            if (angle == 90) {
                tx = x0 - dy;
                ty = y0 + dx;
            } else if (angle == 180) {
                tx = x0 - dx;
                ty = y0 - dy;
            } else {
                tx = x0 + dy;
                ty = y0 - dx;
            }
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
            std::uint32_t& to = out.row(int(ty))[tx];
            to = (to & ~kRgbBits) | (from[x0 + dx] & kRgbBits);
        }
    }
}

// The rotated region as the spans of its rows.
struct Spans {
    Point top, right, bottom, left;

    Spans(int x0, int y0, int w, int h, double theta) {
        const Point o{x0, y0};
        const Point a{truncToLong(std::cos(theta) * (w - 1) + x0),
                      truncToLong((w - 1) * std::sin(theta) + y0)};
        const Point b{truncToLong(x0 - (h - 1) * std::sin(theta)),
                      truncToLong(y0 + (h - 1) * std::cos(theta))};
        const Point c{a.x + b.x - x0, a.y + b.y - y0};
        top = right = bottom = left = o;
        for (const Point& p : {a, b, c}) {
            if (p.y < top.y) top = p;
            if (p.x > right.x) right = p;
            if (p.y > bottom.y) bottom = p;
            if (p.x < left.x) left = p;
        }
    }

    static long long along(const Point& from, const Point& to, long long i) {
        return from.x + (i - from.y) * (to.x - from.x) / (to.y - from.y);
    }
    long long leftX(long long i) const {
        if (i <= left.y) return left.y == top.y ? left.x : along(top, left, i);
        return left.y == bottom.y ? left.x : along(bottom, left, i);
    }
    long long rightX(long long i) const {
        if (i <= right.y) return right.y == top.y ? right.x + 1 : along(top, right, i) + 1;
        return right.y == bottom.y ? right.x + 1 : along(bottom, right, i) + 1;
    }
};

// The polar mapping of one result pixel to its source position in thousandths.
inline void polarSource(double dx, double dy, double theta, int x0, int y0, long long& sx, long long& sy) {
    double phi;
    if (dx == 0)
        phi = dy >= 0 ? kQuarterTurn : -kQuarterTurn;
    else if (dx > 0)
        phi = std::atan(dy / dx);
    else
        phi = std::atan(dy / dx) + kHalfTurn;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double alpha = phi - theta;
    sx = truncToLong((std::cos(alpha) * r + x0) * 1000);
    sy = truncToLong((std::sin(alpha) * r + y0) * 1000);
}

template <class PerRow> void walkSpans(const Spans& spans, PixelView out, const PerRow& perRow) {
    const long long first = std::max(spans.top.y, 0LL);
    const long long last = std::min(spans.bottom.y, (long long)out.height - 1);
    for (long long i = first; i <= last; ++i) {
        const long long q0 = std::max(spans.leftX(i), 0LL);
        const long long q1 = std::min(spans.rightX(i), (long long)out.width - 1);
        if (q0 <= q1) perRow(int(i), int(q0), int(q1));
    }
}

// Region coordinates far outside any picture cannot describe a drawable rotation; the
// bound also keeps the span arithmetic inside 64 bits.
bool saneRegion(int x0, int y0, int w, int h) {
    constexpr int kLimit = 1 << 24;
    return w > 0 && h > 0 && w <= kLimit && h <= kLimit && std::abs((long long)x0) <= kLimit &&
           std::abs((long long)y0) <= kLimit;
}

template <class General>
void rotateWith(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h,
                std::uint32_t mask, const General& general) {
    if (angle == 0) {
        for (int y = 0; y < out.height; ++y)
            std::memcpy(out.row(y), src.row(y), std::size_t(out.width) * 4);
        return;
    }
    fill(out, mask);
    if (!saneRegion(x0, y0, w, h)) return;
    if (angle % 90 == 0) {
        rotateRightAngle(src, out, angle, x0, y0, w, h);
        return;
    }
    general(Spans(x0, y0, w, h, angle * kDegree), angle * kDegree);
}

// The sampler for the common case of a position with all four neighbours inside the
// source: the same integer arithmetic, with blue and red carried side by side in the two
// halves of a 64-bit word (each sum stays below 2^28, so the halves never meet).
inline std::uint32_t bilinearInside(ConstPixelView src, std::int32_t sx, std::int32_t sy,
                                    std::uint32_t keep) {
    const std::int32_t x = sx / 1000, y = sy / 1000, fx = sx % 1000, fy = sy % 1000;
    const std::uint32_t* top = src.row(y) + x;
    const std::uint32_t* bottom = src.row(y + 1) + x;
    const std::uint64_t w00 = std::uint64_t((1000 - fx) * (1000 - fy)), w10 = std::uint64_t(fx * (1000 - fy));
    const std::uint64_t w01 = std::uint64_t((1000 - fx) * fy), w11 = std::uint64_t(fx * fy);
    const auto blueRed = [](std::uint32_t p) {
        return std::uint64_t(p & 0xFF) | std::uint64_t(p & 0xFF0000) << 16;
    };
    const auto green = [](std::uint32_t p) { return std::uint64_t((p >> 8) & 0xFF); };
    const std::uint64_t br =
        w00 * blueRed(top[0]) + w10 * blueRed(top[1]) + w01 * blueRed(bottom[0]) + w11 * blueRed(bottom[1]);
    const std::uint64_t g =
        w00 * green(top[0]) + w10 * green(top[1]) + w01 * green(bottom[0]) + w11 * green(bottom[1]);
    const std::uint32_t blue = std::uint32_t(br & 0xFFFFFFFF) / 1000000,
                        red = std::uint32_t(br >> 32) / 1000000;
    return (keep & 0xFF000000u) | red << 16 | std::uint32_t(g / 1000000) << 8 | blue;
}

struct Affine {
    double cr, sr; // dx > 0
    double cl, sl; // dx < 0
    double scale;  // of the coordinates, for the safety margin
};

using f64x4 = double __attribute__((vector_size(32)));
using i64x4 = long long __attribute__((vector_size(32)));
using i32x4 = std::int32_t __attribute__((vector_size(16)));

// One span of a row, in chunks: first the affine estimate of four positions at a time with
// the test whether each is safely away from a truncation boundary, then the samples, with
// the polar mapping itself where the test failed (and for the last few of a chunk).
PIXWRIGHT_CLONES void rotateSpan(ConstPixelView src, std::uint32_t* row, int i, int q0, int q1, int x0,
                                 int y0, double theta, const Affine& m, std::uint32_t mask) {
    constexpr int kChunk = 256;
    const auto fetch = [&](int x, int y) { return src.row(y)[x]; };
    const double dy = double(i) - y0;
    const double rowScale = (m.scale + std::abs(dy)) * 1e-8;
    // Positions below these have all four neighbours inside (and fit 32 bits).
    const long long limitX = std::min((long long)(src.width - 1) * 1000, 2000000000LL);
    const long long limitY = std::min((long long)(src.height - 1) * 1000, 2000000000LL);
    // fx = dx * ax + bx and fy = dx * ay + by, with the coefficients of dx's side.
    const f64x4 axRight = f64x4{} + m.cr, bxRight = f64x4{} - dy * m.sr;
    const f64x4 ayRight = f64x4{} + m.sr, byRight = f64x4{} + dy * m.cr;
    const f64x4 axLeft = f64x4{} - m.cl, bxLeft = f64x4{} + dy * m.sl;
    const f64x4 ayLeft = f64x4{} - m.sl, byLeft = f64x4{} - dy * m.cl;
    const f64x4 steps = {0, 1, 2, 3};
    alignas(32) std::int32_t sxs[kChunk], sys[kChunk];
    alignas(32) long long safe[kChunk];
    for (int q = q0; q <= q1; q += kChunk) {
        const int n = std::min(kChunk, q1 - q + 1);
        int k = 0;
        for (; k + 4 <= n; k += 4) {
            const f64x4 dx = double(q + k - x0) + steps;
            const i64x4 right = dx > 0;
            const f64x4 fx = ((dx * (right ? axRight : axLeft) + (right ? bxRight : bxLeft)) + x0) * 1000;
            const f64x4 fy = ((dx * (right ? ayRight : ayLeft) + (right ? byRight : byLeft)) + y0) * 1000;
            // In thousandths: some thousand times the disagreement of the two forms.
            const f64x4 margin = rowScale + (right ? dx : -dx) * 1e-8;
            const i64x4 inside =
                (fx >= margin) & (fy >= margin) & (fx < double(limitX)) & (fy < double(limitY));
            const i32x4 ix = __builtin_convertvector(inside ? fx : 0.0, i32x4);
            const i32x4 iy = __builtin_convertvector(inside ? fy : 0.0, i32x4);
            const f64x4 ex = fx - __builtin_convertvector(ix, f64x4),
                        ey = fy - __builtin_convertvector(iy, f64x4);
            const i64x4 ok = inside & (dx != 0) & (ex >= margin) & (ex <= 1 - margin) & (ey >= margin) &
                             (ey <= 1 - margin);
            std::memcpy(sxs + k, &ix, sizeof ix);
            std::memcpy(sys + k, &iy, sizeof iy);
            std::memcpy(safe + k, &ok, sizeof ok);
        }
        for (; k < n; ++k)
            safe[k] = 0;
        for (k = 0; k < n; ++k) {
            std::uint32_t& out = row[q + k];
            if (safe[k]) {
                out = bilinearInside(src, sxs[k], sys[k], out);
                continue;
            }
            long long sx, sy;
            polarSource(double(q + k - x0), dy, theta, x0, y0, sx, sy);
            if (sx >= 0 && sy >= 0 && sx < limitX && sy < limitY)
                out = bilinearInside(src, std::int32_t(sx), std::int32_t(sy), out);
            else
                bilinearSample(fetch, src.width, src.height, sx, sy, mask, out);
        }
    }
}

} // namespace

int normalizeAngle(int angle) {
    const long long a = angle;
    if (a < 0) return int(359 - (359 - a) % 360);
    return int(a % 360);
}

void rotateReference(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h,
                     std::uint32_t mask) {
    const auto fetch = [&](int x, int y) { return src.row(y)[x]; };
    rotateWith(src, out, angle, x0, y0, w, h, mask, [&](const Spans& spans, double theta) {
        walkSpans(spans, out, [&](int i, int q0, int q1) {
            std::uint32_t* row = out.row(i);
            for (int q = q0; q <= q1; ++q) {
                long long sx, sy;
                polarSource(double(q) - x0, double(i) - y0, theta, x0, y0, sx, sy);
                bilinearSample(fetch, src.width, src.height, sx, sy, mask, row[q]);
            }
        });
    });
}

// Mathematically the polar mapping is a rotation: for dx > 0 the source lies at
// (dx cos t + dy sin t, dy cos t - dx sin t) from the corner, and for dx < 0 the same
// with the angle the mapping adds there (its pi is 3.1415926). That affine form costs a
// few multiplications instead of four transcendental calls. Both forms agree to about
// 1e-15 of the coordinates' size, so only a position within a safe margin of a whole
// thousandth could truncate differently; such pixels, and the column dx = 0, take the
// polar route itself. The result is therefore identical to the reference.
void rotate(ConstPixelView src, PixelView out, int angle, int x0, int y0, int w, int h, std::uint32_t mask) {
    rotateWith(src, out, angle, x0, y0, w, h, mask, [&](const Spans& spans, double theta) {
        const Affine m{std::cos(-theta), std::sin(-theta), std::cos(kHalfTurn - theta),
                       std::sin(kHalfTurn - theta), std::abs((double)x0) + std::abs((double)y0) + 1};
        walkSpans(spans, out, [&](int i, int q0, int q1) {
            rotateSpan(src, out.row(i), i, q0, q1, x0, y0, theta, m, mask);
        });
    });
}

} // namespace pixwright
