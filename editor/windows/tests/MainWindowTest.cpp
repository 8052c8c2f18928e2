// Start-up, layout, settings and the album commands of the main window.
#include "WindowFixture.h"
#include "editor/core/Profile.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/LibraryDialog.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/ThumbnailPane.h"
#include "editor/windows/dlgAlbumFrame.h"
#include "editor/windows/frmAbout.h"
#include "editor/windows/frmHelp.h"
#include "editor/windows/frmSplash.h"
#include "model/AlbumFile.h"
#include "model/AlbumLock.h"
#include "model/clsAlbum.h"
#include "util/QuoralisError.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTextBrowser>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <csignal>

namespace {

// Keys of the Settings section that every exit must write. profile() is compared with "<missing>",
// which these tests treat as the reading of an absent key.
const char* const kSettingsKeys[] = {"MainLeft",
                                     "MainTop",
                                     "MainWidth",
                                     "MainHeight",
                                     "tbToolbarVisible",
                                     "sbStatusBarVisible",
                                     "picContainLeftVisible",
                                     "txtDetailVisible",
                                     "tdbVisible",
                                     "wbVisible",
                                     "imgSplitter0Left",
                                     "imgSplitter1Top",
                                     "imgSplitter2Top"};

// Adds nothing to WindowFixture.
class MainWindowTest : public WindowFixture {};

TEST_F(MainWindowTest, FirstStartUsesTheDefaultsAndExitWritesEverySetting) {
    frmMain& w = openWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quoralis"));
    // Mode 1 is the state with no album; the tests below see 2 after New and 3 after opening a
    // file.
    EXPECT_EQ(w.Mode(), 1);
    // Most of the screen, in the middle of it.
    const QRect screen = w.screen()->availableGeometry();
    // The window takes 80 % of the available screen and is centred to within a pixel, which allows
    // for halving an odd difference.
    EXPECT_EQ(w.size(), screen.size() * 0.8);
    EXPECT_NEAR(w.x(), screen.left() + (screen.width() - w.width()) / 2, 1);
    EXPECT_NEAR(w.y(), screen.top() + (screen.height() - w.height()) / 2, 1);
    // Splitter positions are kept in twips at 15 per pixel, so 2000 twips give 2000 / 15 = 133
    // pixels.
    EXPECT_EQ(w.imgSplitter(0)->sizes().value(0), 2000 / 15);
    // 5000 twips, unless that leaves the view below less than 500 twips.
    const int paneTop =
        std::min(5000 / 15, w.imgSplitter(1)->height() - w.imgSplitter(1)->handleWidth() - 500 / 15);
    // For example, 5000 twips are 333 pixels and 500 twips are 33.
    EXPECT_EQ(w.imgSplitter(1)->sizes().value(0), paneTop);
    EXPECT_EQ(w.imgSplitter(2)->sizes().value(0), paneTop);
    for (QWidget* view : {static_cast<QWidget*>(w.tvTreeView()), static_cast<QWidget*>(w.txtDetail()),
                          static_cast<QWidget*>(w.TDB()), static_cast<QWidget*>(w.WB()),
                          static_cast<QWidget*>(w.statusBar())})
        EXPECT_TRUE(view->isVisible()) << view->objectName().toStdString();
    EXPECT_EQ(w.statusPanel(0)->text(), QStringLiteral("Status"));
    EXPECT_FALSE(w.menuItem("mnuProperties")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuCategory")->isEnabled());
    EXPECT_FALSE(w.toolButton("play")->isEnabled());
    EXPECT_TRUE(w.menuItem("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(w.menuItem("mnuLanguage")->isVisible());

    closeWindow();
    // closeWindow runs the exit path, which writes the settings checked here.
    for (const char* key : kSettingsKeys)
        EXPECT_NE(profile("Settings", key), QStringLiteral("<missing>")) << key;
    // An unmoved splitter writes back its 2000 twips, not 133 × 15 = 1995.
    EXPECT_EQ(profile("Settings", "imgSplitter0Left"), QStringLiteral("2000"));
    EXPECT_EQ(profile("Settings", "wbVisible"), QStringLiteral("True"));
}

TEST_F(MainWindowTest, TheRightHandViewsAreNeverBothHidden) {
    frmMain& w = openWindow();
    // Hiding the photo list leaves the thumbnails showing.
    w.menuItem("mnuViewPhotoList")->trigger();
    EXPECT_FALSE(w.TDB()->isVisible());
    EXPECT_TRUE(w.WB()->isVisible());
    w.menuItem("mnuViewThumbnail")->trigger();
    // Hiding the thumbnails as well brings the photo list back.
    EXPECT_TRUE(w.TDB()->isVisible());
    EXPECT_FALSE(w.WB()->isVisible());
    // Both visibility flags are written as soon as they change, before any exit.
    EXPECT_EQ(profile("Settings", "tdbVisible"), QStringLiteral("True"));
    EXPECT_EQ(profile("Settings", "wbVisible"), QStringLiteral("False"));
}

// Each toolbar toggle and its View item are tried twice, each driving the other, so both off-to-on
// and on-to-off must keep them agreeing.
TEST_F(MainWindowTest, ToolbarTogglesAndViewChecksAgree) {
    frmMain& w = openWindow();
    const struct {
        const char* key;
        const char* item;
    } toggles[] = {{"categorylist", "mnuViewCategoryList"},
                   {"detail", "mnuViewDetail"},
                   {"table", "mnuViewPhotoList"},
                   {"thumbnail", "mnuViewThumbnail"}};
    for (const auto& t : toggles) {
        for (int round = 0; round < 2; ++round) {
            w.toolButton(t.key)->trigger();
            EXPECT_EQ(w.toolButton(t.key)->isChecked(), w.menuItem(t.item)->isChecked()) << t.key;
            w.menuItem(t.item)->trigger();
            EXPECT_EQ(w.toolButton(t.key)->isChecked(), w.menuItem(t.item)->isChecked()) << t.item;
        }
    }
    w.menuItem("mnuViewToolbar")->trigger();
    EXPECT_FALSE(w.findChild<QToolBar*>("tbToolBar")->isVisible());
    EXPECT_EQ(profile("Settings", "tbToolbarVisible"), QStringLiteral("False"));
}

// Drags a splitter handle by `delta` pixels with real mouse events.
void dragHandle(QSplitter* splitter, int delta) {
    // Handle 0 of a QSplitter is always hidden, so handle 1 is the one between the two panes.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    const QPoint end =
        start + (splitter->orientation() == Qt::Horizontal ? QPoint(delta, 0) : QPoint(0, delta));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // The move carries the left button as held, as a real drag does.
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
}

// Each splitter is dragged far past both ends and stops 500 twips, that is 33 pixels, from the
// edge. The two panes and the handle then fill the splitter exactly.
TEST_F(MainWindowTest, SplittersStop500TwipsFromTheEdges) {
    frmMain& w = openWindow();
    for (int i = 0; i < 3; ++i) {
        QSplitter* s = w.imgSplitter(i);
        const int extent = s->orientation() == Qt::Horizontal ? s->width() : s->height();
        dragHandle(s, -2000);
        EXPECT_EQ(s->sizes().value(0), 500 / 15) << i;
        dragHandle(s, 4000);
        EXPECT_EQ(s->sizes().value(1), 500 / 15) << i;
        EXPECT_EQ(s->sizes().value(0) + s->sizes().value(1) + s->handleWidth(), extent) << i;
    }
    // After a drag, the stored value is the pixel size times 15.
    EXPECT_EQ(profile("Settings", "imgSplitter0Left"),
              QString::number(w.imgSplitter(0)->sizes().value(0) * 15));
}

TEST_F(MainWindowTest, NewThenOpenThenExitSavesTheAlbums) {
    const QString other = makeAlbum({"Elsewhere"});
    frmMain& w = openWindow();
    newFolderAnswer = dir.filePath("fresh");
    QDir().mkpath(newFolderAnswer); // the folder chooser made it
    w.NewAlbum();
    // New makes album.vq2 and MainAlbum in the chosen folder.
    EXPECT_EQ(w.Mode(), 2);
    EXPECT_TRUE(w.menuItem("mnuNewCategory")->isEnabled());
    EXPECT_TRUE(QFileInfo(dir.filePath("fresh/album.vq2")).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("fresh/MainAlbum")).isDir());
    textAnswers << "Holiday";
    w.CreateCategory();

    albumAnswer = other;
    // Opening another album first saves the new one, together with its category.
    w.OpenAlbum();
    EXPECT_EQ(w.Mode(), 3);
    // LastOpenDir holds the album file's path, not its folder.
    EXPECT_EQ(profile("LoadAlbum", "LastOpenDir"), other);
    EXPECT_EQ(w.tvTreeView()->nodeByKey("CAT1")->text(0), QStringLiteral("Elsewhere"));
    // Opening saved the new album with its category first.
    clsAlbum saved;
    albumfile::openAlbumFile(saved, dir.filePath("fresh/album.vq2"));
    EXPECT_EQ(saved.getAllCategoryNameByIndex(), QStringList{"Holiday"});

    textAnswers << "Second";
    w.CreateCategory();
    // Exit saves the open album, including the category made after opening it.
    closeWindow();
    albumfile::openAlbumFile(saved, other);
    EXPECT_EQ(saved.getAllCategoryNameByIndex(), (QStringList{"Elsewhere", "Second"}));
    for (const char* key : kSettingsKeys)
        EXPECT_NE(profile("Settings", key), QStringLiteral("<missing>")) << key;
}

TEST_F(MainWindowTest, NewNeverMakesAnAlbumAmongOtherFiles) {
    QDir().mkpath(dir.filePath("Documents"));
    QFile(dir.filePath("Documents/letter.txt")).open(QIODevice::WriteOnly);
    frmMain& w = openWindow();
    newFolderAnswer = dir.filePath("Documents");
    // A No leaves the folder holding only its own file; a Yes puts the album in a New One folder
    // inside it.
    answerYes = false;
    w.NewAlbum();
    EXPECT_EQ(w.Mode(), 1);
    EXPECT_EQ(QDir(dir.filePath("Documents")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"letter.txt"});
    answerYes = true;
    w.NewAlbum();
    EXPECT_EQ(w.Mode(), 2);
    EXPECT_TRUE(QFileInfo(dir.filePath("Documents/New One/album.vq2")).isFile());
    closeWindow();
}

TEST_F(MainWindowTest, CancelledNewKeepsTheAlbumAndEnablesTheCommands) {
    frmMain& w = openWindow(makeAlbum({"Kept"}));
    w.NewAlbum(); // newFolderAnswer is empty: cancelled
    EXPECT_EQ(w.Mode(), 2);
    EXPECT_EQ(w.tvTreeView()->nodeByKey("CAT1")->text(0), QStringLiteral("Kept"));
    EXPECT_TRUE(w.menuItem("mnuPlay")->isEnabled());
}

TEST_F(MainWindowTest, CancelledNewWithoutAnAlbumLeavesTheAlbumCommandsOff) {
    frmMain& w = openWindow();
    // Ctrl+N reaches New as the menu does. Cancelled there, the album commands stay off and no
    // save path is set.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier); // newFolderAnswer is empty: cancelled
    EXPECT_EQ(w.Mode(), 1);
    for (const char* command : {"mnuNewCategory", "mnuCategory", "mnuPlay", "mnuProperties", "mnuExportExe"})
        EXPECT_FALSE(w.menuItem(command)->isEnabled()) << command;
    EXPECT_TRUE(w.mAlbum().SavePath().isEmpty());
}

TEST_F(MainWindowTest, TheCommandLineOpensTheAlbum) {
    const QString path = makeAlbum({"One", "Two"});
    // The spaces around the path are removed before it is opened.
    frmMain& w = openWindow("  " + path + "  ");
    EXPECT_EQ(w.Mode(), 3);
    EXPECT_EQ(w.albumFilePath(), path);
    EXPECT_EQ(profile("LoadAlbum", "LastOpenDir"), path);
    for (const char* name :
         {"mnuProperties", "mnuBackground", "mnuMusic", "mnuPlay", "mnuExportAvi", "mnuNewCategory"})
        EXPECT_TRUE(w.menuItem(name)->isEnabled()) << name;
    EXPECT_TRUE(w.toolButton("newcategory")->isEnabled());
    EXPECT_FALSE(w.menuItem("mnuDeleteCategory")->isEnabled()); // no active category yet
    EXPECT_EQ(w.tvTreeView()->topLevelItem(0)->childCount(), 2);
}

// An album file that does not exist leaves the window without an album, after a message naming the
// path. The exit then writes nothing at that path.
TEST_F(MainWindowTest, AnAlbumThatCannotBeReadIsNeverWrittenTo) {
    const QString path = dir.filePath("missing/album.vq2");
    frmMain& w = openWindow(path);
    EXPECT_EQ(w.Mode(), 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(path));
    textAnswers << "Lost";
    w.CreateCategory(); // Category menu is off without an album; nothing to save
    closeWindow();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(MainWindowTest, AnAlbumInUseElsewhereIsNotOpenedAndAnOpenAlbumIsLocked) {
    const QString path = makeAlbum({"One"});
    // The bytes before, used to show that neither the refused open nor the exit wrote the file.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // Another holder takes the exclusive lock with a description; the window then refuses the
        // album, and its message names that holder.
        AlbumLock other = AlbumLock::acquire(path, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No,
                                             QStringLiteral("quoralis import"));
        frmMain& w = openWindow(path);
        EXPECT_EQ(w.Mode(), 1);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains("quoralis import")) << messages.last().toStdString();
        closeWindow();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before); // never saved over while another program had it

    messages.clear();
    frmMain& w = openWindow(path);
    EXPECT_EQ(w.Mode(), 3);
    // While the window has the album, an exclusive lock taken without waiting throws; after the
    // exit it is free again.
    EXPECT_THROW(AlbumLock::acquire(path, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No), QuoralisError);
    closeWindow();
    EXPECT_NO_THROW(AlbumLock::acquire(path, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No));
}

TEST_F(MainWindowTest, ADamagedAlbumOpensOnlyWhenTheUserAccepts) {
    const QString path = makeAlbum({"One", "Two"});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    const QByteArray cut = whole.left(whole.size() - 3); // the last closing tags are gone
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cut);
    f.close();

    // No refuses the damaged album and leaves its text as it was cut; Yes opens it.
    answerYes = false;
    frmMain& w = openWindow(path);
    EXPECT_EQ(w.Mode(), 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("not read whole")) << messages.last().toStdString();
    closeWindow();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cut); // refused: the damaged text stays as it was
    f.close();

