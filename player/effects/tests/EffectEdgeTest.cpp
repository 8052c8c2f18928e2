// The edge cases of the effects, step by step.

#include "EffectTestSupport.h"
#include "picture/Rounding.h"
#include "player/effects/EffectRun.h"
#include "player/effects/EffectSettings.h"
#include "player/effects/clsMovie.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// An engine over a profile with the given settings, its generator seeded.
struct Engine {
    TestProfile profile;
    clsMovie M;
    explicit Engine(std::uint32_t seed, bool vcd = false) {
        M.ProfilePath = profile.path();
        M.isVCD = vcd;
        M.Random().seed(seed);
    }
    void set(const char* section, const char* key, int value) {
        profile.set(QString::fromLatin1(section), QString::fromUtf8(key), QString::number(value));
    }
};

bool isNew(const EffectPictures& b, int x, int y) {
    return b.objDest.pixel(x, y) == b.objScr.pixel(x, y);
}

TEST(Blend, OneStepShowsTheNewPictureInEveryMode) {
    for (int mode = 0; mode < 5; ++mode) {
        Engine e(seedForMode(5, mode));
        e.set("Blend", effectkeys::BlendTimes, 1);
        // 161 x 83: the last of the 80 columns and rows takes the rest.
        EffectPictures boxes = testBoxes(161, 83);
        const EffectRunResult result = RunEffectToEnd(e.M, "Blend", boxes);
        EXPECT_EQ(result.steps, 1);
        EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0) << "mode " << mode;
    }
}

TEST(Blend, EveryColumnAndRowFadesFromTheFirstStep) {
    for (int mode = 1; mode < 5; ++mode) {
        Engine e(seedForMode(5, mode));
        e.set("Blend", effectkeys::BlendTimes, 10);
        EffectPictures boxes = testBoxes(161, 83);
        const auto steps = e.M.MakeEffect("Blend", boxes);
        EffectStep step;
        ASSERT_TRUE(steps->next(step));
        // No pixel is missed, the last column and row included; none is complete yet.
        EXPECT_EQ(differingPixels(boxes.objDest, boxes.objTmp2), 161 * 83) << "mode " << mode;
        EXPECT_EQ(step.pacing.waitAfter(0), 50);
    }
}

TEST(Drag, UncoveredCornerStripsShowTheBackground) {
    const QImage background = testPicture(40, 30, 7);
    for (int direction : {1, 3, 5, 7}) {
        Engine e(seedForMode(8, direction));
        e.set("Drag", effectkeys::DragTimes, 4);
        e.M.BackgroundPicture = background;
        EffectPictures boxes = testBoxes(40, 30);
        boxes.objTmp.fill(Qt::magenta); // stale work area: must never show
        const auto steps = e.M.MakeEffect("Drag", boxes);
        EffectStep step;
        ASSERT_TRUE(steps->next(step));
        ASSERT_TRUE(steps->next(step)); // half way: u = 20, v = 15
        const bool fromLeft = direction == 1 || direction == 7, fromTop = direction == 5 || direction == 7;
        int strips = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inNewColumns = fromLeft ? x < 20 : x >= 20;
                const bool inNewRows = fromTop ? y < 15 : y >= 15;
                if (inNewColumns == inNewRows) continue; // the new or the old picture
                ++strips;
                EXPECT_EQ(boxes.objDest.pixel(x, y), background.pixel(x, y))
                    << direction << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(strips, 600);
    }
}

TEST(Wipe, MoreStepsThanPixelsStillReachTheEdge) {
    Engine e(seedForMode(22, 0)); // from the left edge
    e.set("Wipe", effectkeys::WipeTimes, 50);
    EffectPictures boxes = testBoxes(20, 10);
    const auto steps = e.M.MakeEffect("Wipe", boxes);
    EffectStep step;
    int previous = 0, count = 0;
    while (steps->next(step)) {
        ++count;
        int covered = 0;
        while (covered < 20 && isNew(boxes, covered, 5))
            ++covered;
        EXPECT_GE(covered - previous, 0);
        EXPECT_LE(covered - previous, 1);
        previous = covered;
    }
    EXPECT_EQ(count, 50);
    EXPECT_EQ(previous, 20);
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
}

TEST(Wipe, MaskModesStopHalfWay) {
    for (int times : {100, 7}) {
        for (int mode = 18; mode < 22; ++mode) {
            Engine e(seedForMode(22, mode));
            e.set("Wipe", effectkeys::WipeTimes, times);
            EffectPictures boxes = testBoxes(41, 29);
            const EffectRunResult result = RunEffectToEnd(e.M, "Wipe", boxes);
            EXPECT_EQ(result.steps, times / 2);
            if (times % 2 == 0) {
                EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0) << mode;
            }
        }
    }
}

TEST(Mask, OneStepSlidesTheWholePictureIn) {
    Engine e(seedForMode(12, 0));
    e.set("Mask", effectkeys::MaskTimes, 1);
    EffectPictures boxes = testBoxes(33, 17);
    EXPECT_EQ(RunEffectToEnd(e.M, "Mask", boxes).steps, 1);
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
}

