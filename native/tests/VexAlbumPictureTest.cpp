/*
 * Exercises VexAlbumPicture's scaling, rotation, opacity blending, colour snapping, transparent
 * drawing and screen-depth query on in-memory WorkBuffers. Each test builds pictures with the
 * plain and noise helpers, calls one method on a fresh VexAlbumPicture and compares pixels with
 * values traced by hand or with a second call whose result is already known. Parameterised tables
 * pin exact boundaries: inclusive colour ranges, angle wrap-around at the int limits, and
 * thousandth-based opacity with truncation. The one piece of shared state, the screen bit count,
 * is set back to 32 at the end of its test so that later tests still see the default.
 */
#include "native/VexAlbumPicture.h"

#include "native/kernels/Blend.h"
#include "native/kernels/Rotate.h"
#include "native/tests/Pictures.h"

#include <climits>
#include <gtest/gtest.h>

using namespace pixwright;
using namespace pixwright::test;

namespace {

constexpr std::int32_t kMask = 0x00FF00FF; // magenta as 0x00BBGGRR

// Equal source and destination sizes copy pixels unchanged for every method value tried, including
// out-of-range ones. For example, source (1, 2) lands on destination (5, 6), so each destination
// pixel reads the source four columns left and four rows up, and everything outside the 4 x 3
// rectangle keeps its old pixel.
TEST(ScalePicture, EqualSizesCopyWhateverTheMethod) {
    for (int method : {0, 1, 2, -1, 7}) {
        WorkBuffer src = noise(8, 6, 1);
        WorkBuffer dst = plain(10, 10, px(0x123456));
        const WorkBuffer before = dst;
        VexAlbumPicture().ScalePicture(src.view(), 1, 2, 4, 3, dst.view(), 5, 6, 4, 3, 0xCC0020, method);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 5 && x < 9 && y >= 6 && y < 9;
                EXPECT_EQ(at(dst, x, y), inside ? at(src, x - 4, y - 4) : before.pixels[y * 10 + x])
                    << "method " << method << " at " << x << "," << y;
            }
    }
}

// With sizes that differ, only methods 0 and 1 are shown to draw; these other values leave the
// destination exactly as it was.
TEST(ScalePicture, OtherMethodsDrawNothing) {
    for (int method : {2, 3, -1}) {
        WorkBuffer src = noise(8, 6, 2);
        WorkBuffer dst = plain(10, 10, px(0x123456));
        VexAlbumPicture().ScalePicture(src.view(), 0, 0, 8, 6, dst.view(), 0, 0, 4, 3, 0, method);
        EXPECT_EQ(dst.pixels, plain(10, 10, px(0x123456)).pixels) << method;
    }
}

// Method 0 averages each block of source pixels and rounds to the nearest value, so 73.75 becomes
// 74 rather than 73.
TEST(ScalePicture, AreaAverageOfTwoByTwoBlocks) {
    WorkBuffer src(4, 2);
    const int values[8] = {0, 100, 10, 30, 200, 100, 255, 0};
    for (int k = 0; k < 8; ++k)
        src.pixels[k] = makePixel(values[k], values[k], values[k]);
    WorkBuffer dst = plain(2, 1, 0);
    VexAlbumPicture().ScalePicture(src.view(), 0, 0, 4, 2, dst.view(), 0, 0, 2, 1, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), makePixel(100, 100, 100)); // (0 + 100 + 200 + 100) / 4
    EXPECT_EQ(at(dst, 1, 0), makePixel(74, 74, 74));    // (10 + 30 + 255 + 0) / 4 = 73.75
}

// Method 1 steps through the source in thousandths. Destination x = 1 reads source 0 at fraction
// 500, giving (100 + 200) / 2 = 150. Destination x = 3 reads source 1 at fraction 500 with a black
// right neighbour past the edge, giving 200 / 2 = 100.
TEST(ScalePicture, BilinearFollowsTheSampler) {
    // 2 x 1 source to 4 x 1: x step 500; the last columns blend toward black.
    WorkBuffer src(2, 1);
    src.pixels = {makePixel(100, 100, 100), makePixel(200, 200, 200)};
    WorkBuffer dst = plain(4, 1, 0);
    VexAlbumPicture().ScalePicture(src.view(), 0, 0, 2, 1, dst.view(), 0, 0, 4, 1, 0, 1);
    // Row 0 of a 1-row source has no row below: the lower neighbours are black, fy = 0.
    EXPECT_EQ(at(dst, 0, 0), makePixel(100, 100, 100));
    EXPECT_EQ(at(dst, 1, 0), makePixel(150, 150, 150));
    EXPECT_EQ(at(dst, 2, 0), makePixel(200, 200, 200));
    EXPECT_EQ(at(dst, 3, 0), makePixel(100, 100, 100));
}

