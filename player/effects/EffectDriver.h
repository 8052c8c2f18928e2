#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectStep.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class clsMovie;

// Runs one transition of the engine step by step from the event loop, so the window stays
// responsive without nested event loops: between two steps control returns to the loop, and
// the slide show's handlers (guarded by its mInTransition flag) may run there.
//
// Pace::RealTime paces each step as its effect says (the "Times" and "Interval" rules).
// Pace::Recording hands every recorded step to the engine's hook VCDCaiYang and goes on at
// once, never waiting, so an AVI recording holds exactly the frames the effect draws.
class EffectDriver : public QObject {
    Q_OBJECT
public:
    enum class Pace { RealTime, Recording };

    explicit EffectDriver(clsMovie& movie, QObject* parent = nullptr);
    ~EffectDriver() override;

    // Starts the named effect over the pictures, which must stay alive until finished().
    // Returns false for a name that is no effect: nothing starts and no signal follows, the
    // caller shows the new picture at once. Otherwise every step emits stepShown() (when it
    // changed the display) and the end emits finished() exactly once, also for an effect
    // that fails at its first step. A running transition is ended (finished, no error)
    // before a new one starts.
    bool start(const QString& name, EffectPictures& boxes, Pace pace);
    bool isRunning() const { return m_steps != nullptr || m_failure.has_value(); }
    // Ends the running transition now; finished() follows with no error.
    void stop();

signals:
    // The display picture holds a new step: repaint PM(0) from it.
    void stepShown();
    // The transition is over. errorDescription is empty when it ran to its end; otherwise
    // the window shows it in a message box and the slide show goes on.
    void finished(const QString& errorDescription);

private:
    void runStep();
    void finish(const QString& error);

    clsMovie& m_movie;
    EffectPictures* m_boxes = nullptr;
    std::unique_ptr<EffectSteps> m_steps;
    std::optional<QString> m_failure; // an effect that could not start, reported at the next step
    Pace m_pace = Pace::RealTime;
    QTimer m_timer;
};

// The outcome of a transition run to its end without pacing.
struct EffectRunResult {
    bool known = false; // the name is an effect
    QString error;      // why it ended early; empty when it completed
    int steps = 0;      // steps drawn
    int recorded = 0;   // steps handed to the recording hook
};

// Runs every step of the named effect at once, handing the recorded ones to VCDCaiYang: the
// same steps EffectDriver runs, for batch recording, tests and benchmarks.
EffectRunResult RunEffectToEnd(clsMovie& movie, const QString& name, EffectPictures& boxes);
