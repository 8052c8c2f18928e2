/*
 * Prepares new albums on disk and applies single edits that must also touch the album's files.
 * NewAlbumInFolder fills a fresh album and hands it to MakeAlbumInFolder, which creates the folder
 * and both subfolders before it changes `album`; any failure there returns false and leaves
 * `album` untouched. NewAlbumFolder is meant to choose the folder beforehand. SetPhotoFieldValue
 * and StoredText stand alone.
 */
#include "editor/core/AlbumCommands.h"

#include "editor/core/NameProtection.h"
#include "model/AlbumFolder.h"
#include "model/StandardFields.h"
#include "model/clsAlbum.h"
#include "model/clsPhoto.h"

#include <QDir>
#include <QFileInfo>

QString StoredText(const QString& text, const QString& value) {
    QString result = text;
    // QString::replace works in place, so the const text is copied first; every "[1]" is replaced,
    // so "[1] of [1]" with "7" gives "7 of 7".
    return result.replace(QStringLiteral("[1]"), value);
}

bool MakeAlbumInFolder(clsAlbum& album, const clsAlbum& edited, const QString& folder) {
    const QString path = albumfolder::withFinalSeparator(QFileInfo(folder).absoluteFilePath());
    // A blank folder is refused before mkpath, so nothing is created for it.
    if (folder.trimmed().isEmpty() || !QDir().mkpath(path)) return false;
    albumfolder::MakeAlbumFolders(path);
    // The outcome of MakeAlbumFolders is not returned, so both subfolders are tested directly, and
    // only after they exist does `album` change.
    if (!QFileInfo(path + albumfolder::kMainAlbum).isDir() ||
        !QFileInfo(path + albumfolder::kResultPicture).isDir())
        return false;
    // The edited album's properties and fields reach `album` through its object string; the save
    // path is set after it, pointing the album at the new folder.
    album.setObjectString(edited.ObjectString());
    album.setSavePath(path);
    return true;
}

bool NewAlbumInFolder(clsAlbum& album, const QString& folder, const QString& name, int width, int height) {
    clsAlbum fresh;
    fresh.setAlbumName(ProtectName(name.trimmed()));
    fresh.setDesignScreenWidth(float(width));
    fresh.setDesignScreenHeight(float(height));
    fresh.setCreateDate(currentAlbumDate());
    // The creation date is reused, so both dates are exactly equal.
    fresh.setLastModifiedDate(fresh.CreateDate());
    standardfields::AddStandardFields(fresh);
    return MakeAlbumInFolder(album, fresh, folder);
}

void SetPhotoFieldValue(const clsAlbum& album, clsPhoto& photo, const QString& field, const QString& text) {
    photo.ModifyDescValue(field, ProtectName(text));
    // Removing the stored result picture marks it stale, so the next run remakes it with the new
    // value.
    albumfolder::removeAlbumFile(album.SavePath(), albumfolder::kResultPicture,
                                 photo.ResultPictureFileName());
}

QString NewAlbumFolder(const QString& chosen, const QString& name) {
    const QDir folder(chosen);
    // Hidden entries count, so a folder that holds only hidden files is not taken as empty.
    if (!folder.exists() || folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return chosen;
    QString base = name.trimmed();
    for (QChar& c : base)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
    // Leading dots go, so the subfolder can be neither hidden nor "." or "..": "..My/Trip" becomes
    // "My_Trip".
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    if (base.isEmpty()) base = QStringLiteral("Album");
    QString candidate = folder.filePath(base);
    // When "Trip" and "Trip 2" are both taken, the loop stops at "Trip 3".
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(QStringLiteral("%1 %2").arg(base).arg(n));
    return candidate;
}
