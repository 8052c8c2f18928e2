#include "model/AlbumFile.h"

#include "model/ModelError.h"
#include "model/clsAlbum.h"
#include "util/CheckedWrite.h"
#include "util/PathResolver.h"

#include <QFile>
#include <QFileInfo>

namespace albumfile {

AlbumTextReport openAlbumFile(clsAlbum& album, const QString& filePath) {
    const QFileInfo file(resolvePathCase(filePath));
    // A pipe or a device in its place is named as what it is, not as a missing file.
    if (file.exists() && !file.isFile())
        throw QuoralisError(errornumber::FileNotFound, QStringLiteral("clsAlbum"),
                            QStringLiteral("Not a regular file: ") + filePath);
    if (!file.isFile())
        throw QuoralisError(errornumber::FileNotFound, QStringLiteral("clsAlbum"),
                            QStringLiteral("File not found: ") + filePath);
    QFile in(file.absoluteFilePath());
    QByteArray bytes;
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw QuoralisError(
            modelerror::FileAccess, QStringLiteral("clsAlbum"),
            QStringLiteral("Cannot read %1: %2").arg(file.absoluteFilePath(), in.errorString()));
    // One pass finds what is damaged and where the parts lie; the photos' texts then go to
    // the released texts as the bytes they are, never decoded.
    albumtext::AlbumTextLayout layout;
    const AlbumTextReport report = albumtext::readAlbumText(bytes, layout, file.absoluteFilePath());
    album.setObjectStringUtf8(bytes, layout);
    album.setSavePath(file.absolutePath());
    return report;
}

void saveAlbumFile(const clsAlbum& album, const QString& filePath) {
    QByteArray bytes = album.ObjectStringUtf8();
    bytes += "\r\n";
    checkedwrite::replaceFile(resolvePathCase(filePath), bytes);
}

} // namespace albumfile
