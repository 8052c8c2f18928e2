/*
 * Exercises the editor's photo operations against a fixture album holding one category, Trips:
 * importing files as stored album pictures with counted uses, moving, removing and copying photos,
 * creating categories and drawing the album background. Helpers import numbered pictures, read a
 * category's titles back after loading its photos, and fetch a photo's first object on its first
 * layer, loading and releasing the layers around the read. Tests check photo fields, the usage
 * count of each stored file, which files exist in MainAlbum, and the progress, cancel and save
 * callbacks that the batch operations call between files.
 */
#include "AlbumFixture.h"
#include "editor/compose/AlbumBackground.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoCopy.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/PhotoMove.h"
#include "editor/core/PhotoRemoval.h"
#include "model/AlbumCheck.h"
#include "model/ValueText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class PhotoOperationsTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        trips = &addCategory("Trips");
    }

    // Imports photos named 0.bmp, 1.bmp, ... (their Title values).
    void importNumbered(clsCategory& category, int count) {
        // The red channel i * 30 stays within 0..255 for counts up to 9; the tests import at most
        // 7.
        for (int i = 0; i < count; ++i)
            ImportOnePhoto(album, category, sourcePicture(QString("%1.bmp").arg(i), QColor(i * 30, 90, 200)),
                           kThumbnailCellSize);
    }

    QStringList titles(clsCategory& category) {
        // Photos are loaded first because the category may have been released, as
        // MovePhotosInCategory leaves it; chopped(4) drops ".bmp" so titles read "0", "1" and so
        // on.
        category.LoadPhoto();
        QStringList out;
        for (const auto& photo : *category.colPhoto())
            out << photo->getDescValue("Title").chopped(4);
        return out;
    }

    std::shared_ptr<clsObjectInLayer> mainObject(clsPhoto& photo) {
        photo.LoadLayer();
        // Item is 1-based; the returned shared_ptr keeps the object alive after the layers are
        // released.
        auto object = photo.colLayer()->Item(1)->colObjectInLayer()->Item(1);
        photo.SaveAndReleaseLayer();
        return object;
    }

    clsCategory* trips = nullptr;
};

TEST_F(PhotoOperationsTest, FileLengthKeepsEveryDigit) {
    // A small picture padded out to 12000054 bytes; the padding is sparse and costs no disk.
    const QString path = sourcePicture("big.bmp", Qt::blue);
    QFile file(path);
    ASSERT_TRUE(file.resize(12000054));
    const ImportedPhoto imported = ImportOnePhoto(album, *trips, path, kThumbnailCellSize);
    // 12000054 bytes are shown as kilobytes of 1000 bytes with all three decimals: 12000.054.
    EXPECT_EQ(imported.photo->getDescValue("File Length (KB)"), "12000.054");
}

