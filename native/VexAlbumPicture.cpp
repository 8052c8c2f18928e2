#include "native/VexAlbumPicture.h"

#include <atomic>

namespace {
// The library has no screen of its own; the display layer tells it the depth.
std::atomic<int> g_screenBits{32};
} // namespace

void VexAlbumPicture::TestDCBitscount(int& BitsCount) {
    BitsCount = g_screenBits.load();
}

void VexAlbumPicture::setScreenBitsCount(int bits) {
    g_screenBits.store(bits);
}
