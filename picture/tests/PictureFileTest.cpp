// Reading and writing picture files, checked against an outside reader where we write.
#include "picture/PictureFile.h"

#include "picture/JpegCodec.h"
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT here only returns from this helper, and the calling test goes on after it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A picture with four coloured quarters, so that a reader that turns or mirrors shows it.
QImage quarters(int w, int h) {
    QImage p = solidPicture(w, h, kRed);
    // The top-left quarter stays red, the bottom-right becomes blue and the other two green; for
    // 64 x 48 the split falls at x 32 and y 24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x >= w / 2 || y >= h / 2)
                p.setPixel(x, y, x >= w / 2 && y >= h / 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
    return p;
}

class LoadFormatTest : public ::testing::TestWithParam<const char*> {};

// The .dat name forces the loader to recognise the format from the bytes, and pixel (5, 5) lies in
// the red quarter while (60, 44) lies in the blue one.
TEST_P(LoadFormatTest, LoadsByContentWhateverTheName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.dat"));
    // Quality 100 keeps JPEG colours close enough for the over-200 channel checks.
    ASSERT_TRUE(quarters(64, 48).save(path, GetParam(), 100));
    clsDC dc;
    const QImage loaded = dc.getOriginPictureFromPicFile(path);
    ASSERT_EQ(loaded.size(), QSize(64, 48));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    const QRgb topLeft = loaded.pixel(5, 5), bottomRight = loaded.pixel(60, 44);
    EXPECT_GT(qRed(topLeft), 200);
    EXPECT_GT(qBlue(bottomRight), 200);
    EXPECT_EQ(qAlpha(topLeft), 255);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadFormatTest, ::testing::Values("BMP", "JPG", "PNG"));

TEST(LoadTest, ReadsGif) {
    // Qt writes no GIF; this 4 x 2 one (red left half, blue right half) was made by ImageMagick.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf0, 0x00,
                                 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x21, 0xf9, 0x04, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x02, 0x00,
                                 0x00, 0x02, 0x04, 0x04, 0x12, 0x86, 0x05, 0x00, 0x3b};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiny.gif"));
    // QByteArray takes char data, hence the cast from the unsigned byte table.
    writeBytes(path, QByteArray(reinterpret_cast<const char*>(gif), sizeof gif));
    const QImage loaded = clsDC().getOriginPictureFromPicFile(path);
    ASSERT_EQ(loaded.size(), QSize(4, 2));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    // Pixel (1, 1) lies in columns 0 to 1 and pixel (2, 0) in columns 2 to 3.
    EXPECT_EQ(colorAt(loaded, 1, 1), kRed);
    EXPECT_EQ(colorAt(loaded, 2, 0), kBlue);
}

class DamagedFileTest : public ::testing::TestWithParam<QByteArray> {};

// All three loading calls must return a null picture for the same damaged bytes; a throw would
// fail the test.
TEST_P(DamagedFileTest, GivesNoPictureAndNoError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.jpg"));
    writeBytes(path, GetParam());
    clsDC dc;
    EXPECT_TRUE(dc.getOriginPictureFromPicFile(path).isNull());
    EXPECT_TRUE(dc.getScalePictureFromPicFile(path, 10, 10).isNull());
    EXPECT_TRUE(dc.getFixed_Length_Ratio_Width_PictureFromPicFile(path, 10, 10).isNull());
}

// After the marker come two length bytes and one precision byte, so the big-endian height sits at
// offsets 5 and 6 from the marker and the width at 7 and 8.
QByteArray jpegHeaderClaiming(int w, int h) {
    QByteArray jpeg = jpegcodec::encode(solidPicture(8, 8, kRed));
    // The first SOF0 segment holds the height and width after its length and precision.
    const int sof = int(jpeg.indexOf(QByteArray("\xFF\xC0", 2)));
    jpeg[sof + 5] = char(h >> 8);
    jpeg[sof + 6] = char(h & 0xFF);
    jpeg[sof + 7] = char(w >> 8);
    jpeg[sof + 8] = char(w & 0xFF);
    return jpeg;
}