    answerYes = true;
    EXPECT_EQ(openWindow(path).Mode(), 3);
    closeWindow();
}

TEST_F(MainWindowTest, TheWindowComesBackWhereItWasAndAsLargeAsItWas) {
    const QRect screen = openWindow().screen()->availableGeometry();
    window->move(screen.topLeft() + QPoint(40, 30));
    window->resize(screen.size() / 2);
    // The short waits let the window system apply the move, resize or state change.
    QTest::qWait(20);
    const QRect placed(window->pos(), window->size());
    closeWindow();
    // Three starts in a row each come back at the same place and size.
    for (int start = 0; start < 3; ++start) {
        frmMain& again = openWindow();
        EXPECT_EQ(QRect(again.pos(), again.size()), placed) << "start " << start;
        closeWindow();
    }

    // Left maximised: the next start is maximised, and restoring it gives the size it had.
    openWindow().showMaximized();
    QTest::qWait(20);
    closeWindow();
    EXPECT_EQ(profile("Settings", "MainMaximized"), QStringLiteral("True"));
    // MainWidth keeps the normal width, placed.width() × 15 twips, not the maximised width.
    EXPECT_EQ(profile("Settings", "MainWidth"), QString::number(placed.width() * 15));
    frmMain& maximised = openWindow();
    EXPECT_TRUE(maximised.isMaximized());
    maximised.showNormal();
    QTest::qWait(20);
    EXPECT_EQ(maximised.size(), placed.size());
    closeWindow();
}

