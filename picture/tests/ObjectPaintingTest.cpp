// Painting one layer object onto its area: size and place, clipping, opacity, border,
// rotation, mirroring, snapping, text scaling and the corner points of the hit test.
#include "picture/ObjectPainting.h"

#include "picture/PictureBufferPool.h"
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"
#include "util/QuoralisError.h"

#include <QFile>
#include <QPainter>
#include <tuple>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Both colours use only the red channel, so a blend can be checked by its red value: half of 200
// over 100 is 150, 0x000096.
constexpr std::int32_t kBack = 0x000064;   // red 100
constexpr std::int32_t kObject = 0x0000C8; // red 200

// Start and size are fractions of the area. White is the mask colour, so white pixels of a source
// stay transparent.
ObjectPaintSettings pictureObject(float x, float y, float w, float h) {
    ObjectPaintSettings s;
    s.startX = x;
    s.startY = y;
    s.widthPercent = w;
    s.heightPercent = h;
    s.maskColor = kWhite;
    return s;
}

// Prepares the object for the area with both widths at 800, then paints it once onto a fresh area
// filled with `back`. The prepared fields are thrown away.
QImage paintOnce(const QImage& source, const ObjectPaintSettings& s, QSize area, float alpha,
                 std::int32_t back = kBack) {
    PreparedObjectFields fields;
    const ObjectPaintState state =
        prepareObjectPicture(source, s, area.width(), area.height(), 800, 800, fields);
    QImage picture = solidPicture(area.width(), area.height(), back);
    paintPreparedObject(picture, state, alpha, s.maskColor);
    return picture;
}

// `painted` is the expected bounding rectangle of the object's colour on the area; an empty QRect
// means nothing was painted.
struct PlaceCase {
    float x, y, w, h;
    QSize area;
    QRect painted;
};

class PlacementTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacementTest, SizeAndPlaceRoundHalvesToEvenAndClipAtTheEdge) {
    const PlaceCase& c = GetParam();
    const QImage result =
        paintOnce(solidPicture(37, 23, kObject), pictureObject(c.x, c.y, c.w, c.h), c.area, 1);
    EXPECT_EQ(boundsOfColor(result, kObject), c.painted);
    EXPECT_EQ(result.size(), c.area);
}

// A whole-area object fills the area exactly, and a zero width paints nothing at all.
INSTANTIATE_TEST_SUITE_P(Objects, PlacementTest,
                         ::testing::Values(
                             // round(100.5) = 100 and round(50.5) = 50, at (100, 50)
                             PlaceCase{0.5f, 0.5f, 0.5f, 0.5f, {201, 101}, {100, 50, 100, 50}},
                             // past the right edge: left = round(0.9 x 99) = 89, 11 columns show
                             PlaceCase{0.9f, 0, 0.5f, 0.5f, {100, 100}, {89, 0, 11, 50}},
                             PlaceCase{0, 0, 1, 1, {64, 48}, {0, 0, 64, 48}},
                             PlaceCase{0.2f, 0.2f, 0, 0.5f, {100, 100}, {}}));

struct AlphaCase {
    float alpha;
    std::int32_t expected;
};

class OpacityTest : public ::testing::TestWithParam<AlphaCase> {};

// Pixel (0, 0) is set to white, the mask colour, so the area's own colour must show there at every
// opacity.
TEST_P(OpacityTest, BlendsBelowOneAndKeepsTheMaskTransparent) {
    QImage source = solidPicture(10, 10, kObject);
    source.setPixel(0, 0, qRgb(255, 255, 255));
    const QImage result = paintOnce(source, pictureObject(0, 0, 1, 1), {10, 10}, GetParam().alpha);
    EXPECT_EQ(colorAt(result, 5, 5), GetParam().expected);
    EXPECT_EQ(colorAt(result, 0, 0), kBack) << "the mask colour shows the area";
}

// Opacities above 1 paint opaque, as does -1; 0 leaves the back colour. At 0.5 the result is (200
// + 100) / 2 = 150, 0x96.
INSTANTIATE_TEST_SUITE_P(Opacities, OpacityTest,
                         ::testing::Values(AlphaCase{1, kObject}, AlphaCase{5, kObject}, AlphaCase{0, kBack},
                                           AlphaCase{0.5f, 0x000096}, AlphaCase{-1, kObject}));

