/*
 * Tests how result pictures are made for a whole album. The fixture builds an album with a 160 by
 * 120 design screen, a "Trips" category of three imported photos, and two album covers that each
 * carry one picture object. Each test runs MakeAllResultPictureInAlbum and checks three things:
 * the returned RunReport counts, the files on disk, and the album and category modified flags.
 * Between runs the tests change the album to show which pictures are remade, kept, removed or
 * reported as failures. The changes are a new background, a display area flag, a damaged source, a
 * blocked output path, spilled photo text, and copies and removals. A parameterised suite at the
 * end puts extreme geometry numbers on Trips and requires the other category to be made
 * regardless.
 */
#include "editor/compose/ResultPictures.h"

#include "AlbumFixture.h"
#include "editor/core/PhotoCopy.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/PhotoRemoval.h"
#include "model/AlbumFile.h"
#include "model/TextStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file never equals contents
// that were written.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shared by every result picture test and, through inheritance, by OddGeometryTest, so each case
// starts from the same album.
class ResultPicturesTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        // Every made result picture is later expected to have exactly this size, 160 by 120.
        album.setDesignScreenWidth(160); // small pictures keep the runs quick
        album.setDesignScreenHeight(120);
        trips = &addCategory("Trips");
        // Source pictures differing only in red (0, 40 and 80) become the three photos that the
        // progress and made counts rely on.
        for (int i = 0; i < 3; ++i)
            ImportOnePhoto(album, *trips, sourcePicture(QString("p%1.bmp").arg(i), QColor(40 * i, 200, 0)),
                           kThumbnailCellSize);
        // Both album covers show a picture.
        for (clsPhoto* cover : {album.FrontCover().get(), album.BackCover().get()}) {
            // The MAIN layer with one picture object is added between loading and saving the
            // cover's layers, so both covers have an object and count among the made pictures.
            cover->LoadLayer();
            addLayer(*cover, "MAIN")
                .colObjectInLayer()
                ->AddNewPictureObject(storePicture("cover.bmp", QColor(250, 250, 0)), 1, 1, 1, 0, 7735061, 0,
                                      false, false, at(0, 0));
            cover->SaveAndReleaseLayer();
        }
        // Trips starts every test with its photos stored and released; resultPaths and photoAt
        // load them again when they need them.
        trips->SaveAndReleasePhoto();
    }

    // A run with default ResultPictureRun settings, used wherever a test needs no progress
    // callback or cancel.
    RunReport run() { return MakeAllResultPictureInAlbum(&album); }

    // Every photo's result picture, in category order.
    QStringList resultPaths() {
        // Covers are not in colPhoto, so with only Trips the list has three entries, as the cancel
        // test checks.
        QStringList paths;
        for (const auto& category : *album.colCategory()) {
            // A category may have been released by an earlier step; LoadPhoto fills colPhoto
            // before its photos are listed.
            category->LoadPhoto();
            for (const auto& photo : *category->colPhoto())
                paths << resultPicture(photo->ResultPictureFileName());
        }
        return paths;
    }

    // Positions are counted from 1, as Item(1) is the first photo everywhere in these tests.
    clsPhoto& photoAt(clsCategory& category, int position) {
        category.LoadPhoto();
        return *category.colPhoto()->Item(position);
    }

    // Set in SetUp.
    clsCategory* trips = nullptr;
};

