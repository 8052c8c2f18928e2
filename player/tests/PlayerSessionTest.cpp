/*
 * Tests of PlayerSession: where its profile lives and how values are read and written, taking
 * album files out of a packaged exe, reading the package index and album text, clean-up of
 * extracted files, and the lock held while an album is read. Extraction uses an index
 * (MainFile.ini) that gives each stored file an offset and a length counted from the package's
 * data start. Most tests build a session over a QTemporaryDir and set gPlayMode, gDataStart and
 * gDataFile by hand, because extraction acts only in the exe album mode. Parsing of window
 * captions is checked alongside.
 */
#include "player/core/PlayerSession.h"

#include "model/clsAlbum.h"
#include "player/core/Captions.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A failed ASSERT here ends only this helper, not the calling test. Any later check on the file
// then fails on its own.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one. Tests use QFile::exists where that difference matters.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Section and key are matched regardless of case, so "effect"/"stoptime" finds the StopTime just
// written. WriteProfileValueIfSet ignores "-" and "", which leaves the value at 3.
TEST(PlayerProfile, ReadsWritesAndSkipsUnsetValues) {
    QTemporaryDir dir;
    PlayerSession session(dir.path());
    EXPECT_EQ(session.profilePath(), dir.path() + "/playerprofile.ini");
    EXPECT_EQ(session.ReadProfileValue("Effect", "StopTime", "5"), "5");
    session.WriteProfileValue("Effect", "StopTime", "3");
    EXPECT_EQ(session.ReadProfileValue("effect", "stoptime", "5"), "3");
    EXPECT_EQ(session.stopTimeSeconds(), 3);
    session.WriteProfileValueIfSet("Effect", "StopTime", "-");
    session.WriteProfileValueIfSet("Effect", "StopTime", "");
    EXPECT_EQ(session.ReadProfileValue("Effect", "StopTime", "5"), "3");
    session.WriteProfileValueIfSet("Effect", "StopTime", "7");
    EXPECT_EQ(session.stopTimeSeconds(), 7);
    // Stills are counted in 16 bits; nonsense reads as no still time.
    session.WriteProfileValue("Effect", "StopTime", "99999999");
    // 99999999 is clamped to 32767, the largest signed 16-bit value. "soon" is no number and gives
    // 0.
    EXPECT_EQ(session.stopTimeSeconds(), 32767);
    session.WriteProfileValue("Effect", "StopTime", "soon");
    EXPECT_EQ(session.stopTimeSeconds(), 0);
}

// captionEntries takes the section regardless of case ([FRMMAIN] for frmMain) and ends at the next
// section header. The value is the text between the first and any second '='. Lines without '='
// and blank values are skipped. A repeated key, matched regardless of case, keeps its first value.
// Blanks inside a value are kept as " Leave " shows.
TEST(Captions, SectionWithoutCaseFirstKeyWinsBlankValuesSkipped) {
    const QString text =
        "[frmAbout]\r\nForm_Caption=Other\r\n[FRMMAIN]\r\nForm_Caption=Show=ignored\r\n"
        "lbl0_Caption=  \r\nno equals here\r\nform_caption=Second\r\ncmd1_ToolTipText= Leave \r\n"
        "[Effect]\r\nStopTime=5\r\n";
    const auto entries = captionEntries(text, "frmMain");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].first, "Form_Caption");
    EXPECT_EQ(entries[0].second, "Show");
    EXPECT_EQ(entries[1].first, "cmd1_ToolTipText");
    EXPECT_EQ(entries[1].second, " Leave ");
    EXPECT_TRUE(captionEntries(text, "frmProcess").isEmpty());
    // Bare LF line ends work too, and a last line without a line end still counts.
    EXPECT_TRUE(captionEntries("[frmMain]\nkey=value", "frmMain").size() == 1);
}

