#pragma once

#include "native/PixelView.h"

#include <cstdint>

namespace pixwright {

// A filled circle or pie slice. Angles are in radians, counter-clockwise from the positive
// x axis as seen on screen (rows grow downward); the slice runs from `start` over `sweep`.
// A sweep of 2 pi or more is the whole disc, a sweep of 0 or less draws nothing. A pixel
// belongs to the shape when its centre does.
struct Sector {
    double centerX = 0;
    double centerY = 0;
    double radius = 0;
    double start = 0;
    double sweep = 6.283185307179586;
};

// Writes every pixel of dst: `inside` on the shape, `outside` elsewhere (a mask canvas
// cleared and painted in one pass). The fast form finds each row's spans by bisection of
// the same per-pixel test the reference applies everywhere, so both give the same pixels.
void paintSector(PixelView dst, const Sector& shape, std::uint32_t inside, std::uint32_t outside);
void paintSectorReference(PixelView dst, const Sector& shape, std::uint32_t inside, std::uint32_t outside);

// In one pass, what painting two sector masks and combining them gives:
//   dest = (dest AND outerMask) OR (scr AND innerMask),
// where innerMask is innerIn on `inner` and innerOut elsewhere, and outerMask likewise.
void sectorWipe(PixelView dest, ConstPixelView scr, const Sector& inner, std::uint32_t innerIn,
                std::uint32_t innerOut, const Sector& outer, std::uint32_t outerIn, std::uint32_t outerOut);

} // namespace pixwright
