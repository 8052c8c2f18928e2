// The category commands of the editor's core.
#include "editor/core/Categories.h"

#include "AlbumFixture.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/PhotoImport.h"

#include <QFileInfo>

namespace {

// Every test starts with four categories A, B, C and D at positions 1 to 4.
class CategoriesTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        for (const char* name : {"A", "B", "C", "D"})
            CreateCategory(album, name);
    }
    // The names in index order, joined, so "ABCD" reads the whole order in one comparison.
    QString names() const { return album.getAllCategoryNameByIndex().join(""); }
};

TEST_F(CategoriesTest, MoveTakesTheCategoryToItsPlaceAndTheOthersCloseUp) {
    // position and target are counted from 1; reached is what MoveCategory returns, 0 when no
    // category sits at position. A target past either end is clamped, so 2 -> 9 lands at 4 and
    // gives "ACDB".
    const struct {
        int position, target;
        int reached;
        const char* order;
    } cases[] = {
        {1, 2, 2, "BACD"}, {2, 1, 1, "BACD"}, {1, 4, 4, "BCDA"},
        {4, 1, 1, "DABC"}, {2, 3, 3, "ACBD"}, {3, 3, 3, "ABCD"}, // in place
        {1, 0, 1, "ABCD"},                                       // above the first stays first
        {4, 9, 4, "ABCD"},                                       // past the end is the end
        {2, 9, 4, "ACDB"}, {0, 1, 0, "ABCD"},                    // no such category: nothing moves
        {5, 1, 0, "ABCD"},
    };
    for (const auto& c : cases) {
        // A fresh album per case, so one move cannot carry into the next.
        clsAlbum a;
        for (const char* name : {"A", "B", "C", "D"})
            CreateCategory(a, name);
        EXPECT_EQ(MoveCategory(a, c.position, c.target), c.reached) << c.position << "->" << c.target;
        EXPECT_EQ(a.getAllCategoryNameByIndex().join(""), c.order) << c.position << "->" << c.target;
    }
}

TEST_F(CategoriesTest, RenameAndDescriptionAreProtectedAndBlankNamesRefused) {
    // Blanks around the name are trimmed and each '<' gets a following blank, so "  x<y  " is
    // stored as "x< y".
    EXPECT_TRUE(RenameCategory(album, 2, "  x<y  "));
    EXPECT_EQ(album.colCategory()->Item(2)->CategoryName(), "x< y");
    EXPECT_FALSE(RenameCategory(album, 2, "   "));
    EXPECT_FALSE(RenameCategory(album, 5, "E"));
    EXPECT_EQ(names(), "Ax< yCD");
    EXPECT_TRUE(SetCategoryDescription(album, 1, "<b>old</b>"));
    EXPECT_EQ(album.colCategory()->Item(1)->Description(), "< b>old< /b>");
    EXPECT_FALSE(SetCategoryDescription(album, 0, "x"));
}

TEST_F(CategoriesTest, DeleteReleasesThePhotosFilesAndLeavesTheOthers) {
    clsCategory& b = *album.colCategory()->Item(2);
    clsCategory& c = *album.colCategory()->Item(3);
    ImportOnePhoto(album, b, sourcePicture("b.bmp", Qt::red), kThumbnailCellSize);
    ImportOnePhoto(album, c, sourcePicture("c.bmp", Qt::blue), kThumbnailCellSize);
    const QString thumbnail = b.colPhoto()->Item(1)->ThumbnailPictureFileName();
    // The front cover shows a stored picture of its own.
    clsPhoto& cover = *b.FrontCover();
    cover.LoadLayer();
    addLayer(cover, "MAIN")
        .colObjectInLayer()
        ->AddNewPictureObject(storePicture("cover.bmp", Qt::green), 1, 1, 1, 0, 0, 0, false, false, at(0, 0));
    cover.SaveAndReleaseLayer();
    std::vector<int> progress;
    QString problem = "stale";
    // The callback gets one value per photo released; B holds one photo, so it is called once,
    // with 1. problem starts non-empty to show that a successful delete clears it.
    EXPECT_TRUE(DeleteCategory(album, 2, &problem,
                               [&](int value, int, const QString&) { progress.push_back(value); }));
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(progress, std::vector<int>{1});
    EXPECT_EQ(names(), "ACD");
    EXPECT_EQ(usage("b.bmp"), 0);
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("b.bmp")));
    EXPECT_FALSE(QFileInfo::exists(mainAlbum(thumbnail)));
    EXPECT_EQ(usage("cover.bmp"), 0) << "the cover's picture went with its category";
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("cover.bmp")));
    EXPECT_EQ(usage("c.bmp"), 1);
    // After the delete only three categories are left, so position 4 fails and the names stay as
    // they were.
    EXPECT_FALSE(DeleteCategory(album, 4, &problem));
    EXPECT_EQ(names(), "ACD");
}

TEST_F(CategoriesTest, CancelledDeleteKeepsTheCategoryWithThePhotosNotReached) {
    clsCategory& b = *album.colCategory()->Item(2);
    for (int i = 0; i < 3; ++i)
        ImportOnePhoto(album, b, sourcePicture(QString("b%1.bmp").arg(i), QColor(80 * i, 0, 0)),
                       kThumbnailCellSize);
    CancelFlag cancel{false};
    QString problem;
    // The callback raises the flag once the value reaches 2, so the delete stops after two of the
    // three photos, returns false and keeps the category.
    EXPECT_FALSE(DeleteCategory(
        album, 2, &problem, [&](int value, int, const QString&) { cancel = value == 2; }, &cancel));
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(names(), "ABCD");
    ASSERT_EQ(b.colPhoto()->Count(), 1);
    // The photo left is the first one imported, whose Title is its source file name; only the two
    // later photos had their files released.
    EXPECT_EQ(b.colPhoto()->Item(1)->getDescValue("Title"), "b0.bmp");
    EXPECT_EQ(usage("b0.bmp"), 1);
    EXPECT_EQ(usage("b1.bmp"), 0);
    EXPECT_EQ(usage("b2.bmp"), 0);
}

} // namespace
