#pragma once

#include <cstdint>

namespace pixwright {

// The bilinear sampler shared by the bilinear stretch and the rotation. (sx, sy) is a
// position in thousandths of a pixel inside a w x h source read through fetch(x, y);
// neighbours past the right or bottom edge take the fill pixel. Positions before the
// origin or past the last pixel leave `out` as it is; so does the unused byte.
template <class Fetch>
inline void bilinearSample(const Fetch& fetch, int w, int h, long long sx, long long sy, std::uint32_t fill,
                           std::uint32_t& out) {
    if (sx < 0 || sy < 0) return;
    const long long gx = sx / 1000;
    const long long gy = sy / 1000;
    if (gx > w - 1 || gy > h - 1) return;
    const int x = int(gx);
    const int y = int(gy);
    const bool hasRight = x < w - 1;
    const bool hasBelow = y < h - 1;
    const std::uint32_t p00 = fetch(x, y);
    const std::uint32_t p10 = hasRight ? fetch(x + 1, y) : fill;
    const std::uint32_t p01 = hasBelow ? fetch(x, y + 1) : fill;
    const std::uint32_t p11 = hasRight && hasBelow ? fetch(x + 1, y + 1) : fill;
    const std::int32_t fx = std::int32_t(sx % 1000);
    const std::int32_t fy = std::int32_t(sy % 1000);
    const std::int32_t w11 = fx * fy;
    const std::int32_t w01 = (1000 - fx) * fy;
    const std::int32_t w10 = fx * (1000 - fy);
    const std::int32_t w00 = (1000 - fx) * (1000 - fy);
    std::uint32_t result = out & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::int32_t c =
            (w11 * std::int32_t((p11 >> shift) & 0xFF) + w01 * std::int32_t((p01 >> shift) & 0xFF) +
             w10 * std::int32_t((p10 >> shift) & 0xFF) + w00 * std::int32_t((p00 >> shift) & 0xFF)) /
            1000000;
        result |= std::uint32_t(c) << shift;
    }
    out = result;
}

} // namespace pixwright