// Halving maps destination row 6, which is rectangle row 4, to source rows 2 * 4 - 10 = -2 and -1;
// both lie outside the bitmap, so the pixel averages to black. Row 7 maps to source rows 0 and 1,
// which are green. Row 1 lies above the rectangle and keeps its old pixel.
TEST(ScalePicture, ResultIsClippedAndOutsideTheSourceIsBlack) {
    // Source rectangle from -10 to 29 on both axes, halved into a 20 x 20 rectangle at (-5, 2).
    WorkBuffer src = plain(40, 40, px(0x00AA00));
    WorkBuffer dst = plain(10, 10, px(0x123456));
    VexAlbumPicture().ScalePicture(src.view(), -10, -10, 40, 40, dst.view(), -5, 2, 20, 20, 0, 0);
    for (int x : {0, 9}) {
        EXPECT_EQ(at(dst, x, 1), px(0x123456)); // above the rectangle
        EXPECT_EQ(at(dst, x, 6), px(0));        // source rows -2 and -1
        EXPECT_EQ(at(dst, x, 7), px(0x00AA00)); // source rows 0 and 1
    }
}

// The eight white columns add next to nothing to a 200-million-column average, so the result
// rounds to black. In the second call, destination (9, 3) maps to source column 9 * 8 / 1e9, which
// rounds down to column 0 and so is white.
TEST(ScalePicture, HugeRectanglesCostOnlyWhatTheyTouch) {
    WorkBuffer src = plain(8, 8, px(0xFFFFFF));
    WorkBuffer dst = plain(10, 4, px(0x123456));
    // Each result pixel covers 200 million source columns, almost all outside the bitmap.
    VexAlbumPicture().ScalePicture(src.view(), -1000000000, 0, 2000000000, 8, dst.view(), 0, 0, 10, 4, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), px(0));
    EXPECT_EQ(at(dst, 9, 3), px(0));
    // A result a billion pixels wide is computed only where the destination is.
    VexAlbumPicture().ScalePicture(src.view(), 0, 0, 8, 8, dst.view(), 0, 0, 1000000000, 1000000000, 0, 0);
    EXPECT_EQ(at(dst, 9, 3), px(0xFFFFFF));
}

// One row of the IgnoreColor table: the target colour, the per-channel distances, the pixel under
// test and whether it should become the target.
struct IgnoreCase {
    std::int32_t color;
    int dr, dg, db;
    std::int32_t pixel;
    bool snaps;
};

class IgnoreColorTable : public ::testing::TestWithParam<IgnoreCase> {};

// IgnoreColor turns every pixel whose channels each lie within the distance of the target into the
// target itself, and leaves all other pixels alone.
TEST_P(IgnoreColorTable, SnapsExactlyTheInclusiveRange) {
    const IgnoreCase c = GetParam();
    WorkBuffer pic = plain(11, 2, px(c.pixel)); // eight pixels at a time, then three one by one
    VexAlbumPicture().IgnoreColor(pic.view(), c.color, c.dr, c.dg, c.db);
    EXPECT_EQ(pic.pixels, plain(11, 2, px(c.snaps ? c.color : c.pixel)).pixels);
}

// Each channel's range is target plus or minus the distance, inclusive and held to 0..255. A
// negative distance, including INT_MIN, matches nothing instead of wrapping around, and INT_MAX
// covers every value without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, IgnoreColorTable,
    ::testing::Values(IgnoreCase{0x102030, 0, 0, 0, 0x102030, true},
                      IgnoreCase{0x102030, 0, 0, 0, 0x102031, false},
                      IgnoreCase{0x0000FA, 10, 0, 0, 0x0000F0, true},  // red 250 - 10
                      IgnoreCase{0x0000FA, 10, 0, 0, 0x0000EF, false}, // red 239
                      IgnoreCase{0x0000FA, 10, 0, 0, 0x0000FF, true},  // red 255: top of the range
                      IgnoreCase{0x000500, 0, 10, 0, 0x000000, true},  // green 5 - 10 holds at 0
                      IgnoreCase{0x000500, 0, 10, 0, 0x001000, false}, // green 16
                      IgnoreCase{0x800000, 0, 0, 3, 0x830000, true},   // blue 128 + 3
                      IgnoreCase{0x800000, 0, 0, 3, 0x840000, false},
                      IgnoreCase{0x808080, -1, 5, 5, 0x808080, false}, // a negative distance matches nothing
                      IgnoreCase{0x000080, INT_MIN, 255, 255, 0x123480, false},
                      IgnoreCase{0x000000, 255, INT_MIN, 255, 0xAA00BB, false},
                      IgnoreCase{0xFF0000, 255, 255, INT_MIN + 1, 0xFF3344, false},
                      IgnoreCase{0x808080, INT_MAX, INT_MAX, INT_MAX, 0xFFFFFF, true}));

