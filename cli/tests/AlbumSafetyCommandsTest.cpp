// The saving commands never lose an album: foreign or damaged files, full disks, two
// commands at once, links out of the album, and leftovers of an interrupted import.
#include "model/AlbumLock.h"
#include "util/tests/FileBytes.h"
#include "util/tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Exit code and both output streams of one run of the tool.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

// Waits up to two minutes; a run that crashed or was killed gives status -1, which matches no exit
// code the tests expect.
ToolRun finish(QProcess& p) {
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A fileSizeLimit above zero is set with setrlimit in the child just before the tool starts, so
// only the tool's own writes are capped; zero leaves the limits as they are.
ToolRun quoralis(const QStringList& args, rlim_t fileSizeLimit = 0) {
    QProcess p;
    if (fileSizeLimit > 0)
        p.setChildProcessModifier([fileSizeLimit] {
            rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(QUORALIS_BIN), args);
    return finish(p);
}

// A small solid-colour BMP; each call writes a new file at the given path and returns that path.
QString picture(const QString& path) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "BMP");
    return path;
}

class SafetyCommands : public ::testing::Test {
protected:
    void SetUp() override {
        folder = dir.path() + "/Rome";
        album = folder + "/album.vq2";
        ASSERT_EQ(quoralis({"new", folder, "--name", "Rome", "--width", "352", "--height", "288"}).status, 0);
    }
    // Adds up CountPhoto over all categories; if "info" fails, its output is not JSON, the object
    // is empty and the count is 0.
    int photoCount(const QString& file) {
        const ToolRun r = quoralis({"info", file});
        int count = 0;
        for (const auto& c : QJsonDocument::fromJson(r.out.toUtf8()).object()["categories"].toArray())
            count += c.toObject()["CountPhoto"].toInt();
        return count;
    }

    QTemporaryDir dir;
    QString folder;
    QString album;
};

} // namespace

// Each command that could save is run on a text file; each must fail with 1, say the file is not
// an album, and leave its bytes as they were.
TEST_F(SafetyCommands, FilesThatAreNoAlbumAreRefusedAndLeftAlone) {
    const QString notes = dir.path() + "/notes.txt";
    writeAll(notes, "milk\r\nbread\r\n");
    const QString photo = picture(dir.path() + "/p.bmp");
    const QList<QStringList> commands = {{"resave", notes},           {"add-category", notes, "X"},
                                         {"add-field", notes, "F"},   {"import", notes, "C", photo},
                                         {"render", notes},           {"remove-photo", notes, "C", "0"},
                                         {"check", notes, "--repair"}};
    for (const QStringList& command : commands) {
        const ToolRun r = quoralis(command);
        EXPECT_EQ(r.status, 1) << command.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("is not an album file")) << r.err.toStdString();
        EXPECT_EQ(readAll(notes), "milk\r\nbread\r\n");
    }
}

