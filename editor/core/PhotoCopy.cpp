/*
 * Copies chosen photos of one category into another. Each copy is added from the original's object
 * string, and every store file it refers to gets one more counted use. These are the alpha
 * borders, the files of picture objects with content, and the thumbnail. Categories are loaded
 * only if needed and then saved and released.
 */
#include "editor/core/PhotoCopy.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "util/QuoralisError.h"

namespace {

// One more counted use of a file the picture store holds; names it does not hold are left.
void countOneMoreUse(const QString& albumFolder, const QString& name) {
    // A name the store does not hold, such as "", gets no use.
    if (albumfolder::albumFileExists(albumFolder, albumfolder::kMainAlbum, name))
        albumfolder::AddFileToAlbum(albumfolder::albumFilePath(albumFolder, albumfolder::kMainAlbum, name),
                                    albumFolder);
}

void copyPhoto(const QString& albumFolder, const clsPhoto& original, clsCategory& target) {
    const auto copy = target.colPhoto()->Add(original.ObjectString());
    bool readable = true;
    try {
        // A failure keeps the layers read so far, whose files are still counted below.
        copy->LoadLayer();
    } catch (const QuoralisError&) {
        readable = false;
    }
    for (const auto& layer : *copy->colLayer()) {
        if (!layer->colObjectInLayer()) continue;
        for (const auto& object : *layer->colObjectInLayer()) {
            countOneMoreUse(albumFolder, object->AlphaBorderFile());
            if (object->ObjectType() == enumObjectType::enumPicture && object->PictureContent())
                countOneMoreUse(albumFolder, object->PictureFilename());
        }
    }
    // The thumbnail is counted whether or not the layers could be read.
    countOneMoreUse(albumFolder, copy->ThumbnailPictureFileName());
    // Writing back only the layers before a damaged one would lose the rest of the copy.
    if (readable)
        copy->SaveAndReleaseLayer();
    else
        copy->setcolLayer(nullptr);
}

} // namespace

int CopyPhotosToCategory(clsAlbum& album, int source, int target, const QList<int>& numbers) {
    const auto& categories = album.colCategory();
    // Returns 0 for a missing list, the same category twice, or a position outside 1 to Count.
    if (!categories || source == target || source <= 0 || target <= 0 || source > categories->Count() ||
        target > categories->Count())
        return 0;
    clsCategory& from = *categories->Item(source);
    clsCategory& to = *categories->Item(target);
    const bool sourceLoadedHere = !from.isPhotoLoaded();
    const bool targetLoadedHere = !to.isPhotoLoaded();
    from.LoadPhoto();
    to.LoadPhoto();

    int copied = 0;
    for (const int k : numbers) {
        // Numbers are 0-based rows: row k is photo k + 1. Numbers out of range are skipped, and a
        // repeated number is copied again.
        if (k < 0 || k >= from.colPhoto()->Count()) continue;
        copyPhoto(album.SavePath(), *from.colPhoto()->Item(k + 1), to);
        ++copied;
    }

    // Only categories whose photos were loaded here are saved and released.
    if (sourceLoadedHere) from.SaveAndReleasePhoto();
    if (targetLoadedHere) to.SaveAndReleasePhoto();
    return copied;
}
