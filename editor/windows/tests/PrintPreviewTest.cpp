// The print preview window on a PDF printer: what it opens with, typing into its boxes,
// its buttons, dragging the picture, printing, and Photo > Print... of the main window.
//
// The printer is an A4 sheet across whose unprintable edge is 10 points all round, so its
// printable page is 822 x 575 points = 16440 x 11500 twips. With 10 mm margins (567 twips)
// the printable area is 15306 x 10366 twips.
#include "WindowFixture.h"
#include "editor/core/Profile.h"
#include "editor/demo/DemoAlbum.h"
#include "editor/tests/PdfReadBack.h"
#include "editor/windows/UpDown.h"
#include "editor/windows/frmPrintPreview.h"
#include "model/clsAlbum.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Sets up a landscape A4 PDF printer with 10 point margins and one copy. The preview printer and
// the main window's printer use the same setup, so the twip figures above hold for both.
void useA4PdfPrinter(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    printer.setCopyCount(1);
}

// Makes a single-colour picture. When read back from the PDF, its ink bounds are exactly where and
// how large it was printed.
QImage solid(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class PrintPreviewTest : public WindowFixture {
protected:
    // Each test gets a new high-resolution PDF printer writing printed.pdf, so copy counts and
    // orientation changes do not carry over between tests.
    void SetUp() override {
        WindowFixture::SetUp();
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        useA4PdfPrinter(*printer, dir.filePath("printed.pdf"));
    }

    // A shown preview of the picture.
    frmPrintPreview& open(const QImage& picture, frmPrintPreview::PrinterSetup setup = {}) {
        // A new preview replaces any earlier one, and it holds the fixture's printer. The preview
        // is sized and laid out only once it is shown and exposed, so the test waits for that.
        preview = std::make_unique<frmPrintPreview>(nullptr, *printer, std::move(setup));
        preview->init(picture);
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return *preview;
    }

    // Replaces the box's text by typing, as a user who selected it all does.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        // An empty text is typed as one Backspace that deletes the selection, because typing an
        // empty string sends no key.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    // Reads a box by number. Boxes 0 to 3 are the left, top, right and bottom margins in
    // millimetres; 4 and 5 are the width and height percentages; 6 is the number of copies.
    static QString text(frmPrintPreview& w, int box) { return w.txtVP(box)->text(); }

    // The preview is declared after the printer, so it is destroyed first while the printer it
    // holds is still alive.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<frmPrintPreview> preview;
};

TEST_F(PrintPreviewTest, OpensWithTenMillimetreMarginsAndTheFittedPicture) {
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    EXPECT_EQ(w.windowTitle(), "Print Preview");
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(text(w, side), "10") << "box " << side;
    const PrintLayout& l = w.printLayout();
    // A 1024 pixel wide picture is 15360 twips, 15 twips per pixel. The margins are 567 twips
    // each: 16440 - 2 x 567 = 15306.
    EXPECT_EQ(l.naturalWidth, 15360);
    EXPECT_EQ(l.pageWidth, 16440);
    EXPECT_EQ(l.pageHeight, 11500);
    EXPECT_EQ(l.leftMargin, 567);
    EXPECT_EQ(l.printableWidth, 15306);
    EXPECT_EQ(l.printableHeight, 10366);
    // Auto Size: 10366 high, 10366 * 4/3 = 13821 wide at (15306 - 13821) / 2 = 742.5 -> 742;
    // shown as 90 % (899.8 tenths) both ways, so 13824 x 10368.
    EXPECT_EQ(text(w, 4), "90");
    EXPECT_EQ(text(w, 5), "90");
    EXPECT_EQ(text(w, 6), "1");
    EXPECT_EQ(l.printedWidth, 13824);
    EXPECT_EQ(l.printedHeight, 10368);
    EXPECT_EQ(l.pictureLeft, 742);
    EXPECT_EQ(l.pictureTop, 0);
    EXPECT_EQ(profile("Print", "Left"), "<missing>") << "opening writes no setting that was not there";

    // The drawing: the page across fills the preview's width (6135 - 300 twips = 389 pixels).
    EXPECT_EQ(w.P(1)->width(), 389);
    EXPECT_EQ(w.P(1)->height(), 272);
    EXPECT_EQ(w.lbl(1)->geometry(), w.P(1)->geometry().translated(4, 4));
    // P(3) draws the printable area inside the page. The dragging test scales pixels against its
    // 362 pixel width.
    EXPECT_EQ(w.P(3)->geometry(), QRect(13, 13, 362, 245));
    EXPECT_EQ(w.S(0)->geometry(), QRect(QPoint(0, 0), w.P(3)->size()));
    EXPECT_EQ(w.Img()->toolTip(), "Move me");
    EXPECT_EQ(w.Img()->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(w.Img()->pixmap().size(), w.Img()->size()) << "a smooth copy at the shown size";
    EXPECT_FALSE(w.isSizeGripEnabled());
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed size";
    EXPECT_GE(w.width(), 535);
    EXPECT_GE(w.height(), 422);
}

TEST_F(PrintPreviewTest, MarginsComeFromAndGoToTheProfile) {
    // 20 mm is 1134 twips. The 5 mm bottom margin is 283.5 twips, which leaves a fractional
    // printable height to round.
    GB::WriteProfile("Print", "Left", "20");
    GB::WriteProfile("Print", "Bottom", "5");
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    EXPECT_EQ(text(w, 0), "20");
    EXPECT_EQ(text(w, 3), "5");
    EXPECT_EQ(w.printLayout().leftMargin, 1134);
    EXPECT_EQ(w.printLayout().printableHeight, 10650) << "11500 - 567 - 283.5 = 10649.5, to even";

    // Each change of a margin is written to the profile at once, whether typed or made with the
    // up-down buttons. One click moves the value by 1 mm: 10 goes up to 11, then down twice to 9.
    type(w.txtVP(2), "15");
    EXPECT_EQ(profile("Print", "Right"), "15");
    EXPECT_EQ(w.printLayout().printableWidth, 14456) << "16440 - 1134 - 850.5 = 14455.5, to even";
    QTest::mouseClick(w.UD(1)->upButton(), Qt::LeftButton);
    EXPECT_EQ(text(w, 1), "11");
    EXPECT_EQ(profile("Print", "Top"), "11");
    QTest::mouseClick(w.UD(1)->downButton(), Qt::LeftButton);
    QTest::mouseClick(w.UD(1)->downButton(), Qt::LeftButton);
    EXPECT_EQ(profile("Print", "Top"), "9");
}

TEST_F(PrintPreviewTest, ANegativeMarginTurnsIntoZero) {
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    // A typed -5 is shown and stored as 0. Only the left margin goes, so the printable width is
    // 16440 - 567.
    type(w.txtVP(0), "-5");
    EXPECT_EQ(text(w, 0), "0");
    EXPECT_EQ(profile("Print", "Left"), "0");
    EXPECT_EQ(w.printLayout().leftMargin, 0);
    EXPECT_EQ(w.printLayout().printableWidth, 16440 - 567);
    // Three clicks down take the bottom margin from 10 to 7. Nine more would reach -2, but the
    // value stops at 0.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.UD(3)->downButton(), Qt::LeftButton);
    EXPECT_EQ(text(w, 3), "7");
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(w.UD(3)->downButton(), Qt::LeftButton);
    EXPECT_EQ(text(w, 3), "0") << "the up-down control stops at 0";
}

TEST_F(PrintPreviewTest, ASmallPictureOpensAtItsOwnSizeCentred) {
    // 200 x 100 pixels are 3000 x 1500 twips. This fits in the area at 100 %, so it is centred
    // rather than enlarged.
    frmPrintPreview& w = open(solid({200, 100}, Qt::red));
    EXPECT_EQ(text(w, 4), "100");
    EXPECT_EQ(text(w, 5), "100");
    EXPECT_EQ(w.printLayout().printedWidth, 3000);
    EXPECT_EQ(w.printLayout().printedHeight, 1500);
    EXPECT_EQ(w.printLayout().pictureLeft, 6153); // (15306 - 3000) / 2
    EXPECT_EQ(w.printLayout().pictureTop, 4433);  // (10366 - 1500) / 2
    const QRect img = w.Img()->geometry();
    EXPECT_NEAR(img.center().x(), w.P(3)->width() / 2.0, 1);
    EXPECT_NEAR(img.center().y(), w.P(3)->height() / 2.0, 1);
}

TEST_F(PrintPreviewTest, ClearingTheCopiesOrTypingZeroGivesOneCopy) {
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    // The copies box sets the printer's copy count directly. An empty box or 0 falls back to 1,
    // both in the box and on the printer.
    type(w.txtVP(6), "3");
    EXPECT_EQ(printer->copyCount(), 3);
    type(w.txtVP(6), "");
    EXPECT_EQ(text(w, 6), "1");
    EXPECT_EQ(printer->copyCount(), 1);
    type(w.txtVP(6), "4");
    type(w.txtVP(6), "0");
    EXPECT_EQ(text(w, 6), "1");
    EXPECT_EQ(printer->copyCount(), 1);
}

TEST_F(PrintPreviewTest, FiftyInTheWidthHalvesOnlyTheWidth) {
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    // Width and height scale on their own: 50 % of 15360 gives 7680 wide while the height stays at
    // 90 %.
    type(w.txtVP(4), "50");
    EXPECT_EQ(text(w, 4), "50");
    EXPECT_EQ(w.printLayout().printedWidth, 7680);
    EXPECT_EQ(w.printLayout().printedHeight, 10368) << "the height stays: the picture is distorted";
    EXPECT_EQ(text(w, 5), "90");
    // A decimal can be typed: the box keeps "45." on the way to "45.5".
    type(w.txtVP(5), "45.5");
    EXPECT_EQ(text(w, 5), "45.5");
    EXPECT_EQ(w.printLayout().printedHeight, 5242); // 11520 * 0.455 = 5241.6
    // The shown picture is the printed width scaled to the width of the printable-area drawing.
    EXPECT_EQ(w.Img()->width(), qRound(w.P(3)->width() * 7680.0 / 15306));
}

TEST_F(PrintPreviewTest, OriginSizeOfALargePictureGoesToTheCornerAndAlignCenterBeyondIt) {
    frmPrintPreview& w = open(solid({1600, 1200}, Qt::darkCyan)); // 24000 x 18000 twips
    // cmd(3) sets the natural size, 100 %, at the area's top-left corner, even though 24000 x
    // 18000 twips is larger than the area.
    QTest::mouseClick(w.cmd(3), Qt::LeftButton);
    EXPECT_EQ(text(w, 4), "100");
    EXPECT_EQ(w.printLayout().printedWidth, 24000);
    EXPECT_EQ(w.printLayout().pictureLeft, 0);
    EXPECT_EQ(w.printLayout().pictureTop, 0);
    // cmd(5) centres the picture, which gives negative offsets when the picture is larger than the
    // area. cmd(4) puts it back at the corner, and cmd(2) fits it again with Auto Size.
    QTest::mouseClick(w.cmd(5), Qt::LeftButton);
    EXPECT_EQ(w.printLayout().pictureLeft, -4347); // (15306 - 24000) / 2
    EXPECT_EQ(w.printLayout().pictureTop, -3817);  // (10366 - 18000) / 2
    EXPECT_LT(w.Img()->x(), 0);
    QTest::mouseClick(w.cmd(4), Qt::LeftButton);
    EXPECT_EQ(w.Img()->pos(), QPoint(0, 0));
    QTest::mouseClick(w.cmd(2), Qt::LeftButton);
    EXPECT_EQ(text(w, 4), "57.6"); // 10366 * 4/3 = 13821 of 24000: 575.9 tenths
}

TEST_F(PrintPreviewTest, DraggingThePictureMovesWhereItIsPrinted) {
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    const QPoint before = w.Img()->pos();
    const int leftBefore = w.printLayout().pictureLeft;
    const int topBefore = w.printLayout().pictureTop;
    const QPoint grab = w.Img()->rect().center();
    // The second move's position is relative to the grab point in the picture after the first move
    // has shifted it. The picture therefore ends up moved 15 + 30 across and 10 + 20 down.
    QTest::mousePress(w.Img(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(w.Img(), grab + QPoint(15, 10));
    QTest::mouseMove(w.Img(), grab + QPoint(30, 20)); // from the moved picture: 45, 30 in all
    QTest::mouseRelease(w.Img(), Qt::LeftButton, {}, grab + QPoint(30, 20));
    EXPECT_NEAR(w.Img()->x(), before.x() + 45, 1);
    EXPECT_NEAR(w.Img()->y(), before.y() + 30, 1);
    // 45 pixels of a 362 pixel wide drawing of 15306 twips, 30 of 245 for 10366.
    EXPECT_NEAR(w.printLayout().pictureLeft - leftBefore, 45 * 15306.0 / 362, 30);
    EXPECT_NEAR(w.printLayout().pictureTop - topBefore, 30 * 10366.0 / 245, 30);
    EXPECT_EQ(w.printLayout().printedWidth, 13824) << "the size stays";

    // Off the area to the top left, and printed there.
    QTest::mousePress(w.Img(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(w.Img(), grab - QPoint(120, 80));
    QTest::mouseRelease(w.Img(), Qt::LeftButton, {}, grab - QPoint(120, 80));
    EXPECT_LT(w.printLayout().pictureLeft, 0);
    EXPECT_LT(w.printLayout().pictureTop, 0);
}

TEST_F(PrintPreviewTest, APortraitPageFillsThePreviewsHeight) {
    int asked = 0;
    // The setup callback replaces the printer dialog. It is called once with the preview as owner
    // and switches to portrait, so the page becomes 11500 twips wide and the drawing swaps to 272
    // x 389.
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan), [&](QPrinter& p, QWidget* owner) {
        ++asked;
        EXPECT_EQ(owner, preview.get());
        p.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    EXPECT_EQ(w.P(1)->width(), 389);
    QTest::mouseClick(w.cmd(0), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.printLayout().pageWidth, 11500);
    EXPECT_EQ(w.printLayout().printableWidth, 11500 - 1134);
    EXPECT_EQ(w.P(1)->height(), 389);
    EXPECT_EQ(w.P(1)->width(), 272);
}

TEST_F(PrintPreviewTest, CancellingThePrinterSettingChangesNothing) {
    // No callback is given, so the real print dialog opens. It runs modally, so a timer finds it
    // and rejects it; the printer's layout, its file and the preview's layout must all stay as
    // they were.
    frmPrintPreview& w = open(solid({1024, 768}, Qt::darkCyan));
    const PrintLayout before = w.printLayout();
    const QPageLayout page = printer->pageLayout();
    bool shown = false;
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog && dialog != preview.get();
        if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
    });
    QTest::mouseClick(w.cmd(0), Qt::LeftButton);
    EXPECT_TRUE(shown) << "the print dialog was shown";
    EXPECT_TRUE(printer->pageLayout().isEquivalentTo(page));
    EXPECT_EQ(printer->outputFileName(), dir.filePath("printed.pdf"));
    EXPECT_EQ(w.printLayout().printedWidth, before.printedWidth);
    EXPECT_EQ(w.printLayout().pageWidth, before.pageWidth);
    EXPECT_EQ(w.printLayout().pictureLeft, before.pictureLeft);
}

TEST_F(PrintPreviewTest, TheLanguageFileTranslatesTheWindow) {
    QFile file(dir.filePath("language.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The language file has a section for the window and one key for each translated text, with
    // CRLF line ends.
    file.write("[frmPrintPreview]\r\nForm_Caption=Druckvorschau\r\ncmd1_Caption=&Drucken\r\n"
               "fraMargin_Caption=Rand (mm)\r\nImg_ToolTipText=Zieh mich\r\n");
    file.close();
    frmPrintPreview& w = open(solid({10, 10}, Qt::red));
    EXPECT_EQ(w.windowTitle(), "Druckvorschau");
    EXPECT_EQ(w.cmd(1)->text(), "&Drucken");
    // A text without a key in the file keeps the text the window was designed with.
    EXPECT_EQ(w.cmd(2)->text(), "Auto Size") << "a missing key keeps the design text";
    EXPECT_EQ(w.Img()->toolTip(), "Zieh mich");
}

TEST_F(PrintPreviewTest, StartPrintPrintsTheShownPlaceAndSize) {
    // The check reads the PDF back with external tools and is skipped when they are not installed.
    if (!pdfreadback::toolsPresent())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    frmPrintPreview& w = open(solid({200, 100}, QColor(200, 0, 0)));
    // Two copies make two pages in the PDF.
    type(w.txtVP(6), "2");
    QTest::mouseClick(w.cmd(1), Qt::LeftButton);
    EXPECT_EQ(w.lastPrintError(), QString());
    const pdfreadback::PdfInfo info = pdfreadback::info(dir.filePath("printed.pdf"));
    EXPECT_EQ(info.pages, 2) << "a PDF printer repeats the page for its copies";
    // Centred at 6153, 4433 in the area: 200 + 567 + 6153 = 6920 and 200 + 567 + 4433 = 5200 twips
    // from the sheet's corner, 3000 x 1500 twips large; at 72 dpi 20 twips are a pixel.
    const QRect ink = pdfreadback::inkBounds(pdfreadback::rasterise(dir.filePath("printed.pdf"), 72, 2));
    // 6920 / 20 = 346, 5200 / 20 = 260, 3000 / 20 = 150 and 1500 / 20 = 75 pixels. The tolerance
    // of 2 covers rounding in the rasteriser.
    EXPECT_NEAR(ink.left(), 346, 2);
    EXPECT_NEAR(ink.top(), 260, 2);
    EXPECT_NEAR(ink.width(), 150, 2);
    EXPECT_NEAR(ink.height(), 75, 2);
}

TEST_F(PrintPreviewTest, PhotoPrintPrintsTheDemoAlbumsFirstResultPicture) {
    if (!pdfreadback::toolsPresent())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    // The demo album is built, opened, and its first category is shown, so a photo is active and
    // Print is enabled.
    const QString album = demo::BuildDemoAlbum(dir.filePath("demo"));
    frmMain& main = openWindow(album);
    main.ClickNode("CAT1");
    ASSERT_TRUE(main.mPhoto()) << "the first photo is active";
    ASSERT_TRUE(main.menuItem("mnuPrint")->isEnabled());
    const QString pdf = dir.filePath("demo.pdf");
    // The main window's own printer is pointed at demo.pdf with the same A4 setup, so the preview
    // it opens uses the figures from the top of this file.
    useA4PdfPrinter(main.printer(), pdf);
    QString failure = "the preview did not open";
    // The preview runs modally, so its checks run from a zero-delay timer once its event loop
    // starts. If no preview opens, the failure text keeps its first value. The timer checks the
    // picture and its Auto Size fit, prints, and accepts the preview.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmPrintPreview*>(QApplication::activeModalWidget());
        if (!w) return;
        failure.clear();
        if (w->picture().size() != QSize(1024, 768)) failure = "not the result picture at the design size";
        if (w->txtVP(4)->text() != "90" || w->printLayout().pictureLeft != 742)
            failure = "not fitted by Auto Size";
        QTest::mouseClick(w->cmd(1), Qt::LeftButton);
        if (!w->lastPrintError().isEmpty()) failure = w->lastPrintError();
        w->accept();
    });
    main.menuItem("mnuPrint")->trigger();
    EXPECT_EQ(failure, QString());
    // Printing the result picture makes it and changes the album, so the window is marked
    // modified.
    EXPECT_TRUE(main.isWindowModified()) << "the result picture was made: the album changed";

    const pdfreadback::PdfInfo info = pdfreadback::info(pdf);
    EXPECT_EQ(info.pages, 1) << info.text.toStdString();
    // Landscape A4 is 842 x 595 points.
    EXPECT_NEAR(info.pagePoints.width(), 842, 1);
    EXPECT_NEAR(info.pagePoints.height(), 595, 1);
    // 13824 x 10368 twips at 742, 0 in the area: printed from 922 x 691 pixels (13830 x 10365
    // twips) at 200 + 567 + 742 = 1509, 200 + 567 = 767 twips. At 72 dpi: 75.45 to 766.95
    // across, 38.35 to 556.6 down.
    const QRect ink = pdfreadback::inkBounds(pdfreadback::rasterise(pdf, 72));
    EXPECT_NEAR(ink.left(), 75.45, 2);
    EXPECT_NEAR(ink.right() + 1, 766.95, 2);
    EXPECT_NEAR(ink.top(), 38.35, 2);
    EXPECT_NEAR(ink.bottom() + 1, 556.6, 2);
}

TEST_F(PrintPreviewTest, PhotoPrintIsOffWithoutAPhoto) {
    // An album with an empty category gives no active photo. Print is then disabled, and calling
    // PrintPhoto directly opens nothing and shows no message.
    frmMain& main = openWindow(makeAlbum({"Empty"}));
    main.ClickNode("CAT1");
    EXPECT_FALSE(main.menuItem("mnuPrint")->isEnabled());
    main.PrintPhoto(); // nothing to print: no window, no message
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
