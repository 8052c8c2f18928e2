// Scaling, fitting, centring, tiling and background pictures.
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"
#include "util/QuoralisError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case pairs an input with the integer roundHalfEven must give. The cases include ties of
// both signs, a value just above a tie, a value far past int range that is expected to give
// INT_MAX, and NaN, which is expected to give 0.
struct RoundCase {
    double value;
    int expected;
};

class RoundingTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(GetParam().value), GetParam().expected);
}

// Worked: 2.5 and -2.5 go to the even 2 and -2, 3.5 goes up to 4, and 2.51 is no tie, so it rounds
// up to 3.
INSTANTIATE_TEST_SUITE_P(Values, RoundingTest,
                         ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2},
                                           RoundCase{100.5, 100}, RoundCase{50.5, 50}, RoundCase{2.51, 3},
                                           RoundCase{1e12, INT_MAX}, RoundCase{std::nan(""), 0}));

// Picture size written to the file, the float limits passed to the fitting call, and the size the
// fitted picture must have.
struct FitCase {
    int width, height;
    float limitWidth, limitHeight;
    QSize expected;
};

class FittingTest : public ::testing::TestWithParam<FitCase> {};

// The picture is saved to disk and read back through the file-based call. The centre pixel must
// still be green after fitting.
TEST_P(FittingTest, KeepsProportionsAndNeverEnlarges) {
    const FitCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(solidPicture(c.width, c.height, kGreen).save(path));
    clsDC dc;
    const QImage fitted =
        dc.getFixed_Length_Ratio_Width_PictureFromPicFile(path, c.limitWidth, c.limitHeight);
    EXPECT_EQ(fitted.size(), c.expected);
    EXPECT_EQ(colorAt(fitted, fitted.width() / 2, fitted.height() / 2), kGreen);
}

// Worked: 400x300 within 200x200 scales by 0.5 to 200x150. Within 800x800 it stays 400x300,
// because the picture is never enlarged. 300x400 becomes 150x200.
INSTANTIATE_TEST_SUITE_P(Sizes, FittingTest,
                         ::testing::Values(FitCase{400, 300, 200, 200, {200, 150}},
                                           FitCase{400, 300, 800, 800, {400, 300}},
                                           FitCase{300, 400, 200, 200, {150, 200}},
                                           // 0.75 x 147 = 110.25; 114 / 147 > 0.75, so the width decides
                                           FitCase{4000, 3000, 147, 114, {147, 110}}));

TEST(ScalingTest, MissingFileGivesNoPictureAndKeepsTheOutputs) {
    clsDC dc;
    // The outputs start at values no picture could report, so the test can see that a failed read
    // leaves them unwritten.
    float w = -7, h = -8;
    EXPECT_TRUE(dc.getScalePictureFromPicFile(QStringLiteral("/nonexistent/x.jpg"), 10, 10, &w, &h).isNull());
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -8);
    EXPECT_TRUE(dc.getFixed_Length_Ratio_Width_PictureFromPicFile(QStringLiteral("/nonexistent/x.jpg"), 9, 9)
                    .isNull());
}

TEST(ScalingTest, ExactScalingIgnoresProportionsAndReportsTheOriginSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Photo.BMP"));
    ASSERT_TRUE(solidPicture(400, 300, kBlue).save(path));
    clsDC dc;
    dc.setScaleMethod(5);
    float w = 0, h = 0;
    // Album files name pictures without regard to case.
    const QImage scaled =
        dc.getScalePictureFromPicFile(dir.filePath(QStringLiteral("photo.bmp")), 30.5f, 99, &w, &h);
    // A width of 30.5 gives 30 columns. The height 99 is kept even though 400x300 would call for
    // about 23 rows, and w and h still report the 400x300 file size.
    EXPECT_EQ(scaled.size(), QSize(30, 99));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    // setScaleMethod(5) was called before scaling, yet the test expects ScaleMethod() to read 0
    // here.
    EXPECT_EQ(dc.ScaleMethod(), 0);
    EXPECT_EQ(countOfColor(scaled, kBlue), 30 * 99);
}

TEST(ScalingTest, ScalingNoPictureGivesNoPicture) {
    clsDC dc;
    int w = 3;
    // A null picture in gives a null picture out, and the output width keeps its starting value 3.
    EXPECT_TRUE(dc.GetScalePictureFromObj(QImage(), 10, 10, &w).isNull());
    EXPECT_EQ(w, 3);
}

// Each case holds a source size and the rectangle its red pixels must cover in a 500x400 black
// picture. The source is painted into a 400x300 box at (10, 20).
struct MatrixCase {
    QSize source;
    QRect painted;
};

class MatrixTest : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixTest, CentresWithoutEnlarging) {
    const MatrixCase& c = GetParam();
    QImage dest = solidPicture(500, 400, kBlack);
    clsDC dc;
    dc.paintPictureInMatrix(solidPicture(c.source.width(), c.source.height(), kRed), dest, c.source.width(),
                            c.source.height(), 10, 20, 400, 300);
    EXPECT_EQ(boundsOfColor(dest, kRed), c.painted);
}

// Worked: 100x50 fits unscaled and is centred at 10 + (400 - 100) / 2 = 160 and 20 + (300 - 50) /
// 2 = 145. 800x300 shrinks by 0.5 to 400x150 and sits at y = 20 + 75 = 95.
INSTANTIATE_TEST_SUITE_P(Sources, MatrixTest,
                         ::testing::Values(MatrixCase{{100, 50}, {160, 145, 100, 50}},
                                           MatrixCase{{800, 300}, {10, 95, 400, 150}},
                                           // (400 - 399) / 2 = 0.5 rounds to 0, (300 - 1) / 2 = 149.5 to 150
                                           MatrixCase{{399, 1}, {10, 170, 399, 1}}));