// The in-place blend of paintPreparedObject must match the clsDC chain pixel for pixel: cut the
// area under the object, blend, restore the mask pixels from the cut, and paste back.
TEST(OpacityTest, BlendingInPlaceGivesThePixelsOfCuttingBlendingAndPastingBack) {
    // A turned, half-transparent object hanging over the top-left and right edges.
    QImage source(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            source.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    // Three cases: hanging over the top-left at 33 degrees, unturned over the right edge, and
    // turned by 200 degrees.
    for (const auto& [x, y, angle] : {std::tuple{-0.2f, -0.1f, 33}, std::tuple{0.7f, 0.3f, 0}, std::tuple{0.2f, 0.2f, 200}}) {
        ObjectPaintSettings s = pictureObject(x, y, 0.6f, 0.5f);
        s.angle = angle;
        PreparedObjectFields fields;
        const ObjectPaintState state = prepareObjectPicture(source, s, 64, 48, 800, 800, fields);
        // A gradient back colour, so any pixel placed or blended differently changes the
        // comparison.
        QImage back(64, 48, QImage::Format_RGB32);
        for (int py = 0; py < 48; ++py)
            for (int px = 0; px < 64; ++px)
                back.setPixel(px, py, qRgb(255 - px * 3, py * 5, 90));
        QImage fast = back;
        paintPreparedObject(fast, state, 0.4f, s.maskColor);
        // The same as separate steps.
        clsDC dc;
        QImage slow = back;
        // The cut covers the object's box after rotation, taken from the untouched copy of the
        // area.
        const QImage cut = dc.getCutPictureOfMainPicture(slow, state.left, state.top, state.widthAfterRotation,
                                                         state.heightAfterRotation);
        QImage composed = dc.GetAlphaPictureBySinglePercent(cut, state.picture, 0.4f, 0, 0, s.maskColor);
        // Pixels that are the mask colour get the cut's pixels back (approximation 0: exact
        // matches only), which keeps the mask transparent in the slow path too.
        composed = dc.getTransparentPicture(cut, composed, s.maskColor, 0, 0, 0);
        QPainter(&slow).drawImage(QPoint(state.left, state.top), composed);
        EXPECT_EQ(fast, slow) << angle;
        // Guards against both paths leaving the area unchanged, which would make the equality
        // above meaningless.
        EXPECT_NE(fast, back) << angle;
    }
}

// movePreparedObject shifts a prepared state to a new start without preparing it again. The result
// must paint exactly what a fresh preparation at that start paints, and the move must be refused
// for an area of another size.
TEST(PreparingTest, AMovedPreparationDrawsWhatPreparingAtTheNewStartDraws) {
    QImage source(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            source.setPixel(x, y, qRgb(x * 8, 255 - y * 9, 60));
    for (const int angle : {0, 27, 180}) {
        ObjectPaintSettings at = pictureObject(0.1f, 0.2f, 0.4f, 0.3f);
        at.angle = angle;
        ObjectPaintSettings there = at;
        there.startX = 0.55f;
        // A negative start, so the moved object hangs over the top edge and is clipped.
        there.startY = -0.05f;
        PreparedObjectFields fields;
        ObjectPaintState moved = prepareObjectPicture(source, at, 97, 61, 800, 800, fields);
        ASSERT_TRUE(movePreparedObject(moved, there.startX, there.startY, 97, 61));
        const ObjectPaintState fresh = prepareObjectPicture(source, there, 97, 61, 800, 800, fields);
        QImage a = solidPicture(97, 61, kBack), b = solidPicture(97, 61, kBack);
        paintPreparedObject(a, moved, 0.7f, at.maskColor);
        paintPreparedObject(b, fresh, 0.7f, at.maskColor);
        EXPECT_EQ(a, b) << angle;
        EXPECT_FALSE(movePreparedObject(moved, 0, 0, 98, 61)) << "prepared for another area";
    }
}

TEST(OpacityTest, BorderBrightnessAndOpacityMultiply) {
    QTemporaryDir dir;
    const QString border = dir.filePath(QStringLiteral("border.bmp"));
    // A uniform grey 4 x 4 border picture, saved as a BMP for the settings to load.
    clsDC().SaveDCPicture(solidPicture(4, 4, 0x808080), border);
    ObjectPaintSettings s = pictureObject(0, 0, 1, 1);
    s.borderFile = border;
    // Border: e = 501 gives 150; then half of that over the area: (150 + 100) / 2 = 125.
    EXPECT_EQ(colorAt(paintOnce(solidPicture(8, 8, kObject), s, {8, 8}, 0.5f), 4, 4), 0x00007D);
    // At full opacity only the border acts: the area shows the border's result of 150.
    EXPECT_EQ(colorAt(paintOnce(solidPicture(8, 8, kObject), s, {8, 8}, 1), 4, 4), 0x000096);
    s.borderFile = dir.filePath(QStringLiteral("missing.bmp"));
    // A border file that does not exist is ignored, and the object is painted unchanged.
    EXPECT_EQ(colorAt(paintOnce(solidPicture(8, 8, kObject), s, {8, 8}, 1), 4, 4), kObject);
}

TEST(RotationTest, QuarterTurnTurnsAboutTheTopLeftCorner) {
    // 100 x 50 at (100, 0), turned by 90: moved left by 50 - 1 and 100 tall (clipped at 101).
    ObjectPaintSettings s = pictureObject(0.5f, 0, 0.5f, 0.5f);
    s.angle = 90;
    PreparedObjectFields fields;
    const ObjectPaintState state =
        prepareObjectPicture(solidPicture(10, 10, kObject), s, 201, 101, 800, 800, fields);
    // Left is 100 - (50 - 1) = 51, the width side now running down from the first corner.
    EXPECT_EQ(QPoint(state.left, state.top), QPoint(51, 0));
    EXPECT_EQ(QSize(state.widthAfterRotation, state.heightAfterRotation), QSize(50, 100));
    // The origin fields report the source's own 10 x 10, not the painted size.
    EXPECT_EQ(QSize(fields.originWidth, fields.originHeight), QSize(10, 10));
    QImage area = solidPicture(201, 101, kBack);
    paintPreparedObject(area, state, 1, s.maskColor);
    EXPECT_EQ(boundsOfColor(area, kObject), QRect(51, 0, 50, 100));
}

// At 30 degrees, the corners of the turned picture's bounding box lie outside the turned
// rectangle. They must show the area, and no white fill from the mask may reach it.
TEST(RotationTest, OddAnglesLeaveTheCornersTransparent) {
    ObjectPaintSettings s = pictureObject(0.25f, 0.25f, 0.5f, 0.5f);
    s.angle = 30;
    const QImage result = paintOnce(solidPicture(10, 10, kObject), s, {200, 200}, 1);
    const QRect painted = boundsOfColor(result, kObject);
    EXPECT_EQ(colorAt(result, painted.left(), painted.top()), kBack);
    EXPECT_EQ(countOfColor(result, kWhite), 0) << "no mask colour is left on the area";
}

TEST(PreparingTest, MirrorsAndSnapsBeforePainting) {
    QImage source = solidPicture(10, 10, kObject);
    source.setPixel(0, 0, qRgb(0, 255, 0));
    source.setPixel(9, 9, qRgb(250, 250, 250)); // near the mask colour
    ObjectPaintSettings s = pictureObject(0, 0, 1, 1);
    s.horReverse = true;
    // Mirroring both ways moves the green pixel from (0, 0) to (9, 9).
    s.verReverse = true;
    // The 250 grey at (9, 9) lies within 5 of white, so it snaps to the mask colour. After
    // mirroring it lands at (0, 0) and lets the area show through.
    s.maskApproximateColor = 5;
    const QImage result = paintOnce(source, s, {10, 10}, 1);
    EXPECT_EQ(colorAt(result, 9, 9), kGreen);
    EXPECT_EQ(colorAt(result, 0, 0), kBack);
}

TEST(PreparingTest, TextIsScaledByDisplayOverDesignWidth) {
    ObjectPaintSettings s = pictureObject(0, 0, 0, 0);
    s.isText = true;
    s.textOriginWidth = 200;
    s.textOriginHeight = 41;
    PreparedObjectFields fields;
    // Half the design width: 100 x round(20.5) = 100 x 20.
    const ObjectPaintState state =
        prepareObjectPicture(solidPicture(200, 41, kObject), s, 400, 300, 1024, 512, fields);
    EXPECT_EQ(state.picture.size(), QSize(100, 20));
    EXPECT_TRUE(fields.heightPercentChanged);
    // The new height goes back as a fraction of the 300-pixel area height.
    EXPECT_FLOAT_EQ(fields.heightPercent, 20.0f / 300);
    EXPECT_EQ(QSize(fields.originWidth, fields.originHeight), QSize(200, 41));
    // A design width of zero raises QuoralisError.
    EXPECT_THROW(prepareObjectPicture(solidPicture(200, 41, kObject), s, 400, 300, 0, 512, fields),
                 QuoralisError);
}

// Light text laid over a picture blends its anti-aliased edges with the picture, not with
// the text's own back colour: white text on a black (masked) back colour over white stays
// white everywhere, and over grey nothing is darker than the grey.
TEST(PreparingTest, SeeThroughTextEdgesBlendWithWhatLiesBeneath) {
    // Text pictures need fonts, which need a GUI application.
    ensureGuiApplication();
    int height = 0;
    const QImage text =
        clsDC().GetTextPicture(QStringLiteral("Quoralis &%@ 1234"), QStringLiteral("DejaVu Sans"), kWhite, 20,
                               kBlack, false, true, false, false, 0, 0, 240, height);
    ASSERT_FALSE(text.isNull());
    ObjectPaintSettings s = pictureObject(0, 0, 0, 0);
    s.isText = true;
    s.textOriginWidth = 240;
    s.textOriginHeight = height;
    // The mask is the text's black back colour, so only the glyphs, weighted by their coverage
    // alpha, reach the area.
    s.maskColor = kBlack;
    s.textSeeThrough = true;
    s.textColor = kWhite;
    for (const int angle : {0, 30}) {
        s.angle = angle;
        const QImage onWhite = paintOnce(text, s, {240, height}, 1, kWhite);
        // Over white, every pixel stays white: no anti-aliased edge darkens toward the black back
        // colour.
        EXPECT_EQ(countOfColor(onWhite, kWhite), 240 * height) << angle;
        const QImage onGrey = paintOnce(text, s, {240, height}, 1, 0x808080);
        int darker = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 240; ++x) {
                const QRgb p = onGrey.pixel(x, y);
                darker += std::min({qRed(p), qGreen(p), qBlue(p)}) < 0x80;
            }
        EXPECT_EQ(darker, 0) << angle;
        EXPECT_GT(countOfColor(onGrey, kWhite), 20) << "the text is drawn";
        // Edge pixels are those that are neither white nor grey, so their count shows the
        // anti-aliasing survived.
        const int edges = 240 * height - countOfColor(onGrey, kWhite) - countOfColor(onGrey, 0x808080);
        EXPECT_GT(edges, 20) << "and anti-aliased";
    }
}

// The text picture's colours are the text on its back colour; only its alpha is new.
TEST(PreparingTest, TextPictureAsRgbIsTheTextOnItsBackColour) {
    ensureGuiApplication();
    int height = 0;
    const QImage text = clsDC().GetTextPicture(QStringLiteral("W"), QStringLiteral("DejaVu Sans"), kWhite, 30,
                                               kBlue, false, false, false, false, 0, 0, 60, height);
    // The text picture carries an alpha channel.
    ASSERT_TRUE(text.hasAlphaChannel());
    const QImage rgb = text.convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(countOfColor(rgb, kBlue), 0);
    EXPECT_GT(countOfColor(rgb, kWhite), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 60; ++x)
            if (qAlpha(text.pixel(x, y)) == 0) {
                // Wherever coverage is zero, the RGB form holds exactly the back colour.
                ASSERT_EQ(colorAt(rgb, x, y), kBlue) << x << "," << y;
            }
}

// Objects that cannot reach into the area keep no prepared picture, and painting them
// changes nothing; one that can is prepared.
TEST(PreparingTest, ObjectsOutOfSightAreNotPrepared) {
    // Starts far outside the area are not prepared. A start at 1.2 lies right of the area
    // unturned, but a half turn about its first corner swings it back in. A start at -0.3 with
    // width 0.5 still overlaps the area.
    const struct {
        float x, y;
        std::int32_t angle;
        bool prepared;
    } cases[] = {
        {3000000, 0, 0, false}, {-3e9f, 0, 0, false}, {0, 1e6f, 45, false}, {-1e6f, -1e6f, 0, false},
        {1.2f, 0, 0, false},    {1.2f, 0, 180, true}, {-0.3f, 0, 0, true},  {0.5f, 0.5f, 0, true},
    };
    for (const auto& c : cases) {
        ObjectPaintSettings s = pictureObject(c.x, c.y, 0.5f, 0.5f);
        s.angle = c.angle;
        PreparedObjectFields fields;
        const ObjectPaintState state =
            prepareObjectPicture(solidPicture(20, 20, kObject), s, 40, 40, 800, 800, fields);
        EXPECT_EQ(!state.picture.isNull(), c.prepared) << c.x << "," << c.y << " at " << c.angle;
        // The origin width is reported even when no picture is kept.
        EXPECT_EQ(fields.originWidth, 20) << c.x;
        QImage area = solidPicture(40, 40, kBack);
        paintPreparedObject(area, state, 1, s.maskColor);
        // Painting an unprepared state leaves every pixel of the area at the back colour.
        EXPECT_EQ(countOfColor(area, kBack) < 40 * 40, c.prepared) << c.x << "," << c.y;
    }
}

struct HitCase {
    std::int32_t angle;
    float x, y;
    bool inside;
};

class CornerHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(CornerHitTest, PointsOnTheTurnedRectangle) {
    // Start (0.5, 0.5), size 0.5 x 0.5 on 201 x 101: x1 = 100.5, y1 = 50.5, 100.5 x 50.5 wide.
    const ObjectCorners c = objectCorners(0.5f, 0.5f, 0.5f, 0.5f, GetParam().angle, 201, 101);
    EXPECT_EQ(isPointInCorners(c, GetParam().x, GetParam().y), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points, CornerHitTest,
                         ::testing::Values(HitCase{0, 100.5f, 50.5f, true}, HitCase{0, 99.5f, 50.5f, false},
                                           HitCase{0, 200, 100, true}, HitCase{0, 200.5f, 100, false},
                                           HitCase{90, 60, 100, true}, HitCase{90, 150, 60, false},
                                           HitCase{180, 10, 10, true}, HitCase{180, 110, 60, false}));

TEST(CornerHitTest, CornersTurnAboutTheFirst) {
    // On a 100 x 100 area: width 50 and height 25. The far corners lie one pixel short of the size
    // (49 and 24), and the quarter turn sends the width down and the height to the left.
    const ObjectCorners c = objectCorners(0, 0, 0.5f, 0.25f, 90, 100, 100);
    EXPECT_EQ(c.x1, 0);
    EXPECT_EQ(c.y1, 0);
    EXPECT_NEAR(c.x2, 0, 1e-4);
    EXPECT_NEAR(c.y2, 49, 1e-4);
    EXPECT_NEAR(c.x3, -24, 1e-4);
    EXPECT_NEAR(c.y3, 49, 1e-4);
    EXPECT_NEAR(c.x4, -24, 1e-4);
    EXPECT_NEAR(c.y4, 0, 1e-4);
}

// Painting from plain data, as a render's workers do: the file is decoded no larger than
// the object is drawn, and what the object learns comes back in the outcome.
struct FileObject {
    // The temporary directory lives as long as the object, so the file stays until the test ends.
    QTemporaryDir dir;
    QString path;
    QImage picture; // the file as a full decode reads it
};

// Left half plain object colour, right half a vertical gradient, giving a sharp edge where scaled
// decodes can differ.
void writeJpegObject(FileObject& f, QSize size) {
    f.path = f.dir.filePath(QStringLiteral("photo.jpg"));
    QImage picture = solidPicture(size.width(), size.height(), kObject);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(20, 180, (y * 255) / size.height()));
    // A failing ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(picture.save(f.path, "JPG", 95));
    // The reference is read back from the file, so JPEG compression losses are part of it.
    f.picture = clsDC().getOriginPictureFromPicFile(f.path);
}

// A whole-area object taken from a file, with design and display widths equal, so the picture is
// not scaled as text.
ObjectPaintJob fileJob(const QString& path, QSize area) {
    ObjectPaintJob job;
    job.settings = pictureObject(0, 0, 1, 1);
    job.picturePath = path;
    job.areaWidth = area.width();
    job.areaHeight = area.height();
    job.designWidth = job.displayWidth = 800;
    job.maskColor = job.settings.maskColor;
    return job;
}

TEST(ObjectPaintJobTest, APictureDrawnAtItsOwnSizeIsTheFileExactly) {
    FileObject f;
    writeJpegObject(f, {320, 240});
    QImage area = solidPicture(320, 240, kBack);
    // No prepared state is given, so the job loads and prepares the file now.
    const ObjectPaintOutcome outcome = paintObjectJob(area, fileJob(f.path, {320, 240}));
    EXPECT_TRUE(outcome.preparedNow);
    EXPECT_FALSE(outcome.unreadable);
    // Drawn at its own size the picture is not resampled, so the area equals the full decode
    // exactly.
    EXPECT_TRUE(samePixels(area, f.picture));
    EXPECT_EQ(outcome.fields.originWidth, 320);
}

TEST(ObjectPaintJobTest, ADownscaledPictureIsDecodedSmallAndStillReportsItsOwnSize) {
    FileObject f;
    writeJpegObject(f, {1600, 1200});
    PictureBufferPool pool;
    QImage area = solidPicture(200, 150, kBack);
    // With a pool, the JPEG's pixels are decoded into the pool's memory.
    const ObjectPaintOutcome outcome = paintObjectJob(area, fileJob(f.path, {200, 150}), &pool);
    EXPECT_EQ(outcome.fields.originWidth, 1600);
    EXPECT_EQ(outcome.fields.originHeight, 1200);
    // The kept picture is the drawn size, while the origin fields keep the file's 1600 x 1200.
    EXPECT_EQ(outcome.state.picture.size(), QSize(200, 150));
    // Against the full decode resampled in one step: the DCT-scaled decode differs a little at
    // the sharp edge between the halves, and hardly anywhere else.
    const QImage reference = clsDC().GetScalePictureFromObj(f.picture, 200, 150);
    int worst = 0;
    long long total = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb a = area.pixel(x, y), b = reference.pixel(x, y);
            const int gap = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, gap);
            total += gap;
        }
    // Up to 16 levels apart at worst, and under one level on average over the 200 x 150 pixels.
    EXPECT_LE(worst, 16);
    EXPECT_LT(double(total) / (200 * 150), 1.0);
}

