/*
 * Tests the export of an album show to an MP4 video, along with its helpers: settings checks, the
 * looping soundtrack, the encoded streams, still and blend frames, and handling of cancels and
 * failures. The fixture builds the demo album once for the whole suite and brings its result
 * pictures up to date. Each test then opens a fresh PlayerSession on that album file through
 * exportDemo, using a player profile written into the test's own temporary folder. The output is
 * checked by running ffprobe and ffmpeg as child processes and reading their JSON or PNG output,
 * so both programs must be on the path.
 */
#include "editor/demo/DemoAlbum.h"
#include "editor/export/PlayerLaunch.h"
#include "editor/export/video/Soundtrack.h"
#include "editor/export/video/VideoExport.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "music/tests/MusicFiles.h"
#include "player/core/PlayerSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What ffprobe reads back: the streams of one kind and the file's own figures.
QJsonObject probe(const QString& file) {
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", file});
    // A timeout of 60 seconds or a non-zero exit gives an empty object. Later lookups then read
    // empty strings and zeros, so expectations fail instead of the test crashing.
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// Returns the first stream whose codec_type matches, or an empty object when there is none. A
// missing "streams" key gives an empty array and so an empty result.
QJsonObject streamOf(const QJsonObject& probed, const QString& kind) {
    for (const QJsonValue& stream : probed["streams"].toArray())
        if (stream["codec_type"].toString() == kind) return stream.toObject();
    return {};
}

// ffprobe writes durations and frame counts as JSON strings, so the value is read as a string and
// then converted. A missing or non-numeric value becomes 0.
double number(const QJsonObject& object, const char* key) {
    return object[key].toString().toDouble();
}

// The frame shown at `seconds`, decoded by ffmpeg.
QImage frameAt(const QString& file, double seconds) {
    QProcess ffmpeg;
    // Placing -ss before -i seeks in the input before decoding. The time has three decimals, so it
    // is exact to the millisecond. The one frame goes to standard output as a PNG.
    ffmpeg.start("ffmpeg", {"-v", "error", "-ss", QString::number(seconds, 'f', 3), "-i", file, "-frames:v", "1",
                            "-f", "image2pipe", "-vcodec", "png", "-"});
    if (!ffmpeg.waitForFinished(60000)) return {};
    // RGB32 lets psnr read each scanline as QRgb values and makes pixel() comparisons use one
    // layout. A failed decode stays a null image.
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Peak signal-to-noise ratio in decibels over the red, green and blue channels. Images of
// different sizes, including a null one, score 0, so a comparison against a threshold fails.
// Example: a mean squared error of 16 gives 10·log10(65025/16) ≈ 36.1 dB.
double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        // This cast assumes 32-bit pixels. All callers pass images converted to RGB32 or made in
        // that format.
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d[3] = {qRed(p[x]) - qRed(q[x]), qGreen(p[x]) - qGreen(q[x]), qBlue(p[x]) - qBlue(q[x])};
            sum += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        }
    }
    // The mean is taken over three channels per pixel, matching the three squared differences
    // added for each pixel.
    const double mse = sum / (3.0 * a.width() * a.height());
    // Identical images would give an infinite ratio, so they are capped at 99.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // Succeeds only if the file opens, every byte is written and the flush succeeds. A short write
    // counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

