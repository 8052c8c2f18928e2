/*
 * Walks the album's categories and their items for the slide show, with photos loaded only for the
 * active category. setActiveCategoryIndex goes through changeCategory, which releases the old
 * category, loads the new one, rebuilds its thumbnail strip and selects item 0, calling the
 * window's callbacks after each. setActivePhotoIndex turns an item number into the active photo or
 * cover. Past the back cover it moves to the next category. advance and wrapPastLastSlot split
 * each slide tick around the slot cursor m_nextSlot.
 */
#include "player/core/SlideSequence.h"

#include "model/clsCategory.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "player/core/PlayerSession.h"
#include "util/QuoralisError.h"

SlideSequence::SlideSequence(PlayerSession& session) : m_session(session) {}

// A QuoralisError is swallowed here because a destructor that let it escape would end the program.
SlideSequence::~SlideSequence() {
    if (clsCategory* category = mActiveCategory()) {
        try {
            category->SaveAndReleasePhoto();
        } catch (const QuoralisError&) {
        }
    }
}

int SlideSequence::categoryCount() const {
    const auto& categories = m_session.gAlbum.colCategory();
    return categories ? categories->Count() : 0;
}

clsCategory* SlideSequence::mActiveCategory() const {
    if (m_categoryIndex < 1 || m_categoryIndex > categoryCount()) return nullptr;
    return m_session.gAlbum.colCategory()->Item(m_categoryIndex).get();
}

int SlideSequence::photoCount() const {
    clsCategory* category = mActiveCategory();
    return category && category->colPhoto() ? category->colPhoto()->Count() : 0;
}

void SlideSequence::setActiveCategoryIndex(int k) {
    const int count = categoryCount();
    if (count == 0 || k < 1) return;
    // With 3 categories, k = 4 or k = 9 both load category 1.
    if (k > count) k = 1;
    const int old = m_categoryIndex;
    m_categoryIndex = k;
    changeCategory(old, k);
}

void SlideSequence::changeCategory(int oldIndex, int newIndex) {
    const int count = categoryCount();
    // Passing the same index as old and new skips both halves, so the category is neither released
    // nor reloaded.
    if (oldIndex >= 1 && oldIndex <= count && oldIndex != newIndex) {
        try {
            m_session.gAlbum.colCategory()->Item(oldIndex)->SaveAndReleasePhoto();
        } catch (const QuoralisError&) {
            // Releasing only frees memory; the player never saves the album.
        }
        // The callback runs after the photo and slots are cleared, so a listener sees an empty
        // strip.
        m_activePhoto.reset();
        m_slots.clear();
        if (categoryReleased) categoryReleased();
    }
    if (newIndex >= 1 && newIndex <= count && newIndex != oldIndex) {
        clsCategory& category = *m_session.gAlbum.colCategory()->Item(newIndex);
        try {
            category.LoadPhoto();
            m_slots = buildSlots(m_session, category);
        } catch (const QuoralisError&) {
            // Photos that cannot be read show as a category without photos.
            m_slots.clear();
        }
        // Set before the window's tick at load runs, which then shows slot 0 and moves on to
        // slot 1; set after it, slot 0 would come a second time.
        m_nextSlot = 0;
        // Item 0 never leads back here: at worst it leaves no item active, so this call cannot
        // recurse.
        setActivePhotoIndex(0);
        if (categoryLoaded) categoryLoaded();
    }
}

void SlideSequence::setActivePhotoIndex(int k) {
    m_activePhoto.reset();
    clsCategory* category = mActiveCategory();
    if (!category) return;
    m_photoIndex = k;
    const int n = photoCount();
    // With n = 4: 1..4 select a photo and 5 the back cover when it has a result picture.
    // Otherwise, and for 6 or -1, the next category loads. m_photoIndex keeps k even when nothing
    // became active.
    if (k >= 1 && k <= n) {
        m_activePhoto = category->colPhoto()->Item(k);
    } else if (k == 0) {
        if (!m_session.fetchResultPicture(category->FrontCover().get()).isEmpty())
            m_activePhoto = category->FrontCover();
    } else if (k == n + 1 && !m_session.fetchResultPicture(category->BackCover().get()).isEmpty()) {
        m_activePhoto = category->BackCover();
    } else {
        setActiveCategoryIndex(m_categoryIndex + 1);
    }
}

bool SlideSequence::clickSlot(int i) {
    if (i < 0 || i >= int(m_slots.size())) return false;
    const int item = m_slots[std::size_t(i)].item;
    setActivePhotoIndex(item);
    // The next tick starts at the clicked slot, not after it: advance selects slot i again and
    // then moves the cursor to i + 1.
    m_nextSlot = i;
    return true;
}

int SlideSequence::advance() {
    const int slot = m_nextSlot;
    const bool selected = clickSlot(slot);
    // The cursor moves on even when nothing was selected, so an empty strip is past its last slot
    // after one tick.
    m_nextSlot = slot + 1;
    return selected ? slot : -1;
}

bool SlideSequence::wrapPastLastSlot() {
    if (!pastLastSlot()) return false;
    const int count = categoryCount();
    if (count == 0) return false;
    const int old = m_categoryIndex;
    // With one category this asks for category 1 while 1 is active, which changeCategory ignores,
    // so the photos stay loaded and false is returned.
    setActiveCategoryIndex(m_categoryIndex < count ? m_categoryIndex + 1 : 1);
    // A single category wraps onto itself: it stays loaded and starts again at its first slot.
    m_nextSlot = 0;
    return m_categoryIndex != old;
}