struct AngleCase {
    int given, normal;
};

class AngleTable : public ::testing::TestWithParam<AngleCase> {};

// normalizeAngle reduces any int into 0..359 degrees. INT_MIN is -2147483648, which is -128 modulo
// 360, so it becomes 232. INT_MAX leaves 127.
TEST_P(AngleTable, NormalisesAsWholeTurns) {
    EXPECT_EQ(normalizeAngle(GetParam().given), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleTable,
                         ::testing::Values(AngleCase{-90, 270}, AngleCase{450, 90}, AngleCase{-1, 359},
                                           AngleCase{-360, 0}, AngleCase{360, 0}, AngleCase{-361, 359},
                                           AngleCase{719, 359}, AngleCase{37, 37}, AngleCase{INT_MIN, 232},
                                           AngleCase{INT_MAX, 127}));

// Rotates into a same-sized destination prefilled with a colour that appears nowhere else, so any
// pixel the call leaves untouched would show up in a comparison.
WorkBuffer rotated(WorkBuffer& src, int angle, int x0, int y0, int w, int h) {
    WorkBuffer dst = plain(src.width, src.height, px(0x010203));
    VexAlbumPicture().RotateImage(src.view(), dst.view(), angle, x0, y0, w, h, kMask);
    return dst;
}

// Angles one or more whole turns apart must produce identical output; 720 reduces to 0, which
// returns the source unchanged.
TEST(RotateImage, EquivalentAnglesGiveEqualPictures) {
    WorkBuffer src = noise(30, 20, 3);
    EXPECT_EQ(rotated(src, -90, 10, 5, 6, 4).pixels, rotated(src, 270, 10, 5, 6, 4).pixels);
    EXPECT_EQ(rotated(src, 450, 10, 5, 6, 4).pixels, rotated(src, 90, 10, 5, 6, 4).pixels);
    EXPECT_EQ(rotated(src, -323, 12, 3, 9, 7).pixels, rotated(src, 37, 12, 3, 9, 7).pixels);
    EXPECT_EQ(rotated(src, 720, 1, 1, 2, 2).pixels, src.pixels); // angle 0: the source unchanged
}

// The 5 x 3 block sits at x0 = 2, y0 = 0. After a quarter turn it covers x 0..2 and y 0..4, and
// every other pixel of the destination becomes the mask colour. The sample point is dx = 4, dy =
// 2, which lands on (0, 4).
TEST(RotateImage, QuarterTurnFillsTheTurnedRectangle) {
    const int W = 5, H = 3;
    WorkBuffer src = plain(12, 10, px(kMask));
    for (int dy = 0; dy < H; ++dy)
        for (int dx = 0; dx < W; ++dx)
            src.pixels[dy * 12 + (H - 1 + dx)] = makePixel(dx * 40, dy * 80, 7);
    WorkBuffer dst = rotated(src, 90, H - 1, 0, W, H);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(sameRgb(at(dst, x, y), px(kMask)), !(x < H && y < W)) << x << "," << y;
    // (x0 + dx, y0 + dy) lands on (x0 - dy, y0 + dx).
    EXPECT_EQ(at(dst, H - 1 - 2, 4), makePixel(4 * 40, 2 * 80, 7));
}

// Half and three-quarter turns move pixels as whole pixels, with no resampling. At 180 degrees (x0
// + dx, y0 + dy) lands on (x0 - dx, y0 - dy). At 270 degrees it lands on (x0 + dy, y0 - dx).
TEST(RotateImage, HalfAndThreeQuarterTurnsMovePixelsAsWholePixels) {
    WorkBuffer src = noise(12, 12, 4);
    WorkBuffer half = rotated(src, 180, 6, 6, 4, 3);
    WorkBuffer three = rotated(src, 270, 2, 6, 4, 3);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            EXPECT_EQ(at(half, 6 - dx, 6 - dy), at(src, 6 + dx, 6 + dy));
            EXPECT_EQ(at(three, 2 + dy, 6 - dx), at(src, 2 + dx, 6 + dy));
        }
}

