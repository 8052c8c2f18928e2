/*
 * Checks the demo picture makers. Landscape and abstract pictures come at the asked size in RGB32,
 * repeat for one index and differ between indexes. Frames and stickers keep their mask colour
 * exact, and colorFromBgr reads red from the low byte.
 */
#include "editor/demo/DemoPictures.h"

#include <gtest/gtest.h>

using namespace demo;

TEST(DemoPictures, AreDrawnAtTheAskedSizeAndDifferByIndex) {
    const QSize size(320, 240);
    const QImage first = makeLandscapePicture(0, size);
    ASSERT_EQ(first.size(), size);
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_NE(first, makeLandscapePicture(1, size));
    EXPECT_EQ(first, makeLandscapePicture(0, size)) << "same index, same picture";
    EXPECT_EQ(makeAbstractPicture(3, size).size(), size);
    EXPECT_NE(makeAbstractPicture(3, size), makeAbstractPicture(4, size));
}

TEST(DemoPictures, FrameAndStickerKeepTheMaskColourExact) {
    // The mask is given as 0x00BBGGRR, so pixels are compared against qRgb(255, 0, 255).
    const std::uint32_t mask = 0xFF00FF; // magenta, stored as 0x00BBGGRR
    const QImage frame = makeFramePicture(QSize(400, 300), mask);
    EXPECT_EQ(frame.pixel(200, 150), qRgb(255, 0, 255)) << "the window shows the photo";
    // x = 2 lies in the drawn border, well away from the window in the middle.
    EXPECT_NE(frame.pixel(2, 150), qRgb(255, 0, 255)) << "the border is drawn";
    const QImage sticker = makeStickerPicture(QSize(100, 100), 0x00FF00);
    EXPECT_EQ(sticker.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_NE(sticker.pixel(50, 50), qRgb(0, 255, 0));
}

TEST(DemoPictures, BgrColoursPutRedInTheLowByte) {
    EXPECT_EQ(colorFromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromBgr(7735061), QColor(0x15, 0x07, 0x76));
}
