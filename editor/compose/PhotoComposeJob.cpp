#include "editor/compose/PhotoComposeJob.h"

#include "picture/PictureBuffers.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

#include <algorithm>

namespace {

// Paints the objects in order onto `target`; a failing one is noted and leaves `target` as it was.
std::vector<std::optional<ObjectPaintOutcome>> paintObjects(const std::vector<ComposeObject>& objects,
                                                            QImage& target, QStringList& problems,
                                                            PictureBufferPool* pool) {
    std::vector<std::optional<ObjectPaintOutcome>> outcomes(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ComposeObject& object = objects[i];
        if (!object.problem.isEmpty()) {
            problems << QStringLiteral("%1 could not be painted: %2").arg(object.name, object.problem);
            continue;
        }
        if (!object.job) continue;
        // Painting writes `target` only as its last step, so a failure leaves it as it was.
        try {
            outcomes[i] = paintObjectJob(target, *object.job, pool);
        } catch (const std::exception& error) {
            problems << QStringLiteral("%1 could not be painted: %2").arg(object.name, describeError(error));
            continue;
        }
        // A picture file that is there but does not decode paints nothing, silently; that
        // is a damaged album, not a finished photo.
        if (outcomes[i]->unreadable) problems << QStringLiteral("%1 cannot be read").arg(object.name);
    }
    return outcomes;
}

} // namespace

PhotoComposeResult composePhoto(const PhotoComposeJob& job, PictureBufferPool* pool) {
    PhotoComposeResult result;
    const int cw = job.canvas.width();
    const int ch = job.canvas.height();
    clsDC dc;

    QImage working = job.background;
    if (working.size() != job.canvas && !working.isNull())
        working = dc.GetScalePictureFromObj(working, cw, ch);
    if (working.isNull()) {
        working = QImage(job.canvas, QImage::Format_RGB32);
        working.fill(Qt::black);
    }

    const QRect& area = job.displayArea;
    if (!job.areaObjects.empty()) {
        // Only the part of the display area that reaches onto the canvas is cut out: objects
        // are placed from the area's corner either way, and clipped where the cut ends.
        const auto onCanvas = [](int start, int length, int canvasLength) {
            return int(std::clamp(qint64(canvasLength) - start, qint64(0), qint64(std::max(length, 0))));
        };
        QImage areaPicture =
            dc.getCutPictureOfMainPicture(working, area.x(), area.y(), onCanvas(area.x(), area.width(), cw),
                                          onCanvas(area.y(), area.height(), ch));
        result.areaOutcomes = paintObjects(job.areaObjects, areaPicture, result.problems, pool);
        // In place: the working picture is this composition's own from here on.
        copyPixels(areaPicture, areaPicture.rect(), working, area.topLeft());
    }

    if (!job.frame.isNull()) {
        QImage frame = job.frame;
        if (job.frameTolerance != 0)
            dc.IgnoreColor(frame, job.frameMaskColor, job.frameTolerance, job.frameTolerance,
                           job.frameTolerance);
        dc.DrawTransparentBit(working, frame, job.frameMaskColor, job.framePosition.x(),
                              job.framePosition.y(), frame.width(), frame.height());
    }

    result.topOutcomes = paintObjects(job.topObjects, working, result.problems, pool);
    result.picture = working;
    return result;
}
