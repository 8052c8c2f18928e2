#include "native/kernels/Pixel.h"
#include "native/kernels/Raster.h"
#include "native/kernels/Sector.h"
#include "picture/PictureBuffers.h"
#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = pixwright::kUnusedByte;
constexpr double kPi = std::numbers::pi;

// Uncovers the new picture in one of 22 shapes: from an edge or corner (0-7), by shrinking
// or growing rectangles and bands (8-17), or through circle and clock masks (18-21).
class Wipe : public CountedSteps {
public:
    Wipe(EffectContext& c, int times, int interval, int mode)
        // The mask modes end at half way: a step s with 2s > T is never drawn.
        : CountedSteps(mode >= 18 ? times / 2 : times, StepPacing{10, interval, 0}), m_boxes(c.boxes),
          m_times(times), m_mode(mode), m_w(c.width()), m_h(c.height()),
          m_radius(std::sqrt(double(m_w) * m_w + double(m_h) * m_h) / 2) {}

private:
    void draw(int s) override {
        const double a = double(s) * m_w / m_times, b = double(s) * m_h / m_times;
        if (m_mode < 8)
            edgeWipe(a, b);
        else if (m_mode < 18)
            rectangleWipe(a, b);
        else
            maskWipe(s);
    }

    void edgeWipe(double a, double b) {
        const Direction d = kDirections[m_mode];
        // A rectangle anchored at the far edge reaches that edge whatever the rounding.
        const int w = d.dx != 0 ? roundHalfEven(a) : m_w, h = d.dy != 0 ? roundHalfEven(b) : m_h;
        copyBox(m_boxes.objScr, m_boxes.objDest, d.dx < 0 ? m_w - w : 0, d.dy < 0 ? m_h - h : 0, w, h);
    }

    void rectangleWipe(double a, double b) {
        const QImage &scr = m_boxes.objScr, &old = m_boxes.objTmp2;
        QImage& dest = m_boxes.objDest;
        const auto full = [&](const QImage& from) { copyBox(from, dest, 0, 0, m_w, m_h); };
        const auto oldAt = [&](double x, double y) {
            full(scr);
            copySpans(old, dest, spanOf(x, x + m_w - a), spanOf(y, y + m_h - b));
        };
        switch (m_mode) {
        case 8:
            oldAt(a / 2, b / 2);
            break;
        case 9:
            copySpans(scr, dest, spanOf((m_w - a) / 2, (m_w + a) / 2), spanOf((m_h - b) / 2, (m_h + b) / 2));
            break;
        case 10:
            oldAt(0, 0);
            break;
        case 11:
            oldAt(a, 0);
            break;
        case 12:
            oldAt(0, b);
            break;
        case 13:
            oldAt(a, b);
            break;
        case 14:
            full(old);
            copySpans(scr, dest, spanOf((m_w - a) / 2, (m_w + a) / 2), {0, m_h});
            break;
        case 15:
            copySpans(scr, dest, spanOf(0, a / 2), {0, m_h});
            copySpans(scr, dest, spanOf(m_w - a / 2, m_w), {0, m_h});
            break;
        case 16:
            full(old);
            copySpans(scr, dest, {0, m_w}, spanOf((m_h - b) / 2, (m_h + b) / 2));
            break;
        default: // 17
            copySpans(scr, dest, {0, m_w}, spanOf(0, b / 2));
            copySpans(scr, dest, {0, m_w}, spanOf(m_h - b / 2, m_h));
            break;
        }
    }

    // The new picture where the inner mask is white, the old one where the outer mask is
    // white, both OR-ed where they overlap.
    void maskWipe(int s) {
        const double t = m_times, r = m_radius;
        pixwright::Sector inner{m_w / 2.0, m_h / 2.0, 0, 0, 2 * kPi}, outer = inner;
        std::uint32_t c1 = kBlack, c2 = kWhite;
        switch (m_mode) {
        case 18:
            inner.radius = s * r * 4 / t;
            outer.radius = s * r * 2 / t;
            break;
        case 19:
            c1 = kWhite;
            c2 = kBlack;
            inner.radius = (t - 2 * s) * r / t;
            outer.radius = (t - 2 * s) * r * 2 / t;
            break;
        case 20:
            inner.radius = outer.radius = r;
            inner.sweep = std::min(8 * kPi * s / t, 2 * kPi);
            outer.sweep = 4 * kPi * s / t;
            break;
        default: // 21: the same sweep clockwise, ending at angle 0
            inner.radius = outer.radius = r;
            inner.sweep = std::min(8 * kPi * s / t, 2 * kPi);
            outer.sweep = 4 * kPi * s / t;
            inner.start = -inner.sweep;
            outer.start = -outer.sweep;
            break;
        }
        // The two masks are never drawn: one pass over the rows, piece by piece between the
        // sectors' edges.
        pixwright::sectorWipe(viewOf(m_boxes.objDest), constViewOf(m_boxes.objScr), inner, c2, c1, outer, c1, c2);
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_mode;
    int m_w, m_h;
    double m_radius; // half the diagonal
};

} // namespace

std::unique_ptr<EffectSteps> makeWipe(EffectContext& c) {
    const int times = c.settings.times(effectkeys::WipeTimes, 200);
    const int interval = c.settings.interval(effectkeys::WipeInterval, 20);
    const int mode = c.random.wholePart(22);
    return std::make_unique<Wipe>(c, times, interval, mode);
}
