#pragma once

#include "editor/core/PrintLayout.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// Printing one picture on one page of a printer (or any paged device, a PDF writer too).

// Where the picture lands: its top left corner in twips from the printable page's top left
// corner, and the pixel size it is printed from (the printed size at screen resolution).
// The picture covers pixels x 15 twips.
struct PrintPlacement {
    QPoint topLeft;
    QSize pixels;
};
PrintPlacement PlacementOf(const PrintLayout& layout);

// The device's printable page (inside the margins it cannot print on) in twips.
QSize PrintablePageTwips(const QPagedPaintDevice& device);

// Draws the picture as the layout places it on one page, `pages` times (for a device that
// cannot make copies itself). Returns why nothing was printed, empty on success.
QString PrintPicture(QPagedPaintDevice& device, const QImage& picture, const PrintLayout& layout,
                     int pages = 1);

// The installed printer whose name is `wanted` without regard to case (the last one when
// several are); empty when there is none.
QString MatchPrinterName(const QString& wanted, const QStringList& installed);

// The margin boxes' texts in "profile.ini" (section "Print"), "10" when not set; side 0 to 3
// is left, top, right, bottom.
QString ReadPrintMargin(int side);
void WritePrintMargin(int side, const QString& text);