// For an angle that is not a multiple of 90, the corners far from the turned 10 x 8 region still
// become the mask colour.
TEST(RotateImage, GeneralAngleKeepsMaskOutsideTheRegion) {
    WorkBuffer src = plain(40, 40, px(0x00C000));
    WorkBuffer dst = rotated(src, 30, 20, 5, 10, 8);
    EXPECT_EQ(at(dst, 0, 0), px(kMask));
    EXPECT_EQ(at(dst, 39, 39), px(kMask));
    EXPECT_EQ(at(dst, 22, 8), px(0x00C000)); // well inside the turned region
}

// Rotating a picture onto itself has to match rotating it into a separate buffer, so the source
// pixels must be read before any of them are overwritten.
TEST(RotateImage, SourceAndDestinationMayBeOnePicture) {
    WorkBuffer src = noise(30, 30, 5);
    WorkBuffer expected = rotated(src, 37, 15, 4, 10, 9);
    VexAlbumPicture().RotateImage(src.view(), src.view(), 37, 15, 4, 10, 9, kMask);
    EXPECT_EQ(src.pixels, expected.pixels);
}

// The result is computed at the source's size and copied from its top-left corner. Rows 20..24 of
// the taller 10 x 25 destination lie past the 30 x 20 result and keep their old colour.
TEST(RotateImage, ADestinationOfAnotherSizeTakesTheTopLeftOfTheResult) {
    WorkBuffer src = noise(30, 20, 7);
    WorkBuffer full = rotated(src, 37, 12, 3, 9, 7);
    WorkBuffer small = plain(10, 25, px(0x010203));
    VexAlbumPicture().RotateImage(src.view(), small.view(), 37, 12, 3, 9, 7, kMask);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(at(small, x, y), y < 20 ? at(full, x, y) : px(0x010203));
}

// Each case scales a picture onto itself and compares the outcome with scaling from an unchanged
// copy, so overlapping rectangles never read pixels that have already been written.
TEST(ScalePicture, SourceAndDestinationMayOverlapInOnePicture) {
    const auto check = [](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
        WorkBuffer pic = noise(40, 30, 8);
        WorkBuffer source = pic;
        WorkBuffer expected = pic;
        VexAlbumPicture().ScalePicture(source.view(), sx, sy, sw, sh, expected.view(), dx, dy, dw, dh, 0, 0);
        VexAlbumPicture().ScalePicture(pic.view(), sx, sy, sw, sh, pic.view(), dx, dy, dw, dh, 0, 0);
        EXPECT_EQ(pic.pixels, expected.pixels);
    };
    check(0, 0, 30, 20, 5, 4, 20, 15);  // shrinking onto itself
    check(3, 2, 30, 20, 0, 0, 30, 20);  // equal sizes, moving up and left
    check(0, 0, 30, 20, 2, 1, 30, 20);  // equal sizes, moving down and right
    check(10, 5, 10, 10, 0, 0, 40, 30); // enlarging over the source
}

// One row of the opacity table: the float opacity, the source and destination grey levels, and the
// expected grey level.
struct BlendCase {
    float alpha;
    int src, dst, expected;
};

class PercentTable : public ::testing::TestWithParam<BlendCase> {};

// The check reads the last pixel of the shared 4 x 3 area.
TEST_P(PercentTable, MixesByThousandths) {
    const BlendCase c = GetParam();
    WorkBuffer src = plain(4, 3, makePixel(c.src, c.src, c.src));
    WorkBuffer dst = plain(4, 3, makePixel(c.dst, c.dst, c.dst));
    VexAlbumPicture().AlphaProcessByPercent(dst.view(), src.view(), 7, 9, kMask, c.alpha);
    EXPECT_EQ(at(dst, 3, 2), makePixel(c.expected, c.expected, c.expected));
}

// The opacity becomes truncated thousandths: 0.5 is 500, so (0 * 500 + 3 * 500) / 1000 = 1.5,
// which truncates to 1. Values above 1 are held at the source, values below 0 at the destination,
// and NaN gives the destination.
INSTANTIATE_TEST_SUITE_P(Opacities, PercentTable,
                         ::testing::Values(BlendCase{1.0f, 200, 100, 200}, BlendCase{0.0f, 200, 100, 100},
                                           BlendCase{0.5f, 200, 100, 150}, BlendCase{0.5f, 0, 3, 1},
                                           BlendCase{0.3333f, 255, 0, 84},  // trunc(333.3) = 333
                                           BlendCase{1.5f, 200, 100, 200},  // held at the source
                                           BlendCase{-0.5f, 200, 100, 100}, // held at the destination
                                           BlendCase{std::numeric_limits<float>::quiet_NaN(), 200, 100,
                                                     100}));

