#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// The print preview's page layout: one picture on one printed page. Every length is in
// twips (1440 to the inch); every rounding goes to the nearest whole twip, a half to the even
// one. The window and "quoralis print" run the same steps on it.

inline constexpr double kTwipsPerMillimetre = 56.7;
inline constexpr int kTwipsPerPixel = 15; // a screen pixel at 96 dpi

struct PrintLayout {
    int naturalWidth = 0; // the picture's own size at screen resolution
    int naturalHeight = 0;
    int pageWidth = 0; // the printer's printable page
    int pageHeight = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int printableWidth = 0; // the page inside the four margins
    int printableHeight = 0;
    int pictureLeft = 0; // from the printable area's top left corner; may be negative
    int pictureTop = 0;
    int printedWidth = 0;
    int printedHeight = 0;
    int copies = 1;
};

// Margins in millimetres as the four boxes hold them.
struct PrintMargins {
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
};

// The picture's own size in twips: its pixels at screen resolution.
QSize NaturalSizeTwips(QSize pixels);

// The number a box holds: the decimal number its text starts with, 0 for none.
double BoxValue(const QString& text);

// A margin box after a change: a negative value becomes "0", anything else stays as typed.
QString MarginTextAfterChange(const QString& text);

// Margins and printable size from the page size and the four margins (a negative margin
// counts as 0).
void ApplyMargins(PrintLayout& layout, const PrintMargins& margins);

// The size boxes: a percentage of the natural width or height. Width and height are
// independent, so the picture may be distorted.
void SetPrintedWidthPercent(PrintLayout& layout, double percent);
void SetPrintedHeightPercent(PrintLayout& layout, double percent);

// The copies box: below 1 is one copy; beyond what a printer takes (32767) the previous
// count stays.
int CopiesAfterChange(const QString& text, int previous);

// "Auto Size": the largest size of the picture's proportions that fits the printable area,
// but never larger than the picture's own size; centred.
void AutoSize(PrintLayout& layout);
// "Origin Size": the picture's own size, centred, but never left of or above the area.
void OriginSize(PrintLayout& layout);
// "Align left and top".
void AlignLeftTop(PrintLayout& layout);
// "Align Center": centred even when that is outside the printable area.
void AlignCenter(PrintLayout& layout);

// The percentage a size box shows: to the nearest 0.1 %, 0 without a natural size.
double ShownPercent(int printed, int natural);
// With at most one decimal: "100", "45.5".
QString PercentText(double percent);

// What the window's size and copies boxes show for the layout.
struct PrintBoxTexts {
    QString width;
    QString height;
    QString copies;
};
PrintBoxTexts ShownTexts(const PrintLayout& layout);

// A command (a button, or the end of a drag) followed by the window's update: a size box
// whose shown text changes takes the printed size back from the percentage it now shows,
// so the size follows the shown 0.1 % steps.
void RunLayoutCommand(PrintLayout& layout, void (*command)(PrintLayout&));

// The layout the preview opens with: margins applied, then "Auto Size".
PrintLayout OpenPrintLayout(QSize naturalTwips, QSize pageTwips, const PrintMargins& margins);

// The scaled drawing of the page in the preview area, in twips: the page and its shadow in
// the preview area, the printable area in the page, the picture in the printable area.
struct PrintPreviewGeometry {
    QRect page;
    QRect shadow;
    QRect printable;
    QRectF image;
};
// `area` is the inner size of the preview area. A layout without a page gives empty boxes.
PrintPreviewGeometry PreviewGeometry(const PrintLayout& layout, QSize area);
// The picture's box in a printable area drawn `area` large.
QRectF PreviewImageRect(const PrintLayout& layout, QSizeF area);
// Back from the drawing: the picture's place for its box's top left corner in a printable
// area drawn `area` large. The layout's place when the area is empty.
QPoint PicturePlaceFromPreview(const PrintLayout& layout, QPointF imageTopLeft, QSizeF area);
