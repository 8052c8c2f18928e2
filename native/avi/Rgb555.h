#pragma once

#include "native/PixelView.h"

#include <cstddef>
#include <cstdint>

namespace pixwright {

// Bytes of a 16-bit device-independent picture: rows padded to whole 32-bit words.
std::size_t rgb555ImageSize(int width, int height);

// Writes the picture as 16-bit 5-5-5 pixels (the low bits of each channel dropped), the
// bottom row first, as an uncompressed AVI frame holds it. `out` has rgb555ImageSize bytes.
void toRgb555BottomUp(ConstPixelView pic, std::uint8_t* out);

} // namespace pixwright
