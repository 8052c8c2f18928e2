/*
 * Builds the default Prompts, in which each member opens a toolkit dialog; a caller can replace
 * any member with another callable to answer without a window. Dialogs that need setup or
 * follow-up do it inside their lambda. The photo editor is sized to the work area, a saved picture
 * name gets a suffix from the chosen filter, and the video chooser writes a frame size back.
 * runTextDialog, runPrintPreview, runLibraryDialog and runAlbumFrameDialog are left empty here.
 */
#include "editor/windows/Prompts.h"

#include "editor/windows/DlgCurrenctDirectory.h"
#include "editor/windows/frmAlbum.h"
#include "editor/windows/frmEditPhoto.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace {

// Every format the picture reader takes, in either case, then the old BMP and JPG filters.
QString pictureFileFilter() {
    // Each format name is added in lower and upper case, so "png" gives *.png and *.PNG;
    // removeDuplicates then drops repeats, such as a name reported in both cases.
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format);
        patterns << QStringLiteral("*.") + suffix.toLower() << QStringLiteral("*.") + suffix.toUpper();
    }
    patterns.removeDuplicates();
    // The combined list is the first filter, so every readable format is offered by default.
    return QStringLiteral("Pictures (%1);;BMP File(*.bmp *.BMP);;JPG File(*.jpg *.jpeg *.JPG *.JPEG);;"
                          "PNG File(*.png *.PNG);;All Files (*)")
        .arg(patterns.join(u' '));
}

} // namespace

Prompts Prompts::dialogs() {
    Prompts p;
    p.askText = [](QWidget* parent, const QString& prompt, const QString& preset) {
        // Both input and Yes/No boxes take the application's display name as their title.
        return QInputDialog::getText(parent, QApplication::applicationDisplayName(), prompt,
                                     QLineEdit::Normal, preset);
    };
    p.askYesNo = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    p.showMessage = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    // Only .vq2 files are listed.
    p.chooseAlbumFile = [](QWidget* parent, const QString& startPath) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), startPath,
                                            QStringLiteral("Quoralis Files(*.vq2)"));
    };
    p.choosePictureFiles = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileNames(parent, QStringLiteral("Import Photos"), startFolder,
                                             pictureFileFilter());
    };
    p.runAlbumDialog = [](frmAlbum& dialog) {
        dialog.exec();
        // The result is the dialog's own OK flag, not the code returned by exec.
        return dialog.bolOKPress();
    };
    p.runPhotoEditor = [](frmEditPhoto& editor) {
        // The whole work area, given as a size: a maximised state asked for before the
        // window is mapped leaves it unmapped under some window managers (openbox).
        if (const QScreen* screen = editor.screen()) {
            // The owner's frame tells how much the window manager adds around a window.
            QMargins frame;
            if (const QWidget* owner = editor.parentWidget()) {
                // The margins are the gaps between the owner's frame and client rectangles: outer
                // (0,0)-(1000,800) with inner (4,30)-(996,796) gives left 4, top 30, right 4,
                // bottom 4.
                const QRect outer = owner->frameGeometry(), inner = owner->geometry();
                frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            }
            // Removing the frame margins from the available area makes the framed window fit the
            // work area; with no owner the margins are zero, and with no screen the geometry is
            // left as it was.
            editor.setGeometry(screen->availableGeometry().marginsRemoved(frame));
        }
        editor.exec();
    };
    p.chooseSavePicture = [](QWidget* parent) {
        QString filter = QStringLiteral("JPG File(*.jpg)");
        QString name = QFileDialog::getSaveFileName(
            parent, QStringLiteral("Save As ..."), QString(),
            QStringLiteral("BMP or JPG File(*.bmp *.jpg);;BMP File(*.bmp);;JPG File(*.jpg);;All Files (*)"),
            &filter);
        // A name without a suffix gets one from the selected filter: .bmp for any filter starting
        // with "BMP", the combined one included, .jpg for the JPG filter, and none for All Files;
        // for example "beach" under the combined filter becomes "beach.bmp".
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !filter.startsWith(QLatin1String("All")))
            name += filter.startsWith(QLatin1String("BMP")) ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        return name;
    };
    p.chooseAlbumFolder = [](QWidget* parent, const QString& startFolder) {
        // The folder dialog gets a fresh set of default prompts, not any replacements made to the
        // Prompts this came from.
        DlgCurrenctDirectory dialog(parent, Prompts::dialogs());
        dialog.setstrCurrentDir(startFolder);
        dialog.exec();
        // Anything but OK gives an empty string.
        return dialog.bolOk() ? dialog.strCurrentDir() : QString();
    };
    p.chooseMusicFiles = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileNames(
            parent, QStringLiteral("Open"), startFolder,
            QStringLiteral("MP3 or MID or WAV Files(*.mp3 *.mid *.midi *.wav);;"
                           "MP3 File(*.mp3);;MIDI File(*.mid *.midi);;WAV File(*.wav)"));
    };
    p.chooseVideoFile = [](QWidget* parent, const QString& startFolder, QSize& size) {
        const QString hd = QStringLiteral("MP4 Video 1920 x 1080 (*.mp4)");
        const QString smaller = QStringLiteral("MP4 Video 1280 x 720 (*.mp4)");
        // A size 1280 wide preselects the 720 filter; any other width starts at 1080.
        QString filter = size.width() == 1280 ? smaller : hd;
        const QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("Export Video ..."), startFolder,
                                                          hd + QStringLiteral(";;") + smaller, &filter);
        // The size is written back even when the dialog is cancelled: 1280 x 720 only if the 720
        // filter is the selected one, 1920 x 1080 otherwise.
        size = filter == smaller ? QSize(1280, 720) : QSize(1920, 1080);
        return name;
    };
    p.chooseColor = [](QWidget* parent, QColor& colour) {
        const QColor chosen = QColorDialog::getColor(colour, parent);
        // A cancelled colour dialog returns an invalid colour, and the caller's colour is then
        // left untouched.
        if (!chosen.isValid()) return false;
        colour = chosen;
        return true;
    };
    p.chooseSaveFolder = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Save As"), startFolder);
    };
    return p;
}
