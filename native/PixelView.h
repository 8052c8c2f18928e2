#pragma once

#include <cstdint>

// A borrowed 32-bit picture: 4 bytes per pixel in the order blue, green, red, unused,
// rows from the top down, `stride` bytes from one row to the next. This is the memory
// layout of a QImage in Format_RGB32, so the toolkit hands its images over without a copy:
//   PixelView{img.bits(), img.width(), img.height(), int(img.bytesPerLine())}
// The view never owns the pixels.
struct PixelView {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // bytes per row, at least width * 4

    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(bits + std::intptr_t(y) * stride);
    }
};

// The read-only form for source pictures (QImage::constBits()).
struct ConstPixelView {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    ConstPixelView() = default;
    ConstPixelView(const std::uint8_t* b, int w, int h, int s) : bits(b), width(w), height(h), stride(s) {}
    ConstPixelView(const PixelView& v) : bits(v.bits), width(v.width), height(v.height), stride(v.stride) {}

    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(bits + std::intptr_t(y) * stride);
    }
};

// A view is usable when it has pixels and a stride that holds a whole row.
inline bool isUsable(const ConstPixelView& v) {
    return v.bits != nullptr && v.width > 0 && v.height > 0 && v.stride >= v.width * 4;
}
