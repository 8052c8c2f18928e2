/*
 * Loads picture files into RGB32 QImages and writes pictures back to files. loadPictureFile reads
 * the whole file, refusing one over the size cap, and passes the bytes to decodePictureData. That
 * function tries the JPEG codec first, which may decode DCT-scaled to the caller's wanted size and
 * reports the header's full size as the origin size. Anything the codec refuses, and anything that
 * is not JPEG, goes through Qt's reader at full size, and a JPEG decoded that way is then turned
 * upright by its EXIF orientation. Saving encodes in memory and replaces the target through
 * writeFileAtomically.
 */
#include "picture/PictureFile.h"

#include "picture/ExifOrientation.h"
#include "picture/JpegCodec.h"
#include "util/CheckedWrite.h"
#include "util/PathResolver.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// 512 MiB; loadPictureFile gives no picture for a file larger than this.
constexpr qint64 kMaxPictureFileBytes = qint64(512) << 20;

// A null or RGB32 image comes back as it is and any other format is converted, so every decode
// path hands out Format_RGB32.
QImage toRgb32(QImage image) {
    if (image.isNull() || image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage decodeWithQt(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt must not turn the picture by EXIF itself: decodePictureData applies the orientation once
    // after this call, and turning here as well would turn the picture twice.
    reader.setAutoTransform(false);
    return toRgb32(reader.read());
}

} // namespace

// An empty path gives an empty result at once; the case-resolved path is returned only when it
// names a regular file, so a directory of that name also gives empty.
QString existingPictureFile(const QString& path) {
    if (path.isEmpty()) return {};
    const QString resolved = resolvePathCase(path);
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

LoadedPicture loadPictureFile(const QString& path, const std::function<QSize(QSize)>& wantedSize,
                              PictureBufferPool* pool) {
    QFile file(path);
    // A file that cannot be opened gives an empty LoadedPicture: a null picture and an invalid
    // size.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // A file far larger than any photo is not read into memory only to be refused.
    if (file.size() > kMaxPictureFileBytes) return {};
    const QByteArray data = file.readAll();
    file.close();
    return decodePictureData(data, wantedSize, pool);
}

LoadedPicture decodePictureData(const QByteArray& data, const std::function<QSize(QSize)>& wantedSize,
                                PictureBufferPool* pool) {
    if (jpegcodec::looksLikeJpeg(data)) {
        if (const std::optional<QSize> full = jpegcodec::readSize(data)) {
            // The callback sees the full size read from the header. Without a callback the codec
            // gets an invalid QSize. Either way the origin size returned is `*full`, even when the
            // decode came out smaller.
            const QSize wanted = wantedSize ? wantedSize(*full) : QSize();
            QImage picture = jpegcodec::decode(data, wanted, pool);
            if (!picture.isNull()) return {std::move(picture), *full};
        }
        // CMYK and other JPEG flavours TurboJPEG turns down still get Qt's reader.
    }
    // Reached for non-JPEG data, for a JPEG whose size header cannot be read, and for one the
    // codec decoded to a null picture.
    QImage picture = decodeWithQt(data);
    // The size is taken only after turning, so a 64 x 128 stored picture tagged as a quarter turn
    // reports 128 x 64 as its origin size.
    if (jpegcodec::looksLikeJpeg(data))
        picture = exiforientation::turnUpright(picture, exiforientation::readOrientation(data));
    if (picture.isNull()) return {};
    const QSize size = picture.size();
    return {std::move(picture), size};
}

QByteArray encodeBmp(const QImage& picture) {
    if (picture.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converted to RGB32 before saving, so every BMP is written from the same pixel format; a
    // failed save gives empty bytes rather than a partial buffer.
    if (!toRgb32(picture).save(&buffer, "BMP")) return {};
    return bytes;
}

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    // Empty data is refused, so an empty result from encodeBmp or the JPEG encoder never replaces
    // an existing file.
    if (path.isEmpty() || data.isEmpty()) return false;
    return checkedwrite::tryReplaceFile(path, data);
}

bool BmpToJpg(const QString& sourceBmp, const QString& targetJpg) {
    const LoadedPicture loaded = loadPictureFile(sourceBmp);
    // The write is attempted only after a successful load, so a missing or damaged source never
    // creates or touches the target.
    return !loaded.picture.isNull() && writeFileAtomically(targetJpg, jpegcodec::encode(loaded.picture, 90));
}
