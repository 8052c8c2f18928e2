#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

class PictureBufferPool;

// JPEG reading and writing through libjpeg-turbo. Pictures are QImage Format_RGB32.
namespace jpegcodec {

// True when the data starts with a JPEG start-of-image marker.
bool looksLikeJpeg(const QByteArray& data);

// Sizes and pictures are upright: the EXIF orientation is applied on every decode.

// The full size in the JPEG header, upright, or nothing for data that is not a readable JPEG.
std::optional<QSize> readSize(const QByteArray& data);

// Decodes the JPEG. With a non-empty `atLeast`, the codec's DCT scaling (1/2, 1/4 or 1/8)
// picks the smallest picture that is still at least that big (upright) in both directions, which
// makes thumbnails of large photos cheap; the caller resamples from there.
// A damaged or unsupported file gives a null image. With a pool, the picture's memory is
// taken from it.
QImage decode(const QByteArray& data, QSize atLeast = {}, PictureBufferPool* pool = nullptr);

// The smallest DCT-scaled size of `full` that is not below `atLeast` (full size when
// `atLeast` is empty or not much smaller).
QSize scaledDecodeSize(QSize full, QSize atLeast);

// Encodes an RGB32 picture; an empty array when encoding fails.
QByteArray encode(const QImage& picture, int quality = 90);

} // namespace jpegcodec
