/*
 * Decorates an album from its picture libraries without windows. It turns a library picture name
 * into a full path, sets the album background, sets a category's frame picture, display area and
 * frame rectangle, or adds a picture object to every photo of a category. Each change brings the
 * library file into the album's store through TakeChoice, writes the model, then releases the
 * stored file it replaced. AddObjectToPhotos loads photos and layers only where they are not
 * loaded yet, and saves and releases just what it loaded. It also keeps the store's use counts
 * equal to the number of photos that took each file.
 */
#include "editor/core/Decorate.h"

#include "editor/compose/DisplayArea.h"
#include "editor/core/LibraryChoice.h"
#include "editor/core/PhotoLayers.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colPhoto.h"
#include "picture/Rounding.h"
#include "util/QuoralisError.h"

#include <QFileInfo>

namespace library {

namespace {

// Sets the reason only when the caller asked for one, and always returns false so callers can
// write "return fail(...)".
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// Brings a library file into the store in place of `current`; false with the reason.
bool bringIn(const QString& albumFolder, Kind kind, const QString& current, const QString& picture,
             Choice& choice, QString* error) {
    // With ok true, an empty picture switches the file off and names the current stored file as
    // replaced; a picture equal to `current` keeps it.
    choice = TakeChoice(albumFolder, LibraryRoot(kind), current, true, picture);
    if (!choice.error.isEmpty()) return fail(error, choice.error);
    // TakeChoice returns an untaken choice with no error when the path names no file, so that case
    // gets its own reason here.
    if (!picture.isEmpty() && !choice.taken)
        return fail(error, QStringLiteral("%1 was not found.").arg(picture));
    return true;
}

} // namespace

// A relative name is split at its first "/": "Hearts/red.png" gives category "Hearts" and file
// "red.png", and the category's shown name is turned into its folder under the root.
QString LibraryPicturePath(Kind kind, const QString& name, QString* error) {
    const QString root = LibraryRoot(kind);
    if (root.isEmpty()) {
        fail(error, LibrariesNotFoundText());
        return {};
    }
    QString path = name;
    if (!QFileInfo(name).isAbsolute()) {
        const QString category = name.section(u'/', 0, 0);
        const QString file = name.section(u'/', 1);
        path = root + FolderOfShownName(Categories(root), category) + u'/' + file;
    }
    if (!QFileInfo(path).isFile()) {
        fail(error, QStringLiteral("The library %1 has no picture %2.").arg(root, name));
        return {};
    }
    // Checked after the file exists, because an absolute path passes through unchanged and may lie
    // anywhere.
    if (!IsInsideLibrary(root, path)) {
        fail(error, QStringLiteral("%1 is not a picture of the library %2.").arg(path, root));
        return {};
    }
    return path;
}

bool ApplyBackground(clsAlbum& album, const BackgroundRequest& r, QString* error) {
    // Starts from the album's current values, so fields the request leaves unset are written back
    // as they were; an unchanged result writes nothing.
    Background b = BackgroundOf(album);
    Choice choice;
    if (r.picture) {
        if (!bringIn(album.SavePath(), Kind::Background, b.file, *r.picture, choice, error)) return false;
        b.file = choice.file;
    }
    if (r.color) b.color = *r.color;
    if (r.style) b.style = *r.style;
    if (r.alpha) b.alpha = *r.alpha;
    SetBackground(album, b);
    // Runs after SetBackground, so a file is released only once the album no longer names it.
    return ReleaseReplaced(album.SavePath(), choice, error);
}

bool ApplyFrame(clsAlbum& album, clsCategory& category, const FrameRequest& r, QString* error) {
    Choice choice;
    if (r.picture) {
        Frame f = FrameOf(category);
        if (!bringIn(album.SavePath(), Kind::Frame, f.file, *r.picture, choice, error)) return false;
        f.file = choice.file;
        if (!r.picture->isEmpty()) {
            const PictureSettings s =
                SettingsOf(QFileInfo(*r.picture).absolutePath(), QFileInfo(*r.picture).fileName());
            f.maskColor = s.maskColor;
            f.approximateColor = s.approximateColor;
        }
        SetFrame(category, f);
    }
    // Runs before the request's fields are set, so any value given below overrides what it fills
    // in.
    displayarea::UseDefaultsWhenEmpty(category);
    // Fields 0 to 3 are the display area and 4 to 7 the frame rectangle, each in the request's
    // order left, top, width, height.
    for (int k = 0; k < 4; ++k) {
        if (r.area) displayarea::SetField(category, k, (*r.area)[std::size_t(k)]);
        if (r.frame) displayarea::SetField(category, 4 + k, (*r.frame)[std::size_t(k)]);
    }
    displayarea::NormaliseFrameSize(category);
    category.setHadModifyDisplayAreaOrFrame(true);
    return ReleaseReplaced(album.SavePath(), choice, error);
}

int AddObjectToPhotos(clsAlbum& album, clsCategory& category, const ObjectRequest& r, QString* error) {
    const QString folder = album.SavePath();
    Choice picture, border;
    // An empty current name means nothing is replaced, and the picture must be found.
    if (!bringIn(folder, Kind::PictureObject, {}, r.picture, picture, error)) return -1;
    if (!r.border.isEmpty() && !bringIn(folder, Kind::MaskPicture, {}, r.border, border, error)) {
        // The picture already counted one use when it came in, so it is given back when the border
        // cannot be stored.
        albumfolder::TryReleaseAlbumFile(picture.file, folder, nullptr);
        return -1;
    }
    const PictureSettings s =
        SettingsOf(QFileInfo(r.picture).absolutePath(), QFileInfo(r.picture).fileName());
    const QSize design(roundHalfEven(album.DesignScreenWidth()), roundHalfEven(album.DesignScreenHeight()));
    // The first use was counted when the file came in; every further photo counts one more.
    const auto countUse = [&](const QString& name, int& uses) {
        // The first call for a file only raises `uses` to 1, because bringIn counted that use.
        // Later calls store the file again to count one more use. An empty name (no border) always
        // passes, and a failed count leaves that photo without the object.
        if (name.isEmpty() || uses++ == 0) return true;
        QString stored;
        return albumfolder::TryAddFileToAlbum(
            albumfolder::albumFilePath(folder, albumfolder::kMainAlbum, name), folder, stored, error);
    };
    const bool photosLoadedHere = !category.isPhotoLoaded();
    category.LoadPhoto();
    int placed = 0, pictureUses = 0, borderUses = 0;
    for (const auto& photo : *category.colPhoto()) {
        const bool layersLoadedHere = !photo->isLayerLoaded();
        if (layersLoadedHere) photo->LoadLayer();
        if (!photo->isExistsLayer(r.layer)) AddLayer(*photo, r.layer);
        clsLayer& layer = *photo->getLayerObjectByLayerName(r.layer);
        if (countUse(picture.file, pictureUses) && countUse(border.file, borderUses)) {
            auto object = AddStoredPictureObject(album, category, layer, picture.file, s.maskColor,
                                                 s.approximateColor, design);
            // Keeps the natural aspect: an object 0.2 wide and 0.1 high gives ratio 0.5, so width
            // 0.4 makes it 0.2 high; a zero natural width uses ratio 1.
            if (r.width > 0) {
                const float ratio =
                    object->WidthPercent() > 0 ? object->HeightPercent() / object->WidthPercent() : 1;
                object->setWidthPercent(r.width);
                object->setHeightPercent(r.width * ratio);
            }
            object->OriginStartPoint().setX(r.x);
            object->OriginStartPoint().setY(r.y);
            object->setAlphaBorderFile(border.file);
            object->setPicture(QImage());
            // The photo's result picture must be made again with the new object.
            MarkResultStale(album, *photo);
            ++placed;
        }
        if (layersLoadedHere) photo->SaveAndReleaseLayer();
    }
    if (photosLoadedHere) category.SaveAndReleasePhoto();
    // Nothing uses a file no photo took.
    if (pictureUses == 0) albumfolder::TryReleaseAlbumFile(picture.file, folder, nullptr);
    // An empty border was never stored, so there is nothing to release.
    if (borderUses == 0 && !border.file.isEmpty())
        albumfolder::TryReleaseAlbumFile(border.file, folder, nullptr);
    // Counts photos, not objects: a category without photos returns 0, and both files are released
    // above.
    return placed;
}

} // namespace library
