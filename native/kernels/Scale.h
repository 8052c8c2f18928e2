#pragma once

#include "native/PixelView.h"

namespace pixwright {

// A rectangle of a source picture; the parts outside the picture read as black.
struct SourceRect {
    ConstPixelView bitmap;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The scalers compute the window of a destW x destH result whose top-left corner is
// (winX, winY) and whose size is out's size, so a result larger than its target costs
// only the visible part.

// Area averaging: every result pixel is the average of the source area mapped onto it,
// partial pixels weighted by their covered fraction. Works for shrinking and enlarging.
void scaleArea(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out);
// The exact rational form of the same average, rounded to nearest; scaleArea stays within
// one step of it.
void scaleAreaReference(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out);

// Bilinear sampling at whole-thousandth steps, black beyond the right and bottom edges.
void scaleBilinear(const SourceRect& src, int destW, int destH, int winX, int winY, PixelView out);

} // namespace pixwright
