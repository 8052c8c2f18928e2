#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectStep.h"

#include <QString>
#include <memory>

class clsMovie;

// The outcome of a transition run to its end.
struct EffectRunResult {
    bool known = false; // the name is an effect
    QString error;      // why it ended early; empty when it completed
    int steps = 0;      // steps drawn
    int recorded = 0;   // of them, steps that are frames of a recording
};

// One transition's steps, drawn one call at a time: the step runner behind the show's timer
// driver (EffectDriver), the recorder (TransitionRun) and every run to the end in tests and
// benchmarks, so a step is drawn, counted and its failure caught in one place only.
class EffectRun {
public:
    // Makes the named effect over the pictures, which must stay alive and unmoved while the
    // run lasts. A name that is no effect gives no steps (a cut); a setting or pictures the
    // effect refuses give no steps and error().
    EffectRun(clsMovie& M, const QString& name, EffectPictures& boxes);
    ~EffectRun();
    EffectRun(const EffectRun&) = delete;
    EffectRun& operator=(const EffectRun&) = delete;

    bool known() const { return m_known; }
    // Draws the next step into the display picture; false when the transition is over, by
    // its end or by a failure (error()). The display keeps the last step drawn.
    bool step();
    // The step just drawn: whether it is shown, recorded, and how long it stands.
    const EffectStep& lastStep() const { return m_last; }
    // Why the effect ended early; "" when it did not.
    const QString& error() const { return m_error; }
    int steps() const { return m_steps; }
    int recorded() const { return m_recorded; }

    // Draws every remaining step.
    EffectRunResult toEnd();

private:
    std::unique_ptr<EffectSteps> m_effect;
    EffectStep m_last;
    QString m_error;
    bool m_known = false;
    int m_steps = 0;
    int m_recorded = 0;
};

// EffectRun(M, name, boxes).toEnd(): a transition at once, without pacing.
EffectRunResult RunEffectToEnd(clsMovie& M, const QString& name, EffectPictures& boxes);
