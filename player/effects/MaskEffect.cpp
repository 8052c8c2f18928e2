#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <cmath>

namespace {

// Slides the new picture in over the old one, which stays in place (modes 0-7), or opens
// and closes the picture like doors (8-11). Also the effect of a draw that finds no effect.
class Mask : public CountedSteps {
public:
    Mask(EffectContext& c, int times, int interval, int mode)
        : CountedSteps(times, StepPacing{20, interval, 0}), m_boxes(c.boxes), m_times(times), m_mode(mode),
          m_w(c.width()), m_h(c.height()) {}

private:
    void draw(int s) override {
        const double a = double(s) * m_w / m_times, b = double(s) * m_h / m_times;
        const QImage &scr = m_boxes.objScr, &old = m_boxes.objTmp2;
        QImage& dest = m_boxes.objDest;
        if (m_mode < 8) {
            const Direction d = kDirections[m_mode];
            const int w = d.dx != 0 ? roundHalfEven(std::abs(a)) : m_w;
            const int h = d.dy != 0 ? roundHalfEven(std::abs(b)) : m_h;
            enterFrom(scr, dest, d, w, h);
            return;
        }
        const bool sideways = m_mode == 8 || m_mode == 9;
        const int length = sideways ? m_w : m_h;
        const double step = sideways ? a : b;
        const int half = length / 2;
        // Copies a band of the full other dimension, at `from` in the source and `to` in the display.
        const auto band = [&](const QImage& src, int from, int size, int to) {
            if (sideways)
                copyBox(src, from, 0, size, m_h, dest, to, 0);
            else
                copyBox(src, 0, from, m_w, size, dest, 0, to);
        };
        if (m_mode == 8 || m_mode == 10) {
            // Doors opening: the old halves move apart over the whole new picture.
            copyBox(scr, dest, 0, 0, m_w, m_h);
            const int size = roundHalfEven(length - step) / 2;
            band(old, roundHalfEven(step) / 2, size, 0);
            band(old, half, size, roundHalfEven(step + length) / 2);
        } else {
            // Doors closing: the new halves enter from both sides and meet at the centre,
            // the second half taking the odd pixel of an odd size.
            const int entered = roundHalfEven(step);
            const int first = std::min(entered / 2, half);
            const int second = std::min(entered - entered / 2, length - half);
            band(scr, half - first, first, 0);
            band(scr, half, second, length - second);
        }
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_mode;
    int m_w, m_h;
};

} // namespace

std::unique_ptr<EffectSteps> makeMask(EffectContext& c) {
    const int times = c.settings.times(effectkeys::MaskTimes, 400);
    const int interval = c.settings.interval(effectkeys::MaskInterval, 10);
    const int mode = c.random.wholePart(12);
    return std::make_unique<Mask>(c, times, interval, mode);
}
