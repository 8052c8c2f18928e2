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

namespace {

// The x spans [from, to) of row y inside the shape: none, one, or two where a slice wider
// than a half turn has its gap. Returns how many.
int rowSpans(const Shape& shape, int mid, int width, int y, int spans[4]) {
    if (shape.empty) return 0;
    const double py = shape.dy(y);
    int l0 = 0, l1 = mid, r0 = mid, r1 = width;
    narrow(l0, l1, [&](int x) { return shape.inDisc(x, py); });
    narrow(r0, r1, [&](int x) { return shape.inDisc(x, py); });
    int from = l0 < l1 ? l0 : r0;
    int to = r0 < r1 ? r1 : l1;
    if (from >= to) return 0;
    if (shape.whole) {
        spans[0] = from, spans[1] = to;
        return 1;
    }
    if (shape.convex) {
        narrow(from, to, [&](int x) { return shape.afterStart(x, py); });
        narrow(from, to, [&](int x) { return shape.beforeEnd(x, py); });
        if (from >= to) return 0;
        spans[0] = from, spans[1] = to;
        return 1;
    }
    int g0 = from, g1 = to;
    narrow(g0, g1, [&](int x) { return shape.pastEnd(x, py); });
    narrow(g0, g1, [&](int x) { return shape.beforeStart(x, py); });
    if (g0 >= g1) {
        spans[0] = from, spans[1] = to;
        return 1;
    }
    int n = 0;
    if (from < g0) spans[2 * n] = from, spans[2 * n + 1] = g0, ++n;
    if (g1 < to) spans[2 * n] = g1, spans[2 * n + 1] = to, ++n;
    return n;
}

// The disc's test falls on the left of the centre column and rises on its right.
int centreColumn(const Shape& shape, int width) {
    return int(std::clamp(std::floor(shape.cx), 0.0, double(width)));
}

bool inSpans(int x, const int* spans, int n) {
    for (int i = 0; i < n; ++i)
        if (x >= spans[2 * i] && x < spans[2 * i + 1]) return true;
    return false;
}

} // namespace

void paintSector(PixelView dst, const Sector& sector, std::uint32_t inside, std::uint32_t outside) {
    if (!isUsable(dst)) return;
    const Shape shape(sector);
    const int mid = centreColumn(shape, dst.width);
    for (int y = 0; y < dst.height; ++y) {
        std::uint32_t* row = dst.row(y);
        int spans[4];
        const int n = rowSpans(shape, mid, dst.width, y, spans);
        std::fill(row, row + dst.width, outside);
        for (int i = 0; i < n; ++i)
            std::fill(row + spans[2 * i], row + spans[2 * i + 1], inside);
    }
}

void sectorWipe(PixelView dest, ConstPixelView scr, const Sector& inner, std::uint32_t innerIn,
                std::uint32_t innerOut, const Sector& outer, std::uint32_t outerIn, std::uint32_t outerOut) {
    if (!isUsable(dest) || !isUsable(scr)) return;
    const int width = std::min(dest.width, scr.width), height = std::min(dest.height, scr.height);
    const Shape in(inner), out(outer);
    const int inMid = centreColumn(in, width), outMid = centreColumn(out, width);
    for (int y = 0; y < height; ++y) {
        int a[4], b[4];
        const int na = rowSpans(in, inMid, width, y, a), nb = rowSpans(out, outMid, width, y, b);
        // The row falls into pieces whose two masks are constant: cut at every span edge.
        int cuts[10] = {0, width};
        int nc = 2;
        for (int i = 0; i < 2 * na; ++i) cuts[nc++] = a[i];
        for (int i = 0; i < 2 * nb; ++i) cuts[nc++] = b[i];
        std::sort(cuts, cuts + nc);
        std::uint32_t* d = dest.row(y);
        const std::uint32_t* s = scr.row(y);
        for (int c = 0; c + 1 < nc; ++c) {
            const int x0 = cuts[c], x1 = cuts[c + 1];
            if (x0 >= x1) continue;
            const std::uint32_t m1 = inSpans(x0, a, na) ? innerIn : innerOut;
            const std::uint32_t m2 = inSpans(x0, b, nb) ? outerIn : outerOut;
            for (int x = x0; x < x1; ++x)
                d[x] = (d[x] & m2) | (s[x] & m1);
        }
    }
}

} // namespace pixwright
