#pragma once

#include "model/AlbumFolder.h"

#include <QString>

// Files the result picture run reads and writes in the album folder. Stored names reach the
// disk only as bare names (albumfolder::albumFilePath refuses anything else), so a damaged
// album text never makes a run read, write or delete outside the album's folders.

inline const QString kAlbumBackgroundFile = QStringLiteral("Backgroundpicture.jpg");

// True when the album folder holds that file.
bool albumFileExists(const QString& savePath, const QString& folder, const QString& name);

// Deletes the file if it is there; true when it is gone afterwards.
bool removeAlbumFile(const QString& savePath, const QString& folder, const QString& name);