// Each stored place, whether off the screens or larger than any of them, is moved or shrunk until
// it lies within the available screen.
TEST_F(MainWindowTest, APlaceOffTheScreensIsBroughtBack) {
    const struct {
        const char *left, *top, *width, *height;
    } stored[] = {
        {"150000", "150000", "6500", "6500"}, // saved on a second screen that is gone
        {"-90000", "1000", "6500", "6500"},
        {"0", "0", "300000", "200000"}, // larger than any screen here
    };
    for (const auto& place : stored) {
        GB::WriteProfile("Settings", "MainLeft", place.left);
        GB::WriteProfile("Settings", "MainTop", place.top);
        GB::WriteProfile("Settings", "MainWidth", place.width);
        GB::WriteProfile("Settings", "MainHeight", place.height);
        frmMain& w = openWindow();
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(QRect(w.pos(), w.size()))) << place.left << " " << place.width;
        window.reset(); // not closed: the next case starts from the stored place again
    }
}

TEST_F(MainWindowTest, TheKeysADesktopUserExpects) {
    const QString path = makeAlbum({"One", "Two"}, 3);
    frmMain& w = openWindow(path);
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.menuItem("mnuOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(w.menuItem("mnuSave")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(w.menuItem("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(w.menuItem("mnuContents")->shortcut(), QKeySequence("F1"));

    // F2 in the tree renames the category.
    w.ClickNode("CAT1");
    w.tvTreeView()->setFocus();
    textAnswers << "Renamed";
    // F2 asks for a name, which is answered with Renamed.
    QTest::keyClick(w.tvTreeView(), Qt::Key_F2);
    EXPECT_EQ(w.mAlbum().getAllCategoryNameByIndex(), (QStringList{"Renamed", "Two"}));

    // Tab leaves the grid rather than walking its cells.
    w.TDB()->setFocus();
    QTest::keyClick(w.TDB(), Qt::Key_Tab);
    EXPECT_FALSE(w.TDB()->hasFocus());

    // Delete in the grid removes the selected photo after asking.
    w.TDB()->setFocus();
    // Row 1 of p0, p1 and p2 is p1, the photo removed once Yes is given.
    w.TDB()->selectRow(1);
    answerYes = false;
    QTest::keyClick(w.TDB(), Qt::Key_Delete);
    EXPECT_EQ(photoTitles().size(), 3) << "No keeps the photos";
    answerYes = true;
    QTest::keyClick(w.TDB(), Qt::Key_Delete);
    EXPECT_EQ(photoTitles(), (QStringList{"p0.bmp", "p2.bmp"}));
    closeWindow();
}

TEST_F(MainWindowTest, TheTitleNamesTheAlbumAndMarksUnsavedChanges) {
    const QString path = makeAlbum({"One"});
    frmMain& w = openWindow(path);
    // "[*]" is where Qt puts the modified mark controlled by windowModified.
    EXPECT_TRUE(w.windowTitle().endsWith("[*]")) << w.windowTitle().toStdString();
    EXPECT_FALSE(w.isWindowModified());
    textAnswers << "Two";
    w.CreateCategory();
    EXPECT_TRUE(w.isWindowModified());
    // Both Ctrl+S and the Save item are used, and the mark is off after them.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    w.menuItem("mnuSave")->trigger();
    EXPECT_FALSE(w.isWindowModified());
    closeWindow();
}

TEST_F(MainWindowTest, AnEndedSessionKeepsTheWorkWithoutAsking) {
    const QString path = makeAlbum({"One"});
    {
        frmMain& w = openWindow(path);
        w.ClickNode("CAT1");
        w.ImportBlankPhoto();
        answerYes = false; // nobody answers
        // endSession saves without asking: answerYes is false, yet the photo is in the file
        // afterwards and the settings are written too.
        w.endSession();
        EXPECT_FALSE(w.isVisible());
        window.reset();
    }
    clsAlbum saved;
    albumfile::openAlbumFile(saved, path);
    EXPECT_EQ(saved.CountPhoto(), 1);
    EXPECT_NE(profile("Settings", "MainWidth"), QStringLiteral("<missing>"));

    // An album that cannot be saved is kept as a recovery copy, offered at the next opening.
    frmMain& w = openWindow(path);
    w.ClickNode("CAT1");
    w.ImportBlankPhoto();
    // A folder in the album file's place: no save can replace it, whoever runs the test.
    QFile album(path);
    ASSERT_TRUE(album.open(QIODevice::ReadOnly));
    const QByteArray before = album.readAll();
    album.close();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    w.endSession();
    EXPECT_FALSE(w.workLost()) << "the recovery copy keeps the work";
    // The recovery copy sits next to the album file, named with ".recovery" added.
    EXPECT_TRUE(QFileInfo(path + ".recovery").isFile());
    window.reset();
    ASSERT_TRUE(QDir().rmdir(path));
    // The original bytes are put back, so the only source of the second photo is the recovery
    // copy.
    ASSERT_TRUE(album.open(QIODevice::WriteOnly));
    album.write(before);
    album.close();
    albumfile::openAlbumFile(saved, path);
    EXPECT_EQ(saved.CountPhoto(), 1) << "the album file is as it was";
    messages.clear();
    answerYes = true;
    frmMain& again = openWindow(path);
    // With Yes the copy is loaded, and the window counts it as unsaved until the exit saves it.
    EXPECT_EQ(again.mAlbum().CountPhoto(), 2) << "restored from the recovery copy";
    EXPECT_TRUE(again.isWindowModified());
    closeWindow();
    albumfile::openAlbumFile(saved, path);
    EXPECT_EQ(saved.CountPhoto(), 2);
    EXPECT_FALSE(QFileInfo::exists(path + ".recovery")) << "a copy is offered once";
}

TEST_F(MainWindowTest, AnAlbumThatCannotBeSavedIsSavedElsewhereWithItsFiles) {
    const QString path = makeAlbum({"One"}, 2);
    frmMain& w = openWindow(path);
    textAnswers << "Two";
    w.CreateCategory();
    // A folder in the album file's place: no save can replace it, whoever runs the test.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    // With the save failing, Yes and the folder answer send the album and its MainAlbum files to
    // copy.
    saveFolderAnswer = dir.filePath("copy");
    answerYes = true; // save it elsewhere
    w.close();
    EXPECT_FALSE(w.isVisible());
    window.reset();
    clsAlbum saved;
    albumfile::openAlbumFile(saved, dir.filePath("copy/album.vq2"));
    EXPECT_EQ(saved.getAllCategoryNameByIndex(), (QStringList{"One", "Two"}));
    const QDir from(QFileInfo(path).absolutePath() + "/MainAlbum");
    const QDir to(dir.filePath("copy/MainAlbum"));
    // The same file names must appear on both sides, and the list must not be empty, so a copy of
    // nothing would fail.
    EXPECT_EQ(to.entryList(QDir::Files), from.entryList(QDir::Files));
    EXPECT_FALSE(from.entryList(QDir::Files).isEmpty());
    // Removes the folder made in the album file's place.
    QDir().rmdir(path);
}

TEST_F(MainWindowTest, SaveAsRefusesAFolderThatHoldsOtherFiles) {
    QDir().mkpath(dir.filePath("busy"));
    QFile(dir.filePath("busy/letter.txt")).open(QIODevice::WriteOnly);
    frmMain& w = openWindow(makeAlbum({"One"}));
    saveFolderAnswer = dir.filePath("busy");
    messages.clear();
    // A single "not empty" message, and nothing written in the folder, hidden files included.
    EXPECT_FALSE(w.SaveAlbumAs());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("not empty")) << messages[0].toStdString();
    EXPECT_EQ(QDir(dir.filePath("busy")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"letter.txt"});
    saveFolderAnswer = dir.filePath("fresh");
    EXPECT_TRUE(w.SaveAlbumAs());
    EXPECT_EQ(w.albumFilePath(), dir.filePath("fresh/album.vq2"));
    // After Save As, the window holds the lock of the new folder, and its holder description
    // contains pictorum.
    EXPECT_EQ(AlbumLock::describeHolder(dir.filePath("fresh")).contains("pictorum"), true);
    closeWindow();
}

