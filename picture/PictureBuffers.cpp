#include "picture/PictureBuffers.h"

#include "native/VexAlbumPicture.h"
#include "picture/DCError.h"

#include <cstring>

QImage makeSurface(int width, int height, std::int32_t color, const char* operation) {
    if (width <= 0 || height <= 0) return {};
    if (qint64(width) * height > kMaxSurfacePixels)
        dcerror::raise(dcerror::kOutOfMemory, QString::fromLatin1(operation),
                       QStringLiteral("surface %1 x %2 is too large").arg(width).arg(height));
    QImage surface(width, height, QImage::Format_RGB32);
    if (surface.isNull())
        dcerror::raise(dcerror::kOutOfMemory, QString::fromLatin1(operation),
                       QStringLiteral("no memory for a %1 x %2 surface").arg(width).arg(height));
    surface.fill(rgbFromColorRef(color));
    return surface;
}

void copyPixels(const QImage& src, QRect from, QImage& dst, QPoint to) {
    if (src.isNull() || dst.isNull()) return;
    // Clip the source rectangle by the source, shifting the target by what was cut off...
    const QRect inSrc = from.intersected(src.rect());
    if (inSrc.isEmpty()) return;
    const QPoint shifted = to + (inSrc.topLeft() - from.topLeft());
    // ...then by the destination.
    const QRect inDst = QRect(shifted, inSrc.size()).intersected(dst.rect());
    if (inDst.isEmpty()) return;
    const QPoint srcOrigin = inSrc.topLeft() + (inDst.topLeft() - shifted);
    // Taking the source first makes a shared destination detach before it is written.
    const QImage source = asRgb32(src);
    if (dst.format() != QImage::Format_RGB32) dst = dst.convertToFormat(QImage::Format_RGB32);
    uchar* out = dst.bits();
    const qsizetype outStride = dst.bytesPerLine();
    const qsizetype inStride = source.bytesPerLine();
    const uchar* in = source.constBits();
    const std::size_t rowBytes = std::size_t(inDst.width()) * 4;
    for (int y = 0; y < inDst.height(); ++y)
        std::memmove(out + (inDst.top() + y) * outStride + qsizetype(inDst.left()) * 4,
                     in + (srcOrigin.y() + y) * inStride + qsizetype(srcOrigin.x()) * 4, rowBytes);
}

void stretchPixels(const QImage& src, QRect from, QImage& dst, QRect to) {
    if (src.isNull() || dst.isNull()) return;
    const QImage source = asRgb32(src);
    if (dst.format() != QImage::Format_RGB32) dst = dst.convertToFormat(QImage::Format_RGB32);
    VexAlbumPicture().ScalePicture(constViewOf(source), from.x(), from.y(), from.width(), from.height(),
                                   viewOf(dst), to.x(), to.y(), to.width(), to.height(), kSrcCopy, kHalftone);
}
