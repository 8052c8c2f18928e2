#include "editor/compose/PhotoCompositor.h"

#include "editor/compose/AlbumFiles.h"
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

QString describe(const std::exception& error) {
    if (const auto* e = dynamic_cast<const QuoralisError*>(&error)) return e->description();
    return QString::fromUtf8(error.what());
}

QString objectName(const clsObjectInLayer& object) {
    if (object.ObjectType() == enumObjectType::enumPicture && object.PictureContent())
        return QStringLiteral("picture object \"%1\"").arg(object.PictureFilename());
    if (object.ObjectType() == enumObjectType::enumText && object.TextContent())
        return QStringLiteral("text object \"%1\"").arg(object.TextContentString().left(40));
    return QStringLiteral("object");
}

} // namespace

bool isTopLayer(const clsLayer& layer) {
    return layer.layerName().trimmed().compare(QLatin1String("TOP LAYER"), Qt::CaseInsensitive) == 0;
}

bool PhotoHoldsObjects(clsPhoto& photo) {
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
    if (!albumFileExists(album.SavePath(), albumfolder::kMainAlbum, category.FramePictureName())) return {};
    const QString path =
        albumfolder::albumFilePath(album.SavePath(), albumfolder::kMainAlbum, category.FramePictureName());
    clsDC dc;
    QImage frame = dc.getScalePictureFromPicFile(path, category.Frame_WPercent() * float(canvas.width()),
                                                 category.Frame_HPercent() * float(canvas.height()));
    const qint32 tolerance = category.FrameMaskApproximatecolor();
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
    m_canvas = QImage();
    m_problems.clear();
    if (preparedFrame)
        m_frame = *preparedFrame;
    else
        m_frame = (album && category) ? PrepareFramePicture(*album, *category, canvas) : QImage();
}

void PhotoCompositor::setCanvasSize(QSize canvas) {
    if (canvas == m_canvasSize) return;
    m_canvasSize = canvas;
    m_frame = (m_album && m_category) ? PrepareFramePicture(*m_album, *m_category, canvas) : QImage();
}

void PhotoCompositor::paintObject(clsObjectInLayer& object, QImage& area, int areaWidth, int areaHeight,
                                  int textWidth) {
    object.setmAlbumPath(m_album->SavePath());
    try {
        if (object.ObjectType() == enumObjectType::enumText && object.TextContent()) {
            object.tmpAlbum = m_album;
            object.tmpCategory = m_category;
            object.tmpPhoto = m_photo;
            object.setTextOriginWidth(textWidth);
            object.setTextOriginHeight(roundHalfEven(m_album->DesignScreenHeight()));
        }
        area = object.getPaintPicture(area, areaWidth, areaHeight,
                                      roundHalfEven(m_album->DesignScreenWidth()), m_canvasSize.width());
    } catch (const std::exception& error) {
        m_problems << QStringLiteral("%1 could not be painted: %2").arg(objectName(object), describe(error));
        return;
    }
    // A picture file that is there but does not decode paints nothing, silently; that is a
    // damaged album, not a finished photo.
    if (object.ObjectType() == enumObjectType::enumPicture && object.PictureContent() &&
        object.Picture().isNull()) {
        const QString path = albumfolder::albumFilePath(m_album->SavePath(), albumfolder::kMainAlbum,
                                                        object.PictureFilename());
        if (albumFileExists(m_album->SavePath(), albumfolder::kMainAlbum, object.PictureFilename()) &&
            clsDC().getOriginPictureFromPicFile(path).isNull())
            m_problems << QStringLiteral("%1 cannot be read").arg(objectName(object));
    }
}

QImage PhotoCompositor::PaintPhoto() {
    m_paintOver = false;
    m_problems.clear();
    const int cw = m_canvasSize.width();
    const int ch = m_canvasSize.height();
    clsDC dc;

    QImage working = m_background;
    if (working.size() != m_canvasSize && !working.isNull())
        working = dc.GetScalePictureFromObj(working, cw, ch);
    if (working.isNull()) {
        working = QImage(m_canvasSize, QImage::Format_RGB32);
        working.fill(Qt::black);
    }
    if (!m_album || !m_category || !m_photo || !m_photo->colLayer()) {
        m_canvas = working;
        m_paintOver = true;
        return m_canvas;
    }

    // Single precision, as the stored fractions are.
    const int dw = roundHalfEven(float(cw) * m_category->DisplayArea_WPercent());
    const int dh = roundHalfEven(float(ch) * m_category->DisplayArea_HPercent());
    const int dx = roundHalfEven(float(cw) * m_category->DisplayArea_XPercent());
    const int dy = roundHalfEven(float(ch) * m_category->DisplayArea_YPercent());
    const float designWidth = m_album->DesignScreenWidth();

    QImage area = dc.getCutPictureOfMainPicture(working, dx, dy, dw, dh);
    int painted = 0;
    for (const auto& layer : *m_photo->colLayer()) {
        if (layer->isHide() || isTopLayer(*layer) || !layer->colObjectInLayer()) continue;
        for (const auto& object : *layer->colObjectInLayer()) {
            const int textWidth =
                roundHalfEven(designWidth * m_category->DisplayArea_WPercent() * object->WidthPercent());
            paintObject(*object, area, dw, dh, textWidth);
            ++painted;
        }
    }
    if (painted > 0) working = dc.getPicturePasteOntoMainPicture(area, working, dx, dy);

    if (!m_frame.isNull() && !HideFrame) {
        working = dc.getTransparentPicture(working, m_frame, m_category->FrameMaskColor(),
                                           m_category->FrameMaskApproximatecolor(),
                                           roundHalfEven(float(cw) * m_category->Frame_XPercent()),
                                           roundHalfEven(float(ch) * m_category->Frame_YPercent()));
    }

    for (const auto& layer : *m_photo->colLayer()) {
        if (layer->isHide() || !isTopLayer(*layer) || !layer->colObjectInLayer()) continue;
        for (const auto& object : *layer->colObjectInLayer())
            paintObject(*object, working, cw, ch, roundHalfEven(designWidth * object->WidthPercent()));
    }

    m_canvas = working;
    m_paintOver = true;
    return m_canvas;
}
