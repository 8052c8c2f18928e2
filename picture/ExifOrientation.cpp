#include "picture/ExifOrientation.h"

#include <QTransform>
#include <cstdint>

namespace exiforientation {
namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

// Bounds-checked reads from an EXIF block in its own byte order.
class TiffReader {
public:
    TiffReader(const unsigned char* data, qsizetype size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    bool has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset + length <= size_;
    }

    quint16 u16(qint64 offset) const {
        const quint16 a = data_[offset], b = data_[offset + 1];
        return bigEndian_ ? quint16(a << 8 | b) : quint16(b << 8 | a);
    }

    quint32 u32(qint64 offset) const {
        const quint32 hi = u16(offset), lo = u16(offset + 2);
        return bigEndian_ ? hi << 16 | lo : lo << 16 | hi;
    }

private:
    const unsigned char* data_;
    qsizetype size_;
    bool bigEndian_;
};

// The Orientation entry of IFD0 of a TIFF structure (the part of an APP1 block after "Exif\0\0").
int orientationInTiff(const unsigned char* tiff, qsizetype size) {
    if (size < 8) return 1;
    const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
    const TiffReader r(tiff, size, bigEndian);
    if (r.u16(2) != 42) return 1;
    const qint64 ifd = r.u32(4);
    if (!r.has(ifd, 2)) return 1;
    const int entries = r.u16(ifd);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = ifd + 2 + qint64(i) * 12;
        if (!r.has(entry, 12)) return 1;
        if (r.u16(entry) != kOrientationTag) continue;
        if (r.u16(entry + 2) != kShortType || r.u32(entry + 4) < 1) return 1;
        const int value = r.u16(entry + 8);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

} // namespace

int readOrientation(const QByteArray& jpeg) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;
    // The EXIF block sits among the header segments, before the first scan.
    qsizetype pos = 2;
    while (pos + 4 <= size) {
        if (bytes[pos] != 0xFF) return 1;
        const unsigned char marker = bytes[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1; // start of scan, end of image
        const qsizetype length = qsizetype(bytes[pos + 2]) << 8 | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > size) return 1;
        const unsigned char* payload = bytes + pos + 4;
        const qsizetype payloadSize = length - 2;
        static constexpr char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && payloadSize >= 6 && std::equal(kExif, kExif + 6, payload))
            return orientationInTiff(payload + 6, payloadSize - 6);
        pos += 2 + length;
    }
    return 1;
}

QSize uprightSize(QSize stored, int orientation) {
    return orientation >= 5 && orientation <= 8 ? stored.transposed() : stored;
}

QSize storedSize(QSize upright, int orientation) {
    // Turning a quarter is its own inverse as far as the size goes.
    return uprightSize(upright, orientation);
}

QImage turnUpright(const QImage& stored, int orientation) {
    if (stored.isNull()) return stored;
    // Quarter turns are exact pixel moves in QImage::transformed, and keep the format.
    const auto turned = [&](const QImage& picture, int degrees) {
        return picture.transformed(QTransform().rotate(degrees));
    };
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return turned(stored.mirrored(true, false), 270);
    case 6:
        return turned(stored, 90);
    case 7:
        return turned(stored.mirrored(true, false), 90);
    case 8:
        return turned(stored, 270);
    default:
        return stored;
    }
}

} // namespace exiforientation
