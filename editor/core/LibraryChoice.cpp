/*
 * Turns what a library dialog returned into a Choice. This covers switching the file off, keeping
 * the current one, or storing a new library file, and the Choice names any stored file now unused.
 * ReleaseReplaced is called only after the model names the new file. It also maps background draw
 * styles between text and numbers, and reads and writes an album's background and a category's
 * frame, writing only when something differs.
 */
#include "editor/core/LibraryChoice.h"

#include "editor/core/PictureLibrary.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"

#include <QFileInfo>
#include <QImageReader>

namespace library {

Choice TakeChoice(const QString& albumFolder, const QString& libraryRoot, const QString& current, bool ok,
                  const QString& result) {
    Choice choice;
    choice.file = current;
    // A cancelled dialog keeps the current name and nothing else.
    if (!ok) return choice;
    // Only a current name the store holds can be replaced and released.
    const bool currentStored =
        !current.isEmpty() && albumfolder::albumFileExists(albumFolder, albumfolder::kMainAlbum, current);
    // Switching off: a stored current "a.png" gives replaced "a.png", file "" and changed true;
    // taken stays false.
    if (result.isEmpty()) {
        if (currentStored) choice.replaced = current;
        choice.file.clear();
        choice.changed = !current.isEmpty();
        return choice;
    }
    // Keeping the stored current file: taken, unchanged, nothing replaced.
    if (currentStored && result == current) {
        choice.taken = true;
        return choice;
    }
    // A path that names no file returns the untouched choice with no error.
    if (!QFileInfo(result).isFile()) return choice;
    // Only pictures of the library are brought in: a link in it that leads elsewhere is not.
    if (!IsInsideLibrary(libraryRoot, result)) {
        choice.error = QStringLiteral("%1 is not a picture of the library %2.").arg(result, libraryRoot);
        return choice;
    }
    if (!QImageReader(result).canRead()) {
        choice.error = QStringLiteral("%1 is not a picture that can be read.").arg(result);
        return choice;
    }
    QString stored;
    // On failure the store's reason is in choice.error and the file stays `current`.
    if (!albumfolder::TryAddFileToAlbum(result, albumFolder, stored, &choice.error)) return choice;
    choice.taken = true;
    choice.file = stored;
    choice.changed = stored != current;
    if (currentStored) choice.replaced = current;
    return choice;
}

bool ReleaseReplaced(const QString& albumFolder, const Choice& choice, QString* error) {
    // With nothing replaced there is nothing to release, which counts as success.
    return choice.replaced.isEmpty() || albumfolder::TryReleaseAlbumFile(choice.replaced, albumFolder, error);
}

// Trimmed and without case: " stretch " gives 2; any other text, blank included, gives 0 (Tile).
int DrawStyleNumber(const QString& text) {
    const QString upper = text.trimmed().toUpper();
    return upper == QLatin1String("CENTER") ? 1 : upper == QLatin1String("STRETCH") ? 2 : 0;
}

// Any number other than 1 or 2 gives "Tile".
QString DrawStyleText(int number) {
    return number == 1   ? QStringLiteral("Center")
           : number == 2 ? QStringLiteral("Stretch")
                         : QStringLiteral("Tile");
}

Background BackgroundOf(const clsAlbum& album) {
    return {album.BackPicturePhotoName(), album.BackColor(), DrawStyleNumber(album.BackPictureDrawStyle()),
            album.BackpictureAlpha()};
}

// Compares numbers, so an album text "TILE" equals style 0.
bool SetBackground(clsAlbum& album, const Background& b) {
    const Background before = BackgroundOf(album);
    // The style compares by what it draws: an album whose style text is blank or in capitals
    // is not rewritten (and all its result pictures made again) by a dialog left with Cancel.
    if (before.file == b.file && before.color == b.color && before.style == b.style &&
        before.alpha == b.alpha)
        return false;
    album.setBackPicturePhotoName(b.file);
    album.setBackColor(b.color);
    album.setBackPictureDrawStyle(DrawStyleText(b.style));
    album.setBackpictureAlpha(b.alpha);
    album.setHadModifyBackground(true);
    return true;
}

Frame FrameOf(const clsCategory& category) {
    return {category.FramePictureName(), category.FrameMaskColor(), category.FrameMaskApproximatecolor()};
}

// The frame counts as modified only when one of its three values differs.
bool SetFrame(clsCategory& category, const Frame& f) {
    const Frame before = FrameOf(category);
    if (before.file == f.file && before.maskColor == f.maskColor &&
        before.approximateColor == f.approximateColor)
        return false;
    category.setFramePictureName(f.file);
    category.setFrameMaskColor(f.maskColor);
    category.setFrameMaskApproximatecolor(f.approximateColor);
    category.setHadModifyDisplayAreaOrFrame(true);
    return true;
}

} // namespace library
