#pragma once

#include <QImage>
#include <QString>

class clsAlbum;
class clsCategory;
class clsPhoto;

// A photo's result picture as the show will present it, for printing.
struct CurrentResultPicture {
    QImage picture; // null when there is none; `error` says why
    QString error;
    bool made = false; // made now: the album changed and wants saving
};

// Reads the photo's result picture, making it first (through the result picture run, alone)
// when it is missing or stale: the album background, or the category's display area or
// frame, changed since it was made. A photo without objects has no result picture.
CurrentResultPicture ResultPictureForPrint(clsAlbum& album, clsCategory& category, clsPhoto& photo);
