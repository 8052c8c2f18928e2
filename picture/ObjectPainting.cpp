/*
 * Prepares a layer object's picture for one area and paints it onto that area, and gives the
 * object's corners for hit testing. prepareObjectPicture sizes, places, mirrors, borders, turns
 * and snaps the source into an ObjectPaintState. movePreparedObject only shifts that state's
 * position. paintPreparedObject draws the state by one of three paths, chosen by border, opacity
 * and pixel format. paintObjectJob ties them together for one job: it reuses a held state, or
 * loads and prepares the source first, then paints. movePreparedObject refuses a state that was
 * prepared for another area size.
 */
#include "picture/ObjectPainting.h"

#include "native/kernels/Blend.h"
#include "native/kernels/Pixel.h"

#include "picture/DCError.h"
#include "picture/PictureBuffers.h"
#include "picture/PictureFile.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Both opacity maps at once: their product, as a grey picture of the second one's size.
QImage combinedOpacity(const QImage& border, const QImage& coverage) {
    // With one map missing, the other is returned unchanged, so two null maps give a null map.
    if (border.isNull() || coverage.isNull()) return border.isNull() ? coverage : border;
    QImage product = coverage;
    QPainter painter(&product);
    // For opaque greys each channel becomes the product of the two over 255, and drawImage first
    // stretches the border to the coverage's size.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.drawImage(product.rect(), border);
    painter.end();
    return product;
}

} // namespace

QSize objectDrawnSize(const ObjectPaintSettings& settings, int areaWidth, int areaHeight,
                      std::int32_t albumDesignWidth, std::int32_t albumDisplayWidth) {
    // Picture objects are sized as fractions of the area, rounded half to even: a width fraction
    // of 0.25 on a 1000-pixel area gives 250.
    if (!settings.isText)
        return {roundHalfEven(double(settings.widthPercent) * areaWidth),
                roundHalfEven(double(settings.heightPercent) * areaHeight)};
    if (albumDesignWidth == 0)
        dcerror::raise(dcerror::kDivisionByZero, QStringLiteral("getPaintPicture"),
                       QStringLiteral("album design width 0"));
    // Laid out at the design size, then scaled like any picture to the drawing size.
    const double ratio = double(float(albumDisplayWidth)) / double(albumDesignWidth);
    return {roundHalfEven(settings.textOriginWidth * ratio),
            roundHalfEven(settings.textOriginHeight * ratio)};
}

