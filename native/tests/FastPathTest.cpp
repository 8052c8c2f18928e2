/*
 * Checks that the fast kernels for area scaling, rotation, percent and border blending, colour
 * snapping and transparent drawing agree with their plain reference loops. Rotation, blends and
 * mask kernels must match pixel for pixel, while area scaling may differ by at most one step per
 * channel. Each test starts the fast and reference runs from copies of the same picture and
 * compares the results.
 */
#include "native/kernels/Blend.h"
#include "native/kernels/Mask.h"
#include "native/kernels/Rotate.h"
#include "native/kernels/Scale.h"
#include "native/tests/Pictures.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The vectorised and hoisted kernels against the plain loops that state the arithmetic.

using namespace pixwright;
using namespace pixwright::test;

namespace {

// The largest absolute difference in any of the low three bytes of matching pixels; the top byte
// is skipped. Channels 0x0A and 0x0C give 2. It walks a's pixels, so b needs at least as many.
int largestChannelGap(const WorkBuffer& a, const WorkBuffer& b) {
    int gap = 0;
    for (std::size_t k = 0; k < a.pixels.size(); ++k)
        for (int shift : {0, 8, 16})
            gap = std::max(gap,
                           std::abs(int((a.pixels[k] >> shift) & 0xFF) - int((b.pixels[k] >> shift) & 0xFF)));
    return gap;
}

// The window (winX, winY, winW, winH) is the part of the destW x destH result that is computed,
// and winW x winH sizes both output buffers.
struct AreaCase {
    int srcW, srcH;     // bitmap
    int rx, ry, rw, rh; // source rectangle
    int destW, destH;   // result size
    int winX, winY, winW, winH;
};

class AreaScaleTable : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaScaleTable, StaysWithinOneStepOfTheExactAverage) {
    const AreaCase c = GetParam();
    WorkBuffer src = noise(c.srcW, c.srcH, 11);
    WorkBuffer fast(c.winW, c.winH), exact(c.winW, c.winH);
    const SourceRect rect{ConstPixelView(src.view()), c.rx, c.ry, c.rw, c.rh};
    scaleArea(rect, c.destW, c.destH, c.winX, c.winY, fast.view());
    scaleAreaReference(rect, c.destW, c.destH, c.winX, c.winY, exact.view());
    EXPECT_LE(largestChannelGap(fast, exact), 1);
    // Every scaled pixel must come out with its top byte set, whatever the source held there.
    for (std::uint32_t p : fast.pixels)
        ASSERT_EQ(p >> 24, 0xFFu);

    // A plain colour stays exactly that colour.
    WorkBuffer flat = plain(c.srcW, c.srcH, makePixel(201, 7, 99));
    // This rectangle is exactly the bitmap, so no black from outside enters the averages. The
    // tables with negative rx or ry do let black in, which is why this check uses its own
    // rectangle.
    const SourceRect inside{ConstPixelView(flat.view()), 0, 0, c.srcW, c.srcH};
    scaleArea(inside, c.destW, c.destH, c.winX, c.winY, fast.view());
    EXPECT_EQ(fast.pixels, plain(c.winW, c.winH, makePixel(201, 7, 99)).pixels);
}

