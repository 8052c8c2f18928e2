// End to end: an album made with the quoralis tool, recorded by the player's mode 2 and by
// `quoralis export-avi`, read back with ffprobe.
#include "model/AlbumLock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace {

// status holds the exit code, or -1 when run sees an exit that was not normal.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Waits up to 300000 ms, five minutes, and reads both channels only after the wait, so each holds
// all the output produced by then.
Outcome run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Asks ffprobe for the first video stream's width, height, frame rate and frame count as bare
// key=value lines; most checks look for a whole line ending in a newline, so width=352 cannot also
// match a longer number.
QString probe(const QString& avi) {
    return run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                           "stream=width,height,r_frame_rate,nb_frames", "-of", "default=nw=1", avi})
        .out;
}

// A recording is the background's still, then for every picture that exists its
// transition and its still; a still is 25 frames a second, or one frame for 0 seconds.
constexpr qint64 recordingFrames(int pictures, int transitionFrames, int stillSeconds) {
    const qint64 still = stillSeconds > 0 ? stillSeconds * 25 : 1;
    return still + pictures * (transitionFrames + still);
}

class RecordAlbum : public ::testing::Test {
protected:
    // Makes three solid PNGs of 320, 360 and 400 by 240 pixels, an 800 by 600 album named Trip
    // with two photos in Day One and one in Day Two, renders it, and writes a profile with Blend
    // as the only effect at 100 percent. Each step is asserted, so a failing tool stops the test
    // before anything is recorded.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/My Album";
        const QStringList colours{"red", "green", "blue"};
        QStringList pictures;
        for (int i = 0; i < colours.size(); ++i) {
            QImage picture(320 + 40 * i, 240, QImage::Format_RGB32);
            picture.fill(QColor(colours[i]));
            pictures << dir.path() + QString("/Photo %1.png").arg(i);
            ASSERT_TRUE(picture.save(pictures.last()));
        }
        album = folder + "/album.vq2";
        ASSERT_EQ(
            run(QUORALIS_BIN, {"new", folder, "--name", "Trip", "--width", "800", "--height", "600"}).status,
            0);
        ASSERT_EQ(run(QUORALIS_BIN, {"import", album, "Day One", pictures[0], pictures[1]}).status, 0);
        ASSERT_EQ(run(QUORALIS_BIN, {"import", album, "Day Two", pictures[2]}).status, 0);
        // The render fills the album's ResultPicture folder, which later tests empty or damage.
        const Outcome rendered = run(QUORALIS_BIN, {"render", album, "--quiet"});
        ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
        profile = dir.path() + "/profile.ini";
        QFile f(profile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // With kTransitionFrames and a one-second still, this profile gives the 400 frames the
        // recording tests expect; its line ends are CRLF.
        f.write("[Effect]\r\nEffectNumber=1\r\nEffect_1=Blend\r\nPercent_1=100\r\nStopTime=1\r\n");
    }

    // Removed with everything in it when the fixture ends, album and recordings included.
    QTemporaryDir dir;
    QString folder;
    QString album;
    QString profile;
};

constexpr int kTransitionFrames = 100; // Blend draws 100 steps in AVI export
// The three imported photos; neither the album nor its categories have cover objects, so no
// cover has a result picture.
constexpr int kPictures = 3;
// One-second stills: 25 + 3 × (100 + 25) = 400; no transitions and 0-second stills: 1 + 3 × (0 +
// 1) = 4.
static_assert(recordingFrames(kPictures, kTransitionFrames, 1) == 400);
static_assert(recordingFrames(kPictures, 0, 0) == 4);

