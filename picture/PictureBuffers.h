#pragma once

#include "native/PixelView.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>

// The glue between QImage pictures and the native kernels' buffer views.

// A colour of the album (0x00BBGGRR, red in the low byte) as Qt's 0xAARRGGBB.
inline QRgb rgbFromColorRef(std::int32_t color) {
    const auto c = static_cast<std::uint32_t>(color);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Pictures from elsewhere (an ARGB PNG, an indexed GIF) work as RGB32 like every other.
inline QImage asRgb32(const QImage& picture) {
    if (picture.isNull() || picture.format() == QImage::Format_RGB32) return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The largest surface the toolkit makes: far above any album picture, far below what a
// damaged size field could otherwise ask for.
constexpr qint64 kMaxSurfacePixels = qint64(1) << 28;

// A surface of the given size filled with one colour. Null for an empty size; raises
// QuoralisError (out of memory) for a size it cannot or will not allocate.
QImage makeSurface(int width, int height, std::int32_t color, const char* operation);

// Premultiplied glyphs turned, in place, into ARGB32 whose colours are the glyphs over the
// opaque `color` and whose alpha is the glyphs' coverage: converting to RGB32 gives the text
// on that colour, and the alpha lets it be laid over anything else.
QImage glyphsOverColor(QImage glyphs, std::int32_t color);

// The alpha of an ARGB picture as a grey RGB32 picture (opaque white, transparent black),
// the form of an opacity map for the border blend.
QImage coverageAsGrey(const QImage& picture);

// ScalePicture arguments: every copy is a plain copy, and the toolkit always resamples with
// the area-averaging (halftone) method.
constexpr int kSrcCopy = 0x00CC0020;
constexpr int kHalftone = 0;

// `from` of `src` resampled onto `to` of `dst` (the native halftone stretch).
void stretchPixels(const QImage& src, QRect from, QImage& dst, QRect to);

// Copies `from` of `src` to `to` in `dst`, unchanged, clipped by both pictures' edges.
void copyPixels(const QImage& src, QRect from, QImage& dst, QPoint to);

// Writable view; detaches the image first, so a picture shared with a caller is never touched.
inline PixelView viewOf(QImage& image) {
    return PixelView{image.bits(), image.width(), image.height(), int(image.bytesPerLine())};
}

inline ConstPixelView constViewOf(const QImage& image) {
    return ConstPixelView{image.constBits(), image.width(), image.height(), int(image.bytesPerLine())};
}
