// The photo editor's canvas geometry: fitting, handles, drags, click cycling.
#include "editor/compose/CanvasGeometry.h"
#include "editor/compose/ObjectDrag.h"

#include <gtest/gtest.h>

namespace {

// An upright w x h outline with its top-left corner at (x, y).
Quad upright(double x, double y, double w, double h) {
    // Corners run clockwise from the top-left: q[0] is top-left, q[1] top-right, q[2] bottom-right
    // and q[3] bottom-left.
    return {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)};
}

TEST(CanvasGeometry, TheCanvasKeepsTheDesignProportionsAndNeverGrowsPastIt) {
    // The canvas is the design scaled down to fit and then centred. For 1280 x 760 against 1024 x
    // 768 the scale is 760 / 768, giving 1013 x 760 at left (1280 - 1013) / 2 = 133. A larger area
    // keeps 1024 x 768 and only centres it.
    const struct {
        QSize area, design;
        QRect canvas;
    } cases[] = {{{1280, 760}, {1024, 768}, {133, 0, 1013, 760}},
                 {{2000, 1500}, {1024, 768}, {488, 366, 1024, 768}},
                 {{800, 900}, {1024, 768}, {0, 150, 800, 600}},
                 {{640, 480}, {352, 288}, {144, 96, 352, 288}}};
    for (const auto& c : cases)
        EXPECT_EQ(FitCanvas(c.area, c.design), c.canvas) << c.area.width() << "x" << c.area.height();
    EXPECT_EQ(ZoomedCanvas({1024, 768}, 150), QSize(1536, 1152));
    // 1013 of 1024 is 98.9%, shown as 98, so the percentage is cut rather than rounded.
    EXPECT_EQ(PageViewPercent(1013, 1024), 98);
}

TEST(CanvasGeometry, ANewPictureShowsAtItsOwnSizeOnTheArea) {
    // 200 x 100 on a 0.5 x 0.5 display area of a 640 x 480 canvas.
    const QRectF area = ObjectArea({640, 480}, 0.25f, 0.25f, 0.5f, 0.5f, false);
    EXPECT_EQ(area, QRectF(160, 120, 320, 240));
    // The fractions are of the area: 200 / 320 = 0.625 and 100 / 240 ≈ 0.4167. A picture larger
    // than the area is capped at 1 each way.
    const QSizeF f = NaturalSizeFractions({200, 100}, area.size());
    EXPECT_DOUBLE_EQ(f.width(), 0.625);
    EXPECT_NEAR(f.height(), 0.4167, 1e-4);
    EXPECT_EQ(NaturalSizeFractions({2000, 1000}, area.size()), QSizeF(1, 1));
    // With the last flag set, the area is the whole canvas whatever the fractions.
    EXPECT_EQ(ObjectArea({640, 480}, 0.25f, 0.25f, 0.5f, 0.5f, true), QRectF(0, 0, 640, 480));
}

