// The raster kernels of the transition effects against their scalar references and a few
// values worked out by hand.

#include "native/kernels/Raster.h"

#include "native/kernels/Pixel.h"
#include "native/kernels/Sector.h"

#include <gtest/gtest.h>
#include <numbers>
#include <random>

namespace {

using namespace pixwright;

WorkBuffer noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    WorkBuffer b(w, h);
    for (auto& p : b.pixels)
        p = kUnusedByte | (rng() & 0xFFFFFF);
    return b;
}

TEST(BlendConstant, MatchesTheReferenceForEveryByteAndOpacity) {
    // Every fore and back byte pair in the blue channel, the other channels mixed.
    WorkBuffer fore(256, 256), back(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            fore.pixels[y * 256 + x] = makePixel(x, 255 - y, (x * 7) & 255);
            back.pixels[y * 256 + x] = makePixel(y, x, (y * 13) & 255);
        }
    for (int alpha = 0; alpha <= 255; ++alpha) {
        WorkBuffer fast(256, 256), reference(256, 256);
        blendConstant(fast.view(), back.view(), fore.view(), 0, 0, 256, 256, alpha);
        blendConstantReference(reference.view(), back.view(), fore.view(), 0, 0, 256, 256, alpha);
        ASSERT_EQ(fast.pixels, reference.pixels) << "alpha " << alpha;
    }
}

// Row by row gives the very pixels of one column band after another, edges past the picture
// clipped.
TEST(BlendConstant, ColumnBandsMatchBandByBand) {
    WorkBuffer fore = noise(37, 11, 3), back = noise(37, 11, 4);
    const int edges[] = {-3, 0, 5, 6, 20, 36, 50};
    const int alphas[] = {40, 255, 0, 128, 300, 77};
    WorkBuffer rows = noise(37, 11, 5);
    WorkBuffer bands = rows;
    blendColumnBands(rows.view(), back.view(), fore.view(), edges, alphas, 6);
    for (int j = 0; j < 6; ++j)
        blendConstant(bands.view(), back.view(), fore.view(), edges[j], 0, edges[j + 1] - edges[j], 11, alphas[j]);
    EXPECT_EQ(rows.pixels, bands.pixels);
}

TEST(BlendConstant, EndsAndMiddle) {
    WorkBuffer fore(3, 1, makePixel(200, 200, 200)), back(3, 1, makePixel(100, 100, 100));
    struct Case {
        int alpha;
        int expected;
    };
    for (const Case c : {Case{0, 100}, Case{255, 200}, Case{128, 150}, Case{300, 200}, Case{-4, 100}}) {
        WorkBuffer out(3, 1);
        blendConstant(out.view(), back.view(), fore.view(), 0, 0, 3, 1, c.alpha);
        EXPECT_EQ(blueOf(out.pixels[1]), c.expected) << c.alpha;
    }
}

TEST(BlendConstant, WorksInPlaceAndOnlyInsideTheClippedRectangle) {
    WorkBuffer fore = noise(9, 7, 1);
    WorkBuffer dst = noise(9, 7, 2);
    const WorkBuffer before = dst;
    blendConstant(dst.view(), dst.view(), fore.view(), 6, -2, 10, 4, 255);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(dst.pixels[y * 9 + x], (x >= 6 && y < 2 ? fore : before).pixels[y * 9 + x])
                << x << "," << y;
}

TEST(RasterOps, AndOrAndFill) {
    WorkBuffer a(4, 2, 0xFF0F0F0Fu), b(4, 2, 0xFF00FF33u), out(4, 2);
    rasterAndInto(out.view(), a.view(), b.view());
    EXPECT_EQ(out.pixels[5], 0xFF000F03u);
    rasterOr(out.view(), b.view());
    EXPECT_EQ(out.pixels[0], 0xFF00FF33u);
    rasterAnd(out.view(), a.view());
    EXPECT_EQ(out.pixels[7], 0xFF000F03u);
    fillRect(out.view(), 3, 1, 5, 5, 0xFF123456u);
    EXPECT_EQ(out.pixels[7], 0xFF123456u);
    EXPECT_EQ(out.pixels[6], 0xFF000F03u);
    fillRect(out.view(), -10, -10, 5, 5, 0u); // outside: nothing
    EXPECT_EQ(out.pixels[0], 0xFF000F03u);
}

