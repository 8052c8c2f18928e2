// Printing one picture on a paged device, read back with pdfinfo and pdftoppm; the printer
// names and margin settings; a photo's result picture made for printing.
#include "editor/core/PrintPicture.h"

#include "AlbumFixture.h"
#include "PdfReadBack.h"
#include "editor/compose/CurrentResultPicture.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/Profile.h"
#include "model/AlbumFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {

// Makes a one-colour picture so printed ink can be found and its colour checked on the rendered
// page.
QImage solid(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// An A4 sheet across without unprintable edges: 842 x 595 points, 16840 x 11900 twips.
void a4Across(QPdfWriter& writer, QMarginsF margins = {}) {
    writer.setResolution(600);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Point));
}

TEST(PrintPicture, PlacementIsMarginPlusPlaceAndTheSizeInScreenPixels) {
    PrintLayout layout;
    layout.leftMargin = 567;
    layout.topMargin = 300;
    layout.pictureLeft = 676;
    layout.pictureTop = -20;
    layout.printedWidth = 14362;  // 957.47 pixels
    layout.printedHeight = 10777; // 718.47
    const PrintPlacement place = PlacementOf(layout);
    // The place is the margin plus the picture's offset, still in twips (567 + 676, 300 - 20); the
    // size is twips over 15, rounded to whole screen pixels.
    EXPECT_EQ(place.topLeft, QPoint(1243, 280));
    EXPECT_EQ(place.pixels, QSize(957, 718));
    layout.printedWidth = 22;   // 1.47 -> 1
    layout.printedHeight = 112; // 7.47 -> 7
    EXPECT_EQ(PlacementOf(layout).pixels, QSize(1, 7));
    layout.printedWidth = 7 * 15 + 7;  // 7.47
    layout.printedHeight = 8 * 15 - 7; // 7.53 -> 8
    EXPECT_EQ(PlacementOf(layout).pixels, QSize(7, 8));
}

TEST(PrintPicture, ThePrintablePageComesFromTheDevicesPageLayout) {
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath("page.pdf"));
    a4Across(writer);
    EXPECT_EQ(PrintablePageTwips(writer), QSize(16840, 11900));
    a4Across(writer, {10, 20, 10, 20});
    // A point is 20 twips, so 10-point side margins take 400 twips across and 20-point top and
    // bottom margins 800 down.
    EXPECT_EQ(PrintablePageTwips(writer), QSize(16440, 11100));
}

class PrintedPdf : public ::testing::Test {
protected:
    // Missing poppler tools skip the rendered checks instead of failing them.
    void SetUp() override {
        if (!pdfreadback::toolsPresent())
            GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    }
    QTemporaryDir dir;
};

TEST_F(PrintedPdf, APictureDraggedPartlyOffTheAreaIsPrintedThereOutsideTheMargins) {
    const QString path = dir.filePath("dragged.pdf");
    // 400 x 300 pixels are 6000 x 4500 twips, inside the 15706 x 10766 area, so the layout opens
    // at that size.
    PrintLayout layout = OpenPrintLayout(NaturalSizeTwips({400, 300}), {16840, 11900}, {10, 10, 10, 10});
    ASSERT_EQ(layout.printedWidth, 6000) << "small enough to print at its own size";
    layout.pictureLeft = -1000; // into the left margin and off the page
    layout.pictureTop = 2000;
    {
        // The writer lives only in this block, so it is destroyed before the file is read back.
        QPdfWriter writer(path);
        a4Across(writer);
        EXPECT_EQ(PrintPicture(writer, solid({400, 300}, QColor(200, 0, 0)), layout), QString());
    }
    const pdfreadback::PdfInfo info = pdfreadback::info(path);
    EXPECT_EQ(info.pages, 1) << info.text.toStdString();
    EXPECT_NEAR(info.pagePoints.width(), 842, 1);
    EXPECT_NEAR(info.pagePoints.height(), 595, 1);
    // At 72 dpi a pixel is 20 twips: x from (567 - 1000) / 20 = -21.65 (cut by the page's edge)
    // to (567 - 1000 + 6000) / 20 = 278.35; y from (567 + 2000) / 20 = 128.35 to 353.35.
    const QImage page = pdfreadback::rasterise(path, 72);
    ASSERT_FALSE(page.isNull());
    const QRect ink = pdfreadback::inkBounds(page);
    EXPECT_EQ(ink.left(), 0);
    EXPECT_NEAR(ink.right() + 1, 278.35, 2);
    EXPECT_NEAR(ink.top(), 128.35, 2);
    EXPECT_NEAR(ink.bottom() + 1, 353.35, 2);
    // Pixel 100, 200 lies well inside the expected ink, at x 0 to 278 and y 128 to 353.
    const QRgb inside = page.pixel(100, 200);
    EXPECT_TRUE(near(inside, QColor(200, 0, 0), 8)) << std::hex << inside;
}