// The first run must make five pictures: three photos and two covers. The second run makes none
// and counts the three photos as up to date.
TEST_F(ResultPicturesTest, FirstRunMakesEveryPictureAndSecondRunNone) {
    std::vector<std::pair<int, int>> progress;
    ResultPictureRun first;
    // Progress is reported for photos only: three calls valued 1 to 3 with maximum 3, and the
    // covers add no calls.
    first.progress = [&](int value, int maximum, const QString& text) {
        progress.emplace_back(value, maximum);
        EXPECT_TRUE(text.startsWith("Prepare file ...(")) << text.toStdString();
    };
    const RunReport report = MakeAllResultPictureInAlbum(&album, first);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.made, 5) << "three photos and two album covers";
    EXPECT_EQ(report.thumbnails, 2) << "the covers had none; imported photos keep theirs";
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // A finished run clears the background flag; if it did not, the second run would remake
    // everything.
    EXPECT_FALSE(album.HadModifyBackground());
    EXPECT_TRUE(QFileInfo::exists(resultPicture("Backgroundpicture.jpg")));
    EXPECT_TRUE(QFileInfo::exists(folder() + "album.vq2"));
    const QStringList paths = resultPaths();
    for (const QString& path : paths) {
        const QImage picture(path);
        EXPECT_EQ(picture.size(), QSize(160, 120)) << path.toStdString();
    }
    // Compared after the second run to prove the file was not written again.
    const QDateTime written = QFileInfo(paths.first()).lastModified();

    const RunReport again = run();
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.upToDate, 3);
    EXPECT_EQ(QFileInfo(paths.first()).lastModified(), written);
}

// With one job, the cancel set in the first progress call is seen before the second photo starts.
TEST_F(ResultPicturesTest, CancelledRunKeepsWhatItMadeSavesTheAlbumAndLeavesTheRestStale) {
    CancelFlag cancel{false};
    ResultPictureRun first;
    first.jobs = 1; // the cancel lands exactly after the first photo
    first.cancel = &cancel;
    std::vector<int> progress;
    first.progress = [&](int value, int, const QString&) {
        progress.push_back(value);
        cancel = true;
    };
    const RunReport report = MakeAllResultPictureInAlbum(&album, first);
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.albumSaved);
    EXPECT_TRUE(report.failures.empty());
    // Covers count in made but not in progress, so one progress call still gives made 3.
    EXPECT_EQ(report.made, 3) << "the two album covers and the first photo";
    EXPECT_EQ(progress, std::vector<int>{1});
    EXPECT_TRUE(QFileInfo::exists(folder() + "album.vq2"));
    const QStringList paths = resultPaths();
    ASSERT_EQ(paths.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(paths[0]));
    EXPECT_FALSE(QFileInfo::exists(paths[1]));
    EXPECT_FALSE(QFileInfo::exists(paths[2]));
    // A flag left set keeps the missing photos stale, so the next run makes them and then clears
    // the background flag.
    EXPECT_TRUE(album.HadModifyBackground() || trips->HadModifyDisplayAreaOrFrame())
        << "the next run must come back to the photos not made";

    const RunReport again = run();
    EXPECT_TRUE(again.ok());
    EXPECT_FALSE(again.cancelled);
    for (const QString& path : resultPaths())
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(album.HadModifyBackground());
}

// Changing the background makes all five pictures stale, but thumbnails are not part of the result
// pictures and their bytes must stay equal.
TEST_F(ResultPicturesTest, BackgroundChangeRemakesEveryPictureButKeepsThumbnails) {
    ASSERT_TRUE(run().ok());
    clsPhoto& first = photoAt(*trips, 1);
    const QString thumbnail = mainAlbum(first.ThumbnailPictureFileName());
    const QByteArray thumbnailBefore = contents(thumbnail);
    ASSERT_FALSE(thumbnailBefore.isEmpty());

    album.setBackColor(bgr(QColor(255, 0, 0)));
    // The flag is set by hand because only the colour was changed; the corner pixel is compared
    // with a tolerance of 8.
    album.setHadModifyBackground(true);
    const RunReport report = run();
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.made, 5);
    EXPECT_EQ(report.thumbnails, 0);
    EXPECT_EQ(contents(thumbnail), thumbnailBefore);
    EXPECT_TRUE(near(QImage(resultPicture("Backgroundpicture.jpg")).pixel(5, 5), QColor(255, 0, 0), 8));
}