TEST_F(SafetyCommands, ADamagedAlbumIsSavedOverOnlyWithForce) {
    const QByteArray golden = readAll(QStringLiteral(GOLDEN_ALBUM));
    // Changing one closing tag leaves a file that reads as an album but not to its end.
    const QByteArray damaged = QByteArray(golden).replace("</CFN>", "</CFM>");
    writeAll(album, damaged);
    const ToolRun refused = quoralis({"add-category", album, "New"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("was not read whole")) << refused.err.toStdString();
    // The message names the tag where reading stopped.
    EXPECT_TRUE(refused.err.contains("</CFN>") || refused.err.contains("<CFN>")) << refused.err.toStdString();
    EXPECT_EQ(quoralis({"render", album, "--quiet"}).status, 1);
    EXPECT_EQ(readAll(album), damaged);

    // Another name is fine: the original stays for repair by hand.
    EXPECT_EQ(quoralis({"resave", album, dir.path() + "/copy.vq2"}).status, 0);
    EXPECT_EQ(readAll(album), damaged);
    const ToolRun forced = quoralis({"add-category", album, "New", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    // --force saves over the damaged file, but still prints a warning.
    EXPECT_TRUE(forced.err.contains("warning")) << forced.err.toStdString();
}

TEST_F(SafetyCommands, AnAlbumFileWhoseNameBeginsWithADotIsReadNotEmptied) {
    const QString hidden = folder + "/.hidden.vq2";
    QFile::copy(QStringLiteral(GOLDEN_ALBUM), hidden);
    EXPECT_EQ(quoralis({"add-category", hidden, "More"}).status, 0);
    // The golden album holds four photos; reading all of them shows the file was read before the
    // save rather than replaced by an empty album.
    EXPECT_EQ(photoCount(hidden), 4);
}

TEST_F(SafetyCommands, ALockedAlbumIsRefusedNamingTheHolderOrWaitedFor) {
    const QByteArray before = readAll(album);
    // This process holds the exclusive lock, so the tool, as a separate process, finds the album
    // in use.
    AlbumLock held = AlbumLock::acquire(album, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No,
                                        QStringLiteral("the safety test"));
    const ToolRun refused = quoralis({"add-category", album, "Forum"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("in use by the safety test")) << refused.err.toStdString();
    EXPECT_EQ(readAll(album), before);

    QProcess waiting;
    waiting.start(QStringLiteral(QUORALIS_BIN), {"add-category", album, "Forum", "--wait"});
    ASSERT_TRUE(waiting.waitForStarted());
    // With --wait the tool blocks: it has not finished after 700 ms, and it goes on and saves only
    // after the lock is released.
    EXPECT_FALSE(waiting.waitForFinished(700));
    held.release();
    const ToolRun waited = finish(waiting);
    EXPECT_EQ(waited.status, 0) << waited.err.toStdString();
    EXPECT_NE(readAll(album), before);
}

TEST_F(SafetyCommands, TwoImportsAtOnceKeepEveryPhoto) {
    // Both imports target the same category and wait for the lock, so they run one after the other
    // and neither save drops the other's photos: 6 + 6 = 12.
    QStringList a{"import", album, "Trips", "--wait"}, b{"import", album, "Trips", "--wait"};
    for (int i = 0; i < 6; ++i) {
        a << picture(dir.path() + QStringLiteral("/a%1.bmp").arg(i));
        b << picture(dir.path() + QStringLiteral("/b%1.bmp").arg(i));
    }
    QProcess first, second;
    first.start(QStringLiteral(QUORALIS_BIN), a);
    second.start(QStringLiteral(QUORALIS_BIN), b);
    EXPECT_EQ(finish(first).status, 0);
    EXPECT_EQ(finish(second).status, 0);
    EXPECT_EQ(photoCount(album), 12);
}

TEST_F(SafetyCommands, AFullDiskFailsTheSaveAndKeepsTheAlbum) {
    SmallDisk disk(512);
    SKIP_UNLESS_MOUNTED(disk);
    const QString small = disk.path("Album");
    ASSERT_EQ(quoralis({"new", small, "--name", "Small"}).status, 0);
    const QString smallAlbum = small + "/album.vq2";
    const QByteArray before = readAll(smallAlbum);
    disk.fillSpace();
    // A 16000-character name makes the album file grow, so its save needs space the full disk no
    // longer has.
    const ToolRun full = quoralis({"add-category", smallAlbum, QString(16000, u'x')});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains(smallAlbum) && full.err.contains("No space left on device"))
        << full.err.toStdString();
    EXPECT_EQ(readAll(smallAlbum), before);
}

TEST_F(SafetyCommands, AnExeExportOnAFullDiskNamesTheSystemsReason) {
    SmallDisk disk(2048);
    SKIP_UNLESS_MOUNTED(disk);
    const QString photo = picture(dir.path() + "/p.bmp");
    ASSERT_EQ(quoralis({"import", album, "Trips", photo}).status, 0);
    // Room for a part of the package only, wherever it fails.
    for (const int kilobytes : {0, 200, 1500}) {
        SCOPED_TRACE(kilobytes);
        QFile::remove(disk.path("filler"));
        QFile::remove(disk.path("Show.exe"));
        disk.fillSpace();
        QFile filler(disk.path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::ReadWrite));
        // std::max keeps the new size at 0 or more when the filler is smaller than the room to
        // free.
        ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - kilobytes * 1024)));
        filler.close();
        const ToolRun full = quoralis({"export-exe", album, disk.path("Show")});
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(full.err.contains(disk.path("Show.exe")) && full.err.contains("No space left on device"))
            << full.err.toStdString();
        EXPECT_FALSE(full.err.contains("Unknown error")) << full.err.toStdString();
        // Wherever the write stopped, no partial Show.exe is left behind.
        EXPECT_FALSE(QFile::exists(disk.path("Show.exe")));
    }
}

TEST_F(SafetyCommands, AFileSizeLimitFailsTheSaveAndKeepsTheAlbum) {
    const QByteArray before = readAll(album);
    ASSERT_GT(before.size(), 512);
    // 512 bytes is below the album's size, checked above, so writing the whole album must fail
    // with the system's "File too large" text.
    const ToolRun limited = quoralis({"add-field", album, "Place"}, 512);
    EXPECT_EQ(limited.status, 1);
    EXPECT_TRUE(limited.err.contains("File too large")) << limited.err.toStdString();
    EXPECT_EQ(readAll(album), before);
}

TEST_F(SafetyCommands, ImportAddsPhotosOnlyForStoredPictures) {
    const QString photo = picture(dir.path() + "/p.bmp");
    // Without the MainAlbum folder no picture can be stored, so nothing is imported and the exit
    // status is 1.
    QDir(folder + "/MainAlbum").removeRecursively();
    const ToolRun missingStore = quoralis({"import", album, "Trips", photo});
    EXPECT_EQ(missingStore.status, 1);
    EXPECT_TRUE(missingStore.out.contains("imported 0 of 1")) << missingStore.out.toStdString();
    EXPECT_EQ(photoCount(album), 0);

    QDir().mkpath(folder + "/MainAlbum");
    const QString unreadable = dir.path() + "/folder.jpg";
    // A folder named like a picture cannot be read as a file: one photo of two is imported and the
    // status is still 1.
    QDir().mkpath(unreadable); // a file name that cannot be read as a file
    const ToolRun mixed = quoralis({"import", album, "Trips", photo, unreadable});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(photoCount(album), 1);
}