// A zero box width must raise QuoralisError number 11 from source clsDC rather than paint. A zero
// tile width in DrawTile must throw as well.
TEST(PlacementTest, ZeroSizesAreDivisionsByZero) {
    clsDC dc;
    QImage dest = solidPicture(10, 10, kBlack);
    const QImage src = solidPicture(5, 5, kRed);
    try {
        dc.paintPictureInMatrix(src, dest, 5, 5, 0, 0, 0, 10);
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_EQ(e.source(), QStringLiteral("clsDC"));
    }
    EXPECT_THROW(dc.DrawTile(dest, 10, 10, src, 0, 5), QuoralisError);
}

TEST(PlacementTest, TilesWhenEitherDirectionIsLargeEnough) {
    // A 100 x 100 tile with a marker at its top-left corner onto 250 x 80: the height alone
    // does not stop tiling, so three columns in one row are drawn and clipped.
    QImage tile = solidPicture(100, 100, kGreen);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    QImage dest = solidPicture(250, 80, kBlack);
    clsDC dc;
    dc.DrawTile(dest, 250, 80, tile, 100, 100);
    // Exactly three markers, at x 0, 100 and 200, and no black left. So the third column is
    // clipped at 250, and the 80-row height cuts every tile.
    EXPECT_EQ(countOfColor(dest, kRed), 3);
    for (int x : {0, 100, 200})
        EXPECT_EQ(colorAt(dest, x, 0), kRed) << x;
    EXPECT_EQ(countOfColor(dest, kBlack), 0);
}

// The bottom half of the tile is made blue, so a tiled or cropped copy would differ from the 80x80
// stretch the test compares against.
TEST(PlacementTest, StretchesWhenTheSourceIsLargerBothWays) {
    QImage tile = solidPicture(100, 100, kGreen);
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            tile.setPixel(x, y, qRgb(0, 0, 255));
    QImage dest = solidPicture(80, 80, kBlack);
    clsDC dc;
    dc.DrawTile(dest, 80, 80, tile, 100, 100);
    EXPECT_TRUE(samePixels(dest, dc.GetScalePictureFromObj(tile, 80, 80)));
}

// Style name, whether a 40x20 red picture is given, its opacity, and where red must appear on the
// 100x60 canvas drawn over blue.
struct BackCase {
    const char* style;
    bool withPicture;
    float alpha;
    QRect pictureArea; // where the picture's colour lands; empty for a plain canvas
};

class BackPictureTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackPictureTest, DrawsByStyle) {
    const BackCase& c = GetParam();
    clsDC dc;
    const QImage back = c.withPicture ? solidPicture(40, 20, kRed) : QImage();
    const QImage result = dc.GetDrawBackPicture(back, 100, 60, kBlue, QString::fromLatin1(c.style), c.alpha);
    ASSERT_EQ(result.size(), QSize(100, 60));
    EXPECT_EQ(boundsOfColor(result, kRed), c.pictureArea);
    // Every pixel must be pure blue or pure red, so none of these cases may leave a mixed colour.
    EXPECT_EQ(countOfColor(result, kBlue) + countOfColor(result, kRed), 100 * 60);
    EXPECT_TRUE(allOpaque(result));
}

// Worked: "center" puts 40x20 at ((100 - 40) / 2, (60 - 20) / 2) = (30, 20). Style names match in
// any case. An empty style, "fill", and opacity 0 all leave only the blue back colour.
INSTANTIATE_TEST_SUITE_P(Styles, BackPictureTest,
                         ::testing::Values(BackCase{"TILE", false, 1, {}},
                                           BackCase{"center", false, 0.5f, {}},
                                           BackCase{"center", true, 1, {30, 20, 40, 20}},
                                           BackCase{"Tile", true, 1, {0, 0, 100, 60}},
                                           BackCase{"STRETCH", true, 1, {0, 0, 100, 60}},
                                           BackCase{"", true, 1, {}}, BackCase{"fill", true, 1, {}},
                                           BackCase{"STRETCH", true, 0, {}}));

TEST(BackPictureTest, BlendsThePictureOverTheColour) {
    clsDC dc;
    // 0.5 of red 200 over the blue back colour: (500 * 200 + 500 * 0) / 1000 = 100 red, 127 blue.
    const QImage result = dc.GetDrawBackPicture(solidPicture(10, 10, 0x0000C8), 10, 10, 0xFE0000,
                                                QStringLiteral("STRETCH"), 0.5f);
    EXPECT_EQ(colorAt(result, 5, 5), 0x7F0064);
}

TEST(ComposedPictureTest, ScalesTheBeforePictureIntoTheRectangle) {
    clsDC dc;
    const QImage back = solidPicture(50, 50, kBlack);
    // The 7x3 source is stretched to the whole 20x10 rectangle at (5, 6), ignoring proportions.
    const QImage result = dc.getDrawScaleInMatrixPicture(back, solidPicture(7, 3, kRed), 5, 6, 20, 10);
    EXPECT_EQ(boundsOfColor(result, kRed), QRect(5, 6, 20, 10));
    EXPECT_EQ(countOfColor(back, kBlack), 50 * 50) << "the received picture never changes";
}

} // namespace