// Only the category whose flag is set is remade. Trips' three photos count as up to date, and the
// flag is cleared after the run.
TEST_F(ResultPicturesTest, DisplayAreaChangeRemakesOnlyThatCategory) {
    clsCategory& other = addCategory("Other");
    ImportOnePhoto(album, other, sourcePicture("o.bmp", Qt::gray), kThumbnailCellSize);
    ASSERT_TRUE(run().ok());
    other.setHadModifyDisplayAreaOrFrame(true);
    const RunReport report = run();
    EXPECT_EQ(report.made, 1);
    EXPECT_EQ(report.upToDate, 3);
    EXPECT_FALSE(other.HadModifyDisplayAreaOrFrame());
}

TEST_F(ResultPicturesTest, PhotoWithoutObjectsGetsNothingAndEmptyCoverLosesItsPictures) {
    trips->LoadPhoto();
    // A photo with no objects must get neither a result picture nor a thumbnail, and it is counted
    // in withoutObjects.
    clsPhoto& blank = *ImportBlankPhoto(album, *trips);
    clsPhoto& cover = *trips->FrontCover();
    // An emptied cover still has the pictures of an earlier run.
    const QString oldResult = resultPicture(cover.ResultPictureFileName());
    const QString oldThumbnail = mainAlbum(cover.ThumbnailPictureFileName());
    // Files written by hand act as pictures left by an earlier run; the run must delete both
    // because the cover now has no objects.
    for (const QString& path : {oldResult, oldThumbnail}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The planted thumbnail is registered with the album folder, like a thumbnail an earlier run
    // had made.
    albumfolder::AddFileToAlbum(oldThumbnail, folder());

    const RunReport report = run();
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.withoutObjects, 1);
    EXPECT_FALSE(QFileInfo::exists(resultPicture(blank.ResultPictureFileName())));
    EXPECT_FALSE(QFileInfo::exists(mainAlbum(blank.ThumbnailPictureFileName())));
    EXPECT_FALSE(QFileInfo::exists(oldResult));
    EXPECT_FALSE(QFileInfo::exists(oldThumbnail));
}

// Photo 2's source is overwritten with text and photo 3's output path is blocked. Failures arrive
// in photo order, each naming its photo, and photo 1 and the covers are still made.
TEST_F(ResultPicturesTest, FailedPhotosAreReportedAndTheOthersMade) {
    clsPhoto& damaged = photoAt(*trips, 2);
    damaged.LoadLayer();
    // Item(1) of the layers and of their objects is the imported picture; the failure reason must
    // name this file.
    const QString source = damaged.colLayer()->Item(1)->colObjectInLayer()->Item(1)->PictureFilename();
    damaged.SaveAndReleaseLayer();
    QFile file(mainAlbum(source));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture at all");
    file.close();
    // The third photo's result picture cannot be written: a folder stands in its place.
    clsPhoto& blocked = photoAt(*trips, 3);
    // A directory at the exact result path makes writing the picture fail.
    ASSERT_TRUE(QDir().mkpath(resultPicture(blocked.ResultPictureFileName())));

    const RunReport report = run();
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_TRUE(report.failures[0].where.contains("photo 2")) << report.failures[0].where.toStdString();
    EXPECT_TRUE(report.failures[0].reason.contains(source));
    EXPECT_TRUE(report.failures[1].where.contains("photo 3"));
    EXPECT_TRUE(report.failures[1].reason.contains("could not be written"));
    EXPECT_EQ(report.made, 3) << "photo 1 and the two covers";
    EXPECT_FALSE(QFileInfo::exists(resultPicture(damaged.ResultPictureFileName())));
    EXPECT_TRUE(QFileInfo(resultPicture(photoAt(*trips, 1).ResultPictureFileName())).isFile());
}