TEST(ObjectDrag, ClicksCycleThroughTheObjectsUnderThePointer) {
    // The result is the hit after the selected one, wrapping to the first. A selection that is not
    // among the hits also gives the first, and no hits give 0.
    const struct {
        std::vector<int> hits;
        int selected, next;
    } cases[] = {{{1, 2, 3}, 0, 1}, {{1, 2, 3}, 1, 2}, {{1, 2, 3}, 2, 3}, {{1, 2, 3}, 3, 1},
                 {{2, 4}, 3, 2},    {{}, 2, 0},        {{5}, 5, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(NextSelection(c.hits, c.selected), c.next) << c.selected;
}

TEST(ObjectDrag, HandlesSitOnCornersAndEdgeMiddles) {
    const Quad q = upright(10, 20, 100, 50);
    const auto h = HandlePoints(q);
    EXPECT_EQ(h[1], QPointF(10, 20));
    EXPECT_EQ(h[3], QPointF(110, 20));
    EXPECT_EQ(h[8], QPointF(110, 70));
    EXPECT_EQ(h[6], QPointF(10, 70));
    EXPECT_EQ(h[2], QPointF(60, 20));
    EXPECT_EQ(h[5], QPointF(110, 45));
    const struct {
        QPointF at;
        DragHandle handle;
    } cases[] = {{{12, 22}, DragHandle::Move},    {{108, 18}, DragHandle::RotateByTop},
                 {{110, 70}, DragHandle::Resize}, {{10, 75}, DragHandle::RotateByLeft},
                 {{60, 20}, DragHandle::None},    {{50, 45}, DragHandle::None}};
    for (const auto& c : cases)
        EXPECT_EQ(HandleAt(q, c.at, 6), c.handle) << c.at.x() << "," << c.at.y();
}

TEST(ObjectDrag, MovingSetsTheStartPointInFractionsOfTheArea) {
    // (+40, -10) on a 640 x 480 canvas, display area 0.5 x 0.5 at (0.25, 0.25).
    const DragArea area{160, 120, 320, 240, false};
    // The top-left (200, 200) moved by (40, -10) becomes (240, 190), which is (80, 70) inside the
    // area at (160, 120). So startX = 80 / 320 and startY = 70 / 240, and the moved outline's
    // bottom-right is (290, 240).
    const DragResult r = DragMove(upright(200, 200, 50, 50), {40, -10}, area);
    EXPECT_NEAR(r.startX, 80.0 / 320, 1e-6);
    EXPECT_NEAR(r.startY, 70.0 / 240, 1e-6);
    EXPECT_NEAR(r.startX - 40.0 / 320, 0.125, 1e-6);
    EXPECT_EQ(r.band[2], QPointF(290, 240));
}

TEST(ObjectDrag, TheTopRightHandleTurnsTheTopEdgeToThePointer) {
    const Quad q = upright(100, 100, 80, 40);
    const struct {
        QPointF to; // where the handle is dragged to
        DragHandle handle;
        int angle;
    } cases[] = {{{100, 200}, DragHandle::RotateByTop, 90},  {{20, 100}, DragHandle::RotateByTop, 180},
                 {{100, 20}, DragHandle::RotateByTop, 270},  {{250, 100}, DragHandle::RotateByTop, 0},
                 {{20, 100}, DragHandle::RotateByLeft, 90}, {{100, 200}, DragHandle::RotateByLeft, 0}};
    for (const auto& c : cases) {
        const QPointF from = c.handle == DragHandle::RotateByTop ? q[1] : q[3];
        const DragResult r = DragRotate(q, c.to - from, c.handle);
        EXPECT_EQ((r.angle % 360 + 360) % 360, c.angle) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(r.band[0], q[0]) << "the top-left corner stays";
    }
    const DragResult quarter = DragRotate(q, QPointF(100, 200) - q[1], DragHandle::RotateByTop);
    EXPECT_NEAR(quarter.band[1].x(), 100, 0.01);
    // A quarter turn puts the top-right corner 80 below the top-left, at (100, 180).
    EXPECT_NEAR(quarter.band[1].y(), 180, 0.01);
}

TEST(ObjectDrag, ResizingSnapsToThePicturesOwnSizeOutsideTheTopLayer) {
    const DragArea area{0, 0, 600, 400, false};
    DragArea top = area;
    top.topLayer = true;
    const Quad q = upright(0, 0, 289, 99); // drawn 290 x 100
    // Widths of 298 and 301 snap to the picture's own 300, while 296 and 304 stay as dragged. On
    // the top layer 301 stays 301.
    const struct {
        double dx;
        const DragArea* on;
        double width; // in pixels
    } cases[] = {{8, &area, 300}, {11, &area, 300}, {14, &area, 304}, {15, &area, 305},
                 {6, &area, 296}, {11, &top, 301}};
    for (const auto& c : cases) {
        const DragResult r = DragResize(q, {c.dx, 0}, 0, 300, 100, *c.on);
        EXPECT_NEAR(r.widthPercent * 600, c.width, 1e-3) << c.dx;
        EXPECT_NEAR(r.heightPercent * 400, 100, 1e-3) << c.dx;
    }
    // Along a turned object's left edge only its height changes.
    const Quad turned = {QPointF(100, 100), QPointF(100, 189), QPointF(61, 189), QPointF(61, 100)}; // 90 degrees
    // Turned 90 degrees, a drag of -30 along the left edge takes the height from 40 to 70 and
    // leaves the width at 90.
    const DragResult r = DragResize(turned, {-30, 0}, 90, 90, 40, {0, 0, 1000, 1000, true});
    EXPECT_NEAR(r.widthPercent * 1000, 90, 1e-3);
    EXPECT_NEAR(r.heightPercent * 1000, 70, 1e-3);
}

TEST(ObjectDrag, TheReadoutGivesTheDrawnAndThePicturesSize) {
    // The drawn size counts both end pixels, so a span of 99 reads 100. The bracket gives the
    // picture's own size.
    EXPECT_EQ(SizeReadout(upright(5, 5, 99, 49), 400, 200), "100x50 (400x200)");
    EXPECT_EQ(SizeReadout(upright(0, 0, 199, 149), 400, 300), "200x150 (400x300)");
}

} // namespace
