#pragma once

#include "player/effects/EffectStep.h"

#include <QImage>
#include <QString>
#include <cstdint>

// Where a recording of the show goes: the AVI recorder's frames, or a video's. The recording
// hands over every step of a transition and every still; the sink turns them into frames at
// its own rate and decides what a step is worth (the AVI takes one frame per recorded step,
// a video paces steps in real time).
class ShowSink {
public:
    virtual ~ShowSink() = default;

    // One step of a transition, drawn into `display` (the display size of the recording).
    virtual bool addStep(const QImage& display, const EffectStep& step) = 0;
    // A picture that stays `seconds` (0: a single frame).
    virtual bool addStill(const QImage& display, int seconds) = 0;
    // Finishes the file and puts it in place; false when anything failed, and the named file
    // is then as it was.
    virtual bool finish() = 0;

    virtual bool failed() const = 0;
    virtual QString error() const = 0;
    virtual std::int64_t framesWritten() const = 0;
    // The last frame as written.
    virtual const QImage& preview() const = 0;
    // Transitions take the recorder's fixed step counts (the AVI) rather than the show's own
    // step counts and pacing (a video paced like the show).
    virtual bool fixedStepCounts() const = 0;
};
