#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRun.h"

#include <QImage>
#include <QSize>
#include <QString>

class clsMovie;

// One transition of the recorder: the pictures prepared at the recording's size and the
// effect the shares pick, walked at once by the step runner every show and test uses.
class TransitionRun {
public:
    // Prepares the pictures at `size` (old and new scaled to it) and picks the effect by the
    // shares of the engine's profile. A name that is no effect gives no steps: a cut.
    TransitionRun(clsMovie& M, const QImage& oldPicture, const QImage& newPicture, QSize size);
    ~TransitionRun();
    TransitionRun(const TransitionRun&) = delete;
    TransitionRun& operator=(const TransitionRun&) = delete;

    // Draws the next step into display(); false when the transition is over.
    bool step() { return m_run.step(); }
    // The step just drawn is a frame of a recording.
    bool stepRecorded() const { return m_run.lastStep().record; }
    // The step just drawn: shown, recorded, and how long the show lets it stand.
    const EffectStep& lastStep() const { return m_run.lastStep(); }
    const QImage& display() const { return m_boxes.objDest; }
    QString effectName() const { return m_name; }
    // Why the effect ended early ("" when it did not); the show goes on.
    QString error() const { return m_run.error(); }

    // The picture at `size`: scaled, or black when there is none.
    static QImage fitted(const QImage& picture, QSize size);

private:
    EffectPictures m_boxes;
    QString m_name;
    EffectRun m_run; // after the pictures it draws on
};
