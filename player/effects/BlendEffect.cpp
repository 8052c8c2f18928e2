#include "native/kernels/Raster.h"
#include "picture/PictureBuffers.h"
#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kBands = 80;

// Fades the new picture in over the frozen old one: as a whole (mode 0), or in 80 columns or
// rows whose opacity runs up to six times ahead on one side (modes 1 to 4).
class Blend : public CountedSteps {
public:
    Blend(EffectContext& c, int times, int mode)
        : CountedSteps(times, StepPacing{50, 0, 0}), m_boxes(c.boxes), m_times(times), m_mode(mode),
          m_frozen(c.boxes.objDest.copy()) {
        const int length = mode <= 2 ? c.width() : c.height();
        for (int j = 0; j < kBands; ++j)
            m_edges[j] = roundHalfEven(double(length) * j / kBands);
        m_edges[kBands] = length; // the last band takes the rest
    }

private:
    void draw(int s) override {
        // 255 * s / T in whole numbers, so the last step is exactly opaque.
        const int c = int(255LL * s / m_times);
        const PixelView dest = viewOf(m_boxes.objDest);
        const ConstPixelView back = constViewOf(m_frozen), fore = constViewOf(m_boxes.objScr);
        if (m_mode == 0) {
            pixwright::blendConstant(dest, back, fore, 0, 0, dest.width, dest.height, c);
            return;
        }
        const bool leadingFirst = m_mode == 1 || m_mode == 3;
        std::array<int, kBands> alphas{};
        for (int j = 1; j <= kBands; ++j) {
            const double ahead =
                leadingFirst ? double(kBands - j) / kBands * 5 + 1 : double(j) / kBands * 5 + 1;
            alphas[std::size_t(j - 1)] = std::min(255, roundHalfEven(c * ahead));
        }
        // Wide pictures are blended row by row: a narrow column of a large picture strides
        // through memory. In a small one (the recorder's) a column stays in the cache, and
        // whole columns are quicker.
        if (m_mode <= 2 && dest.width >= 640) {
            pixwright::blendColumnBands(dest, back, fore, m_edges.data(), alphas.data(), kBands);
            return;
        }
        for (int j = 0; j < kBands; ++j) {
            const int from = m_edges[std::size_t(j)], size = m_edges[std::size_t(j) + 1] - from;
            if (m_mode <= 2)
                pixwright::blendConstant(dest, back, fore, from, 0, size, dest.height, alphas[std::size_t(j)]);
            else
                pixwright::blendConstant(dest, back, fore, 0, from, dest.width, size, alphas[std::size_t(j)]);
        }
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_mode;
    QImage m_frozen; // the old picture as the display showed it
    std::array<int, kBands + 1> m_edges{};
};

} // namespace

std::unique_ptr<EffectSteps> makeBlend(EffectContext& c) {
    const int times = c.settings.times(effectkeys::BlendTimes, 400);
    const int mode = c.random.wholePart(5);
    return std::make_unique<Blend>(c, times, mode);
}
