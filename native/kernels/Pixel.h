#pragma once

#include "native/PixelView.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace pixwright {

constexpr std::uint32_t kRgbBits = 0x00FFFFFF;
// The unused byte is written as 0xFF, which is what a QImage of Format_RGB32 expects.
constexpr std::uint32_t kUnusedByte = 0xFF000000;

// A colour 0x00BBGGRR as a pixel word of the B,G,R,unused layout.
inline std::uint32_t pixelFromColor(std::int32_t color) {
    const auto c = static_cast<std::uint32_t>(color);
    return kUnusedByte | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Pixels compare by red, green and blue only.
inline bool sameRgb(std::uint32_t a, std::uint32_t b) {
    return ((a ^ b) & kRgbBits) == 0;
}

inline int blueOf(std::uint32_t p) {
    return int(p & 0xFF);
}
inline int greenOf(std::uint32_t p) {
    return int((p >> 8) & 0xFF);
}
inline int redOf(std::uint32_t p) {
    return int((p >> 16) & 0xFF);
}
inline std::uint32_t makePixel(int blue, int green, int red) {
    return kUnusedByte | (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) |
           std::uint32_t(blue & 0xFF);
}

// A picture owned by the library: the working buffers of the operations.
struct WorkBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    WorkBuffer(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    PixelView view() { return {reinterpret_cast<std::uint8_t*>(pixels.data()), width, height, width * 4}; }
};

// The part of a picture that starts at (x, y); the caller keeps the rectangle inside.
inline ConstPixelView subView(ConstPixelView v, int x, int y, int w, int h) {
    return {v.bits + std::intptr_t(y) * v.stride + std::intptr_t(x) * 4, w, h, v.stride};
}
inline PixelView subView(PixelView v, int x, int y, int w, int h) {
    return {v.bits + std::intptr_t(y) * v.stride + std::intptr_t(x) * 4, w, h, v.stride};
}

// True when the memory of the two pictures overlaps, so a result must not be written
// while the source is still being read.
inline bool sharesMemory(ConstPixelView a, ConstPixelView b) {
    const auto aBegin = reinterpret_cast<std::uintptr_t>(a.bits);
    const auto bBegin = reinterpret_cast<std::uintptr_t>(b.bits);
    const auto aEnd = aBegin + std::uintptr_t(a.height - 1) * a.stride + std::uintptr_t(a.width) * 4;
    const auto bEnd = bBegin + std::uintptr_t(b.height - 1) * b.stride + std::uintptr_t(b.width) * 4;
    return aBegin < bEnd && bBegin < aEnd;
}

} // namespace pixwright
