/*
 * Seeds the Mersenne Twister and turns its 32-bit draws into fractions and bounded whole numbers.
 */
#include "player/effects/EffectRandom.h"

#include <chrono>

void EffectRandom::seedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Folds the clock's high bits into the 32-bit seed.
    m_engine.seed(std::uint32_t(now ^ (now >> 32)));
}

double EffectRandom::Rnd() {
    // 32 random bits scaled by 2^-32: never 1.
    return double(m_engine()) * (1.0 / 4294967296.0);
}

int EffectRandom::wholePart(int n) {
    const int k = int(Rnd() * n);
    return k < n ? k : n - 1;
}
