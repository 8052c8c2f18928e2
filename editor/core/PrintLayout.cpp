/*
 * Works out how large and where a picture is printed on a page, in twips, and maps that layout to
 * and from an on-screen preview. OpenPrintLayout sets the natural and page sizes, applies the
 * margins to get the printable area, and then runs AutoSize through RunLayoutCommand. Layout
 * commands change the printed size and the picture's place; RunLayoutCommand then snaps the
 * printed sizes to the one-decimal percentages the boxes show, so sizes and texts agree. All
 * rounding goes through roundHalfEven.
 */
#include "editor/core/PrintLayout.h"

#include "picture/Rounding.h"
#include "util/LeadingNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Centres `inner` in `outer`: may be negative when the inner one is larger.
int centred(int outer, int inner) {
    // For example outer 100 and inner 150 give -25; outer 101 and inner 100 give 0.5, which rounds
    // to 0.
    return roundHalfEven((double(outer) - inner) / 2);
}

int percentOf(int natural, double percent) {
    return roundHalfEven(double(natural) * percent / 100);
}

} // namespace

QSize NaturalSizeTwips(QSize pixels) {
    if (pixels.isEmpty()) return {0, 0};
    return {roundHalfEven(double(pixels.width()) * kTwipsPerPixel),
            roundHalfEven(double(pixels.height()) * kTwipsPerPixel)};
}

double BoxValue(const QString& text) {
    double value = 0;
    // Text without a leading number, or one that is not finite, counts as 0.
    if (!leadingDecimal(text, value) || !std::isfinite(value)) return 0;
    return value;
}

QString MarginTextAfterChange(const QString& text) {
    // A negative margin shows as "0"; any other text stays as typed.
    return BoxValue(text) < 0 ? QStringLiteral("0") : text;
}

void ApplyMargins(PrintLayout& layout, const PrintMargins& margins) {
    // Negative millimetres count as 0. Right and bottom margins are not stored; they only shrink
    // the printable size.
    auto twips = [](double millimetres) { return std::max(0.0, millimetres) * kTwipsPerMillimetre; };
    layout.leftMargin = roundHalfEven(twips(margins.left));
    layout.topMargin = roundHalfEven(twips(margins.top));
    layout.printableWidth =
        roundHalfEven(double(layout.pageWidth) - layout.leftMargin - twips(margins.right));
    layout.printableHeight =
        roundHalfEven(double(layout.pageHeight) - layout.topMargin - twips(margins.bottom));
}

void SetPrintedWidthPercent(PrintLayout& layout, double percent) {
    layout.printedWidth = percentOf(layout.naturalWidth, percent);
}

void SetPrintedHeightPercent(PrintLayout& layout, double percent) {
    layout.printedHeight = percentOf(layout.naturalHeight, percent);
}

int CopiesAfterChange(const QString& text, int previous) {
    const double value = BoxValue(text);
    // Below 1 gives 1; "2.5" rounds to 2 under the default rounding mode; a count above 32767
    // keeps the previous one.
    if (value < 1) return 1;
    const double copies = std::nearbyint(value);
    return copies > 32767 ? previous : int(copies);
}

void AutoSize(PrintLayout& layout) {
    const int areaWidth = layout.printableWidth;
    const int areaHeight = layout.printableHeight;
    if (layout.naturalWidth <= 0 || layout.naturalHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        // Nothing to fit, or nowhere to fit it: nothing is printed.
        layout.printedWidth = layout.printedHeight = 0;
    } else {
        // The picture's proportions are kept in single precision.
        const float ratio = float(layout.naturalWidth) / float(layout.naturalHeight);
        // Natural 2000x1000 in a 1500x1500 area has ratio 2, which is above 1, so the width fills
        // the area: 1500x750.
        if (double(ratio) > double(areaWidth) / areaHeight) {
            layout.printedWidth = areaWidth;
            layout.printedHeight = roundHalfEven(areaWidth / double(ratio));
        } else {
            layout.printedHeight = areaHeight;
            layout.printedWidth = roundHalfEven(areaHeight * double(ratio));
        }
        // The picture is never enlarged: natural 1000x500 in that same area first fits to 1500x750
        // and then falls back to 1000x500.
        if (layout.naturalWidth < layout.printedWidth) {
            layout.printedWidth = layout.naturalWidth;
            layout.printedHeight = layout.naturalHeight;
        }
    }
    AlignCenter(layout);
}

void OriginSize(PrintLayout& layout) {
    layout.printedWidth = layout.naturalWidth;
    layout.printedHeight = layout.naturalHeight;
    // Clamped to 0, so a picture larger than the area starts at its top-left corner instead of
    // being centred off it.
    layout.pictureLeft = std::max(0, centred(layout.printableWidth, layout.printedWidth));
    layout.pictureTop = std::max(0, centred(layout.printableHeight, layout.printedHeight));
}