TEST(Sector, FastSpansMatchThePixelTest) {
    constexpr double pi = std::numbers::pi;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    int cases = 0;
    for (const auto& [w, h] : {std::pair{64, 48}, std::pair{1, 1}, std::pair{33, 7}, std::pair{200, 150}}) {
        for (int k = 0; k < 60; ++k) {
            Sector s{w / 2.0, h / 2.0, unit(rng) * (w + h), unit(rng) * 4 * pi - 2 * pi,
                     unit(rng) * 2.4 * pi};
            if (k % 10 == 0) s.sweep = 2 * pi;
            if (k % 10 == 1) s.sweep = pi;
            if (k % 10 == 2) s.start = 0, s.sweep = 0;
            if (k % 10 == 3) s.centerX += 0.5; // a centre on a pixel's middle
            WorkBuffer fast(w, h), reference(w, h);
            paintSector(fast.view(), s, 0xFFFFFFFFu, kUnusedByte);
            paintSectorReference(reference.view(), s, 0xFFFFFFFFu, kUnusedByte);
            ASSERT_EQ(fast.pixels, reference.pixels) << w << "x" << h << " case " << k;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 240);
}

// The one-pass wipe gives the pixels of painting both masks and combining them as the Wipe
// effect did: dest = (dest AND outer mask) OR (scr AND inner mask).
TEST(Sector, OnePassWipeMatchesTheMasksCombined) {
    constexpr double pi = std::numbers::pi;
    constexpr std::uint32_t white = 0xFFFFFFFFu, black = kUnusedByte;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const auto& size : {std::pair{64, 48}, std::pair{33, 7}, std::pair{1, 1}}) {
        const int w = size.first, h = size.second; // named, so the lambda below can take them
        for (int k = 0; k < 40; ++k) {
            const auto sector = [&] {
                Sector s{w / 2.0, h / 2.0, unit(rng) * (w + h), unit(rng) * 4 * pi - 2 * pi, unit(rng) * 2.4 * pi};
                if (k % 8 == 0) s.sweep = 2 * pi;
                return s;
            };
            const Sector inner = sector(), outer = sector();
            const bool swap = k % 2 == 1; // the shrinking circle paints the masks the other way round
            const std::uint32_t c1 = swap ? white : black, c2 = swap ? black : white;
            WorkBuffer scr = noise(w, h, unsigned(k)), fused = noise(w, h, unsigned(k + 100));
            WorkBuffer masked = fused, tmp(w, h), tmp2(w, h);
            paintSectorReference(tmp.view(), inner, c2, c1);
            rasterAndInto(tmp2.view(), scr.view(), tmp.view());
            paintSectorReference(tmp.view(), outer, c1, c2);
            rasterAnd(masked.view(), tmp.view());
            rasterOr(masked.view(), tmp2.view());
            sectorWipe(fused.view(), scr.view(), inner, c2, c1, outer, c1, c2);
            ASSERT_EQ(fused.pixels, masked.pixels) << w << "x" << h << " case " << k;
        }
    }
}

TEST(Sector, QuartersAndDiscs) {
    // 10 x 10, centre (5, 5), radius 10: a quarter from angle 0 over pi / 2 is the top right.
    constexpr double pi = std::numbers::pi;
    WorkBuffer out(10, 10);
    paintSector(out.view(), Sector{5, 5, 10, 0, pi / 2}, 1u, 0u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(out.pixels[y * 10 + x], (x >= 5 && y < 5) ? 1u : 0u) << x << "," << y;
    // Clockwise from angle 0 over a quarter: the bottom right.
    paintSector(out.view(), Sector{5, 5, 10, -pi / 2, pi / 2}, 1u, 0u);
    EXPECT_EQ(out.pixels[7 * 10 + 7], 1u);
    EXPECT_EQ(out.pixels[2 * 10 + 7], 0u);
    // Three quarters counter-clockwise leave the bottom right quarter out.
    paintSector(out.view(), Sector{5, 5, 10, 0, 1.5 * pi}, 1u, 0u);
    EXPECT_EQ(out.pixels[7 * 10 + 7], 0u);
    EXPECT_EQ(out.pixels[7 * 10 + 2], 1u);
    EXPECT_EQ(out.pixels[2 * 10 + 2], 1u);
    // A disc of radius 2: the pixel centres within 2 of (5, 5).
    paintSector(out.view(), Sector{5, 5, 2}, 1u, 0u);
    int inside = 0;
    for (auto p : out.pixels)
        inside += int(p);
    EXPECT_EQ(inside, 12);
}

} // namespace
