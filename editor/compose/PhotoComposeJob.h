#pragma once

#include "picture/ObjectPainting.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <optional>
#include <vector>

class PictureBufferPool;

// One photo's composition as plain data: what the compositor read from the album, ready to
// be painted on any thread. Nothing in it points into the model.
struct ComposeObject {
    QString name;                      // for problem reports: `picture object "x.jpg"`
    std::optional<ObjectPaintJob> job; // nothing to paint when empty
    QString problem;                   // reading the object failed already; it is left out
};

struct PhotoComposeJob {
    QImage background; // the album background, scaled to the canvas when of another size
    QSize canvas;
    QRect displayArea;
    std::vector<ComposeObject> areaObjects; // the display area's layers, in paint order
    std::vector<ComposeObject> topObjects;  // the top layers, over the whole picture
    QImage frame;                           // null for none (or hidden)
    QPoint framePosition;
    std::int32_t frameMaskColor = 0;
    std::int32_t frameTolerance = 0;
};

struct PhotoComposeResult {
    QImage picture;
    // Per object of the job, in its order; empty where the paint failed or did not run.
    std::vector<std::optional<ObjectPaintOutcome>> areaOutcomes;
    std::vector<std::optional<ObjectPaintOutcome>> topOutcomes;
    // Objects left out because their picture could not be read or their paint failed.
    QStringList problems;
};

// Background, display area with its objects, frame, top layer objects. Thread-safe: reads
// only the job, and takes decode memory from `pool` when given.
PhotoComposeResult composePhoto(const PhotoComposeJob& job, PictureBufferPool* pool = nullptr);
