// The picture library dialogs and the frame and display area editor, driven as a user drives
// them, on a small library of the test's own.
#include "WindowFixture.h"
#include "editor/core/PictureLibrary.h"
#include "editor/core/Profile.h"
#include "editor/windows/LibraryDrivers.h"
#include "editor/windows/PhotoCanvas.h"
#include "editor/windows/UpDown.h"
#include "editor/windows/dlgAlbumFrame.h"
#include "editor/windows/dlgBackground.h"
#include "editor/windows/frmEditPhoto.h"
#include "editor/windows/frmLoadFrame.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsLayer.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "model/colClsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/colPhoto.h"
#include "util/IniWrite.h"
#include "util/clsFileAndRegProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// Builds a small picture library of its own under the fixture's dir. It holds an AlbumFrame folder
// with a General category of two pictures, and an Empty category whose frame.ini names a picture
// that was never made. It also holds one background, one mask picture, and a 400 by 300 white
// sample that the profile names as the preview picture.
class LibraryDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, and every path below is built under its dir.
        WindowFixture::SetUp();
        // libs and frames end in a slash because file and folder names are appended to them
        // directly.
        libs = dir.filePath("PictureProgram") + "/";
        frames = libs + "AlbumFrame/";
        // Both frames are 60 by 40, and only red.bmp gets frame.ini entries, so plain.bmp shows
        // what a picture without them yields: 0 and 20 in the first test.
        picture(frames + "General/red.bmp", Qt::red, {60, 40});
        picture(frames + "General/plain.bmp", Qt::green, {60, 40});
        // frame.ini has one section per picture, named by its file name; these two values come
        // back as the mask and tolerance when red.bmp is confirmed.
        ASSERT_TRUE(
            inifile::writeValue("red.bmp", "MaskColor", "255", frames + "General/frame.ini", nullptr));
        ASSERT_TRUE(
            inifile::writeValue("red.bmp", "ApproximateColor", "7", frames + "General/frame.ini", nullptr));
        QDir().mkpath(frames + "Empty");
        // Empty gets a frame.ini but no picture file, so its category shows no picture button at
        // all.
        ASSERT_TRUE(inifile::writeValue("gone.bmp", "MaskColor", "1", frames + "Empty/frame.ini", nullptr));
        picture(libs + "BackGround/General/bg.bmp", Qt::blue, {32, 32});
        picture(libs + "MaskPicture/General/oval.bmp", Qt::white, {40, 30});
        // The white sample lies under every preview, so a white pixel there means nothing covers
        // the sample at that point.
        picture(dir.filePath("white.bmp"), Qt::white, {400, 300});
        GB::WriteProfile("ImgPreview", "FilePathAndName", dir.filePath("white.bmp"));
        // Points the library code at this tree; TearDown clears it again after the base tear-down.
        library::setPictureProgramRoot(libs);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        library::setPictureProgramRoot({});
    }

    // Makes any absent parent folders, then saves an RGB32 image of one colour as BMP; a failed
    // save stops only this helper, as gtest's ASSERT does in a void function.
    static void picture(const QString& path, QColor colour, QSize size) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "BMP"));
    }
    // Finds a picture button by its tool tip, compared with the bare file name, and gives -1 when
    // no button carries it.
    static int buttonOf(LibraryDialog& d, const QString& file) {
        for (int k = 0; k < d.pictureCount(); ++k)
            if (d.optPic(k)->toolTip() == file) return k;
        return -1;
    }
    static void press(LibraryDialog& d, const QString& file) {
        // A picture not shown ends only this helper, printing its name, and the test fails on the
        // steps that follow.
        const int k = buttonOf(d, file);
        ASSERT_GE(k, 0) << file.toStdString();
        QTest::mouseClick(d.optPic(k), Qt::LeftButton);
    }
    static void openCategory(LibraryDialog& d, const QString& name) {
        // Choosing the entry by its text lets the tests name a category instead of depending on
        // the combo's order.
        const int index = d.cboCategory()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        d.cboCategory()->setCurrentIndex(index);
    }
    static void ok(LibraryDialog& d) { QTest::mouseClick(d.OKButton(), Qt::LeftButton); }

    // The frame driver on the album folder, as "Add Frame" calls it.
    bool selectFrame(const QString& albumFolder, QString& file, qint32& mask, qint32& approximate) {
        prompts = scripted();
        return GB::SelectFramePicture(nullptr, prompts, albumFolder, "Load Album Frame Object", file, mask,
                                      approximate);
    }
    // The folder holding the album file, with a trailing slash, to which "MainAlbum/" and picture
    // names are appended.
    QString albumFolder(const QString& path) const { return QFileInfo(path).absolutePath() + "/"; }

    // An album whose background is bg.bmp of the library, stored once.
    QString albumWithBackground() {
        // Copies bg.bmp into the album and stores the name AddFileToAlbum returns; opacity 1 is
        // what the background dialog shows as 100.
        const QString path = makeAlbum({"One"});
        clsAlbum album;
        albumfile::openAlbumFile(album, path);
        album.setBackPicturePhotoName(
            albumfolder::AddFileToAlbum(libs + "BackGround/General/bg.bmp", album.SavePath()));
        album.setBackpictureAlpha(1);
        albumfile::saveAlbumFile(album, path);
        return path;
    }

    // Roots of the library and of its frame folder, both ending in a slash.
    QString libs, frames;
    Prompts prompts;
};