TEST(ObjectPaintJobTest, AFileThatDoesNotDecodeIsReportedAndPaintsNothing) {
    FileObject f;
    f.path = f.dir.filePath(QStringLiteral("notes.jpg"));
    QFile file(f.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text bytes under a .jpg name: the content, not the name, decides the format.
    file.write("no picture");
    file.close();
    QImage area = solidPicture(40, 30, kBack);
    const ObjectPaintOutcome outcome = paintObjectJob(area, fileJob(f.path, {40, 30}));
    EXPECT_TRUE(outcome.unreadable);
    // An unreadable file leaves every pixel of the area at the back colour.
    EXPECT_EQ(countOfColor(area, kBack), 40 * 30);
}

TEST(ObjectPaintJobTest, APreparedPictureIsPaintedWithoutLoadingAgain) {
    // The path does not exist, so any attempt to load would fail; painting must use the prepared
    // state alone.
    ObjectPaintJob job = fileJob(QStringLiteral("/nonexistent/photo.jpg"), {40, 30});
    PreparedObjectFields fields;
    job.prepared =
        prepareObjectPicture(solidPicture(10, 10, kObject), job.settings, 40, 30, 800, 800, fields);
    QImage area = solidPicture(40, 30, kBack);
    const ObjectPaintOutcome outcome = paintObjectJob(area, job);
    EXPECT_FALSE(outcome.preparedNow);
    // The 10 x 10 source is stretched over the whole 40 x 30 area.
    EXPECT_EQ(countOfColor(area, kObject), 40 * 30);
}

} // namespace
