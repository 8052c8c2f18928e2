/*
 * Bridges the album model and the thread-free compositor. makePhotoComposeJob walks a photo's
 * loaded layers on the model's thread and turns each object into a ComposeObject, recording the
 * model object at the same index in a PhotoComposeBinding. composePhoto paints that job on any
 * thread, and applyPhotoComposeResult hands each outcome back to the object at the matching index.
 * PhotoCompositor keeps the inputs and the prepared frame between paints. beginPaint and endPaint
 * must be paired with the same binding and job, and PaintPhoto runs both with the compose in
 * between.
 */
#include "editor/compose/PhotoCompositor.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "picture/Rounding.h"
#include "picture/clsDC.h"
#include "util/QuoralisError.h"

namespace {

// A picture or text object without content falls back to plain "object"; text is cut to its first
// 40 characters so reports stay short.
QString objectName(const clsObjectInLayer& object) {
    if (object.ObjectType() == enumObjectType::enumPicture && object.PictureContent())
        return QStringLiteral("picture object \"%1\"").arg(object.PictureFilename());
    if (object.ObjectType() == enumObjectType::enumText && object.TextContent())
        return QStringLiteral("text object \"%1\"").arg(object.TextContentString().left(40));
    return QStringLiteral("object");
}

} // namespace

bool isTopLayer(const clsLayer& layer) {
    // The name is trimmed and compared ignoring case, so " top layer " also counts as the top
    // layer.
    return layer.layerName().trimmed().compare(QLatin1String("TOP LAYER"), Qt::CaseInsensitive) == 0;
}

bool PhotoHoldsObjects(clsPhoto& photo) {
    // Only layers that were absent before the check are dropped again afterwards; layers the
    // caller had loaded stay.
    const bool loadedHere = !photo.isLayerLoaded();
    if (loadedHere) {
        try {
            photo.LoadLayer();
        } catch (const QuoralisError&) {
            // The layers read before the damaged one count; the photo text stays as it was.
        }
    }
    bool holds = false;
    if (const auto& layers = photo.colLayer()) {
        for (const auto& layer : *layers) {
            // The check stops at the first layer holding at least one object. Hidden layers count
            // too, since isHide is not checked here.
            if (layer->colObjectInLayer() && layer->colObjectInLayer()->Count() > 0) {
                holds = true;
                break;
            }
        }
    }
    // Nothing was changed, so the layers are dropped rather than written back.
    if (loadedHere) photo.setcolLayer(nullptr);
    return holds;
}

QImage PrepareFramePicture(clsAlbum& album, clsCategory& category, QSize canvas) {
    // A category without a frame file gives a null image, which callers treat as no frame.
    if (!albumfolder::albumFileExists(album.SavePath(), albumfolder::kMainAlbum, category.FramePictureName()))
        return {};
    const QString path =
        albumfolder::albumFilePath(album.SavePath(), albumfolder::kMainAlbum, category.FramePictureName());
    clsDC dc;
    // The frame is scaled to its share of the canvas: Frame_WPercent 0.5 on a 1000-wide canvas
    // asks for a 500-wide picture.
    QImage frame = dc.getScalePictureFromPicFile(path, category.Frame_WPercent() * float(canvas.width()),
                                                 category.Frame_HPercent() * float(canvas.height()));
    const qint32 tolerance = category.FrameMaskApproximatecolor();
    // A tolerance of zero skips colour snapping; otherwise the same tolerance is used for all
    // three channels.
    if (!frame.isNull() && tolerance != 0)
        frame = dc.getIgnoreColorPicture(frame, category.FrameMaskColor(), tolerance, tolerance, tolerance);
    return frame;
}

void PhotoCompositor::init(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                           const QImage& backGroundPicture, QSize canvas, const QImage* preparedFrame) {
    m_album = album;
    m_category = category;
    m_photo = photo;
    m_background = backGroundPicture;
    m_canvasSize = canvas;
    // The last picture and its problems are cleared, so nothing from a previous photo survives
    // init.
    m_canvas = QImage();
    m_problems.clear();
    // A caller's frame is taken as is, even a null one, and is not checked against the canvas
    // size.
    if (preparedFrame)
        m_frame = *preparedFrame;
    else
        m_frame = (album && category) ? PrepareFramePicture(*album, *category, canvas) : QImage();
}

void PhotoCompositor::setCanvasSize(QSize canvas) {
    // An unchanged size returns early, so the frame file is not read and scaled again.
    if (canvas == m_canvasSize) return;
    m_canvasSize = canvas;
    m_frame = (m_album && m_category) ? PrepareFramePicture(*m_album, *m_category, canvas) : QImage();
}

namespace {

ComposeObject composeObject(clsObjectInLayer& object, clsAlbum& album, clsCategory& category, clsPhoto& photo,
                            int areaWidth, int areaHeight, int textWidth, int displayWidth) {
    ComposeObject entry;
    entry.name = objectName(object);
    // Every object gets the album path; text objects also get the album, category and photo, plus
    // an origin size of the given text width by the design screen height.
    object.setmAlbumPath(album.SavePath());
    try {
        if (object.ObjectType() == enumObjectType::enumText && object.TextContent()) {
            object.tmpAlbum = &album;
            object.tmpCategory = &category;
            object.tmpPhoto = &photo;
            object.setTextOriginWidth(textWidth);
            object.setTextOriginHeight(roundHalfEven(album.DesignScreenHeight()));
        }
        entry.job = object.makePaintJob(areaWidth, areaHeight, roundHalfEven(album.DesignScreenWidth()),
                                        displayWidth);
    } catch (const std::exception& error) {
        // A failed object keeps no job but is still returned and appended, so job and binding
        // indexes stay aligned.
        entry.problem = describeError(error);
    }
    return entry;
}

void applyOutcomes(const std::vector<clsObjectInLayer*>& objects,
                   const std::vector<std::optional<ObjectPaintOutcome>>& outcomes, QSize area) {
    // The loop stops at the shorter list, and an empty outcome leaves its object untouched.
    for (std::size_t i = 0; i < objects.size() && i < outcomes.size(); ++i)
        if (outcomes[i]) objects[i]->applyPaintOutcome(*outcomes[i], area.width(), area.height());
}

} // namespace

