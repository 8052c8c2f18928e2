/*
 * Scales the old and new pictures to the display size for a transition and adds a black work area;
 * the display starts as its own copy of the old picture.
 */
#include "player/effects/EffectPictures.h"

#include "picture/PictureBuffers.h"
#include "picture/clsDC.h"

namespace {

QImage scaledOrBlack(const QImage& picture, QSize size) {
    QImage scaled;
    if (!picture.isNull())
        scaled = asRgb32(clsDC().GetScalePictureFromObj(picture, size.width(), size.height()));
    // A null picture or a wrong-sized scale becomes a black surface.
    if (scaled.size() == size) return scaled;
    return makeSurface(size.width(), size.height(), 0, "PrepareEffectPictures");
}

} // namespace

EffectPictures PrepareEffectPictures(const QImage& NowPicture, const QImage& NewPicture, QSize size) {
    EffectPictures boxes;
    if (size.isEmpty()) return boxes;
    boxes.objTmp2 = scaledOrBlack(NowPicture, size);
    boxes.objDest = boxes.objTmp2.copy();
    boxes.objScr = scaledOrBlack(NewPicture, size);
    boxes.objTmp = makeSurface(size.width(), size.height(), 0, "PrepareEffectPictures");
    return boxes;
}