// The package is 100 filler bytes and then the data, so gDataStart is 100. A.JPG=0,11 is bytes 100
// to 110, "RESULTBYTES". "t.jpg= 11 , 5 " (blanks around the numbers) is the next 5 bytes,
// "thumb". Bad.jpg has length 0. Cut.jpg asks for 50 bytes at offset 11, where only 5 remain.
class ExtractFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
        // The exe: 100 bytes of something else, then the album data.
        writeFile(folder + "album.exe", QByteArray(100, 'x') + "RESULTBYTESthumb");
        writeFile(folder + "MainFile.ini", "[PicResultFile]\r\nA.JPG=0,11\r\nBad.jpg=5,0\r\nCut.jpg=11,50\r\n"
                                           "[PicThumbnailFile]\r\nt.jpg= 11 , 5 \r\n[Splitter]\r\n");
        session = std::make_unique<PlayerSession>(folder);
        // Extracted files go into subfolders of the save path, such as ResultPicture and
        // MainAlbum.
        session->gAlbum.setSavePath(folder);
        session->gPlayMode = PlayMode::ExeAlbum;
        session->gDataStart = 100;
        session->gDataFile = std::make_unique<clsFileReadAndWrite>();
        session->gDataFile->OpenFileForReadBinary(folder + "album.exe");
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<PlayerSession> session;
};

TEST_F(ExtractFixture, CopiesEachFileOnceAndOnlyWhatThePackageHolds) {
    session->ExtractAlbumFile("A.JPG", "ResultPicture");
    EXPECT_EQ(readFile(folder + "ResultPicture/A.JPG"), "RESULTBYTES");
    // The first extraction has already made the MainAlbum folder, before anything is fetched into
    // it. fetchAlbumFile then extracts the file and returns its path.
    EXPECT_TRUE(QDir(folder + "MainAlbum").exists());
    EXPECT_EQ(session->fetchAlbumFile("t.jpg", "MainAlbum"), folder + "MainAlbum/t.jpg");
    EXPECT_EQ(readFile(folder + "MainAlbum/t.jpg"), "thumb");

    // A file already there is not copied again, even when it was cut short.
    writeFile(folder + "ResultPicture/A.JPG", "RES");
    // Only the presence of the file is checked, not its contents, so the shortened "RES" stays.
    session->ExtractAlbumFile("A.JPG", "ResultPicture");
    EXPECT_EQ(readFile(folder + "ResultPicture/A.JPG"), "RES");

    // No entry, or an empty one: no file, not even an empty one.
    session->ExtractAlbumFile("missing.jpg", "ResultPicture");
    session->ExtractAlbumFile("Bad.jpg", "ResultPicture");
    EXPECT_FALSE(QFile::exists(folder + "ResultPicture/missing.jpg"));
    EXPECT_FALSE(QFile::exists(folder + "ResultPicture/Bad.jpg"));
    // Stored names never reach outside their folder.
    EXPECT_EQ(session->fetchAlbumFile("../album.exe", "ResultPicture"), QString());
    // An entry reaching past the end of a cut package leaves no file cut short, nor a sibling.
    session->ExtractAlbumFile("Cut.jpg", "ResultPicture");
    // Listing hidden files too shows that Cut.jpg leaves neither a short file nor any leftover
    // file beside A.JPG.
    EXPECT_EQ(QDir(folder + "ResultPicture").entryList(QDir::Files | QDir::Hidden), QStringList{"A.JPG"});

    // Clean-up removes what this run extracted, not a same-named file someone else put there.
    writeFile(folder + "MainAlbum/other.jpg", "not ours");
    // Only what this session extracted is removed: A.JPG (rewritten by the test) and t.jpg.
    // other.jpg and the package stay.
    session->DeleteExtractedFiles();
    EXPECT_TRUE(QDir(folder + "ResultPicture").isEmpty());
    EXPECT_EQ(QDir(folder + "MainAlbum").entryList(QDir::Files | QDir::Hidden), QStringList{"other.jpg"});
    EXPECT_TRUE(QFile::exists(folder + "album.exe"));
}

