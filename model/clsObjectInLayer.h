#pragma once

#include "model/ModelTypes.h"
#include "model/clsPicture.h"
#include "model/clsPoint.h"
#include "model/clsText.h"
#include "picture/ObjectPainting.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class clsAlbum;
class clsCategory;
class clsPhoto;

// One object of a layer: a picture or a text placed on the display area by a start point and
// a size (fractions of the area), turned, mirrored, masked and blended. The object owns one
// content record, a clsPicture or a clsText, made when the type is first set.
class clsObjectInLayer {
public:
    enumObjectType ObjectType() const { return m_objectType; }
    // Makes the content record when there is none yet; an existing one stays even when the
    // type changes.
    void setObjectType(enumObjectType value);
    // The content record; null when the object has none or the other kind.
    clsPicture* PictureContent() const { return m_pictureContent.get(); }
    clsText* TextContent() const { return m_textContent.get(); }

    clsPoint& OriginStartPoint() { return m_originStartPoint; }
    const clsPoint& OriginStartPoint() const { return m_originStartPoint; }
    // Copies X and Y; the caller's point is not kept.
    void setOriginStartPoint(const clsPoint& value);

    float WidthPercent() const { return m_widthPercent; }
    void setWidthPercent(float value) { m_widthPercent = value; }
    float HeightPercent() const { return m_heightPercent; }
    void setHeightPercent(float value) { m_heightPercent = value; }
    bool isHorReverse() const { return m_isHorReverse; }
    void setisHorReverse(bool value) { m_isHorReverse = value; }
    bool isVerReverse() const { return m_isVerReverse; }
    void setisVerReverse(bool value) { m_isVerReverse = value; }
    qint32 Angle() const { return m_angle; }
    // Brought into 0 to 359.
    void setAngle(qint32 value);
    qint32 MaskColor() const { return m_maskColor; }
    void setMaskColor(qint32 value) { m_maskColor = value; }
    qint32 MaskApproximateColor() const { return m_maskApproximateColor; }
    void setMaskApproximateColor(qint32 value) { m_maskApproximateColor = value; }
    float Alpha() const { return m_alpha; }
    // Clamped to 0 to 1.
    void setAlpha(float value);
    QString AlphaBorderFile() const { return m_alphaBorderFile; }
    void setAlphaBorderFile(const QString& value) { m_alphaBorderFile = value; }

    QString mAlbumPath() const { return m_albumPath; }
    // Trimmed, "/" appended; a picture content gets the same path.
    void setmAlbumPath(const QString& value);

    // Passed through to the clsText content; fail on any other content.
    qint32 FontColor() const;
    void setFontColor(qint32 value);
    QString FontName() const;
    void setFontName(const QString& value);
    qint16 FontOriginSize() const;
    void setFontOriginSize(qint16 value);
    bool FontBold() const;
    void setFontBold(bool value);
    bool FontItalic() const;
    void setFontItalic(bool value);
    bool FontStrikethrou() const;
    void setFontStrikethrou(bool value);
    bool FontUnderline() const;
    void setFontUnderline(bool value);
    qint32 FontWeight() const;
    void setFontWeight(qint32 value);
    qint16 FontCharset() const;
    void setFontCharset(qint16 value);
    qint32 BackColor() const;
    void setBackColor(qint32 value);
    QString TextContentString() const;
    void setTextContentString(const QString& value);
    qint32 TextOriginWidth() const;
    void setTextOriginWidth(qint32 value);
    qint32 TextOriginHeight() const;
    void setTextOriginHeight(qint32 value);
    // Passed through to the clsPicture content's FileName; fails on any other content.
    QString PictureFilename() const;
    void setPictureFilename(const QString& value);

    QString ObjectInLayerString() const;
    // Strict: a type other than picture or text (any case) fails before anything changes;
    // later a missing or unreadable value fails, keeping what was read before it. Values are
    // stored as read (Alpha not clamped, Angle not brought into range). The object then has
    // no prepared picture.
    void setObjectInLayerString(const QString& value);

    // The prepared picture of the last paint; assigning a null picture clears it together
    // with the painting state, so the next paint prepares afresh.
    QImage Picture() const { return m_paint.picture; }
    void setPicture(const QImage& value);

    // Painting and hit test, written with the picture toolkit (clsObjectInLayerPaint.cpp).
    QImage getPaintPicture(QImage& backPictureOfDisplayArea, qint32 BackPictureActualWidthOfDisplayArea,
                           qint32 BackPictureActualHeightOfDisplayArea, qint32 AlbumDesignWidth,
                           qint32 AlbumDisplayWidth);
    bool isPointInObjectArea(float X, float Y, float DisplayArea_W, float DisplayArea_H);

    // getPaintPicture in two halves, so the pixel work can run away from the model: the paint
    // as plain data (nothing when there is nothing to paint; a text is rendered here, since it
    // reads the album), and what the paint gives back to the object, applied on the model's
    // thread in the order of the paints.
    std::optional<ObjectPaintJob> makePaintJob(qint32 BackPictureActualWidthOfDisplayArea,
                                               qint32 BackPictureActualHeightOfDisplayArea,
                                               qint32 AlbumDesignWidth, qint32 AlbumDisplayWidth);
    void applyPaintOutcome(const ObjectPaintOutcome& outcome, qint32 BackPictureActualWidthOfDisplayArea,
                           qint32 BackPictureActualHeightOfDisplayArea);
    // How much of a text, in design pixels from its top, the display area can show; 0 when
    // it cannot be told (a turned object).
    qint32 visibleTextHeight(qint32 areaHeight, qint32 designWidth, qint32 displayWidth) const;

    // Corners of the object as last painted (top-left, top-right, bottom-right, bottom-left).
    float x1 = 0, x2 = 0, x3 = 0, x4 = 0;
    float y1 = 0, y2 = 0, y3 = 0, y4 = 0;
    // Pixel size of the source picture as last painted.
    qint32 OriginWidth = 0;
    qint32 OriginHeight = 0;
    // Context a text object needs for its field placeholders; not owned, set before painting.
    clsAlbum* tmpAlbum = nullptr;
    clsCategory* tmpCategory = nullptr;
    clsPhoto* tmpPhoto = nullptr;

private:
    clsText& text() const;
    clsPicture& picture() const;

    enumObjectType m_objectType = enumObjectType::None;
    std::unique_ptr<clsPicture> m_pictureContent;
    std::unique_ptr<clsText> m_textContent;
    clsPoint m_originStartPoint;
    float m_widthPercent = 0;
    float m_heightPercent = 0;
    bool m_isHorReverse = false;
    bool m_isVerReverse = false;
    qint32 m_angle = 0;
    qint32 m_maskColor = 0;
    qint32 m_maskApproximateColor = 0;
    float m_alpha = 0;
    QString m_alphaBorderFile;
    QString m_albumPath;
    // The prepared picture and what painting froze with it.
    ObjectPaintState m_paint;
};