TEST_F(MainWindowTest, SigtermEndsTheEditorAsExitDoes) {
    const QString path = makeAlbum({"One"});
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The editor runs as its own process with no display and its own profile file.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PICTORUM_PROFILE", dir.filePath("sigterm-profile.ini"));
    editor.setProcessEnvironment(environment);
    // The album's path is the program's only argument.
    editor.start(QStringLiteral(PICTORUM_BIN), {path});
    ASSERT_TRUE(editor.waitForStarted());
    // Open once it holds the album's lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AlbumLock::describeHolder(path).contains("pictorum"); }, 20000));
    // An editor that has ended already has no process id, and a kill of 0 would signal this
    // test's own process group.
    const qint64 pid = editor.processId();
    ASSERT_GT(pid, 0) << "the editor ended by itself, with status " << editor.exitCode() << ": "
                      << editor.readAllStandardError().toStdString();
    ::kill(pid_t(pid), SIGTERM);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    EXPECT_TRUE(AlbumLock::acquire(path, AlbumLock::Mode::Exclusive).isHeld());
    EXPECT_TRUE(QFileInfo(dir.filePath("sigterm-profile.ini")).isFile())
        << "the window settings were written";
}

TEST_F(MainWindowTest, ExitWhileMinimisedSavesTheAlbumButNotTheWindowSettings) {
    const QString path = makeAlbum({"One"});
    GB::WriteProfile("Settings", "MainLeft", "1234");
    frmMain& w = openWindow(path);
    textAnswers << "Late";
    w.CreateCategory();
    w.showMinimized();
    QTest::qWait(20);
    // On a platform that ignores minimising, the test is skipped rather than passed.
    if (!w.isMinimized()) GTEST_SKIP() << "the platform does not minimise windows";
    closeWindow();
    // The minimised window leaves the stored place as it was, 1234, while the new category is
    // still saved.
    EXPECT_EQ(profile("Settings", "MainLeft"), QStringLiteral("1234"));
    clsAlbum saved;
    albumfile::openAlbumFile(saved, path);
    EXPECT_EQ(saved.CountCategory(), 2);
}

