// Photos that record their upright orientation in EXIF load upright on every decode path.
#include "picture/ExifOrientation.h"

#include "picture/JpegCodec.h"
#include "picture/PictureFile.h"
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

// Corners of the upright picture, in the order top-left, top-right, bottom-left, bottom-right.
enum Corner { TL, TR, BL, BR };
constexpr std::array<std::int32_t, 4> kCornerColor{kRed, kGreen, kBlue, kWhite};
constexpr int kUprightWidth = 128, kUprightHeight = 64;

struct OrientationCase {
    int orientation;
    // Which upright corner a camera stores at its TL, TR, BL and BR for this tag value; these
    // are the EXIF definitions (1 as is, 2 mirrored, 3 half turn, 4 flipped, 5 transposed,
    // 6 turned a quarter against the clock, 7 transversed, 8 turned a quarter with the clock).
    std::array<Corner, 4> storedCorners;
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << "orientation " << c.orientation;
}

const OrientationCase kCases[] = {
    {1, {TL, TR, BL, BR}}, {2, {TR, TL, BR, BL}}, {3, {BR, BL, TR, TL}}, {4, {BL, BR, TL, TR}},
    {5, {TL, BL, TR, BR}}, {6, {TR, BR, TL, BL}}, {7, {BR, TR, BL, TL}}, {8, {BL, TL, BR, TR}},
};

// The picture as the camera stores it: four quarters coloured after the table.
QImage storedPicture(const OrientationCase& c) {
    const bool quarterTurn = c.orientation >= 5;
    const int w = quarterTurn ? kUprightHeight : kUprightWidth;
    const int h = quarterTurn ? kUprightWidth : kUprightHeight;
    QImage p = solidPicture(w, h, kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int quarter = (y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0);
            const std::int32_t color = kCornerColor[c.storedCorners[quarter]];
            p.setPixel(x, y, qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
        }
    return p;
}

// An APP1 EXIF block holding only IFD0 with the Orientation entry, in either byte order.
QByteArray exifBlock(int orientation, bool bigEndian) {
    const auto bytes = [](int first, int second) {
        const char pair[] = {char(first), char(second)};
        return QByteArray(pair, 2);
    };
    const auto u16 = [&](int v) { return bigEndian ? bytes(v >> 8, v & 0xFF) : bytes(v & 0xFF, v >> 8); };
    const auto u32 = [&](int v) { return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
    QByteArray tiff = QByteArray(bigEndian ? "MM" : "II") + u16(42) + u32(8);
    // Two entries, so the reader must walk past the first: ImageWidth, then Orientation.
    tiff += u16(2) + u16(0x0100) + u16(3) + u32(1) + u16(64) + u16(0);
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // Segment lengths are big-endian whatever the EXIF byte order.
    const int length = int(payload.size()) + 2;
    return bytes(0xFF, 0xE1) + bytes(length >> 8, length & 0xFF) + payload;
}

QByteArray orientedJpeg(const OrientationCase& c, bool bigEndian) {
    const QByteArray plain = jpegcodec::encode(storedPicture(c), 95);
    // After the SOI marker, ahead of the other header segments, where cameras put it.
    return plain.left(2) + exifBlock(c.orientation, bigEndian) + plain.mid(2);
}

// The dominant colour of each quarter matches the upright corners.
void expectUpright(const QImage& picture, QSize size) {
    ASSERT_EQ(picture.size(), size);
    const int w = size.width(), h = size.height();
    const std::array<QPoint, 4> centres{QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4),
                                        QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, 3 * h / 4)};
    for (int corner = 0; corner < 4; ++corner) {
        const QRgb p = picture.pixel(centres[corner]);
        const std::int32_t seen =
            (qRed(p) > 128 ? 0xFF : 0) | (qGreen(p) > 128 ? 0xFF00 : 0) | (qBlue(p) > 128 ? 0xFF0000 : 0);
        EXPECT_EQ(seen, kCornerColor[corner]) << "corner " << corner;
    }
}

class ExifOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(ExifOrientationTest, ReadsTheTagInBothByteOrders) {
    for (const bool bigEndian : {false, true})
        EXPECT_EQ(exiforientation::readOrientation(orientedJpeg(GetParam(), bigEndian)),
                  GetParam().orientation);
}

TEST_P(ExifOrientationTest, FullAndScaledDecodesAreUpright) {
    const QByteArray jpeg = orientedJpeg(GetParam(), true);
    const QSize upright(kUprightWidth, kUprightHeight);
    EXPECT_EQ(jpegcodec::readSize(jpeg), upright);
    const LoadedPicture full = decodePictureData(jpeg);
    EXPECT_EQ(full.originSize, upright);
    expectUpright(full.picture, upright);
    // Asking for a quarter of the upright size takes the 1/4 DCT path.
    const LoadedPicture scaled = decodePictureData(jpeg, [](QSize) { return QSize(32, 16); });
    EXPECT_EQ(scaled.originSize, upright);
    expectUpright(scaled.picture, QSize(32, 16));
}

TEST_P(ExifOrientationTest, ThumbnailAndOriginSizesAreUpright) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(orientedJpeg(GetParam(), false));
    file.close();
    clsDC dc;
    float originWidth = 0, originHeight = 0;
    const QImage thumbnail = dc.getScalePictureFromPicFile(path, 40, 40, &originWidth, &originHeight);
    EXPECT_EQ(originWidth, float(kUprightWidth));
    EXPECT_EQ(originHeight, float(kUprightHeight));
    // Centred in the 40 x 40 matrix: rows 10 to 29 hold the picture.
    ASSERT_EQ(thumbnail.size(), QSize(40, 40));
    expectUpright(thumbnail.copy(0, 10, 40, 20), QSize(40, 20));
}

// ImageMagick turns our fixtures upright the same way, so the table above is the EXIF one.
TEST_P(ExifOrientationTest, OutsideReaderAgreesWithTheFixture) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("photo.jpg"));
    const QString upright = dir.filePath(QStringLiteral("upright.png"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(orientedJpeg(GetParam(), true));
    file.close();
    QProcess p;
    p.start(QStringLiteral("convert"), {source, QStringLiteral("-auto-orient"), upright});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    expectUpright(QImage(upright), QSize(kUprightWidth, kUprightHeight));
}

INSTANTIATE_TEST_SUITE_P(AllEight, ExifOrientationTest, ::testing::ValuesIn(kCases));

TEST(ExifOrientationReadTest, DamagedOrMissingBlocksCountAsStored) {
    const QByteArray plain = jpegcodec::encode(solidPicture(16, 8, kRed));
    EXPECT_EQ(exiforientation::readOrientation(plain), 1);
    const QByteArray tagged = plain.left(2) + exifBlock(6, false) + plain.mid(2);
    // Every cut of the EXIF block gives 1 or the tag, never a read past the end.
    for (int cut = 0; cut < 2 + int(exifBlock(6, false).size()); ++cut) {
        const int o = exiforientation::readOrientation(tagged.left(cut));
        EXPECT_TRUE(o == 1 || o == 6) << cut;
    }
    EXPECT_EQ(exiforientation::readOrientation(plain.left(2) + exifBlock(9, false) + plain.mid(2)), 1);
    EXPECT_EQ(exiforientation::readOrientation(plain.left(2) + exifBlock(0, true) + plain.mid(2)), 1);
}

} // namespace
