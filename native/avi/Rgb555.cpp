/*
 * Converts 32-bit pixels into 16-bit 5-5-5 rows written bottom row first, each padded to whole
 * 32-bit words, the frame layout the AVI writer expects.
 */
#include "native/avi/Rgb555.h"

#include "native/kernels/Clones.h"

#include <cstring>
#include <vector>

namespace pixwright {
namespace {

PIXWRIGHT_CLONES void convertRow(std::uint16_t* out, const std::uint32_t* in, int n) {
    for (int k = 0; k < n; ++k) {
        const std::uint32_t p = in[k];
        // Keeps the top five bits of each byte channel. Example: 0x00FF8040 gives 31, 16 and 8,
        // packed as 0x7E08.
        out[k] = std::uint16_t(((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F));
    }
}

std::size_t rowBytes(int width) {
    return (std::size_t(width) * 16 + 31) / 32 * 4;
}

} // namespace

std::size_t rgb555ImageSize(int width, int height) {
    return rowBytes(width) * std::size_t(height);
}

void toRgb555BottomUp(ConstPixelView pic, std::uint8_t* out) {
    const std::size_t stride = rowBytes(pic.width);
    std::vector<std::uint16_t> row(pic.width);
    for (int y = 0; y < pic.height; ++y) {
        std::uint8_t* target = out + std::size_t(pic.height - 1 - y) * stride;
        convertRow(row.data(), pic.row(y), pic.width);
        std::memcpy(target, row.data(), std::size_t(pic.width) * 2);
        // Zeroes the padding at each row's end so every frame's bytes are fully defined.
        std::memset(target + std::size_t(pic.width) * 2, 0, stride - std::size_t(pic.width) * 2);
    }
}

} // namespace pixwright
