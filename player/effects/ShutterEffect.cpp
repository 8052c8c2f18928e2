/*
 * Draws one step of a blinds transition. The picture is cut into equal cells along its width or
 * height, and each step copies from the new picture one band per cell whose extent grows with the
 * step; the rest of the display is left as it is. The orientation picks the axis and the edge the
 * bands grow from, and the stagger lets cells nearer that edge grow faster so the opening sweeps
 * across.
 */
#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <vector>

namespace {

// Opens N blinds across the picture, all together or staggered so the opening sweeps on.
class Shutter : public CountedSteps {
public:
    Shutter(EffectContext& c, int times, int interval, int blades, int orientation, int stagger)
        : CountedSteps(times, StepPacing{10, interval, 0}), m_boxes(c.boxes), m_times(times),
          m_blades(blades), m_orientation(orientation), m_stagger(stagger),
          m_length(orientation % 2 == 0 ? c.width() : c.height()) {
        m_edges.resize(blades + 1);
        for (int i = 0; i <= blades; ++i)
            m_edges[i] = double(m_length) * i / blades;
    }

private:
    void draw(int s) override {
        // g is the unstaggered extent and reaches one whole cell at s equal to times; for example
        // 600 pixels, 30 blades and 80 steps give g 10 at s 40, half of a 20-pixel cell.
        const double n = m_blades, g = double(s) * m_length / (n * m_times);
        const bool fromStart = m_orientation < 2; // blades grow from their left or top edge
        for (int i = 1; i <= m_blades; ++i) {
            // The blade next to the edge the bands grow from gets 1.8 (n-1)/n and the far blade 0,
            // so with stagger 1 a near band can run past its own cell into the next one.
            const double factor = fromStart ? 1.8 * (n - i) / n : 1.8 * (i - 1) / n;
            const double extent = g + m_stagger * g * factor;
            double from = fromStart ? m_edges[i - 1] : m_edges[i] - extent;
            double to = fromStart ? m_edges[i - 1] + extent : m_edges[i];
            // At the last step every blade covers at least its own cell exactly.
            if (s == m_times) {
                from = std::min(from, m_edges[i - 1]);
                to = std::max(to, m_edges[i]);
            }
            const PixelSpan blade = spanOf(from, to);
            // Even orientations cut the width, so each band runs the full height; odd ones cut the
            // height, so each band runs the full width.
            if (m_orientation % 2 == 0)
                copySpans(m_boxes.objScr, m_boxes.objDest, blade, {0, m_boxes.objDest.height()});
            else
                copySpans(m_boxes.objScr, m_boxes.objDest, {0, m_boxes.objDest.width()}, blade);
        }
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_blades;
    int m_orientation;
    int m_stagger;
    int m_length;
    std::vector<double> m_edges; // blade i spans m_edges[i - 1] .. m_edges[i]
};

} // namespace

std::unique_ptr<EffectSteps> makeShutter(EffectContext& c) {
    const int times = c.settings.times(effectkeys::ShutterTimes, 80);
    const int interval = c.settings.interval(effectkeys::ShutterInterval, 20);
    const int blades = c.settings.count(effectkeys::ShutterBlock, 30);
    const int orientation = c.random.wholePart(4);
    const int stagger = c.random.wholePart(2) == 0 ? 1 : 0;
    return std::make_unique<Shutter>(c, times, interval, blades, orientation, stagger);
}
