#include "player/effects/EffectDriver.h"

#include "player/effects/clsMovie.h"
#include "util/QuoralisError.h"

namespace {

QString describe(const std::exception& error) {
    if (const auto* e = dynamic_cast<const QuoralisError*>(&error)) return e->description();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

EffectDriver::EffectDriver(clsMovie& movie, QObject* parent) : QObject(parent), m_movie(movie) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &EffectDriver::runStep);
}

EffectDriver::~EffectDriver() = default;

bool EffectDriver::start(const QString& name, EffectPictures& boxes, Pace pace) {
    if (!clsMovie::IsEffect(name)) return false;
    if (isRunning()) stop();
    m_boxes = &boxes;
    m_pace = pace;
    try {
        m_steps = m_movie.MakeEffect(name, boxes);
    } catch (const std::exception& error) {
        // Reported from the event loop like every other end, never from inside start().
        m_failure = describe(error);
    }
    m_timer.start(0);
    return true;
}

void EffectDriver::stop() {
    if (isRunning()) finish(QString());
}

void EffectDriver::runStep() {
    if (m_failure) {
        const QString text = *m_failure; // finish() clears it
        finish(text);
        return;
    }
    if (!m_steps) return;
    QElapsedTimer clock;
    clock.start();
    EffectStep step;
    try {
        if (!m_steps->next(step)) {
            finish(QString());
            return;
        }
    } catch (const std::exception& error) {
        finish(describe(error));
        return;
    }
    if (step.record) m_movie.VCDCaiYang(m_boxes->objDest, 0);
    if (step.show) emit stepShown();
    if (!m_steps) return; // a handler of stepShown() stopped the transition
    const int wait = m_pace == Pace::Recording ? 0 : step.pacing.waitAfter(int(clock.elapsed()));
    m_timer.start(wait > 0 ? wait : 0);
}

void EffectDriver::finish(const QString& error) {
    m_timer.stop();
    m_steps.reset();
    m_failure.reset();
    m_boxes = nullptr;
    emit finished(error);
}

EffectRunResult RunEffectToEnd(clsMovie& movie, const QString& name, EffectPictures& boxes) {
    EffectRunResult result;
    result.known = clsMovie::IsEffect(name);
    if (!result.known) return result;
    try {
        const std::unique_ptr<EffectSteps> steps = movie.MakeEffect(name, boxes);
        EffectStep step;
        while (steps->next(step)) {
            ++result.steps;
            if (step.record) {
                movie.VCDCaiYang(boxes.objDest, 0);
                ++result.recorded;
            }
        }
    } catch (const std::exception& error) {
        result.error = describe(error);
    }
    return result;
}
