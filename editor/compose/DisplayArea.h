#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>

class clsCategory;

// The category's display area and frame as the frame and display area editor shows them:
// eight fields in percent (display area left, top, width, height, then the frame's), a
// rectangle with eight handles on a preview, and the preview itself.
namespace displayarea {

// A rectangle in preview pixels; fractional, as percentages of odd sizes give.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// 0 drags the whole rectangle; 1 to 8 are the handles: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
enum Part { Body = 0, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

// The rectangle after dragging `part` by (dx, dy) from `start`. Nothing keeps it inside the
// preview; a width or height may come out negative (shown as 0 while dragging).
Rect Drag(const Rect& start, int part, double dx, double dy);

// The top-left corners of handles 1 to 8 (index 0 is the rectangle's own corner): just
// outside the rectangle, centred on its sides.
std::array<QPointF, 9> HandlePlaces(const Rect& r, QSizeF handle);

// Percent with one decimal: round(1000 * value / extent) / 10.
double PercentOf(double value, double extent);

// The field's number (its leading number, 0 when none) as a fraction: "-5" is -0.05.
float FieldFraction(const QString& text);
// The field text of a fraction: 100 x value as single-precision text.
QString FieldText(float fraction);

// The rectangle the display area fields give on a preview of that size.
Rect AreaOfFields(const std::array<QString, 4>& fields, QSizeF preview);

// Category value k: display area X, Y, W, H, then frame X, Y, W, H.
float Field(clsCategory& category, int k);
void SetField(clsCategory& category, int k, float value);

// A category without display area (width and height at most 0.0005, the least the category
// reads back) gets the display area
// 2, 2, 96, 96 % and the frame 0, 0, 100, 100 %; true when it did.
bool UseDefaultsWhenEmpty(clsCategory& category);

// A frame width or height of at most 0.0001 becomes 1 (the whole screen).
void NormaliseFrameSize(clsCategory& category);

// The preview: the background, the sample scaled into the display area and the frame (with
// the category's mask colour and tolerance) over it, all at the background's size. Null
// pictures are left out. Normalises the frame size first.
QImage DrawPreview(const QImage& background, const QImage& sample, const QImage& frame,
                   clsCategory& category);

} // namespace displayarea
