#include "native/kernels/Sector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pixwright {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// The per-pixel tests, each monotone in x along a row; the fast form relies on that.
struct Shape {
    double cx, cy, r2;
    bool whole, convex, empty;
    double u0x, u0y, u1x, u1y; // unit vectors of the start and end angles, y pointing up

    explicit Shape(const Sector& s)
        : cx(s.centerX), cy(s.centerY), r2(s.radius * s.radius), whole(s.sweep >= kFullTurn),
          convex(s.sweep <= std::numbers::pi), empty(!(s.sweep > 0) || !(s.radius > 0)),
          u0x(std::cos(s.start)), u0y(std::sin(s.start)), u1x(std::cos(s.start + s.sweep)),
          u1y(std::sin(s.start + s.sweep)) {}

    double dx(int x) const { return (x + 0.5) - cx; }
    double dy(int y) const { return cy - (y + 0.5); }
    bool inDisc(int x, double py) const {
        const double px = dx(x);
        return px * px + py * py <= r2;
    }
    // On the counter-clockwise side of the start ray, and on the clockwise side of the end ray.
    bool afterStart(int x, double py) const { return u0x * py - u0y * dx(x) >= 0; }
    bool beforeEnd(int x, double py) const { return dx(x) * u1y - py * u1x >= 0; }
    // Strictly inside the slice that is missing from a slice wider than a half turn.
    bool pastEnd(int x, double py) const { return u1x * py - u1y * dx(x) > 0; }
    bool beforeStart(int x, double py) const { return dx(x) * u0y - py * u0x > 0; }
    bool inGap(int x, double py) const { return pastEnd(x, py) && beforeStart(x, py); }
    bool contains(int x, double py) const {
        if (empty || !inDisc(x, py)) return false;
        if (whole) return true;
        if (convex) return afterStart(x, py) && beforeEnd(x, py);
        return !inGap(x, py);
    }
};

// The first x in [lo, hi) where a monotone test changes from its value at lo, or hi.
template <typename Test> int boundary(int lo, int hi, Test test) {
    if (lo >= hi) return hi;
    const bool first = test(lo);
    int a = lo, b = hi; // test(a) == first; the change lies in (a, b]
    while (b - a > 1) {
        const int m = a + (b - a) / 2;
        if (test(m) == first)
            a = m;
        else
            b = m;
    }
    return b;
}

// The x range [from, to) of a row where a test monotone in x holds, within [lo, hi).
template <typename Test> void narrow(int& lo, int& hi, Test test) {
    if (lo >= hi) return;
    const int change = boundary(lo, hi, test);
    if (test(lo))
        hi = change;
    else
        lo = change;
}

} // namespace

void paintSectorReference(PixelView dst, const Sector& sector, std::uint32_t inside, std::uint32_t outside) {
    if (!isUsable(dst)) return;
    const Shape shape(sector);
    for (int y = 0; y < dst.height; ++y) {
        const double py = shape.dy(y);
        for (int x = 0; x < dst.width; ++x)
            dst.row(y)[x] = shape.contains(x, py) ? inside : outside;
    }
}

void paintSector(PixelView dst, const Sector& sector, std::uint32_t inside, std::uint32_t outside) {
    if (!isUsable(dst)) return;
    const Shape shape(sector);
    // The disc's test falls on the left of the centre column and rises on its right.
    const int mid = int(std::clamp(std::floor(shape.cx), 0.0, double(dst.width)));
    for (int y = 0; y < dst.height; ++y) {
        std::uint32_t* row = dst.row(y);
        const double py = shape.dy(y);
        int from = mid, to = mid;
        if (!shape.empty) {
            int l0 = 0, l1 = mid, r0 = mid, r1 = dst.width;
            narrow(l0, l1, [&](int x) { return shape.inDisc(x, py); });
            narrow(r0, r1, [&](int x) { return shape.inDisc(x, py); });
            from = l0 < l1 ? l0 : r0;
            to = r0 < r1 ? r1 : l1;
        }
        std::fill(row, row + dst.width, outside);
        if (from >= to) continue;
        if (shape.whole) {
            std::fill(row + from, row + to, inside);
        } else if (shape.convex) {
            narrow(from, to, [&](int x) { return shape.afterStart(x, py); });
            narrow(from, to, [&](int x) { return shape.beforeEnd(x, py); });
            if (from < to) std::fill(row + from, row + to, inside);
        } else {
            int g0 = from, g1 = to;
            narrow(g0, g1, [&](int x) { return shape.pastEnd(x, py); });
            narrow(g0, g1, [&](int x) { return shape.beforeStart(x, py); });
            if (g0 >= g1) {
                std::fill(row + from, row + to, inside);
            } else {
                std::fill(row + from, row + g0, inside);
                std::fill(row + g1, row + to, inside);
            }
        }
    }
}

} // namespace pixwright
