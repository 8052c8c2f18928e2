// "quoralis add-text", run as a user runs it: the text is really drawn into the result
// pictures that the next render makes.
#include "cli/tests/ToolRun.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/Party";
        album = folder + "/album.vq2";
        ASSERT_EQ(quoralis({"new", folder, "--name", "Party", "--width", "640", "--height", "480"}).status,
                  0);
        QStringList pictures;
        for (int i = 0; i < 3; ++i) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor(0, 160, 0));
            pictures << dir.path() + QStringLiteral("/p%1.bmp").arg(i);
            ASSERT_TRUE(picture.save(pictures.last(), "BMP"));
        }
        ASSERT_EQ(quoralis(QStringList{"import", album, "Birthday"} + pictures).status, 0);
        ASSERT_EQ(quoralis({"add-category", album, "Empty"}).status, 0);
        const ToolRun rendered = quoralis({"render", "--quiet", album});
        ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    }

    // The result pictures of the album's photos (not of its covers), by the names the album gives
    // them.
    QList<QImage> resultPictures() const {
        QList<QImage> pictures;
        static const QRegularExpression element(
            QStringLiteral("<CPH><PHOTOMAIN><PID>[^<]*</PID><PTPF>[^<]*</PTPF><PTRF>([^<]+)</PTRF>"));
        for (const auto& m : element.globalMatch(QString::fromUtf8(readAll(album))))
            pictures << QImage(folder + "/ResultPicture/" + m.captured(1));
        return pictures;
    }

    // Strongly red pixels in the rectangle.
    static int redPixels(const QImage& picture, const QRect& where) {
        int count = 0;
        for (int y = where.top(); y <= where.bottom(); ++y)
            for (int x = where.left(); x <= where.right(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (qRed(p) > 170 && qGreen(p) < 90 && qBlue(p) < 90) ++count;
            }
        return count;
    }

    QTemporaryDir dir;
    QString folder;
    QString album;
};

} // namespace

TEST_F(TextCommand, TheTextIsDrawnOnEveryPhotoOfTheCategory) {
    const QList<QImage> before = resultPictures();
    ASSERT_EQ(before.size(), 3);
    // (0.1, 0.1) of 640 x 480, 0.4 wide: from (64, 48), 256 pixels; 40 points are 53 pixels
    // high on the 96 dpi design screen.
    const QRect textPlace(64, 48, 256, 60);
    const QRect elsewhere(340, 300, 250, 150);
    for (const QImage& picture : before) {
        ASSERT_EQ(picture.size(), QSize(640, 480));
        EXPECT_EQ(redPixels(picture, textPlace), 0);
    }

    const ToolRun added =
        quoralis({"add-text", album, "birthday", "HAPPY", "--size", "40", "--bold", "--color", "FF0000"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains("placed the text on 3 photo(s) of category \"Birthday\""))
        << added.out.toStdString();
    for (const QImage& picture : resultPictures())
        EXPECT_TRUE(picture.isNull()) << "the result pictures go, so that the next render remakes them";
    const ToolRun rendered = quoralis({"render", "--quiet", album});
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();

    const QList<QImage> after = resultPictures();
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(redPixels(after[i], textPlace), 400) << "photo " << i;
        EXPECT_EQ(redPixels(after[i], elsewhere), 0) << "photo " << i;
        EXPECT_EQ(after[i].copy(elsewhere), before[i].copy(elsewhere)) << "photo " << i;
    }

    // Again with the same words, lower: the text moves instead of being doubled.
    ASSERT_EQ(quoralis({"add-text", album, "Birthday", " happy ", "--y", "0.7", "--color", "#0000ff"}).status,
              0);
    const QString text = QString::fromUtf8(readAll(album));
    EXPECT_EQ(text.count("<TCS>HAPPY</TCS>"), 0);
    EXPECT_EQ(text.count("<TCS> happy </TCS>"), 3);
}

TEST_F(TextCommand, RefusalsChangeNothing) {
    const QByteArray before = readAll(album);
    const struct {
        QStringList args;
        int status;
    } refused[] = {
        {{"add-text", album, "Nowhere", "Hi"}, 1},
        {{"add-text", album, "Birthday", "Hi", "--color", "red"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--color", "FF00"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--x", "1.5"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--y", "-0.1"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--width", "0"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--size", "100"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--size", "big"}, 2},
        {{"add-text", album, "Birthday", "Hi", "--font", "a<b"}, 2},
        {{"add-text", album, "Birthday", "   "}, 2},
        {{"add-text", album, "Birthday"}, 2},
    };
    for (const auto& r : refused) {
        const ToolRun run = quoralis(r.args);
        EXPECT_EQ(run.status, r.status) << r.args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << r.args.join(' ').toStdString();
    }
    EXPECT_EQ(readAll(album), before);
    for (const QImage& picture : resultPictures())
        EXPECT_FALSE(picture.isNull());

    const ToolRun empty = quoralis({"add-text", album, "Empty", "Hi"});
    EXPECT_EQ(empty.status, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.contains("placed the text on 0 photo(s)"));
    EXPECT_EQ(readAll(album), before) << "nothing to save";
}