TEST_F(PrintedPdf, CopiesADeviceCannotMakeAreRepeatedPages) {
    const QString path = dir.filePath("copies.pdf");
    // 40 x 30 pixels are 600 x 450 twips and no margins are set, so the area is the whole page.
    const PrintLayout layout = OpenPrintLayout(NaturalSizeTwips({40, 30}), {16840, 11900}, {});
    {
        QPdfWriter writer(path);
        a4Across(writer);
        EXPECT_EQ(PrintPicture(writer, solid({40, 30}, Qt::blue), layout, 3), QString());
    }
    // Three copies come out as three pages of the PDF; the first and last are checked for the same
    // centred picture.
    EXPECT_EQ(pdfreadback::info(path).pages, 3);
    for (int page : {1, 3}) {
        // Centred: (16840 - 600) / 2 = 8120 twips from the left, 406 pixels at 72 dpi.
        const QRect ink = pdfreadback::inkBounds(pdfreadback::rasterise(path, 72, page));
        EXPECT_NEAR(ink.left(), 406, 2) << "page " << page;
        EXPECT_NEAR(ink.width(), 30, 2) << "page " << page;
    }
}

TEST(PrintPicture, NothingToPrintIsSaidAndNoPageIsStarted) {
    QTemporaryDir dir;
    PrintLayout layout = OpenPrintLayout(NaturalSizeTwips({40, 30}), {16840, 11900}, {});
    QPdfWriter writer(dir.filePath("none.pdf"));
    // A null picture is refused before any page is started.
    EXPECT_EQ(PrintPicture(writer, QImage(), layout), "there is no picture to print");
    layout.printedWidth = 7; // under half a pixel
    EXPECT_TRUE(PrintPicture(writer, solid({40, 30}, Qt::red), layout).contains("too small"));
    // A negative width is refused the same way as one under half a pixel.
    layout.printedWidth = -600;
    EXPECT_TRUE(PrintPicture(writer, solid({40, 30}, Qt::red), layout).contains("too small"));
}

TEST(PrintPicture, ADeviceThatCannotStartSaysSo) {
    PrintLayout layout = OpenPrintLayout(NaturalSizeTwips({40, 30}), {16840, 11900}, {});
    // The folder in this path does not exist, so the writer cannot open its file and the page
    // cannot begin.
    QPdfWriter writer(QStringLiteral("/nonexistent-folder/out.pdf"));
    EXPECT_EQ(PrintPicture(writer, solid({40, 30}, Qt::red), layout), "the printer could not start the page");
}

TEST(PrintPicture, PrinterNamesMatchWithoutCaseTheLastOneWinning) {
    const QStringList installed{"Office_HP", "Canon", "office_hp"};
    // Both "Office_HP" and "office_hp" match without case, and the later one in the list is
    // returned.
    EXPECT_EQ(MatchPrinterName("OFFICE_HP", installed), "office_hp");
    EXPECT_EQ(MatchPrinterName("canon", installed), "Canon");
    EXPECT_EQ(MatchPrinterName("Epson", installed), QString());
    // An empty name or an empty list matches nothing and gives an empty string.
    EXPECT_EQ(MatchPrinterName("", installed), QString());
    EXPECT_EQ(MatchPrinterName("Canon", {}), QString());
}

TEST(PrintPicture, MarginsAreKeptInTheProfileAsTyped) {
    QTemporaryDir dir;
    // A fresh profile file in the temporary folder, so every side starts unwritten and reads its
    // default "10".
    GB::setProfilePath(dir.filePath("profile.ini"));
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(ReadPrintMargin(side), "10") << side;
    WritePrintMargin(2, "12.5");
    WritePrintMargin(1, "0");
    // Margins are kept under the "Print" section as the typed text; side 2 is stored as "Right"
    // and side 1 as "Top".
    EXPECT_EQ(GB::ReadProfile("Print", "Right", "-"), "12.5");
    EXPECT_EQ(GB::ReadProfile("Print", "Top", "-"), "0");
    EXPECT_EQ(ReadPrintMargin(2), "12.5");
    // Side 7 reads as an empty string, and writing side -1 leaves "Left" unwritten.
    EXPECT_EQ(ReadPrintMargin(7), QString());
    WritePrintMargin(-1, "3"); // no such side: nothing written
    EXPECT_EQ(GB::ReadProfile("Print", "Left", "-"), "-");
    // The profile path is cleared so later tests do not use the temporary file, which is removed
    // with the folder.
    GB::setProfilePath({});
}

