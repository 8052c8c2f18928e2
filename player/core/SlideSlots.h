#pragma once

#include <QString>
#include <memory>
#include <vector>

class PlayerSession;
class clsCategory;
class clsPhoto;

// One place of a category's thumbnail strip: the category front cover when its thumbnail
// exists (tag "Front Cover"), each photo in order (tag "1".."n"), then the back cover when
// its thumbnail exists (tag "Back Cover").
struct ThumbnailSlot {
    QString tag;
    int item = 0; // 0 front cover, 1..n a photo, n + 1 back cover
    QString thumbnailPath;
};

// The strip of a category whose photos are loaded.
std::vector<ThumbnailSlot> buildSlots(PlayerSession& session, clsCategory& category);

// The photo or cover that an item of a loaded category names (null when there is none).
std::shared_ptr<clsPhoto> itemOfCategory(clsCategory& category, int item);
