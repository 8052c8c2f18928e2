/*
 * Manages the album's music list, whose items each name a file in the album's store. Adding stores
 * and counts the file and appends an item. Removing releases one use of the file, then drops the
 * item. Moving takes the item out and puts it back at the clamped target.
 */
#include "editor/core/MusicList.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/colMusic.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace {

// An album without a music list counts as having none.
int musicCount(const clsAlbum& album) {
    return album.colMusic() ? album.colMusic()->Count() : 0;
}

} // namespace

QStringList MusicListRows(const clsAlbum& album) {
    QStringList rows;
    for (int i = 1; i <= musicCount(album); ++i) {
        const QString name = album.colMusic()->Item(i)->MusicFileName();
        // Items whose file is missing are left out, so a row index can differ from the item's
        // position.
        if (albumfolder::albumFileExists(album.SavePath(), albumfolder::kMainAlbum, name)) rows << name;
    }
    return rows;
}

int AddMusicFiles(clsAlbum& album, const QStringList& paths, QStringList* problems) {
    // The list is created on the first add.
    if (!album.colMusic()) album.setcolMusic(std::make_shared<colMusic>());
    int added = 0;
    for (const QString& path : paths) {
        QString stored, error;
        // Checked first so a missing path gets its own message with the path.
        if (!QFileInfo(path).isFile()) {
            if (problems) *problems << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        if (!albumfolder::TryAddFileToAlbum(path, album.SavePath(), stored, &error)) {
            if (problems) *problems << error;
            continue;
        }
        auto item = std::make_shared<clsMusic>();
        item->setMusicFileName(stored);
        album.colMusic()->AddByObject(item);
        ++added;
    }
    return added;
}

bool RemoveMusic(clsAlbum& album, int position) {
    if (position < 1 || position > musicCount(album)) return false;
    albumfolder::ReleaseAlbumFile(album.colMusic()->Item(position)->MusicFileName(), album.SavePath());
    album.colMusic()->Remove(position);
    return true;
}

// With 4 items, moving 1 to 3 removes it, leaving 3, and inserts it at 3 since 3 < 4. Moving 2 to
// 4 appends it, since the target is the last position.
int MoveMusic(clsAlbum& album, int position, int target) {
    const int count = musicCount(album);
    if (position < 1 || position > count) return 0;
    target = std::clamp(target, 1, count);
    if (target == position) return target;
    const auto item = album.colMusic()->Item(position);
    album.colMusic()->Remove(position);
    if (target < count)
        album.colMusic()->AddByObject(item, {}, ItemRef(target));
    else
        album.colMusic()->AddByObject(item);
    return target;
}
