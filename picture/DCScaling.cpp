// Exact scaling and fitting of clsDC.
#include "picture/PictureBuffers.h"
#include "picture/PictureFile.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"

namespace {

// The whole source area-averaged onto a new width x height picture.
QImage scaledWhole(const QImage& source, int width, int height, const char* operation) {
    // A null image comes back when the surface cannot be made or when there is no source.
    QImage work = makeSurface(width, height, 0, operation);
    if (work.isNull() || source.isNull()) return {};
    stretchPixels(source, source.rect(), work, work.rect());
    return work;
}

} // namespace

QImage clsDC::getScalePictureFromPicFile(const QString& FilePathAndName, float DestWidth, float DestHeight,
                                         float* returnOriginWidth, float* returnOriginHeight) {
    const QString path = existingPictureFile(FilePathAndName);
    if (path.isEmpty()) return {};
    // The requested size rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4. The loader is
    // asked for that size, and the result is still stretched to it exactly below.
    const int width = roundHalfEven(DestWidth);
    const int height = roundHalfEven(DestHeight);
    const LoadedPicture loaded = loadPictureFile(path, [&](QSize) { return QSize(width, height); });
    if (loaded.picture.isNull()) return {};
    // The origin sizes come from the loaded originSize. They are written only when a pointer is
    // given and loading succeeded.
    if (returnOriginWidth) *returnOriginWidth = float(loaded.originSize.width());
    if (returnOriginHeight) *returnOriginHeight = float(loaded.originSize.height());
    m_scaleMethod = kHalftone;
    return scaledWhole(loaded.picture, width, height, "getScalePictureFromPicFile");
}

QImage clsDC::GetScalePictureFromObj(const QImage& picObject, int DestWidth, int DestHeight, int* OriginWidth,
                                     int* OriginHeight) {
    // A null picture gives a null image and leaves both origin outputs unwritten.
    if (picObject.isNull()) return {};
    if (OriginWidth) *OriginWidth = picObject.width();
    if (OriginHeight) *OriginHeight = picObject.height();
    m_scaleMethod = kHalftone;
    return scaledWhole(picObject, DestWidth, DestHeight, "GetScalePictureFromObj");
}

namespace {

// The fitted size in single precision, as the album's layouts were computed.
QSize fittedSize(QSize origin, float limitWidth, float limitHeight) {
    const float w = float(origin.width());
    const float h = float(origin.height());
    float newWidth = 0;
    float newHeight = 0;
    // Comparing aspect ratios picks the side that binds. Origin 400x300 in a 200x200 limit gives 1
    // >= 0.75, so the width is capped to 200 and the height follows as 150. A 100x50 picture
    // already fits and stays 100x50, so nothing is enlarged.
    if (limitHeight / limitWidth >= h / w) {
        newWidth = w > limitWidth ? limitWidth : w;
        newHeight = h / w * newWidth;
    } else {
        newHeight = h > limitHeight ? limitHeight : h;
        newWidth = w / h * newHeight;
    }
    return {roundHalfEven(newWidth), roundHalfEven(newHeight)};
}

} // namespace

QImage clsDC::getFixed_Length_Ratio_Width_PictureFromPicFile(const QString& FilePathAndName,
                                                             float DestLimitWidth, float DestLimitHeight) {
    const QString path = existingPictureFile(FilePathAndName);
    if (path.isEmpty()) return {};
    const LoadedPicture loaded = loadPictureFile(
        path, [&](QSize origin) { return fittedSize(origin, DestLimitWidth, DestLimitHeight); });
    if (loaded.picture.isNull()) return {};
    // The fit is worked out again from the origin size, so the output has the fitted size whatever
    // size the loader returned.
    const QSize target = fittedSize(loaded.originSize, DestLimitWidth, DestLimitHeight);
    m_scaleMethod = kHalftone;
    return scaledWhole(loaded.picture, target.width(), target.height(),
                       "getFixed_Length_Ratio_Width_PictureFromPicFile");
}
