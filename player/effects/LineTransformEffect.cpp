#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <algorithm>
#include <vector>

namespace {

// One step of the plan: which phase, and the strip index i (strip modes) or the step
// number s (sliding modes).
struct LineStep {
    int phase;
    int value;
    bool record;
    StepPacing pacing;
};

constexpr int kPhasePauseMs = 500;

// Strip indices first, first + 2, ... while within 1..n (or down to 1 for a negative stride).
std::vector<int> every2(int first, int n) {
    std::vector<int> out;
    if (first > 0)
        for (int i = first; i <= n; i += 2)
            out.push_back(i);
    return out;
}
std::vector<int> every2Down(int n) {
    std::vector<int> out;
    for (int i = n; i >= 1; i -= 2)
        out.push_back(i);
    return out;
}

// Brings the new picture in strip by strip in one of twenty patterns: interlaced strips
// followed by a wipe (0-7), strips closing in from both sides (8, 9), or strips sliding in
// from alternate sides (10-19). Modes below 5 and from 15 to 19 work on columns or rows as
// the tables give.
class LineTransform : public EffectSteps {
public:
    LineTransform(EffectContext& c, int times, int interval, int nx, int ny, int mode)
        : m_boxes(c.boxes), m_times(times), m_mode(mode), m_w(c.width()), m_h(c.height()) {
        const bool columns = mode <= 3 || mode == 8 || (mode >= 15);
        m_count = columns ? nx : ny;
        m_length = columns ? m_w : m_h;
        m_columns = columns;
        m_edges.resize(m_count + 1);
        for (int k = 0; k <= m_count; ++k)
            m_edges[k] = double(m_length) * k / m_count;
        if (mode < 10)
            planStrips(interval);
        else
            planSlides(interval);
    }

    bool next(EffectStep& step) override {
        if (m_next >= m_plan.size()) return false;
        const LineStep& planned = m_plan[m_next++];
        if (m_mode < 10)
            drawStrips(planned);
        else
            drawSlides(planned);
        step = EffectStep{true, planned.record, planned.pacing};
        return true;
    }

private:
    // ---- strip modes 0-9 -------------------------------------------------------------------
    void planStrips(int interval) {
        const int n = m_count;
        std::vector<int> first, second;
        switch (m_mode % 4) {
        case 0:
            first = every2(1, n);
            second = every2(2, n);
            break; // odd strips, wipe from the start
        case 1:
            first = every2(1, n);
            second = every2Down(n);
            break; // odd strips, wipe from the end
        case 2:
            first = every2Down(n);
            second = every2Down(n);
            break; // from the end, wipe from the end
        default:   // from the end, then the rest
            first = every2Down(n);
            second = every2(n % 2 == 0 ? 1 : 2, n);
            break;
        }
        if (m_mode == 7) second = every2(2, n); // phase 1 as mode 6, phase 2 as mode 4
        if (m_mode >= 8) {
            first = every2(1, n);
            second.clear();
        }
        // When there are more strips than steps, only about T / 2 frames per phase (T for the
        // closing modes) are recorded: those of strips i where d divides i or i + 1.
        const int d = m_mode >= 8 ? n / m_times : n / std::max(1, m_times / 2);
        const auto recorded = [&](int i) { return m_times >= n || i % d == 0 || (i + 1) % d == 0; };
        for (int phase = 0; phase < 2; ++phase) {
            for (int i : phase == 0 ? first : second)
                m_plan.push_back({phase, i, recorded(i), StepPacing{0, interval, 10}});
            if (phase == 0 && !second.empty() && !m_plan.empty())
                m_plan.back().pacing.afterMs += kPhasePauseMs;
        }
    }

    void strip(double from, double to) {
        const PixelSpan span = spanOf(std::max(0.0, from), std::min(double(m_length), to));
        if (m_columns)
            copySpans(m_boxes.objScr, m_boxes.objDest, span, {0, m_h});
        else
            copySpans(m_boxes.objScr, m_boxes.objDest, {0, m_w}, span);
    }

    // The leading edge of strip i (1-based); strip 0 lies one strip before the picture.
    double edge(int i) const { return i >= 1 ? m_edges[i - 1] : -m_edges[1]; }

