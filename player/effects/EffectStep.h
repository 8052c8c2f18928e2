#pragma once

// One step of a transition and how long the slide show lets it stand. A step draws into the
// display picture and knows nothing of windows or clocks; the driver does the waiting.
struct StepPacing {
    // After drawing (and recording), wait max(pauseMs, intervalMs - time the step took),
    // then afterMs more. Rule A of the Blend effect is {50, 0, 0}; rule B {10, interval, 0}.
    int pauseMs = 0;
    int intervalMs = 0;
    int afterMs = 0;

    int waitAfter(int drawMs) const {
        const int topUp = intervalMs - drawMs;
        return (topUp > pauseMs ? topUp : pauseMs) + afterMs;
    }
};

struct EffectStep {
    bool show = true;   // the display changed and is to be repainted
    bool record = true; // the display becomes one frame of an AVI recording
    StepPacing pacing;
};

// A transition as a sequence of steps over its four pictures.
class EffectSteps {
public:
    virtual ~EffectSteps() = default;
    // Draws the next step and describes it; false when the transition is over (nothing
    // drawn). A failure raises QuoralisError and ends the transition.
    virtual bool next(EffectStep& step) = 0;
};

// The common shape: `count` steps s = 1..count, all paced alike, each shown and recorded.
class CountedSteps : public EffectSteps {
public:
    bool next(EffectStep& step) override {
        if (m_step >= m_count) return false;
        ++m_step;
        step = EffectStep{true, true, m_pacing};
        draw(m_step);
        return true;
    }

protected:
    CountedSteps(int count, StepPacing pacing) : m_count(count), m_pacing(pacing) {}
    virtual void draw(int s) = 0;

private:
    int m_count;
    int m_step = 0;
    StepPacing m_pacing;
};