// A source pixel equal to the mask colour is written as the mask colour at every opacity instead
// of being blended.
TEST(AlphaProcessByPercent, MaskPixelsSurviveAnyOpacity) {
    for (float alpha : {0.0f, 0.5f, 1.0f}) {
        WorkBuffer src = plain(2, 1, px(kMask));
        src.pixels[1] = px(0x404040);
        WorkBuffer dst = plain(2, 1, px(0x202020));
        VexAlbumPicture().AlphaProcessByPercent(dst.view(), src.view(), 0, 0, kMask, alpha);
        EXPECT_EQ(at(dst, 0, 0), px(kMask)) << alpha;
    }
}

// Only the 2 x 2 area that the source covers is blended; the row and column beyond it stay black.
TEST(AlphaProcessByPercent, BlendsOnlyTheCoveredArea) {
    WorkBuffer src = plain(2, 2, px(0xFFFFFF));
    WorkBuffer dst = plain(3, 3, px(0));
    VexAlbumPicture().AlphaProcessByPercent(dst.view(), src.view(), 0, 0, kMask, 1.0f);
    EXPECT_EQ(at(dst, 1, 1), px(0xFFFFFF));
    EXPECT_EQ(at(dst, 2, 1), px(0));
    EXPECT_EQ(at(dst, 1, 2), px(0));
}

struct BorderCase {
    int border, src, dst, expected;
};

class BorderTable : public ::testing::TestWithParam<BorderCase> {};

