/*
 * Creates, renames, describes, moves and deletes categories addressed by 1-based position in the
 * album's category collection. categoryAt turns a position into a pointer and gives nullptr
 * outside 1 to Count() or when the album has no collection, so those commands fail instead of
 * touching a missing category.
 */
#include "editor/core/Categories.h"

#include "editor/core/NameProtection.h"
#include "editor/core/PhotoRemoval.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "util/QuoralisError.h"

#include <algorithm>

namespace {

int categoryCount(const clsAlbum& album) {
    // An album without a collection counts as having no categories.
    return album.colCategory() ? album.colCategory()->Count() : 0;
}

clsCategory* categoryAt(const clsAlbum& album, int position) {
    if (position < 1 || position > categoryCount(album)) return nullptr;
    return album.colCategory()->Item(position).get();
}

} // namespace

int CreateCategory(clsAlbum& album, const QString& name) {
    QString protectedName = ProtectName(name.trimmed());
    // A name left empty by trimming and protection is refused; an empty key back from the album
    // also returns 0.
    if (protectedName.isEmpty() || album.CreateNewCategoryAndReturnKey(protectedName).isEmpty()) return 0;
    // The new category is read at the last position, Count().
    const int position = album.colCategory()->Count();
    clsCategory& category = *album.colCategory()->Item(position);
    // The display area is inset by 2% on each side (0.02 + 0.96 + 0.02 = 1), while the frame
    // covers the whole picture.
    category.setDisplayArea_XPercent(0.02f);
    category.setDisplayArea_YPercent(0.02f);
    category.setDisplayArea_WPercent(0.96f);
    category.setDisplayArea_HPercent(0.96f);
    category.setFrame_XPercent(0);
    category.setFrame_YPercent(0);
    category.setFrame_WPercent(1);
    category.setFrame_HPercent(1);
    return position;
}

bool RenameCategory(clsAlbum& album, int position, const QString& name) {
    clsCategory* category = categoryAt(album, position);
    const QString protectedName = ProtectName(name.trimmed());
    if (!category || protectedName.isEmpty()) return false;
    category->setCategoryName(protectedName);
    return true;
}

bool SetCategoryDescription(clsAlbum& album, int position, const QString& text) {
    clsCategory* category = categoryAt(album, position);
    if (!category) return false;
    category->setDescription(ProtectName(text));
    return true;
}

int MoveCategory(clsAlbum& album, int position, int target) {
    const int count = categoryCount(album);
    if (position < 1 || position > count) return 0;
    // With 3 categories, a target of 9 becomes 3 and one of 0 becomes 1.
    target = std::clamp(target, 1, count);
    album.ChangeCategorySequance(position, target);
    return target;
}

bool DeleteCategory(clsAlbum& album, int position, QString* problem, const ProgressCallback& progress,
                    const CancelFlag* cancel) {
    clsCategory* category = categoryAt(album, position);
    if (!category) return false;
    // The text is cleared, so an earlier problem does not outlive this call.
    if (problem) problem->clear();
    try {
        // A false return keeps the category; a thrown error is recorded and the deletion still
        // goes on.
        if (!RemoveAllPhotosOfCategory(album, *category, progress, cancel)) return false;
    } catch (const QuoralisError& e) {
        if (problem) *problem = e.description();
    }
    // The covers' pictures go with the category too, or their counted uses would keep them.
    ReleasePhotoFiles(album, *category->FrontCover());
    ReleasePhotoFiles(album, *category->BackCover());
    // The category pointer comes from the collection, so the covers are released before the
    // category is removed.
    album.colCategory()->Remove(position);
    return true;
}
