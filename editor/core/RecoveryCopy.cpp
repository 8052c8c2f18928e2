/*
 * Keeps a recovery copy of an album in one of two places, both worked out from the album's path: a
 * ".recovery" file beside it, or a file in the user's data folder named by the SHA-1 hex of the
 * absolute path. Writing tries the place beside the album first, finding picks the newer existing
 * regular file, and removing deletes both.
 */
#include "editor/core/RecoveryCopy.h"

#include "model/AlbumFile.h"
#include "util/QuoralisError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString besideAlbum(const QString& albumFile) {
    return albumFile + QStringLiteral(".recovery");
}

QString inUserFolder(const QString& albumFile) {
    // Hashing the absolute path gives the same name whichever relative path reached the album.
    const QByteArray key = QFileInfo(albumFile).absoluteFilePath().toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quoralis/recovery/") + name + QStringLiteral(".vq2");
}

bool writeTo(const clsAlbum& album, const QString& path) {
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        albumfile::saveAlbumFile(album, path);
        return true;
    } catch (const QuoralisError&) {
        return false;
    }
}

} // namespace

QString WriteRecoveryCopy(const clsAlbum& album, const QString& albumFile) {
    // Only when saving beside the album throws does the user folder get tried.
    for (const QString& path : {besideAlbum(albumFile), inUserFolder(albumFile)})
        if (writeTo(album, path)) return path;
    return {};
}

QString FindRecoveryCopy(const QString& albumFile) {
    QString newest;
    for (const QString& path : {besideAlbum(albumFile), inUserFolder(albumFile)}) {
        const QFileInfo info(path);
        // Links are ignored; on equal times the strict comparison keeps the copy beside the album.
        if (info.isFile() && !info.isSymLink() &&
            (newest.isEmpty() || info.lastModified() > QFileInfo(newest).lastModified()))
            newest = path;
    }
    return newest;
}

void RemoveRecoveryCopies(const QString& albumFile) {
    for (const QString& path : {besideAlbum(albumFile), inUserFolder(albumFile)})
        if (QFileInfo(path).isFile()) QFile::remove(path);
}