// The demo album, its result pictures made, shared by the tests: making it takes seconds.
class VideoExport : public testing::Test {
protected:
    // Runs once before the first test of the suite. s_album holds the path of the demo album file
    // that every exportDemo call reopens. If bringing the album up to date fails, the ASSERT
    // returns from this function early.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        s_album = demo::BuildDemoAlbum(s_dir->filePath("demo"));
        clsAlbum album;
        albumfile::openAlbumFile(album, s_album);
        RunReport render;
        QString error;
        ASSERT_TRUE(BringAlbumUpToDate(album, s_album, render, error)) << error.toStdString();
    }
    // Removes the temporary folder, and the album inside it, after the last test of the suite.
    static void TearDownTestSuite() { s_dir.reset(); }

    // The shipped player profile with stills of one second and every transition the given
    // effect's (none named: shares as shipped).
    QString profile(const QString& effect) {
        // The shipped profile is expected next to the test executable.
        QFile shipped(QCoreApplication::applicationDirPath() + "/playerprofile.ini");
        EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        // Every StopTime in the profile becomes 1, which is the one-second stills the tests count
        // on.
        text.replace(QRegularExpression("StopTime=\\d+"), "StopTime=1");
        if (!effect.isEmpty()) {
            // All Percent_N values are zeroed, and then only the one whose Effect_N names the
            // given effect is set to 100. Example: with Effect_3=Wipe, Percent_3=0 becomes
            // Percent_3=100. The \b keeps a longer effect name that starts with the given one from
            // matching.
            text.replace(QRegularExpression("Percent_(\\d+)=\\d+"), "Percent_\\1=0");
            const auto match = QRegularExpression("Effect_(\\d+)=" + effect + "\\b").match(text);
            EXPECT_TRUE(match.hasMatch()) << effect.toStdString();
            text.replace("Percent_" + match.captured(1) + "=0", "Percent_" + match.captured(1) + "=100");
        }
        // Written into the test's own folder, so each test's profile is separate. This file is
        // also one of the two that the cancel test expects to find in that folder.
        const QString path = m_dir.filePath("playerprofile.ini");
        EXPECT_TRUE(writeText(path, text.toUtf8()));
        return path;
    }

    VideoReport exportDemo(const QString& out, const VideoSettings& settings, const CancelFlag* cancel = nullptr,
                           const ProgressCallback& progress = {}) {
        // Each export gets its own session with the album reopened from the file, so tests share
        // only the album on disk, not any player state.
        PlayerSession session(QCoreApplication::applicationDirPath() + '/', settings.profilePath);
        session.gPlayMode = PlayMode::AviExport;
        albumfile::openAlbumFile(session.gAlbum, s_album);
        return ExportVideo(session, out, settings, progress, cancel);
    }

    // Removed together with the fixture at the end of each test.
    QTemporaryDir m_dir;
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_album;
};

} // namespace

TEST(VideoSettings, RefusesWhatCannotBeEncodedBeforeAnyWork) {
    // Accepted: even sizes from 16x16 up, 25, 30 or 60 fps, and quality from 0 to 51. Refused: odd
    // widths or heights, 14x14, a width of 4098, 26 or 0 fps, and quality 52 or -1.
    const struct {
        QSize size;
        int fps;
        int quality;
        bool usable;
    } cases[] = {{{1920, 1080}, 25, 20, true}, {{1280, 720}, 30, 0, true},  {{16, 16}, 60, 51, true},
                 {{1919, 1080}, 25, 20, false}, {{1920, 1081}, 25, 20, false}, {{14, 14}, 25, 20, false},
                 {{4098, 2160}, 25, 20, false}, {{1920, 1080}, 26, 20, false}, {{1920, 1080}, 0, 20, false},
                 {{1920, 1080}, 25, 52, false}, {{1920, 1080}, 25, -1, false}};
    for (const auto& c : cases) {
        VideoSettings settings;
        settings.size = c.size;
        settings.fps = c.fps;
        settings.quality = c.quality;
        // An empty problem text means the settings can be encoded.
        EXPECT_EQ(videoSettingsProblem(settings).isEmpty(), c.usable)
            << c.size.width() << "x" << c.size.height() << " " << c.fps << " fps, quality " << c.quality;
    }
    // Both "WxH" and the "720p" form are read. Spaces or a negative number give an empty size.
    EXPECT_EQ(parseVideoSize("1280x720"), QSize(1280, 720));
    EXPECT_EQ(parseVideoSize("720p"), QSize(1280, 720));
    EXPECT_TRUE(parseVideoSize("1280 x 720").isEmpty());
    EXPECT_TRUE(parseVideoSize("-2x4").isEmpty());
    // .mp4 is added only when missing, and an existing extension in capitals is kept.
    EXPECT_EQ(VideoTargetName("trip"), "trip.mp4");
    EXPECT_EQ(VideoTargetName("trip.MP4"), "trip.MP4");
}

