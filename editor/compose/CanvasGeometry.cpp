/*
 * Stateless size arithmetic for the photo editor canvas: fitting the design into a view area, zoom
 * sizes and percentages, the rectangle that object fractions scale against, and the fractions that
 * show a picture at its natural size; every function works only from its arguments.
 */
#include "editor/compose/CanvasGeometry.h"

#include "model/clsCategory.h"
#include "picture/Rounding.h"

#include <algorithm>

QRect FitCanvas(QSize area, QSize design) {
    if (design.isEmpty() || area.isEmpty()) return {};
    const double dw = design.width(), dh = design.height();
    double width = 0, height = 0;
    // Example: an area of 800 x 400 (ratio 2) is wider than a 640 x 480 design (1.333), so the
    // height limits: width = min(400 * 640 / 480, 640) = 533.3, height 400, rounded to 533 x 400
    // and centred at x = (800 - 533) / 2 = 133.
    if (double(area.width()) / area.height() > dw / dh) {
        width = std::min(double(area.height()) * dw / dh, dw);
        height = width * dh / dw;
    } else {
        height = std::min(double(area.width()) * dh / dw, dh);
        width = height * dw / dh;
    }
    const int w = roundHalfEven(width), h = roundHalfEven(height);
    return {(area.width() - w) / 2, (area.height() - h) / 2, w, h};
}

QSize ZoomedCanvas(QSize design, int percent) {
    // Integer division truncates: a width of 640 at 33 % gives 211, not 211.2.
    return {design.width() * percent / 100, design.height() * percent / 100};
}

int PageViewPercent(int canvasWidth, int designWidth) {
    return designWidth > 0 ? 100 * canvasWidth / designWidth : 100;
}

QRectF ObjectArea(QSize canvas, float xPercent, float yPercent, float wPercent, float hPercent, bool topLayer) {
    if (topLayer) return QRectF(0, 0, canvas.width(), canvas.height());
    return QRectF(double(canvas.width()) * xPercent, double(canvas.height()) * yPercent,
                  double(canvas.width()) * wPercent, double(canvas.height()) * hPercent);
}

QRectF ObjectArea(QSize canvas, clsCategory& category, bool topLayer) {
    return ObjectArea(canvas, category.DisplayArea_XPercent(), category.DisplayArea_YPercent(),
                      category.DisplayArea_WPercent(), category.DisplayArea_HPercent(), topLayer);
}

QSizeF NaturalSizeFractions(QSize origin, QSizeF area) {
    if (area.isEmpty()) return {1, 1};
    // Example: a 200-pixel-wide picture on a 400-pixel area gives 0.5, while an 800-pixel one is
    // capped at 1.
    return {std::min(1.0, origin.width() / area.width()), std::min(1.0, origin.height() / area.height())};
}