// Mode 2 takes the album and the output path packed into one argument as /2*album*avi; the output
// folder, whose name has a space, must exist first. The 800 by 600 design is recorded into a 352
// by 288 frame at 25 frames a second.
TEST_F(RecordAlbum, PlayerModeTwoRecordsEveryPictureWithTransitionsAndStills) {
    const QString avi = dir.path() + "/Out Put/Trip Video.avi";
    QDir().mkpath(dir.path() + "/Out Put");
    const Outcome r = run(VISTARO_BIN, {"--record", "--profile", profile, "/2*" + album + "*" + avi});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const qint64 frames = 400;
    EXPECT_TRUE(r.out.contains(QString("%1 frames").arg(frames))) << r.out.toStdString();
    const QString info = probe(avi);
    EXPECT_TRUE(info.contains("width=352\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("height=288\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("r_frame_rate=25/1\n")) << info.toStdString();
    EXPECT_TRUE(info.contains(QString("nb_frames=%1\n").arg(frames))) << info.toStdString();
}

// A setting the run cannot use is named on standard error, and the transitions still play
// with the effect's defaults (Blend and Mask both take 100 steps in AVI export).
TEST_F(RecordAlbum, BadEffectSettingsAreReportedAndTheTransitionsStillPlay) {
    // Written into the profile as UTF-8 bytes and expected back unchanged on standard error.
    const QString key = QString::fromUtf8("BlendTimes(计算机完成整幅图片的更新需要刷新多少次屏幕?)");
    // Each case gives the effect, a settings section appended to the profile, and the text that
    // must show on standard error exactly once. 2147483648 is one more than the largest 32-bit
    // signed int; the other values are zero, not a number and empty, and Sparkle is an effect name
    // the run cannot use.
    const struct {
        QByteArray effect;
        QByteArray settings;
        QString named;
    } cases[] = {
        {"Blend", "[Blend]\r\n" + key.toUtf8() + "=0\r\n", key},
        {"Blend", "[Blend]\r\n" + key.toUtf8() + "=2147483648\r\n", key},
        {"Blend", "[Blend]\r\n" + key.toUtf8() + "=abc\r\n", key},
        {"Blend", "[Blend]\r\n" + key.toUtf8() + "=\r\n", key},
        {"Sparkle", "", "\"Sparkle\""},
    };
    // Each pass rewrites the profile from scratch and records again; 400 frames means every
    // transition still took its 100 default steps.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.toStdString());
        QFile f(profile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Effect]\r\nEffectNumber=1\r\nEffect_1=" + c.effect + "\r\nPercent_1=100\r\nStopTime=1\r\n" +
                c.settings);
        f.close();
        const QString avi = dir.path() + "/bad.avi";
        const Outcome r = run(VISTARO_BIN, {"--record", "--profile", profile, "/2*" + album + "*" + avi});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("400 frames")) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        // Once, not once for each of the three transitions.
        EXPECT_EQ(r.err.count(c.named), 1) << r.err.toStdString();
    }
}

// Opening a FIFO for reading blocks until a writer appears, so a program that opened it would
// hang; the 20-second wait and the kill keep that from stalling the suite. The player and the
// export command must both exit with 2 and create no AVI.
TEST_F(RecordAlbum, ASettingsFileThatIsNoRegularFileIsRefused) {
    const QString fifo = dir.path() + "/profile.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString avi = dir.path() + "/fifo.avi";
    for (const auto& [program, args] :
         {std::pair{QString(VISTARO_BIN),
                    QStringList{"--record", "--profile", fifo, "/2*" + album + "*" + avi}},
          std::pair{QString(QUORALIS_BIN), QStringList{"export-avi", album, avi, "--profile", fifo}}}) {
        QProcess p;
        p.start(program, args);
        const bool ended = p.waitForFinished(20000);
        if (!ended) p.kill();
        ASSERT_TRUE(ended) << program.toStdString() << " waits on the FIFO";
        EXPECT_EQ(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(fifo + ": the settings file is not a regular file")) << err.toStdString();
        EXPECT_FALSE(QFile::exists(avi));
    }
}

// Three damages in turn, each on top of the last and each named on standard error: every result
// picture not starting with Background, in any case, is removed so only the background is left;
// then the album text is halved; then the album is replaced by a FIFO.
TEST_F(RecordAlbum, ARecordingOfWhatWasNotReadWholeSaysSo) {
    const QString avi = dir.path() + "/part.avi";
    const QStringList args{"--record", "--profile", profile, "/2*" + album + "*" + avi};
    // Every result picture gone: the background alone is recorded, and said to be.
    for (const QString& name : QDir(folder + "/ResultPicture").entryList({"*.jpg", "*.JPG"}, QDir::Files))
        if (!name.startsWith("Background", Qt::CaseInsensitive))
            QFile::remove(folder + "/ResultPicture/" + name);
    Outcome r = run(VISTARO_BIN, args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(avi + ": 3 of 3 result pictures are missing")) << r.err.toStdString();
    // An album text cut short.
    QFile text(album);
    ASSERT_TRUE(text.open(QIODevice::ReadWrite));
    ASSERT_TRUE(text.resize(text.size() / 2));
    text.close();
    r = run(VISTARO_BIN, args);
    EXPECT_TRUE(r.err.contains(album + " was not read whole")) << r.err.toStdString();
    // A pipe in the album text's place.
    ASSERT_TRUE(QFile::remove(album));
    ASSERT_EQ(::mkfifo(QFile::encodeName(album).constData(), 0600), 0);
    r = run(VISTARO_BIN, args);
    EXPECT_TRUE(r.err.contains("Not a regular file: " + album)) << r.err.toStdString();
}

// With --static and --still 0 there are no transitions and each still is one frame: 1 + 3 × (0 +
// 1) = 4.
TEST_F(RecordAlbum, ExportCommandRecordsStillsOnlyWhenAskedTo) {
    const QString avi = dir.path() + "/still.avi";
    const Outcome r =
        run(QUORALIS_BIN, {"export-avi", album, avi, "--static", "--still", "0", "--profile", profile});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const qint64 frames = 4;
    EXPECT_TRUE(probe(avi).contains(QString("nb_frames=%1\n").arg(frames))) << probe(avi).toStdString();
}