// In editor play the album already lies in its own folder, so nothing is extracted and clean-up
// deletes nothing, MainFile.ini included.
TEST_F(ExtractFixture, DoesNothingForAnAlbumInItsOwnFolder) {
    session->gPlayMode = PlayMode::EditorPlay;
    session->ExtractAlbumFile("A.JPG", "ResultPicture");
    EXPECT_FALSE(QDir(folder + "ResultPicture").exists());
    session->DeleteExtractedFiles();
    EXPECT_TRUE(QFile::exists(folder + "MainFile.ini"));
}

// The index file holds the offset sections up to a [Splitter] line, then the marker
// "SplitterNoUsed=------Splitter------", the album's object text and a closing [Splitter].
// readExeAlbum copies the part up to the first [Splitter] into MainFile.ini and loads the album
// from the text after the marker.
TEST(ReadExeAlbum, TakesTheAlbumAndTheExtractionIndexFromThePackageIndex) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    clsAlbum source;
    source.setAlbumName("Trip");
    QString name = "Sea";
    source.CreateNewCategoryAndReturnKey(name);
    // The index as the export writes it: the offsets, then the album text; a caption that
    // happens to hold a section name does not end the index early.
    writeFile(folder + "MainPicFileInfo.ini",
              "[PicResultFile]\r\nA.JPG=0,11\r\n[PicThumbnailFile]\r\nt.jpg=11,5\r\n[Splitter]\r\n"
              "SplitterNoUsed=------Splitter------" +
                  source.ObjectStringUtf8() + "[Splitter]\r\n");
    writeFile(folder + "Trip.exe", QByteArray(40, 'x') + "RESULTBYTESthumb");

    PlayerSession session(folder);
    session.gPlayMode = PlayMode::ExeAlbum;
    // The data start of 40 matches the 40 filler bytes before the data.
    ASSERT_TRUE(session.readExeAlbum(folder + "Trip.exe", 40));
    EXPECT_EQ(session.gAlbum.AlbumName(), "Trip");
    EXPECT_EQ(session.gAlbum.getAllCategoryNameByIndex(), QStringList{"Sea"});
    EXPECT_EQ(session.gAlbum.SavePath(), folder);
    EXPECT_EQ(readFile(folder + "MainFile.ini"),
              "[PicResultFile]\r\nA.JPG=0,11\r\n[PicThumbnailFile]\r\nt.jpg=11,5\r\n[Splitter]\r\n");
    EXPECT_EQ(readFile(session.fetchAlbumFile("t.jpg", "MainAlbum")), "thumb");
    EXPECT_EQ(readFile(session.fetchAlbumFile("A.JPG", "ResultPicture")), "RESULTBYTES");

    // No index, or no package: an empty album and nothing to extract, but no failure.
    PlayerSession bare(dir.path() + "/nowhere");
    bare.gPlayMode = PlayMode::ExeAlbum;
    EXPECT_FALSE(bare.readExeAlbum(folder + "Trip.exe", 40));
    EXPECT_EQ(bare.gAlbum.CountCategory(), 0);
    // The index is present but the package is not: the call returns false and gDataFile stays
    // null, yet the album text is still loaded, as the "Sea" category shows.
    PlayerSession noPackage(folder);
    noPackage.gPlayMode = PlayMode::ExeAlbum;
    EXPECT_FALSE(noPackage.readExeAlbum(folder + "gone.exe", 40));
    EXPECT_EQ(noPackage.gDataFile, nullptr);
    EXPECT_EQ(noPackage.gAlbum.getAllCategoryNameByIndex(), QStringList{"Sea"});
}