void AlignLeftTop(PrintLayout& layout) {
    layout.pictureLeft = 0;
    layout.pictureTop = 0;
}

void AlignCenter(PrintLayout& layout) {
    layout.pictureLeft = centred(layout.printableWidth, layout.printedWidth);
    layout.pictureTop = centred(layout.printableHeight, layout.printedHeight);
}

double ShownPercent(int printed, int natural) {
    if (natural <= 0) return 0;
    // Rounded to one decimal: 1500 of 2000 gives 750/10, which is 75.0.
    return std::nearbyint(1000.0 * printed / natural) / 10;
}

QString PercentText(double percent) {
    QString text = QString::number(percent, 'f', 1);
    // "75.0" shows as "75", and a "-0.0" that chops to "-0" shows as "0".
    if (text.endsWith(QLatin1String(".0"))) text.chop(2);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

PrintBoxTexts ShownTexts(const PrintLayout& layout) {
    return {PercentText(ShownPercent(layout.printedWidth, layout.naturalWidth)),
            PercentText(ShownPercent(layout.printedHeight, layout.naturalHeight)),
            QString::number(layout.copies)};
}

void RunLayoutCommand(PrintLayout& layout, void (*command)(PrintLayout&)) {
    const PrintBoxTexts before = ShownTexts(layout);
    command(layout);
    const PrintBoxTexts after = ShownTexts(layout);
    // Natural 3000 printed at 1001 shows "33.4"; when that text changed, the printed width becomes
    // 3000 × 33.4% = 1002, matching the box.
    if (after.width != before.width) SetPrintedWidthPercent(layout, BoxValue(after.width));
    if (after.height != before.height) SetPrintedHeightPercent(layout, BoxValue(after.height));
}

PrintLayout OpenPrintLayout(QSize naturalTwips, QSize pageTwips, const PrintMargins& margins) {
    PrintLayout layout;
    // A negative natural size counts as 0, which makes AutoSize print nothing.
    layout.naturalWidth = std::max(0, naturalTwips.width());
    layout.naturalHeight = std::max(0, naturalTwips.height());
    layout.pageWidth = pageTwips.width();
    layout.pageHeight = pageTwips.height();
    ApplyMargins(layout, margins);
    RunLayoutCommand(layout, AutoSize);
    return layout;
}

PrintPreviewGeometry PreviewGeometry(const PrintLayout& layout, QSize area) {
    PrintPreviewGeometry g;
    if (layout.pageWidth <= 0 || layout.pageHeight <= 0 || area.isEmpty()) return g;
    // The page is drawn 300 units smaller than the area, keeping its proportions: an area of
    // 1300x1300 and a page of 12000x16000 give 750x1000, placed at (275, 150).
    int a = area.width() - 300;
    int b = area.height() - 300;
    const double d = double(layout.pageWidth) / layout.pageHeight;
    if (d >= 1)
        b = roundHalfEven(a / d);
    else
        a = roundHalfEven(b * d);
    g.page = QRect(centred(area.width(), a), centred(area.height(), b), a, b);
    // The shadow is the page moved 60 down and right.
    g.shadow = g.page.translated(60, 60);
    // Multiplied before dividing, in doubles: the products leave the int range on odd input.
    const double w = layout.pageWidth;
    const double h = layout.pageHeight;
    g.printable = QRect(roundHalfEven(double(a) * layout.leftMargin / w),
                        roundHalfEven(double(b) * layout.topMargin / h),
                        roundHalfEven(double(a) * layout.printableWidth / w),
                        roundHalfEven(double(b) * layout.printableHeight / h));
    g.image = PreviewImageRect(layout, QSizeF(g.printable.size()));
    return g;
}

QRectF PreviewImageRect(const PrintLayout& layout, QSizeF area) {
    // With no printable area there is nothing to scale against, so the rectangle is empty.
    if (layout.printableWidth <= 0 || layout.printableHeight <= 0) return {};
    const double w = layout.printableWidth;
    const double h = layout.printableHeight;
    return {area.width() * layout.pictureLeft / w, area.height() * layout.pictureTop / h,
            area.width() * layout.printedWidth / w, area.height() * layout.printedHeight / h};
}

QPoint PicturePlaceFromPreview(const PrintLayout& layout, QPointF imageTopLeft, QSizeF area) {
    // The reverse of PreviewImageRect; an empty preview area keeps the picture where it is.
    if (area.width() <= 0 || area.height() <= 0) return {layout.pictureLeft, layout.pictureTop};
    return {roundHalfEven(imageTopLeft.x() * layout.printableWidth / area.width()),
            roundHalfEven(imageTopLeft.y() * layout.printableHeight / area.height())};
}
