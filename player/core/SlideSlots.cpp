/*
 * Builds the thumbnail strip of a loaded category and maps an item number back to its photo or
 * cover. Both number items the same way: 0 the front cover, 1..n the photos, n + 1 the back cover.
 */
#include "player/core/SlideSlots.h"

#include "model/clsCategory.h"
#include "model/colPhoto.h"
#include "player/core/PlayerSession.h"

std::vector<ThumbnailSlot> buildSlots(PlayerSession& session, clsCategory& category) {
    std::vector<ThumbnailSlot> strip;
    const int n = category.colPhoto() ? category.colPhoto()->Count() : 0;
    // A cover gets a slot only when its thumbnail exists, but every photo gets one, even with an
    // empty path.
    if (QString path = session.fetchThumbnail(category.FrontCover().get()); !path.isEmpty())
        strip.push_back({QStringLiteral("Front Cover"), 0, path});
    for (int k = 1; k <= n; ++k)
        strip.push_back({QString::number(k), k, session.fetchThumbnail(category.colPhoto()->Item(k).get())});
    if (QString path = session.fetchThumbnail(category.BackCover().get()); !path.isEmpty())
        strip.push_back({QStringLiteral("Back Cover"), n + 1, path});
    return strip;
}

std::shared_ptr<clsPhoto> itemOfCategory(clsCategory& category, int item) {
    const int n = category.colPhoto() ? category.colPhoto()->Count() : 0;
    if (item == 0) return category.FrontCover();
    // n + 1 is tested before the photo range, so with no photos item 1 is the back cover.
    if (item == n + 1) return category.BackCover();
    if (item >= 1 && item <= n) return category.colPhoto()->Item(item);
    return nullptr;
}
