// The order of the show without a window: the strip of a category, and the slide tick that
// walks the strips category after category.
#include "player/core/SlideSequence.h"

#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"
#include "player/core/PlayerSession.h"
#include "player/core/SlideSlots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Which pictures a photo or cover has in the album folder.
struct Pictures {
    bool thumbnail = false;
    bool result = false;
};
constexpr Pictures kNone{false, false};
constexpr Pictures kBoth{true, true};

struct CategoryPlan {
    Pictures front;
    std::vector<Pictures> photos;
    Pictures back;
};

class Album {
public:
    Album() : session(dir.path()) {
        folder = dir.path() + "/";
        session.gAlbum.setSavePath(folder);
        QDir().mkpath(folder + "ResultPicture");
        QDir().mkpath(folder + "MainAlbum");
    }

    // A category as planned, its photos released as the player finds them.
    clsCategory& add(const CategoryPlan& plan) {
        QString name = QStringLiteral("C%1").arg(session.gAlbum.CountCategory() + 1);
        session.gAlbum.CreateNewCategoryAndReturnKey(name);
        clsCategory& category = *session.gAlbum.colCategory()->Item(session.gAlbum.colCategory()->Count());
        category.LoadPhoto();
        give(*category.FrontCover(), plan.front);
        give(*category.BackCover(), plan.back);
        for (const Pictures& pictures : plan.photos)
            give(*category.colPhoto()->AddByObject(std::make_shared<clsPhoto>()), pictures);
        category.SaveAndReleasePhoto();
        return category;
    }

    QTemporaryDir dir;
    QString folder;
    PlayerSession session;

private:
    void give(clsPhoto& photo, Pictures pictures) {
        const QString thumbnail = photo.ThumbnailPictureFileName();
        const QString result = photo.ResultPictureFileName();
        if (pictures.thumbnail) touch(folder + "MainAlbum/" + thumbnail);
        if (pictures.result) touch(folder + "ResultPicture/" + result);
    }
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("picture");
    }
};

struct SlotsCase {
    const char* name;
    CategoryPlan plan;
    std::vector<std::pair<const char*, int>> tagsAndItems;
    std::vector<bool> withThumbnail;
};

class BuildSlots : public ::testing::TestWithParam<SlotsCase> {};

TEST_P(BuildSlots, CoversWithThumbnailsFrameThePhotosInOrder) {
    const SlotsCase& c = GetParam();
    Album album;
    clsCategory& category = album.add(c.plan);
    category.LoadPhoto();
    const std::vector<ThumbnailSlot> strip = buildSlots(album.session, category);
    ASSERT_EQ(strip.size(), c.tagsAndItems.size());
    for (std::size_t i = 0; i < strip.size(); ++i) {
        EXPECT_EQ(strip[i].tag, QString::fromLatin1(c.tagsAndItems[i].first)) << i;
        EXPECT_EQ(strip[i].item, c.tagsAndItems[i].second) << i;
        EXPECT_EQ(!strip[i].thumbnailPath.isEmpty(), bool(c.withThumbnail[i])) << i;
    }
}

