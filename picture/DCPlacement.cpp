// Placing pictures on surfaces: centring in a matrix, tiling, stretching, and the composed
// pictures built from them.
#include "native/VexAlbumPicture.h"
#include "picture/DCError.h"
#include "picture/PictureBuffers.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"

#include <algorithm>

// Fits the picture in the matrix with its proportions kept and centres it. For 800x600 in a
// 400x400 matrix the ratio is max(2, 1.5) = 2, which gives 400x300 placed 50 below the matrix top.
// A 100x50 picture keeps its size and lands at (150, 175) from the matrix corner.
void clsDC::paintPictureInMatrix(const QImage& hSrcDC, QImage& hDestDC, int lngSrcWidth, int lngSrcHeight,
                                 int lngMatrixLeft, int lngMatrixTop, int lngMatrixWidth,
                                 int lngMatrixHeight) {
    // A zero side would divide by zero in the ratio below, so it is raised as kDivisionByZero
    // instead.
    if (lngMatrixWidth == 0 || lngMatrixHeight == 0)
        dcerror::raise(dcerror::kDivisionByZero, QStringLiteral("paintPictureInMatrix"),
                       QStringLiteral("matrix %1 x %2").arg(lngMatrixWidth).arg(lngMatrixHeight));
    double ratio = double(lngSrcWidth) / lngMatrixWidth;
    ratio = std::max(ratio, double(lngSrcHeight) / lngMatrixHeight);
    // Small pictures keep their size.
    if (ratio < 1) ratio = 1;
    const int newWidth = roundHalfEven(lngSrcWidth / ratio);
    const int newHeight = roundHalfEven(lngSrcHeight / ratio);
    // Half offsets round half to even, so a leftover of 99 gives 49.5 and rounds to 50, while 97
    // gives 48.5 and rounds to 48.
    const int left = roundHalfEven((lngMatrixWidth - newWidth) / 2.0) + lngMatrixLeft;
    const int top = roundHalfEven((lngMatrixHeight - newHeight) / 2.0) + lngMatrixTop;
    // The scale method member is set right before the stretch and stays kHalftone after this call
    // returns.
    m_scaleMethod = kHalftone;
    stretchPixels(hSrcDC, QRect(0, 0, lngSrcWidth, lngSrcHeight), hDestDC,
                  QRect(left, top, newWidth, newHeight));
}

void clsDC::DrawTile(QImage& hDCDest, int W_Dest, int H_Dest, const QImage& hDCSrc, int W_Src, int H_Src) {
    if (W_Src == 0 || H_Src == 0)
        dcerror::raise(dcerror::kDivisionByZero, QStringLiteral("DrawTile"),
                       QStringLiteral("tile %1 x %2").arg(W_Src).arg(H_Src));
    // The tiling branch runs when the source fits in either direction; only a source larger both
    // ways reaches the stretch below.
    if (W_Dest >= W_Src || H_Dest >= H_Src) {
        // Negative tile sizes and a null destination draw nothing and raise no error.
        if (W_Src < 0 || H_Src < 0 || hDCDest.isNull()) return;
        // Tiles past the surface's edge would be clipped away whole, so they are not drawn.
        const int columns = std::min(W_Dest / W_Src + 1, hDCDest.width() / W_Src + 1);
        // The surface caps the counts too: with W_Dest 500, W_Src 200 and a 500-wide surface,
        // columns is min(3, 3), so tiles start at x 0, 200 and 400, and the last one is clipped.
        const int rows = std::min(H_Dest / H_Src + 1, hDCDest.height() / H_Src + 1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                copyPixels(hDCSrc, QRect(0, 0, W_Src, H_Src), hDCDest, QPoint(W_Src * c, H_Src * r));
        return;
    }
    // A source larger than the destination both ways is shrunk onto it, proportions not kept.
    DrawStretchInMatrix(hDCDest, 0, 0, W_Dest, H_Dest, hDCSrc, 0, 0, W_Src, H_Src);
}

void clsDC::DrawCenter(QImage& hDCDest, int W_Dest, int H_Dest, const QImage& hDCSrc, int W_Src, int H_Src) {
    paintPictureInMatrix(hDCSrc, hDCDest, W_Src, H_Src, 0, 0, W_Dest, H_Dest);
}

void clsDC::DrawStretchInMatrix(QImage& hDCDest, int L_Dest, int T_Dest, int W_Dest, int H_Dest,
                                const QImage& hDCSrc, int L_Src, int T_Src, int W_Src, int H_Src) {
    m_scaleMethod = kHalftone;
    stretchPixels(hDCSrc, QRect(L_Src, T_Src, W_Src, H_Src), hDCDest, QRect(L_Dest, T_Dest, W_Dest, H_Dest));
}

QImage clsDC::getDrawScaleInMatrixPicture(const QImage& BackPicture, const QImage& BeforePicture, int L_Dest,
                                          int T_Dest, int W_Dest, int H_Dest) {
    QImage result = asRgb32(BackPicture);
    if (result.isNull() || BeforePicture.isNull()) return result;
    DrawStretchInMatrix(result, L_Dest, T_Dest, W_Dest, H_Dest, BeforePicture, 0, 0, BeforePicture.width(),
                        BeforePicture.height());
    return result;
}

QImage clsDC::GetDrawBackPicture(const QImage& BackPicture, int lngOriginWidth, int lngOriginHeight,
                                 std::int32_t lngBackColor, const QString& strDrawStyle, float Alpha) {
    // The canvas is a plain surface of the back colour; if it cannot be made or there is no back
    // picture, it is returned as is.
    const QImage canvas = makeSurface(lngOriginWidth, lngOriginHeight, lngBackColor, "GetDrawBackPicture");
    if (canvas.isNull() || BackPicture.isNull()) return canvas;

    // drawn shares pixels with canvas until it is painted on, so the blend below still gets the
    // plain canvas as its base.
    QImage drawn = canvas;
    const int w = BackPicture.width();
    const int h = BackPicture.height();
    const QString style = strDrawStyle.toUpper();
    // Styles are compared upper-cased, so "tile" matches; any other style leaves drawn equal to
    // the canvas.
    if (style == QLatin1String("TILE"))
        DrawTile(drawn, lngOriginWidth, lngOriginHeight, BackPicture, w, h);
    else if (style == QLatin1String("CENTER"))
        DrawCenter(drawn, lngOriginWidth, lngOriginHeight, BackPicture, w, h);
    else if (style == QLatin1String("STRETCH"))
        DrawStretchInMatrix(drawn, 0, 0, lngOriginWidth, lngOriginHeight, BackPicture, 0, 0, w, h);

    // Drawn pixels of the back colour stay that colour; the rest is blended over it.
    QImage result = canvas;
    VexAlbumPicture().AlphaProcessByPercent(viewOf(result), constViewOf(drawn), 0, 0, lngBackColor, Alpha);
    return result;
}