// The cases include a strong shrink (3000 x 9 to 3 x 2), a strong enlargement (5 x 4 to 900 x
// 700), rectangles starting at negative coordinates, and windows offset inside the result, such as
// 90 x 60 at (37, 101) of 480 x 270.
INSTANTIATE_TEST_SUITE_P(Sizes, AreaScaleTable,
                         ::testing::Values(AreaCase{400, 300, 0, 0, 400, 300, 102, 77, 0, 0, 102, 77},
                                           AreaCase{97, 61, 0, 0, 97, 61, 200, 130, 0, 0, 200, 130},
                                           AreaCase{50, 40, 0, 0, 50, 40, 120, 17, 0, 0, 120, 17},
                                           AreaCase{300, 2, 0, 0, 300, 2, 7, 1, 0, 0, 7, 1},
                                           AreaCase{64, 48, 10, 5, 33, 21, 20, 40, 3, 7, 12, 30},
                                           AreaCase{30, 30, -7, -3, 40, 41, 25, 19, 0, 0, 25, 19},
                                           AreaCase{3000, 9, 0, 0, 3000, 9, 3, 2, 0, 0, 3, 2},
                                           AreaCase{5, 4, 0, 0, 5, 4, 900, 700, 0, 0, 900, 700},
                                           // Enlarging: a full-screen slide, a window of one, a
                                           // rectangle reaching past the bitmap, a tall narrow one.
                                           AreaCase{256, 192, 0, 0, 256, 192, 480, 270, 0, 0, 480, 270},
                                           AreaCase{256, 192, 0, 0, 256, 192, 480, 270, 37, 101, 90, 60},
                                           AreaCase{40, 30, -5, 6, 50, 30, 91, 77, 0, 0, 91, 77},
                                           AreaCase{300, 20, 0, 0, 300, 20, 120, 61, 0, 0, 120, 61}));

// Multiples of 90 degrees are skipped. The region's corner moves with the angle: at 45 degrees x0
// = 20 + 11 = 31 and y0 = 10 + 6 = 16.
TEST(Rotate, HoistedMappingGivesTheVeryPixelsOfThePolarOne) {
    WorkBuffer src = noise(61, 47, 12);
    for (int angle = 1; angle < 360; ++angle) {
        if (angle % 90 == 0) continue;
        WorkBuffer fast(61, 47), exact(61, 47);
        const int x0 = 20 + angle % 17, y0 = 10 + angle % 13;
        rotate(src.view(), fast.view(), angle, x0, y0, 23, 17, px(0xFF00FF));
        rotateReference(src.view(), exact.view(), angle, x0, y0, 23, 17, px(0xFF00FF));
        ASSERT_EQ(fast.pixels, exact.pixels) << "angle " << angle;
    }
}

TEST(Rotate, HoistedMappingMatchesOnALargePicture) {
    WorkBuffer src = noise(900, 700, 13);
    for (int angle : {37, 145, 199, 301}) {
        WorkBuffer fast(900, 700), exact(900, 700);
        rotate(src.view(), fast.view(), angle, 450, 200, 400, 300, px(0));
        rotateReference(src.view(), exact.view(), angle, 450, 200, 400, 300, px(0));
        ASSERT_EQ(fast.pixels, exact.pixels) << "angle " << angle;
    }
}

TEST(Blend, PercentMatchesForEveryChannelPair) {
    // Every (source, destination) byte pair once, in all three channels.
    WorkBuffer src(256, 256), base(256, 256);
    // Row s holds the source byte and column d the destination byte. Each channel's value is a
    // one-to-one function of s or d, so all 65,536 pairs occur in all three channels.
    for (int s = 0; s < 256; ++s)
        for (int d = 0; d < 256; ++d) {
            src.pixels[s * 256 + d] = makePixel(s, 255 - s, s ^ 0x55);
            base.pixels[s * 256 + d] = makePixel(d, d ^ 0xAA, 255 - d);
        }
    // The opacity goes 0, 7, …, 994 in steps of 7, then takes every value 995 to 1000, so the top
    // end is covered densely.
    for (int opacity = 0; opacity <= 1000; opacity += opacity < 990 ? 7 : 1) {
        WorkBuffer fast = base, exact = base;
        blendPercent(fast.view(), src.view(), px(0x00FF00), opacity);
        blendPercentReference(exact.view(), src.view(), px(0x00FF00), opacity);
        ASSERT_EQ(fast.pixels, exact.pixels) << opacity;
    }
}

