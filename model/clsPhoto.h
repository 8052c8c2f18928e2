#pragma once

#include "model/KeyedList.h"
#include "model/TempFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class clsLayer;
class colClsLayer;

// One photo: its number, the names of its two rendered pictures, the values of the album's
// user fields (description items) and its layers. While the layers are not loaded their
// texts wait in the photo's own released text (TempFile).
//
// Text form (ObjectString): "<PHOTOMAIN><PID>..</PID><PTPF>..</PTPF><PTRF>..</PTRF>" then
// one "<PD>" per description item, "</PHOTOMAIN>", then "<PHOTOTMPFILE>" holding one "<LIP>"
// element per layer.
class clsPhoto {
public:
    clsPhoto();
    ~clsPhoto();
    clsPhoto(const clsPhoto&) = delete;
    clsPhoto& operator=(const clsPhoto&) = delete;

    qint32 ID() const { return m_id; }
    void setID(qint32 value) { m_id = value; }

    // The first read of an empty name assigns a fresh ".JPG" name that no live photo and no
    // picture folder of a live album uses; later reads return it.
    QString ThumbnailPictureFileName();
    QString ResultPictureFileName();
    // The names as held, without assigning one: "" while none was given.
    const QString& HeldThumbnailName() const { return m_thumbnailName; }
    const QString& HeldResultName() const { return m_resultName; }
    // Drops the result picture name and assigns a fresh one: for a photo that shares its
    // result picture file with another (a copy, or an album from elsewhere).
    QString RenewResultPictureFileName();

    QString ObjectString() const;
    // Forgiving: a missing or unreadable ID keeps its value, missing names become empty.
    // Loaded layers are dropped unsaved; the layer texts go to the released text (TempFile).
    void setObjectString(const QString& value);

    // Description items: "<PN>" name "</PN><PV>" value "</PV>", keyed by name without case.
    void AddNewDesc(const QString& DescName, const QString& DescValue);
    void ModifyDescValue(const QString& DescName, const QString& DescValue);
    void ModifyDescName(const QString& OldDescName, const QString& NewDescName);
    void DeleteDesc(const QString& DescName);
    QString getDescValue(const QString& DescName) const;
    // The item texts in list order.
    QStringList DescriptionItems() const;

    // Null while the layers are not loaded.
    const std::shared_ptr<::colClsLayer>& colLayer() const { return m_layers; }
    void setcolLayer(std::shared_ptr<::colClsLayer> value) { m_layers = std::move(value); }
    bool isLayerLoaded() const { return m_layers != nullptr; }

    // Builds the layers from the released text (TempFile), replacing loaded ones unsaved. Stops with the
    // reading error at the first layer that cannot be read; the layers before it stay loaded.
    // The unread layers are kept as text and written back after the loaded ones, so saving
    // a partly loaded photo never drops them.
    void LoadLayer();
    // Writes the layers (and any unread ones) to the released text (TempFile) and drops them; on a
    // write failure the layers stay loaded and the file error is raised.
    void SaveAndReleaseLayer();

    // Layer names match trimmed and without case. These fail while the layers are not loaded.
    std::shared_ptr<clsLayer> getLayerObjectByLayerName(const QString& layerName) const;
    bool isExistsLayer(const QString& layerName) const;
    void MoveLayer(const QString& layerName, bool isMoveUp);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& value) { m_picture = value; }

    const QString& TempFilePath() const { return m_tempFile.path(); }

private:
    int layerPosition(const QString& layerName) const;
    QString loadedLayersText() const;
    void setPictureName(QString& slot, const QString& value);
    QString assignedName(QString& slot);

    // The description items as read, kept until the first change as one UTF-8 text of
    // "<PD>" item "</PD>" elements (the form they are written in): a category of thousands of
    // photos then holds each photo's items in one small block rather than two UTF-16 strings
    // per item. The keyed list is built from it at the first change.
    bool hasDescription(const QString& name) const;
    QByteArrayView keptItem(const QString& name) const;
    void buildDescriptions();

    qint32 m_id = 0;
    QString m_thumbnailName;
    QString m_resultName;
    QByteArray m_keptDescriptions;
    KeyedList<QString> m_descriptions;
    std::shared_ptr<::colClsLayer> m_layers;
    QString m_unreadLayers; // "<LIP>" elements from the first unreadable one on
    QImage m_picture;
    TempFile m_tempFile;
};