TEST_F(ResultPicturesTest, DamagedLayerTextIsReportedAndKept) {
    clsPhoto& photo = photoAt(*trips, 1);
    QString text = photo.ObjectString();
    // An extra layer entry with the unknown type "Bogus" is inserted before the closing tag,
    // making the photo's layers unreadable while its text stays intact.
    text.replace("</PHOTOTMPFILE>", "<LIP><LT>Bogus</LT><LN>kept</LN></LIP></PHOTOTMPFILE>");
    photo.setObjectString(text);
    const RunReport report = run();
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_TRUE(report.failures[0].where.contains("photo 1")) << report.failures[0].where.toStdString();
    EXPECT_TRUE(report.failures[0].reason.contains("layers cannot be read"));
    EXPECT_EQ(report.made, 4) << "the other two photos and the covers";
    // The album is still saved, and the unread layer text must go into the saved file unchanged.
    EXPECT_TRUE(report.albumSaved) << report.albumSaveError.toStdString();
    EXPECT_TRUE(photoAt(*trips, 1).ObjectString().contains("<LN>kept</LN>"));
    EXPECT_TRUE(contents(folder() + "album.vq2").contains("<LN>kept</LN>")) << "saved with the unread layer";
}

// A category whose photos cannot be loaded is reported once under its own name. The other
// categories are made, and the album file is not rewritten.
TEST_F(ResultPicturesTest, PhotosThatCannotBeLoadedFailTheirCategoryOnly) {
    clsCategory& walks = addCategory("Walks");
    ImportOnePhoto(album, walks, sourcePicture("w.bmp", QColor(0, 0, 200)), kThumbnailCellSize);
    walks.SaveAndReleasePhoto();
    const QString albumFile = folder() + "album.vq2";
    albumfile::saveAlbumFile(album, albumFile);
    // Kept to show at the end that the failed run left the album file byte for byte as it was.
    const QByteArray saved = contents(albumFile);

    // Past the budget the photos of "Trips" go to a spill file; something then empties it.
    auto spilled = [] {
        return textstore::spillFolder().isEmpty() ? QStringList()
                                                  : QDir(textstore::spillFolder()).entryList(QDir::Files);
    };
    // Files present before are excluded, so only the spill file made by this release is emptied.
    const QStringList before = spilled();
    const std::int64_t budget = textstore::budget();
    // A zero budget forces the release below to spill Trips' photos; the budget is restored
    // straight after so nothing else spills.
    textstore::setBudget(0);
    trips->LoadPhoto();
    trips->SaveAndReleasePhoto();
    textstore::setBudget(budget);
    int emptied = 0;
    for (const QString& name : spilled())
        if (!before.contains(name) && QFile(textstore::spillFolder() + "/" + name).resize(0)) ++emptied;
    ASSERT_EQ(emptied, 1);

    const RunReport report = run();
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].where, "category \"Trips\"");
    EXPECT_TRUE(report.failures[0].reason.contains("its photos cannot be read"));
    EXPECT_EQ(report.made, 3) << "the photo of Walks and the two album covers";
    EXPECT_TRUE(QFileInfo(resultPicture(photoAt(walks, 1).ResultPictureFileName())).isFile());
    // Saving would write the unreadable photos away: the album file stays as it was.
    EXPECT_FALSE(report.albumSaved);
    EXPECT_FALSE(report.albumSaveError.isEmpty());
    EXPECT_EQ(contents(albumFile), saved);
}

// A copied photo first shares the original's result file name. The next run must give the copy its
// own file, and removing the original must not delete the copy's picture.
TEST_F(ResultPicturesTest, CopiedPhotoGetsItsOwnResultPictureAndSurvivesRemoval) {
    clsCategory& other = addCategory("Other");
    other.SaveAndReleasePhoto();
    ASSERT_TRUE(run().ok());
    // The copy call must report exactly one photo copied before the file names are compared.
    ASSERT_EQ(CopyPhotosToCategory(album, 1, 2, {0}), 1);
    EXPECT_EQ(photoAt(other, 1).ResultPictureFileName(), photoAt(*trips, 1).ResultPictureFileName());
    ASSERT_TRUE(run().ok());
    const QStringList paths = resultPaths();
    ASSERT_EQ(paths.size(), 4);
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 4) << "no two photos share a file";
    for (const QString& path : paths)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();

    RemovePhoto(album, *trips, 1);
    // Other comes after Trips, so the last path is the copy's.
    EXPECT_TRUE(QFileInfo(paths.last()).isFile()) << "the copy keeps its picture";
}