ObjectPaintState prepareObjectPicture(const QImage& source, const ObjectPaintSettings& settings,
                                      int areaWidth, int areaHeight, std::int32_t albumDesignWidth,
                                      std::int32_t albumDisplayWidth, PreparedObjectFields& fields) {
    ObjectPaintState state;
    // A default state, with its null picture, means not prepared; the fields are left untouched in
    // this case.
    if (source.isNull() || areaWidth <= 0 || areaHeight <= 0) return state;
    clsDC dc;

    // Positions use the area size less one, so a start of 1 lands on the last pixel: startX 0.5 on
    // a 1001-pixel area gives left 500.
    state.left = roundHalfEven(double(settings.startX) * (areaWidth - 1));
    state.top = roundHalfEven(double(settings.startY) * (areaHeight - 1));
    state.startX = settings.startX;
    state.startY = settings.startY;
    state.areaWidth = areaWidth;
    state.areaHeight = areaHeight;

    const QSize drawn = objectDrawnSize(settings, areaWidth, areaHeight, albumDesignWidth, albumDisplayWidth);
    const int width = drawn.width();
    const int height = drawn.height();
    if (settings.isText) {
        // Text objects write back the height they were actually drawn at, as a fraction of the
        // area.
        fields.heightPercentChanged = true;
        fields.heightPercent = toSingle(double(height) / areaHeight);
        fields.originWidth = settings.textOriginWidth;
        fields.originHeight = settings.textOriginHeight;
    }
    // An object that cannot reach into the area is not prepared: its picture would only take
    // memory. Turned about its top-left corner, it stays within its diagonal of that corner.
    const bool turned = settings.angle % 360 != 0;
    // Example: a turned 300 x 400 object reaches 500 pixels from its corner, so it is kept while
    // it lies within 500 pixels of the area on every side; an unturned one needs its own width and
    // height to overlap.
    const double reach = std::hypot(double(std::max(width, 0)), double(std::max(height, 0)));
    const double margin = turned ? reach : 0;
    if (width <= 0 || height <= 0 || state.left + std::max(double(width), margin) <= 0 ||
        state.top + std::max(double(height), margin) <= 0 || state.left - margin >= areaWidth ||
        state.top - margin >= areaHeight) {
        if (!settings.isText) {
            fields.originWidth = source.width();
            fields.originHeight = source.height();
        }
        // An object outside the area returns a default state, not the partly filled one, but the
        // fields still get an origin size: the source's for pictures, the layout size for text.
        return {};
    }
    state.widthBeforeRotation = state.widthAfterRotation = width;
    state.heightBeforeRotation = state.heightAfterRotation = height;

    // A see-through text is its font colour throughout, shown by its glyphs' coverage.
    const bool byCoverage = settings.isText && settings.textSeeThrough && source.hasAlphaChannel();
    // For see-through text the colour comes from a surface of the font colour and the shape from a
    // separate coverage map, which is scaled and mirrored in step with the picture.
    const QImage content =
        byCoverage ? makeSurface(source.width(), source.height(), settings.textColor, "getPaintPicture")
                   : source;

    int originWidth = 0, originHeight = 0;
    QImage picture = dc.GetScalePictureFromObj(content, width, height, &originWidth, &originHeight);
    fields.originWidth = originWidth;
    fields.originHeight = originHeight;
    // The origin size is written back even when scaling gives no picture.
    if (picture.isNull()) return {};
    QImage coverage =
        byCoverage ? dc.GetScalePictureFromObj(coverageAsGrey(source), width, height) : QImage();
    if (settings.horReverse) {
        picture = dc.getPictureOfHorizontalSymmetry(picture);
        if (!coverage.isNull()) coverage = dc.getPictureOfHorizontalSymmetry(coverage);
    }
    if (settings.verReverse) {
        picture = dc.getPictureOfVerticalSymmetry(picture);
        if (!coverage.isNull()) coverage = dc.getPictureOfVerticalSymmetry(coverage);
    }

    if (!settings.borderFile.isEmpty() && !existingPictureFile(settings.borderFile).isEmpty())
        state.border = dc.getScalePictureFromPicFile(settings.borderFile, float(width), float(height));
    // The coverage joins the border as one opacity map, so the general paint path blends it the
    // way it blends a border.
    state.border = combinedOpacity(state.border, coverage);

    int angle = settings.angle;
    const std::int32_t tolerance = settings.maskApproximateColor;
    if (angle % 360 != 0) {
        // The turn writes the offset and the sizes before and after it into the state; the
        // placement moves by that offset, and movePreparedObject adds the same offset on later
        // moves.
        picture = dc.getRotatePictureToAngle(
            picture, angle, state.deltaX, state.deltaY, state.widthBeforeRotation, state.heightBeforeRotation,
            state.widthAfterRotation, state.heightAfterRotation, settings.maskColor);
        state.left += state.deltaX;
        state.top += state.deltaY;
        // Snapping to the mask colour runs on the turned picture, with maskApproximateColor as its
        // tolerance.
        picture = dc.getIgnoreColorPicture(picture, settings.maskColor, tolerance, tolerance, tolerance);
        if (!state.border.isNull()) {
            int borderAngle = settings.angle, dx = 0, dy = 0, bw = 0, bh = 0, aw = 0, ah = 0;
            // The border turns by the same angle with 0 as its fill; its offset and sizes are
            // dropped, because the picture's values already place the object.
            state.border = dc.getRotatePictureToAngle(state.border, borderAngle, dx, dy, bw, bh, aw, ah, 0);
        }
    } else {
        picture = dc.getIgnoreColorPicture(picture, settings.maskColor, tolerance, tolerance, tolerance);
    }
    state.picture = picture;
    return state;
}

bool movePreparedObject(ObjectPaintState& state, float startX, float startY, int areaWidth, int areaHeight) {
    // A state made for another area size is refused, because its rounded size and position were
    // computed from that size.
    if (state.picture.isNull() || state.areaWidth != areaWidth || state.areaHeight != areaHeight) return false;
    // The same rounding as preparing, then the turn's offset the picture was made with.
    state.left = roundHalfEven(double(startX) * (areaWidth - 1)) + state.deltaX;
    state.top = roundHalfEven(double(startY) * (areaHeight - 1)) + state.deltaY;
    state.startX = startX;
    state.startY = startY;
    return true;
}

