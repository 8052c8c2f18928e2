// Turning, mirroring, cutting, pasting and the point-in-quadrilateral test.
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"

#include <gtest/gtest.h>

namespace {

class NoTurnTest : public ::testing::TestWithParam<int> {};

// Whole turns return the source itself, which the test checks through the same cacheKey. They also
// set angle to 0 and leave all six size and offset outputs untouched.
TEST_P(NoTurnTest, WholeTurnsReturnTheSourceItselfAndLeaveTheOutputs) {
    const QImage source = solidPicture(10, 5, kRed);
    int angle = GetParam(), dx = 11, dy = 12, bw = 13, bh = 14, aw = 15, ah = 16;
    const QImage result = clsDC().getRotatePictureToAngle(source, angle, dx, dy, bw, bh, aw, ah, kWhite);
    EXPECT_EQ(result.cacheKey(), source.cacheKey());
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(std::vector<int>({dx, dy, bw, bh, aw, ah}), std::vector<int>({11, 12, 13, 14, 15, 16}));
}

INSTANTIATE_TEST_SUITE_P(Angles, NoTurnTest, ::testing::Values(0, 360, -360, 720));

// normalised is the angle brought into the range 0 to 359, after is the turned size, and delta is
// the (dx, dy) offset the call reports.
struct TurnCase {
    int angle;
    int normalised;
    QSize after;
    QPoint delta;
};

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, SizesAndDeltas) {
    const TurnCase& c = GetParam();
    int angle = c.angle, dx = 0, dy = 0, bw = 0, bh = 0, aw = 0, ah = 0;
    const QImage result =
        clsDC().getRotatePictureToAngle(solidPicture(100, 50, kRed), angle, dx, dy, bw, bh, aw, ah, kWhite);
    EXPECT_EQ(angle, c.normalised);
    // bw and bh report the size before turning.
    EXPECT_EQ(QSize(bw, bh), QSize(100, 50));
    EXPECT_EQ(QSize(aw, ah), c.after);
    EXPECT_EQ(result.size(), c.after);
    EXPECT_EQ(QPoint(dx, dy), c.delta);
    EXPECT_TRUE(allOpaque(result));
    // Right angles cover their box exactly; other angles leave mask-coloured corners.
    const bool right = c.normalised % 90 == 0;
    // A pure-red count only equals the whole area at right angles.
    EXPECT_EQ(countOfColor(result, kRed) == aw * ah, right);
    if (!right) {
        for (QPoint corner : {QPoint(0, 0), QPoint(aw - 1, 0), QPoint(0, ah - 1), QPoint(aw - 1, ah - 1)})
            EXPECT_EQ(colorAt(result, corner.x(), corner.y()), kWhite) << corner.x() << "," << corner.y();
    }
}

// Each offset is one less than a side, negated: 90 gives -(50 - 1) in x, and 180 gives -(100 - 1)
// and -(50 - 1). At 45 both sides are 100 cos 45 + 50 sin 45 = 150 x 0.7071, about 106.
INSTANTIATE_TEST_SUITE_P(
    Angles, TurnTest,
    ::testing::Values(TurnCase{90, 90, {50, 100}, {-49, 0}}, TurnCase{-270, 90, {50, 100}, {-49, 0}},
                      TurnCase{180, 180, {100, 50}, {-99, -49}}, TurnCase{270, 270, {50, 100}, {0, -99}},
                      TurnCase{-90, 270, {50, 100}, {0, -99}}, TurnCase{45, 45, {106, 106}, {-35, 0}}));

TEST(TurnTest, QuarterTurnMovesPixelsClockwise) {
    // A marker at the top-left corner of a 100 x 50 picture ends at the top-right corner.
    QImage source = solidPicture(100, 50, kGreen);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    // The blue marker at (99, 0) ends at the bottom of the right column, (49, 99).
    source.setPixel(99, 0, qRgb(0, 0, 255));
    int angle = 90, dx, dy, bw, bh, aw, ah;
    const QImage result = clsDC().getRotatePictureToAngle(source, angle, dx, dy, bw, bh, aw, ah, kWhite);
    EXPECT_EQ(colorAt(result, 49, 0), kRed);
    EXPECT_EQ(colorAt(result, 49, 99), kBlue);
}

struct PointCase {
    float angle;
    QPointF expected;
};

class PointTurnTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointTurnTest, TurnsAboutTheOrigin) {
    QPointF point(10, 0);
    // The point is changed in place, and positive angles turn from +x toward +y.
    clsDC().RotateOnePoint(QPointF(0, 0), point, GetParam().angle);
    EXPECT_NEAR(point.x(), GetParam().expected.x(), 1e-5);
    EXPECT_NEAR(point.y(), GetParam().expected.y(), 1e-5);
    // The result must be exactly representable as a float.
    EXPECT_EQ(point.x(), double(float(point.x()))) << "kept in single precision";
}