PhotoComposeJob makePhotoComposeJob(clsAlbum* album, clsCategory* category, clsPhoto* photo,
                                    const QImage& backGroundPicture, QSize canvas, const QImage& frame,
                                    PhotoComposeBinding& binding) {
    PhotoComposeJob job;
    job.background = backGroundPicture;
    job.canvas = canvas;
    binding = {};
    // Missing inputs or unloaded layers give a job with only background and canvas, and an empty
    // binding.
    if (!album || !category || !photo || !photo->colLayer()) return job;
    const int cw = canvas.width();
    const int ch = canvas.height();
    // Single precision, as the stored fractions are.
    job.displayArea = QRect(roundHalfEven(float(cw) * category->DisplayArea_XPercent()),
                            roundHalfEven(float(ch) * category->DisplayArea_YPercent()),
                            roundHalfEven(float(cw) * category->DisplayArea_WPercent()),
                            roundHalfEven(float(ch) * category->DisplayArea_HPercent()));
    const float designWidth = album->DesignScreenWidth();

    for (const auto& layer : *photo->colLayer()) {
        // The first pass takes visible, non-top layers in collection order, and that order is the
        // paint order.
        if (layer->isHide() || isTopLayer(*layer) || !layer->colObjectInLayer()) continue;
        for (const auto& object : *layer->colObjectInLayer()) {
            // Design width × display area width fraction × object width fraction; for example 1200
            // × 0.5 × 0.5 gives 300.
            const int textWidth =
                roundHalfEven(designWidth * category->DisplayArea_WPercent() * object->WidthPercent());
            job.areaObjects.push_back(composeObject(*object, *album, *category, *photo,
                                                    job.displayArea.width(), job.displayArea.height(),
                                                    textWidth, cw));
            // The binding entry is pushed right after its job entry, failed objects included, so
            // index i names the same object in both.
            binding.areaObjects.push_back(object.get());
        }
    }
    if (!frame.isNull()) {
        job.frame = frame;
        job.framePosition = QPoint(roundHalfEven(float(cw) * category->Frame_XPercent()),
                                   roundHalfEven(float(ch) * category->Frame_YPercent()));
        job.frameMaskColor = category->FrameMaskColor();
        // PrepareFramePicture snapped the frame to its mask colour already, and snapping twice
        // changes nothing.
        job.frameTolerance = 0;
    }
    // The second pass takes only visible top layers; their objects are sized against the whole
    // canvas, not the display area.
    for (const auto& layer : *photo->colLayer()) {
        if (layer->isHide() || !isTopLayer(*layer) || !layer->colObjectInLayer()) continue;
        for (const auto& object : *layer->colObjectInLayer()) {
            job.topObjects.push_back(composeObject(*object, *album, *category, *photo, cw, ch,
                                                   roundHalfEven(designWidth * object->WidthPercent()), cw));
            binding.topObjects.push_back(object.get());
        }
    }
    return job;
}

void applyPhotoComposeResult(const PhotoComposeBinding& binding, const PhotoComposeJob& job,
                             const PhotoComposeResult& result) {
    // Area outcomes go back with the display area's size and top outcomes with the canvas size,
    // matching what each was made against.
    applyOutcomes(binding.areaObjects, result.areaOutcomes, job.displayArea.size());
    applyOutcomes(binding.topObjects, result.topOutcomes, job.canvas);
}

void ClearPreparedPictures(clsPhoto& photo) {
    if (!photo.colLayer()) return;
    for (const auto& layer : *photo.colLayer())
        if (layer->colObjectInLayer())
            for (const auto& object : *layer->colObjectInLayer())
                object->setPicture(QImage());
}

QImage ComposeAtDesignSize(clsAlbum& album, clsCategory& category, clsPhoto& photo, const QImage& background) {
    ClearPreparedPictures(photo);
    PhotoCompositor full;
    // A separate compositor at the design size leaves the editor's own compositor untouched.
    // HideFrame defaults to false here, so the category frame is always painted when it exists.
    full.init(&album, &category, &photo, background,
              QSize(roundHalfEven(album.DesignScreenWidth()), roundHalfEven(album.DesignScreenHeight())));
    const QImage picture = full.PaintPhoto();
    ClearPreparedPictures(photo);
    return picture;
}

QImage PhotoCompositor::PaintPhoto() {
    PhotoComposeBinding binding;
    const PhotoComposeJob job = beginPaint(binding);
    // The compose runs on the calling thread without a buffer pool.
    return endPaint(binding, job, composePhoto(job));
}

PhotoComposeJob PhotoCompositor::beginPaint(PhotoComposeBinding& binding) {
    // PaintOver stays false from here until endPaint, which tells whether a paint is under way.
    m_paintOver = false;
    return makePhotoComposeJob(m_album, m_category, m_photo, m_background, m_canvasSize,
                               HideFrame ? QImage() : m_frame, binding);
}

const QImage& PhotoCompositor::endPaint(const PhotoComposeBinding& binding, const PhotoComposeJob& job,
                                        const PhotoComposeResult& result) {
    applyPhotoComposeResult(binding, job, result);
    // The problems and the picture are replaced as a whole by this result.
    m_problems = result.problems;
    m_canvas = result.picture;
    m_paintOver = true;
    return m_canvas;
}
