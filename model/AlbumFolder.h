#pragma once

#include "util/PathResolver.h"

#include <QString>
#include <QStringList>

// The album folder: "album.vq2", the counted picture and music store "MainAlbum" (with its
// usage file "picture.ini") and the rendered pictures in "ResultPicture". Every file name an
// album stores is a bare name inside one of these folders.
namespace albumfolder {

inline const QString kMainAlbum = QStringLiteral("MainAlbum");
inline const QString kResultPicture = QStringLiteral("ResultPicture");
inline const QString kAlbumFile = QStringLiteral("album.vq2");
inline const QString kUsageFile = QStringLiteral("picture.ini");
inline const QString kUsageSection = QStringLiteral("TotalUsedNum");
// The album background at the design size, in "ResultPicture".
inline const QString kAlbumBackgroundFile = QStringLiteral("Backgroundpicture.jpg");

// Trimmed, with "/" appended when missing; an empty path stays empty rather than becoming
// the root folder.
QString withFinalSeparator(const QString& path);

// Names read from album texts and usage files reach the disk only when this holds.
using ::isBareFileName;

// albumFolder + folder + "/" + name, matched without case against the files on disk; "" when
// the name is not a bare file name, when the subfolder is not a real folder inside the album
// (a link to a folder elsewhere) or when the file is a link. Every read, write and removal
// of an album's files goes through it, so none of them reaches outside the album.
QString albumFilePath(const QString& albumFolder, const QString& folder, const QString& name);
// albumFolder + folder (without a final "/"), or "" when it is not a real folder there.
QString albumSubfolder(const QString& albumFolder, const QString& folder);

// True when the album folder's subfolder holds that file (through albumFilePath).
bool albumFileExists(const QString& albumFolder, const QString& folder, const QString& name);
// Deletes the file if it is there; true when it is gone afterwards. A folder of that name is
// never removed.
bool removeAlbumFile(const QString& albumFolder, const QString& folder, const QString& name);

// Makes "MainAlbum" and "ResultPicture" in the album folder; existing folders are fine.
void MakeAlbumFolders(const QString& albumFolder);

// Copies the file into "MainAlbum" (unless the same file is there already), under its own
// name or the first free name with 0, 1, 2, ... before the extension, counts one more use in
// "picture.ini" and returns the name. Failures are ignored: the name reached is returned.
QString AddFileToAlbum(const QString& sourcePath, const QString& albumFolder);
// The same, telling whether the file is stored and counted: false (with the path and the
// system's reason in `error`) when the copy or the usage file could not be written; a copy
// is never left cut short, and a usage file never half written.
bool TryAddFileToAlbum(const QString& sourcePath, const QString& albumFolder, QString& storedName,
                       QString* error);

// TryAddFileToAlbum in two steps, so that many stored files are counted in one write of
// "picture.ini": the copy alone (true when the file is in the store under `storedName`), and
// one more use for each name given (a name given twice counts twice). A file stored but not yet
// counted is used by nothing the album knows; `quoralis check --repair` removes it.
bool TryStoreFileInAlbum(const QString& sourcePath, const QString& albumFolder, QString& storedName,
                         QString* error);
bool TryCountAlbumFiles(const QStringList& names, const QString& albumFolder, QString* error);

// Counts one use less; at 0 the file is deleted and its line leaves "picture.ini". A name
// that no file in "MainAlbum" has, or that is not a bare name, changes nothing.
void ReleaseAlbumFile(const QString& fileName, const QString& albumFolder);
// The same, false with the reason when "picture.ini" could not be written; the file is then
// kept.
bool TryReleaseAlbumFile(const QString& fileName, const QString& albumFolder, QString* error);

// The number of uses "picture.ini" counts for the name (0 when missing).
int UsageCount(const QString& fileName, const QString& albumFolder);

} // namespace albumfolder
