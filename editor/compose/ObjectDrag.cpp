/*
 * Plain geometry for dragging objects on the photo editor canvas. HandlePoints derives handle
 * centres from the outline, HandleAt picks the acting handle under the pointer, and DragMove,
 * DragRotate and DragResize turn a pointer delta into a new outline, the rubber band, together
 * with the object values that drag changes. Direction is the angle helper they share, and
 * NextSelection cycles through the objects under a click.
 */
#include "editor/compose/ObjectDrag.h"

#include "picture/Rounding.h"
#include "picture/clsDC.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415926;

double length(QPointF v) {
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

QPointF middle(QPointF a, QPointF b) {
    return (a + b) / 2;
}

} // namespace

double Direction(double dx, double dy) {
    // A vertical vector gives pi/2 going down and 3pi/2 (4.712389) going up, staying inside the
    // stated range.
    if (dx == 0) return dy >= 0 ? 1.5707963 : 4.712389;
    // Leftward vectors add pi: (-1, 0) gives pi and (-1, -1) gives pi/4 + pi = 5pi/4.
    return dx > 0 ? std::atan(dy / dx) : std::atan(dy / dx) + kPi;
}

std::array<QPointF, 9> HandlePoints(const Quad& q) {
    return {QPointF(),           q[0], middle(q[0], q[1]), q[1], middle(q[3], q[0]),
            middle(q[1], q[2]), q[3], middle(q[2], q[3]), q[2]};
}

DragHandle HandleAt(const Quad& outline, QPointF point, double reach) {
    const std::array<QPointF, 9> handles = HandlePoints(outline);
    DragHandle found = DragHandle::None;
    double nearest = reach;
    // Distance is the larger of the x and y offsets, so the reach is a square; with <= a later
    // handle wins a tie, so Move, checked last, wins over the others at equal distance.
    for (DragHandle h : {DragHandle::Resize, DragHandle::RotateByTop, DragHandle::RotateByLeft, DragHandle::Move}) {
        const QPointF centre = handles[std::size_t(h)];
        const double distance = std::max(std::abs(point.x() - centre.x()), std::abs(point.y() - centre.y()));
        if (distance <= nearest) {
            nearest = distance;
            found = h;
        }
    }
    return found;
}

int NextSelection(const std::vector<int>& hits, int selected) {
    if (hits.empty()) return 0;
    // Example: with hits {2, 5, 7}, selected 7 wraps to 2; a selection not among the hits gives
    // the first hit.
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (hits[i] == selected) return hits[(i + 1) % hits.size()];
    return hits.front();
}

DragResult DragMove(const Quad& outline, QPointF delta, const DragArea& area) {
    DragResult r;
    for (std::size_t i = 0; i < 4; ++i)
        r.band[i] = outline[i] + delta;
    // The new start is the moved top-left corner taken relative to the area and divided by its
    // size.
    r.startX = toSingle((r.band[0].x() - area.x) / area.width);
    r.startY = toSingle((r.band[0].y() - area.y) / area.height);
    return r;
}

DragResult DragRotate(const Quad& outline, QPointF delta, DragHandle handle) {
    // The top edge (or the left edge) turns to point at the pointer.
    const std::size_t corner = handle == DragHandle::RotateByLeft ? 3 : 1;
    const QPointF from = outline[corner] - outline[0];
    const QPointF to = from + delta;
    const double before = Direction(from.x(), from.y());
    const double after = Direction(to.x(), to.y());
    // The outline is turned by the whole-degree difference, so the band rotates in steps of one
    // degree.
    const int turn = roundHalfEven((after - before) * 180 / kPi);
    DragResult r;
    // The left edge rests pointing straight down, at 90 degrees, so 90 is taken off: an unturned
    // left edge gives 0.
    r.angle = roundHalfEven(after * 180 / kPi - (corner == 3 ? 90 : 0));
    r.band = outline;
    clsDC dc;
    for (std::size_t i = 1; i < 4; ++i)
        dc.RotateOnePoint(outline[0], r.band[i], float(turn));
    return r;
}

DragResult DragResize(const Quad& outline, QPointF delta, int angle, int originWidth, int originHeight,
                      const DragArea& area) {
    const double r = length(delta);
    const double psi = Direction(delta.x(), delta.y());
    const double theta = angle * kPi / 180;
    const double quarter = (angle + 90) * kPi / 180;
    DragResult result;
    // The pointer's move projected on the top edge's and on the left edge's directions.
    const double along = r * std::cos(psi - theta);
    const double down = r * std::cos(quarter - psi);
    result.band[0] = outline[0];
    result.band[1] = outline[1] + QPointF(along * std::cos(theta), along * std::sin(theta));
    result.band[2] = outline[2] + delta;
    result.band[3] = outline[3] + QPointF(-down * std::sin(theta), down * std::cos(theta));
    // One is added because the pixels at both ends of an edge count: corners 0 and 9 pixels apart
    // span 10 pixels.
    double width = length(result.band[1] - result.band[0]) + 1;
    double height = length(result.band[3] - result.band[0]) + 1;
    if (!area.topLayer) {
        // The snap applies only outside the top layer, so a top layer object can be sized a few
        // pixels off its picture's own size.
        if (std::abs(width - originWidth) <= 3) width = originWidth;
        if (std::abs(height - originHeight) <= 3) height = originHeight;
    }
    result.widthPercent = toSingle(width / area.width);
    result.heightPercent = toSingle(height / area.height);
    return result;
}

QString SizeReadout(const Quad& band, int originWidth, int originHeight) {
    const int w = roundHalfEven(length(band[1] - band[0]) + 1);
    const int h = roundHalfEven(length(band[2] - band[1]) + 1);
    return QStringLiteral("%1x%2 (%3x%4)").arg(w).arg(h).arg(originWidth).arg(originHeight);
}
