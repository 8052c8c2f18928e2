/*
 * Builds the shared test album and its helpers. SetUp points the album at a fresh temporary
 * folder, makes its folders, sets a 1024 x 768 design and a blue back colour, and adds the
 * standard fields. Pictures are written as solid images into a second temporary folder;
 * storePicture then hands each one to albumfolder::AddFileToAlbum and returns what that gives.
 * Categories, layers and picture photos are appended through the model's collections, so SetUp
 * must run first and a photo's layers must be loaded before addLayer.
 */
#include "AlbumFixture.h"

#include "model/StandardFields.h"

#include <QDir>
#include <cstdlib>

void AlbumFixture::SetUp() {
    // Every later step writes under dir, so a folder that could not be made stops the test here.
    ASSERT_TRUE(dir.isValid());
    album.setSavePath(dir.path());
    albumfolder::MakeAlbumFolders(album.SavePath());
    album.setDesignScreenWidth(1024);
    album.setDesignScreenHeight(768);
    album.setBackColor(bgr(QColor(0, 0, 255)));
    standardfields::AddStandardFields(album);
}

QString AlbumFixture::sourcePicture(const QString& name, QColor colour, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = sources.filePath(name);
    EXPECT_TRUE(picture.save(path, name.endsWith(".jpg") ? "JPEG" : "BMP"));
    return path;
}

QString AlbumFixture::storePicture(const QString& name, QColor colour, QSize size) {
    return albumfolder::AddFileToAlbum(sourcePicture(name, colour, size), folder());
}

clsCategory& AlbumFixture::addCategory(const QString& name) {
    QString n = name;
    album.CreateNewCategoryAndReturnKey(n);
    // The new category is taken as the last item, counted from 1, so this relies on
    // CreateNewCategoryAndReturnKey appending it.
    clsCategory& category = *album.colCategory()->Item(album.colCategory()->Count());
    category.LoadPhoto();
    return category;
}

clsLayer& AlbumFixture::addLayer(clsPhoto& photo, const QString& name) {
    auto layer = std::make_shared<clsLayer>();
    layer->setLayerType(enumLayerType::Normal);
    layer->setlayerName(name);
    photo.colLayer()->AddByObject(layer);
    return *layer;
}

clsPhoto& AlbumFixture::addPicturePhoto(clsCategory& category, const QString& pictureName) {
    auto photo = category.colPhoto()->Add(QString());
    photo->LoadLayer();
    addLayer(*photo, "MAIN")
        .colObjectInLayer()
        ->AddNewPictureObject(pictureName, 1, 1, 1, 0, 7735061, 0, false, false, at(0, 0));
    photo->SaveAndReleaseLayer();
    return *photo;
}

qint32 bgr(QColor c) {
    // Red goes in the low byte: pure blue (0, 0, 255) gives 0xFF0000.
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

bool near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

clsPoint at(float x, float y) {
    clsPoint p;
    p.setX(x);
    p.setY(y);
    return p;
}
