// Painting a layer object onto its display area and testing points against it, with the
// picture toolkit's object painting.
#include "model/AlbumFolder.h"
#include "model/clsObjectInLayer.h"
#include "picture/ObjectPainting.h"
#include "picture/clsDC.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QString storedFile(const QString& albumPath, const QString& name) {
    const QString path = albumfolder::albumFilePath(albumPath, albumfolder::kMainAlbum, name);
    return QFileInfo(path).isFile() ? path : QString();
}

// True when painting makes `color` transparent: within the tolerance of the mask colour in
// every channel.
bool isMaskedColor(qint32 color, qint32 mask, qint32 tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = ((color >> shift) & 0xFF) - ((mask >> shift) & 0xFF);
        if (std::abs(difference) > std::max(tolerance, 0)) return false;
    }
    return true;
}

} // namespace

qint32 clsObjectInLayer::visibleTextHeight(qint32 areaHeight, qint32 designWidth, qint32 displayWidth) const {
    // Turned, any row may come into view; the toolkit's own bound holds then.
    if (m_angle % 360 != 0 || designWidth <= 0 || displayWidth <= 0 || areaHeight <= 0) return 0;
    // The text is laid out at the design size and scaled by this ratio; from its top, the
    // area shows this many design pixels of it.
    const double ratio = double(float(displayWidth)) / designWidth;
    const double top = double(m_originStartPoint.Y()) * (areaHeight - 1);
    const double shown = std::ceil((areaHeight - top) / ratio) + 1;
    return qint32(std::clamp(shown, 1.0, double(kTallestTextPicture)));
}

std::optional<ObjectPaintJob> clsObjectInLayer::makePaintJob(qint32 BackPictureActualWidthOfDisplayArea,
                                                             qint32 BackPictureActualHeightOfDisplayArea,
                                                             qint32 AlbumDesignWidth,
                                                             qint32 AlbumDisplayWidth) {
    const bool isText = m_objectType == enumObjectType::enumText;
    QString picturePath;
    if (isText) {
        if (!m_textContent || m_textContent->TextContentString().isEmpty()) return std::nullopt;
    } else if (m_objectType == enumObjectType::enumPicture) {
        if (!m_pictureContent) return std::nullopt;
        picturePath = storedFile(m_albumPath, m_pictureContent->FileName());
        if (picturePath.isEmpty()) return std::nullopt;
    } else {
        return std::nullopt;
    }

    ObjectPaintJob job;
    job.alpha = m_alpha;
    job.maskColor = m_maskColor;
    job.areaWidth = BackPictureActualWidthOfDisplayArea;
    job.areaHeight = BackPictureActualHeightOfDisplayArea;
    job.designWidth = AlbumDesignWidth;
    job.displayWidth = AlbumDisplayWidth;
    if (!m_paint.picture.isNull()) {
        // A move keeps the preparation: only where it is drawn follows the start point.
        if ((m_paint.startX != m_originStartPoint.X() || m_paint.startY != m_originStartPoint.Y()) &&
            !movePreparedObject(m_paint, m_originStartPoint.X(), m_originStartPoint.Y(),
                                BackPictureActualWidthOfDisplayArea, BackPictureActualHeightOfDisplayArea))
            m_paint = {};
    }
    if (!m_paint.picture.isNull()) {
        job.prepared = m_paint;
        return job;
    }
    if (isText) {
        m_textContent->tmpAlbum = tmpAlbum;
        m_textContent->tmpCategory = tmpCategory;
        m_textContent->tmpPhoto = tmpPhoto;
        job.source = m_textContent->Picture(
            visibleTextHeight(BackPictureActualHeightOfDisplayArea, AlbumDesignWidth, AlbumDisplayWidth));
    } else {
        m_pictureContent->setAlbumPath(m_albumPath);
        // A picture handed to the content is drawn instead of the file.
        job.source = m_pictureContent->takeHeldPicture();
        if (job.source.isNull()) job.picturePath = picturePath;
    }
    ObjectPaintSettings& settings = job.settings;
    settings.isText = isText;
    settings.startX = m_originStartPoint.X();
    settings.startY = m_originStartPoint.Y();
    settings.widthPercent = m_widthPercent;
    settings.heightPercent = m_heightPercent;
    if (isText) {
        // Read after rendering: the rendering wrote the height it needed.
        settings.textOriginWidth = m_textContent->TextOriginWidth();
        settings.textOriginHeight = m_textContent->TextOriginHeight();
        settings.textColor = m_textContent->FontColor();
        settings.textSeeThrough =
            isMaskedColor(m_textContent->BackColor(), m_maskColor, m_maskApproximateColor);
    }
    settings.angle = m_angle;
    settings.horReverse = m_isHorReverse;
    settings.verReverse = m_isVerReverse;
    settings.maskColor = m_maskColor;
    settings.maskApproximateColor = m_maskApproximateColor;
    settings.borderFile = storedFile(m_albumPath, m_alphaBorderFile);
    return job;
}

void clsObjectInLayer::applyPaintOutcome(const ObjectPaintOutcome& outcome,
                                         qint32 BackPictureActualWidthOfDisplayArea,
                                         qint32 BackPictureActualHeightOfDisplayArea) {
    if (outcome.preparedNow) {
        m_paint = outcome.state;
        OriginWidth = outcome.fields.originWidth;
        OriginHeight = outcome.fields.originHeight;
        if (outcome.fields.heightPercentChanged) m_heightPercent = outcome.fields.heightPercent;
    }
    isPointInObjectArea(0, 0, float(BackPictureActualWidthOfDisplayArea),
                        float(BackPictureActualHeightOfDisplayArea));
}

QImage clsObjectInLayer::getPaintPicture(QImage& backPictureOfDisplayArea,
                                         qint32 BackPictureActualWidthOfDisplayArea,
                                         qint32 BackPictureActualHeightOfDisplayArea, qint32 AlbumDesignWidth,
                                         qint32 AlbumDisplayWidth) {
    const std::optional<ObjectPaintJob> job =
        makePaintJob(BackPictureActualWidthOfDisplayArea, BackPictureActualHeightOfDisplayArea,
                     AlbumDesignWidth, AlbumDisplayWidth);
    if (!job) return backPictureOfDisplayArea;
    // Opacity and mask colour are applied anew at every paint; the rest is frozen with the
    // prepared picture.
    const ObjectPaintOutcome outcome = paintObjectJob(backPictureOfDisplayArea, *job);
    applyPaintOutcome(outcome, BackPictureActualWidthOfDisplayArea, BackPictureActualHeightOfDisplayArea);
    return backPictureOfDisplayArea;
}

bool clsObjectInLayer::isPointInObjectArea(float X, float Y, float DisplayArea_W, float DisplayArea_H) {
    const ObjectCorners c = objectCorners(m_originStartPoint.X(), m_originStartPoint.Y(), m_widthPercent,
                                          m_heightPercent, m_angle, DisplayArea_W, DisplayArea_H);
    x1 = c.x1;
    y1 = c.y1;
    x2 = c.x2;
    y2 = c.y2;
    x3 = c.x3;
    y3 = c.y3;
    x4 = c.x4;
    y4 = c.y4;
    return isPointInCorners(c, X, Y);
}
