// "quoralis background", "frame" and "add-object", run as a user runs them, on the picture
// libraries the build draws beside the tool.
#include "cli/tests/ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DecorateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/Party";
        album = folder + "/album.vq2";
        // Every test starts from a new 640 x 480 album, so the result pictures checked later have
        // that size.
        ASSERT_EQ(quoralis({"new", folder, "--name", "Party", "--width", "640", "--height", "480"}).status,
                  0);
        QStringList pictures;
        for (int i = 0; i < 3; ++i) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor(0, 160, 0));
            pictures << dir.path() + QStringLiteral("/p%1.bmp").arg(i);
            ASSERT_TRUE(picture.save(pictures.last(), "BMP"));
        }
        // All three green pictures go into the category Birthday. The tests count on these three
        // photos, as in "added to 3 photos".
        ASSERT_EQ(quoralis(QStringList{"import", album, "Birthday"} + pictures).status, 0);
    }
    // Reads the album file fresh on each call and returns the text of the first matching element.
    // It returns an empty string both when the element is missing and when it is empty, so the ""
    // checks further down cannot tell those cases apart.
    QString element(const QString& tag) const {
        const QRegularExpression e(QStringLiteral("<%1>([^<]*)</%1>").arg(tag));
        return e.match(QString::fromUtf8(readAll(album))).captured(1);
    }
    // The library's usage list, in which each picture the album uses appears as name=count.
    QString usage() const { return QString::fromUtf8(readAll(folder + "/MainAlbum/picture.ini")); }

    QTemporaryDir dir;
    QString folder, album;
};

// The frame covers the whole picture, 0,0,100,100, and the photo sits in the area 10,10,80,80. On
// a 640-wide result, that area starts at 64 pixels.
TEST_F(DecorateCommand, AFrameFromTheLibraryIsDrawnIntoTheResultPictures) {
    const ToolRun set = quoralis(
        {"frame", album, "Birthday", "General/Wood.bmp", "--area", "10,10,80,80", "--frame", "0,0,100,100"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(element("CFRN"), "Wood.bmp");
    EXPECT_EQ(element("CFMC"), "16711935") << "the mask colour of the library's frame.ini";
    EXPECT_TRUE(QFileInfo::exists(folder + "/MainAlbum/Wood.bmp"));
    const ToolRun rendered = quoralis({"render", "--quiet", album});
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    const QStringList results = QDir(folder + "/ResultPicture").entryList({"*.JPG"});
    ASSERT_FALSE(results.isEmpty());
    bool found = false;
    for (const QString& name : results) {
        const QImage result(folder + "/ResultPicture/" + name);
        // Result pictures of another size are skipped.
        if (result.size() != QSize(640, 480)) continue;
        // Pixel x 15 lies left of the photo area, which starts at 64, so it falls on the frame's
        // wood.
        const QColor wood = result.pixelColor(15, 240);   // on the frame's left side
        const QColor photo = result.pixelColor(320, 240); // the green photo shows through
        // Only results whose centre shows the imported green photo are checked, which leaves out
        // any other kind of result picture.
        if (photo.green() > 120 && photo.red() < 60) {
            found = true;
            EXPECT_GT(wood.red(), wood.blue() + 30) << name.toStdString();
        }
    }
    EXPECT_TRUE(found) << "a photo's result picture";
    // "none" takes the frame off again. The copied frame file must then be removed from MainAlbum,
    // not just dropped from the album text.
    ASSERT_EQ(quoralis({"frame", album, "Birthday", "none"}).status, 0);
    EXPECT_EQ(element("CFRN"), "");
    EXPECT_FALSE(QFileInfo::exists(folder + "/MainAlbum/Wood.bmp")) << "released";
}

TEST_F(DecorateCommand, ABackgroundIsSetAndSwitchedOffAgain) {
    const ToolRun set =
        quoralis({"background", album, "Patterns/Night Stars.jpg", "--draw", "stretch", "--alpha", "0.5"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(element("ABPPN"), "Night Stars.jpg");
    EXPECT_EQ(element("ABDS"), "Stretch");
    EXPECT_EQ(element("ABPA"), "0.5");
    // If a second call gives no picture, it changes only the alpha, and the picture set before
    // stays.
    ASSERT_EQ(quoralis({"background", album, "--alpha", "0.7"}).status, 0);
    EXPECT_EQ(element("ABPPN"), "Night Stars.jpg") << "kept";
    // Setting the background twice must leave exactly one copy of its picture in MainAlbum.
    EXPECT_EQ(QDir(folder + "/MainAlbum").entryList({"Night*"}).size(), 1);
    ASSERT_EQ(quoralis({"background", album, "none", "--color", "FF0000"}).status, 0);
    EXPECT_EQ(element("ABPPN"), "");
    EXPECT_EQ(element("ABC"), "255");
    EXPECT_FALSE(QFileInfo::exists(folder + "/MainAlbum/Night Stars.jpg"));
}

// Both the object and its border are counted once per photo, so three photos give 3 for each
// picture.
TEST_F(DecorateCommand, APictureObjectWithABorderIsAddedToEveryPhotoAndCountedForEach) {
    const ToolRun added = quoralis({"add-object", album, "Birthday", "General/Red Heart.bmp", "--border",
                                    "General/Oval.jpg", "--width", "0.3"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains("added to 3 photos")) << added.out.toStdString();
    EXPECT_TRUE(usage().contains("Red Heart.bmp=3")) << usage().toStdString();
    EXPECT_TRUE(usage().contains("Oval.jpg=3")) << usage().toStdString();
}

TEST_F(DecorateCommand, WrongPicturesAndArgumentsAreRefusedAndChangeNothing) {
    const QByteArray before = readAll(album);
    struct Case {
        QStringList args;
        int status;
        const char* says;
    };
    // Missing pictures and categories exit with 1 and malformed arguments with 2. A path that
    // climbs out of the library through ".." is refused as "no picture", the same as a file that
    // does not exist.
    const Case cases[] = {
        {{"frame", album, "Birthday", "General/../../../etc/passwd"}, 1, "no picture"},
        {{"frame", album, "Birthday", "General/Nothing.bmp"}, 1, "no picture"},
        {{"frame", album, "Nobody", "General/Wood.bmp"}, 1, "no category"},
        {{"frame", album, "Birthday", "--area", "1,2,3"}, 2, "four percentages"},
        {{"frame", album, "Birthday"}, 2, "nothing to set"},
        {{"background", album, "--draw", "diagonal"}, 2, "tile, center or stretch"},
        {{"add-object", album, "Birthday", "Nowhere/Star.bmp"}, 1, "no picture"},
    };
    for (const Case& c : cases) {
        const ToolRun run = quoralis(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    // Byte for byte, none of the refused runs may have written the album.
    EXPECT_EQ(readAll(album), before);
}

} // namespace
