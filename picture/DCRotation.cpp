// Turning pictures and points, and mirroring, for clsDC.
#include "native/VexAlbumPicture.h"
#include "picture/PictureBuffers.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// The album's geometry was computed with these digits, not with a more precise pi.
constexpr double kPi = 3.1415926;
// These are the directions of a point straight below or above the origin, used when dx is 0 and
// atan cannot be taken.
constexpr double kHalfPi = 1.5707963;
constexpr double kThreeHalfPi = 4.7123889;
} // namespace

// Turns MPoint about OPoint through polar form. Its direction is atan(dy/dx), shifted by pi when
// dx is negative, its radius is the distance, and the angle in degrees is added to the direction.
// Inputs and results are rounded to singles. With the origin at (0,0), (10,0) turned by 90 ends
// close to (0,10), though not exactly.
void clsDC::RotateOnePoint(const QPointF& OPoint, QPointF& MPoint, float Angle) {
    const double rad = double(Angle) * kPi / 180;
    const double ox = toSingle(OPoint.x());
    const double oy = toSingle(OPoint.y());
    const double dx = toSingle(MPoint.x()) - ox;
    const double dy = toSingle(MPoint.y()) - oy;
    double direction = 0;
    if (dx == 0)
        direction = dy >= 0 ? kHalfPi : kThreeHalfPi;
    else if (dx > 0)
        direction = std::atan(dy / dx);
    else
        direction = std::atan(dy / dx) + kPi;
    const double r = std::sqrt(dx * dx + dy * dy);
    MPoint.setX(toSingle(std::cos(direction + rad) * r + ox));
    MPoint.setY(toSingle(std::sin(direction + rad) * r + oy));
}

QImage clsDC::getRotatePictureToAngle(const QImage& SourcePicture, int& Angle, int& returnDeltaOX,
                                      int& returnDeltaOY, int& BeforeRotatePicWidth,
                                      int& BeforeRotatePicHeight, int& AfterRotatePicWidth,
                                      int& AfterRotatePicHeight, std::int32_t MaskColor) {
    // Angle is brought into 0 to 359 and written back, so -90 becomes 270; a zero angle or a null
    // source returns the source and leaves the other outputs untouched.
    Angle %= 360;
    if (Angle < 0) Angle += 360;
    if (Angle == 0 || SourcePicture.isNull()) return SourcePicture;

    const int w = SourcePicture.width();
    const int h = SourcePicture.height();
    const QPointF origin(0, 0);
    QPointF corners[4] = {origin, QPointF(w - 1, 0), QPointF(0, h - 1), QPointF(w - 1, h - 1)};
    // The origin corner stays at (0,0), so bounds that start at 0 already include it.
    for (int i = 1; i < 4; ++i)
        RotateOnePoint(origin, corners[i], float(Angle));

    // Corner coordinates are singles, and so are the spans measured between them.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPointF& p : corners) {
        minX = std::min(minX, float(p.x()));
        maxX = std::max(maxX, float(p.x()));
        minY = std::min(minY, float(p.y()));
        maxY = std::max(maxY, float(p.y()));
    }
    BeforeRotatePicWidth = w;
    BeforeRotatePicHeight = h;
    // For a 4x2 picture turned 90, the corners land near (0,3), (-1,0) and (-1,3), so minX is
    // about -1, maxX 0, minY 0 and maxY 3, and the turned size is 2 x 4.
    AfterRotatePicWidth = roundHalfEven(maxX - minX + 1.0f);
    AfterRotatePicHeight = roundHalfEven(maxY - minY + 1.0f);

    // The union of the turned and the unturned picture: the turned one reaches back past the
    // unturned top-left corner, the unturned one is where the source is laid down.
    const float lowX = std::min(minX, float(w - 1));
    const float lowY = std::min(minY, float(h - 1));
    const float highX = std::max(maxX, float(w - 1));
    const float highY = std::max(maxY, float(h - 1));
    // In that example lowX is -1 and highX is 3, so returnDeltaOX is -1, returnDeltaOY is 0, the
    // union is 5 x 4, and the source is copied in at (1, 0).
    returnDeltaOX = roundHalfEven(lowX);
    returnDeltaOY = roundHalfEven(lowY);
    const int unionWidth = roundHalfEven(highX - lowX + 1.0f);
    const int unionHeight = roundHalfEven(highY - lowY + 1.0f);

    QImage work = makeSurface(unionWidth, unionHeight, MaskColor, "getRotatePictureToAngle");
    copyPixels(SourcePicture, SourcePicture.rect(), work, QPoint(-returnDeltaOX, -returnDeltaOY));
    QImage turned = makeSurface(unionWidth, unionHeight, MaskColor, "getRotatePictureToAngle");
    VexAlbumPicture().RotateImage(constViewOf(work), viewOf(turned), Angle, -returnDeltaOX, -returnDeltaOY, w,
                                  h, MaskColor);
    // The result is a cut of the After size taken from the union's top-left corner.
    return getCutPictureOfMainPicture(turned, 0, 0, AfterRotatePicWidth, AfterRotatePicHeight);
}

// Mirrors left to right after a conversion to RGB32; the vertical version below mirrors top to
// bottom.
QImage clsDC::getPictureOfHorizontalSymmetry(const QImage& SourcePicture) {
    return asRgb32(SourcePicture).mirrored(true, false);
}

QImage clsDC::getPictureOfVerticalSymmetry(const QImage& SourcePicture) {
    return asRgb32(SourcePicture).mirrored(false, true);
}
