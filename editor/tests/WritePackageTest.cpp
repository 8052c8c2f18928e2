/*
 * Tests WritePackage, which joins a launcher, program files, an index and the album's pictures
 * into one package file. It also tests PackageTargetName. The fixture fills a temporary programs
 * folder with files of known lengths and fill bytes, and twoPhotoAlbum adds thumbnails and result
 * pictures whose lengths are known. Tests read the package back and locate each part through
 * readPackageHead, then compare those parts byte for byte with their sources.
 */
#include "editor/export/WritePackage.h"

#include "AlbumFixture.h"
#include "PackageBuilder.h"
#include "model/AlbumFile.h"
#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace pp = playpackage;

namespace {

// Opens the package, reads its head and expects success. The descriptor is closed whatever the
// result.
pp::PackageHead headOf(const QString& path) {
    pp::PackageHead head;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    EXPECT_EQ(pp::readPackageHead(fd, head), pp::HeadResult::Ok);
    ::close(fd);
    return head;
}

class WritePackageTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        // Stand-ins for the programs; only their bytes matter to the package.
        ASSERT_TRUE(writeWholeFile(programs.filePath("bootwrap"), QByteArray(3000, 'L')));
        // Each program place gets 100 + place bytes of the letter 'a' + place, so every part
        // differs in length and content. The index is skipped because WritePackage builds it. The
        // profile is skipped because it is written below under its own name.
        for (std::size_t place = 0; place < pp::kProgramFileCount; ++place) {
            if (place == pp::PackageIndex || place == pp::PlayerProfile) continue;
            ASSERT_TRUE(writeWholeFile(programs.filePath(pp::kProgramFileNames[place]),
                                       QByteArray(int(100 + place), char('a' + place))));
        }
        // The player profile is read from this name, not from its name in kProgramFileNames.
        ASSERT_TRUE(writeWholeFile(programs.filePath("PlayerProfile.ini"), "[frmMain]\r\n"));
    }

    QString albumFile() const { return folder() + "album.vq2"; }

    // One category of two photos with thumbnails and result pictures of distinct lengths.
    void twoPhotoAlbum() {
        clsCategory& category = addCategory("Trip");
        for (int i = 0; i < 2; ++i) {
            // Thumbnails get 10 + i bytes of 't' and result pictures get 20 + 3·i bytes of 'r'.
            // That gives lengths 10 and 11 and lengths 20 and 23.
            clsPhoto& photo = addPicturePhoto(category, storePicture(QString("p%1.bmp").arg(i), Qt::red));
            thumbnails << photo.ThumbnailPictureFileName();
            results << photo.ResultPictureFileName();
            ASSERT_TRUE(writeWholeFile(mainAlbum(thumbnails.last()), QByteArray(10 + i, 't')));
            ASSERT_TRUE(writeWholeFile(resultPicture(results.last()), QByteArray(20 + 3 * i, 'r')));
        }
        // Saved so that WritePackage can read the album text from albumFile().
        albumfile::saveAlbumFile(album, albumFile());
    }

    PackageReport write(const QString& target) {
        return WritePackage(album, albumFile(), target, programs.path());
    }

    QTemporaryDir programs;
    QTemporaryDir out;
    QStringList thumbnails;
    QStringList results;
};

TEST_F(WritePackageTest, TwoPhotosGiveFourFilesWithRunningOffsets) {
    twoPhotoAlbum();
    const PackageReport report = write(out.filePath("Album.exe"));
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.albumFiles, 4);
    // The album data is the sum of all four files: 10 + 20 + 11 + 23 = 64 bytes.
    EXPECT_EQ(report.albumDataSize, 10 + 20 + 11 + 23);

    const QByteArray package = readWholeFile(out.filePath("Album.exe"));
    const pp::PackageHead head = headOf(out.filePath("Album.exe"));
    const QByteArray index = package.mid(head.fileStart[pp::PackageIndex], head.fileLength[pp::PackageIndex]);
    const QByteArray albumText = readWholeFile(albumFile());
    // Each index entry is name=offset,length into the album data. The data holds each photo's
    // thumbnail and then its result: 0,10 then 10,20, then 30,11 then 41,23. The result section is
    // listed first, then a splitter line, then the album text, and CRLF ends each line.
    const QByteArray expected =
        "[PicResultFile]\r\n" + results[0].toUtf8() + "=10,20\r\n" + results[1].toUtf8() +
        "=41,23\r\n[PicThumbnailFile]\r\n" + thumbnails[0].toUtf8() + "=0,10\r\n" + thumbnails[1].toUtf8() +
        "=30,11\r\n[Splitter]\r\nSplitterNoUsed=------Splitter------" + albumText + "\r\n";
    EXPECT_EQ(index, expected);
    EXPECT_EQ(package.mid(head.dataStart),
              QByteArray(10, 't') + QByteArray(20, 'r') + QByteArray(11, 't') + QByteArray(23, 'r'));
    EXPECT_EQ(report.packageSize, package.size());
    // The overhead is everything before the album data.
    EXPECT_EQ(report.overhead(), head.dataStart);
}