TEST_F(RecordAlbum, TheDemoAlbumRecordsItsSeventeenPictures) {
    // The album's two covers, and three categories of a front cover and four photos each.
    const QString demo = dir.path() + "/Demo Album";
    ASSERT_EQ(run(QUORALIS_BIN, {"demo", demo}).status, 0);
    ASSERT_EQ(run(QUORALIS_BIN, {"render", demo + "/album.vq2", "--quiet"}).status, 0);
    const QString avi = dir.path() + "/demo.avi";
    const Outcome r = run(QUORALIS_BIN, {"export-avi", demo + "/album.vq2", avi, "--profile", profile});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 25 + 17 × (100 + 25) = 2150.
    static_assert(recordingFrames(17, kTransitionFrames, 1) == 2150);
    EXPECT_TRUE(probe(avi).contains("nb_frames=2150\n")) << probe(avi).toStdString();
}

// A missing folder: the player exits 1 and says so once, the export command exits 1 naming the
// folder, and neither leaves a file.
TEST_F(RecordAlbum, AnAviThatCannotBeWrittenFailsTheRun) {
    const QString avi = dir.path() + "/no such folder/out.avi";
    const Outcome player = run(VISTARO_BIN, {"--record", "--profile", profile, "/2*" + album + "*" + avi});
    EXPECT_EQ(player.status, 1);
    EXPECT_EQ(player.err.count("could not be written"), 1) << player.err.toStdString();
    const Outcome tool = run(QUORALIS_BIN, {"export-avi", album, avi, "--profile", profile});
    EXPECT_EQ(tool.status, 1);
    EXPECT_TRUE(tool.err.contains("folder does not exist")) << tool.err.toStdString();
    EXPECT_FALSE(QFile::exists(avi));
}

TEST_F(RecordAlbum, AMissingPictureOrDamagedAlbumNeverCrashesTheRecorder) {
    // Remove one result picture and spoil another: both are left out.
    const QStringList results = QDir(folder + "/ResultPicture").entryList({"*.jpg", "*.JPG"}, QDir::Files);
    // Three or more files leave at least two besides the background to damage.
    ASSERT_GE(results.size(), 3);
    int spoiled = 0;
    // spoiled counts the pictures visited: the first is removed, the second overwritten with text,
    // the rest left alone.
    for (const QString& name : results) {
        if (name.compare("BackgroundPicture.jpg", Qt::CaseInsensitive) == 0) continue;
        if (spoiled == 0) QFile::remove(folder + "/ResultPicture/" + name);
        if (spoiled == 1) {
            QFile f(folder + "/ResultPicture/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a picture");
        }
        ++spoiled;
    }
    const QString avi = dir.path() + "/partial.avi";
    Outcome r = run(VISTARO_BIN, {"--record", "--profile", profile, "/2*" + album + "*" + avi});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The run still ends normally and records at the usual 352 width.
    EXPECT_TRUE(probe(avi).contains("width=352")) << probe(avi).toStdString();

    // A damaged album file records the background alone.
    QFile f(album);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<ALBUM><AN>half");
    f.close();
    r = run(VISTARO_BIN, {"--record", "--profile", profile, "/2*" + album + "*" + avi});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // 25 frames is the background's one-second still alone.
    EXPECT_TRUE(probe(avi).contains("nb_frames=25\n")) << probe(avi).toStdString();
}

// The editor holds the album exclusively under the name pictorum for the whole test, without
// waiting to get it.
TEST_F(RecordAlbum, ThePlayerReadsUnderTheLockLentByTheEditorAndWaitsForOtherWriters) {
    AlbumLock editor = AlbumLock::acquire(album, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No, "pictorum");
    const QStringList args{"--record", "--profile", profile, "/2*" + album + "*" + dir.path() + "/lent.avi"};
    {
        // Started by the editor that holds the album: it reads at once, under the lent lock.
        const AlbumLock::Loan loan = editor.lend();
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(AlbumLock::kLentVariable, loan.value());
        player.setProcessEnvironment(env);
        player.start(VISTARO_BIN, args);
        ASSERT_TRUE(player.waitForFinished(120000)) << "the player waited for its own editor";
        EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    }
    // Started by anyone else while a writer holds the album, it waits for the writer.
    QProcess player;
    // Reading standard error, so waitForReadyRead wakes on the player's messages; the loop gathers
    // them until waiting shows up or 60 seconds pass with no output.
    player.setReadChannel(QProcess::StandardError);
    player.start(VISTARO_BIN, args);
    QString said;
    while (!said.contains("waiting") && player.waitForReadyRead(60000))
        said += QString::fromUtf8(player.readAllStandardError());
    EXPECT_TRUE(said.contains("in use by pictorum") && said.contains("waiting")) << said.toStdString();
    // Still blocked on the lock; releasing it lets the player finish and exit 0.
    EXPECT_EQ(player.state(), QProcess::Running);
    editor.release();
    ASSERT_TRUE(player.waitForFinished(120000));
    EXPECT_EQ(player.exitCode(), 0);
}

} // namespace
