#include "picture/JpegCodec.h"

#include "picture/ExifOrientation.h"
#include "picture/PictureBufferPool.h"

#include <array>
#include <memory>
#include <turbojpeg.h>

namespace jpegcodec {
namespace {

struct HandleCloser {
    void operator()(void* h) const { tjDestroy(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A damaged header may claim 65535 x 65535; refuse what no photo of an album needs
// rather than letting one file exhaust the memory.
constexpr qint64 kMaxPixels = qint64(1) << 28;

// Only the reduced-size inverse DCTs that libjpeg-turbo accelerates; the odd eighths
// would decode slower than the full-size path they are meant to shortcut.
constexpr std::array<tjscalingfactor, 3> kReductions{{{1, 8}, {1, 4}, {1, 2}}};

QSize scaled(QSize full, tjscalingfactor f) {
    return {TJSCALED(full.width(), f), TJSCALED(full.height(), f)};
}

} // namespace

bool looksLikeJpeg(const QByteArray& data) {
    return data.size() >= 3 && quint8(data[0]) == 0xFF && quint8(data[1]) == 0xD8 && quint8(data[2]) == 0xFF;
}

namespace {

// The size as stored, before the EXIF orientation is applied.
std::optional<QSize> readStoredSize(const QByteArray& data) {
    if (!looksLikeJpeg(data)) return std::nullopt;
    Handle h(tjInitDecompress());
    if (!h) return std::nullopt;
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(h.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<unsigned long>(data.size()), &width, &height, &subsamp,
                            &colorspace) != 0)
        return std::nullopt;
    if (width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels) return std::nullopt;
    return QSize(width, height);
}

} // namespace

std::optional<QSize> readSize(const QByteArray& data) {
    const std::optional<QSize> stored = readStoredSize(data);
    if (!stored) return std::nullopt;
    return exiforientation::uprightSize(*stored, exiforientation::readOrientation(data));
}

QSize scaledDecodeSize(QSize full, QSize atLeast) {
    if (atLeast.isEmpty()) return full;
    for (const tjscalingfactor& f : kReductions) {
        const QSize s = scaled(full, f);
        if (s.width() >= atLeast.width() && s.height() >= atLeast.height()) return s;
    }
    return full;
}

QImage decode(const QByteArray& data, QSize atLeast, PictureBufferPool* pool) {
    const std::optional<QSize> full = readStoredSize(data);
    if (!full) return {};
    Handle h(tjInitDecompress());
    if (!h) return {};
    const int orientation = exiforientation::readOrientation(data);
    const QSize size = scaledDecodeSize(*full, exiforientation::storedSize(atLeast, orientation));
    QImage picture = pool ? pool->picture(size) : QImage(size, QImage::Format_RGB32);
    if (picture.isNull()) return {};
    // BGRA is the byte order of Format_RGB32, and TurboJPEG fills its fourth byte with 0xFF
    // as Format_RGB32 requires.
    const int rc = tjDecompress2(h.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                 static_cast<unsigned long>(data.size()), picture.bits(), size.width(),
                                 int(picture.bytesPerLine()), size.height(), TJPF_BGRA, 0);
    // A warning (a truncated file, say) still leaves a picture that viewers show; only a
    // fatal error means there is none.
    if (rc != 0 && tjGetErrorCode(h.get()) != TJERR_WARNING) return {};
    return exiforientation::turnUpright(picture, orientation);
}

QByteArray encode(const QImage& picture, int quality) {
    if (picture.isNull()) return {};
    const QImage rgb =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    Handle h(tjInitCompress());
    if (!h) return {};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int rc = tjCompress2(h.get(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                               TJPF_BGRX, &out, &outSize, TJSAMP_420, quality, 0);
    QByteArray result;
    if (rc == 0 && out) result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    return result;
}

} // namespace jpegcodec
