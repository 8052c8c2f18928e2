#pragma once

#include "model/AlbumText.h"

#include <QString>

class clsAlbum;

// The album file "album.vq2": the album's ObjectString as UTF-8 text and one CR LF.
namespace albumfile {

using albumtext::AlbumTextReport;

// Reads the file (its name matched without case; a name beginning with "." is read like
// any other) into the album and sets SavePath to its folder. A missing or unreadable file
// raises QuoralisError (53 or 75, with the path and the system's reason), a file that is
// not an album text QuoralisError (albumtext::kNotAnAlbum); either leaves the album as it
// was. The report says whether the text was whole: when it was not, the forgiving reading
// has dropped what it could not read, and saving over the file would lose it for good.
AlbumTextReport openAlbumFile(clsAlbum& album, const QString& filePath);

// Writes beside the file, syncs and renames, so a crash or a full disk never leaves a
// half-written album. Failures raise QuoralisError (75) naming the path and the system's
// reason, and keep the old file.
void saveAlbumFile(const clsAlbum& album, const QString& filePath);

} // namespace albumfile