TEST(Soundtrack, PlaysTheListInOrderAgainAndAgainLeavingOutWhatDoesNotPlay) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath("tone.wav"), wavBytes(500)));
    ASSERT_TRUE(writeFile(dir.filePath("note.mid"), shortMidi()));
    ASSERT_TRUE(writeFile(dir.filePath("broken.mp3"), QByteArray(4000, 'x')));
    QStringList warnings;
    // Entries are pairs of name and path. An empty path marks a file that was not found.
    Soundtrack music({{"missing.mp3", ""}, {"tone.wav", dir.filePath("tone.wav")},
                      {"broken.mp3", dir.filePath("broken.mp3")}, {"note.mid", dir.filePath("note.mid")}},
                     [&](const QString& w) { warnings << w; });
    ASSERT_FALSE(music.isEmpty());
    // One warning for each entry that cannot play, in list order. The tone and the MIDI note stay
    // in the list.
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("missing.mp3"));
    EXPECT_TRUE(warnings[1].contains("broken.mp3"));

    // Four seconds hold the half-second tone, the MIDI note and then the tone again.
    const int rate = Soundtrack::kSampleRate;
    // Samples are interleaved, so the buffer holds frames times channels. The loudness lambda
    // below indexes with a factor of 2, so two channels are expected.
    std::vector<float> samples(std::size_t(4 * rate) * Soundtrack::kChannels);
    music.render(samples.data(), 4 * rate);
    // The peak absolute sample between two times. A time t starts at frame t·rate, which is
    // interleaved index 2·t·rate.
    const auto loudness = [&](double from, double to) {
        float peak = 0;
        for (auto i = std::size_t(from * rate) * 2; i < std::size_t(to * rate) * 2; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        return peak;
    };
    EXPECT_GT(loudness(0.1, 0.4), 0.1f) << "the tone";
    EXPECT_GT(loudness(0.55, 0.75), 0.01f) << "the MIDI note after it";
    float later = 0;
    // The repeat is searched for in 50 ms windows from 0.8 s to 3.9 s, because where the list
    // starts again depends on how long the MIDI note lasts.
    for (double t = 0.8; t < 3.9; t += 0.05) later = std::max(later, loudness(t, t + 0.05));
    EXPECT_GT(later, 0.1f) << "the list again from the tone";

    // A list with only an undecodable entry yields an empty soundtrack. The callback here is
    // empty.
    Soundtrack none({{"broken.mp3", dir.filePath("broken.mp3")}}, {});
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(VideoExport, TheShowAsH264AndAacOfTheSizeRateAndLengthAsked) {
    VideoSettings settings;
    settings.size = QSize(640, 360);
    settings.fps = 30;
    // Only the Wipe transition can be chosen, so every transition segment is a wipe.
    settings.profilePath = profile("Wipe");
    const QString out = m_dir.filePath("show.mp4");
    const VideoReport report = exportDemo(out, settings);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_TRUE(report.warnings.isEmpty()) << report.warnings.join('\n').toStdString();

    const QJsonObject probed = probe(out);
    const QJsonObject video = streamOf(probed, "video"), audio = streamOf(probed, "audio");
    EXPECT_EQ(video["codec_name"].toString(), "h264");
    EXPECT_EQ(video["pix_fmt"].toString(), "yuv420p");
    EXPECT_EQ(video["width"].toInt(), 640);
    EXPECT_EQ(video["height"].toInt(), 360);
    EXPECT_EQ(video["r_frame_rate"].toString(), "30/1");
    EXPECT_EQ(audio["codec_name"].toString(), "aac");
    // The show's own clock: the background and 17 pictures a second each, and 17 wipes of
    // 120 steps 20 ms apart.
    const double show = report.showMs / 1000.0;
    // The video length must match the show's own clock to within one frame at 30 fps.
    EXPECT_NEAR(number(video, "duration"), show, 1.0 / 30);
    EXPECT_NEAR(number(audio, "duration"), number(video, "duration"), 0.1);
    // ffprobe reports nb_frames as a string.
    EXPECT_EQ(video["nb_frames"].toString().toLongLong(), report.frames);
    int stills = 0, transitions = 0;
    std::int64_t end = 0;
    for (const VideoSegment& segment : report.segments) {
        ++(segment.still ? stills : transitions);
        // Segments must follow one another with no gap or overlap, starting at 0.
        EXPECT_EQ(segment.startMs, end);
        end = segment.endMs;
        const auto length = segment.endMs - segment.startMs;
        if (segment.still)
            EXPECT_EQ(length, 1000);
        else // the shipped wipes: 60 or 120 steps 20 ms apart, as their shape takes
            EXPECT_TRUE(length >= 1000 && length <= 2600) << length;
    }
    EXPECT_EQ(end, report.showMs);
    // 18 stills, which are the background and 17 pictures, with one transition between each
    // neighbouring pair.
    EXPECT_EQ(stills, 18);
    EXPECT_EQ(transitions, 17);
}

TEST_F(VideoExport, WithoutMusicThereIsNoAudioStream) {
    VideoSettings settings;
    settings.size = QSize(320, 180);
    settings.staticPictures = true;
    settings.profilePath = profile(QString());
    settings.music = false;
    const QString out = m_dir.filePath("quiet.mp4");
    VideoReport report = exportDemo(out, settings);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_FALSE(report.hasAudio);
    EXPECT_TRUE(streamOf(probe(out), "audio").isEmpty());
    EXPECT_FALSE(streamOf(probe(out), "video").isEmpty());
    // Static: every picture its still of one second, nothing between.
    EXPECT_EQ(report.showMs, 18000);
    // fps is not set here, and the expected count implies 25 frames a second for the default
    // settings.
    EXPECT_EQ(report.frames, 18 * 25);
}

TEST_F(VideoExport, AStillIsTheResultPictureAndABlendLiesBetweenTwoPictures) {
    VideoSettings settings;
    settings.size = QSize(640, 360);
    settings.profilePath = profile("Blend");
    settings.music = false;
    const QString out = m_dir.filePath("blend.mp4");
    const VideoReport report = exportDemo(out, settings);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    ASSERT_GE(report.segments.size(), 3u);
    const VideoSegment& background = report.segments[0];
    const VideoSegment& blend = report.segments[1];
    const VideoSegment& cover = report.segments[2];
    // The order expected is background still, then the blend, then the album cover's still.
    ASSERT_TRUE(background.still && !blend.still && cover.still);
    // The midpoint of a segment in seconds: (start + end) / 2 in ms, divided by 1000.
    const auto middle = [](const VideoSegment& s) { return (s.startMs + s.endMs) / 2000.0; };

    // The album cover's still is its result picture at the display size, centred on black:
    // the album is designed for 1024 x 768, so 480 x 360 in the middle of 640 x 360.
    PlayerSession session(QCoreApplication::applicationDirPath() + '/');
    albumfile::openAlbumFile(session.gAlbum, s_album);
    const QImage result(session.fetchResultPicture(session.gAlbum.FrontCover().get()));
    ASSERT_FALSE(result.isNull());
    QImage expected(640, 360, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // Centring puts the 480-wide picture at x = (640 − 480) / 2 = 80.
    QPainter(&expected).drawImage(80, 0, result.scaled(480, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage still = frameAt(out, middle(cover));
    // Above 35 dB allows for encoding loss but not for a wrong picture or a wrong placement.
    EXPECT_GT(psnr(still, expected), 35.0);

    const QImage before = frameAt(out, middle(background));
    // A sixth into the fade: the band modes run up to six times ahead on one side, so later
    // most of the picture is the new one already.
    const QImage during = frameAt(out, (blend.startMs * 5 + blend.endMs) / 6000.0);
    ASSERT_EQ(during.size(), QSize(640, 360));
    long outside = 0, changedPixels = 0;
    double fromBefore = 0, fromAfter = 0, apart = 0;
    constexpr int kTolerance = 12; // what the encoding may move a pixel
    // Only the picture's 480 columns are checked. The black bars on either side are left out.
    for (int y = 0; y < 360; ++y)
        for (int x = 80; x < 560; ++x) {
            const QRgb a = before.pixel(x, y), b = still.pixel(x, y), m = during.pixel(x, y);
            // Shifts 16, 8 and 0 select the red, green and blue bytes of a QRgb.
            for (int shift : {16, 8, 0}) {
                const auto channel = [shift](QRgb c) { return int(c >> shift) & 0xFF; };
                const int lo = std::min(channel(a), channel(b)), hi = std::max(channel(a), channel(b));
                // A channel counts as outside when it lies more than kTolerance beyond the range
                // spanned by the old and the new picture.
                outside += channel(m) < lo - kTolerance || channel(m) > hi + kTolerance;
                fromBefore += std::abs(channel(m) - channel(a));
                fromAfter += std::abs(channel(m) - channel(b));
                apart += hi - lo;
                // Channels differing by more than 40 between the two pictures. At least a fifth of
                // them must differ, or the blend checks below would prove nothing.
                changedPixels += hi - lo > 40;
            }
        }
    const double samples = 3.0 * 480 * 360;
    EXPECT_LT(outside / samples, 0.01) << "a blended pixel lies between the old and the new";
    ASSERT_GT(changedPixels / samples, 0.2) << "the two pictures differ enough to tell";
    // The frame must be away from both pictures by at least a tenth of their total difference.
    // This shows it is a mix of the two and not either picture alone.
    EXPECT_GT(fromBefore, 0.1 * apart) << "the frame is not the old picture";
    EXPECT_GT(fromAfter, 0.1 * apart) << "nor the new one";
}

TEST_F(VideoExport, ACancelOrAFailureLeavesTheOldFileAndNothingElse) {
    VideoSettings settings;
    settings.size = QSize(320, 180);
    settings.profilePath = profile("Blend");
    const QString out = m_dir.filePath("old.mp4");
    ASSERT_TRUE(writeText(out, "the video made yesterday"));
    CancelFlag cancel{false};
    // The callback sets the flag once three steps are done, so the export stops partway through.
    const VideoReport cancelled = exportDemo(out, settings, &cancel, [&](int done, int, const QString&) {
        if (done >= 3) cancel = true;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.ok);
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the video made yesterday");
    // Hidden files are listed too, so a leftover dot-named partial file would make this check
    // fail.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.mp4", "playerprofile.ini"}));

    // A disk that fills up midway: the same.
    {
        // The file size limit is lowered to 100 << 10 = 102400 bytes. SIGXFSZ is ignored so that
        // writing past the limit fails with "File too large" instead of ending the process.
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        small.rlim_cur = 100 << 10;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const VideoReport full = exportDemo(out, settings);
        // The limit and the handler are restored straight after the export, before any check can
        // return.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(full.ok);
        EXPECT_TRUE(full.error.contains(out) && full.error.contains("File too large")) << full.error.toStdString();
    }
    // The file opened earlier is still open, so it is rewound to read it again.
    old.seek(0);
    EXPECT_EQ(old.readAll(), "the video made yesterday");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.mp4", "playerprofile.ini"}));

    const QString fresh = m_dir.filePath("fresh.mp4");
    cancel = false;
    // The flag is set on the very first progress call. No file may appear at a target that did not
    // exist before.
    exportDemo(fresh, settings, &cancel, [&](int, int, const QString&) { cancel = true; });
    EXPECT_FALSE(QFile::exists(fresh));

    // A folder that is not there: a clear message naming the file.
    const VideoReport failed = exportDemo(m_dir.filePath("no/such/folder/v.mp4"), settings);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains("no/such/folder/v.mp4")) << failed.error.toStdString();
}

TEST_F(VideoExport, TheEditorsExportMakesTheResultPicturesFirst) {
    clsAlbum album;
    albumfile::openAlbumFile(album, s_album);
    VideoSettings settings;
    settings.size = QSize(320, 180);
    settings.staticPictures = true;
    settings.profilePath = profile(QString());
    // The target has no extension, and the check below expects "editor.mp4". The album object is
    // exported with its file path and the program folder.
    const VideoReport report = ExportAlbumVideo(album, s_album, m_dir.filePath("editor"),
                                                QCoreApplication::applicationDirPath() + '/', settings);
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    // Result pictures are made first, and the album is saved as part of that.
    EXPECT_TRUE(report.render.albumSaved);
    EXPECT_TRUE(report.hasAudio) << "the demo's waltz";
    EXPECT_TRUE(QFile::exists(m_dir.filePath("editor.mp4")));
}
