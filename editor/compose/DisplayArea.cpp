/*
 * Geometry and field helpers behind the display area and frame editor. Drag and HandlePlaces work
 * on a Rect in preview pixels; PercentOf, FieldFraction and FieldText convert between those
 * pixels, the percent text in the fields and the category's fractions; Field and SetField reach
 * the eight category values by number. UseDefaultsWhenEmpty and NormaliseFrameSize adjust the
 * category's values, and DrawPreview, which calls NormaliseFrameSize first, composes background,
 * sample and frame.
 */
#include "editor/compose/DisplayArea.h"

#include "model/ValueText.h"
#include "model/clsCategory.h"
#include "picture/clsDC.h"
#include "util/LeadingNumber.h"

namespace displayarea {

Rect Drag(const Rect& start, int part, double dx, double dy) {
    // Which edges follow the pointer: left, top, right, bottom.
    struct Edges {
        bool left, top, right, bottom;
    };
    // Rows follow the Part order; row 0 is never read for edges, because Body is handled
    // separately below as a plain move.
    static const Edges edges[9] = {
        {true, true, true, true},   {true, true, false, false},  {false, true, false, false},
        {false, true, true, false}, {true, false, false, false}, {false, false, true, false},
        {true, false, false, true}, {false, false, false, true}, {false, false, true, true},
    };
    // An index outside 0 to 8 leaves the rectangle unchanged instead of reading past the table.
    if (part < 0 || part > 8) return start;
    const Edges e = edges[part];
    Rect r = start;
    if (part == Body) {
        r.x += dx;
        r.y += dy;
        return r;
    }
    if (e.left) {
        // Moving the left edge shifts x and shrinks the width by the same amount, so the right
        // edge stays put: x 10, w 100 dragged by dx 5 gives x 15, w 95, right edge still at 110.
        r.x += dx;
        r.w -= dx;
    }
    if (e.top) {
        r.y += dy;
        r.h -= dy;
    }
    if (e.right) r.w += dx;
    if (e.bottom) r.h += dy;
    return r;
}

std::array<QPointF, 9> HandlePlaces(const Rect& r, QSizeF handle) {
    const double hw = handle.width(), hh = handle.height();
    // Each handle's top-left corner is offset by the handle size so the handle sits just outside
    // the rectangle; side handles are centred by subtracting half the handle size from the middle.
    return {QPointF(r.x, r.y),
            QPointF(r.x - hw, r.y - hh),
            QPointF(r.x + (r.w - hw) / 2, r.y - hh),
            QPointF(r.x + r.w, r.y - hh),
            QPointF(r.x - hw, r.y + (r.h - hh) / 2),
            QPointF(r.x + r.w, r.y + (r.h - hh) / 2),
            QPointF(r.x - hw, r.y + r.h),
            QPointF(r.x + (r.w - hw) / 2, r.y + r.h),
            QPointF(r.x + r.w, r.y + r.h)};
}

double PercentOf(double value, double extent) {
    // Example: a value of 33 on an extent of 640 gives 1000 * 33 / 640 = 51.5625, rounded to 52,
    // so 5.2; an extent of 0 or less gives 0.
    return extent > 0 ? valuetext::roundHalfEven(1000 * value / extent) / 10 : 0;
}

float FieldFraction(const QString& text) {
    double value = 0;
    // Text with no leading number, such as "abc", counts as 0.
    if (!leadingDecimal(text, value)) value = 0;
    return float(value / 100);
}

QString FieldText(float fraction) {
    return valuetext::formatSingle(100 * fraction);
}

Rect AreaOfFields(const std::array<QString, 4>& fields, QSizeF preview) {
    // X and width scale by the preview width, Y and height by its height.
    return {FieldFraction(fields[0]) * preview.width(), FieldFraction(fields[1]) * preview.height(),
            FieldFraction(fields[2]) * preview.width(), FieldFraction(fields[3]) * preview.height()};
}

float Field(clsCategory& c, int k) {
    // Indices outside 0 to 7 read as 0 here, and SetField ignores them.
    switch (k) {
    case 0:
        return c.DisplayArea_XPercent();
    case 1:
        return c.DisplayArea_YPercent();
    case 2:
        return c.DisplayArea_WPercent();
    case 3:
        return c.DisplayArea_HPercent();
    case 4:
        return c.Frame_XPercent();
    case 5:
        return c.Frame_YPercent();
    case 6:
        return c.Frame_WPercent();
    case 7:
        return c.Frame_HPercent();
    }
    return 0;
}

void SetField(clsCategory& c, int k, float value) {
    switch (k) {
    case 0:
        c.setDisplayArea_XPercent(value);
        break;
    case 1:
        c.setDisplayArea_YPercent(value);
        break;
    case 2:
        c.setDisplayArea_WPercent(value);
        break;
    case 3:
        c.setDisplayArea_HPercent(value);
        break;
    case 4:
        c.setFrame_XPercent(value);
        break;
    case 5:
        c.setFrame_YPercent(value);
        break;
    case 6:
        c.setFrame_WPercent(value);
        break;
    case 7:
        c.setFrame_HPercent(value);
        break;
    }
}

bool UseDefaultsWhenEmpty(clsCategory& c) {
    // The category reads a width or height below 0.0005 as 0.0005, so a category that never had
    // a display area shows that; the 0.0001 of old would never be seen.
    constexpr float kNoArea = 0.0005f;
    // A width or a height above the threshold is enough to keep the category as it is; only when
    // both are at most 0.0005 are all eight values, the frame's included, replaced.
    if (c.DisplayArea_WPercent() > kNoArea || c.DisplayArea_HPercent() > kNoArea) return false;
    // Ordered as the Field indices: display area X, Y, W, H, then frame X, Y, W, H.
    const float defaults[8] = {0.02f, 0.02f, 0.96f, 0.96f, 0, 0, 1, 1};
    for (int k = 0; k < 8; ++k)
        SetField(c, k, defaults[k]);
    return true;
}

void NormaliseFrameSize(clsCategory& c) {
    if (c.Frame_WPercent() <= 0.0001f) c.setFrame_WPercent(1);
    if (c.Frame_HPercent() <= 0.0001f) c.setFrame_HPercent(1);
}

QImage DrawPreview(const QImage& background, const QImage& sample, const QImage& frame, clsCategory& c) {
    NormaliseFrameSize(c);
    const double pw = background.width(), ph = background.height();
    // Pixel positions round half to even, so 12.5 becomes 12 and 13.5 becomes 14.
    const auto px = [](double v) { return int(valuetext::roundHalfEven(v)); };
    clsDC dc;
    QImage preview = background;
    // The sample goes on before the frame, so the frame is drawn over it.
    if (!sample.isNull())
        preview = dc.getDrawScaleInMatrixPicture(
            preview, sample, px(c.DisplayArea_XPercent() * pw), px(c.DisplayArea_YPercent() * ph),
            px(c.DisplayArea_WPercent() * pw), px(c.DisplayArea_HPercent() * ph));
    if (!frame.isNull()) {
        const int w = px(c.Frame_WPercent() * pw), h = px(c.Frame_HPercent() * ph);
        // A frame that rounds to zero width or height is left out rather than scaled to nothing.
        if (w > 0 && h > 0) {
            const QImage scaled = dc.GetScalePictureFromObj(frame, w, h);
            preview =
                dc.getTransparentPicture(preview, scaled, c.FrameMaskColor(), c.FrameMaskApproximatecolor(),
                                         px(c.Frame_XPercent() * pw), px(c.Frame_YPercent() * ph));
        }
    }
    return preview;
}

} // namespace displayarea
