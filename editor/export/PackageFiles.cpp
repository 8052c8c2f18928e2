/*
 * Gathers the album's files for a play package and writes the index that finds them inside it.
 * CollectAlbumFiles walks the album covers, background and music, then each category's covers and
 * photos, handing names to a FileList. The FileList resolves each name against the album's save
 * path and keeps only real files, with their sizes, in the order they were added. PackageIndexText
 * gives each kept file a running offset in that same order, so the package must append the files
 * in exactly the list's order.
 */
#include "editor/export/PackageFiles.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colMusic.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "music/clsMusic.h"

#include <QFileInfo>

namespace {

// Collects entries against one save path; an empty save path makes every add do nothing, so an
// album without one yields an empty list.
class FileList {
public:
    explicit FileList(const QString& savePath) : m_savePath(savePath) {}

    void add(const QString& folder, const QString& name) {
        // Blank names are skipped, so empty cover, music or photo fields add nothing.
        if (m_savePath.isEmpty() || name.trimmed().isEmpty()) return;
        const QString path = albumfolder::albumFilePath(m_savePath, folder, name);
        const QFileInfo info(path);
        // Links and anything that is not a regular file (missing, a directory) are dropped; the
        // size read here is what the index records and what the package writer later checks each
        // copy against.
        if (path.isEmpty() || info.isSymLink() || !info.isFile()) return;
        // The folder itself must be a real one inside the album folder.
        const QFileInfo folderInfo(info.absolutePath());
        if (folderInfo.isSymLink()) return;
        m_files.append({path, folder, info.fileName(), info.size()});
    }

    // A cover with no object on any layer is left out; album covers pass false for the thumbnail,
    // category covers true.
    void addCover(const std::shared_ptr<clsPhoto>& cover, bool withThumbnail) {
        if (!cover || !PhotoHasObjects(*cover)) return;
        add(albumfolder::kResultPicture, cover->ResultPictureFileName());
        if (withThumbnail) add(albumfolder::kMainAlbum, cover->ThumbnailPictureFileName());
    }

    // Moves the list out and leaves this one empty, so only the first call returns the entries.
    QList<PackedAlbumFile> take() { return std::move(m_files); }

private:
    QString m_savePath;
    QList<PackedAlbumFile> m_files;
};

} // namespace

bool PhotoHasObjects(clsPhoto& photo) {
    const bool loadedHere = !photo.isLayerLoaded();
    if (loadedHere) photo.LoadLayer();
    bool found = false;
    if (const auto& layers = photo.colLayer()) {
        // Layers are counted from 1 to Count(); the loop stops at the first layer holding an
        // object.
        for (int i = 1; i <= layers->Count() && !found; ++i) {
            const auto& objects = layers->Item(i)->colObjectInLayer();
            found = objects && objects->Count() > 0;
        }
    }
    // Only layers this call loaded are saved and released; layers the caller had loaded stay as
    // they were.
    if (loadedHere) photo.SaveAndReleaseLayer();
    return found;
}

QList<PackedAlbumFile> CollectAlbumFiles(clsAlbum& album) {
    FileList list(albumfolder::withFinalSeparator(album.SavePath()));
    list.addCover(album.FrontCover(), false);
    list.addCover(album.BackCover(), false);
    list.add(albumfolder::kResultPicture, albumfolder::kAlbumBackgroundFile);
    if (const auto& music = album.colMusic())
        for (int i = 1; i <= music->Count(); ++i)
            list.add(albumfolder::kMainAlbum, music->Item(i)->MusicFileName());
    if (const auto& categories = album.colCategory()) {
        for (int c = 1; c <= categories->Count(); ++c) {
            clsCategory& category = *categories->Item(c);
            list.addCover(category.FrontCover(), true);
            list.addCover(category.BackCover(), true);
            // Photos are loaded just for this walk when needed and released again after it, as
            // with the layers above.
            const bool loadedHere = !category.isPhotoLoaded();
            if (loadedHere) category.LoadPhoto();
            if (const auto& photos = category.colPhoto()) {
                for (int p = 1; p <= photos->Count(); ++p) {
                    clsPhoto& photo = *photos->Item(p);
                    list.add(albumfolder::kMainAlbum, photo.ThumbnailPictureFileName());
                    list.add(albumfolder::kResultPicture, photo.ResultPictureFileName());
                }
            }
            if (loadedHere) category.SaveAndReleasePhoto();
        }
    }
    return list.take();
}

QByteArray PackageIndexText(const QList<PackedAlbumFile>& files, const QByteArray& albumText) {
    QByteArray results = "[PicResultFile]\r\n";
    QByteArray thumbnails = "[PicThumbnailFile]\r\n";
    // Offsets count from the start of the album data across both sections in list order: files of
    // 100, 50 and 20 bytes get offsets 0, 100 and 150, whichever section each lands in.
    qint64 offset = 0;
    for (const PackedAlbumFile& file : files) {
        // Anything not in ResultPicture (thumbnails and music) is filed under PicThumbnailFile.
        QByteArray& section = file.folder == albumfolder::kResultPicture ? results : thumbnails;
        section += file.name.toUtf8() + '=' + QByteArray::number(offset) + ',' +
                   QByteArray::number(file.length) + "\r\n";
        offset += file.length;
    }
    // The album text follows the splitter line with no line break between them.
    return results + thumbnails + "[Splitter]\r\n" + "SplitterNoUsed=------Splitter------" + albumText +
           "\r\n";
}