// Runs two engines step by step and expects the same display after every step.
void expectSameSteps(Engine& a, const char* effectA, Engine& b, const char* effectB, QSize size) {
    EffectPictures boxesA = testBoxes(size.width(), size.height());
    EffectPictures boxesB = testBoxes(size.width(), size.height());
    const auto stepsA = a.M.MakeEffect(effectA, boxesA);
    const auto stepsB = b.M.MakeEffect(effectB, boxesB);
    EffectStep step;
    int count = 0;
    while (stepsA->next(step)) {
        ASSERT_TRUE(stepsB->next(step));
        EXPECT_EQ(differingPixels(boxesA.objDest, boxesB.objDest), 0) << "step " << ++count;
    }
    EXPECT_FALSE(stepsB->next(step));
}

TEST(Shutter, OneBladeWithoutStaggerIsAWipeFromTheEdge) {
    // Orientation 0 opens from the left edge, 1 from the top; Wipe modes 0 and 6 alike.
    for (const auto& [orientation, wipeMode] : {std::pair{0, 0}, std::pair{1, 6}}) {
        Engine shutter(
            seedWhere([&](EffectRandom& r) { return r.wholePart(4) == orientation && r.wholePart(2) == 1; }));
        shutter.set("Shutter", effectkeys::ShutterBlock, 1);
        shutter.set("Shutter", effectkeys::ShutterTimes, 13);
        Engine wipe(seedForMode(22, wipeMode));
        wipe.set("Wipe", effectkeys::WipeTimes, 13);
        expectSameSteps(shutter, "Shutter", wipe, "Wipe", QSize(37, 23));
    }
}

TEST(Matrix, OneCellIsAWipeFromTheCorner) {
    // Corner 0 (top left) is Wipe mode 7, corner 3 (bottom right) Wipe mode 3.
    for (const auto& [corner, wipeMode] : {std::pair{0, 7}, std::pair{3, 3}}) {
        Engine matrix(seedForMode(4, corner));
        matrix.set("Matrix", effectkeys::MatrixBlockX, 1);
        matrix.set("Matrix", effectkeys::MatrixBlockY, 1);
        matrix.set("Matrix", effectkeys::MatrixTimes, 11);
        Engine wipe(seedForMode(22, wipeMode));
        wipe.set("Wipe", effectkeys::WipeTimes, 11);
        expectSameSteps(matrix, "Matrix", wipe, "Wipe", QSize(37, 23));
    }
}

// Which of the 10 x 10 inner pixels of the cells became new in one step.
TEST(RndSquare, DrawsEverySquareExactlyOnce) {
    Engine e(12345);
    e.set("RndSquare", effectkeys::RndSquareNumberX, 5);
    e.set("RndSquare", effectkeys::RndSquareNumberY, 5);
    EffectPictures boxes = testBoxes(50, 50);
    const auto steps = e.M.MakeEffect("RndSquare", boxes);
    std::set<int> drawn;
    EffectStep step;
    int count = 0;
    while (steps->next(step)) {
        ++count;
        EXPECT_TRUE(step.record); // 25 squares: a frame after every square
        int newCells = 0;
        for (int cell = 0; cell < 25; ++cell) {
            const int x = cell / 5 * 10 + 5, y = cell % 5 * 10 + 5;
            if (isNew(boxes, x, y) && !drawn.count(cell)) {
                drawn.insert(cell);
                ++newCells;
            }
        }
        EXPECT_EQ(newCells, 1) << "step " << count;
    }
    EXPECT_EQ(count, 25);
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
}

TEST(RndSquare, RecordsAfterEveryHundredthOfTheSquares) {
    struct Case {
        int nx, ny, steps, recorded;
    };
    for (const Case c : {Case{40, 30, 100, 100}, Case{50, 25, 105, 104}, Case{3, 2, 6, 6}}) {
        Engine e(99);
        e.set("RndSquare", effectkeys::RndSquareNumberX, c.nx);
        e.set("RndSquare", effectkeys::RndSquareNumberY, c.ny);
        EffectPictures boxes = testBoxes(100, 60);
        const EffectRunResult result = RunEffectToEnd(e.M, "RndSquare", boxes);
        EXPECT_EQ(result.steps, c.steps) << c.nx << "x" << c.ny;
        EXPECT_EQ(result.recorded, c.recorded) << c.nx << "x" << c.ny;
        EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
    }
}

TEST(LineTransform, ManyColumnsRecordOnlyEveryFourth) {
    Engine e(seedForMode(20, 0), true);
    e.set("LineTransform", effectkeys::LineNumberX, 200);
    EffectPictures boxes = testBoxes(400, 40);
    const auto steps = e.M.MakeEffect("LineTransform", boxes);
    std::vector<int> recorded;
    EffectStep step;
    for (int k = 1; steps->next(step); ++k) {
        // Phase 1 draws columns 1, 3, 5, ...; phase 2 wipes up to 2, 4, 6, ...
        const int i = k <= 100 ? 2 * k - 1 : 2 * (k - 100);
        if (step.record) recorded.push_back(i);
    }
    ASSERT_EQ(recorded.size(), 100u);
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(recorded[n], 3 + 4 * n);
        EXPECT_EQ(recorded[50 + n], 4 + 4 * n);
    }
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
}