INSTANTIATE_TEST_SUITE_P(Angles, PointTurnTest,
                         ::testing::Values(PointCase{90, {0, 10}}, PointCase{180, {-10, 0}},
                                           PointCase{-90, {0, -10}}, PointCase{0, {10, 0}},
                                           // 10 cos 30 = 5 sqrt 3, 10 sin 30 = 5; 10 / sqrt 2 at 45.
                                           PointCase{30, {8.6602540, 5}},
                                           PointCase{45, {7.0710678, 7.0710678}},
                                           PointCase{-120, {-5, -8.6602540}}));

TEST(PointTurnTest, KeepsTheConstantsAsWritten) {
    // With 3.1415926 the half turn of (10, 0) about the origin misses -10 by about 5e-7 in y.
    QPointF point(10, 0);
    clsDC().RotateOnePoint(QPointF(0, 0), point, 180);
    // sin(3.1415926) = sin(pi - 5.358979e-8) = 5.358979e-8 to seven digits; times 10.
    EXPECT_NEAR(point.y(), 5.358979e-7, 1e-12);
}

TEST(MirrorTest, TwiceGivesTheSamePixels) {
    QImage source = solidPicture(7, 5, kGreen);
    source.setPixel(1, 2, qRgb(255, 0, 0));
    clsDC dc;
    // The horizontal mirror sends x to width - 1 - x, so 1 becomes 5; the vertical mirror sends
    // row 2 of 5 rows to 4 - 2 = 2, so the marker stays put.
    const QImage h = dc.getPictureOfHorizontalSymmetry(source);
    const QImage v = dc.getPictureOfVerticalSymmetry(source);
    EXPECT_EQ(colorAt(h, 5, 2), kRed);
    EXPECT_EQ(colorAt(v, 1, 2), kRed);
    EXPECT_EQ(colorAt(dc.getPictureOfVerticalSymmetry(solidPicture(1, 2, kBlack)), 0, 0), kBlack);
    EXPECT_TRUE(samePixels(dc.getPictureOfHorizontalSymmetry(h), source));
    EXPECT_TRUE(samePixels(dc.getPictureOfVerticalSymmetry(v), source));
}

TEST(CutPasteTest, CutThenPasteAtTheSamePlaceGivesTheSamePicture) {
    QImage main = solidPicture(30, 20, kGreen);
    main.setPixel(12, 7, qRgb(255, 0, 0));
    clsDC dc;
    // Cutting at (10, 5) moves pixel (12, 7) to (2, 2) in the cut.
    const QImage cut = dc.getCutPictureOfMainPicture(main, 10, 5, 8, 6);
    EXPECT_EQ(colorAt(cut, 2, 2), kRed);
    EXPECT_TRUE(samePixels(dc.getPicturePasteOntoMainPicture(cut, main, 10, 5), main));
}

struct PasteCase {
    QPoint at;
    QRect visible;
};

class PasteClipTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteClipTest, ClipsAtTheEdges) {
    const QImage result = clsDC().getPicturePasteOntoMainPicture(
        solidPicture(10, 10, kRed), solidPicture(30, 20, kGreen), GetParam().at.x(), GetParam().at.y());
    EXPECT_EQ(result.size(), QSize(30, 20));
    EXPECT_EQ(boundsOfColor(result, kRed), GetParam().visible);
}

// A 10 x 10 paste at (25, 15) leaves a 5 x 5 corner visible. At (-4, -6) columns 4 to 9 and rows 6
// to 9 show at the origin as 6 x 4. At x 30, or far to the left, nothing shows.
INSTANTIATE_TEST_SUITE_P(Places, PasteClipTest,
                         ::testing::Values(PasteCase{{25, 15}, {25, 15, 5, 5}},
                                           PasteCase{{-4, -6}, {0, 0, 6, 4}}, PasteCase{{30, 0}, {}},
                                           PasteCase{{-100000, 5}, {}}));

TEST(CutPasteTest, CutReachingOutsideIsBlackThere) {
    // Columns 8 and 9 lie inside the source but row -1 does not, so red fills cut columns 0 to 1
    // and rows 1 to 2.
    const QImage cut = clsDC().getCutPictureOfMainPicture(solidPicture(10, 10, kRed), 8, -1, 4, 3);
    EXPECT_EQ(cut.size(), QSize(4, 3));
    EXPECT_EQ(boundsOfColor(cut, kRed), QRect(0, 1, 2, 2));
}

struct HitCase {
    float x, y;
    // clockwise tells the function the order in which the four corners are given.
    bool clockwise;
    bool inside;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, PointInTheSquare) {
    const HitCase& c = GetParam();
    EXPECT_EQ(clsDC().IsInsidePloygon_Tu(c.x, c.y, 0, 0, 10, 0, 10, 10, 0, 10, c.clockwise), c.inside);
}

// With the flag false, a point on the edge (10, 5) and the corner (0, 0) both count as inside.
INSTANTIATE_TEST_SUITE_P(Points, HitTest,
                         ::testing::Values(HitCase{5, 5, false, true}, HitCase{10, 5, false, true},
                                           HitCase{0, 0, false, true}, HitCase{11, 5, false, false},
                                           HitCase{5, -0.5f, false, false},
                                           // the same corners read as clockwise make every point outside
                                           HitCase{5, 5, true, false}, HitCase{1e38f, 1e38f, false, false}));

} // namespace