TEST_F(PhotoOperationsTest, ImportFillsTheStandardFieldsAndCountsItsFiles) {
    const QString source = sourcePicture("a.bmp", Qt::darkCyan, {400, 300});
    const ImportedPhoto imported = ImportOnePhoto(album, *trips, source, kThumbnailCellSize);
    ASSERT_TRUE(imported.photo) << imported.error.toStdString();
    clsPhoto& photo = *imported.photo;
    const QFileInfo info(source);
    const struct {
        const char* field;
        QString value;
    } fields[] = {
        {"PhotoID", info.absoluteFilePath()},
        {"Title", "a.bmp"},
        {"Description", ""},
        {"Width", "400"},
        {"Height", "300"},
        {"File Length (KB)", "360.054"}, // 54 header bytes and 400 x 300 x 3
        {"File Date", valuetext::formatDate(AlbumDate(info.lastModified().date(),
                                                      QTime(info.lastModified().time().hour(),
                                                            info.lastModified().time().minute(),
                                                            info.lastModified().time().second()),
                                                      Qt::UTC))},
    };
    for (const auto& f : fields)
        EXPECT_EQ(photo.getDescValue(f.field), f.value) << f.field;
    // Photo numbers start at 0; the second import below gets 1.
    EXPECT_EQ(photo.ID(), 0);
    EXPECT_EQ(trips->colPhoto()->Count(), 1);

    // The thumbnail is a stored file of its own with one counted use, as is the imported picture.
    EXPECT_EQ(QImage(mainAlbum(photo.ThumbnailPictureFileName())).size(), QSize(147, 114));
    EXPECT_EQ(usage(photo.ThumbnailPictureFileName()), 1);
    EXPECT_EQ(usage("a.bmp"), 1);

    const auto object = mainObject(photo);
    EXPECT_EQ(object->PictureFilename(), "a.bmp");
    // An imported picture gets this fixed mask colour, no approximation, full size, full alpha, no
    // angle and its origin at the top left.
    EXPECT_EQ(object->MaskColor(), 7735061);
    EXPECT_EQ(object->MaskApproximateColor(), 0);
    EXPECT_EQ(object->WidthPercent(), 1.0f);
    EXPECT_EQ(object->HeightPercent(), 1.0f);
    EXPECT_EQ(object->Alpha(), 1.0f);
    EXPECT_EQ(object->Angle(), 0);
    EXPECT_EQ(object->OriginStartPoint().X(), 0.0f);

    // The same file again is one stored file with two uses, and the next photo number.
    const ImportedPhoto second = ImportOnePhoto(album, *trips, source, kThumbnailCellSize);
    EXPECT_EQ(second.photo->ID(), 1);
    EXPECT_EQ(usage("a.bmp"), 2);
    // A repeat import stores no renamed copy; the usage count of a.bmp goes up instead.
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("a0.bmp")));
}

TEST_F(PhotoOperationsTest, FileThatIsNoPictureAddsNothing) {
    QImage bmp(32, 24, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    bmp.save(sources.filePath("whole.bmp"), "BMP");
    QFile whole(sources.filePath("whole.bmp"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bmpBytes = whole.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"notes.jpg", "just some words"},
        {"empty.jpg", ""},
        {"cut.bmp", bmpBytes.left(40)}, // a header that promises pixels that are not there
    };
    // The MainAlbum listing taken before the imports shows that a refused file leaves no stored
    // picture behind.
    const QStringList before = QDir(folder() + "MainAlbum").entryList(QDir::Files);
    for (const auto& f : files) {
        const QString path = sources.filePath(f.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        const ImportedPhoto imported = ImportOnePhoto(album, *trips, path, kThumbnailCellSize);
        EXPECT_FALSE(imported.photo) << f.name;
        EXPECT_TRUE(imported.error.contains("not a picture")) << imported.error.toStdString();
    }
    EXPECT_EQ(trips->colPhoto()->Count(), 0);
    EXPECT_EQ(QDir(folder() + "MainAlbum").entryList(QDir::Files), before) << "nothing was stored";

    // One good and one bad file: the summary counts one import out of two and names the skipped
    // file with its reason.
    const std::vector<ImportedPhoto> imported = ImportPhotos(
        album, *trips, {sources.filePath("whole.bmp"), sources.filePath("notes.jpg")}, kThumbnailCellSize);
    EXPECT_EQ(
        ImportSummaryText({sources.filePath("whole.bmp"), sources.filePath("notes.jpg")}, imported),
        QStringLiteral("Imported 1 of 2 file(s).\nSkipped:\nnotes.jpg: not a picture that can be read"));
}

TEST_F(PhotoOperationsTest, CancelledImportStopsBeforeTheNextFileAndKeepsWhatItAdded) {
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << sourcePicture(QString("c%1.bmp").arg(i), QColor(50 * i, 100, 150));
    CancelFlag cancel{false};
    std::vector<int> seen;
    const std::vector<ImportedPhoto> imported = ImportPhotos(
        album, *trips, paths, kThumbnailCellSize,
        [&](int value, int, const QString&) {
            seen.push_back(value);
            if (value == 2) cancel = true; // the user presses Cancel while the second file is done
        },
        &cancel);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(trips->colPhoto()->Count(), 2);
    // Item is 1-based, so Item(2) is the second import, c1.bmp.
    EXPECT_EQ(trips->colPhoto()->Item(2)->getDescValue("Title"), "c1.bmp");
    EXPECT_EQ(usage("c1.bmp"), 1);
    EXPECT_EQ(usage("c2.bmp"), 0) << "the third file was not tried";
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("c2.bmp")));
    // 4 paths minus 2 imports gives the 2 files reported as not tried.
    EXPECT_EQ(ImportSummaryText(paths, imported),
              "Imported 2 of 4 file(s).\nCancelled: 2 file(s) were not tried.");
}

