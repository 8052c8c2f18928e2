#pragma once

#include "model/TempFile.h"

#include <QString>
#include <memory>

class clsPhoto;
class colMusic;
class colPhoto;

// A category of an album: its settings, cover photos, display area and frame, and its
// photos. While the photos are not loaded their texts wait in the category's own released
// text (TempFile), so a large album is read and written without building them.
//
// Text form (ObjectString): "<CATEGORYMAIN>" settings "</CATEGORYMAIN>" then
// "<CATEGORYTMPFILE>" holding one "<CPH>" element per photo; nothing at all when the
// category has no name.
class clsCategory {
public:
    clsCategory();
    ~clsCategory();
    clsCategory(const clsCategory&) = delete;
    clsCategory& operator=(const clsCategory&) = delete;

    QString CategoryName() const { return m_categoryName; }
    void setCategoryName(const QString& value) { m_categoryName = value; }
    QString Description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    const std::shared_ptr<clsPhoto>& FrontCover() const { return m_frontCover; }
    void setFrontCover(std::shared_ptr<clsPhoto> value);
    const std::shared_ptr<clsPhoto>& BackCover() const { return m_backCover; }
    void setBackCover(std::shared_ptr<clsPhoto> value);

    float DisplayArea_XPercent() const { return m_displayArea[0]; }
    void setDisplayArea_XPercent(float value) { m_displayArea[0] = value; }
    float DisplayArea_YPercent() const { return m_displayArea[1]; }
    void setDisplayArea_YPercent(float value) { m_displayArea[1] = value; }
    // Never below 0.0005: a smaller stored value is raised and kept raised.
    float DisplayArea_WPercent();
    void setDisplayArea_WPercent(float value) { m_displayArea[2] = value; }
    float DisplayArea_HPercent();
    void setDisplayArea_HPercent(float value) { m_displayArea[3] = value; }

    float Frame_XPercent() const { return m_frame[0]; }
    void setFrame_XPercent(float value) { m_frame[0] = value; }
    float Frame_YPercent() const { return m_frame[1]; }
    void setFrame_YPercent(float value) { m_frame[1] = value; }
    float Frame_WPercent() const { return m_frame[2]; }
    void setFrame_WPercent(float value) { m_frame[2] = value; }
    float Frame_HPercent() const { return m_frame[3]; }
    void setFrame_HPercent(float value) { m_frame[3] = value; }

    QString FramePictureName() const { return m_framePictureName; }
    void setFramePictureName(const QString& value) { m_framePictureName = value; }
    qint32 FrameMaskColor() const { return m_frameMaskColor; }
    void setFrameMaskColor(qint32 value) { m_frameMaskColor = value; }
    qint32 FrameMaskApproximatecolor() const { return m_frameMaskApproximatecolor; }
    void setFrameMaskApproximatecolor(qint32 value) { m_frameMaskApproximatecolor = value; }
    bool HadModifyDisplayAreaOrFrame() const { return m_hadModifyDisplayAreaOrFrame; }
    void setHadModifyDisplayAreaOrFrame(bool value) { m_hadModifyDisplayAreaOrFrame = value; }

    // Null while the photos are not loaded.
    const std::shared_ptr<::colPhoto>& colPhoto() const { return m_photos; }
    void setcolPhoto(std::shared_ptr<::colPhoto> value) { m_photos = std::move(value); }
    bool isPhotoLoaded() const { return m_photos != nullptr; }
    // Not part of the text.
    const std::shared_ptr<::colMusic>& colMusic();
    void setcolMusic(std::shared_ptr<::colMusic> value) { m_music = std::move(value); }

    QString ObjectString() const;
    // Appends the same text as UTF-8 to `out`; the released photo texts go in as they are kept.
    void appendObjectStringUtf8(QByteArray& out) const;
    // Forgiving: unreadable numbers keep their values, missing strings become empty. Loaded
    // photos are dropped unsaved; the photo texts go to the released text (TempFile).
    void setObjectString(const QString& value);
    // setObjectString from the two values it reads: the "<CATEGORYMAIN>" value and the
    // "<CATEGORYTMPFILE>" value as UTF-8, which goes to the released text unconverted.
    void setObjectParts(const QString& mainValue, const QByteArray& photosUtf8);

    // Builds the photos from the released text (TempFile); nothing when they are loaded. The
    // released text is emptied while they are loaded (saving writes it again).
    void LoadPhoto();
    // The photos the released text holds, built without loading them into the category (for
    // a look at an unloaded category that leaves it as it is).
    std::shared_ptr<::colPhoto> readPhotos() const;
    // Writes the photos to the released text (TempFile) and drops them; on a write failure the photos
    // stay loaded and the file error is raised.
    void SaveAndReleasePhoto();
    // Loaded or not; an unloaded category counts its "<CPH>" elements without building photos.
    qint32 CountPhoto() const;

    const QString& TempFilePath() const { return m_tempFile.path(); }

private:
    QString mainText() const;
    QString loadedPhotosText() const;
    QByteArray loadedPhotosUtf8() const;

    QString m_categoryName;
    QString m_description;
    std::shared_ptr<clsPhoto> m_frontCover;
    std::shared_ptr<clsPhoto> m_backCover;
    float m_displayArea[4] = {0, 0, 0, 0};
    float m_frame[4] = {0, 0, 0, 0};
    QString m_framePictureName;
    qint32 m_frameMaskColor = 0;
    qint32 m_frameMaskApproximatecolor = 0;
    bool m_hadModifyDisplayAreaOrFrame = true;
    std::shared_ptr<::colPhoto> m_photos;
    qsizetype m_loadedTextSize = 0; // of the released text when the photos were loaded
    std::shared_ptr<::colMusic> m_music;
    TempFile m_tempFile;
};
