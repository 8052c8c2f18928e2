#include "player/effects/EffectDriver.h"

#include "player/effects/clsMovie.h"

#include <QElapsedTimer>

EffectDriver::EffectDriver(clsMovie& movie, QObject* parent) : QObject(parent), m_movie(movie) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EffectDriver::runStep);
}

EffectDriver::~EffectDriver() = default;

bool EffectDriver::start(const QString& name, EffectPictures& boxes) {
    if (!clsMovie::IsEffect(name)) return false;
    if (isRunning()) stop();
    // An effect that cannot be made fails at its first step: reported from the event loop
    // like every other end, never from inside start().
    m_run = std::make_unique<EffectRun>(m_movie, name, boxes);
    m_timer.start(0);
    return true;
}

void EffectDriver::stop() {
    if (isRunning()) finish(QString());
}

void EffectDriver::runStep() {
    if (!m_run) return;
    QElapsedTimer clock;
    clock.start();
    if (!m_run->step()) {
        finish(m_run->error());
        return;
    }
    const EffectStep step = m_run->lastStep();
    if (step.show) emit stepShown();
    if (!m_run) return; // a handler of stepShown() stopped the transition
    const int wait = step.pacing.waitAfter(int(clock.elapsed()));
    m_timer.start(wait > 0 ? wait : 0);
}

void EffectDriver::finish(QString error) {
    m_timer.stop();
    m_run.reset();
    emit finished(error);
}
