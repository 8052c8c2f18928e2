/*
 * Helpers that make, copy, scale and compose RGB32 pictures: filled surfaces with a size limit,
 * clipped copies between pictures, scaled copies, glyphs laid over a colour, and alpha coverage
 * turned into a grey picture. Pictures in other formats are converted to RGB32 before their pixels
 * are written.
 */
#include "picture/PictureBuffers.h"

#include "native/VexAlbumPicture.h"
#include "picture/DCError.h"

#include <algorithm>
#include <cstring>

QImage makeSurface(int width, int height, std::int32_t color, const char* operation) {
    if (width <= 0 || height <= 0) return {};
    // A surface above kMaxSurfacePixels, or one Qt cannot allocate, raises out-of-memory under the
    // caller's operation name instead of giving a null picture.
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
    // Clipped in 64 bits: positions read from an album may lie anywhere in the int range, and
    // the edges of such rectangles do not fit in an int.
    const qint64 fromLeft = from.x(), fromTop = from.y();
    const qint64 shiftX = qint64(to.x()) - fromLeft, shiftY = qint64(to.y()) - fromTop;
    // The source rectangle clipped by the source, then by the destination moved into place.
    const qint64 left = std::max({fromLeft, qint64(0), -shiftX});
    const qint64 top = std::max({fromTop, qint64(0), -shiftY});
    const qint64 right = std::min({fromLeft + from.width(), qint64(src.width()), dst.width() - shiftX});
    const qint64 bottom = std::min({fromTop + from.height(), qint64(src.height()), dst.height() - shiftY});
    if (left >= right || top >= bottom) return;
    // Taking the source first makes a shared destination detach before it is written.
    const QImage source = asRgb32(src);
    if (dst.format() != QImage::Format_RGB32) dst = dst.convertToFormat(QImage::Format_RGB32);
    uchar* out = dst.bits();
    const qsizetype outStride = dst.bytesPerLine();
    const qsizetype inStride = source.bytesPerLine();
    const uchar* in = source.constBits();
    const std::size_t rowBytes = std::size_t(right - left) * 4;
    for (qint64 y = top; y < bottom; ++y)
        std::memmove(out + (y + shiftY) * outStride + (left + shiftX) * 4, in + y * inStride + left * 4,
                     rowBytes);
}

void stretchPixels(const QImage& src, QRect from, QImage& dst, QRect to) {
    if (src.isNull() || dst.isNull()) return;
    const QImage source = asRgb32(src);
    if (dst.format() != QImage::Format_RGB32) dst = dst.convertToFormat(QImage::Format_RGB32);
    // Both pictures are brought to RGB32 first; the rectangles are passed on without clipping.
    VexAlbumPicture().ScalePicture(constViewOf(source), from.x(), from.y(), from.width(), from.height(),
                                   viewOf(dst), to.x(), to.y(), to.width(), to.height(), kSrcCopy, kHalftone);
}

QImage glyphsOverColor(QImage glyphs, std::int32_t color) {
    if (glyphs.format() != QImage::Format_ARGB32_Premultiplied)
        glyphs = glyphs.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb back = rgbFromColorRef(color);
    for (int y = 0; y < glyphs.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(glyphs.scanLine(y));
        for (int x = 0; x < glyphs.width(); ++x) {
            const QRgb p = row[x];
            // Premultiplied source-over, rounded: a glyph channel of 100 at alpha 128 over a back
            // of 200 gives 100 + (200 x 127 + 127) / 255 = 200.
            const int a = qAlpha(p), rest = 255 - a;
            const auto over = [&](int glyph, int under) {
                return std::min(255, glyph + (under * rest + 127) / 255);
            };
            row[x] = qRgba(over(qRed(p), qRed(back)), over(qGreen(p), qGreen(back)),
                           over(qBlue(p), qBlue(back)), a);
        }
    }
    // The channels now hold the finished colour, so the same bytes are read as straight ARGB, with
    // the glyph coverage as alpha.
    glyphs.reinterpretAsFormat(QImage::Format_ARGB32);
    return glyphs;
}

QImage coverageAsGrey(const QImage& picture) {
    const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
    if (alpha.isNull()) return {};
    // Alpha8 and Grayscale8 share their layout: one byte a pixel.
    const QImage grey(alpha.constBits(), alpha.width(), alpha.height(), alpha.bytesPerLine(),
                      QImage::Format_Grayscale8);
    return grey.convertToFormat(QImage::Format_RGB32);
}