class PrintResultPicture : public AlbumFixture {
protected:
    // A 160 x 120 design screen and one category holding one green photo; both change flags are
    // cleared, so a result picture is made only when its file is missing or a test sets a flag.
    void SetUp() override {
        AlbumFixture::SetUp();
        album.setDesignScreenWidth(160);
        album.setDesignScreenHeight(120);
        category = &addCategory("Trips");
        photo = &addPicturePhoto(*category, storePicture("green.bmp", QColor(0, 200, 0)));
        album.setHadModifyBackground(false);
        category->setHadModifyDisplayAreaOrFrame(false);
    }
    QString resultFile() { return resultPicture(photo->ResultPictureFileName()); }
    clsCategory* category = nullptr;
    clsPhoto* photo = nullptr;
};

TEST_F(PrintResultPicture, AMissingPictureIsMadeFirstAndThenReadAsItIs) {
    ASSERT_FALSE(QFileInfo::exists(resultFile()));
    CurrentResultPicture first = ResultPictureForPrint(album, *category, *photo);
    EXPECT_EQ(first.error, QString());
    EXPECT_TRUE(first.made);
    EXPECT_EQ(first.picture.size(), QSize(160, 120)) << "the design screen size";
    EXPECT_TRUE(QFileInfo::exists(resultFile()));

    // The file's time is kept to show the second call leaves the file untouched.
    const QDateTime written = QFileInfo(resultFile()).lastModified();
    const CurrentResultPicture second = ResultPictureForPrint(album, *category, *photo);
    EXPECT_FALSE(second.made) << "up to date: read, not made";
    EXPECT_EQ(second.picture.size(), QSize(160, 120));
    EXPECT_EQ(QFileInfo(resultFile()).lastModified(), written);
}

TEST_F(PrintResultPicture, AChangedBackgroundOrDisplayAreaMakesItAgain) {
    ASSERT_TRUE(ResultPictureForPrint(album, *category, *photo).made);
    album.setHadModifyBackground(true);
    category->setHadModifyDisplayAreaOrFrame(false);
    EXPECT_TRUE(ResultPictureForPrint(album, *category, *photo).made);
    EXPECT_FALSE(category->HadModifyDisplayAreaOrFrame()) << "the category's own flag is left as it was";
    EXPECT_TRUE(album.HadModifyBackground()) << "the other photos are still stale";

    album.setHadModifyBackground(false);
    // The category's display area flag alone also makes it again, and it too is left set.
    category->setHadModifyDisplayAreaOrFrame(true);
    EXPECT_TRUE(ResultPictureForPrint(album, *category, *photo).made);
    EXPECT_TRUE(category->HadModifyDisplayAreaOrFrame());
}

TEST_F(PrintResultPicture, APhotoWithoutObjectsOrFolderHasNothingToPrint) {
    // A blank photo has no objects, so no picture is made and the error says so.
    clsPhoto& blank = *ImportBlankPhoto(album, *category);
    const CurrentResultPicture none = ResultPictureForPrint(album, *category, blank);
    EXPECT_TRUE(none.picture.isNull());
    EXPECT_TRUE(none.error.contains("no objects")) << none.error.toStdString();

    // Without a save path there is no folder for the result file, and the test asks only for some
    // error.
    album.setSavePath(QString());
    const CurrentResultPicture homeless = ResultPictureForPrint(album, *category, *photo);
    EXPECT_TRUE(homeless.picture.isNull());
    EXPECT_FALSE(homeless.error.isEmpty());
}

TEST_F(PrintResultPicture, AnUnreadablePictureFileIsSaid) {
    ASSERT_TRUE(ResultPictureForPrint(album, *category, *photo).made);
    QFile file(resultFile());
    // The file is overwritten with text, so it still exists and, with both flags clear, is read
    // rather than made, and the read fails.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture");
    file.close();
    const CurrentResultPicture damaged = ResultPictureForPrint(album, *category, *photo);
    EXPECT_TRUE(damaged.picture.isNull());
    EXPECT_TRUE(damaged.error.contains("cannot be read")) << damaged.error.toStdString();
}

} // namespace
