/*
 * Runs the picture library dialogs for the album editor. Each public Select function builds its
 * dialog, sets its own in/out values and passes it to runDriver. runDriver points the dialog at
 * the library root for its kind, shows it, turns the result into a library::Choice and writes the
 * resulting store name back to file. A per-function static flag, held by Guard, makes a nested
 * call to the same function return false at once. The store file a choice replaces is either
 * released here or handed back through replaced.
 */
#include "editor/windows/LibraryDrivers.h"

#include "editor/core/LibraryChoice.h"
#include "editor/core/PictureLibrary.h"
#include "editor/windows/dlgBackground.h"
#include "editor/windows/dlgMaskPicture.h"
#include "editor/windows/frmLoadFrame.h"
#include "model/AlbumFolder.h"

#include <functional>

namespace GB {

namespace {

// Sets the flag for the guard's lifetime, so it clears on every return path.
struct Guard {
    bool& running;
    explicit Guard(bool& r) : running(r) { running = true; }
    ~Guard() { running = false; }
};

// Steps common to the four drivers; `take` copies the dialog's own outputs.
bool runDriver(LibraryDialog& dialog, QWidget* parent, const Prompts& prompts, const QString& albumFolder,
               library::Kind kind, const QString& caption, QString& file, QString* replaced,
               const std::function<void(const library::Choice&)>& take) {
    // The dialog gets the full path of the current file only when that file exists in the main
    // album; otherwise it starts with nothing selected.
    const QString stored = albumfolder::albumFileExists(albumFolder, albumfolder::kMainAlbum, file)
                               ? albumfolder::albumFilePath(albumFolder, albumfolder::kMainAlbum, file)
                               : QString();
    dialog.strInOutPutSelectedFile = stored;
    dialog.strInCategoryPath = library::LibraryRoot(kind);
    dialog.setWindowTitle(caption);
    // A runLibraryDialog set by the caller is used instead of the modal exec.
    if (prompts.runLibraryDialog)
        prompts.runLibraryDialog(dialog);
    else
        dialog.exec();
    QString result = dialog.strInOutPutSelectedFile;
    // A selection left untouched comes back as the store path given in, and is turned back into
    // the store name, so TakeChoice sees the same file and not a new library file.
    if (!stored.isEmpty() && result == stored) result = file;
    const library::Choice choice =
        library::TakeChoice(albumFolder, dialog.strInCategoryPath, file, dialog.bolOk, result);
    if (!choice.error.isEmpty()) prompts.showMessage(parent, caption, choice.error);
    // take runs only on OK, but file is always set from the choice, so a cancel also goes through
    // TakeChoice, with bolOk false.
    if (dialog.bolOk) take(choice);
    file = choice.file;
    if (replaced) {
        *replaced = choice.replaced;
    } else {
        QString error;
        if (!library::ReleaseReplaced(albumFolder, choice, &error))
            prompts.showMessage(parent, caption, error);
    }
    return dialog.bolOk;
}

// Frames and picture objects share the frame dialog and differ only in the library kind; the two
// colours are copied back only when the choice says a picture was taken.
bool selectFrame(library::Kind kind, QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                 const QString& caption, QString& file, qint32& maskColor, qint32& approximateColor,
                 QString* replaced) {
    frmLoadFrame dialog(parent, prompts);
    dialog.lngInOutPutMaskColor = maskColor;
    dialog.lngInOutPutApproximateColor = approximateColor;
    return runDriver(dialog, parent, prompts, albumFolder, kind, caption, file, replaced,
                     [&](const library::Choice& choice) {
                         if (!choice.taken) return;
                         maskColor = dialog.lngInOutPutMaskColor;
                         approximateColor = dialog.lngInOutPutApproximateColor;
                     });
}

} // namespace

bool SelectFramePicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                        const QString& caption, QString& file, qint32& maskColor, qint32& approximateColor,
                        QString* replaced) {
    // Each public function has its own flag, so a frame selection running does not block a
    // background selection.
    static bool running = false;
    if (running) return false;
    Guard guard(running);
    return selectFrame(library::Kind::Frame, parent, prompts, albumFolder, caption, file, maskColor,
                       approximateColor, replaced);
}

bool SelectObjectPicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                         const QString& caption, QString& file, qint32& maskColor, qint32& approximateColor,
                         QString* replaced) {
    static bool running = false;
    if (running) return false;
    Guard guard(running);
    return selectFrame(library::Kind::PictureObject, parent, prompts, albumFolder, caption, file, maskColor,
                       approximateColor, replaced);
}

bool SelectMaskPicture(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                       const QString& caption, QString& file, const QImage& backPicture, QString* replaced) {
    static bool running = false;
    if (running) return false;
    Guard guard(running);
    dlgMaskPicture dialog(parent, prompts);
    dialog.BackPicture = backPicture;
    return runDriver(dialog, parent, prompts, albumFolder, library::Kind::MaskPicture, caption, file,
                     replaced, [](const library::Choice&) {});
}

bool SelectBackground(QWidget* parent, const Prompts& prompts, const QString& albumFolder,
                      const QString& caption, QString& file, qint32& backColor, QString& drawStyle,
                      float& alpha, int displayWidth, int displayHeight, QString* replaced) {
    static bool running = false;
    if (running) return false;
    Guard guard(running);
    dlgBackground dialog(parent, prompts);
    dialog.lngInOutBackColor = backColor;
    dialog.lngInOutDrawStyle = library::DrawStyleNumber(drawStyle);
    dialog.sngAlpha = alpha;
    dialog.lngAlbumDisplayWidth = displayWidth;
    dialog.lngAlbumDisplayHeight = displayHeight;
    // style starts as the number given in, so even on cancel drawStyle is written back in its
    // normalized text form.
    int style = dialog.lngInOutDrawStyle;
    const bool ok = runDriver(dialog, parent, prompts, albumFolder, library::Kind::Background, caption, file,
                              replaced, [&](const library::Choice&) {
                                  // The colour, style and opacity the preview showed are taken also
                                  // when the picture was switched off: the album then shows them.
                                  backColor = dialog.lngInOutBackColor;
                                  style = dialog.lngInOutDrawStyle;
                                  alpha = dialog.sngAlpha;
                              });
    drawStyle = library::DrawStyleText(style);
    return ok;
}

} // namespace GB
