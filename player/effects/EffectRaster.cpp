/*
 * Implements the box copies and the edge entry of a transition on top of the rectangle copy
 * kernel.
 */
#include "player/effects/EffectRaster.h"

#include "native/kernels/Copy.h"
#include "picture/PictureBuffers.h"
#include "player/effects/Effects.h"

void copyBox(const QImage& src, QImage& dst, int x, int y, int w, int h) {
    copyBox(src, x, y, w, h, dst, x, y);
}

void copyBox(const QImage& src, int sx, int sy, int w, int h, QImage& dst, int dx, int dy) {
    if (w <= 0 || h <= 0) return;
    pixwright::copyRect(constViewOf(src), sx, sy, w, h, viewOf(dst), dx, dy);
}

void enterFrom(const QImage& src, QImage& dst, Direction d, int w, int h) {
    const int width = src.width(), height = src.height();
    // E.g. width 800, w 200, dx 1: source columns 600..799 go to column 0.
    const int srcX = d.dx > 0 ? width - w : 0, dstX = d.dx < 0 ? width - w : 0;
    const int srcY = d.dy > 0 ? height - h : 0, dstY = d.dy < 0 ? height - h : 0;
    copyBox(src, srcX, srcY, w, h, dst, dstX, dstY);
}