// blendPercentOver must equal blendPercent into a copy of base followed by drawTransparent of that
// copy with the mask colour.
TEST(Blend, OverIsABlendIntoACopyDrawnBackTransparent) {
    WorkBuffer src = noise(300, 40, 21), base = noise(300, 40, 22);
    const std::uint32_t mask = makePixel(128, 128, 128);
    // A source pixel equal to the mask leaves base unchanged at every opacity.
    src.pixels[5] = mask;
    // A blend that comes out as the mask colour.
    src.pixels[9] = makePixel(100, 100, 100);
    // At opacity 500, 100 and 156 blend to 128 in each channel, which is exactly the mask, so the
    // pixel keeps its base value.
    base.pixels[9] = makePixel(156, 156, 156);
    for (int opacity : {0, 250, 500, 999, 1000}) {
        WorkBuffer fast = base, exact = base, copy = base, twoSteps = base;
        blendPercentOver(fast.view(), src.view(), mask, opacity);
        blendPercentOverReference(exact.view(), src.view(), mask, opacity);
        blendPercent(copy.view(), src.view(), mask, opacity);
        drawTransparent(twoSteps.view(), copy.view(), mask, 0, 0);
        ASSERT_EQ(fast.pixels, exact.pixels) << opacity;
        ASSERT_EQ(fast.pixels, twoSteps.pixels) << opacity;
        EXPECT_EQ(fast.pixels[5], base.pixels[5]);
    }
    WorkBuffer half = base;
    blendPercentOver(half.view(), src.view(), mask, 500);
    EXPECT_EQ(half.pixels[9], base.pixels[9]) << "a blend equal to the mask colour shows what was there";
}

TEST(Blend, BorderMatchesForEveryBrightness) {
    WorkBuffer src = noise(766, 40, 14, 64), base = noise(766, 40, 15);
    WorkBuffer border(766, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 766; ++x) {
            // The channels fill one after another, so their sum is x. For example, x = 300 gives
            // 255, 45 and 0, and the columns cover every sum from 0 to 765.
            const int r = std::min(x, 255), g = std::min(std::max(x - 255, 0), 255), b = std::max(x - 510, 0);
            border.pixels[y * 766 + x] = makePixel(b, g, r); // brightness sum x
        }
    WorkBuffer fast = base, exact = base;
    blendBorder(fast.view(), src.view(), border.view(), src.pixels[3]);
    blendBorderReference(exact.view(), src.view(), border.view(), src.pixels[3]);
    EXPECT_EQ(fast.pixels, exact.pixels);
    // This guards against both kernels doing nothing and still matching.
    EXPECT_NE(fast.pixels, base.pixels);
}

TEST(Mask, SnapAndTransparentDrawMatch) {
    const WorkBuffer pic = noise(123, 45, 16, 40);
    for (int d : {0, 3, 40, 200}) {
        // The ranges widen with d around pixel 7's colour, with d = 0 as the narrowest.
        const ColorRange range = rangeAround(pic.pixels[7], d, d / 2, d * 2);
        WorkBuffer fast = pic, exact = pic;
        snapColor(fast.view(), range, pic.pixels[7]);
        snapColorReference(exact.view(), range, pic.pixels[7]);
        ASSERT_EQ(fast.pixels, exact.pixels) << d;
    }
    WorkBuffer bmp = noise(50, 30, 17, 5);
    // The four offsets clip the 50 x 30 bitmap on the left (-13), at the top (-25), and past the
    // right edge of the 123-wide picture (100 + 50).
    for (auto [x, y] : {std::pair{0, 0}, {-13, 7}, {100, 20}, {90, -25}}) {
        WorkBuffer fast = pic, exact = pic;
        drawTransparent(fast.view(), bmp.view(), bmp.pixels[0], x, y);
        drawTransparentReference(exact.view(), bmp.view(), bmp.pixels[0], x, y);
        ASSERT_EQ(fast.pixels, exact.pixels) << x << "," << y;
    }
}

} // namespace
