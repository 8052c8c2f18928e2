// quoralis print: the demo album's first result picture printed into a PDF, read back with
// pdfinfo and pdftoppm; the printer, argument and album failures.
//
// The PDF page is an A4 sheet across with no unprintable edge: 842 x 595 points, 16840 x 11900
// twips. At 72 dpi a pixel of the rasterised page is 20 twips.
#include "ToolRun.h"
#include "editor/tests/PdfReadBack.h"

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrintCommand : public ::testing::Test {
protected:
    // One demo album for all: built once, copied for each test that changes it.
    static void SetUpTestSuite() {
        pristine = std::make_unique<QTemporaryDir>();
        ASSERT_EQ(quoralis({"demo", pristine->filePath("demo")}).status, 0);
    }
    static void TearDownTestSuite() { pristine.reset(); }

    void SetUp() override {
        ASSERT_TRUE(pristine && pristine->isValid());
        QProcess copy;
        copy.start("cp", {"-r", pristine->filePath("demo"), dir.path()});
        ASSERT_TRUE(copy.waitForFinished(60000) && copy.exitCode() == 0);
        album = dir.filePath("demo/album.vq2");
    }

    static std::unique_ptr<QTemporaryDir> pristine;
    QTemporaryDir dir;
    QString album;
};

std::unique_ptr<QTemporaryDir> PrintCommand::pristine;

#define NEED_POPPLER()                                                                                       \
    if (!pdfreadback::toolsPresent()) GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not "        \
                                                      "installed"

