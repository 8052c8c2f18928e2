#pragma once

#include "player/core/SlideSlots.h"

#include <functional>
#include <memory>
#include <vector>

class PlayerSession;
class clsCategory;
class clsPhoto;

// Which category and which of its items the slide show is at, and the thumbnail strip of
// the active category. Only the active category has its photos loaded. The slide tick is
// advance() then wrapPastLastSlot(); the window forwards its timer and clicks here and
// listens to the two callbacks to lay out its strip; it holds no sequencing of its own.
class SlideSequence {
public:
    explicit SlideSequence(PlayerSession& session);
    ~SlideSequence();
    SlideSequence(const SlideSequence&) = delete;
    SlideSequence& operator=(const SlideSequence&) = delete;

    int categoryCount() const;

    int mActiveCategoryIndex() const { return m_categoryIndex; }
    clsCategory* mActiveCategory() const;
    // A category 1..count is loaded and its item 0 selected; an index above the count wraps
    // to 1; 0 or below, or an album without categories, changes nothing.
    void setActiveCategoryIndex(int k);

    int mActivePhotoIndex() const { return m_photoIndex; }
    const std::shared_ptr<clsPhoto>& mActivePhoto() const { return m_activePhoto; }
    // 0 the front cover, 1..n a photo, n + 1 the back cover. A cover without result picture
    // leaves no item active; at the back cover, and for any other number, the show moves to
    // the next category.
    void setActivePhotoIndex(int k);

    int photoCount() const;
    const std::vector<ThumbnailSlot>& thumbnailSlots() const { return m_slots; }
    bool hasFrontCoverSlot() const { return !m_slots.empty() && m_slots.front().item == 0; }
    // The slot that shows photo k.
    int slotOfPhoto(int k) const { return hasFrontCoverSlot() ? k : k - 1; }

    // The slot the next slide tick shows.
    int nextSlot() const { return m_nextSlot; }
    // Selects the item of slot i and makes i the next slot; false for a slot that does not exist.
    bool clickSlot(int i);
    // The first half of a slide tick: selects the item of the next slot and moves the next
    // slot past it. Returns the slot selected, or -1 when the strip has no such slot (an empty
    // category), which leaves the selection as it is.
    int advance();
    // The second half, once the selected picture is on screen: past the last slot of the
    // category, the next category is loaded (category 1 after the last) and its first slot
    // is next. True when the category changed. Kept apart from advance() so the category's
    // photos stay loaded while its last picture is still arriving.
    bool wrapPastLastSlot();
    // True when the active category has no more slots for the tick.
    bool pastLastSlot() const { return m_nextSlot < 0 || m_nextSlot >= int(m_slots.size()); }

    // After a category's slots are built (the window builds its strip; modes 1 and 3 run a
    // slide tick at once) and before they go away.
    std::function<void()> categoryLoaded;
    std::function<void()> categoryReleased;

private:
    void changeCategory(int oldIndex, int newIndex);

    PlayerSession& m_session;
    int m_categoryIndex = 0;
    int m_photoIndex = 0;
    int m_nextSlot = 0;
    std::shared_ptr<clsPhoto> m_activePhoto;
    std::vector<ThumbnailSlot> m_slots;
};