TEST_F(PhotoOperationsTest, TheAlbumIsSavedWithEveryCountedBatchAndAFailedSaveStopsTheImport) {
    QStringList paths;
    for (int i = 0; i < 3; ++i)
        paths << sourcePicture(QString("s%1.bmp").arg(i), QColor(60 * i, 90, 30));
    std::vector<int> photosAtSave;
    // The last argument saves the album after each counted batch and returns whether the save
    // worked; the test fixes no batch size, only that the last save sees all 3 photos.
    const std::vector<ImportedPhoto> imported =
        ImportPhotos(album, *trips, paths, kThumbnailCellSize, {}, nullptr, [&] {
            // Each save sees the batch counted already.
            const int photos = trips->colPhoto()->Count();
            EXPECT_EQ(usage(QString("s%1.bmp").arg(photos - 1)), 1);
            photosAtSave.push_back(photos);
            return true;
        });
    ASSERT_EQ(imported.size(), 3u);
    ASSERT_FALSE(photosAtSave.empty());
    EXPECT_EQ(photosAtSave.back(), 3);

    // A save that fails ends the import with its batch: no file after it is tried.
    QStringList more;
    for (int i = 0; i < 3; ++i)
        more << sourcePicture(QString("f%1.bmp").arg(i), QColor(90, 60 * i, 30));
    int saves = 0;
    const std::vector<ImportedPhoto> stopped =
        ImportPhotos(album, *trips, more, kThumbnailCellSize, {}, nullptr, [&] { return ++saves > 1; });
    EXPECT_EQ(saves, 1);
    ASSERT_GE(stopped.size(), 1u);
    EXPECT_EQ(trips->colPhoto()->Count(), 3 + int(stopped.size()));
    EXPECT_EQ(ImportSummaryText(more, stopped).contains("Cancelled"), stopped.size() < 3u);
}

