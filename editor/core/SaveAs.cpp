/*
 * Save As copies the album's "MainAlbum" and "ResultPicture" folders file by file into the new
 * folder, then writes the album file there, and only then moves the album's save path. A failed
 * copy or write removes the copied subfolders, and removes the target itself when this call made
 * it.
 */
#include "editor/core/SaveAs.h"

#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/AlbumLock.h"
#include "model/clsAlbum.h"
#include "util/CheckedWrite.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies one level of regular and hidden files, skipping links and subfolders; the first failure
// stops it with its reason in error.
bool copyFolder(const QString& from, const QString& to, QString* error) {
    if (!QDir().mkpath(to)) {
        if (error) *error = QStringLiteral("Cannot make the folder %1").arg(to);
        return false;
    }
    // An album never saved has no source folder, but the empty subfolder is still made.
    if (from.isEmpty()) return true;
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        QFile in(file.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("Cannot read %1: %2").arg(in.fileName(), in.errorString());
            return false;
        }
        const QByteArray bytes = in.readAll();
        // readAll reports failure only through error(), not through its result.
        if (in.error() != QFileDevice::NoError) {
            if (error) *error = QStringLiteral("Cannot read %1: %2").arg(in.fileName(), in.errorString());
            return false;
        }
        if (!checkedwrite::tryReplaceFile(to + u'/' + file.fileName(), bytes, error)) return false;
    }
    return true;
}

} // namespace

bool SaveAlbumIn(clsAlbum& album, const QString& folder, QString* error) {
    const QString target = albumfolder::withFinalSeparator(QFileInfo(folder).absoluteFilePath());
    const QDir targetDir(target);
    // The lock of the album's new folder may be there already: the caller holds it.
    QStringList present =
        targetDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    present.removeAll(AlbumLock::kLockFile);
    if (!present.isEmpty()) {
        if (error) *error = QStringLiteral("%1 is not empty; an album needs a folder of its own").arg(target);
        return false;
    }
    // Checked before copying, so the cleanup removes only a folder this call made.
    const bool madeHere = !targetDir.exists();
    const QString source = album.SavePath();
    bool copied = true;
    for (const QString& sub : {albumfolder::kMainAlbum, albumfolder::kResultPicture}) {
        // The && skips the second subfolder after a failure, so error keeps the first reason.
        copied = copied && copyFolder(source.isEmpty() ? QString() : albumfolder::albumSubfolder(source, sub),
                                      target + sub, error);
    }
    if (copied) {
        try {
            albumfile::saveAlbumFile(album, target + albumfolder::kAlbumFile);
            // Moved only after the album file is written, so any failure leaves the album in its
            // old folder.
            album.setSavePath(target);
            return true;
        } catch (const QuoralisError& e) {
            if (error) *error = e.description();
        }
    }
    // Nothing of a half copy stays behind; a folder the user chose stays, emptied.
    for (const QString& sub : {albumfolder::kMainAlbum, albumfolder::kResultPicture})
        QDir(target + sub).removeRecursively();
    // rmdir removes only an empty folder, so a target still holding the caller's lock file stays.
    if (madeHere) QDir().rmdir(target);
    return false;
}
