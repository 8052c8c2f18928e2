// Mask colours, snapping near colours onto them, and the two alpha blends of clsDC.
#include "native/VexAlbumPicture.h"
#include "picture/PictureBuffers.h"
#include "picture/clsDC.h"

void clsDC::IgnoreColor(QImage& hSrcDC, std::int32_t ToSomeColor, std::int32_t R_Dest, std::int32_t G_Dest,
                        std::int32_t B_Dest) {
    // When all three tolerances are zero nothing is snapped, and the picture is left untouched and
    // unconverted.
    if ((R_Dest == 0 && G_Dest == 0 && B_Dest == 0) || hSrcDC.isNull()) return;
    // The picture is converted to RGB32 in place before the native call edits it through a view.
    hSrcDC = asRgb32(hSrcDC);
    VexAlbumPicture().IgnoreColor(viewOf(hSrcDC), ToSomeColor, R_Dest, G_Dest, B_Dest);
}

QImage clsDC::getIgnoreColorPicture(const QImage& SrcPicture, std::int32_t ToSomeColor, std::int32_t R_Dest,
                                    std::int32_t G_Dest, std::int32_t B_Dest) {
    if (R_Dest == 0 && G_Dest == 0 && B_Dest == 0) return SrcPicture;
    // The work is done on a copy, so the caller's picture keeps its pixels; the copy shares data
    // until IgnoreColor converts or writes it.
    QImage snapped = SrcPicture;
    IgnoreColor(snapped, ToSomeColor, R_Dest, G_Dest, B_Dest);
    return snapped;
}

void clsDC::DrawTransparentBit(QImage& hDestDC, const QImage& HMaskBmp, std::int32_t MaskColor, int x_Dest,
                               int y_Dest, int MaskWidth, int MaskHeight) {
    if (hDestDC.isNull() || HMaskBmp.isNull()) return;
    // Both pictures become RGB32 before the native draw, and the destination is replaced by its
    // converted form.
    hDestDC = asRgb32(hDestDC);
    const QImage overlay = asRgb32(HMaskBmp);
    VexAlbumPicture().DrawTransparentBitmap(viewOf(hDestDC), constViewOf(overlay), MaskColor, x_Dest, y_Dest,
                                            MaskWidth, MaskHeight);
}

QImage clsDC::getTransparentPicture(const QImage& BackPicture, const QImage& MaskPicture,
                                    std::int32_t MaskColor, std::int32_t ApproximateColor, int x_Dest,
                                    int y_Dest) {
    QImage result = asRgb32(BackPicture);
    if (result.isNull() || MaskPicture.isNull()) return result;
    QImage overlay = asRgb32(MaskPicture);
    // ApproximateColor is one tolerance used for red, green and blue alike. Colours near MaskColor
    // are snapped onto it before drawing, and 0 skips the snap.
    if (ApproximateColor != 0)
        IgnoreColor(overlay, MaskColor, ApproximateColor, ApproximateColor, ApproximateColor);
    // The whole overlay is drawn with its top-left at (x_Dest, y_Dest).
    DrawTransparentBit(result, overlay, MaskColor, x_Dest, y_Dest, overlay.width(), overlay.height());
    return result;
}

QImage clsDC::GetAlphaPictureBySinglePercent(const QImage& BackPicture, const QImage& BeforePicture,
                                             float AlphaPercent, int Dest_X, int Dest_Y,
                                             std::int32_t MaskColor) {
    // The back picture is converted and used as the result; a null back or front picture returns
    // it unblended.
    QImage result = asRgb32(BackPicture);
    if (result.isNull() || BeforePicture.isNull()) return result;
    const QImage overlay = asRgb32(BeforePicture);
    VexAlbumPicture().AlphaProcessByPercent(viewOf(result), constViewOf(overlay), Dest_X, Dest_Y, MaskColor,
                                            AlphaPercent);
    return result;
}

QImage clsDC::GetAlphaPictureByBorderBitmap(const QImage& BackPicture, const QImage& BeforePicture,
                                            const QImage& BorderPicture, int Dest_X, int Dest_Y,
                                            std::int32_t MaskColor) {
    QImage result = asRgb32(BackPicture);
    if (result.isNull() || BeforePicture.isNull() || BorderPicture.isNull()) return result;
    const QImage overlay = asRgb32(BeforePicture);
    // The border is an opacity map stretched over the whole object, whatever its own size.
    const QImage border = GetScalePictureFromObj(BorderPicture, overlay.width(), overlay.height());
    VexAlbumPicture().AlphaProcessByBorderBitmap(viewOf(result), constViewOf(overlay), constViewOf(border),
                                                 Dest_X, Dest_Y, MaskColor);
    return result;
}