TEST_F(SafetyCommands, RenderNeverWritesThroughALinkedResultFolder) {
    const QString photo = picture(dir.path() + "/p.bmp");
    ASSERT_EQ(quoralis({"import", album, "Trips", photo}).status, 0);
    QTemporaryDir outside;
    writeAll(outside.filePath("keep.txt"), "outside");
    QDir(folder + "/ResultPicture").removeRecursively();
    // ResultPicture becomes a link to a folder outside the album; render must fail and write
    // nothing there.
    ASSERT_TRUE(QFile::link(outside.path(), folder + "/ResultPicture"));
    const ToolRun r = quoralis({"render", album, "--quiet"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"keep.txt"});
    // Removing a photo must not delete anything through the link either.
    EXPECT_EQ(quoralis({"remove-photo", album, "Trips", "0"}).status, 0);
    EXPECT_EQ(readAll(outside.filePath("keep.txt")), "outside");
}

TEST_F(SafetyCommands, CheckFindsAndRepairsWhatAnInterruptedImportLeft) {
    const QString photo = picture(dir.path() + "/p.bmp");
    ASSERT_EQ(quoralis({"import", album, "Trips", photo}).status, 0);
    const ToolRun clean = quoralis({"check", album});
    EXPECT_EQ(clean.status, 0) << clean.out.toStdString();
    // What an import killed before its save leaves: a copied, counted picture.
    writeAll(folder + "/MainAlbum/left.jpg", "picture");
    writeAll(folder + "/MainAlbum/picture.ini",
             readAll(folder + "/MainAlbum/picture.ini") + "left.jpg=1\r\n");
    const ToolRun found = quoralis({"check", album});
    EXPECT_EQ(found.status, 1);
    EXPECT_TRUE(found.out.contains("unreferenced: MainAlbum/left.jpg")) << found.out.toStdString();
    // --repair deletes the unreferenced picture, and a later check then finds the album clean.
    EXPECT_EQ(quoralis({"check", album, "--repair"}).status, 0);
    EXPECT_FALSE(QFile::exists(folder + "/MainAlbum/left.jpg"));
    EXPECT_EQ(quoralis({"check", album}).status, 0);
}

TEST_F(SafetyCommands, CheckFindsAndRepairsWhatAKilledSaveLeft) {
    // A whole-size sibling of the album file, as a save killed before its rename leaves it, and
    // files of the user that only look alike.
    writeAll(folder + "/.album.vq2.k3x9q2m1.tmp", readAll(album));
    // Names that look like a leftover but lack the leading dot or another file's name must be
    // neither reported nor removed.
    writeAll(folder + "/album.vq2.k3x9q2m1.tmp", "the user's");
    writeAll(folder + "/.notes.txt.k3x9q2m1.tmp", "the user's");
    const ToolRun found = quoralis({"check", album});
    EXPECT_EQ(found.status, 1);
    EXPECT_TRUE(found.out.contains("left by a save that did not finish: .album.vq2.k3x9q2m1.tmp"))
        << found.out.toStdString();
    EXPECT_FALSE(found.out.contains("notes")) << found.out.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/.album.vq2.k3x9q2m1.tmp"));
    // Not while another program holds the album.
    {
        const AlbumLock held = AlbumLock::acquire(album, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No,
                                                  QStringLiteral("the test"));
        // --repair must refuse while the lock is held and keep the leftover file.
        EXPECT_NE(quoralis({"check", album, "--repair"}).status, 0);
        EXPECT_TRUE(QFile::exists(folder + "/.album.vq2.k3x9q2m1.tmp"));
    }
    const ToolRun repaired = quoralis({"check", album, "--repair"});
    EXPECT_EQ(repaired.status, 0) << repaired.out.toStdString() << repaired.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/.album.vq2.k3x9q2m1.tmp"));
    EXPECT_EQ(readAll(folder + "/album.vq2.k3x9q2m1.tmp"), "the user's");
    EXPECT_EQ(readAll(folder + "/.notes.txt.k3x9q2m1.tmp"), "the user's");
    EXPECT_EQ(quoralis({"check", album}).status, 0);
}

TEST_F(SafetyCommands, TheDemoAlbumCountsEveryUseOfItsPictures) {
    const QString demo = dir.path() + "/demo";
    ASSERT_EQ(quoralis({"demo", demo}).status, 0);
    const ToolRun r = quoralis({"check", demo + "/album.vq2"});
    EXPECT_EQ(r.status, 0) << r.out.toStdString();
    // The render clears the pictures of covers without objects; their names stay in the text.
    ASSERT_EQ(quoralis({"render", demo + "/album.vq2", "--quiet"}).status, 0);
    const ToolRun rendered = quoralis({"check", demo + "/album.vq2"});
    EXPECT_EQ(rendered.status, 0) << rendered.out.toStdString();
}
