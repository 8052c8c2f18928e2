#include "native/kernels/Clones.h"
#include "native/kernels/Pixel.h"
#include "native/kernels/Scale.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
using u8x4 = std::uint8_t __attribute__((vector_size(4)));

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

// Enlarging rows: every source row is resampled across once, into 8.7 fixed point, and kept
// while the result rows that read it are made. Values stay below 2^15, so a pair of them
// multiplies in 16-bit lanes and a sum of rows weighted in 2^15 fits 32 bits.
constexpr long long kEnlargeRowOne = 1 << 15;
constexpr long long kPairOne = 1 << 14; // pair weights fit a signed 16-bit lane

void resampleAcross(std::uint16_t* mid, int count, const std::uint32_t* row, const Taps& taps) {
    for (int j = 0; j < count; ++j) {
        u32x4 acc = {1u << 7, 1u << 7, 1u << 7, 1u << 7};
        for (int t = taps.begin[j]; t < taps.begin[j + 1]; ++t) {
            u8x4 p;
            std::memcpy(&p, row + taps.source[t], sizeof p);
            acc += __builtin_convertvector(p, u32x4) * taps.weight[t];
        }
        acc >>= 8;
        const u16x4 narrow = __builtin_convertvector(acc, u16x4);
        std::memcpy(mid + std::size_t(j) * 4, &narrow, sizeof narrow);
    }
}

// Enlarging across, every result pixel reads at most two neighbouring source pixels.
struct PairTap {
    int first;           // the pair is first and first + 1, both inside the row
    std::uint32_t lanes; // the left weight in the low 16 bits, the right one in the high
};

// The taps (weights in kPairOne) as pairs, or nothing when some result pixel reads more
// than two source pixels or the row has fewer than two.
std::vector<PairTap> asPairs(const Taps& taps, int count, int rowWidth) {
    std::vector<PairTap> pairs;
#if defined(__SSE2__)
    if (rowWidth < 2) return pairs;
    pairs.reserve(std::size_t(count));
    for (int j = 0; j < count; ++j) {
        const int t0 = taps.begin[j];
        const int n = taps.begin[j + 1] - t0;
        if (n == 0) {
            pairs.push_back({0, 0});
        } else if (n == 1) {
            const int k = taps.source[t0];
            // A lone last pixel is the right half of the pair before it.
            if (k + 1 < rowWidth)
                pairs.push_back({k, taps.weight[t0]});
            else
                pairs.push_back({k - 1, taps.weight[t0] << 16});
        } else if (n == 2 && taps.source[t0 + 1] == taps.source[t0] + 1) {
            pairs.push_back({taps.source[t0], taps.weight[t0] | (taps.weight[t0 + 1] << 16)});
        } else {
            return {};
        }
    }
#else
    (void)taps, (void)count, (void)rowWidth;
#endif
    return pairs;
}

#if defined(__SSE2__)
// The four channels of one result pixel, in 8.7 fixed point, as 32-bit lanes.
inline __m128i pairAt(const std::uint32_t* row, PairTap pair) {
    const __m128i zero = _mm_setzero_si128();
    // b0 b1 g0 g1 r0 r1 x0 x1, widened to 16 bits and multiplied pairwise by the weights.
    __m128i both = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row[pair.first])),
                                     _mm_cvtsi32_si128(int(row[pair.first + 1])));
    both = _mm_unpacklo_epi8(both, zero);
    const __m128i sums = _mm_madd_epi16(both, _mm_set1_epi32(int(pair.lanes)));
    return _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(1 << 6)), 7);
}

PIXWRIGHT_CLONES void resamplePairs(std::uint16_t* mid, int count, const std::uint32_t* row,
                                    const PairTap* pairs) {
    int j = 0;
    for (; j + 2 <= count; j += 2)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mid + std::size_t(j) * 4),
                         _mm_packs_epi32(pairAt(row, pairs[j]), pairAt(row, pairs[j + 1])));
    if (j < count) {
        const __m128i last = pairAt(row, pairs[j]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(mid + std::size_t(j) * 4), _mm_packs_epi32(last, last));
    }
}
#else
void resamplePairs(std::uint16_t*, int, const std::uint32_t*, const PairTap*) {}
#endif