// The contents are an empty file, a BMP signature followed by junk, a bare JPEG start, 4096 copies
// of one byte, a PNG signature with a cut-off header, and a valid JPEG whose header claims 65000 x
// 65000.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedFileTest,
                         ::testing::Values(QByteArray(), QByteArray("BM\x10\x00\x00\x00garbage", 13),
                                           QByteArray("\xFF\xD8\xFF\xE0", 4), QByteArray(4096, '\x5A'),
                                           QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                                           jpegHeaderClaiming(65000, 65000)));

TEST(LoadTest, MissingFileGivesNoPicture) {
    // Both a path inside a folder that does not exist and an empty path must give a null picture.
    EXPECT_TRUE(clsDC().getOriginPictureFromPicFile(QStringLiteral("/nonexistent/none.bmp")).isNull());
    EXPECT_TRUE(clsDC().getOriginPictureFromPicFile(QString()).isNull());
}

struct DecodeSizeCase {
    QSize full, wanted, decoded;
};

class DctScalingTest : public ::testing::TestWithParam<DecodeSizeCase> {};

TEST_P(DctScalingTest, PicksTheSmallestSizeNotBelowTheTarget) {
    const DecodeSizeCase& c = GetParam();
    EXPECT_EQ(jpegcodec::scaledDecodeSize(c.full, c.wanted), c.decoded);
}

// The decode size is the full size divided by 8, 4, 2 or 1, whichever is smallest while still
// covering the target. For 4000 x 3000 and a target of 147 x 114, dividing by 8 gives 500 x 375,
// which covers it. A width of 501 is beyond 500, so dividing by 4 gives 1000 x 750. A width of
// 2001 is beyond half, so the full size is used. An empty target also means the full size.
INSTANTIATE_TEST_SUITE_P(Sizes, DctScalingTest,
                         ::testing::Values(DecodeSizeCase{{4000, 3000}, {147, 114}, {500, 375}},
                                           DecodeSizeCase{{4000, 3000}, {501, 1}, {1000, 750}},
                                           DecodeSizeCase{{4000, 3000}, {2000, 1500}, {2000, 1500}},
                                           DecodeSizeCase{{4000, 3000}, {2001, 10}, {4000, 3000}},
                                           DecodeSizeCase{{4000, 3000}, {}, {4000, 3000}},
                                           // odd sizes round up, so 1/8 of 1001 still covers 126
                                           DecodeSizeCase{{1001, 999}, {126, 125}, {126, 125}}));

TEST(DctScalingTest, ScaledDecodeMatchesTheFullDecodeAfterResampling) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(quarters(1600, 1200).save(path, "JPG", 95));
    clsDC dc;
    float w = 0, h = 0;
    // w and h receive the original file size of 1600 x 1200, even though the decode itself may be
    // reduced.
    const QImage small = dc.getScalePictureFromPicFile(path, 160, 120, &w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);
    const QImage reference = dc.GetScalePictureFromObj(dc.getOriginPictureFromPicFile(path), 160, 120);
    ASSERT_EQ(small.size(), reference.size());
    // worst tracks the largest difference in any single channel over all pixels.
    int worst = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = small.pixel(x, y), b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 24) << "only the edges between the quarters may differ a little";
}

// magic is the leading bytes the written file must start with, and outsideFormat is the format
// name ImageMagick reports for it.
struct SaveCase {
    const char* extension;
    QByteArray magic;
    const char* outsideFormat;
};

class SaveTest : public ::testing::TestWithParam<SaveCase> {};

// ImageMagick reads our file by its content and tells format and size (BMP3: the
// BITMAPINFOHEADER form every reader takes).
QString identify(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path});
    // A timeout after 30 s or a non-zero exit gives a string that never matches an expected
    // result, so the test fails instead of hanging.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("identify failed");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST_P(SaveTest, WritesTheNamedFormatToExactlyThePath) {
    const SaveCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.picture"));
    clsDC dc;
    // A save that writes the file still returns false here, so success is judged by the bytes, by
    // identify and by reading the file back.
    EXPECT_FALSE(dc.SavePictureAsFile(quarters(41, 29), path, QString::fromLatin1(c.extension)));
    EXPECT_TRUE(fileBytes(path).startsWith(c.magic));
    EXPECT_EQ(identify(path), QStringLiteral("%1 41 29").arg(QString::fromLatin1(c.outsideFormat)));
    const QImage back = dc.getOriginPictureFromPicFile(path);
    ASSERT_EQ(back.size(), QSize(41, 29));
    EXPECT_GT(qBlue(back.pixel(35, 25)), 200);
    // Hidden files are listed too, so any temporary file left beside the result would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("result.picture")})
        << "nothing but the picture is left behind";
}