TEST_F(PrintCommand, AutoSizeWithTenMillimetreMarginsPrintsTheFittedPictureOnOnePage) {
    NEED_POPPLER();
    const QString pdf = dir.filePath("fitted.pdf");
    const ToolRun r = quoralis({"print", album, "Landscapes", "0", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // 1024 x 768 pixels = 15360 x 11520 twips in a 15706 x 10766 area: 10766 high, 14354.67 wide,
    // shown as 93.5 % both ways so 14362 x 10771, at (15706 - 14355) / 2 = 675.5 -> 676.
    EXPECT_TRUE(r.out.contains("14362 x 10771 twips (93.5 % x 93.5 %) at 1243, 567 twips on a 16840 x 11900 "
                               "twips page, 1 copy"))
        << r.out.toStdString();
    const pdfreadback::PdfInfo info = pdfreadback::info(pdf);
    EXPECT_EQ(info.pages, 1) << info.text.toStdString();
    ASSERT_NEAR(info.pagePoints.width(), 842, 1) << info.text.toStdString();
    ASSERT_NEAR(info.pagePoints.height(), 595, 1);

    // Printed from 957 x 718 pixels (14355 x 10770 twips) at 567 + 676 = 1243, 567 twips:
    // 62.15 to 779.9 across, 28.35 to 566.85 down.
    const QImage page = pdfreadback::rasterise(pdf, 72);
    ASSERT_FALSE(page.isNull());
    const QRect ink = pdfreadback::inkBounds(page);
    EXPECT_NEAR(ink.left(), 62.15, 2);
    EXPECT_NEAR(ink.right() + 1, 779.9, 2);
    EXPECT_NEAR(ink.top(), 28.35, 2);
    EXPECT_NEAR(ink.bottom() + 1, 566.85, 2);
}

TEST_F(PrintCommand, OriginSizeOfAPictureLargerThanThePageStartsAtTheAreasCorner) {
    NEED_POPPLER();
    // 1600 x 1200 pixels are 24000 x 18000 twips: larger than the sheet both ways.
    ASSERT_EQ(quoralis({"set", album, "--width", "1600", "--height", "1200"}).status, 0);
    const QString pdf = dir.filePath("origin.pdf");
    const ToolRun r = quoralis({"print", album, "landscapes", "0", "--pdf", pdf, "--origin-size"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("24000 x 18000 twips (100 % x 100 %) at 567, 567 twips"))
        << r.out.toStdString();
    EXPECT_EQ(pdfreadback::info(pdf).pages, 1);
    const QImage page = pdfreadback::rasterise(pdf, 72);
    ASSERT_EQ(page.size(), QSize(842, 595));
    // From the printable area's corner (567 twips = 28.35 pixels) over the sheet's far edges.
    const QRect ink = pdfreadback::inkBounds(page);
    EXPECT_NEAR(ink.left(), 28.35, 2);
    EXPECT_NEAR(ink.top(), 28.35, 2);
    EXPECT_EQ(ink.right() + 1, 842);
    EXPECT_EQ(ink.bottom() + 1, 595);
}

TEST_F(PrintCommand, AutoSizeNeverEnlargesAndMarginsMoveThePicture) {
    NEED_POPPLER();
    const QString pdf = dir.filePath("margins.pdf");
    // 20, 5, 0, 0 mm: left 1134, top 283.5 -> 284 twips; an area of 15706 x 11616 twips would
    // fit 15488 x 11616, larger than the picture, so it prints at its own 15360 x 11520, centred
    // at 173, 48: from 1307, 332 twips, 65.35 and 16.6 pixels.
    const ToolRun r =
        quoralis({"print", album, "1", "0", "--pdf", pdf, "--margins", "20,5,0,0", "--copies", "3"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("15360 x 11520 twips (100 % x 100 %) at 1307, 332 twips"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("3 copies"));
    EXPECT_EQ(pdfreadback::info(pdf).pages, 3) << "a PDF holds each copy as a page";
    const QRect ink = pdfreadback::inkBounds(pdfreadback::rasterise(pdf, 72, 3));
    EXPECT_NEAR(ink.left(), 65.35, 2);
    EXPECT_NEAR(ink.top(), 16.6, 2);
    EXPECT_NEAR(ink.width(), 768, 2);
    EXPECT_NEAR(ink.height(), 576, 2);
}

TEST_F(PrintCommand, TheResultPictureIsMadeOnceAndTheAlbumSavedOnlyThen) {
    const QString picture = dir.filePath("demo/ResultPicture");
    ASSERT_TRUE(QDir(picture).entryList(QDir::Files).isEmpty())
        << "the demo album has no result pictures yet";
    const QByteArray before = readAll(album);
    ASSERT_EQ(quoralis({"print", album, "Landscapes", "1", "--pdf", dir.filePath("a.pdf")}).status, 0);
    EXPECT_FALSE(QDir(picture).entryList({"*.JPG", "*.jpg"}, QDir::Files).isEmpty());
    const QByteArray made = readAll(album);
    EXPECT_NE(made, before) << "the album was saved after the picture was made";
    ASSERT_EQ(quoralis({"print", album, "Landscapes", "1", "--pdf", dir.filePath("b.pdf")}).status, 0);
    EXPECT_EQ(readAll(album), made) << "an up to date picture is only read";
    EXPECT_EQ(readAll(dir.filePath("a.pdf")).left(5), "%PDF-");
}

TEST_F(PrintCommand, PrintersThatAreNotThereAreNamed) {
    const ToolRun named = quoralis({"print", album, "Landscapes", "0", "--printer", "No Such Printer 7"});
    EXPECT_EQ(named.status, 1);
    EXPECT_TRUE(named.err.contains("there is no printer \"No Such Printer 7\"")) << named.err.toStdString();

    // A print server that cannot be reached has no printers.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", dir.filePath("no-cups.sock"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUORALIS_BIN), {"print", album, "Landscapes", "0"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains("no printer is installed (--pdf OUT.pdf prints into a file)"))
        << err.toStdString();
    EXPECT_TRUE(QDir(dir.filePath("demo/ResultPicture")).entryList(QDir::Files).isEmpty())
        << "without a printer the album is not touched";
}

TEST_F(PrintCommand, BadArgumentsAndPhotosAreRefusedClearly) {
    const QString pdf = dir.filePath("out.pdf");
    struct Case {
        QStringList args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"Landscapes", "99", "--pdf", pdf}, 1, "category \"Landscapes\" has no photo 99 (it has 4"},
        {{"Nowhere", "0", "--pdf", pdf}, 1, "the album has no category \"Nowhere\""},
        {{"Landscapes", "first", "--pdf", pdf}, 2, "the photo number is a whole number from 0"},
        {{"Landscapes", "0", "--pdf", pdf, "--margins", "1,2,3"}, 2, "--margins takes four numbers"},
        {{"Landscapes", "0", "--pdf", pdf, "--margins", "1,2,x,4"}, 2, "--margins takes four numbers"},
        {{"Landscapes", "0", "--pdf", pdf, "--copies", "0"},
         2,
         "--copies takes a whole number from 1 to 32767"},
        {{"Landscapes", "0", "--pdf", pdf, "--printer", "x"}, 2, "--pdf and --printer exclude each other"},
        {{"Landscapes", "0", "--pdf", pdf, "--margins", "200,10,200,10"}, 1, "the margins leave no room"},
        {{"Landscapes", "0", "--pdf", "/nonexistent-folder/out.pdf"}, 1, "/nonexistent-folder/out.pdf"},
    };
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();
    for (const Case& c : cases) {
        const ToolRun r = quoralis(QStringList{"print", album} + c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    EXPECT_EQ(readAll(pdf), "the old file") << "a print that failed leaves the file it would have replaced";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.pdf"}) << "no sibling is left behind";
    const ToolRun negative =
        quoralis({"print", album, "Landscapes", "0", "--pdf", pdf, "--margins", "-5,0,0,0"});
    EXPECT_EQ(negative.status, 0) << negative.err.toStdString();
    // As with no margins: the picture at its own size, centred on the sheet.
    EXPECT_TRUE(negative.out.contains("15360 x 11520 twips (100 % x 100 %) at 740, 190 twips"))
        << "a negative margin counts as 0: " << negative.out.toStdString();
}

} // namespace
