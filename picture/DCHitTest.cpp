// The point-in-quadrilateral test behind selecting objects in the photo editor.
#include "picture/Rounding.h"
#include "picture/clsDC.h"

#include <cmath>

namespace {

// Each cross product is kept in single precision; one that overflows it counts as outside.
bool crossProduct(double value, float& out) {
    out = toSingle(value);
    return std::isfinite(out);
}

} // namespace

bool clsDC::IsInsidePloygon_Tu(float X, float Y, float x0, float y0, float x1, float y1, float x2, float y2,
                               float x3, float y3, bool IsClockWise) {
    const double px = X, py = Y;
    const double products[4] = {
        (double(x1) - x0) * (py - y0) - (double(y1) - y0) * (px - x0),
        (py - y1) * (double(x2) - x1) - (px - x1) * (double(y2) - y1),
        (double(x3) - x2) * (py - y2) - (px - x2) * (double(y3) - y2),
        (double(x0) - x3) * (py - y3) - (px - x3) * (double(y0) - y3),
    };
    for (double product : products) {
        float c = 0;
        if (!crossProduct(product, c)) return false;
        if (IsClockWise ? c > 0 : c < 0) return false;
    }
    return true;
}
