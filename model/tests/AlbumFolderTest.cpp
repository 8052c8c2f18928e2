/*
 * These tests cover the album folder store. MakeAlbumFolders creates MainAlbum and ResultPicture
 * under an album folder. AddFileToAlbum copies a picture into MainAlbum, or reuses a copy it
 * recognises as the same file, and raises the file's count in picture.ini. ReleaseAlbumFile lowers
 * that count and deletes the file once the count reaches zero. The tests expect names to match
 * without regard to case and expect no name that is not bare to reach outside the store. The last
 * two tests save and reopen an album file through albumfile, including a save that fails partway.
 */
#include "model/AlbumFolder.h"

#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/colCategory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace albumfolder;

namespace {

class AlbumFolderTest : public ::testing::Test {
protected:
    // Each test gets a fresh album folder path ending in a slash, so paths are built by plain
    // concatenation. A separate src folder holds the pictures to import.
    void SetUp() override {
        album = root.path() + "/album/";
        MakeAlbumFolders(album);
        QDir().mkpath(root.path() + "/src");
    }
    // The open is unchecked, so a caller using a subfolder must create it first, as the numbering
    // test does for src/other.
    QString source(const QString& name, const QByteArray& bytes) {
        const QString path = root.path() + "/src/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString main(const QString& name) const { return album + "MainAlbum/" + name; }
    // This returns empty text while picture.ini does not exist yet.
    QString usageText() const {
        QFile f(main("picture.ini"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir root;
    QString album;
};

// The open is unchecked, so a missing file reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST_F(AlbumFolderTest, MakeFoldersTwiceIsFine) {
    MakeAlbumFolders(album);
    EXPECT_TRUE(QFileInfo(album + "MainAlbum").isDir());
    EXPECT_TRUE(QFileInfo(album + "ResultPicture").isDir());
}

// Two adds of one source store a single copy with count 2. Releasing under an upper-case name
// still lowers the count to 1. The second release deletes the file and removes its line from
// picture.ini.
TEST_F(AlbumFolderTest, SameFileIsCountedAndReleasedUntilDeleted) {
    const QString sea = source("sea.jpg", "picture");
    EXPECT_EQ(AddFileToAlbum(sea, album), QStringLiteral("sea.jpg"));
    EXPECT_EQ(AddFileToAlbum(sea, album), QStringLiteral("sea.jpg"));
    // The count of 2 means the one stored copy plus picture.ini.
    EXPECT_EQ(QDir(album + "MainAlbum").entryList(QDir::Files).size(), 2); // sea.jpg, picture.ini
    EXPECT_EQ(UsageCount("sea.jpg", album), 2);
    ReleaseAlbumFile("SEA.JPG", album);
    EXPECT_TRUE(QFileInfo::exists(main("sea.jpg")));
    EXPECT_EQ(UsageCount("sea.jpg", album), 1);
    ReleaseAlbumFile("sea.jpg", album);
    EXPECT_FALSE(QFileInfo::exists(main("sea.jpg")));
    EXPECT_FALSE(usageText().contains("sea.jpg", Qt::CaseInsensitive));
}

TEST_F(AlbumFolderTest, AnOldPhotoImportedTwiceIsStoredOnce) {
    const QString sea = source("sea.jpg", "picture");
    // A photo taken long ago: its copy must keep that time to be known again.
    const QDateTime taken(QDate(2019, 7, 14), QTime(9, 30, 5), Qt::UTC);
    {
        QFile f(sea);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(AddFileToAlbum(sea, album), QStringLiteral("sea.jpg"));
    EXPECT_EQ(QFileInfo(main("sea.jpg")).lastModified().toUTC(), taken);
    EXPECT_EQ(AddFileToAlbum(sea, album), QStringLiteral("sea.jpg"));
    // The second import adds no numbered copy: the store still holds only picture.ini and sea.jpg,
    // and the count reaches 2.
    EXPECT_EQ(QDir(album + "MainAlbum").entryList(QDir::Files),
              (QStringList{QStringLiteral("picture.ini"), QStringLiteral("sea.jpg")}));
    EXPECT_EQ(UsageCount("sea.jpg", album), 2);
}

// sea.jpg and its uncounted copy sea0.jpg are both taken. A file with different content named
// sea.jpg therefore skips both names and becomes sea1.jpg with its own count of 1, leaving
// sea.jpg's count at 1.
TEST_F(AlbumFolderTest, DifferentFileOfTheSameNameGetsTheNextFreeNumber) {
    AddFileToAlbum(source("sea.jpg", "one"), album);
    QFile::copy(main("sea.jpg"), main("sea0.jpg"));
    QDir().mkpath(root.path() + "/src/other");
    const QString other = source("other/sea.jpg", "a longer picture");
    EXPECT_EQ(AddFileToAlbum(other, album), QStringLiteral("sea1.jpg"));
    EXPECT_EQ(readAll(main("sea1.jpg")), QByteArray("a longer picture"));
    EXPECT_EQ(UsageCount("sea1.jpg", album), 1);
    EXPECT_EQ(UsageCount("sea.jpg", album), 1);
}

// A path already inside MainAlbum is counted under its own name without a second copy. Its count
// is found through a lower-case name.
TEST_F(AlbumFolderTest, AFileAlreadyInTheStoreIsOnlyCounted) {
    QFile thumb(main("T1.JPG"));
    thumb.open(QIODevice::WriteOnly);
    thumb.write("thumb");
    thumb.close();
    EXPECT_EQ(AddFileToAlbum(main("T1.JPG"), album), QStringLiteral("T1.JPG"));
    EXPECT_EQ(UsageCount("t1.jpg", album), 1);
    EXPECT_EQ(QDir(album + "MainAlbum").entryList(QDir::Files).size(), 2);
}

// Releasing sea.jpg must not touch xsea.jpg, whose name ends with the same text. Removing a line
// leaves no empty line between the others. A second release of a name with no line changes
// nothing.
TEST_F(AlbumFolderTest, ReleasingOnlyTouchesItsOwnLine) {
    const QString sea = source("sea.jpg", "x");
    AddFileToAlbum(sea, album);
    AddFileToAlbum(source("xsea.jpg", "y"), album);
    AddFileToAlbum(source("xsea.jpg", "y"), album);
    ReleaseAlbumFile("sea.jpg", album);
    EXPECT_EQ(UsageCount("xsea.jpg", album), 2);
    EXPECT_FALSE(usageText().contains("\r\n\r\n"));
    ReleaseAlbumFile("sea.jpg", album); // already gone: nothing changes
    EXPECT_EQ(UsageCount("sea.jpg", album), 0);
}

// Each of these names contains a slash or backslash, is a dot entry, or is empty. Release must
// ignore all of them, so both keep.jpg files remain and picture.ini is unchanged. albumFilePath
// likewise returns empty for such names but builds the plain store path for a bare name.
TEST_F(AlbumFolderTest, NamesThatAreNotBareNeverReachOutsideTheStore) {
    QFile outside(album + "keep.jpg");
    outside.open(QIODevice::WriteOnly);
    outside.close();
    QDir().mkpath(album + "MainAlbum/sub");
    QFile inner(main("sub/keep.jpg"));
    inner.open(QIODevice::WriteOnly);
    inner.close();
    const QString before = usageText();
    for (const char* name : {"../keep.jpg", "sub/keep.jpg", "..", ".", "", "..\\keep.jpg"})
        ReleaseAlbumFile(QString::fromLatin1(name), album);
    EXPECT_TRUE(QFileInfo::exists(album + "keep.jpg"));
    EXPECT_TRUE(QFileInfo::exists(main("sub/keep.jpg")));
    EXPECT_EQ(usageText(), before);

    EXPECT_TRUE(albumFilePath(album, kMainAlbum, "../keep.jpg").isEmpty());
    EXPECT_TRUE(albumFilePath(album, kMainAlbum, "..").isEmpty());
    EXPECT_EQ(albumFilePath(album, kMainAlbum, "F.BMP"), album + "MainAlbum/F.BMP");
}

// The album is saved with one category whose frame is named f.bmp, then reopened under an
// upper-case file name. The reopened album takes the file's folder as its save path, so the frame
// name resolves to the F.bmp created in MainAlbum. Opening a missing file throws and leaves the
// album loaded before it unchanged.
TEST_F(AlbumFolderTest, AlbumFileOpensWithItsFolderAsSavePath) {
    clsAlbum a;
    a.setAlbumName(QStringLiteral("Rome"));
    QString name = QStringLiteral("Forum");
    a.CreateNewCategoryAndReturnKey(name);
    a.colCategory()->Item(1)->setFramePictureName(QStringLiteral("f.bmp"));
    albumfile::saveAlbumFile(a, album + "album.vq2");
    // The saved text ends with the closing ACT tag followed by CRLF.
    EXPECT_TRUE(readAll(album + "album.vq2").endsWith("</ACT>\r\n"));

    QFile frame(main("F.bmp"));
    frame.open(QIODevice::WriteOnly);
    frame.close();
    clsAlbum b;
    albumfile::openAlbumFile(b, album + "ALBUM.VQ2");
    EXPECT_EQ(b.SavePath(), album);
    EXPECT_EQ(b.ObjectString(), a.ObjectString());
    const QString framePath =
        albumFilePath(b.SavePath(), kMainAlbum, b.colCategory()->Item(1)->FramePictureName());
    EXPECT_TRUE(QFileInfo::exists(framePath));

    EXPECT_THROW(albumfile::openAlbumFile(b, album + "missing.vq2"), QuoralisError);
    EXPECT_EQ(b.AlbumName(), QStringLiteral("Rome"));
}

// A save that cannot finish must throw error 75 and leave the old album file byte for byte. The
// folder must hold nothing but that file afterwards, so no temporary file may remain.
TEST_F(AlbumFolderTest, AFailedSaveLeavesTheOldAlbumFileWhole) {
    clsAlbum a;
    a.setAlbumName(QStringLiteral("small"));
    const QString path = album + "album.vq2";
    albumfile::saveAlbumFile(a, path);
    const QByteArray before = readAll(path);

    // 200000 characters make the new text far larger than the 4096-byte limit set below.
    a.setAlbumName(QString(200000, u'x'));
    // A file size limit stands in for a full disk; it holds for root as well.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it
    // turns the overrun into a failed write that the save must report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        albumfile::saveAlbumFile(a, path);
    } catch (const QuoralisError& e) {
        failed = e.number() == 75;
    }
    // The limit and the handler are restored before any expectation, so later tests run with the
    // old limits.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(album).entryList(QDir::Files), QStringList{"album.vq2"});
}
