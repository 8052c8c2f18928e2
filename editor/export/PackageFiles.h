#pragma once

#include <QList>
#include <QString>

class clsAlbum;
class clsPhoto;

// One album file of a play package: where it lies and the line it gets in the index.
struct PackedAlbumFile {
    QString path;   // on disk
    QString folder; // "ResultPicture" or "MainAlbum"
    QString name;   // bare name, as the index lists it
    qint64 length = 0;
};

// True when any layer of the photo holds an object. Loads the layers when they are not
// loaded and releases them again afterwards.
bool PhotoHasObjects(clsPhoto& photo);

// The album files in package order: album covers with objects, the background, the music,
// then per category its covers with objects (result picture, thumbnail) and every photo
// (thumbnail, result picture). Only files that exist, as real files inside the album's
// folders, are taken; one used twice is packed twice. Categories whose photos are not loaded
// are loaded for this and released again.
QList<PackedAlbumFile> CollectAlbumFiles(clsAlbum& album);

// "MainPicFileInfo.ini": the offset and length of every album file, filed under its folder,
// then the album text as it lies on disk.
QByteArray PackageIndexText(const QList<PackedAlbumFile>& files, const QByteArray& albumText);
