#pragma once

#include "player/effects/EffectPictures.h"
#include "player/effects/EffectRun.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class clsMovie;

// Runs one transition of the engine step by step from the event loop, so the window stays
// responsive without nested event loops: between two steps control returns to the loop, and
// the slide show's handlers (guarded by its mInTransition flag) may run there. Each step
// stands as its effect says (the "Times" and "Interval" rules). Recording never comes here:
// the recorder runs the same EffectRun without waiting (TransitionRun).
class EffectDriver : public QObject {
    Q_OBJECT
public:
    explicit EffectDriver(clsMovie& movie, QObject* parent = nullptr);
    ~EffectDriver() override;

    // Starts the named effect over the pictures, which must stay alive until finished().
    // Returns false for a name that is no effect: nothing starts and no signal follows, the
    // caller shows the new picture at once. Otherwise every step emits stepShown() (when it
    // changed the display) and the end emits finished() exactly once, also for an effect
    // that fails at its first step. A running transition is ended (finished, no error)
    // before a new one starts.
    bool start(const QString& name, EffectPictures& boxes);
    bool isRunning() const { return m_run != nullptr; }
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
    void finish(QString error);

    clsMovie& m_movie;
    std::unique_ptr<EffectRun> m_run;
    QTimer m_timer;
};