TEST_F(PhotoOperationsTest, BatchWhoseCountsCannotBeWrittenIsTakenBackAndItsFilesLeftForTheCheck) {
    importNumbered(*trips, 1);
    // picture.ini holds the usage counts; its bytes are kept so they can be written back after the
    // failure.
    const QString usageFile = mainAlbum("picture.ini");
    QFile file(usageFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray counts = file.readAll();
    file.close();
    // A folder in its place: the counts can be neither read nor replaced.
    ASSERT_TRUE(QFile::remove(usageFile));
    ASSERT_TRUE(QDir().mkdir(usageFile));
    const QStringList paths{sourcePicture("b0.bmp", Qt::green), sourcePicture("b1.bmp", Qt::blue)};
    // Both files fail with an error naming picture.ini and no photo is added, so the category
    // still holds only photo 0.
    const std::vector<ImportedPhoto> imported = ImportPhotos(album, *trips, paths, kThumbnailCellSize);
    ASSERT_EQ(imported.size(), 2u);
    for (const ImportedPhoto& photo : imported) {
        EXPECT_FALSE(photo.photo);
        EXPECT_TRUE(photo.error.contains("picture.ini")) << photo.error.toStdString();
    }
    EXPECT_EQ(trips->colPhoto()->Count(), 1);
    EXPECT_EQ(titles(*trips), QStringList{"0"});

    ASSERT_TRUE(QDir().rmdir(usageFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(counts);
    file.close();
    // With the counts restored, the album check lists b0.bmp and b1.bmp as stored but
    // unreferenced: they reached MainAlbum before the counts failed and were not deleted.
    const QStringList unused = albumcheck::CheckAlbumFolder(album).unreferencedMain;
    EXPECT_TRUE(unused.contains("b0.bmp") && unused.contains("b1.bmp")) << unused.join(' ').toStdString();
}

TEST_F(PhotoOperationsTest, FileNamesCannotOpenTagsOfTheAlbumText) {
    const ImportedPhoto imported =
        ImportOnePhoto(album, *trips, sourcePicture("a<PV>b.bmp", Qt::red), kThumbnailCellSize);
    // A space is put after '<' in the title, so a<PV>b.bmp becomes a< PV>b.bmp, while the stored
    // file name swaps the angle brackets for underscores.
    EXPECT_EQ(imported.photo->getDescValue("Title"), "a< PV>b.bmp");
    EXPECT_EQ(mainObject(*imported.photo)->PictureFilename(), "a_PV_b.bmp");
    EXPECT_TRUE(QFileInfo::exists(mainAlbum("a_PV_b.bmp")));
}

TEST_F(PhotoOperationsTest, BlankPhotoHasEmptyFieldsAndAnEmptyMainLayer) {
    importNumbered(*trips, 1);
    const auto blank = ImportBlankPhoto(album, *trips);
    // After one imported photo numbered 0, the blank photo gets number 1.
    EXPECT_EQ(blank->ID(), 1);
    EXPECT_EQ(blank->getDescValue("Title"), "");
    blank->LoadLayer();
    ASSERT_EQ(blank->colLayer()->Count(), 1);
    EXPECT_EQ(blank->colLayer()->Item(1)->layerName(), "MAIN");
    EXPECT_EQ(blank->colLayer()->Item(1)->colObjectInLayer()->Count(), 0);
}

TEST_F(PhotoOperationsTest, MovedPhotosStandBeforeTheDropTargetInDragOrder) {
    // before is a 1-based position in the category; numbers are 0-based rows, moved in the order
    // given, with repeats and rows past the end dropped. In the first case rows 0 and 1 go before
    // position 5, the photo titled 4.
    const struct {
        int before;
        QList<int> numbers;
        QStringList order;
    } cases[] = {
        {5, {0, 1}, {"2", "3", "0", "1", "4", "5"}}, // rows 0 and 1 dropped on row 4
        {1, {5, 3}, {"5", "3", "0", "1", "2", "4"}},
        {2, {0, 0, 4, 9}, {"0", "4", "1", "2", "3", "5"}}, // repeats and strangers skipped
    };
    for (const auto& c : cases) {
        // Each case gets its own new category, the last one, so album.CountCategory() is its
        // position.
        clsCategory& category = addCategory(QString("Case %1").arg(album.CountCategory()));
        importNumbered(category, 6);
        // Released before the move so the test can check that the move releases it again.
        category.SaveAndReleasePhoto();
        ASSERT_TRUE(MovePhotosInCategory(album, album.CountCategory(), c.before, c.numbers));
        EXPECT_FALSE(category.isPhotoLoaded()) << "released again, as it was";
        EXPECT_EQ(titles(category), c.order) << c.before;
    }
    // Category 2 holds 6 photos, so position 7 is refused; a missing category or an empty list is
    // refused too.
    EXPECT_FALSE(MovePhotosInCategory(album, 2, 7, {0})) << "no photo at 7";
    EXPECT_FALSE(MovePhotosInCategory(album, 9, 1, {0})) << "no category 9";
    EXPECT_FALSE(MovePhotosInCategory(album, 2, 1, {}));
}

TEST_F(PhotoOperationsTest, RemovingSelectedRowsGoesFromTheHighestDown) {
    importNumbered(*trips, 7);
    // Rows 2, 5 and 3 are 0-based and removed from the highest down so the lower rows keep their
    // places; row 42 does not exist and is skipped, so 3 is returned.
    EXPECT_EQ(RemovePhotos(album, *trips, {2, 5, 3, 42}), 3);
    EXPECT_EQ(titles(*trips), (QStringList{"0", "1", "4", "6"}));
    for (const char* gone : {"2.bmp", "3.bmp", "5.bmp"}) {
        EXPECT_FALSE(QFileInfo::exists(mainAlbum(gone))) << gone;
        EXPECT_EQ(usage(gone), 0);
    }
    EXPECT_EQ(usage("4.bmp"), 1);
}

TEST_F(PhotoOperationsTest, RemovePhotoReleasesItsFilesAndDeletesItsResultPicture) {
    importNumbered(*trips, 1);
    clsPhoto& photo = *trips->colPhoto()->Item(1);
    photo.LoadLayer();
    auto& layer = addLayer(photo, "Decor");
    auto sticker = layer.colObjectInLayer()->AddNewPictureObject(
        storePicture("star.bmp", Qt::yellow), 0.2f, 0.2f, 0.5f, 30, 0, 0, false, false, at(0.1f, 0.1f));
    sticker->setAlphaBorderFile(storePicture("soft.bmp", Qt::gray));
    photo.SaveAndReleaseLayer();
    const QString thumbnail = photo.ThumbnailPictureFileName();
    // An empty result picture file is enough to check that RemovePhoto deletes it.
    QFile result(resultPicture(photo.ResultPictureFileName()));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.close();

    // The position is 1-based here, unlike the rows of RemovePhotos.
    RemovePhoto(album, *trips, 1);
    EXPECT_EQ(trips->colPhoto()->Count(), 0);
    for (const QString& name : {QString("0.bmp"), QString("star.bmp"), QString("soft.bmp"), thumbnail})
        EXPECT_FALSE(QFileInfo::exists(mainAlbum(name))) << name.toStdString();
    EXPECT_FALSE(result.exists());
}

TEST_F(PhotoOperationsTest, RemovingAllPhotosReportsProgressLastToFirst) {
    importNumbered(*trips, 4);
    QStringList texts;
    RemoveAllPhotosOfCategory(album, *trips, [&](int, int, const QString& text) { texts << text; });
    EXPECT_EQ(trips->colPhoto()->Count(), 0);
    // 4 photos give a step of 25% for each photo removed.
    EXPECT_EQ(texts, (QStringList{"Remove Photos ... (25%)", "Remove Photos ... (50%)",
                                  "Remove Photos ... (75%)", "Remove Photos ... (100%)"}));
}

TEST_F(PhotoOperationsTest, CancelledRemovalOfAllPhotosKeepsTheOnesNotReached) {
    importNumbered(*trips, 4);
    CancelFlag cancel{false};
    const bool emptied = RemoveAllPhotosOfCategory(
        album, *trips, [&](int value, int, const QString&) { cancel = value == 1; }, &cancel);
    EXPECT_FALSE(emptied);
    ASSERT_EQ(trips->colPhoto()->Count(), 3) << "the last photo went first";
    EXPECT_EQ(usage("3.bmp"), 0);
    EXPECT_EQ(usage("2.bmp"), 1);
    EXPECT_EQ(usage("0.bmp"), 1);
}

TEST_F(PhotoOperationsTest, CopiesShareTheStoredFilesWithCountedUses) {
    importNumbered(*trips, 2);
    clsCategory& other = addCategory("Other");
    const QString thumbnail = trips->colPhoto()->Item(2)->ThumbnailPictureFileName();
    // Copies row 1 of category 1 into category 2; row 7 does not exist, so 1 photo is copied. The
    // copy shares the stored picture and thumbnail, whose counts rise to 2.
    EXPECT_EQ(CopyPhotosToCategory(album, 1, 2, {1, 7}), 1);
    ASSERT_EQ(other.colPhoto()->Count(), 1);
    EXPECT_EQ(titles(other), QStringList{"1"});
    EXPECT_EQ(usage("1.bmp"), 2);
    EXPECT_EQ(usage(thumbnail), 2);
    EXPECT_EQ(usage("0.bmp"), 1);

    trips->LoadPhoto();
    // Item 2 of Trips is the source of the copy; removing it lowers the counts to 1 and leaves the
    // files for the copy.
    RemovePhoto(album, *trips, 2);
    EXPECT_EQ(usage("1.bmp"), 1);
    EXPECT_TRUE(QFileInfo::exists(mainAlbum("1.bmp"))) << "the copy still uses it";
    EXPECT_TRUE(QFileInfo::exists(mainAlbum(thumbnail)));

    // Refused pairs: a category onto itself, category 0, a category that does not exist and a
    // negative one.
    const struct { int source, target; } refused[] = {{1, 1}, {0, 2}, {1, 3}, {-1, 1}};
    for (const auto& r : refused)
        EXPECT_EQ(CopyPhotosToCategory(album, r.source, r.target, {0}), 0);
}

} // namespace

namespace {

TEST_F(PhotoOperationsTest, CreatedCategoryIsProtectedAndLaidOutLikeTheEditorDoes) {
    // Leading and trailing spaces are trimmed and '<' gets a space after it, as in titles; the new
    // category lands at position 2, after Trips.
    const int position = CreateCategory(album, "  a<b  ");
    ASSERT_EQ(position, 2);
    clsCategory& category = *album.colCategory()->Item(position);
    EXPECT_EQ(category.CategoryName(), "a< b");
    EXPECT_FLOAT_EQ(category.DisplayArea_XPercent(), 0.02f);
    EXPECT_FLOAT_EQ(category.DisplayArea_WPercent(), 0.96f);
    EXPECT_FLOAT_EQ(category.Frame_WPercent(), 1.0f);
    EXPECT_FLOAT_EQ(category.Frame_HPercent(), 1.0f);
    // A name of only spaces is refused with 0 and adds no category.
    EXPECT_EQ(CreateCategory(album, "   "), 0);
    EXPECT_EQ(album.CountCategory(), 2);
}

TEST_F(PhotoOperationsTest, AlbumBackgroundIsDrawnAtTheDesignSizeAndScaled) {
    album.setBackPicturePhotoName(storePicture("tile.bmp", Qt::yellow, {10, 10}));
    // Center draws the 10 x 10 tile once in the middle at full alpha, so the back colour shows
    // everywhere else.
    album.setBackPictureDrawStyle("Center");
    album.setBackpictureAlpha(1);
    const QImage design = GetAlbumBackgroundPicture(album, 1024, 768);
    ASSERT_EQ(design.size(), QSize(1024, 768));
    EXPECT_TRUE(near(design.pixel(512, 384), Qt::yellow)) << "the small picture is centred";
    EXPECT_TRUE(near(design.pixel(0, 0), Qt::blue)) << "the colour shows around it";
    // A smaller requested size gives a picture of exactly that size.
    EXPECT_EQ(GetAlbumBackgroundPicture(album, 512, 384).size(), QSize(512, 384));
    QImage outside(8, 8, QImage::Format_RGB32);
    outside.fill(Qt::red);
    ASSERT_TRUE(outside.save(folder() + "outside.bmp", "BMP")); // what MainAlbum/../outside.bmp names
    // The name climbs out of MainAlbum, so the picture is not read and only the back colour shows.
    album.setBackPicturePhotoName("../outside.bmp");
    EXPECT_TRUE(near(GetAlbumBackgroundPicture(album, 64, 48).pixel(32, 24), Qt::blue))
        << "a name that is no bare file name is not read";
}

} // namespace