void paintPreparedObject(QImage& area, const ObjectPaintState& state, float alpha, std::int32_t maskColor) {
    if (state.picture.isNull() || area.isNull()) return;
    clsDC dc;
    // NaN and values outside the range from 0 to below 1 fail these comparisons, so they count as
    // opaque.
    const bool blends = !state.border.isNull() || (alpha >= 0 && alpha < 1);
    // The straight path also needs the picture to have exactly the turned size that the state
    // records.
    if (!blends && state.picture.size() == QSize(state.widthAfterRotation, state.heightAfterRotation)) {
        // Opaque: the piece under the object would come back unchanged wherever the mask
        // colour shows, so the picture is drawn straight onto the area, clipped by its edges.
        dc.DrawTransparentBit(area, state.picture, maskColor, state.left, state.top, state.picture.width(),
                              state.picture.height());
        return;
    }
    if (state.border.isNull() && state.picture.format() == QImage::Format_RGB32 &&
        area.format() == QImage::Format_RGB32) {
        // Opacity alone: blended straight into the area in one pass, which gives the pixels of
        // cutting the piece out, blending, drawing with the mask colour and pasting it back.
        const QSize drawn(std::min(state.picture.width(), state.widthAfterRotation),
                          std::min(state.picture.height(), state.heightAfterRotation));
        // Example: with left -10 and top 5, a 100 x 50 picture on an 80 x 80 area gives a target
        // of x 0 to 79 and y 5 to 54, and the source starts 10 pixels into each row.
        const QRect target = QRect(QPoint(state.left, state.top), drawn) & area.rect();
        if (target.isEmpty()) return;
        const PixelView whole = viewOf(area);
        const PixelView dst{whole.bits + std::intptr_t(target.y()) * whole.stride + std::intptr_t(target.x()) * 4,
                            target.width(), target.height(), whole.stride};
        const ConstPixelView picture = constViewOf(state.picture);
        const ConstPixelView src(picture.bits + std::intptr_t(target.y() - state.top) * picture.stride +
                                     std::intptr_t(target.x() - state.left) * 4,
                                 target.width(), target.height(), picture.stride);
        pixwright::blendPercentOver(dst, src, pixwright::pixelFromColor(maskColor),
                                    pixwright::opacityThousandths(alpha));
        return;
    }
    // General path: the piece of the area under the object is cut out, the border and opacity
    // blend the picture with it, the mask colour is made transparent against it, and the result is
    // copied back, clipped to the area.
    const QImage cut = dc.getCutPictureOfMainPicture(area, state.left, state.top, state.widthAfterRotation,
                                                     state.heightAfterRotation);
    QImage composed = state.picture;
    if (!state.border.isNull())
        composed = dc.GetAlphaPictureByBorderBitmap(cut, composed, state.border, 0, 0, maskColor);
    // With a border too, the opacity multiplies the border's.
    if (alpha >= 0 && alpha < 1)
        composed = dc.GetAlphaPictureBySinglePercent(cut, composed, alpha, 0, 0, maskColor);
    composed = dc.getTransparentPicture(cut, composed, maskColor, 0, 0, 0);
    // Pasted in place: the caller's area picture is replaced by the result anyway.
    copyPixels(composed, composed.rect(), area, QPoint(state.left, state.top));
}

ObjectPaintOutcome paintObjectJob(QImage& area, const ObjectPaintJob& job, PictureBufferPool* pool) {
    ObjectPaintOutcome outcome;
    // A held preparation is painted as it is, and the outcome then reports that nothing was
    // prepared.
    if (!job.prepared.picture.isNull()) {
        paintPreparedObject(area, job.prepared, job.alpha, job.maskColor);
        return outcome;
    }
    QImage source = job.source;
    QSize originSize = source.size();
    if (source.isNull() && !job.picturePath.isEmpty()) {
        const QSize drawn =
            objectDrawnSize(job.settings, job.areaWidth, job.areaHeight, job.designWidth, job.displayWidth);
        // The decode is asked for the drawn size, so DCT scaling can decode a large photo smaller;
        // an empty drawn size asks for the full picture.
        LoadedPicture loaded = loadPictureFile(
            job.picturePath, [&](QSize) { return drawn.isEmpty() ? QSize() : drawn; }, pool);
        // The job is marked unreadable whenever the load gives no picture.
        outcome.unreadable = loaded.picture.isNull();
        source = std::move(loaded.picture);
        originSize = loaded.originSize;
    }
    // This is set even when preparing gives a null state, so the caller still takes the new
    // fields.
    outcome.preparedNow = true;
    outcome.state = prepareObjectPicture(source, job.settings, job.areaWidth, job.areaHeight, job.designWidth,
                                         job.displayWidth, outcome.fields);
    // A picture decoded smaller still reports the file's own size.
    if (!source.isNull() && !job.settings.isText) {
        outcome.fields.originWidth = originSize.width();
        outcome.fields.originHeight = originSize.height();
    }
    // The decoded picture goes back to the pool before the paint needs memory of its own.
    source = QImage();
    paintPreparedObject(area, outcome.state, job.alpha, job.maskColor);
    return outcome;
}

ObjectCorners objectCorners(float startX, float startY, float widthPercent, float heightPercent,
                            std::int32_t angle, float areaWidth, float areaHeight) {
    ObjectCorners c;
    // Unlike preparing, the corners scale by the full area size, not by the size less one.
    // Example: startX 0.1 and widthPercent 0.2 on a 500-pixel area give x1 50 and x2 149.
    c.x1 = toSingle(double(startX) * areaWidth);
    c.y1 = toSingle(double(startY) * areaHeight);
    c.x2 = toSingle(toSingle(double(widthPercent) * areaWidth) + double(c.x1) - 1);
    c.y2 = c.y1;
    c.x3 = c.x2;
    c.y3 = toSingle(toSingle(double(heightPercent) * areaHeight) + double(c.y1) - 1);
    c.x4 = c.x1;
    c.y4 = c.y3;
    clsDC dc;
    const QPointF origin(c.x1, c.y1);
    // Only the three other corners turn; the first one is the pivot.
    for (auto [x, y] : {std::pair{&c.x2, &c.y2}, std::pair{&c.x3, &c.y3}, std::pair{&c.x4, &c.y4}}) {
        QPointF p(*x, *y);
        dc.RotateOnePoint(origin, p, float(angle));
        *x = float(p.x());
        *y = float(p.y());
    }
    return c;
}

bool isPointInCorners(const ObjectCorners& c, float X, float Y) {
    return clsDC().IsInsidePloygon_Tu(X, Y, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, false);
}
