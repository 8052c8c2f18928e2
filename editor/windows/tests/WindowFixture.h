#pragma once

#include "editor/windows/frmMain.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A main window with its own "profile.ini" and "language.ini" in a temporary folder, whose
// dialogs are answered by the test: askText takes the next of textAnswers, askYesNo answers
// yes, messages are collected.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Prompts scripted();
    // A shown main window (the album file as its command line when given).
    frmMain& openWindow(const QString& commandLine = {});
    // Closes the window as Exit does.
    void closeWindow();

    // An album in its own folder with the categories named, `photos` photos imported into
    // the first one (titles p0.bmp, p1.bmp, ...). Returns the album file path.
    QString makeAlbum(const QStringList& categories, int photos = 0, const QString& folderName = "album");
    // Pictures to import, small unless a size is given; returns their paths.
    QStringList makePictures(int count, const QString& folderName = "pictures", QSize size = {24, 16});
    // Lets the event loop run until the window's long run (import, render, delete) has ended.
    void waitUntilIdle(int timeoutMs = 60000);

    QString profile(const QString& section, const QString& key) const;
    QStringList photoTitles() const; // the active category's photos, in order

    QTemporaryDir dir;
    std::unique_ptr<frmMain> window;
    QStringList textAnswers;
    bool answerYes = true;
    QStringList messages;
    QString albumAnswer;
    QStringList pictureAnswer;
    QString newFolderAnswer;
    QString saveFolderAnswer;
    QStringList musicAnswer;
    QString savePictureAnswer;
    QString videoAnswer;   // the file Export Video is given ("" cancels)
    QSize videoSizeAnswer; // and its size; empty keeps the window's choice
    // Works the album properties dialog (shown, not modal) when set; otherwise New makes
    // "New One" in newFolderAnswer (cancelled when empty) and Properties presses OK.
    std::function<void(frmAlbum&)> albumDialogScript;
    // Works the photo editor (shown, not modal) when set; otherwise it is left with Exit.
    std::function<void(frmEditPhoto&)> photoEditorScript;
    // Works the text dialog (shown, not modal); true for OK. Unset: cancelled.
    std::function<bool(frmInputText&)> textDialogScript;
    // Works a picture library dialog (shown and started, not modal). Unset: Cancel.
    std::function<void(LibraryDialog&)> libraryDialogScript;
    // Works the frame and display area editor (shown, first preview drawn). Unset: Close.
    std::function<void(dlgAlbumFrame&)> albumFrameScript;
    // The presets the input boxes showed, in order.
    QStringList textPresets;
    // The colour dialog's answer; invalid: cancelled.
    QColor colorAnswer;
};
