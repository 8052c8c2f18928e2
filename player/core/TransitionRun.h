#pragma once

#include "player/effects/EffectPictures.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class EffectSteps;
class clsMovie;

// One transition walked at once, every drawn step a frame: how the recorder runs the same
// effect steps the slide show paces on its timer (EffectDriver).
class TransitionRun {
public:
    // Prepares the pictures at `size` (old and new scaled to it) and picks the effect by the
    // shares of the engine's profile. A name that is no effect gives no steps: a cut.
    TransitionRun(clsMovie& M, const QImage& oldPicture, const QImage& newPicture, QSize size);
    ~TransitionRun();
    TransitionRun(const TransitionRun&) = delete;
    TransitionRun& operator=(const TransitionRun&) = delete;

    // Draws the next step into display(); false when the transition is over.
    bool step();
    // The step just drawn is a frame of a recording.
    bool stepRecorded() const { return m_recorded; }
    const QImage& display() const { return m_boxes.objDest; }
    QString effectName() const { return m_name; }
    // Why the effect ended early ("" when it did not); the show goes on.
    QString error() const { return m_error; }

    // The picture at `size`: scaled, or black when there is none.
    static QImage fitted(const QImage& picture, QSize size);

private:
    EffectPictures m_boxes;
    std::unique_ptr<EffectSteps> m_steps;
    QString m_name;
    QString m_error;
    bool m_recorded = false;
};
