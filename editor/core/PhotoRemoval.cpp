/*
 * Removes photos from a category and gives back the uses their files held in the album's picture
 * store. ReleasePhotoFiles loads the photo's layers if needed, releases each picture file and
 * alpha border file of their objects and then the thumbnail, and deletes the result picture.
 * RemovePhoto releases a photo's files and then takes it out at a 1-based position. RemovePhotos
 * and RemoveAllPhotosOfCategory load the category's photos first and remove from the end, so the
 * positions still to go stay valid.
 */
#include "editor/core/PhotoRemoval.h"

#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "util/QuoralisError.h"

#include <algorithm>

void ReleasePhotoFiles(clsAlbum& album, clsPhoto& photo) {
    const QString albumFolder = album.SavePath();
    // The layers must be loaded to know which files the objects use; a photo whose layers are
    // already loaded is walked as it is.
    if (!photo.isLayerLoaded()) {
        try {
            photo.LoadLayer();
        } catch (const QuoralisError&) {
            // The layers before the damaged one are loaded: their files are still released.
        }
    }
    if (const auto& layers = photo.colLayer()) {
        for (const auto& layer : *layers) {
            if (!layer->colObjectInLayer()) continue;
            for (const auto& object : *layer->colObjectInLayer()) {
                // Only picture objects that have content and a file name hold a picture file; any
                // object may hold an alpha border file.
                if (object->ObjectType() == enumObjectType::enumPicture && object->PictureContent() &&
                    !object->PictureFilename().isEmpty())
                    albumfolder::ReleaseAlbumFile(object->PictureFilename(), albumFolder);
                if (!object->AlphaBorderFile().isEmpty())
                    albumfolder::ReleaseAlbumFile(object->AlphaBorderFile(), albumFolder);
            }
        }
    }
    albumfolder::ReleaseAlbumFile(photo.ThumbnailPictureFileName(), albumFolder);
    albumfolder::removeAlbumFile(albumFolder, albumfolder::kResultPicture, photo.ResultPictureFileName());
}

void RemovePhoto(clsAlbum& album, clsCategory& category, int position) {
    // The files are released while the photo is still reachable at this position, and only then
    // does it leave the collection.
    ReleasePhotoFiles(album, *category.colPhoto()->Item(position));
    category.colPhoto()->Remove(position);
}

int RemovePhotos(clsAlbum& album, clsCategory& category, QList<int> numbers) {
    category.LoadPhoto();
    // Sorting and dropping repeats, for example {3, 1, 3} becomes {1, 3}; the loop then removes 3
    // and then 1, as 1-based positions 4 and 2.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    int removed = 0;
    for (auto it = numbers.crbegin(); it != numbers.crend(); ++it) {
        // Checked against the current count, so a number past the end or below zero is skipped and
        // not counted.
        if (*it < 0 || *it >= category.colPhoto()->Count()) continue;
        RemovePhoto(album, category, *it + 1);
        ++removed;
    }
    return removed;
}

bool RemoveAllPhotosOfCategory(clsAlbum& album, clsCategory& category, const ProgressCallback& progress,
                               const CancelFlag* cancel) {
    category.LoadPhoto();
    const int count = category.colPhoto()->Count();
    // With 3 photos this removes positions 3, 2, 1 and reports done 1, 2, 3 as 33%, 66% and 100%,
    // by integer division.
    for (int i = count; i >= 1; --i) {
        // The flag is checked before each photo, so a cancel never interrupts a photo halfway.
        if (isCancelled(cancel)) return false;
        RemovePhoto(album, category, i);
        const int done = count - i + 1;
        if (progress)
            progress(done, count, QStringLiteral("Remove Photos ... (%1%)").arg(100 * done / count));
    }
    return true;
}
