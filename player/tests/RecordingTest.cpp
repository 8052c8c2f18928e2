/*
 * Checks the recording helpers apart from any album: fittedDisplaySize scales a design size into a
 * frame keeping its aspect, pasteCentred copies a display into the middle of a frame and crops one
 * that is larger, and AviFrameSink turns pictures into AVI frames. A VCDCaiYang call with 0
 * seconds writes one frame and with n seconds n × 25, and Finish completes the file. The sink
 * tests also check that an old file survives an empty or failed recording and that the first error
 * stays the one reported.
 */
#include "player/core/AlbumRecording.h"
#include "player/effects/AviFrameSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct FitCase {
    QSizeF design;
    QSize frame;
    QSize expected;
};

class FitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTable, KeepsTheDesignAspect) {
    EXPECT_EQ(fittedDisplaySize(GetParam().design, GetParam().frame), GetParam().expected);
}

// 800 × 600 is width-bound: 352 × 600 / 800 = 264; 600 × 800 is height-bound: 288 × 600 / 800 =
// 216; 1920 × 1080 gives 352 × 1080 / 1920 = 198. An empty design fills the whole frame.
INSTANTIATE_TEST_SUITE_P(Sizes, FitTable,
                         ::testing::Values(FitCase{{800, 600}, {352, 288}, {352, 264}},
                                           FitCase{{352, 288}, {352, 288}, {352, 288}},
                                           FitCase{{1920, 1080}, {352, 288}, {352, 198}},
                                           FitCase{{600, 800}, {352, 288}, {216, 288}},
                                           FitCase{{0, 0}, {352, 288}, {352, 288}},
                                           FitCase{{1024, 768}, {704, 576}, {704, 528}}));

// The 6 by 5 frame leaves 2 spare columns, 1 on each side, so white covers columns 1 to 4.
TEST(PasteCentred, PutsTheDisplayInTheMiddleAndLeavesTheRest) {
    QImage dest(6, 5, QImage::Format_RGB32);
    dest.fill(Qt::black);
    QImage src(4, 2, QImage::Format_RGB32);
    src.fill(Qt::white);
    pasteCentred(PixelView{dest.bits(), 6, 5, int(dest.bytesPerLine())},
                 ConstPixelView{src.constBits(), 4, 2, int(src.bytesPerLine())});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            // Half of the 3 rows left over is 1.5, which rounds to the even 2.
            const bool inside = x >= 1 && x < 5 && y >= 2 && y < 4;
            EXPECT_EQ(dest.pixel(x, y), inside ? 0xffffffffu : 0xff000000u) << x << "," << y;
        }
    // A larger display is cut to the frame, centred as well.
    QImage big(8, 7, QImage::Format_RGB32);
    // An 8 by 7 display loses (8 − 6) / 2 = 1 column and (7 − 5) / 2 = 1 row on each side, so its
    // blue pixel at (1,1) lands on the frame's corner and its red (6,5) on the opposite corner.
    big.fill(Qt::red);
    big.setPixel(1, 1, qRgb(0, 0, 255));
    pasteCentred(PixelView{dest.bits(), 6, 5, int(dest.bytesPerLine())},
                 ConstPixelView{big.constBits(), 8, 7, int(big.bytesPerLine())});
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(dest.pixel(5, 4), qRgb(255, 0, 0));
}

TEST(AviFrameSink, CountsStillsAndSingleFrames) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.avi";
    AviFrameSink sink(path, {352, 288});
    QImage picture(352, 264, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_TRUE(sink.VCDCaiYang(picture, 0));
    EXPECT_TRUE(sink.VCDCaiYang(picture, 2));
    // 0 seconds writes one frame and 2 seconds 50 at 25 a second: 51.
    EXPECT_EQ(sink.framesWritten(), 51);
    // The preview keeps black above and below the display.
    EXPECT_EQ(sink.picView().pixel(10, 5), qRgb(0, 0, 0));
    // Row 5 lies in the 12 black rows, half of 288 − 264, above the display; row 100 lies inside
    // it.
    EXPECT_EQ(sink.picView().pixel(10, 100), qRgb(0, 255, 0));
    EXPECT_TRUE(sink.Finish());
    EXPECT_GT(QFile(path).size(), 352 * 288 * 2);
}

