#pragma once

#include "picture/Rounding.h"

#include <QImage>

// Raster copies between the boxes of a transition, as pixel kernels over the pictures'
// buffers. Rectangles are clipped to both pictures; empty ones copy nothing.

// The w x h rectangle at (x, y) of src to the same place of dst.
void copyBox(const QImage& src, QImage& dst, int x, int y, int w, int h);
// The w x h rectangle at (sx, sy) of src to (dx, dy) of dst.
void copyBox(const QImage& src, int sx, int sy, int w, int h, QImage& dst, int dx, int dy);

// A run of whole pixels [from, to) whose ends are fractional positions rounded to the
// nearest pixel. Strips that share a fractional edge share the rounded one, so they tile.
struct PixelSpan {
    int from = 0;
    int to = 0;
    int size() const { return to > from ? to - from : 0; }
};
inline PixelSpan spanOf(double from, double to) {
    return {roundHalfEven(from), roundHalfEven(to)};
}

// Copies the rectangle of columns x and rows y of src to the same place of dst.
inline void copySpans(const QImage& src, QImage& dst, PixelSpan x, PixelSpan y) {
    copyBox(src, dst, x.from, y.from, x.size(), y.size());
}
