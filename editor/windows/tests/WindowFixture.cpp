/*
 * Gives window tests a main window whose prompts are answered from fixture fields instead of real
 * dialogs. SetUp points the profile and language files into a temporary folder, and TearDown
 * closes any open window before clearing both paths. scripted builds the Prompts table; each
 * lambda captures `this` and reads its answer field when called, so answers set after openWindow
 * still apply. openWindow hands that table to a new frmMain. The other helpers write pictures and
 * albums to disk and read back the profile and the active category's photo titles.
 */
#include "WindowFixture.h"

#include "editor/compose/ResultPictures.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/Categories.h"
#include "editor/core/PhotoImport.h"
#include "editor/core/Profile.h"
#include "editor/windows/ApplyLanguage.h"
#include "editor/windows/LibraryDialog.h"
#include "editor/windows/dlgAlbumFrame.h"
#include "editor/windows/frmAlbum.h"
#include "editor/windows/frmEditPhoto.h"
#include "editor/windows/frmInputText.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// An invalid temporary folder stops the test here, before any path is pointed into it.
void WindowFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    GB::setProfilePath(dir.filePath("profile.ini"));
    setLanguageFilePath(dir.filePath("language.ini"));
}

// The window is closed while the temporary paths are still set, so settings written on close still
// land in the temporary folder.
void WindowFixture::TearDown() {
    if (window) closeWindow();
    GB::setProfilePath({});
    setLanguageFilePath({});
}

Prompts WindowFixture::scripted() {
    Prompts p;
    // Each call records the box's preset and takes the next queued answer; once the queue is empty
    // every box answers an empty string.
    p.askText = [this](QWidget*, const QString&, const QString& preset) {
        textPresets << preset;
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    };
    p.askYesNo = [this](QWidget*, const QString& text) {
        messages << text;
        return answerYes;
    };
    p.showMessage = [this](QWidget*, const QString&, const QString& text) { messages << text; };
    p.chooseAlbumFile = [this](QWidget*, const QString&) { return albumAnswer; };
    p.choosePictureFiles = [this](QWidget*, const QString&) { return pictureAnswer; };
    // An enabled save path box is taken to mean the dialog was opened by New; otherwise it is
    // Properties, which is simply confirmed.
    p.runAlbumDialog = [this](frmAlbum& dialog) {
        dialog.show();
        if (albumDialogScript) {
            albumDialogScript(dialog);
        } else if (dialog.txtSavePath()->isEnabled()) {
            // New: the album "New One" in newFolderAnswer, cancelled when there is none.
            if (newFolderAnswer.isEmpty()) {
                QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
            } else {
                dialog.txtAlbumName()->setText(QStringLiteral("New One"));
                dialog.txtSavePath()->setText(newFolderAnswer);
                QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
            }
        } else {
            QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
        }
        dialog.hide();
        return dialog.bolOKPress();
    };
    p.chooseSavePicture = [this](QWidget*) { return savePictureAnswer; };
    p.chooseVideoFile = [this](QWidget*, const QString&, QSize& size) {
        if (!videoSizeAnswer.isEmpty()) size = videoSizeAnswer;
        return videoAnswer;
    };
    // Unlike the other runners it does not wait for exposure; with no script it returns false,
    // which the caller takes as Cancel.
    p.runTextDialog = [this](frmInputText& dialog) {
        dialog.show();
        const bool ok = textDialogScript ? textDialogScript(dialog) : false;
        dialog.hide();
        return ok;
    };
    // The fixed size gives the editor the same layout in every test.
    p.runPhotoEditor = [this](frmEditPhoto& editor) {
        editor.resize(1024, 700);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        if (photoEditorScript)
            photoEditorScript(editor);
        else
            editor.Exit();
        editor.hide();
    };
    p.runLibraryDialog = [this](LibraryDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.start();
        if (libraryDialogScript)
            libraryDialogScript(dialog);
        else
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        dialog.hide();
        return dialog.bolOk;
    };
    p.runAlbumFrameDialog = [this](dlgAlbumFrame& dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.drawFirstPreview();
        if (albumFrameScript)
            albumFrameScript(dialog);
        else
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        dialog.hide();
    };
    // An invalid colorAnswer means cancelled: false is returned and the caller's colour is left
    // untouched.
    p.chooseColor = [this](QWidget*, QColor& colour) {
        if (!colorAnswer.isValid()) return false;
        colour = colorAnswer;
        return true;
    };
    p.chooseAlbumFolder = [this](QWidget*, const QString&) { return newFolderAnswer; };
    p.chooseSaveFolder = [this](QWidget*, const QString&) { return saveFolderAnswer; };
    p.chooseMusicFiles = [this](QWidget*, const QString&) { return musicAnswer; };
    return p;
}

frmMain& WindowFixture::openWindow(const QString& commandLine) {
    window = std::make_unique<frmMain>(commandLine, scripted());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The short wait lets events queued by showing the window run before the test acts.
    QTest::qWait(20);
    return *window;
}

void WindowFixture::closeWindow() {
    window->close();
    window.reset();
}

// Polls every 5 ms; a timeout is only an EXPECT failure, so the test goes on and its later checks
// show what was left unfinished.
void WindowFixture::waitUntilIdle(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (window->busy() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    EXPECT_FALSE(window->busy()) << "the window's run did not end within " << timeoutMs << " ms";
}

QStringList WindowFixture::makePictures(int count, const QString& folderName, QSize size) {
    QDir().mkpath(dir.filePath(folderName));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage picture(size, QImage::Format_RGB32);
        // Hues step by 37 degrees, so picture 0 is hue 0, picture 1 hue 37 and picture 2 hue 74;
        // because 37 and 360 share no factor, the first 360 pictures all differ.
        picture.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        const QString path = dir.filePath(folderName + QStringLiteral("/p%1.bmp").arg(i));
        EXPECT_TRUE(picture.save(path, "BMP"));
        paths << path;
    }
    return paths;
}

QString WindowFixture::makeAlbum(const QStringList& categories, int photos, const QString& folderName) {
    clsAlbum album;
    // The album gets the size NewAlbumInFolder uses when none is given, and is named after its
    // folder.
    EXPECT_TRUE(NewAlbumInFolder(album, dir.filePath(folderName), folderName));
    for (const QString& name : categories)
        CreateCategory(album, name);
    if (photos > 0)
        ImportPhotos(album, *album.colCategory()->Item(1), makePictures(photos), kThumbnailCellSize);
    // SavePath is joined without a separator, as the result picture paths in the text tests also
    // are.
    const QString path = album.SavePath() + QStringLiteral("album.vq2");
    albumfile::saveAlbumFile(album, path);
    return path;
}

QString WindowFixture::profile(const QString& section, const QString& key) const {
    // The "<missing>" default tells a key that was never written apart from one written empty.
    return GB::ReadProfile(section, key, QStringLiteral("<missing>"));
}

QStringList WindowFixture::photoTitles() const {
    QStringList titles;
    const clsCategory* category = window->mCategory();
    // No active category, or one with no photo collection, gives an empty list.
    if (!category || !category->colPhoto()) return titles;
    // Photos are indexed from 1 to Count inclusive.
    for (int i = 1; i <= category->colPhoto()->Count(); ++i)
        titles << category->colPhoto()->Item(i)->getDescValue("Title");
    return titles;
}
