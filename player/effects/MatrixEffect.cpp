#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <vector>

namespace {

// The cell edges of a length cut into `count` equal parts.
std::vector<double> cellEdges(int length, int count) {
    std::vector<double> edges(count + 1);
    for (int i = 0; i <= count; ++i)
        edges[i] = double(length) * i / count;
    return edges;
}

// The part of cell i that has grown from its near (or far) edge by `extent`; the whole cell
// at the last step.
PixelSpan grown(const std::vector<double>& edges, int i, double extent, bool fromFar, bool complete) {
    if (complete) return spanOf(edges[i - 1], edges[i]);
    return fromFar ? spanOf(edges[i] - extent, edges[i]) : spanOf(edges[i - 1], edges[i - 1] + extent);
}

// A grid of NX x NY rectangles, each growing from the same corner: 0 top left, 1 top right,
// 2 bottom left, 3 bottom right.
class Matrix : public CountedSteps {
public:
    Matrix(EffectContext& c, int times, int interval, int nx, int ny, int corner)
        : CountedSteps(times, StepPacing{10, interval, 0}), m_boxes(c.boxes), m_times(times),
          m_corner(corner), m_x(cellEdges(c.width(), nx)), m_y(cellEdges(c.height(), ny)) {}

private:
    void draw(int s) override {
        const int nx = int(m_x.size()) - 1, ny = int(m_y.size()) - 1;
        const double a = m_x.back() / (double(nx) * m_times) * s, b = m_y.back() / (double(ny) * m_times) * s;
        const bool right = m_corner == 1 || m_corner == 3, bottom = m_corner >= 2, last = s == m_times;
        for (int column = 1; column <= nx; ++column) {
            const PixelSpan x = grown(m_x, column, a, right, last);
            for (int row = 1; row <= ny; ++row)
                copySpans(m_boxes.objScr, m_boxes.objDest, x, grown(m_y, row, b, bottom, last));
        }
    }

    EffectPictures& m_boxes;
    int m_times;
    int m_corner;
    std::vector<double> m_x, m_y;
};

} // namespace

std::unique_ptr<EffectSteps> makeMatrix(EffectContext& c) {
    const int times = c.settings.matrixTimes(effectkeys::MatrixTimes, 30);
    const int interval = c.settings.interval(effectkeys::MatrixInterval, 20);
    const int nx = c.settings.count(effectkeys::MatrixBlockX, 20);
    const int ny = c.settings.count(effectkeys::MatrixBlockY, 20);
    const int corner = c.random.wholePart(4);
    return std::make_unique<Matrix>(c, times, interval, nx, ny, corner);
}
