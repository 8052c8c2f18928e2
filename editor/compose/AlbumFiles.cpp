/*
 * Checks for and deletes files in the album folders, resolving each name through
 * albumfolder::albumFilePath and treating an empty save path or an empty resolved path as no file
 * at all.
 */
#include "editor/compose/AlbumFiles.h"

#include <QFile>
#include <QFileInfo>

bool albumFileExists(const QString& savePath, const QString& folder, const QString& name) {
    if (savePath.isEmpty()) return false;
    const QString path = albumfolder::albumFilePath(savePath, folder, name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool removeAlbumFile(const QString& savePath, const QString& folder, const QString& name) {
    if (savePath.isEmpty()) return true;
    const QString path = albumfolder::albumFilePath(savePath, folder, name);
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    // A dangling symlink does not report exists(), but it still counts as present, so it is
    // removed rather than reported as gone.
    if (!info.exists() && !info.isSymLink()) return true;
    if (info.isDir()) return false;
    return QFile::remove(path);
}
