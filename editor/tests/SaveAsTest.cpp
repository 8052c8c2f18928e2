/*
 * Tests SaveAlbumIn, which moves an album to another folder. A successful move leaves folder() at
 * the target with the same MainAlbum and ResultPicture files, the usage record and a readable
 * album file. A refused move leaves folder() unchanged and returns an error text.
 */
#include "editor/core/SaveAs.h"

#include "AlbumFixture.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/PhotoImport.h"
#include "model/AlbumFile.h"

#include <QDir>
#include <QFile>

namespace {

class SaveAsTest : public AlbumFixture {};

TEST_F(SaveAsTest, TheAlbumMovesWithEveryFileOfItsFolders) {
    clsCategory& trips = addCategory("Trips");
    ImportOnePhoto(album, trips, sourcePicture("a.bmp", Qt::red), kThumbnailCellSize);
    trips.SaveAndReleasePhoto();
    const QString old = folder();
    const QString target = dir.filePath("elsewhere");
    QString error;
    ASSERT_TRUE(SaveAlbumIn(album, target, &error)) << error.toStdString();
    // After the move, folder() names the target with a trailing slash.
    EXPECT_EQ(folder(), target + "/");
    for (const char* sub : {"MainAlbum", "ResultPicture"})
        EXPECT_EQ(QDir(target + "/" + sub).entryList(QDir::Files), QDir(old + sub).entryList(QDir::Files))
            << sub;
    EXPECT_EQ(usage("a.bmp"), 1) << "the usage file came along";
    clsAlbum saved;
    albumfile::openAlbumFile(saved, target + "/album.vq2");
    EXPECT_EQ(saved.getAllCategoryNameByIndex(), QStringList{"Trips"});
}

TEST_F(SaveAsTest, AFolderWithOtherFilesOrOneThatCannotBeMadeIsRefused) {
    const QString busy = dir.filePath("busy");
    QDir().mkpath(busy);
    // One empty file is enough to make the target count as not empty.
    QFile(busy + "/letter.txt").open(QIODevice::WriteOnly);
    const QString old = folder();
    QString error;
    EXPECT_FALSE(SaveAlbumIn(album, busy, &error));
    EXPECT_TRUE(error.contains("not empty")) << error.toStdString();
    EXPECT_EQ(folder(), old);

    // A folder that cannot be made (a file is in the way) stops it before anything is copied.
    QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
    // A path through a plain file cannot be made into a folder.
    EXPECT_FALSE(SaveAlbumIn(album, dir.filePath("plain/album"), &error));
    EXPECT_TRUE(error.contains("Cannot make the folder")) << error.toStdString();
    EXPECT_EQ(folder(), old);
}

} // namespace
