// Cutting a rectangle out of a picture and pasting one onto it, for clsDC.
#include "picture/PictureBuffers.h"
#include "picture/clsDC.h"

#include <climits>

QImage clsDC::getCutPictureOfMainPicture(const QImage& SrcPicture, int Cut_X, int Cut_Y, int Cut_W,
                                         int Cut_H) {
    // Where the rectangle reaches outside the source the cut is black; object painting pastes
    // such parts back outside the picture, where they are clipped away.
    QImage cut = makeSurface(Cut_W, Cut_H, 0, "getCutPictureOfMainPicture");
    // The whole source placed at minus the corner: no rectangle edge is formed that an album's
    // far-off corner could push past the int range.
    const qint64 toX = -qint64(Cut_X), toY = -qint64(Cut_Y);
    if (toX > INT_MAX || toY > INT_MAX) return cut;
    copyPixels(SrcPicture, SrcPicture.rect(), cut, QPoint(int(toX), int(toY)));
    return cut;
}

QImage clsDC::getPicturePasteOntoMainPicture(const QImage& SrcPicture, const QImage& MainPicture, int Paste_X,
                                             int Paste_Y) {
    QImage result = asRgb32(MainPicture);
    copyPixels(SrcPicture, SrcPicture.rect(), result, QPoint(Paste_X, Paste_Y));
    return result;
}