TEST_F(MainWindowTest, BackgroundAndFrameCommandsOpenTheirDialogs) {
    frmMain& w = openWindow(makeAlbum({"One"}));
    w.ClickNode("CAT1");
    QString opened;
    libraryDialogScript = [&](LibraryDialog& d) {
        opened = d.objectName() + ": " + d.windowTitle();
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    albumFrameScript = [&](dlgAlbumFrame& d) {
        opened = d.objectName() + ": " + d.windowTitle();
        QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    };
    // The album's text before the dialogs, compared after Cancel to show that the dialog changed
    // nothing.
    const QString before = w.mAlbum().ObjectString();
    messages.clear();
    w.menuItem("mnuBackground")->trigger();
    EXPECT_EQ(opened, "dlgBackground: Load New Background Picture");
    EXPECT_EQ(w.mAlbum().ObjectString().toStdString(), before.toStdString()) << "Cancel changes nothing";
    w.menuItem("mnuFrame")->trigger();
    EXPECT_EQ(opened, "dlgAlbumFrame: Album Frame And Photo Display Area");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Offscreen no browser takes the file, so the help opens in its own window, on the shipped pages.
TEST_F(MainWindowTest, HelpOpensTheShippedHelp) {
    frmMain& w = openWindow();
    messages.clear();
    w.menuItem("mnuContents")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    // The help window is found as a child of the main window.
    auto* help = w.findChild<frmHelp*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith("help/index.html"));
    EXPECT_TRUE(help->browser()->toPlainText().contains("Quoralis"));
    EXPECT_EQ(w.menuItem("mnuContents")->shortcut(), QKeySequence(Qt::Key_F1));
    help->close();
}

// The program's icon is drawn from SVG, which only Qt's SVG plugins read.
TEST_F(MainWindowTest, AboutBoxAndSplashShowTheProgramIcon) {
    // A label counts as drawn when sampling every fourth pixel each way gives more than three
    // colours, which a blank or one-colour picture never does.
    const auto drawn = [](const QLabel* label) {
        const QImage picture = label->pixmap().toImage();
        if (picture.isNull()) return false;
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
        return colours.size() > 3;
    };
    frmAbout about;
    EXPECT_TRUE(drawn(about.findChild<QLabel*>("picIcon")));
    frmSplash splash;
    EXPECT_TRUE(drawn(splash.findChild<QLabel*>("imgLogo")));
}

} // namespace
