/*
 * Reorders photos within one category in three steps. Each chosen photo is pulled out and a keyed
 * placeholder is left in its place. The pulled photos are then inserted before the target
 * position, and the placeholders are deleted by key. The placeholders keep indices stable, so
 * every number names the same slot throughout.
 */
#include "editor/core/PhotoMove.h"

#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <memory>
#include <vector>

namespace {
const QString kPlaceholderKey = QStringLiteral("DravenholtTempString76071520030530");
}

bool MovePhotosInCategory(clsAlbum& album, int categoryIndex, int beforePosition, const QList<int>& numbers) {
    const auto& categories = album.colCategory();
    if (numbers.isEmpty() || beforePosition <= 0 || categoryIndex <= 0 || !categories ||
        categoryIndex > categories->Count())
        return false;
    clsCategory& category = *categories->Item(categoryIndex);
    if (beforePosition > category.CountPhoto()) return false;
    // Photos loaded only for this call are saved and released again at the end.
    const bool loadedHere = !category.isPhotoLoaded();
    category.LoadPhoto();
    colPhoto& photos = *category.colPhoto();

    std::vector<std::shared_ptr<clsPhoto>> moving;
    QList<int> taken;
    for (const int k : numbers) {
        // A number taken twice would pick up its own placeholder and leave it behind as an
        // empty photo.
        if (k < 0 || k >= photos.Count() || taken.contains(k)) continue;
        const QString key = kPlaceholderKey + QString::number(moving.size());
        moving.push_back(photos.Item(k + 1));
        photos.Add(QString(), key, std::nullopt, ItemRef(k + 1));
        photos.Remove(k + 1);
        taken << k;
    }
    // Inserting in reverse before one fixed position leaves the photos in the given order: numbers
    // 3, 1 end up as 3, 1.
    for (auto it = moving.rbegin(); it != moving.rend(); ++it)
        photos.AddByObject(*it, QString(), ItemRef(beforePosition));
    for (std::size_t j = 0; j < moving.size(); ++j)
        photos.Remove(kPlaceholderKey + QString::number(j));

    if (loadedHere) category.SaveAndReleasePhoto();
    return !moving.empty();
}
