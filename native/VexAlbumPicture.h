#pragma once

#include "native/PixelView.h"

#include <cstdint>

// The pixel operations of the picture toolkit. Stateless: every call stands alone.
// Colours are 0x00BBGGRR (red in the low byte). Surfaces and bitmaps are PixelViews;
// a call never fails loudly: when it cannot work (no memory, unusable view) the
// destination keeps its previous content, since results are written back as the last step.
// Source and destination may be the same picture.
class VexAlbumPicture {
public:
    // Copies the source rectangle into the destination rectangle. Equal sizes copy
    // unchanged whatever the method; otherwise Method 0 averages areas (shrink and
    // enlarge), Method 1 samples bilinearly, any other Method draws nothing.
    // OPCode is accepted and ignored: every copy is a plain copy.
    void ScalePicture(ConstPixelView hSrcDC, int SrcLeft_X, int SrcLeft_Y, int SrcWidth, int SrcHeight,
                      PixelView hDestDC, int DestLeft_X, int DestLeft_Y, int DestWidth, int DestHeight,
                      int OPCode, int Method);

    // Draws the whole bitmap with its top-left corner at (X_Dest, Y_Dest); where the bitmap
    // equals MaskColor the surface stays visible. MaskWidth and MaskHeight are ignored.
    void DrawTransparentBitmap(PixelView hDestDC, ConstPixelView hMaskBmp, std::int32_t MaskColor, int X_Dest,
                               int Y_Dest, int MaskWidth, int MaskHeight);

    // Sets every pixel whose channels lie within the given distances of SomeColor
    // (inclusive, clamped to 0..255) to SomeColor exactly.
    void IgnoreColor(PixelView hSrcDC, std::int32_t SomeColor, int DistanceRed, int DistanceGreen,
                     int DistanceBlue);

    // Rotates the W_NeedOfSrc x H_NeedOfSrc region at (X_FromSrc, Y_FromSrc) about that corner,
    // clockwise on screen by ToAngle degrees; everything not reached is MaskColor.
    // The result has the source's size and lands at the destination's top-left corner, clipped.
    void RotateImage(ConstPixelView hSrcDC, PixelView hDestDC, int ToAngle, int X_FromSrc, int Y_FromSrc,
                     int W_NeedOfSrc, int H_NeedOfSrc, std::int32_t MaskColor);

    // Bits per pixel of the screen, as the display layer last reported it (32 until told).
    void TestDCBitscount(int& BitsCount);

    // Blends HSrcBitmap over hDestDC with one opacity (0 keeps the destination, 1 gives the
    // source). Source pixels equal to MaskColor are copied as they are. Dest_X and Dest_Y are
    // ignored: blending starts at the top-left corner, over the area both pictures cover.
    void AlphaProcessByPercent(PixelView hDestDC, ConstPixelView HSrcBitmap, int Dest_X, int Dest_Y,
                               std::int32_t MaskColor, float AlphaPercent);

    // Blends HSrcBitmap over hDestDC with the per-pixel opacity of HBorderBitmap's brightness
    // (white opaque, black transparent). Mask-coloured source pixels are copied as they are.
    void AlphaProcessByBorderBitmap(PixelView hDestDC, ConstPixelView HSrcBitmap,
                                    ConstPixelView HBorderBitmap, int Dest_X, int Dest_Y,
                                    std::int32_t MaskColor);

    // Called by the display layer (which knows the screen) so that TestDCBitscount can answer.
    static void setScreenBitsCount(int bits);
};
