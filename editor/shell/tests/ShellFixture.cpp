/*
 * Test fixture for the editor shell. SetUp points the profile and language files into the
 * temporary folder, and TearDown closes any open window and clears both paths. scripted builds the
 * prompts a window gets, answering from the fixture's fields and recording shown texts in
 * `messages`, and openWindow shows frmMain with them. makePictures and makeAlbum put picture and
 * album files in the temporary folder.
 */
#include "ShellFixture.h"

#include "editor/compose/ResultPictures.h"
#include "editor/shell/AlbumCommands.h"
#include "editor/shell/ApplyLanguage.h"
#include "editor/shell/Categories.h"
#include "editor/shell/PhotoImport.h"
#include "editor/shell/Profile.h"
#include "model/AlbumFile.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colPhoto.h"

#include <QDir>
#include <QImage>
#include <QTest>

void ShellFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    GB::setProfilePath(dir.filePath("profile.ini"));
    setLanguageFilePath(dir.filePath("language.ini"));
}

void ShellFixture::TearDown() {
    if (window) closeWindow();
    GB::setProfilePath({});
    setLanguageFilePath({});
}

ShellPrompts ShellFixture::scripted() {
    ShellPrompts p;
    p.askText = [this](QWidget*, const QString&, const QString&) {
        // Queued answers are handed out in order; once they run out every question gets an empty
        // answer.
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    };
    p.askYesNo = [this](QWidget*, const QString& text) {
        messages << text;
        return answerYes;
    };
    p.showMessage = [this](QWidget*, const QString&, const QString& text) { messages << text; };
    p.chooseAlbumFile = [this](QWidget*, const QString&) { return albumAnswer; };
    p.choosePictureFiles = [this](QWidget*, const QString&) { return pictureAnswer; };
    p.chooseNewAlbum = [this](QWidget*, QString& folder, QString& name) {
        folder = newFolderAnswer;
        name = QStringLiteral("New One");
        // An empty folder answer makes the prompt return false.
        return !folder.isEmpty();
    };
    return p;
}

frmMain& ShellFixture::openWindow(const QString& commandLine) {
    window = std::make_unique<frmMain>(commandLine, scripted());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(20);
    return *window;
}

void ShellFixture::closeWindow() {
    window->close();
    window.reset();
}

QStringList ShellFixture::makePictures(int count, const QString& folderName) {
    QDir().mkpath(dir.filePath(folderName));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage picture(24, 16, QImage::Format_RGB32);
        // Each picture gets its own hue, 37 degrees on from the last, so pictures can be told
        // apart.
        picture.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
        const QString path = dir.filePath(folderName + QStringLiteral("/p%1.bmp").arg(i));
        EXPECT_TRUE(picture.save(path, "BMP"));
        paths << path;
    }
    return paths;
}

QString ShellFixture::makeAlbum(const QStringList& categories, int photos, const QString& folderName) {
    clsAlbum album;
    EXPECT_TRUE(NewAlbumInFolder(album, dir.filePath(folderName), folderName));
    for (const QString& name : categories)
        CreateCategory(album, name);
    if (photos > 0)
        ImportPhotos(album, *album.colCategory()->Item(1), makePictures(photos), kThumbnailCellSize);
    const QString path = album.SavePath() + QStringLiteral("album.vq2");
    albumfile::saveAlbumFile(album, path);
    return path;
}

QString ShellFixture::profile(const QString& section, const QString& key) const {
    // "<missing>" as the default tells an unset key from one set to an empty text.
    return GB::ReadProfile(section, key, QStringLiteral("<missing>"));
}

QStringList ShellFixture::photoTitles() const {
    QStringList titles;
    const clsCategory* category = window->mCategory();
    if (!category || !category->colPhoto()) return titles;
    // The photo collection counts from 1.
    for (int i = 1; i <= category->colPhoto()->Count(); ++i)
        titles << category->colPhoto()->Item(i)->getDescValue("Title");
    return titles;
}
