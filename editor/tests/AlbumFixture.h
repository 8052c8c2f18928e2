#pragma once

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A small album in a temporary folder: design size 1024 x 768 (or as asked), a plain
// background colour, the standard fields and helpers to put coloured pictures in its store.
class AlbumFixture : public ::testing::Test {
protected:
    void SetUp() override;

    QString folder() const { return album.SavePath(); }
    QString mainAlbum(const QString& name) const { return folder() + "MainAlbum/" + name; }
    QString resultPicture(const QString& name) const { return folder() + "ResultPicture/" + name; }

    // A solid BMP (exact colours) in the picture store, counted once; returns its name.
    QString storePicture(const QString& name, QColor colour, QSize size = {64, 48});
    // A solid BMP outside the album, to be imported.
    QString sourcePicture(const QString& name, QColor colour, QSize size = {64, 48});

    clsCategory& addCategory(const QString& name);
    // A photo whose layer "MAIN" holds one picture object over the whole display area.
    clsPhoto& addPicturePhoto(clsCategory& category, const QString& pictureName);
    // Appends a layer to the photo (layers must be loaded).
    clsLayer& addLayer(clsPhoto& photo, const QString& name);

    int usage(const QString& name) const { return albumfolder::UsageCount(name, folder()); }

    QTemporaryDir dir;
    QTemporaryDir sources;
    clsAlbum album;
};

// Colour 0x00BBGGRR as the album stores it.
qint32 bgr(QColor colour);
// True when every channel lies within `tolerance` of the colour (JPEG files are lossy).
bool near(QRgb pixel, QColor colour, int tolerance = 0);
clsPoint at(float x, float y);