// Only the file name differs between the two kinds. The bytes are the same.
TEST_F(WritePackageTest, ScreenSaverAndExeAreTheSameBytes) {
    twoPhotoAlbum();
    ASSERT_TRUE(write(out.filePath("a.exe")).ok);
    ASSERT_TRUE(write(out.filePath("a.scr")).ok);
    EXPECT_EQ(readWholeFile(out.filePath("a.exe")), readWholeFile(out.filePath("a.scr")));
}

TEST_F(WritePackageTest, HeadHoldsLauncherMarkerAndLengthPrefixedPrograms) {
    twoPhotoAlbum();
    ASSERT_TRUE(write(out.filePath("a.exe")).ok);
    const QByteArray package = readWholeFile(out.filePath("a.exe"));
    const qsizetype s = 3000;
    EXPECT_EQ(package.left(s), QByteArray(3000, 'L'));
    // A fixed six-byte marker follows the launcher directly.
    EXPECT_EQ(package.mid(s, 6), QByteArray("\x37\x36\x30\x37\x31\x35"));
    // The runtime's length, lowest byte first: 100 bytes.
    EXPECT_EQ(package.mid(s + 6, 4), QByteArray("\x64\x00\x00\x00", 4));
    const pp::PackageHead head = headOf(out.filePath("a.exe"));
    // The head finds the marker at the launcher's length.
    EXPECT_EQ(head.markerAt, s);
    // Every part except the index must equal its source file, with the profile taken from
    // PlayerProfile.ini.
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place) {
        if (place == pp::PackageIndex) continue;
        const QString source =
            place == pp::PlayerProfile ? "PlayerProfile.ini" : pp::kProgramFileNames[place];
        EXPECT_EQ(package.mid(head.fileStart[place], head.fileLength[place]),
                  readWholeFile(programs.filePath(source)))
            << source.toStdString();
    }
}

TEST_F(WritePackageTest, AlbumWithoutFilesEndsAtTheAlbumData) {
    addCategory("Empty");
    albumfile::saveAlbumFile(album, albumFile());
    const PackageReport report = write(out.filePath("e.exe"));
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.albumFiles, 0);
    const QByteArray package = readWholeFile(out.filePath("e.exe"));
    const pp::PackageHead head = headOf(out.filePath("e.exe"));
    // With no album files, the album data starts at the very end of the package.
    EXPECT_EQ(head.dataStart, package.size());
    // The index still holds every section header, with no entries under them.
    EXPECT_EQ(package.mid(head.fileStart[pp::PackageIndex], head.fileLength[pp::PackageIndex]),
              "[PicResultFile]\r\n[PicThumbnailFile]\r\n[Splitter]\r\nSplitterNoUsed=------Splitter------" +
                  readWholeFile(albumFile()) + "\r\n");
}

TEST_F(WritePackageTest, MissingProgramFileGoesInEmptyAndIsReported) {
    twoPhotoAlbum();
    ASSERT_TRUE(QFile::remove(programs.filePath("vistaro")));
    const PackageReport report = write(out.filePath("m.exe"));
    ASSERT_TRUE(report.ok);
    // The report lists the missing file by its full path. Its place in the head is Player, with
    // length 0, and the package is still written.
    EXPECT_EQ(report.missingProgramFiles, QStringList{programs.filePath("vistaro")});
    EXPECT_EQ(headOf(out.filePath("m.exe")).fileLength[pp::Player], 0u);
    // The profile was present, so the default is not used.
    EXPECT_FALSE(report.defaultPlayerProfile);
    EXPECT_TRUE(QFileInfo(out.filePath("m.exe")).isExecutable());
}

TEST_F(WritePackageTest, FailureKeepsTheOldFile) {
    twoPhotoAlbum();
    ASSERT_TRUE(writeWholeFile(out.filePath("old.exe"), "previous package"));
    ASSERT_TRUE(QFile::remove(programs.filePath("bootwrap")));
    // Without the launcher the write fails. The old package must keep its bytes, and no other file
    // may be left in the folder.
    const PackageReport report = write(out.filePath("old.exe"));
    EXPECT_FALSE(report.ok);
    // The message names the launcher and the system's reason.
    EXPECT_TRUE(report.error.contains(programs.filePath("bootwrap") + " cannot be read: No such file"))
        << report.error.toStdString();
    EXPECT_EQ(readWholeFile(out.filePath("old.exe")), "previous package");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"old.exe"});
}

struct NameCase {
    const char* given;
    PackageKind kind;
    const char* expected;
};

class PackageName : public testing::TestWithParam<NameCase> {};

TEST_P(PackageName, AppendsTheExtensionUnlessPresent) {
    // The extension for the kind is added unless the name already ends with it, in any letter
    // case. A different extension stays, and the kind's extension is appended after it. Folders
    // containing spaces are kept as given.
    EXPECT_EQ(PackageTargetName(GetParam().given, GetParam().kind), QString(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Rules, PackageName,
                         testing::Values(NameCase{"Album", PackageKind::Exe, "Album.exe"},
                                         NameCase{"Album.EXE", PackageKind::Exe, "Album.EXE"},
                                         NameCase{"Album.scr", PackageKind::Exe, "Album.scr.exe"},
                                         NameCase{"Album", PackageKind::ScreenSaver, "Album.scr"},
                                         NameCase{"Album.Scr", PackageKind::ScreenSaver, "Album.Scr"},
                                         NameCase{"/a/b c/Trip", PackageKind::Exe, "/a/b c/Trip.exe"}));

} // namespace