// Each case gets an album of its own, and cmd(3), the button that deletes the pressed picture,
// must stay off until a picture is pressed. Confirming copies the picture once into MainAlbum. The
// mask and tolerance come from frame.ini, or are 0 and 20 for plain.bmp, which has no entry.
TEST_F(LibraryDialogTest, AConfirmedFrameComesWithTheMaskColourOfItsFrameIni) {
    struct Case {
        const char* file;
        qint32 mask, approximate;
    };
    for (const Case& c : {Case{"red.bmp", 255, 7}, Case{"plain.bmp", 0, 20}}) {
        const QString folder = albumFolder(makeAlbum({"One"}, 0, QStringLiteral("album-") + c.file));
        // The script runs while the dialog is open inside selectFrame, so the references it
        // captures, c among them, are still alive when it runs.
        libraryDialogScript = [&](LibraryDialog& d) {
            EXPECT_EQ(d.cboCategory()->currentText(), "General");
            EXPECT_FALSE(d.cmd(3)->isEnabled()) << "nothing pressed yet";
            press(d, c.file);
            EXPECT_TRUE(d.cmd(3)->isEnabled());
            ok(d);
        };
        QString file;
        qint32 mask = 0, approximate = 0;
        EXPECT_TRUE(selectFrame(folder, file, mask, approximate));
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(mask, c.mask) << c.file;
        EXPECT_EQ(approximate, c.approximate) << c.file;
        EXPECT_EQ(albumfolder::UsageCount(c.file, folder), 1);
        EXPECT_TRUE(QFileInfo::exists(folder + "MainAlbum/" + c.file));
    }
}

TEST_F(LibraryDialogTest, AnEmptyCategoryShowsTheSampleAloneAndOkReturnsNothing) {
    // The Default Dir key of category.ini chooses the category the dialog opens on, here the one
    // with no picture.
    ASSERT_TRUE(inifile::writeValue("Default", "Dir", "Empty", frames + "category.ini", nullptr));
    const QString folder = albumFolder(makeAlbum({"One"}));
    libraryDialogScript = [&](LibraryDialog& d) {
        EXPECT_EQ(d.cboCategory()->currentText(), "Empty");
        EXPECT_EQ(d.pictureCount(), 0);
        // Deleting the category and adding a picture both stay possible with no picture shown.
        EXPECT_TRUE(d.cmd(1)->isEnabled());
        EXPECT_TRUE(d.cmd(2)->isEnabled());
        const QImage shown = d.previewPicture();
        ASSERT_EQ(shown.size(), LibraryDialog::kPreviewSize);
        EXPECT_EQ(shown.pixelColor(200, 150), QColor(Qt::white)) << "the sample alone";
        ok(d);
    };
    QString file;
    qint32 mask = 0, approximate = 0;
    // OK with no picture pressed still counts as confirmed, but it returns an empty name and
    // copies nothing into the album.
    EXPECT_TRUE(selectFrame(folder, file, mask, approximate));
    EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(QDir(folder + "MainAlbum").entryList({"*.bmp"}), QStringList());
}