// The border pixel's brightness sets the opacity. At 128 the opacity is 501 thousandths, so 200 *
// 501 + 100 * 499 = 150100, and 150100 / 1000 = 150.
TEST_P(BorderTable, OpacityIsTheBorderBrightness) {
    const BorderCase c = GetParam();
    WorkBuffer src = plain(3, 2, makePixel(c.src, c.src, c.src));
    WorkBuffer dst = plain(3, 2, makePixel(c.dst, c.dst, c.dst));
    WorkBuffer border = plain(3, 2, makePixel(c.border, c.border, c.border));
    VexAlbumPicture().AlphaProcessByBorderBitmap(dst.view(), src.view(), border.view(), 1, 1, kMask);
    EXPECT_EQ(at(dst, 2, 1), makePixel(c.expected, c.expected, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Borders, BorderTable,
                         ::testing::Values(BorderCase{0, 200, 100, 100}, BorderCase{255, 200, 100, 200},
                                           BorderCase{128, 200, 100, 150},
                                           BorderCase{128, 0, 2, 0})); // e = 501: 998 div 1000

// borderOpacity scales 0..255 to 0..1000 by truncation: 128 * 1000 / 255 = 501.96, which becomes
// 501.
TEST(AlphaProcessByBorderBitmap, MidGreyIsFiveHundredAndOne) {
    EXPECT_EQ(borderOpacity(makePixel(128, 128, 128)), 501);
    EXPECT_EQ(borderOpacity(makePixel(255, 255, 255)), 1000);
    EXPECT_EQ(borderOpacity(makePixel(0, 0, 0)), 0);
}

// As with the percent blend, mask-coloured source pixels come through unchanged whether the border
// is black, grey or white.
TEST(AlphaProcessByBorderBitmap, MaskPixelsSurviveAnyBorder) {
    WorkBuffer src = plain(3, 1, px(kMask));
    WorkBuffer dst = plain(3, 1, px(0x202020));
    WorkBuffer border(3, 1);
    border.pixels = {px(0), px(0x808080), px(0xFFFFFF)};
    VexAlbumPicture().AlphaProcessByBorderBitmap(dst.view(), src.view(), border.view(), 0, 0, kMask);
    EXPECT_EQ(dst.pixels, src.pixels);
}

// With a key colour this test takes to be absent from the noise, the bitmap is copied as a block
// with its top-left at (3, 2), and the columns on either side keep their old pixels.
TEST(DrawTransparentBitmap, WithoutMaskPixelsItIsAPlainCopy) {
    WorkBuffer bmp = noise(4, 3, 6);
    WorkBuffer dst = plain(10, 8, px(0x111111));
    VexAlbumPicture().DrawTransparentBitmap(dst.view(), bmp.view(), 0x00FFFFFE, 3, 2, 1, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(dst, x + 3, y + 2), at(bmp, x, y));
    EXPECT_EQ(at(dst, 2, 2), px(0x111111));
    EXPECT_EQ(at(dst, 7, 2), px(0x111111));
}

// At (-1, -1), destination (0, 0) reads bitmap (1, 1), which holds the mask colour, so the surface
// pixel stays. Destination (1, 0) reads (2, 1), which matches on its three channels alone.
// Destination (2, 0) and (2, 2) read plain green pixels.
TEST(DrawTransparentBitmap, MaskPixelsShowTheSurfaceAndEdgesClip) {
    WorkBuffer bmp = plain(4, 4, px(0x00AA00));
    bmp.pixels[5] = px(kMask);            // (1, 1)
    bmp.pixels[6] = px(kMask) & 0xFFFFFF; // (2, 1): the unused byte plays no part
    WorkBuffer dst = plain(3, 3, px(0x111111));
    VexAlbumPicture().DrawTransparentBitmap(dst.view(), bmp.view(), kMask, -1, -1, 0, 0);
    EXPECT_EQ(at(dst, 0, 0), px(0x111111));
    EXPECT_EQ(at(dst, 1, 0), px(0x111111));
    EXPECT_EQ(at(dst, 2, 0), px(0x00AA00));
    EXPECT_EQ(at(dst, 2, 2), px(0x00AA00));
}

// Drawing a picture onto itself behaves as if the old pixels were copied first. At x = 1 the
// result is 1, 1, 2, 3, not a smear of 1s, and at x = -1 it is 2, 3, 4, with the last pixel left
// as it was.
TEST(DrawTransparentBitmap, OntoItselfAtAnOffsetReadsTheOldPixels) {
    const struct {
        int x, y;
        std::vector<std::uint32_t> after;
    } cases[] = {
        {1, 0, {px(1), px(1), px(2), px(3)}},
        {-1, 0, {px(2), px(3), px(4), px(4)}},
        {0, 0, {px(1), px(2), px(3), px(4)}},
    };
    for (const auto& c : cases) {
        WorkBuffer pic(4, 1);
        pic.pixels = {px(1), px(2), px(3), px(4)};
        VexAlbumPicture().DrawTransparentBitmap(pic.view(), pic.view(), kMask, c.x, c.y, 0, 0);
        EXPECT_EQ(pic.pixels, c.after) << c.x;
    }
    // Rows too: a picture drawn one row down onto itself shifts every row by one.
    WorkBuffer column(1, 3);
    column.pixels = {px(7), px(8), px(9)};
    VexAlbumPicture().DrawTransparentBitmap(column.view(), column.view(), kMask, 0, 1, 0, 0);
    EXPECT_EQ(column.pixels, (std::vector<std::uint32_t>{px(7), px(7), px(8)}));
}

// setScreenBitsCount is static, so its value is shared by every VexAlbumPicture. The reset to 32
// keeps later tests on the default.
TEST(TestDCBitscount, ReportsWhatTheDisplayLayerSaid) {
    int bits = 0;
    VexAlbumPicture().TestDCBitscount(bits);
    EXPECT_EQ(bits, 32);
    VexAlbumPicture::setScreenBitsCount(16);
    VexAlbumPicture().TestDCBitscount(bits);
    EXPECT_EQ(bits, 16);
    VexAlbumPicture::setScreenBitsCount(32);
}

// A default ConstPixelView and a view whose stride is shorter than its row are both rejected, so
// each call returns without touching the destination.
TEST(VexAlbumPicture, UnusableViewsAreIgnored) {
    WorkBuffer dst = plain(4, 4, px(0x111111));
    const ConstPixelView none;
    const PixelView narrow{dst.view().bits, 4, 4, 8}; // stride shorter than a row
    VexAlbumPicture v;
    v.ScalePicture(none, 0, 0, 2, 2, dst.view(), 0, 0, 4, 4, 0, 0);
    v.RotateImage(none, dst.view(), 30, 0, 0, 2, 2, kMask);
    v.AlphaProcessByPercent(dst.view(), none, 0, 0, kMask, 0.5f);
    v.IgnoreColor(narrow, 0x111111, 255, 255, 255);
    EXPECT_EQ(dst.pixels, plain(4, 4, px(0x111111)).pixels);
}

} // namespace
