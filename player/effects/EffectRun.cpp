/*
 * Wraps an effect's steps so making, stepping and catching its QuoralisError happen in one place,
 * with counts of drawn and recorded steps.
 */
#include "player/effects/EffectRun.h"

#include "player/effects/clsMovie.h"
#include "util/QuoralisError.h"

EffectRun::EffectRun(clsMovie& M, const QString& name, EffectPictures& boxes)
    : m_known(clsMovie::IsEffect(name)) {
    if (!m_known) return;
    try {
        // On failure m_effect stays empty, so step() returns false at once.
        m_effect = M.MakeEffect(name, boxes);
    } catch (const QuoralisError& e) {
        m_error = e.description();
    }
}

EffectRun::~EffectRun() = default;

bool EffectRun::step() {
    if (!m_effect) return false;
    try {
        if (m_effect->next(m_last)) {
            ++m_steps;
            m_recorded += m_last.record;
            return true;
        }
    } catch (const QuoralisError& e) {
        m_error = e.description();
    }
    // Dropping the effect keeps later calls false.
    m_effect.reset();
    return false;
}

EffectRunResult EffectRun::toEnd() {
    while (step()) {
    }
    return {m_known, m_error, m_steps, m_recorded};
}

EffectRunResult RunEffectToEnd(clsMovie& M, const QString& name, EffectPictures& boxes) {
    return EffectRun(M, name, boxes).toEnd();
}
