#pragma once

#include "editor/compose/PhotoComposeJob.h"

#include <QImage>
#include <QSize>
#include <QString>

class PictureBufferPool;

// One photo's pixel work: compose, then write the result picture and, when asked, the
// thumbnail. Plain data in and out, so it runs on a worker; paths are resolved already.
struct PhotoRenderJob {
    PhotoComposeJob compose;
    QString resultPath;
    QString thumbnailPath; // empty: no thumbnail from this photo
    QSize thumbnailSize;
};

struct RenderedPhoto {
    PhotoComposeResult compose;
    bool resultWritten = false;
    bool thumbnailTried = false;
    bool thumbnailWritten = false;
};

// Composes and writes; a failure (a surface too large for memory, say) is one of the
// result's problems, never an exception.
RenderedPhoto renderPhoto(const PhotoRenderJob& job, PictureBufferPool* pool);

// A result picture scaled down to the thumbnail size.
QImage thumbnailOf(const QImage& picture, QSize size);

// Writes the picture as JPEG over `path`; true when the file is there afterwards.
bool writeJpegFile(const QImage& picture, const QString& path);
