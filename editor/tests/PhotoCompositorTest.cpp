/*
 * Drives PhotoCompositor over a one-category album whose only photo is a solid red picture on a
 * blue background, and checks single pixels of the 1024 x 768 result. SetUp builds the category
 * and photo and loads the photo's layers. compose() then runs init, PaintPhoto and PaintOver in
 * that order and fails the test on any reported problem. addObject adds a solid-colour picture to
 * a named layer, making the layer on first use, so each test stacks its layers before composing.
 */
#include "editor/compose/PhotoCompositor.h"

#include "AlbumFixture.h"
#include "editor/compose/AlbumBackground.h"

#include <QFile>

namespace {

const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0),
    kWhite(255, 255, 255), kMagenta(255, 0, 255);

class PhotoCompositorTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        category = &addCategory("Trips"); // display area 0.1, 0.1, 0.8, 0.8
        photo = &addPicturePhoto(*category, storePicture("red.bmp", kRed));
        photo->LoadLayer();
    }

    QImage compose(bool hideFrame = false) {
        PhotoCompositor compositor;
        compositor.init(&album, category, photo, GetAlbumBackgroundPicture(album, 1024, 768), {1024, 768});
        // Set between init and PaintPhoto; the frame test composes once with the flag off and once
        // with it on.
        compositor.HideFrame = hideFrame;
        QImage picture = compositor.PaintPhoto();
        EXPECT_TRUE(compositor.PaintOver());
        EXPECT_TRUE(compositor.problems().isEmpty()) << compositor.problems().join("; ").toStdString();
        return picture;
    }

    void addObject(const QString& layerName, QColor colour, clsPoint start, float w, float h) {
        clsLayer* layer = photo->getLayerObjectByLayerName(layerName).get();
        // Only when the lookup finds nothing is a layer of that exact name added, so two objects
        // given one name share a layer.
        if (!layer) layer = &addLayer(*photo, layerName);
        // The stored file is named after the trimmed layer name, so " top LAYER " stores top
        // LAYER.bmp; h is passed ahead of w.
        layer->colObjectInLayer()->AddNewPictureObject(storePicture(layerName.trimmed() + ".bmp", colour), h,
                                                       w, 1, 0, 7735061, 0, false, false, start);
    }

    clsCategory* category = nullptr;
    clsPhoto* photo = nullptr;
};

// The display area 0.1, 0.1, 0.8, 0.8 of 1024 x 768 is 102.4, 76.8, 819.2, 614.4; rounded that is
// 102, 77, 819, 614, so red spans x 102..920 and y 77..690 and the pixels one step outside stay
// blue.
TEST_F(PhotoCompositorTest, DisplayAreaOfTheExampleIs819By614At102And77) {
    const QImage picture = compose();
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    const struct {
        int x, y;
        QColor expected;
    } cases[] = {
        {102, 77, kRed},  {920, 690, kRed},  {500, 400, kRed},  {101, 77, kBlue},
        {102, 76, kBlue}, {921, 690, kBlue}, {920, 691, kBlue}, {0, 0, kBlue},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(picture.pixel(c.x, c.y), c.expected)) << c.x << "," << c.y;
}

// The layer name is padded and in mixed case, yet its object is placed against the whole picture:
// 0.1 of 1024 x 768 reaches (101, 76), just outside the display area.
TEST_F(PhotoCompositorTest, TopLayerObjectsSitOnTheWholePicture) {
    addObject(" top LAYER ", kGreen, at(0, 0), 0.1f, 0.1f);
    const QImage picture = compose();
    EXPECT_TRUE(near(picture.pixel(0, 0), kGreen));
    EXPECT_TRUE(near(picture.pixel(101, 76), kGreen)) << "0.1 of the whole 1024 x 768 picture";
    EXPECT_TRUE(near(picture.pixel(103, 78), kRed)) << "the display area starts at (102, 77)";
    EXPECT_TRUE(near(picture.pixel(0, 100), kBlue));
}

// Hidden covers the whole display area and Top Layer a corner of the screen, so if either were
// painted (200, 200) would be green or (10, 10) white.
TEST_F(PhotoCompositorTest, LayersPaintInOrderAndHiddenOnesAreLeftOut) {
    addObject("Upper", kYellow, at(0.5f, 0.5f), 0.5f, 0.5f);
    addObject("Hidden", kGreen, at(0, 0), 1, 1);
    addObject("Top Layer", kWhite, at(0, 0), 0.05f, 0.05f);
    photo->getLayerObjectByLayerName("Hidden")->setisHide(true);
    photo->getLayerObjectByLayerName("Top Layer")->setisHide(true);
    const QImage picture = compose();
    EXPECT_TRUE(near(picture.pixel(200, 200), kRed)) << "the hidden layer over everything is left out";
    EXPECT_TRUE(near(picture.pixel(800, 600), kYellow)) << "a later layer covers an earlier one";
    EXPECT_TRUE(near(picture.pixel(10, 10), kBlue)) << "the hidden top layer is left out";
}

TEST_F(PhotoCompositorTest, FrameCoversTheLayersButNotTheTopLayer) {
    // A white frame over the whole screen with a magenta window in its middle.
    QImage frame(1024, 768, QImage::Format_RGB32);
    frame.fill(kWhite);
    for (int y = 150; y < 618; ++y)
        for (int x = 200; x < 824; ++x)
            frame.setPixel(x, y, kMagenta.rgb());
    const QString path = sources.filePath("frame.bmp");
    ASSERT_TRUE(frame.save(path, "BMP"));
    category->setFramePictureName(albumfolder::AddFileToAlbum(path, folder()));
    // The frame covers 0, 0 to 1, 1 with magenta as its mask colour; (150, 300) is inside the
    // display area but outside the magenta window, so it tells the frame from the photo.
    category->setFrame_XPercent(0);
    category->setFrame_YPercent(0);
    category->setFrame_WPercent(1);
    category->setFrame_HPercent(1);
    category->setFrameMaskColor(bgr(kMagenta));
    addObject("Top Layer", kGreen, at(0, 0), 0.1f, 0.1f);

    const QImage picture = compose();
    EXPECT_TRUE(near(picture.pixel(400, 300), kRed)) << "the photo shows through the mask colour";
    EXPECT_TRUE(near(picture.pixel(150, 300), kWhite)) << "the frame covers the display area's layers";
    EXPECT_TRUE(near(picture.pixel(50, 300), kWhite));
    EXPECT_TRUE(near(picture.pixel(10, 10), kGreen)) << "the top layer lies over the frame";

    // With HideFrame on, the same pixel shows the red photo again.
    EXPECT_TRUE(near(compose(true).pixel(150, 300), kRed)) << "Hide Frame";
}

// Overwrites the stored red.bmp with a few bytes that start like a bitmap; PaintPhoto alone must
// report exactly one problem naming the file and leave the background showing in the display area.
TEST_F(PhotoCompositorTest, DamagedPictureIsReportedAndLeftOut) {
    QFile damaged(mainAlbum("red.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("BM this is no picture");
    damaged.close();
    PhotoCompositor compositor;
    compositor.init(&album, category, photo, GetAlbumBackgroundPicture(album, 1024, 768), {1024, 768});
    const QImage picture = compositor.PaintPhoto();
    ASSERT_EQ(compositor.problems().size(), 1);
    EXPECT_TRUE(compositor.problems().first().contains("red.bmp"));
    EXPECT_TRUE(near(picture.pixel(500, 400), kBlue));
}

} // namespace
