#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"
#include "native/kernels/Scale.h"

#include <algorithm>
#include <cstring>

namespace pixwright {
namespace {

// One result index covers the source interval [o * S, (o + 1) * S) measured in 1/D pixels;
// source pixel k covers [k * D, (k + 1) * D). The overlaps of one result index sum to S.
struct Overlap {
    long long source;
    long long amount;
};

template <class Visit> void forEachOverlap(long long S, long long D, long long o, const Visit& visit) {
    const long long begin = o * S;
    const long long end = begin + S;
    for (long long k = begin / D; k * D < end; ++k)
        visit(Overlap{k, std::min((k + 1) * D, end) - std::max(k * D, begin)});
}

// Fixed-point weights of one axis for the result indices [first, first + count): taps of
// source pixels inside [lo, hi) only (the others are black), indices relative to lo.
// The weights of every result index, black taps included, sum to exactly `one`, so a
// plain colour comes out unchanged.
struct Taps {
    std::vector<int> begin; // per result index: first entry in source/weight
    std::vector<int> source;
    std::vector<std::uint32_t> weight;
};

Taps buildTaps(long long S, long long D, long long origin, long long lo, long long hi, int first, int count,
               long long one) {
    Taps taps;
    taps.begin.reserve(std::size_t(count) + 1);
    for (int o = first; o < first + count; ++o) {
        taps.begin.push_back(int(taps.source.size()));
        const long long begin = o * S;
        const long long end = begin + S;
        // Rounding the running coverage keeps the total exact and each weight within one step.
        const auto rounded = [&](long long at) {
            const long long covered = std::clamp(at, begin, end) - begin;
            return (covered * one * 2 + S) / (S * 2);
        };
        // Only the source pixels inside [lo, hi) are visited, however far the rectangle reaches.
        const long long k0 = std::max(begin / D, lo - origin);
        const long long k1 = std::min((end - 1) / D, hi - 1 - origin);
        for (long long k = k0; k <= k1; ++k) {
            const long long w = rounded((k + 1) * D) - rounded(k * D);
            if (w > 0) {
                taps.source.push_back(int(origin + k - lo));
                taps.weight.push_back(std::uint32_t(w));
            }
        }
    }
    taps.begin.push_back(int(taps.source.size()));
    return taps;
}

constexpr long long kRowOne = 1 << 16;    // vertical weights: 255 * 2^16 fits 32 bits
constexpr long long kColumnOne = 1 << 15; // horizontal weights over 8.8 fixed-point values

using u32x4 = std::uint32_t __attribute__((vector_size(16)));
using u16x4 = std::uint16_t __attribute__((vector_size(8)));

PIXWRIGHT_CLONES void accumulateRow(std::uint32_t* acc, const std::uint8_t* row, int n, std::uint32_t w,
                                    bool first) {
    if (first) {
        for (int k = 0; k < n; ++k)
            acc[k] = w * row[k];
    } else {
        for (int k = 0; k < n; ++k)
            acc[k] += w * row[k];
    }
}

PIXWRIGHT_CLONES void narrowRow(std::uint16_t* mid, const std::uint32_t* acc, int n) {
    for (int k = 0; k < n; ++k)
        mid[k] = std::uint16_t((acc[k] + 128) >> 8);
}

void resampleRow(std::uint32_t* out, int count, const std::uint16_t* mid, const Taps& taps) {
    for (int j = 0; j < count; ++j) {
        u32x4 acc = {1u << 22, 1u << 22, 1u << 22, 1u << 22};
        for (int t = taps.begin[j]; t < taps.begin[j + 1]; ++t) {
            u16x4 m;
            std::memcpy(&m, mid + std::size_t(taps.source[t]) * 4, sizeof m);
            acc += __builtin_convertvector(m, u32x4) * taps.weight[t];
        }
        acc >>= 23;
        out[j] = kUnusedByte | (acc[2] << 16) | (acc[1] << 8) | acc[0];
    }
}

} // namespace

void scaleArea(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out) {
    const ConstPixelView& bmp = src.bitmap;
    // Bitmap columns the rectangle reads; everything else is black.
    const int cx0 = int(std::clamp<long long>(src.x, 0, bmp.width));
    const int cx1 = int(std::clamp<long long>((long long)src.x + src.width, cx0, bmp.width));
    const Taps columns = buildTaps(src.width, destW, src.x, cx0, cx1, winX, out.width, kColumnOne);
    const Taps rows = buildTaps(src.height, destH, src.y, 0, bmp.height, winY, out.height, kRowOne);
    const int n = (cx1 - cx0) * 4;
    std::vector<std::uint32_t> acc(std::size_t(std::max(n, 1)));
    std::vector<std::uint16_t> mid(std::size_t(std::max(n, 4)));
    for (int i = 0; i < out.height; ++i) {
        const int t0 = rows.begin[i];
        const int t1 = rows.begin[i + 1];
        if (t0 == t1 || n == 0) {
            std::fill(mid.begin(), mid.end(), 0);
        } else {
            for (int t = t0; t < t1; ++t)
                accumulateRow(acc.data(),
                              reinterpret_cast<const std::uint8_t*>(bmp.row(rows.source[t]) + cx0), n,
                              rows.weight[t], t == t0);
            narrowRow(mid.data(), acc.data(), n);
        }
        resampleRow(out.row(i), out.width, mid.data(), columns);
    }
}

void scaleAreaReference(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out) {
    const ConstPixelView& bmp = src.bitmap;
    const long long den = (long long)src.width * src.height;
    for (int i = 0; i < out.height; ++i) {
        for (int j = 0; j < out.width; ++j) {
            long long sum[3] = {0, 0, 0};
            forEachOverlap(src.height, destH, winY + i, [&](Overlap oy) {
                forEachOverlap(src.width, destW, winX + j, [&](Overlap ox) {
                    const long long x = src.x + ox.source;
                    const long long y = src.y + oy.source;
                    if (x < 0 || y < 0 || x >= bmp.width || y >= bmp.height) return;
                    const std::uint32_t p = bmp.row(int(y))[x];
                    const long long weight = ox.amount * oy.amount;
                    sum[0] += weight * blueOf(p);
                    sum[1] += weight * greenOf(p);
                    sum[2] += weight * redOf(p);
                });
            });
            out.row(i)[j] =
                makePixel(int((sum[0] * 2 + den) / (den * 2)), int((sum[1] * 2 + den) / (den * 2)),
                          int((sum[2] * 2 + den) / (den * 2)));
        }
    }
}

} // namespace pixwright
