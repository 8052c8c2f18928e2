#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class frmAlbum;
class frmEditPhoto;
class frmInputText;
class frmPrintPreview;
class LibraryDialog;
class dlgAlbumFrame;
class QColor;
class QSize;

// The questions the main window asks the user. By default they are the toolkit's dialogs;
// tests answer them instead.
struct Prompts {
    // An input box; "" when cancelled.
    std::function<QString(QWidget* parent, const QString& prompt, const QString& preset)> askText;
    // A Yes/No box with No as the default; true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> askYesNo;
    // A message with an OK button.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> showMessage;
    // The album file to open; "" when cancelled.
    std::function<QString(QWidget* parent, const QString& startPath)> chooseAlbumFile;
    // The pictures to import; empty when cancelled.
    std::function<QStringList(QWidget* parent, const QString& startFolder)> choosePictureFiles;
    // Shows the album properties dialog, made ready by the caller, until it ends; true for OK.
    std::function<bool(frmAlbum& dialog)> runAlbumDialog;
    // The file to save a picture in (BMP or JPG); "" when cancelled.
    std::function<QString(QWidget* parent)> chooseSavePicture;
    // Shows the photo editor, made ready by the caller, until it closes.
    std::function<void(frmEditPhoto& editor)> runPhotoEditor;
    // Shows the text dialog, made ready by the caller, until it closes; true for OK. Empty:
    // the dialog runs modally.
    std::function<bool(frmInputText& dialog)> runTextDialog;
    // Shows the print preview, made ready by the caller, until it closes. Empty: modal.
    std::function<void(frmPrintPreview& preview)> runPrintPreview;
    // A folder for a new album, which the chooser may make; "" when cancelled.
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseAlbumFolder;
    // The music files to add to the album; empty when cancelled.
    std::function<QStringList(QWidget* parent, const QString& startFolder)> chooseMusicFiles;
    // An empty folder (or a new one) to save the album in; "" when cancelled.
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseSaveFolder;

    // Shows a picture library dialog, made ready by the caller, until it closes; true for OK.
    // Empty: the dialog runs modally.
    std::function<bool(LibraryDialog& dialog)> runLibraryDialog;
    // Shows the frame and display area editor, made ready by the caller, until it closes.
    // Empty: modal.
    std::function<void(dlgAlbumFrame& dialog)> runAlbumFrameDialog;
    // The video file to export to, and its frame size chosen with it; "" when cancelled.
    std::function<QString(QWidget* parent, const QString& startFolder, QSize& size)> chooseVideoFile;
    // A colour starting from `colour`; false when cancelled.
    std::function<bool(QWidget* parent, QColor& colour)> chooseColor;

    static Prompts dialogs();
};
