#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class PictureBufferPool;

// Reading and writing picture files. Pictures are QImage Format_RGB32; a null image is
// "no picture".

struct LoadedPicture {
    QImage picture;   // null when the file is missing, damaged or of an unknown format
    QSize originSize; // the picture's own size, even when `picture` was decoded smaller
};

// The path of the file meant by `path`, whatever the case of its name; empty when there is
// no such regular file.
QString existingPictureFile(const QString& path);

// Loads BMP, JPEG, GIF (first frame) or PNG, telling the format by content, not by name.
// `wantedSize`, given the picture's own size, names the size the caller will scale to;
// a JPEG is then decoded DCT-scaled to no less than that, other formats at full size.
// With a pool, a JPEG's pixels are decoded into the pool's memory.
LoadedPicture loadPictureFile(const QString& path, const std::function<QSize(QSize)>& wantedSize = {},
                              PictureBufferPool* pool = nullptr);

// The same for a file's bytes already in memory.
LoadedPicture decodePictureData(const QByteArray& data, const std::function<QSize(QSize)>& wantedSize = {},
                                PictureBufferPool* pool = nullptr);

// Whole picture to bytes in a file format; empty on failure.
QByteArray encodeBmp(const QImage& picture);

// Writes through a sibling file and renames it over `path`, so that a failed write never
// leaves a truncated file behind and never destroys the previous one.
bool writeFileAtomically(const QString& path, const QByteArray& data);

// The JPEG encoder in the form of the outside converter it stands in for: reads the picture
// file `sourceBmp` and writes `targetJpg` (quality 90). False, and no target file, on failure.
bool BmpToJpg(const QString& sourceBmp, const QString& targetJpg);
