#pragma once

#include "model/KeyedList.h"
#include "model/ModelTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsPhoto;
class colCategory;
class colMusic;
namespace albumtext {
struct AlbumTextLayout;
}

// The root of the album model: the album's own settings, two covers, the user field
// definitions, the music list and the categories. The whole tree turns into one text,
// ObjectString, and is rebuilt from such a text; categories keep their photos in temporary
// files, so reading and writing a large album never builds its photos.
class clsAlbum {
public:
    clsAlbum();
    ~clsAlbum();
    clsAlbum(const clsAlbum&) = delete;
    clsAlbum& operator=(const clsAlbum&) = delete;

    QString AlbumName() const { return m_albumName; }
    void setAlbumName(const QString& value) { m_albumName = value; }
    QString Author() const { return m_author; }
    void setAuthor(const QString& value) { m_author = value; }
    QString Description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    QString Remark() const { return m_remark; }
    void setRemark(const QString& value) { m_remark = value; }
    AlbumDate CreateDate() const { return m_createDate; }
    void setCreateDate(const AlbumDate& value) { m_createDate = value; }
    AlbumDate LastModifiedDate() const { return m_lastModifiedDate; }
    void setLastModifiedDate(const AlbumDate& value) { m_lastModifiedDate = value; }
    float DesignScreenWidth() const { return m_designScreenWidth; }
    void setDesignScreenWidth(float value) { m_designScreenWidth = value; }
    float DesignScreenHeight() const { return m_designScreenHeight; }
    void setDesignScreenHeight(float value) { m_designScreenHeight = value; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value) { m_backColor = value; }
    QString BackPicturePhotoName() const { return m_backPicturePhotoName; }
    void setBackPicturePhotoName(const QString& value) { m_backPicturePhotoName = value; }
    QString BackPictureDrawStyle() const { return m_backPictureDrawStyle; }
    // Accepts TILE, CENTER and STRETCH in any case and stores the value as given.
    void setBackPictureDrawStyle(const QString& value);
    float BackpictureAlpha() const { return m_backpictureAlpha; }
    void setBackpictureAlpha(float value) { m_backpictureAlpha = value; }
    QString AboutEmail() const { return m_aboutEmail; }
    void setAboutEmail(const QString& value) { m_aboutEmail = value; }
    QString AboutHTTP() const { return m_aboutHTTP; }
    void setAboutHTTP(const QString& value) { m_aboutHTTP = value; }
    QString AboutInfo() const { return m_aboutInfo; }
    void setAboutInfo(const QString& value) { m_aboutInfo = value; }
    bool HadModifyBackground() const { return m_hadModifyBackground; }
    void setHadModifyBackground(bool value) { m_hadModifyBackground = value; }

    const std::shared_ptr<clsPhoto>& FrontCover() const { return m_frontCover; }
    void setFrontCover(std::shared_ptr<clsPhoto> value);
    const std::shared_ptr<clsPhoto>& BackCover() const { return m_backCover; }
    void setBackCover(std::shared_ptr<clsPhoto> value);

    // Field definitions keyed by field name: "<AN>" name "</AN><AV>" visible "</AV><AW>"
    // width "</AW><AT>" type "</AT>".
    const KeyedList<QString>& FieldCollection() const { return m_fields; }
    void setFieldCollection(const KeyedList<QString>& value) { m_fields = value; }
    const KeyedList<QString>& colFields() const { return m_fields; }

    const std::shared_ptr<::colMusic>& colMusic() const { return m_music; }
    void setcolMusic(std::shared_ptr<::colMusic> value);
    const std::shared_ptr<::colCategory>& colCategory() const { return m_categories; }
    void setcolCategory(std::shared_ptr<::colCategory> value);

    // The album folder, ending with "/" (trimmed; an empty value stays empty).
    QString SavePath() const { return m_savePath; }
    void setSavePath(const QString& value);

    // Counts are 32-bit: albums of more than 32767 categories or photos count right.
    qint32 CountCategory() const;
    qint32 CountPhoto() const;

    QString ObjectString() const;
    // The same text as UTF-8, built without holding the whole text twice.
    QByteArray ObjectStringUtf8() const;
    // Forgiving, step by step; categories are read from every "<ACT>" of the whole text and
    // keep their photos unloaded. Ends by calling GetObjectString with the text.
    void setObjectString(const QString& value);
    // The same reading of a UTF-8 album text whose parts were found by albumtext::readAlbumText,
    // without the whole text ever existing as UTF-16.
    void setObjectStringUtf8(const QByteArray& text, const albumtext::AlbumTextLayout& layout);
    // Called at the end of every assignment to ObjectString.
    std::function<void(const QString& ObjectString)> GetObjectString;

    // Categories.
    // Trims the name (the caller's variable too); a blank name adds nothing and returns "".
    QString CreateNewCategoryAndReturnKey(QString& CategoryName);
    void ChangeCategorySequance(qint32 iOldIndex, qint32 iNewIndex);
    QStringList getAllCategoryNameByIndex() const;

    // User fields; names compare without case. Changes reach every photo of every category,
    // loading and releasing the categories that are not loaded.
    void AddNewField(const QString& FieldName, bool FieldVisible, qint16 FieldWidth = 2000,
                     enumFieldType FieldType = enumFieldType::fldString);
    void ModifyFieldValue(const QString& FieldName, bool FieldVisible, qint16 FieldWidth = 2000,
                          enumFieldType FieldType = enumFieldType::fldString);
    void ModifyFieldName(const QString& OldFieldName, const QString& NewFieldName);
    void delFieldName(const QString& FieldName);
    bool getFieldVisible(const QString& FieldName) const;
    float getFieldWidth(const QString& FieldName) const;
    enumFieldType getFieldType(const QString& FieldName) const;
    // With no fields: one empty name.
    void getAllFieldName(QStringList& returnFieldName) const;

private:
    QString mainText() const;
    void setMainValue(const QString& content);
    void forEveryPhoto(const std::function<void(clsPhoto&)>& change);
    void replaceFieldInPlace(const QString& oldName, const QString& newName, const QString& definition);

    QString m_albumName;
    QString m_author;
    QString m_description;
    QString m_remark;
    AlbumDate m_createDate;
    AlbumDate m_lastModifiedDate;
    float m_designScreenWidth = 0;
    float m_designScreenHeight = 0;
    qint32 m_backColor = 0;
    QString m_backPicturePhotoName;
    QString m_backPictureDrawStyle;
    float m_backpictureAlpha = 0;
    QString m_aboutEmail;
    QString m_aboutHTTP;
    QString m_aboutInfo;
    bool m_hadModifyBackground = true;
    std::shared_ptr<clsPhoto> m_frontCover;
    std::shared_ptr<clsPhoto> m_backCover;
    KeyedList<QString> m_fields;
    std::shared_ptr<::colMusic> m_music;
    std::shared_ptr<::colCategory> m_categories;
    QString m_savePath;
};
