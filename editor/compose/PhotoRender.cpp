#include "editor/compose/PhotoRender.h"

#include "picture/clsDC.h"
#include "util/QuoralisError.h"

#include <QFile>
#include <QFileInfo>

// The toolkit's JPEG writer reports nothing: whether the file is there afterwards is the
// only sign of success, so any older file is deleted first.
bool writeJpegFile(const QImage& picture, const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo old(path);
    if (old.isDir() || ((old.exists() || old.isSymLink()) && !QFile::remove(path))) return false;
    if (picture.isNull()) return false;
    clsDC().SavePictureAsFile(picture, path, QStringLiteral("jpg"));
    return QFileInfo(path).isFile();
}

QImage thumbnailOf(const QImage& picture, QSize size) {
    return clsDC().GetScalePictureFromObj(picture, size.width(), size.height());
}

RenderedPhoto renderPhoto(const PhotoRenderJob& job, PictureBufferPool* pool) {
    RenderedPhoto out;
    try {
        out.compose = composePhoto(job.compose, pool);
        if (!out.compose.problems.isEmpty()) return out;
        out.resultWritten = writeJpegFile(out.compose.picture, job.resultPath);
        if (out.resultWritten && !job.thumbnailPath.isEmpty()) {
            out.thumbnailTried = true;
            out.thumbnailWritten =
                writeJpegFile(thumbnailOf(out.compose.picture, job.thumbnailSize), job.thumbnailPath);
        }
    } catch (const std::exception& error) {
        // A surface too large for memory, say: the photo fails, the run goes on.
        out.compose.problems << describeError(error);
    }
    return out;
}
