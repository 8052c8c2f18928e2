#include "native/VexAlbumPicture.h"

#include "native/kernels/Blend.h"
#include "native/kernels/Copy.h"
#include "native/kernels/Mask.h"
#include "native/kernels/Pixel.h"
#include "native/kernels/Rotate.h"
#include "native/kernels/Scale.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

using namespace pixwright;

namespace {

// The library has no screen of its own; the display layer tells it the depth.
std::atomic<int> g_screenBits{32};

// A source that overlaps the destination is read from a copy, so that writing the result
// cannot change what is still to be read. A blend reads and writes each pixel in one step, so
// a source that is the destination pixel for pixel may be read in place (`samePixelsInPlace`).
struct StableSource {
    std::optional<WorkBuffer> copy;
    ConstPixelView view;

    StableSource(ConstPixelView src, ConstPixelView dst, bool samePixelsInPlace = true) : view(src) {
        const bool samePixels = src.bits == dst.bits && src.stride == dst.stride;
        if ((samePixels && samePixelsInPlace) || !sharesMemory(src, dst)) return;
        copy.emplace(src.width, src.height);
        for (int y = 0; y < src.height; ++y)
            std::memcpy(&copy->pixels[std::size_t(y) * src.width], src.row(y), std::size_t(src.width) * 4);
        view = copy->view();
    }
};

// Every method reports success; a failure (no memory) leaves the destination as it was,
// because results are written as the last step.
template <class Body> void guarded(const Body& body) {
    try {
        body();
    } catch (...) {
    }
}

} // namespace

void VexAlbumPicture::ScalePicture(ConstPixelView hSrcDC, int SrcLeft_X, int SrcLeft_Y, int SrcWidth,
                                   int SrcHeight, PixelView hDestDC, int DestLeft_X, int DestLeft_Y,
                                   int DestWidth, int DestHeight, int /*OPCode*/, int Method) {
    guarded([&] {
        if (!isUsable(hSrcDC) || !isUsable(hDestDC)) return;
        if (SrcWidth == DestWidth && SrcHeight == DestHeight) {
            copyRect(hSrcDC, SrcLeft_X, SrcLeft_Y, SrcWidth, SrcHeight, hDestDC, DestLeft_X, DestLeft_Y);
            return;
        }
        if ((Method != 0 && Method != 1) || SrcWidth <= 0 || SrcHeight <= 0 || DestWidth <= 0 ||
            DestHeight <= 0)
            return;
        // Only the part of the result that lands inside the destination is computed.
        const long long x0 = std::max(0LL, -(long long)DestLeft_X);
        const long long y0 = std::max(0LL, -(long long)DestLeft_Y);
        const long long x1 = std::min((long long)DestWidth, (long long)hDestDC.width - DestLeft_X);
        const long long y1 = std::min((long long)DestHeight, (long long)hDestDC.height - DestLeft_Y);
        if (x0 >= x1 || y0 >= y1) return;
        const int w = int(x1 - x0);
        const int h = int(y1 - y0);
        const SourceRect source{hSrcDC, SrcLeft_X, SrcLeft_Y, SrcWidth, SrcHeight};
        PixelView target = subView(hDestDC, int(DestLeft_X + x0), int(DestLeft_Y + y0), w, h);
        std::optional<WorkBuffer> result;
        if (sharesMemory(hSrcDC, target)) target = result.emplace(w, h).view();
        if (Method == 0)
            scaleArea(source, DestWidth, DestHeight, int(x0), int(y0), target);
        else
            scaleBilinear(source, DestWidth, DestHeight, int(x0), int(y0), target);
        if (result) copyRect(result->view(), 0, 0, w, h, hDestDC, int(DestLeft_X + x0), int(DestLeft_Y + y0));
    });
}

void VexAlbumPicture::DrawTransparentBitmap(PixelView hDestDC, ConstPixelView hMaskBmp,
                                            std::int32_t MaskColor, int X_Dest, int Y_Dest, int /*MaskWidth*/,
                                            int /*MaskHeight*/) {
    guarded([&] {
        if (!isUsable(hDestDC) || !isUsable(hMaskBmp)) return;
        // Drawn at an offset, a picture onto itself would read rows it has already written.
        const StableSource bmp(hMaskBmp, hDestDC, X_Dest == 0 && Y_Dest == 0);
        drawTransparent(hDestDC, bmp.view, pixelFromColor(MaskColor), X_Dest, Y_Dest);
    });
}

void VexAlbumPicture::IgnoreColor(PixelView hSrcDC, std::int32_t SomeColor, int DistanceRed,
                                  int DistanceGreen, int DistanceBlue) {
    guarded([&] {
        if (!isUsable(hSrcDC)) return;
        const std::uint32_t color = pixelFromColor(SomeColor);
        snapColor(hSrcDC, rangeAround(color, DistanceRed, DistanceGreen, DistanceBlue), color);
    });
}

void VexAlbumPicture::RotateImage(ConstPixelView hSrcDC, PixelView hDestDC, int ToAngle, int X_FromSrc,
                                  int Y_FromSrc, int W_NeedOfSrc, int H_NeedOfSrc, std::int32_t MaskColor) {
    guarded([&] {
        if (!isUsable(hSrcDC) || !isUsable(hDestDC)) return;
        const int angle = normalizeAngle(ToAngle);
        const std::uint32_t mask = pixelFromColor(MaskColor);
        const bool direct = hDestDC.width == hSrcDC.width && hDestDC.height == hSrcDC.height &&
                            !sharesMemory(hSrcDC, hDestDC);
        if (direct) {
            rotate(hSrcDC, hDestDC, angle, X_FromSrc, Y_FromSrc, W_NeedOfSrc, H_NeedOfSrc, mask);
            return;
        }
        WorkBuffer result(hSrcDC.width, hSrcDC.height);
        rotate(hSrcDC, result.view(), angle, X_FromSrc, Y_FromSrc, W_NeedOfSrc, H_NeedOfSrc, mask);
        copyRect(result.view(), 0, 0, result.width, result.height, hDestDC, 0, 0);
    });
}

void VexAlbumPicture::TestDCBitscount(int& BitsCount) {
    BitsCount = g_screenBits.load();
}

void VexAlbumPicture::AlphaProcessByPercent(PixelView hDestDC, ConstPixelView HSrcBitmap, int /*Dest_X*/,
                                            int /*Dest_Y*/, std::int32_t MaskColor, float AlphaPercent) {
    guarded([&] {
        if (!isUsable(hDestDC) || !isUsable(HSrcBitmap)) return;
        const StableSource src(HSrcBitmap, hDestDC);
        blendPercent(hDestDC, src.view, pixelFromColor(MaskColor), opacityThousandths(AlphaPercent));
    });
}

void VexAlbumPicture::AlphaProcessByBorderBitmap(PixelView hDestDC, ConstPixelView HSrcBitmap,
                                                 ConstPixelView HBorderBitmap, int /*Dest_X*/, int /*Dest_Y*/,
                                                 std::int32_t MaskColor) {
    guarded([&] {
        if (!isUsable(hDestDC) || !isUsable(HSrcBitmap) || !isUsable(HBorderBitmap)) return;
        const StableSource src(HSrcBitmap, hDestDC);
        const StableSource border(HBorderBitmap, hDestDC);
        blendBorder(hDestDC, src.view, border.view, pixelFromColor(MaskColor));
    });
}

void VexAlbumPicture::setScreenBitsCount(int bits) {
    g_screenBits.store(bits);
}