// Here MainFile.ini is a link to a file outside the player folder, and ResultPicture is a link to
// the parent folder. The index is written as a new regular file in place of the link, so
// outside.ini keeps its contents.
TEST(ReadExeAlbum, ALinkInThePlayerFolderIsReplacedNeverFollowed) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/RGWSVLB72A/";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(dir.path() + "/outside.ini", "not the player's");
    ASSERT_TRUE(QFile::link(dir.path() + "/outside.ini", folder + "MainFile.ini"));
    ASSERT_TRUE(QFile::link(dir.path(), folder + "ResultPicture"));
    writeFile(folder + "MainPicFileInfo.ini", "[PicResultFile]\r\nA.JPG=0,11\r\n[Splitter]\r\n");
    writeFile(dir.path() + "/Trip.exe", QByteArray(40, 'x') + "RESULTBYTES");

    PlayerSession session(folder);
    session.gPlayMode = PlayMode::ExeAlbum;
    ASSERT_TRUE(session.readExeAlbum(dir.path() + "/Trip.exe", 40));
    EXPECT_EQ(readFile(dir.path() + "/outside.ini"), "not the player's");
    EXPECT_FALSE(QFileInfo(folder + "MainFile.ini").isSymLink());
    EXPECT_EQ(readFile(folder + "MainFile.ini"), "[PicResultFile]\r\nA.JPG=0,11\r\n[Splitter]\r\n");
    // A picture folder that is a link gets nothing.
    EXPECT_EQ(session.fetchAlbumFile("A.JPG", "ResultPicture"), QString());
    // Nothing lands in the folder the ResultPicture link points to.
    EXPECT_FALSE(QFile::exists(dir.path() + "/A.JPG"));
}

// What the call writes on standard error.
template <typename Call> QByteArray standardError(Call call) {
    // Descriptor 2 is pointed at a temporary file while the call runs, so anything written to
    // standard error is captured. The first fflush sends earlier buffered output to the real
    // stream. The second puts the call's output into the file before the saved descriptor is
    // restored.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + "/err");
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
    call();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return readFile(QFile::decodeName(path));
}

TEST(ReadExeAlbum, ADamagedIndexIsNamedOnStandardError) {
    // Three indexes that cannot be read: an empty file, one with no [Splitter] line, and bytes
    // that are no index at all. Each makes readExeAlbum return false and print the package path
    // with the damaged-index message.
    for (const QByteArray& index : {QByteArray(), QByteArray("[PicResultFile]\r\nA.JPG=0,11\r\n"),
                                    QByteArray("\x13\x88\xfe random bytes \x01\x02")}) {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeFile(folder + "MainPicFileInfo.ini", index);
        writeFile(folder + "Trip.exe", QByteArray(40, 'x') + "RESULTBYTES");
        PlayerSession session(folder);
        session.gPlayMode = PlayMode::ExeAlbum;
        const QByteArray said =
            standardError([&] { EXPECT_FALSE(session.readExeAlbum(folder + "Trip.exe", 40)); });
        EXPECT_TRUE(said.contains(QFile::encodeName(folder + "Trip.exe") + ": the album index is damaged"))
            << said.constData();
    }
}

TEST(ReadExeAlbum, AnAlbumTextCutShortInThePackageIsNamed) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    clsAlbum source;
    source.setAlbumName("Trip");
    QString name = "Sea";
    source.CreateNewCategoryAndReturnKey(name);
    const QByteArray text = source.ObjectStringUtf8();
    const QByteArray head = "[PicResultFile]\r\nA.JPG=0,11\r\n[PicThumbnailFile]\r\n[Splitter]\r\n"
                            "SplitterNoUsed=------Splitter------";
    writeFile(folder + "Trip.exe", QByteArray(40, 'x') + "RESULTBYTES");
    // The same index is written with the whole album text and with only its first half. Only the
    // cut one must print "<package> was not read whole".
    for (const bool cut : {false, true}) {
        writeFile(folder + "MainPicFileInfo.ini", head + (cut ? text.left(text.size() / 2) : text) + "\r\n");
        PlayerSession session(folder);
        session.gPlayMode = PlayMode::ExeAlbum;
        const QByteArray said = standardError([&] { session.readExeAlbum(folder + "Trip.exe", 40); });
        EXPECT_EQ(said.contains(QFile::encodeName(folder + "Trip.exe") + " was not read whole"), cut)
            << said.constData();
    }
}

