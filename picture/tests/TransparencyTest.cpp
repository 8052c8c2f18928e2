// Mask colours, snapping and the two alpha blends.
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// With zero distance in all three channels, the very same picture is returned. The equal cacheKey
// shows it shares the source's data.
TEST(SnappingTest, NoDistanceReturnsTheVeryPicture) {
    const QImage source = solidPicture(4, 4, 0x101010);
    const QImage same = clsDC().getIgnoreColorPicture(source, kWhite, 0, 0, 0);
    EXPECT_EQ(same.cacheKey(), source.cacheKey());
}

TEST(SnappingTest, SnapsACopyAndLeavesTheSourceAlone) {
    const QImage source = solidPicture(4, 4, 0xF0F0F0);
    // Each channel of 0xF0F0F0 is 15 below white, so with distance 15 all 16 pixels snap to white.
    // The source keeps its own 16 pixels.
    const QImage snapped = clsDC().getIgnoreColorPicture(source, kWhite, 15, 15, 15);
    EXPECT_EQ(countOfColor(snapped, kWhite), 16);
    EXPECT_EQ(countOfColor(source, 0xF0F0F0), 16);
}

// Overlay colour, the per-channel snapping distance, and whether the overlay must turn transparent
// over the blue back.
struct ToleranceCase {
    std::int32_t overlayColor;
    std::int32_t tolerance;
    bool transparent;
};

class TransparentDrawTest : public ::testing::TestWithParam<ToleranceCase> {};

// The 5x5 overlay sits at (3, 4), so the probe at (5, 6) lies inside it. A visible overlay leaves
// 400 - 25 blue pixels.
TEST_P(TransparentDrawTest, MaskColourAfterSnappingLetsTheBackShow) {
    const ToleranceCase& c = GetParam();
    const QImage back = solidPicture(20, 20, kBlue);
    const QImage result =
        clsDC().getTransparentPicture(back, solidPicture(5, 5, c.overlayColor), kWhite, c.tolerance, 3, 4);
    EXPECT_EQ(colorAt(result, 5, 6), c.transparent ? kBlue : c.overlayColor);
    EXPECT_EQ(countOfColor(result, kBlue), c.transparent ? 400 : 400 - 25);
    EXPECT_TRUE(allOpaque(result));
}

// Worked in 0xBBGGRR: 0xEFEFEF and 0xFFEFFF are at most 16 from 255 in every channel, so they snap
// to white and vanish. 0xEEFFFF is 17 off in blue and stays, and 0xFEFFFF with no distance is not
// the mask colour.
INSTANTIATE_TEST_SUITE_P(Tolerances, TransparentDrawTest,
                         ::testing::Values(ToleranceCase{kWhite, 0, true}, ToleranceCase{0xFEFFFF, 0, false},
                                           ToleranceCase{0xEFEFEF, 16, true},
                                           ToleranceCase{0xFFEFFF, 16, true},
                                           ToleranceCase{0xEEFFFF, 16, false},
                                           ToleranceCase{kRed, 16, false}));

TEST(TransparentDrawTest, WithoutTheMaskColourIsAPlainCopyAtThePosition) {
    const QImage result = clsDC().getTransparentPicture(solidPicture(20, 20, kBlue), solidPicture(5, 6, kRed),
                                                        kWhite, 0, 12, 16);
    // The 5x6 red picture placed at (12, 16) in 20x20 keeps only rows 16 to 19.
    EXPECT_EQ(boundsOfColor(result, kRed), QRect(12, 16, 5, 4)) << "clipped at the bottom edge";
}

// Opacity of the before picture, and the colour expected where it is not the mask colour.
struct AlphaCase {
    float alpha;
    std::int32_t expected; // of a before pixel 200 red over a back pixel 100 red
};

class SinglePercentTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(SinglePercentTest, BlendsOutsideTheMaskColour) {
    QImage before = solidPicture(3, 1, 0x0000C8);
    before.setPixel(2, 0, qRgb(255, 0, 255)); // the mask colour
    const QImage result = clsDC().GetAlphaPictureBySinglePercent(solidPicture(3, 1, 0x000064), before,
                                                                 GetParam().alpha, 0, 0, kMagenta);
    EXPECT_EQ(colorAt(result, 0, 0), GetParam().expected);
    EXPECT_EQ(colorAt(result, 2, 0), kMagenta) << "mask pixels stay the mask colour";
    EXPECT_TRUE(allOpaque(result));
}

// Worked: at 0.25, 0.25 x 200 + 0.75 x 100 = 125 = 0x7D. At 0.5 the result is 150 = 0x96.
INSTANTIATE_TEST_SUITE_P(Opacities, SinglePercentTest,
                         ::testing::Values(AlphaCase{1, 0x0000C8}, AlphaCase{0, 0x000064},
                                           AlphaCase{0.5f, 0x000096}, AlphaCase{0.25f, 0x00007D}));

struct BorderCase {
    std::int32_t border;
    std::int32_t expected; // of 200 red over 100 red
};

class BorderBlendTest : public ::testing::TestWithParam<BorderCase> {};

// The border's brightness sets the opacity. White gives the before red 200, black gives the back
// red 100, and the magenta mask pixel is never blended, so 63 of the 64 pixels match.
TEST_P(BorderBlendTest, BrightnessIsOpacity) {
    QImage before = solidPicture(8, 8, 0x0000C8);
    before.setPixel(7, 7, qRgb(255, 0, 255));
    // The border is smaller than the object and is stretched over all of it.
    const QImage result = clsDC().GetAlphaPictureByBorderBitmap(
        solidPicture(8, 8, 0x000064), before, solidPicture(2, 3, GetParam().border), 0, 0, kMagenta);
    EXPECT_EQ(countOfColor(result, GetParam().expected), 63);
    EXPECT_EQ(colorAt(result, 7, 7), kMagenta);
}

// Mid grey 128: e = 384 * 1000 / 765 = 501, so (501 * 200 + 499 * 100) / 1000 = 150.
INSTANTIATE_TEST_SUITE_P(Borders, BorderBlendTest,
                         ::testing::Values(BorderCase{kWhite, 0x0000C8}, BorderCase{kBlack, 0x000064},
                                           BorderCase{0x808080, 0x000096}));

} // namespace
