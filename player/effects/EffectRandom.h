#pragma once

#include <cstdint>
#include <random>

// The one random generator of the effect engine. ChooseEffect seeds it from the clock; every
// draw inside an effect (mode, direction, order) continues the same sequence, so a test that
// seeds it reproduces the whole transition.
class EffectRandom {
public:
    void seed(std::uint32_t value) { m_engine.seed(value); }
    void seedFromClock();
    // A number in [0, 1).
    double Rnd();
    // The whole part of Rnd() * n: 0 .. n - 1.
    int wholePart(int n);

private:
    std::mt19937 m_engine{5489u};
};