// One result row from the cached rows above and below it. The one- and two-row forms are
// what enlarging needs; they vectorise over the whole row.
PIXWRIGHT_CLONES void blendDown(std::uint8_t* out, const std::uint16_t* const* rows, const std::uint32_t* w,
                                int taps, int n) {
    constexpr std::uint32_t kHalf = 1u << 21;
    if (taps == 1) {
        const std::uint16_t* a = rows[0];
        const std::uint32_t wa = w[0];
        for (int k = 0; k < n; ++k)
            out[k] = std::uint8_t((wa * a[k] + kHalf) >> 22);
    } else if (taps == 2) {
        const std::uint16_t* a = rows[0];
        const std::uint16_t* b = rows[1];
        const std::uint32_t wa = w[0], wb = w[1];
        for (int k = 0; k < n; ++k)
            out[k] = std::uint8_t((wa * a[k] + wb * b[k] + kHalf) >> 22);
    } else {
        for (int k = 0; k < n; ++k) {
            std::uint32_t acc = kHalf;
            for (int t = 0; t < taps; ++t)
                acc += w[t] * rows[t][k];
            out[k] = std::uint8_t(acc >> 22);
        }
    }
}

void scaleAreaEnlarging(const SourceRect& src, int destH, int winY, const Taps& columns,
                        const std::vector<PairTap>& pairs, PixelView out) {
    const ConstPixelView& bmp = src.bitmap;
    const Taps rows = buildTaps(src.height, destH, src.y, 0, bmp.height, winY, out.height, kEnlargeRowOne);
    int maxTaps = 1;
    for (int i = 0; i < out.height; ++i)
        maxTaps = std::max(maxTaps, rows.begin[i + 1] - rows.begin[i]);
    // The taps of one result row are consecutive source rows, so a ring of maxTaps slots
    // indexed by row number never evicts a row the same result row still needs.
    const int slots = maxTaps;
    const std::size_t rowValues = std::size_t(out.width) * 4;
    std::vector<std::uint16_t> cache(rowValues * std::size_t(slots));
    std::vector<int> cachedRow(static_cast<std::size_t>(slots), -1);
    std::vector<const std::uint16_t*> picked(static_cast<std::size_t>(maxTaps));
    const int n = out.width * 4;
    for (int i = 0; i < out.height; ++i) {
        const int t0 = rows.begin[i];
        const int t1 = rows.begin[i + 1];
        auto* dst = reinterpret_cast<std::uint8_t*>(out.row(i));
        if (t0 == t1) {
            std::memset(dst, 0, std::size_t(n));
        } else {
            for (int t = t0; t < t1; ++t) {
                const int r = rows.source[t];
                const int slot = r % slots;
                std::uint16_t* mid = cache.data() + rowValues * std::size_t(slot);
                if (cachedRow[std::size_t(slot)] != r) {
                    if (pairs.empty())
                        resampleAcross(mid, out.width, bmp.row(r), columns);
                    else
                        resamplePairs(mid, out.width, bmp.row(r), pairs.data());
                    cachedRow[std::size_t(slot)] = r;
                }
                picked[std::size_t(t - t0)] = mid;
            }
            blendDown(dst, picked.data(), rows.weight.data() + t0, t1 - t0, n);
        }
        std::uint32_t* pixels = out.row(i);
        for (int j = 0; j < out.width; ++j)
            pixels[j] = (pixels[j] & kRgbBits) | kUnusedByte;
    }
}

} // namespace

void scaleArea(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out) {
    const ConstPixelView& bmp = src.bitmap;
    // Bitmap columns the rectangle reads; everything else is black.
    const int cx0 = int(std::clamp<long long>(src.x, 0, bmp.width));
    const int cx1 = int(std::clamp<long long>((long long)src.x + src.width, cx0, bmp.width));
    const Taps columns = buildTaps(src.width, destW, src.x, cx0, cx1, winX, out.width, kColumnOne);
    // Enlarging downwards, neighbouring result rows read the same source rows: resample each
    // source row across once and blend the cached rows, instead of summing every result
    // row's source rows again at the source's width.
    if (destH > src.height) {
        // The column taps count from cx0; the cached rows are read from the bitmap's row start.
        Taps shifted = columns;
        for (int& k : shifted.source)
            k += cx0;
        Taps paired = buildTaps(src.width, destW, src.x, cx0, cx1, winX, out.width, kPairOne);
        for (int& k : paired.source)
            k += cx0;
        scaleAreaEnlarging(src, destH, winY, shifted, asPairs(paired, out.width, bmp.width), out);
        return;
    }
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