// The extension is matched regardless of case, as "jpeg" and "Jpg" show, and both "gif" and an
// empty extension give a BMP.
INSTANTIATE_TEST_SUITE_P(Extensions, SaveTest,
                         ::testing::Values(SaveCase{"jpeg", QByteArray("\xFF\xD8\xFF", 3), "JPEG"},
                                           SaveCase{"Jpg", QByteArray("\xFF\xD8\xFF", 3), "JPEG"},
                                           SaveCase{"BMP", QByteArray("BM"), "BMP3"},
                                           SaveCase{"gif", QByteArray("BM"), "BMP3"},
                                           SaveCase{"", QByteArray("BM"), "BMP3"}));

TEST(SaveTest, SaveDCPictureWritesBmp) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dc.bmp"));
    // SaveDCPicture takes no format argument and writes BMP.
    clsDC().SaveDCPicture(quarters(12, 10), path);
    EXPECT_EQ(identify(path), QStringLiteral("BMP3 12 10"));
}

TEST(SaveTest, AFailedSaveLeavesNoFile) {
    QTemporaryDir dir;
    // The parent folder is never created, so opening the output fails.
    const QString path = dir.filePath(QStringLiteral("missing-folder/out.jpg"));
    clsDC dc;
    EXPECT_FALSE(dc.SavePictureAsFile(quarters(8, 8), path, QStringLiteral("JPG")));
    EXPECT_FALSE(QFile::exists(path));
    // No picture is nothing to convert: no file, nothing reported.
    EXPECT_FALSE(
        dc.SavePictureAsFile(QImage(), dir.filePath(QStringLiteral("none.jpg")), QStringLiteral("JPG")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.jpg"))));
    // A BMP that cannot be written is a failed call.
    EXPECT_THROW(dc.SaveDCPicture(quarters(8, 8), dir.filePath(QStringLiteral("missing-folder/out.bmp"))),
                 QuoralisError);
}

TEST(SaveTest, ReplacingAPictureKeepsTheOldOneUntilTheNewOneIsComplete) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    clsDC dc;
    // This first save produces a real JPEG, and its bytes become the reference the later
    // comparison checks against.
    dc.SavePictureAsFile(solidPicture(30, 20, kRed), path, QStringLiteral("JPG"));
    // An encoding that fails (no picture) must not truncate the existing file.
    const QByteArray before = fileBytes(path);
    dc.SavePictureAsFile(QImage(), path, QStringLiteral("JPG"));
    EXPECT_EQ(fileBytes(path), before);
}

TEST(JpegConverterTest, ConvertsABmpFile) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("in.bmp")), jpg = dir.filePath(QStringLiteral("out.jpg"));
    clsDC().SaveDCPicture(quarters(20, 10), bmp);
    // A successful conversion returns true, while a missing source returns false and creates no
    // output file.
    EXPECT_TRUE(BmpToJpg(bmp, jpg));
    EXPECT_EQ(identify(jpg), QStringLiteral("JPEG 20 10"));
    EXPECT_FALSE(BmpToJpg(dir.filePath(QStringLiteral("none.bmp")), dir.filePath(QStringLiteral("x.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.jpg"))));
}

TEST(ScreenTest, ReportsTheDisplayDepth) {
    // This must run before platformName, which needs an application instance.
    ensureGuiApplication();
    // CTest runs this on the offscreen platform, whose one screen has 32 bits a pixel.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(clsDC().GetCurrentScreenBMPBitsCount(), 32);
}

} // namespace