TEST(PlayerProfile, APackagedPlayerKeepsItsSettingsInTheSystemFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/run/bin"));
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    // The profile path is fixed when the session is built. That is why XDG_DATA_HOME is restored
    // right after both sessions exist and before any check can end the test. isNull tells an unset
    // variable from an empty one.
    const PlayerSession packaged(dir.path() + "/run/RGWSVLB72A");
    const PlayerSession elsewhere(dir.path() + "/run/bin");
    if (home.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", home);
    // A session whose folder is named RGWSVLB72A keeps its profile under the data home in
    // quoralis/system. Any other folder keeps it beside itself.
    EXPECT_EQ(packaged.profilePath(), dir.path() + "/data/quoralis/system/playerprofile.ini");
    EXPECT_EQ(elsewhere.profilePath(), dir.path() + "/run/bin/playerprofile.ini");
}

// The launcher copies in the parent folder are removed only when the session folder is RGWSVLB72A.
// This holds in each of the three modes. Files with near names, such as libtessaly.so.old, always
// stay.
TEST(DeleteExtractedFiles, RemovesTheLaunchersCopiesOnlyBesideThePackagesPlayerFolder) {
    QTemporaryDir dir;
    const QString privateFolder = dir.path() + "/";
    const QStringList launchers{"quoralis-runtime.qrt", "unfurl", "libtessaly.so"};
    const QStringList others{"libcorvanta.so", "libtessaly.so.old", "notes.txt"};
    for (const QString& name : launchers + others)
        writeFile(privateFolder + name, "x");
    // "elsewhere" runs first, so its pass must leave the launchers in place for the packaged pass
    // to remove.
    for (const char* player : {"elsewhere", "RGWSVLB72A"}) {
        QDir(privateFolder).mkpath(player);
        for (const PlayMode mode : {PlayMode::EditorPlay, PlayMode::AviExport, PlayMode::Configure}) {
            PlayerSession session(privateFolder + player);
            session.gPlayMode = mode;
            session.DeleteExtractedFiles();
        }
        const bool packaged = QLatin1String(player) == QLatin1String("RGWSVLB72A");
        for (const QString& name : launchers)
            EXPECT_EQ(QFile::exists(privateFolder + name), !packaged) << player << " " << name.toStdString();
    }
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(privateFolder + name)) << name.toStdString();
}

TEST(ReadAlbum, KeepsWritersOutForTheWholeRun) {
    QTemporaryDir dir;
    writeFile(dir.path() + "/album.vq2", "<ALBUM></ALBUM>\r\n");
    {
        PlayerSession session(dir.path());
        // readAlbumFile takes a shared album lock and keeps it for the whole life of the session.
        session.readAlbumFile(dir.path() + "/album.vq2");
        try {
            // A writer asking for the exclusive lock is refused with QuoralisError number kInUse.
            AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive);
            ADD_FAILURE() << "a writer got the album the player reads";
        } catch (const QuoralisError& e) {
            EXPECT_EQ(e.number(), AlbumLock::kInUse);
        }
        // Other readers are welcome.
        EXPECT_TRUE(AlbumLock::acquire(dir.path(), AlbumLock::Mode::Shared).isHeld());
    }
    // Once the session's scope has ended, its lock is gone and the exclusive lock is granted.
    EXPECT_TRUE(AlbumLock::acquire(dir.path(), AlbumLock::Mode::Exclusive).isHeld());
}

TEST(ReadAlbum, MissingOrForeignFileGivesAnEmptyAlbum) {
    QTemporaryDir dir;
    PlayerSession session(dir.path());
    // A missing file returns false and leaves an album with no categories.
    EXPECT_FALSE(session.readAlbumFile(dir.path() + "/nothing/album.vq2"));
    EXPECT_EQ(session.gAlbum.CountCategory(), 0);
    writeFile(dir.path() + "/album.vq2", QByteArray("\xff\xfe\x00garbage", 10));
    session.readAlbumFile(dir.path() + "/album.vq2");
    EXPECT_EQ(session.gAlbum.CountCategory(), 0);
    // A file that is no album also gives an empty album, but the save path is still set to its
    // folder, with a trailing slash.
    EXPECT_EQ(session.gAlbum.SavePath(), dir.path() + "/");
}

} // namespace
