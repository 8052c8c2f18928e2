// The album folder against the album, and the album's files never reached through links.
#include "model/AlbumCheck.h"

#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/tests/ErrorOf.h"
#include "util/tests/FileBytes.h"
#include "util/tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace albumfolder;

namespace {

// The golden album text in the test data folder; the fixture copies its bytes into the album
// folder for each test.
const QString kGolden = QStringLiteral(MODEL_TEST_DATA "/golden.vq2");

// The golden album in a folder holding every file it names but sea4.jpg, each counted once,
// plus an orphan picture (counted) and an orphan result picture.
class AlbumCheckTest : public ::testing::Test {
protected:
    // Each listed MainAlbum file is written with its own name as its content and counted once in
    // picture.ini. A count the check reports as wrong therefore comes from how often the golden
    // album itself uses the file.
    void SetUp() override {
        folder = dir.path() + "/album/";
        MakeAlbumFolders(folder);
        writeAll(folder + kAlbumFile, readAll(kGolden));
        QByteArray usage = "[TotalUsedNum]\r\n";
        // orphan.jpg is written and counted although the album never names it, so the check should
        // list it as the only unreferenced MainAlbum file.
        for (const char* name : {"bg.jpg", "frame.bmp", "theme.mp3", "waltz.mid", "border.bmp", "sea1.jpg",
                                 "sea2.jpg", "sea3.jpg", "130509112345.JPG", "130509122345.JPG",
                                 "130509132345.JPG", "130509142345.JPG", "orphan.jpg"}) {
            writeAll(folder + "MainAlbum/" + name, name);
            usage += QByteArray(name) + "=1\r\n";
        }
        writeAll(folder + "MainAlbum/picture.ini", usage);
        // stale.JPG is the one ResultPicture file the tests expect to be unreferenced.
        // Backgroundpicture.jpg must survive a repair.
        for (const char* name : {"0915061512.JPG", "130509116789.JPG", "Backgroundpicture.jpg", "stale.JPG"})
            writeAll(folder + "ResultPicture/" + name, name);
        // CheckAlbumFolder and RepairAlbumFolder are given only the album, so the folder they
        // inspect is the one this open attaches to it.
        albumfile::openAlbumFile(album, folder + kAlbumFile);
    }

    QTemporaryDir dir;
    QString folder;
    clsAlbum album;
};

} // namespace

// The golden album uses border.bmp four times, while the fixture counted it once. That gives the
// single count mismatch. sea4.jpg was never written, so it is the single missing file, and no file
// is unreadable.
TEST_F(AlbumCheckTest, FindsOrphansWrongCountsAndMissingFiles) {
    const auto report = albumcheck::CheckAlbumFolder(album);
    EXPECT_EQ(report.unreferencedMain, QStringList{"orphan.jpg"});
    EXPECT_EQ(report.unreferencedResult, QStringList{"stale.JPG"});
    ASSERT_EQ(report.counts.size(), 1u);
    EXPECT_EQ(report.counts[0].name, QStringLiteral("border.bmp"));
    EXPECT_EQ(report.counts[0].counted, 1);
    EXPECT_EQ(report.counts[0].used, 4);
    ASSERT_EQ(report.missing.size(), 1);
    EXPECT_TRUE(report.missing[0].contains("sea4.jpg")) << report.missing[0].toStdString();
    EXPECT_TRUE(report.unreadable.isEmpty());
}

// Repair is expected to report exactly three actions: removing the two orphans and rewriting
// border.bmp's count to 4. The missing sea4.jpg is still reported afterwards, and the album file
// keeps its bytes.
TEST_F(AlbumCheckTest, RepairFixesCountsAndRemovesOrphansOnly) {
    const QByteArray albumBefore = readAll(folder + kAlbumFile);
    const QStringList done = albumcheck::RepairAlbumFolder(album, albumcheck::CheckAlbumFolder(album));
    EXPECT_EQ(done.size(), 3) << done.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(folder + "MainAlbum/orphan.jpg"));
    EXPECT_FALSE(QFile::exists(folder + "ResultPicture/stale.JPG"));
    EXPECT_TRUE(QFile::exists(folder + "ResultPicture/Backgroundpicture.jpg"));
    EXPECT_EQ(UsageCount("border.bmp", folder), 4);
    // The removed orphan's count reads 0, and an untouched file keeps its count of 1.
    EXPECT_EQ(UsageCount("orphan.jpg", folder), 0);
    EXPECT_EQ(UsageCount("sea1.jpg", folder), 1);

    const auto after = albumcheck::CheckAlbumFolder(album);
    EXPECT_TRUE(after.unreferencedMain.isEmpty() && after.unreferencedResult.isEmpty() &&
                after.counts.empty());
    EXPECT_EQ(after.missing.size(), 1);
    EXPECT_EQ(readAll(folder + kAlbumFile), albumBefore);
}