TEST_F(LibraryDialogTest, CtrlReleaseOnWhitePicksTheMaskColourAndTheLibraryRemembersIt) {
    const QString folder = albumFolder(makeAlbum({"One"}));
    libraryDialogScript = [&](LibraryDialog& d) {
        auto& frame = dynamic_cast<frmLoadFrame&>(d);
        press(d, "red.bmp");
        EXPECT_EQ(frame.swatch()->text(), "255");
        // A plain click picks nothing; with Ctrl the white sample's pixel is taken.
        QTest::mouseClick(d.pic(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(frame.swatch()->text(), "255");
        QTest::mouseClick(d.pic(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
        // White has 255 for each of red, green and blue, so it reads 255 + 255 × 256 + 255 × 65536
        // = 16777215.
        EXPECT_EQ(frame.swatch()->text(), "16777215");
        // The tolerance steps with its up-down and is remembered for the picture too.
        EXPECT_EQ(frame.tolerance()->text(), "7");
        // One step up from the 7 of frame.ini gives 8 at once in the dialog's output field.
        frame.UD()->stepBy(1);
        EXPECT_EQ(frame.lngInOutPutApproximateColor, 8);
        ok(d);
    };
    QString file;
    qint32 mask = 0, approximate = 0;
    selectFrame(folder, file, mask, approximate);
    // The picked colour is returned and also written back to red.bmp's section of frame.ini.
    EXPECT_EQ(mask, 16777215);
    EXPECT_EQ(clsFileAndRegProcess().GetInfoFromIniFileDirectly("red.bmp", "MaskColor", "",
                                                                frames + "General/frame.ini"),
              "16777215");
    // The next use of the picture starts with white.
    libraryDialogScript = [&](LibraryDialog& d) {
        press(d, "red.bmp");
        EXPECT_EQ(dynamic_cast<frmLoadFrame&>(d).lngInOutPutMaskColor, 16777215);
        // Cancel makes the driver return false, as checked below.
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    QString none;
    EXPECT_FALSE(selectFrame(folder, none, mask, approximate));
}

// Moving only the opacity slider from 100 to 40 stores 0.4 and marks the background modified. The
// album keeps its single stored bg.bmp with one use.
TEST_F(LibraryDialogTest, OnlyTheOpacityMovedKeepsTheBackgroundPictureWithoutASecondCopy) {
    const QString path = albumWithBackground();
    frmMain& w = openWindow(path);
    bool shown = false;
    libraryDialogScript = [&](LibraryDialog& d) {
        // shown proves the menu command opened the dialog; without it, a dialog that never
        // appeared would let the test pass.
        shown = true;
        auto& background = dynamic_cast<dlgBackground&>(d);
        EXPECT_EQ(d.windowTitle(), "Load New Background Picture");
        EXPECT_EQ(background.S()->value(), 100);
        background.S()->setValue(40);
        ok(d);
    };
    // The dialog runs inside this call, so its script has finished by the time the call returns.
    w.menuItem("mnuBackground")->trigger();
    ASSERT_TRUE(shown);
    clsAlbum& album = w.mAlbum();
    EXPECT_FLOAT_EQ(album.BackpictureAlpha(), 0.4f);
    EXPECT_EQ(album.BackPicturePhotoName(), "bg.bmp");
    EXPECT_TRUE(album.HadModifyBackground());
    EXPECT_EQ(QDir(album.SavePath() + "MainAlbum").entryList({"bg*"}), QStringList({"bg.bmp"}));
    EXPECT_EQ(albumfolder::UsageCount("bg.bmp", album.SavePath()), 1);
}

// The checkbox switches the picture off, which turns off the first command button while OK stays
// on. The colour given by the fixture's answer, red, is what the preview and then the album show.
// Confirming empties the picture name and removes bg.bmp, its only use, from MainAlbum.
TEST_F(LibraryDialogTest, SwitchingTheBackgroundPictureOffReleasesItsFile) {
    const QString path = albumWithBackground();
    frmMain& w = openWindow(path);
    colorAnswer = QColor(255, 0, 0);
    libraryDialogScript = [&](LibraryDialog& d) {
        d.chk()->click();
        EXPECT_FALSE(d.cmd(0)->isEnabled());
        EXPECT_TRUE(d.OKButton()->isEnabled());
        dynamic_cast<dlgBackground&>(d).chooseBackColor();
        EXPECT_EQ(d.previewPicture().pixelColor(10, 10), QColor(255, 0, 0)) << "the plain colour";
        ok(d);
    };
    w.menuItem("mnuBackground")->trigger();
    clsAlbum& album = w.mAlbum();
    EXPECT_TRUE(album.BackPicturePhotoName().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(album.SavePath() + "MainAlbum/bg.bmp"));
    // Red reads 255 in this colour value, as it does in the frame tests.
    EXPECT_EQ(album.BackColor(), 255) << "the colour the preview showed is kept";
}

// The first delete is refused with a message while General holds pictures, and its folder stays.
// After switching to Empty the delete asks first, then removes the folder and its combo entry,
// leaving a single category.
TEST_F(LibraryDialogTest, ACategoryIsDeletedOnlyWhenItHoldsNoPicture) {
    const QString folder = albumFolder(makeAlbum({"One"}));
    libraryDialogScript = [&](LibraryDialog& d) {
        messages.clear();
        QTest::mouseClick(d.cmd(1), Qt::LeftButton);
        ASSERT_EQ(messages, QStringList({"Please clear the picture in the category at first !"}));
        EXPECT_TRUE(QFileInfo(frames + "General").isDir());
        openCategory(d, "Empty");
        QTest::mouseClick(d.cmd(1), Qt::LeftButton);
        EXPECT_EQ(messages.last(), "Are you sure to delete the category \"Empty\" ?");
        EXPECT_FALSE(QFileInfo::exists(frames + "Empty"));
        EXPECT_EQ(d.cboCategory()->findText("Empty"), -1);
        EXPECT_EQ(d.cboCategory()->count(), 1);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    QString file;
    qint32 mask = 0, approximate = 0;
    // The dialog was left by Cancel, so the driver returns false.
    EXPECT_FALSE(selectFrame(folder, file, mask, approximate));
}

TEST_F(LibraryDialogTest, APictureAddedUnderATakenNameIsCopiedUnderAFreshOne) {
    // This picture is yellow and shares its name with the red frame already in General.
    picture(dir.filePath("other/red.bmp"), Qt::yellow, {50, 50});
    const QString folder = albumFolder(makeAlbum({"One"}));
    libraryDialogScript = [&](LibraryDialog& d) {
        pictureAnswer = {dir.filePath("other/red.bmp")};
        QTest::mouseClick(d.cmd(2), Qt::LeftButton);
        // The two frames plus the new copy.
        EXPECT_EQ(d.pictureCount(), 3);
        const QString chosen = d.strInOutPutSelectedFile;
        EXPECT_TRUE(chosen.startsWith(frames + "General/"));
        EXPECT_NE(QFileInfo(chosen).fileName(), "red.bmp");
        EXPECT_EQ(QImage(chosen).pixelColor(0, 0), QColor(Qt::yellow)) << "the new one is pressed";
        EXPECT_EQ(QImage(frames + "General/red.bmp").pixelColor(0, 0), QColor(Qt::red)) << "the first stays";
        // The folder the picture came from is remembered, with a trailing slash, for the next add.
        EXPECT_EQ(profile("AlbumFrame_Form", "AddNewPictureOpenDir"), dir.filePath("other") + "/");
        // Deleting it again presses the first picture left.
        QTest::mouseClick(d.cmd(3), Qt::LeftButton);
        EXPECT_FALSE(QFileInfo::exists(chosen));
        EXPECT_EQ(d.pictureCount(), 2);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    QString file;
    qint32 mask = 0, approximate = 0;
    selectFrame(folder, file, mask, approximate);
}

// Two answers are queued. The name with a colon is refused and the prompt comes back preset with
// it; then Holidays is made, opened and shown empty. textPresets records the preset text of each
// prompt, the first being empty.
TEST_F(LibraryDialogTest, ACategoryNameWithAColonIsAskedForAgain) {
    const QString folder = albumFolder(makeAlbum({"One"}));
    libraryDialogScript = [&](LibraryDialog& d) {
        textAnswers << "a:b"
                    << "Holidays";
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        EXPECT_EQ(textPresets, QStringList({"", "a:b"})) << "asked again with the name typed";
        EXPECT_FALSE(QFileInfo::exists(frames + "a:b"));
        EXPECT_TRUE(QFileInfo(frames + "Holidays").isDir());
        EXPECT_EQ(d.cboCategory()->currentText(), "Holidays");
        EXPECT_EQ(d.pictureCount(), 0);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    QString file;
    qint32 mask = 0, approximate = 0;
    selectFrame(folder, file, mask, approximate);
    EXPECT_EQ(library::DefaultCategoryName(frames), "Holidays") << "the category opened last";
}

// The area starts at 25 % offset and 50 % size. The area image at (104, 78, 208, 156) shows that
// the percentages map onto 416 by 312 pixels, since 104 / 0.25 = 416 and 156 / 0.5 = 312.
TEST_F(LibraryDialogTest, TheDisplayAreaIsDraggedAndTypedInPercent) {
    frmMain& w = openWindow(makeAlbum({"One"}));
    w.ClickNode("CAT1");
    clsCategory& category = *w.mCategory();
    category.setDisplayArea_XPercent(0.25f);
    category.setDisplayArea_YPercent(0.25f);
    category.setDisplayArea_WPercent(0.5f);
    category.setDisplayArea_HPercent(0.5f);
    bool shown = false;
    albumFrameScript = [&](dlgAlbumFrame& d) {
        shown = true;
        EXPECT_EQ(d.txtVP(2)->text(), "50");
        EXPECT_EQ(d.img(0)->geometry(), QRect(104, 78, 208, 156));
        // The bottom-right handle by (+30, +20).
        QLabel* handle = d.img(8);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 3));
        // A move with the left button held, sent straight to the handle between the press and the
        // release.
        QMouseEvent move(QEvent::MouseMove, QPointF(33, 23), handle->mapToGlobal(QPointF(33, 23)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(33, 23));
        // Width becomes 208 + 30 = 238 pixels, and 238 / 416 = 0.572; height becomes 156 + 20 =
        // 176, and 176 / 312 = 0.564. Both are shown to one decimal.
        EXPECT_EQ(d.txtVP(2)->text(), "57.2");
        EXPECT_EQ(d.txtVP(3)->text(), "56.4");
        EXPECT_FLOAT_EQ(category.DisplayArea_WPercent(), 0.572f);
        EXPECT_FLOAT_EQ(category.DisplayArea_HPercent(), 0.564f);
        EXPECT_EQ(d.img(8)->pos(), QPoint(104 + 238, 253)) << "the handles follow on release (77.75 + 175.5)";

        // "-5" is stored as -0.05; letters cannot be typed.
        d.txtVP(0)->clear();
        QTest::keyClicks(d.txtVP(0), "-5");
        // Typed percentages are divided by 100, negative ones included.
        EXPECT_FLOAT_EQ(category.DisplayArea_XPercent(), -0.05f);
        d.txtVP(1)->clear();
        QTest::keyClicks(d.txtVP(1), "abc");
        // The field refuses letters, so nothing of "abc" stays in it.
        EXPECT_EQ(d.txtVP(1)->text(), "");
        QTest::keyClick(d.txtVP(1), Qt::Key_Return);
        EXPECT_EQ(d.txtVP(1)->text(), "0") << "a cleared field left becomes 0";

        // A frame width of 0 % counts as the whole screen once the preview is drawn.
        d.txtVP(6)->setFocus();
        d.txtVP(6)->clear();
        QTest::keyClicks(d.txtVP(6), "0");
        QTest::keyClick(d.txtVP(6), Qt::Key_Return);
        // The stored width is 1 while the field keeps showing what was typed.
        EXPECT_FLOAT_EQ(category.Frame_WPercent(), 1);
        EXPECT_EQ(d.txtVP(6)->text(), "0");
        QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    };
    w.menuItem("mnuFrame")->trigger();
    ASSERT_TRUE(shown);
}

TEST_F(LibraryDialogTest, ClosingWithoutChangesStillMarksTheCategoryForRemaking) {
    frmMain& w = openWindow(makeAlbum({"One"}));
    w.ClickNode("CAT1");
    clsCategory& category = *w.mCategory();
    // Zero width and height count as no display area. The modified flag is cleared first, so the
    // check at the end shows that the dialog set it.
    category.setDisplayArea_WPercent(0);
    category.setDisplayArea_HPercent(0);
    category.setHadModifyDisplayAreaOrFrame(false);
    albumFrameScript = [&](dlgAlbumFrame& d) {
        // A category without display area opens with the defaults, stored at once.
        const QStringList expected = {"2", "2", "96", "96", "0", "0", "100", "100"};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(d.txtVP(k)->text(), expected[k]) << k;
        EXPECT_FLOAT_EQ(category.DisplayArea_WPercent(), 0.96f);
        EXPECT_EQ(d.previewPicture().size(), dlgAlbumFrame::kPreviewSize);
        QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    };
    w.menuItem("mnuFrame")->trigger();
    // OK without any edit still sets the flag.
    EXPECT_TRUE(category.HadModifyDisplayAreaOrFrame());
}

// cmd() on the frame editor opens the library dialog, whose script presses red.bmp. The category
// then takes that picture, with the mask 255 and tolerance 7 from its frame.ini.
TEST_F(LibraryDialogTest, TheFrameEditorLoadsAFrameFromTheLibrary) {
    frmMain& w = openWindow(makeAlbum({"One"}));
    w.ClickNode("CAT1");
    clsCategory& category = *w.mCategory();
    libraryDialogScript = [&](LibraryDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Load New Album Frame");
        press(d, "red.bmp");
        ok(d);
    };
    albumFrameScript = [&](dlgAlbumFrame& d) {
        QTest::mouseClick(d.cmd(), Qt::LeftButton);
        // The frame (red, its mask colour 255 is red) leaves the sample to show: white in the area.
        const QImage shown = d.previewPicture();
        EXPECT_EQ(shown.pixelColor(208, 155), QColor(Qt::white));
        QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    };
    w.menuItem("mnuFrame")->trigger();
    EXPECT_EQ(category.FramePictureName(), "red.bmp");
    EXPECT_EQ(category.FrameMaskColor(), 255);
    EXPECT_EQ(category.FrameMaskApproximatecolor(), 7);
}

// The photo editor gets one photo, and the test waits up to 20 s for painting to end. It selects
// the MAIN layer by clicking its row, then adds a frame object through the frame library and a
// border through the mask library. Each script is set just before the command that opens its
// dialog, and each picture ends with one use in the album.
TEST_F(LibraryDialogTest, ThePhotoEditorAddsAFrameAndUsesABorderFromTheLibraries) {
    frmMain& w = openWindow(makeAlbum({"One"}, 1));
    w.ClickNode("CAT1");
    w.setmActivePhotoIndex(1);
    const QString folder = w.mAlbum().SavePath();
    photoEditorScript = [&](frmEditPhoto& e) {
        // QTRY retries the condition while running the event loop, which lets the editor's
        // painting finish.
        QTRY_VERIFY_WITH_TIMEOUT(e.PaintOver() && !e.canvas()->picture().isNull(), 20000);
        const auto found = e.L()->findItems("MAIN", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Clicks the middle of the row's rectangle in the list's viewport, where a list widget
        // takes its mouse input.
        QTest::mouseClick(e.L()->viewport(), Qt::LeftButton, {}, e.L()->visualItemRect(found[0]).center());
        libraryDialogScript = [&](LibraryDialog& d) {
            EXPECT_EQ(d.objectName(), "frmLoadFrame");
            press(d, "red.bmp");
            ok(d);
        };
        ASSERT_TRUE(e.cmd(5)->isEnabled()) << "a layer is selected";
        QTest::mouseClick(e.cmd(5), Qt::LeftButton);
        ASSERT_TRUE(e.mCurrentObject()) << messages.join('|').toStdString();
        EXPECT_EQ(e.mCurrentObject()->PictureFilename(), "red.bmp");
        EXPECT_EQ(e.mCurrentObject()->MaskColor(), 255);
        libraryDialogScript = [&](LibraryDialog& d) {
            EXPECT_EQ(d.objectName(), "dlgMaskPicture");
            press(d, "oval.bmp");
            ok(d);
        };
        // The border checkbox is clicked only once painting is over and the checkbox is enabled.
        QTRY_VERIFY_WITH_TIMEOUT(e.PaintOver() && e.chk(4)->isEnabled(), 20000);
        e.chk(4)->click();
        EXPECT_EQ(e.mCurrentObject()->AlphaBorderFile(), "oval.bmp") << messages.join('|').toStdString();
        EXPECT_TRUE(e.chk(4)->isChecked());
        e.Exit();
    };
    w.EditPhoto();
    EXPECT_EQ(albumfolder::UsageCount("red.bmp", folder), 1);
    EXPECT_EQ(albumfolder::UsageCount("oval.bmp", folder), 1);
}

} // namespace
