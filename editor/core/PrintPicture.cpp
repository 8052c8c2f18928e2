#include "editor/core/PrintPicture.h"

#include "editor/core/Profile.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const char* const kMarginKeys[] = {"Left", "Top", "Right", "Bottom"};

} // namespace

PrintPlacement PlacementOf(const PrintLayout& layout) {
    // Summed wide: margins and places typed far beyond any page must not wrap around.
    return {QPoint(roundHalfEven(double(layout.leftMargin) + layout.pictureLeft),
                   roundHalfEven(double(layout.topMargin) + layout.pictureTop)),
            QSize(roundHalfEven(double(layout.printedWidth) / kTwipsPerPixel),
                  roundHalfEven(double(layout.printedHeight) / kTwipsPerPixel))};
}

QSize PrintablePageTwips(const QPagedPaintDevice& device) {
    // A point is exactly 20 twips.
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
    return {roundHalfEven(page.width() * 20), roundHalfEven(page.height() * 20)};
}

QString PrintPicture(QPagedPaintDevice& device, const QImage& picture, const PrintLayout& layout, int pages) {
    if (picture.isNull()) return QStringLiteral("there is no picture to print");
    const PrintPlacement place = PlacementOf(layout);
    if (place.pixels.width() < 1 || place.pixels.height() < 1)
        return QStringLiteral("the printed size %1 x %2 twips is too small to print")
            .arg(layout.printedWidth)
            .arg(layout.printedHeight);
    // A smaller copy is what the page gets; a larger one would only add bytes, not detail, so
    // then the picture itself is stretched over the same place by the printer.
    QImage printed = picture;
    if (qint64(place.pixels.width()) * place.pixels.height() < qint64(picture.width()) * picture.height()) {
        try {
            printed = clsDC().GetScalePictureFromObj(picture, place.pixels.width(), place.pixels.height());
        } catch (const QuoralisError& error) {
            return error.description();
        }
        if (printed.isNull()) return QStringLiteral("the picture could not be scaled for printing");
    }
    const QRect target(place.topLeft, place.pixels * kTwipsPerPixel);

    QPainter painter;
    if (!painter.begin(&device)) return QStringLiteral("the printer could not start the page");
    // The painter's origin is the printable page's top left corner; its unit becomes the twip.
    painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int page = 0; page < std::max(1, pages); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("the printer could not start page %1").arg(page + 1);
        }
        painter.drawImage(target, printed);
    }
    if (!painter.end()) return QStringLiteral("the printer could not finish the document");
    return {};
}

QString MatchPrinterName(const QString& wanted, const QStringList& installed) {
    QString found;
    for (const QString& name : installed)
        if (name.toUpper() == wanted.toUpper()) found = name;
    return found;
}

QString ReadPrintMargin(int side) {
    if (side < 0 || side > 3) return {};
    return GB::ReadProfile(QStringLiteral("Print"), QString::fromLatin1(kMarginKeys[side]),
                           QStringLiteral("10"));
}

void WritePrintMargin(int side, const QString& text) {
    if (side < 0 || side > 3) return;
    GB::WriteProfile(QStringLiteral("Print"), QString::fromLatin1(kMarginKeys[side]), text);
}