// MainAlbum is replaced by a link to an outside folder that holds a same-named picture and usage
// file. Every entry point must refuse to go through the link. Path lookup gives an empty path,
// release and add change nothing, and the check finds no orphans. Repair throws error 75, and both
// outside files keep their bytes.
TEST_F(AlbumCheckTest, SubfoldersThatAreLinksAreNeverUsed) {
    QTemporaryDir outside;
    writeAll(outside.filePath("sea1.jpg"), "the user's own picture");
    writeAll(outside.filePath("picture.ini"), "[TotalUsedNum]\r\nsea1.jpg=1\r\n");
    QDir(folder + "MainAlbum").removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), folder + "MainAlbum"));

    EXPECT_TRUE(albumFilePath(folder, kMainAlbum, "sea1.jpg").isEmpty());
    ReleaseAlbumFile("sea1.jpg", folder);
    QString error;
    QString name;
    EXPECT_FALSE(TryAddFileToAlbum(outside.filePath("sea1.jpg"), folder, name, &error));
    const auto report = albumcheck::CheckAlbumFolder(album);
    EXPECT_TRUE(report.unreferencedMain.isEmpty());
    EXPECT_EQ(errorOf([&] { albumcheck::RepairAlbumFolder(album, report); }).number(), 75);
    EXPECT_EQ(readAll(outside.filePath("sea1.jpg")), "the user's own picture");
    EXPECT_EQ(readAll(outside.filePath("picture.ini")), "[TotalUsedNum]\r\nsea1.jpg=1\r\n");
}

// Only the linked file is refused by the path lookup; its plain neighbour in ResultPicture still
// resolves.
TEST_F(AlbumCheckTest, FilesThatAreLinksAreNeitherReadNorWrittenThrough) {
    QTemporaryDir outside;
    writeAll(outside.filePath("secret"), "outside");
    QFile::remove(folder + "ResultPicture/0915061512.JPG");
    ASSERT_TRUE(QFile::link(outside.filePath("secret"), folder + "ResultPicture/0915061512.JPG"));
    EXPECT_TRUE(albumFilePath(folder, kResultPicture, "0915061512.JPG").isEmpty());
    EXPECT_FALSE(albumFilePath(folder, kResultPicture, "130509116789.JPG").isEmpty());
}

TEST_F(AlbumCheckTest, AFailedUsageWriteKeepsTheCopyOutOfTheAlbum) {
    SmallDisk disk(128);
    SKIP_UNLESS_MOUNTED(disk);
    const QString small = disk.path("a/");
    MakeAlbumFolders(small);
    writeAll(small + "MainAlbum/picture.ini", "[TotalUsedNum]\r\nsea.jpg=2\r\n");
    writeAll(small + "MainAlbum/sea.jpg", "sea");
    writeAll(dir.path() + "/big.jpg", QByteArray(400000, 'p'));
    disk.fillSpace();
    QString error, name;
    // A failed add leaves no partial copy and no raised count behind, and its error carries the
    // system's no-space text.
    EXPECT_FALSE(TryAddFileToAlbum(dir.path() + "/big.jpg", small, name, &error));
    EXPECT_TRUE(error.contains("No space left")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(small + "MainAlbum/big.jpg"));
    EXPECT_EQ(readAll(small + "MainAlbum/picture.ini"), "[TotalUsedNum]\r\nsea.jpg=2\r\n");
    // A release whose count cannot be written keeps the file.
    EXPECT_FALSE(TryReleaseAlbumFile("sea.jpg", small, &error));
    // The release fails, so the file stays and its count remains 2 instead of dropping to 1.
    EXPECT_TRUE(QFile::exists(small + "MainAlbum/sea.jpg"));
    EXPECT_EQ(UsageCount("sea.jpg", small), 2);
}