TEST(LineTransform, OddCountsCompleteThePicture) {
    for (int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        Engine e(seedForMode(20, mode));
        e.set("LineTransform", effectkeys::LineNumberX, 7);
        e.set("LineTransform", effectkeys::LineNumberY, 5);
        EffectPictures boxes = testBoxes(70, 23);
        const EffectRunResult result = RunEffectToEnd(e.M, "LineTransform", boxes);
        EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0) << "mode " << mode;
        if (mode == 8) {
            EXPECT_EQ(result.steps, 4); // columns 1, 3, 5 and 7 alone
        }
    }
}

// In every step of the sliding modes each strip shows a band of the same size entering
// from its side: the strips tile the picture without overlap or gap.
TEST(LineTransform, SlidingStripsTileWithoutGapsOrOverlaps) {
    const int w = 101, h = 77, nx = 7, ny = 9, times = 6;
    const auto stripOf = [](int p, int length, int count) {
        for (int i = 1; i <= count; ++i)
            if (p < roundHalfEven(double(length) * i / count)) return i;
        return count;
    };
    for (int mode : {14, 19}) {
        Engine e(seedForMode(20, mode));
        e.set("LineTransform", effectkeys::LineNumberX, nx);
        e.set("LineTransform", effectkeys::LineNumberY, ny);
        e.set("LineTransform", effectkeys::LineTransformTimes, times);
        EffectPictures boxes = testBoxes(w, h);
        const auto steps = e.M.MakeEffect("LineTransform", boxes);
        EffectStep step;
        for (int s = 1; steps->next(step); ++s) {
            const bool rows = mode == 14;
            const int band = roundHalfEven(double(s) * (rows ? w : h) / times);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int strip = rows ? stripOf(y, h, ny) : stripOf(x, w, nx);
                    const int along = rows ? x : y, length = rows ? w : h;
                    // Mode 14: odd rows from the left, even from the right; mode 19: odd
                    // columns from the bottom, even from the top.
                    const bool fromStart = (strip % 2 == 1) == rows;
                    const bool covered = fromStart ? along < band : along >= length - band;
                    // The band shows the far end of the strip's new picture.
                    const int source = fromStart ? along + length - band : along - (length - band);
                    const QRgb expected = !covered ? boxes.objTmp2.pixel(x, y)
                                          : rows   ? boxes.objScr.pixel(source, y)
                                                   : boxes.objScr.pixel(x, source);
                    ASSERT_EQ(boxes.objDest.pixel(x, y), expected)
                        << "mode " << mode << " step " << s << " at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace

namespace {

// The waits the driver keeps after each step: rule A for Blend, rule B with its fixed pause
// for the effects with an interval, LineTransform's own order and its pause between phases,
// and 10 ms per square for RndSquare.
TEST(Pacing, EachEffectWaitsByItsRule) {
    struct Case {
        const char* effect;
        int modes, mode;
        int step;     // which step (1-based)
        int fastDraw; // the wait after a step drawn in 0 ms
        int slowDraw; // the wait after a step that took 100 ms
    };
    // Intervals: Drag 5, Wipe 20, Mask 10, Shutter 20, Matrix 20, LineTransform 20 (defaults).
    const Case cases[] = {
        {"Blend", 5, 0, 1, 50, 50},
        {"Drag", 8, 0, 1, 10, 10},
        {"Wipe", 22, 0, 1, 20, 10},
        {"Mask", 12, 0, 1, 20, 20},
        {"Shutter", 4, 0, 1, 20, 10},
        {"Matrix", 4, 0, 1, 20, 10},
        {"RndSquare", 1, 0, 1, 120, 120},       // 12 squares of 10 ms per frame
        {"LineTransform", 20, 0, 1, 30, 10},    // top up to 20, then 10 ms
        {"LineTransform", 20, 0, 50, 530, 510}, // the last strip of phase 1, then 500 ms
        {"LineTransform", 20, 10, 1, 30, 10},
        {"LineTransform", 20, 10, 100, 530, 510},
        {"LineTransform", 20, 19, 1, 20, 20}, // 20 ms, then the top-up
    };
    for (const Case& c : cases) {
        Engine e(seedForMode(c.modes, c.mode));
        EffectPictures boxes = testBoxes(120, 90);
        const auto steps = e.M.MakeEffect(QString::fromLatin1(c.effect), boxes);
        EffectStep step;
        for (int k = 0; k < c.step; ++k)
            ASSERT_TRUE(steps->next(step));
        SCOPED_TRACE(std::string(c.effect) + " mode " + std::to_string(c.mode) + " step " +
                     std::to_string(c.step));
        EXPECT_EQ(step.pacing.waitAfter(0), c.fastDraw);
        EXPECT_EQ(step.pacing.waitAfter(100), c.slowDraw);
    }
}

} // namespace