    void drawStrips(const LineStep& step) {
        const int i = step.value, n = m_count;
        if (m_mode >= 8) {
            strip(edge(i), edge(i + 1));
            const int j = n % 2 == 0 ? n + 1 - i : n - i;
            if (j > 0) strip(edge(j), edge(j + 1));
            if (j > 0 && j < i) strip(edge(j), edge(i)); // the strips have crossed: fill between
            return;
        }
        if (step.phase == 0) {
            strip(edge(i), edge(i + 1));
            return;
        }
        const int second = m_mode == 7 ? 0 : m_mode % 4;
        if (second == 0)
            strip(0, edge(i + 1)); // a wipe from the start up to strip i
        else if (second == 3)
            strip(edge(i), edge(i + 1));
        else
            strip(edge(i - 1), m_length); // a wipe from the end, from the strip before i
    }

    // ---- sliding modes 10-19 -----------------------------------------------------------------
    void planSlides(int interval) {
        const bool single = m_mode == 14 || m_mode == 19;
        const StepPacing pacing = m_mode == 19 ? StepPacing{20, interval, 0} : StepPacing{0, interval, 10};
        for (int phase = 0; phase < (single ? 1 : 2); ++phase) {
            for (int s = 1; s <= m_times; ++s)
                m_plan.push_back({phase, s, single || s % 2 == 0, pacing});
            if (!single && phase == 0) m_plan.back().pacing.afterMs += kPhasePauseMs;
        }
    }

    // The strips of one parity entering from the start side (left or top) or the end side.
    void slide(int s, bool odd, bool fromStart) {
        const int across = m_columns ? m_h : m_w; // the direction the band slides in
        const int band = roundHalfEven(double(s) * across / m_times);
        const int src = fromStart ? across - band : 0, dst = fromStart ? 0 : across - band;
        for (int i = odd ? 1 : 2; i <= m_count; i += 2) {
            const PixelSpan span = spanOf(m_edges[i - 1], m_edges[i]);
            if (m_columns)
                copyBox(m_boxes.objScr, span.from, src, span.size(), band, m_boxes.objDest, span.from, dst);
            else
                copyBox(m_boxes.objScr, src, span.from, band, span.size(), m_boxes.objDest, dst, span.from);
        }
    }

    void drawSlides(const LineStep& step) {
        // {odd strips first?, phase 1 from the start?, phase 2 from the start?} per mode;
        // rows enter from the left (start) or right, columns from the top (start) or bottom.
        struct Plan {
            bool firstOdd, firstFromStart, secondFromStart;
        };
        static constexpr Plan kPlans[10] = {
            {true, true, true},    // 10
            {true, true, false},   // 11
            {false, false, false}, // 12
            {false, false, true},  // 13
            {true, true, false},   // 14: odd from the left, then even from the right, in one step
            {true, true, true},    // 15
            {true, true, false},   // 16
            {true, false, false},  // 17
            {true, false, true},   // 18
            {true, false, true},   // 19: odd from the bottom, then even from the top, in one step
        };
        const Plan& plan = kPlans[m_mode - 10];
        if (m_mode == 14 || m_mode == 19) {
            slide(step.value, true, plan.firstFromStart);
            slide(step.value, false, plan.secondFromStart);
        } else if (step.phase == 0) {
            slide(step.value, plan.firstOdd, plan.firstFromStart);
        } else {
            slide(step.value, !plan.firstOdd, plan.secondFromStart);
        }
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_mode;
    int m_w, m_h;
    bool m_columns = true;
    int m_count = 1;
    int m_length = 0;
    std::vector<double> m_edges; // strip i spans m_edges[i - 1] .. m_edges[i]
    std::vector<LineStep> m_plan;
    std::size_t m_next = 0;
};

} // namespace

std::unique_ptr<EffectSteps> makeLineTransform(EffectContext& c) {
    const int times = c.settings.times(effectkeys::LineTransformTimes, 100);
    const int interval = c.settings.interval(effectkeys::LineTransformInterval, 20);
    const int nx = c.settings.count(effectkeys::LineNumberX, 100);
    const int ny = c.settings.count(effectkeys::LineNumberY, 80);
    const int mode = c.random.wholePart(20);
    return std::make_unique<LineTransform>(c, times, interval, nx, ny, mode);
}