// With no run between copying and removing, the removal takes the file both photos name; the next
// run must make it again for the copy.
TEST_F(ResultPicturesTest, SharedResultPictureRemovedWithOnePhotoIsRemadeForTheOther) {
    clsCategory& other = addCategory("Other");
    other.SaveAndReleasePhoto();
    ASSERT_TRUE(run().ok());
    ASSERT_EQ(CopyPhotosToCategory(album, 1, 2, {0}), 1);
    trips->LoadPhoto();
    RemovePhoto(album, *trips, 1);
    const RunReport report = run();
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(QFileInfo(resultPicture(photoAt(other, 1).ResultPictureFileName())).isFile());
}

} // namespace

namespace {

// Numbers far outside what the editor writes, each set on the category "Trips" alone.
struct OddGeometry {
    // Label printed with each failed expectation.
    const char* what;
    // Sets the odd numbers on Trips; the second argument is a stored frame picture for the cases
    // that need one.
    void (*apply)(clsCategory& category, const QString& frameName);
    // Whether the run must report a failure for Trips.
    bool categoryFails;
};

class OddGeometryTest : public ResultPicturesTest, public ::testing::WithParamInterface<OddGeometry> {};

TEST_P(OddGeometryTest, IsDrawnClippedOrReportedAndTheRestIsMade) {
    clsCategory& other = addCategory("Other");
    ImportOnePhoto(album, other, sourcePicture("q.bmp", QColor(9, 9, 200)), kThumbnailCellSize);
    other.SaveAndReleasePhoto();
    // The frame starts at 0,0 with size 1, so a case that changes only some frame numbers still
    // has known values for the rest.
    trips->setFrame_XPercent(0);
    trips->setFrame_YPercent(0);
    trips->setFrame_WPercent(1);
    trips->setFrame_HPercent(1);
    GetParam().apply(*trips, storePicture("frame.bmp", QColor(0, 255, 0)));

    const RunReport report = run();
    // Only whether any failure was reported is compared, not how many or what they say.
    EXPECT_EQ(!report.failures.empty(), GetParam().categoryFails) << GetParam().what;
    other.LoadPhoto();
    EXPECT_TRUE(QFileInfo::exists(resultPicture(other.colPhoto()->Item(1)->ResultPictureFileName())))
        << GetParam().what;
    // When nothing fails, every picture, Trips' included, must still have the full design size, so
    // extreme offsets are drawn clipped rather than changing the size.
    if (!GetParam().categoryFails) {
        for (const QString& path : resultPaths())
            EXPECT_EQ(QImage(path).size(), QSize(160, 120)) << GetParam().what;
    }
}

// Offsets far off the picture are expected to be drawn, and sizes that make objects larger than
// any picture are expected to fail Trips alone.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OddGeometryTest,
    ::testing::Values(
        OddGeometry{"display area X -3e9",
                    [](clsCategory& c, const QString&) { c.setDisplayArea_XPercent(-3e9f); }, false},
        OddGeometry{"display area Y -2^31",
                    [](clsCategory& c, const QString&) { c.setDisplayArea_YPercent(-2147483648.0f); }, false},
        OddGeometry{"display area height 1e6",
                    [](clsCategory& c, const QString&) { c.setDisplayArea_HPercent(1e6f); },
                    true}, // its objects would be taller than any picture can be
        OddGeometry{"display area 1e7 each way",
                    [](clsCategory& c, const QString&) {
                        c.setDisplayArea_WPercent(1e7f);
                        c.setDisplayArea_HPercent(1e7f);
                    },
                    true}, // its objects would be larger than any picture can be
        OddGeometry{"frame 1e6 wide",
                    [](clsCategory& c, const QString& frame) {
                        c.setFramePictureName(frame);
                        c.setFrame_WPercent(1e6f);
                    },
                    true},
        OddGeometry{"frame far off",
                    [](clsCategory& c, const QString& frame) {
                        c.setFramePictureName(frame);
                        c.setFrame_XPercent(3e9f);
                        c.setFrame_YPercent(-3e9f);
                    },
                    false}));

} // namespace
