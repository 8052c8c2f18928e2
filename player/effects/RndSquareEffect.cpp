#include "player/effects/EffectRaster.h"
#include "player/effects/Effects.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The random order of n squares: each draw q takes the first free square from q on, wrapping
// from n to 1. `next` skips taken squares in near constant time, so large grids stay cheap;
// the order is the one plain probing gives.
std::vector<int> randomOrder(int n, EffectRandom& random) {
    std::vector<int> next(n + 1); // next[q]: a square at or after q that may be free
    std::iota(next.begin(), next.end(), 0);
    const auto findFree = [&](int q) {
        int root = q;
        while (next[root] != root)
            root = next[root];
        while (next[q] != root) // shorten the paths walked
            q = std::exchange(next[q], root);
        return root;
    };
    std::vector<int> order;
    order.reserve(n);
    for (int j = 1; j <= n; ++j) {
        const int q = findFree(random.wholePart(n) + 1);
        order.push_back(q);
        next[q] = q % n + 1; // taken: point past it, wrapping round
        if (j == n) break;
    }
    return order;
}

// Fills the picture with NX x NY squares in random order; the display is refreshed and
// recorded after every m-th square, so a transition gives about 100 frames.
class RndSquare : public EffectSteps {
public:
    RndSquare(EffectContext& c, int nx, int ny) : m_boxes(c.boxes), m_nx(nx), m_ny(ny) {
        const int n = nx * ny;
        m_order = randomOrder(n, c.random);
        m_perFrame = std::max(1, n / 100);
        const int w = c.boxes.objDest.width(), h = c.boxes.objDest.height();
        // One pixel larger than a cell, so no seams remain.
        m_squareW = roundHalfEven(double(w) / nx + 1);
        m_squareH = roundHalfEven(double(h) / ny + 1);
        m_w = w;
        m_h = h;
    }

    bool next(EffectStep& step) override {
        const int n = int(m_order.size());
        if (m_done >= n) return false;
        const int count = std::min(m_perFrame, n - m_done);
        for (int k = 0; k < count; ++k)
            drawSquare(m_order[m_done + k]);
        m_done += count;
        // Squares after the last full group are drawn but neither refreshed nor recorded.
        const bool full = count == m_perFrame;
        step = EffectStep{full, full, StepPacing{0, 0, 10 * count}};
        return true;
    }

private:
    void drawSquare(int i) {
        // Squares count columns (outer) and rows (inner) from 1.
        const int column = (i - 1) / m_ny + 1, row = (i - 1) % m_ny + 1;
        const int x = roundHalfEven(double(m_w) * (column - 1) / m_nx);
        const int y = roundHalfEven(double(m_h) * (row - 1) / m_ny);
        copyBox(m_boxes.objScr, m_boxes.objDest, x, y, m_squareW, m_squareH);
    }

    EffectPictures& m_boxes;
    int m_nx, m_ny;
    int m_w = 0, m_h = 0;
    int m_squareW = 0, m_squareH = 0;
    int m_perFrame = 1;
    int m_done = 0;
    std::vector<int> m_order;
};

} // namespace

std::unique_ptr<EffectSteps> makeRndSquare(EffectContext& c) {
    const int nx = c.settings.count(effectkeys::RndSquareNumberX, 40);
    const int ny = c.settings.count(effectkeys::RndSquareNumberY, 30);
    return std::make_unique<RndSquare>(c, nx, ny);
}