// A cover comes into the strip by its thumbnail alone; a photo always has its place, an
// empty one when its thumbnail is missing. The model has no hidden categories.
INSTANTIATE_TEST_SUITE_P(
    Strips, BuildSlots,
    ::testing::Values(
        SlotsCase{"BothCovers",
                  {kBoth, {kBoth, kBoth}, kBoth},
                  {{"Front Cover", 0}, {"1", 1}, {"2", 2}, {"Back Cover", 3}},
                  {true, true, true, true}},
        SlotsCase{"FrontCoverOnly", {kBoth, {kBoth}, kNone}, {{"Front Cover", 0}, {"1", 1}}, {true, true}},
        SlotsCase{"BackCoverOnly",
                  {kNone, {kBoth, kBoth, kBoth}, {true, false}},
                  {{"1", 1}, {"2", 2}, {"3", 3}, {"Back Cover", 4}},
                  {true, true, true, true}},
        SlotsCase{"CoverWithResultButNoThumbnail", {{false, true}, {kBoth}, kNone}, {{"1", 1}}, {true}},
        SlotsCase{"PhotoWithoutThumbnail",
                  {kNone, {kBoth, {false, true}, kBoth}, kNone},
                  {{"1", 1}, {"2", 2}, {"3", 3}},
                  {true, false, true}},
        SlotsCase{"EmptyCategory", {kNone, {}, kNone}, {}, {}},
        SlotsCase{"EmptyCategoryWithCovers",
                  {kBoth, {}, kBoth},
                  {{"Front Cover", 0}, {"Back Cover", 1}},
                  {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// One slide tick: what advance() selected and where wrapPastLastSlot() left the show.
struct Tick {
    int category; // active while the slot is shown
    int slot;     // -1: the category had no slot to show
    int item;     // the item active after the selection; -1 none
    int nextCategory;
};

int activeItem(SlideSequence& sequence) {
    const auto& photo = sequence.mActivePhoto();
    if (!photo) return -1;
    clsCategory& category = *sequence.mActiveCategory();
    for (int item = 0; item <= sequence.photoCount() + 1; ++item)
        if (itemOfCategory(category, item) == photo) return item;
    return -2;
}

TEST(SlideSequence, TheTickWalksEveryStripThenWrapsToTheFirstCategory) {
    Album album;
    album.add({kBoth, {kBoth, kBoth}, kNone}); // 1: front cover, two photos
    album.add({kNone, {}, kNone});             // 2: empty
    album.add({kNone, {kBoth}, kBoth});        // 3: a photo, back cover
    SlideSequence sequence(album.session);
    int loaded = 0;
    sequence.categoryLoaded = [&] { ++loaded; };
    sequence.setActiveCategoryIndex(1);
    ASSERT_EQ(loaded, 1);

    const Tick expected[] = {
        {1, 0, 0, 1},   {1, 1, 1, 1}, {1, 2, 2, 2}, // the last slot of 1 moves on to 2
        {2, -1, -1, 3},                             // nothing to show in 2
        {3, 0, 1, 3},   {3, 1, 2, 1},               // the back cover, then round to 1
        {1, 0, 0, 1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Tick& t = expected[i];
        EXPECT_EQ(sequence.mActiveCategoryIndex(), t.category) << "tick " << i;
        EXPECT_EQ(sequence.advance(), t.slot) << "tick " << i;
        EXPECT_EQ(activeItem(sequence), t.item) << "tick " << i;
        sequence.wrapPastLastSlot();
        EXPECT_EQ(sequence.mActiveCategoryIndex(), t.nextCategory) << "tick " << i;
    }
    EXPECT_EQ(loaded, 4);
}

TEST(SlideSequence, AClickedSlotIsShownAgainByTheNextTickAndASingleCategoryRestarts) {
    Album album;
    album.add({kNone, {kBoth, kBoth, kBoth}, kNone});
    SlideSequence sequence(album.session);
    sequence.setActiveCategoryIndex(1);
    EXPECT_FALSE(sequence.clickSlot(3));
    ASSERT_TRUE(sequence.clickSlot(2));
    EXPECT_EQ(activeItem(sequence), 3);
    EXPECT_EQ(sequence.advance(), 2);
    EXPECT_TRUE(sequence.pastLastSlot());
    EXPECT_FALSE(sequence.wrapPastLastSlot()) << "the only category stays";
    EXPECT_EQ(sequence.nextSlot(), 0);
    EXPECT_EQ(sequence.advance(), 0);
    EXPECT_EQ(activeItem(sequence), 1);
}

TEST(SlideSequence, AnAlbumWithoutCategoriesHasNothingToTick) {
    Album album;
    SlideSequence sequence(album.session);
    sequence.setActiveCategoryIndex(1);
    EXPECT_EQ(sequence.mActiveCategory(), nullptr);
    EXPECT_EQ(sequence.advance(), -1);
    EXPECT_FALSE(sequence.wrapPastLastSlot());
}

} // namespace