// The folder's names other than `kept`: a sibling left behind would show here.
QStringList othersIn(const QString& folder, const QString& kept) {
    // Hidden files are listed too, so a hidden temporary left beside the target shows up.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(kept);
    return names;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    // Empty when the file cannot be opened, so a missing file never equals the old text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three stages against one path: a sink made and dropped with no frames, a recording that runs out
// of room, and one that finishes; only the last replaces the old text, and none leaves another
// file beside it.
TEST(AviFrameSink, AnExistingFileStaysUntilTheNewRecordingIsWhole) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/show.avi";
    const auto writeOld = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("the old recording");
    };
    QImage picture(352, 288, QImage::Format_RGB32);
    picture.fill(Qt::blue);

    writeOld();
    { AviFrameSink nothingRecorded(path, {352, 288}); }
    EXPECT_EQ(contentOf(path), "the old recording");
    EXPECT_EQ(othersIn(dir.path(), "show.avi"), QStringList());

    // A disk that fills up during the recording: the old file is kept, nothing is left over.
    {
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Past RLIMIT_FSIZE a write raises SIGXFSZ, which ends the process by default; with it
        // ignored the write fails instead and the sink sees an error.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // 1 MiB, 1048576 bytes; the old limit and handler are restored before any check.
        small.rlim_cur = 1 << 20;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        AviFrameSink sink(path, {352, 288});
        bool written = true;
        for (int i = 0; i < 20 && written; ++i)
            written = sink.VCDCaiYang(picture, 0);
        const bool finished = sink.Finish();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        // Running out of room may show in a frame write or only in Finish.
        EXPECT_FALSE(written && finished);
        EXPECT_TRUE(sink.failed());
    }
    EXPECT_EQ(contentOf(path), "the old recording");
    EXPECT_EQ(othersIn(dir.path(), "show.avi"), QStringList());

    {
        AviFrameSink sink(path, {352, 288});
        EXPECT_TRUE(sink.VCDCaiYang(picture, 1));
        EXPECT_TRUE(sink.Finish());
    }
    EXPECT_TRUE(contentOf(path).startsWith("RIFF"));
    EXPECT_EQ(othersIn(dir.path(), "show.avi"), QStringList());
}

struct FailCase {
    const char* name;
    const char* expectedReason;
};

class SinkFailures : public ::testing::TestWithParam<FailCase> {};

// Up to 201 writes give each failure time to surface; afterwards a further write and Finish must
// fail without changing the first error text.
TEST_P(SinkFailures, AreReportedOnceAndStopTheRecording) {
    QTemporaryDir dir;
    QString path;
    if (QString(GetParam().name) == "missing folder") {
        path = dir.path() + "/no/such/folder/out.avi";
    } else if (QString(GetParam().name) == "read-only folder") {
        // Root passes permission checks, so the folder would not refuse it.
        if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
        QDir().mkdir(dir.path() + "/ro");
        QFile::setPermissions(dir.path() + "/ro", QFile::ReadOwner | QFile::ExeOwner);
        path = dir.path() + "/ro/out.avi";
    } else if (QString(GetParam().name) == "full disk") {
        if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
        path = "/dev/full";
    } else {
        path = "  ";
    }
    AviFrameSink sink(path, {352, 288});
    QImage picture(352, 288, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    bool written = sink.VCDCaiYang(picture, 1);
    for (int i = 0; i < 200 && written; ++i)
        written = sink.VCDCaiYang(picture, 0);
    EXPECT_FALSE(written && sink.Finish());
    EXPECT_TRUE(sink.failed());
    // ermission denied matches with either a capital or a small P.
    EXPECT_TRUE(sink.error().contains(GetParam().expectedReason)) << sink.error().toStdString();
    const QString first = sink.error();
    EXPECT_FALSE(sink.VCDCaiYang(picture, 0));
    EXPECT_EQ(sink.error(), first);
    EXPECT_FALSE(sink.Finish());
}

INSTANTIATE_TEST_SUITE_P(Files, SinkFailures,
                         ::testing::Values(FailCase{"missing folder", "folder does not exist"},
                                           FailCase{"read-only folder", "ermission denied"},
                                           FailCase{"full disk", "could not be written"},
                                           FailCase{"no name", "No AVI file"}),
                         [](const auto& info) {
                             // gtest parameter names take only letters, digits and underscores, so
                             // spaces and hyphens become underscores.
                             QString n = info.param.name;
                             return n.replace(' ', '_').replace('-', '_').toStdString();
                         });

} // namespace
