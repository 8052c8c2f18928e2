#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class clsCategory;

// Where the photo editor's canvas lies and what its objects' fractions are relative to.

// The canvas fitted into an area: the design proportions kept, never larger than the design
// size, centred.
QRect FitCanvas(QSize area, QSize design);

// The canvas of a zoom ("Page View") in percent of the design size, and the percentage a
// canvas width shows.
QSize ZoomedCanvas(QSize design, int percent);
int PageViewPercent(int canvasWidth, int designWidth);

// The rectangle object fractions refer to: the display area on the canvas, or the whole
// canvas for the top layer.
QRectF ObjectArea(QSize canvas, float xPercent, float yPercent, float wPercent, float hPercent, bool topLayer);
QRectF ObjectArea(QSize canvas, clsCategory& category, bool topLayer);

// The size fractions that show a picture of `origin` pixels at its own size on the area,
// each at most 1.
QSizeF NaturalSizeFractions(QSize origin, QSizeF area);
