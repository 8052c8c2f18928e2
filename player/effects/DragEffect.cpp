#include "picture/PictureBuffers.h"
#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <cmath>

namespace {

// Pushes the old picture out while the new one slides in from an edge or corner; towards a
// corner the two strips neither picture covers show the background picture.
class Drag : public CountedSteps {
public:
    Drag(EffectContext& c, int times, int interval, Direction d)
        : CountedSteps(times, StepPacing{10, interval, 0}), m_boxes(c.boxes), m_times(times), m_d(d),
          m_w(c.width()), m_h(c.height()) {
        // The work area holds the background at the display's size, black where it ends.
        QImage& tmp = c.boxes.objTmp;
        tmp.fill(Qt::black);
        if (!c.background.isNull()) copyBox(asRgb32(c.background), 0, 0, m_w, m_h, tmp, 0, 0);
    }

private:
    void draw(int s) override {
        const int u = roundHalfEven(std::abs(double(s) * m_d.dx * m_w / m_times));
        const int v = roundHalfEven(std::abs(double(s) * m_d.dy * m_h / m_times));
        QImage& dest = m_boxes.objDest;
        // The old picture moves by (dx * u, dy * v).
        const int oldSrcX = m_d.dx > 0 ? 0 : u, oldDstX = m_d.dx > 0 ? u : 0;
        const int oldSrcY = m_d.dy > 0 ? 0 : v, oldDstY = m_d.dy > 0 ? v : 0;
        copyBox(m_boxes.objTmp2, oldSrcX, oldSrcY, m_w - u, m_h - v, dest, oldDstX, oldDstY);
        if (m_d.dx != 0 && m_d.dy != 0) {
            // Along the uncovered horizontal edge, beside the new picture's corner ...
            const int bandY = m_d.dy > 0 ? 0 : m_h - v;
            copyBox(m_boxes.objTmp, dest, oldDstX, bandY, m_w - u, v);
            // ... and along the uncovered vertical edge, over the old picture's height.
            const int bandX = m_d.dx > 0 ? 0 : m_w - u;
            copyBox(m_boxes.objTmp, dest, bandX, oldDstY, u, m_h - v);
        }
        // The new picture's far part enters at the opposite edge.
        enterFrom(m_boxes.objScr, dest, m_d, m_d.dx != 0 ? u : m_w, m_d.dy != 0 ? v : m_h);
    }

    EffectPictures& m_boxes;
    int m_times;
    Direction m_d;
    int m_w, m_h;
};

} // namespace

std::unique_ptr<EffectSteps> makeDrag(EffectContext& c) {
    const int times = c.settings.times(effectkeys::DragTimes, 800);
    const int interval = c.settings.interval(effectkeys::DragInterval, 5);
    const Direction d = kDirections[c.random.wholePart(8)];
    return std::make_unique<Drag>(c, times, interval, d);
}
