#pragma once

#include <QString>

class clsAlbum;

// Save As: the album text and every file of its folders ("MainAlbum" with its usage file,
// "ResultPicture") go to another folder, which must be empty (but for its lock file) or not
// there yet; the album
// then lives there. Every copy is checked and synced before the album text is written. On
// failure (with the path and the system's reason in `error`) the album stays where it was
// and what was copied is removed again. A file that is a link is not copied: the album's
// own files are never links.
bool SaveAlbumIn(clsAlbum& album, const QString& folder, QString* error = nullptr);
