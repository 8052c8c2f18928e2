#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <vector>

// The photo editor's direct manipulation as plain geometry in canvas pixels (x right, y
// down, angles clockwise): the selected object's outline and handles, what a drag of a
// handle does to the outline and to the object's values, and click selection.

// The outline's corners: top-left, top-right, bottom-right, bottom-left.
using Quad = std::array<QPointF, 4>;

// The direction of (dx, dy) in radians, in [-pi/2, 3pi/2): straight down is pi/2.
double Direction(double dx, double dy);

// The eight handles, numbered as on the canvas: 1 top-left corner, 2 top edge's middle,
// 3 top-right corner, 4 left edge's middle, 5 right edge's middle, 6 bottom-left corner,
// 7 bottom edge's middle, 8 bottom-right corner. Index 0 is unused.
std::array<QPointF, 9> HandlePoints(const Quad& outline);

// The handles that act: 1 moves, 3 and 6 rotate, 8 resizes.
enum class DragHandle { None = 0, Move = 1, RotateByTop = 3, RotateByLeft = 6, Resize = 8 };

// The handle under a point (within `reach` pixels of its centre), None when there is none.
DragHandle HandleAt(const Quad& outline, QPointF point, double reach);

// After a click on objects `hits` (their positions in the layer, in layer order), the one to
// select: the hit after the selected one (cycling), else the first hit; 0 for no hit.
int NextSelection(const std::vector<int>& hits, int selected);

// What a drag by (dx, dy) from the press gives: the rubber band and the object's new values.
struct DragResult {
    Quad band;
    float startX = 0, startY = 0;               // Move: fractions of the area
    int angle = 0;                              // Rotate: degrees (not yet brought into 0..359)
    float widthPercent = 0, heightPercent = 0;  // Resize: fractions of the area
};

// The area the object's fractions refer to, in canvas pixels.
struct DragArea {
    double x = 0, y = 0, width = 1, height = 1;
    bool topLayer = false;
};

DragResult DragMove(const Quad& outline, QPointF delta, const DragArea& area);
DragResult DragRotate(const Quad& outline, QPointF delta, DragHandle handle);
// A size within 3 pixels of the picture's own size snaps to it, outside the top layer.
DragResult DragResize(const Quad& outline, QPointF delta, int angle, int originWidth, int originHeight,
                      const DragArea& area);

// "W" "x" "H" " (" originWidth "x" originHeight ")": W and H the lengths of the top and right
// edges plus one, rounded.
QString SizeReadout(const Quad& band, int originWidth, int originHeight);
