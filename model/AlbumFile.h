#pragma once

#include <QString>

class clsAlbum;

// The album file "album.vq2": the album's ObjectString as UTF-8 text and one CR LF.
namespace albumfile {

// Reads the file (its name matched without case) into the album and sets SavePath to its
// folder. A missing or unreadable file raises QuoralisError (53 or 75) and leaves the album
// as it was.
void openAlbumFile(clsAlbum& album, const QString& filePath);

// Writes beside the file and renames, so a crash or a full disk never leaves a half-written
// album. Failures raise QuoralisError (75) and keep the old file.
void saveAlbumFile(const clsAlbum& album, const QString& filePath);

} // namespace albumfile
