#pragma once

#include "native/kernels/Pixel.h"

#include <random>

namespace pixwright::test {

inline WorkBuffer plain(int w, int h, std::uint32_t pixel) {
    return WorkBuffer(w, h, pixel);
}

// Random pixels; with a small palette, equal colours (mask hits) are frequent.
inline WorkBuffer noise(int w, int h, unsigned seed, int paletteSize = 0) {
    std::mt19937 rng(seed);
    WorkBuffer b(w, h);
    std::vector<std::uint32_t> palette;
    for (int k = 0; k < paletteSize; ++k)
        palette.push_back(kUnusedByte | (rng() & kRgbBits));
    for (auto& p : b.pixels)
        p = palette.empty() ? (kUnusedByte | (rng() & kRgbBits)) : palette[rng() % palette.size()];
    return b;
}

inline std::uint32_t at(WorkBuffer& b, int x, int y) {
    return b.pixels[std::size_t(y) * b.width + x];
}

// A pixel with the three channels given as 0x00BBGGRR, i.e. a colour.
inline std::uint32_t px(std::int32_t color) {
    return pixelFromColor(color);
}

} // namespace pixwright::test
