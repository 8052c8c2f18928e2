// The album commands of the main window: New, Open, Save, auto-save, Play and the exports,
// album properties, the commands of windows still to come, and the Help menu.
#include "editor/compose/AlbumBackground.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/AutoSave.h"
#include "editor/core/LibraryChoice.h"
#include "editor/core/ProductInfo.h"
#include "editor/core/Profile.h"
#include "editor/core/RecoveryCopy.h"
#include "editor/core/SaveAs.h"
#include "editor/export/PlayerLaunch.h"
#include "editor/export/WritePackage.h"
#include "editor/export/video/VideoExport.h"
#include "editor/windows/CategoryTree.h"
#include "editor/windows/LibraryDrivers.h"
#include "editor/windows/PhotoTableModel.h"
#include "editor/windows/StatusScope.h"
#include "editor/windows/dlgAlbumFrame.h"
#include "editor/windows/dlgMusic.h"
#include "editor/windows/frmAbout.h"
#include "editor/windows/frmAlbum.h"
#include "editor/windows/frmEditPhoto.h"
#include "editor/windows/frmHelp.h"
#include "editor/windows/frmMain.h"
#include "editor/windows/frmOptions.h"
#include "editor/windows/frmTip.h"
#include "model/AlbumFile.h"
#include "model/AlbumFolder.h"
#include "model/OpenAlbum.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsPhoto.h"
#include "picture/Rounding.h"
#include "util/FreedMemory.h"
#include "util/PathResolver.h"
#include "util/ProgramFolder.h"
#include "util/QuoralisError.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QUrl>

// Releases the album lock held so far, then tries to take an exclusive lock on the given folder;
// on failure it shows the error and returns false, and the editor then holds no lock at all.
bool frmMain::lockAlbumFolder(const QString& folderOrFile) {
    m_albumLock.release();
    try {
        // Wait::No makes a folder that is already locked fail at once with an error, so the window
        // never blocks waiting for it.
        m_albumLock = AlbumLock::acquire(folderOrFile, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No,
                                         QStringLiteral("pictorum"));
        return true;
    } catch (const QuoralisError& e) {
        prompts.showMessage(
            this, QApplication::applicationDisplayName(),
            QStringLiteral("The album cannot be opened for editing: %1").arg(e.description()));
        return false;
    }
}

// Drops whatever album is in memory without saving it, and leaves the window in the no-album state
// with no path, no lock and no unsaved mark.
void frmMain::closeAlbumUnread(const QString& message) {
    // An album that is not opened is never saved over: the editor starts empty and without a
    // folder, so nothing is written back to that path.
    m_album = std::make_unique<clsAlbum>();
    m_albumFilePath.clear();
    m_albumLock.release();
    // Mode 1 is the mode NewAlbum also picks when the album has no save path, so the album
    // commands go off.
    setMode(1);
    setWindowModified(false);
    updateTitle();
    // An empty message closes silently; the callers pass one only when the user has not yet been
    // told why.
    if (!message.isEmpty()) prompts.showMessage(this, QApplication::applicationDisplayName(), message);
}

// Loads the album at the given path in place of the one open so far; on any failure the editor
// ends up empty through closeAlbumUnread.
void frmMain::LoadAlbumFile(const QString& path) {
    StatusScope status(m_panels[0], storedText(9));
    // The album open so far is done with (Open has saved it): it goes before the next one is
    // read, so the two never take memory together, and its photos are not written back to
    // the released texts only to be dropped.
    m_photo.reset();
    m_category.reset();
    emptyPhotoList();
    m_album = std::make_unique<clsAlbum>();
    returnFreedMemory();
    // With the new empty album the category count is 0, so this closes nothing and only sets the
    // active index and the category menus to none.
    setmActiveCategoryIndex(0);
    // Made absolute so that m_albumFilePath, and the recovery copies looked up by it, do not
    // depend on the working folder.
    const QString file = resolvePathCase(QFileInfo(path).absoluteFilePath());
    // The lock of the album open so far goes first: the same folder may be opened again.
    m_albumLock.release();
    try {
        // m_albumLock is handed to the open; an error numbered AlbumLock::kInUse from this call is
        // worded below like a lock failure in lockAlbumFolder.
        const albumtext::AlbumTextReport report = albumfile::openAlbum(
            *m_album, file, albumfile::OpenOptions::editing(QStringLiteral("pictorum")), m_albumLock);
        // When report.whole is false the user chooses; No drops the part that was read, so it can
        // never be saved over the file.
        if (!report.whole &&
            !prompts.askYesNo(this,
                              QStringLiteral("The album %1. Saving it would lose what could not be read. "
                                             "Open it anyway?")
                                  .arg(albumfile::notReadWholeText(file, report)))) {
            closeAlbumUnread({});
        } else {
            // The path is set before offerRecoveryCopy, which looks up copies by m_albumFilePath.
            m_albumFilePath = file;
            setMode(3);
            setWindowModified(false);
            offerRecoveryCopy();
            updateTitle();
        }
    } catch (const QuoralisError& e) {
        // Any read or lock error leaves the editor empty; only the wording of the message depends
        // on the error number.
        closeAlbumUnread(
            e.number() == AlbumLock::kInUse
                ? QStringLiteral("The album cannot be opened for editing: %1").arg(e.description())
                : QStringLiteral("The album %1 could not be opened: %2").arg(file, e.description()));
    }
    // Runs on success and failure alike, so the tree shows either the loaded album or an empty
    // root.
    refreshTV();
    emptyPhotoList();
}

// Offers to restore changes kept in a recovery copy of the album just loaded, dated by the copy
// file's last change in the system's short format.
void frmMain::offerRecoveryCopy() {
    const QString copy = FindRecoveryCopy(m_albumFilePath);
    if (copy.isEmpty()) return;
    const QString when = QLocale::system().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    if (prompts.askYesNo(this, QStringLiteral("The editor was ended on %1 before the changes to %2 could be "
                                              "saved. They were kept in %3. Restore them?")
                                   .arg(when, m_albumFilePath, copy))) {
        try {
            // The copy is read over the album just loaded, replacing what openAlbum put there.
            albumfile::openAlbumFile(*m_album, copy);
            // The save path is set from the album file's folder, so later saves go back to the
            // album whatever the copy held.
            m_album->setSavePath(albumfolder::withFinalSeparator(QFileInfo(m_albumFilePath).absolutePath()));
            // The restored changes are not in the album file yet, so the window marks them
            // unsaved.
            markChanged();
        } catch (const QuoralisError& e) {
            prompts.showMessage(
                this, QApplication::applicationDisplayName(),
                QStringLiteral("The recovery copy could not be read: %1").arg(e.description()));
            // Returning here skips the removal below, so a copy that could not be read is offered
            // again on the next load.
            return; // kept for another try
        }
    }
    // Reached both after a restore and after No: declining a restore removes the copies.
    RemoveRecoveryCopies(m_albumFilePath);
}

// Saves to the album file in SavePath without any message or status text; on failure it returns
// false and the unsaved mark stays set.
bool frmMain::saveQuietly() {
    try {
        albumfile::saveAlbumFile(
            *m_album,
            resolvePathCase(albumfolder::withFinalSeparator(m_album->SavePath()) + albumfolder::kAlbumFile));
        setWindowModified(false);
        return true;
    } catch (const QuoralisError&) {
        return false;
    }
}

// Saves the given album into the album file of folder, showing any error; a blank folder counts as
// saved, so OpenAlbum and NewAlbum carry on when there is no album.
bool frmMain::SaveAlbumFile(clsAlbum& album, const QString& folder) {
    if (folder.trimmed().isEmpty()) return true;
    const QString path = albumfolder::withFinalSeparator(folder) + albumfolder::kAlbumFile;
    StatusScope status(m_panels[0], storedText(8));
    bool saved = true;
    try {
        albumfile::saveAlbumFile(album, resolvePathCase(path));
    } catch (const QuoralisError& e) {
        saved = false;
        prompts.showMessage(
            this, QApplication::applicationDisplayName(),
            QStringLiteral("The album could not be saved to %1: %2").arg(path, e.description()));
    }
    // Only a save of the open album clears the unsaved mark; saving any other clsAlbum leaves it.
    if (saved && &album == m_album.get()) setWindowModified(false);
    return saved;
}

// Saves the open album into a new folder the user picks and moves the lock and path there; false
// means nothing changed for the open album.
bool frmMain::SaveAlbumAs() {
    if (m_album->SavePath().isEmpty()) return false;
    const QString chosen = prompts.chooseSaveFolder(this, QFileInfo(m_albumFilePath).absolutePath());
    if (chosen.trimmed().isEmpty()) return false;
    const QString folder = albumfolder::withFinalSeparator(QFileInfo(chosen).absoluteFilePath());
    // Checked before mkpath, so the cleanup below knows whether the folder was made here.
    const bool existed = QFileInfo::exists(folder);
    if (existed &&
        !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        prompts.showMessage(
            this, QApplication::applicationDisplayName(),
            QStringLiteral("%1 is not empty; an album needs a folder of its own.").arg(folder));
        return false;
    }
    AlbumLock lock;
    try {
        // The result of mkpath is not checked; the lock is then taken in the folder.
        QDir().mkpath(folder);
        lock = AlbumLock::acquire(folder, AlbumLock::Mode::Exclusive, AlbumLock::Wait::No,
                                  QStringLiteral("pictorum"));
    } catch (const QuoralisError& e) {
        prompts.showMessage(
            this, QApplication::applicationDisplayName(),
            QStringLiteral("The album cannot be saved in %1: %2").arg(folder, e.description()));
        return false;
    }
    QString error;
    bool saved = false;
    {
        StatusScope status(m_panels[0], storedText(8));
        saved = SaveAlbumIn(*m_album, folder, &error);
    }
    if (!saved) {
        // The folder is left as it was found.
        lock.release();
        // The lock file is deleted explicitly after the release, so rmdir below finds the folder
        // as before.
        QFile::remove(folder + AlbumLock::kLockFile);
        if (!existed) QDir().rmdir(folder);
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            QStringLiteral("The album could not be saved in %1: %2").arg(folder, error));
        return false;
    }
    // Only after a good save does the new folder's lock become the album lock and the path point
    // at the album file inside it.
    m_albumLock = std::move(lock);
    m_albumFilePath = folder + albumfolder::kAlbumFile;
    setWindowModified(false);
    updateTitle();
    return true;
}

// Saves into the album's own SavePath; with no album (empty SavePath) nothing is written.
void frmMain::SaveAlbum() {
    SaveAlbumFile(*m_album, m_album->SavePath());
}

// key names the command that asks, such as "BackGround" or "EditPhoto"; autosave::isOn decides per
// key whether that command saves.
void frmMain::autoSave(const QString& key) {
    if (autosave::isOn(key)) SaveAlbum();
}

// The current album is saved first; if that save fails the open is abandoned and the album stays.
void frmMain::OpenAlbum() {
    if (!m_album->SavePath().isEmpty() && !SaveAlbumFile(*m_album, m_album->SavePath())) return;
    // The remembered file is the start of the dialog, with the album file name as the default when
    // nothing is stored.
    const QString start =
        GB::ReadProfile(QStringLiteral("LoadAlbum"), QStringLiteral("LastOpenDir"), albumfolder::kAlbumFile);
    const QString chosen = prompts.chooseAlbumFile(this, start);
    if (chosen.trimmed().isEmpty()) return;
    // The whole chosen path is remembered, even if the load then fails.
    GB::WriteProfile(QStringLiteral("LoadAlbum"), QStringLiteral("LastOpenDir"), chosen);
    LoadAlbumFile(chosen);
}

// Saves the current album, runs the album dialog on a fresh clsAlbum and, when it is accepted,
// makes the album in the chosen folder or in a new subfolder proposed by NewAlbumFolder.
void frmMain::NewAlbum() {
    if (!m_album->SavePath().isEmpty() && !SaveAlbumFile(*m_album, m_album->SavePath())) return;
    clsAlbum fresh;
    frmAlbum dialog(this, prompts);
    dialog.init(fresh, {});
    if (runAlbumDialog(dialog)) {
        const QString folder = QFileInfo(dialog.SavePath()).absoluteFilePath();
        // NewAlbumFolder returns the folder itself or, going by the question below, a new folder
        // inside it when it holds other files.
        const QString proposed = NewAlbumFolder(folder, fresh.AlbumName());
        if (proposed != folder &&
            !prompts.askYesNo(this, QStringLiteral("The folder %1 holds other files. Make the album in a new "
                                                   "folder %2 inside it?")
                                        .arg(folder, proposed))) {
            // Declining returns before the tree refresh, leaving the current album as it was.
            setMode(m_album->SavePath().isEmpty() ? 1 : 2);
            return;
        }
        const QString path = albumfolder::withFinalSeparator(proposed);
        if (QFileInfo::exists(resolvePathCase(path + albumfolder::kAlbumFile))) {
            prompts.showMessage(this, QApplication::applicationDisplayName(),
                                QStringLiteral("%1 already holds an album; open it instead.").arg(path));
        } else {
            // Closes the open category, saving and releasing its photos, before the album is
            // replaced.
            setmActiveCategoryIndex(0);
            // The folder must exist to hold the lock file before the album is made in it.
            if (!QDir().mkpath(path) || !lockAlbumFolder(path)) {
                closeAlbumUnread({});
            } else if (MakeAlbumInFolder(*m_album, fresh, path)) {
                // SavePath here is the one MakeAlbumInFolder gave the album.
                m_albumFilePath = m_album->SavePath() + albumfolder::kAlbumFile;
                // Saved at once so the new folder holds an album file.
                SaveAlbum();
                updateTitle();
            } else {
                // The lock has moved to the new folder: the old album, saved above, is closed.
                closeAlbumUnread(QStringLiteral("The album folders could not be made in %1.").arg(path));
            }
        }
    }
    refreshTV();
    emptyPhotoList();
    // Without an album (a cancelled New at the start, a folder that could not be used) the
    // album commands stay off: there is nothing they could work on or save.
    setMode(m_album->SavePath().isEmpty() ? 1 : 2);
}

// Runs the album dialog with its own text in the first status panel and puts the previous text
// back afterwards, whatever the dialog returns.
bool frmMain::runAlbumDialog(frmAlbum& dialog) {
    // The dialog's own text in the status bar while it is open.
    const QString previous = m_panels[0]->text();
    m_panels[0]->setText(storedText(12));
    const bool ok = prompts.runAlbumDialog(dialog);
    m_panels[0]->setText(previous);
    return ok;
}

// Lets the user edit the album's fields; they are carried to and from the dialog as the album's
// object string.
void frmMain::AlbumProperties() {
    if (m_album->SavePath().isEmpty() || busy()) return;
    // The dialog changes fields at once; it works on a copy so that Cancel undoes them.
    clsAlbum copy;
    copy.setObjectString(m_album->ObjectString());
    copy.setSavePath(m_album->SavePath());
    frmAlbum dialog(this, prompts);
    dialog.init(copy, m_album->SavePath());
    if (!runAlbumDialog(dialog)) return;
    const int active = m_activeCategory;
    // The open category is closed before the album is rewritten from the copy's string and is
    // reopened by ClickNode at the end; for example an active index 3 ends on categoryKey(3), and
    // 0 ends on the root.
    setmActiveCategoryIndex(0);
    m_album->setObjectString(copy.ObjectString());
    markChanged();
    updateTitle();
    refreshTV();
    emptyPhotoList();
    ClickNode(active > 0 ? CategoryTree::categoryKey(active) : CategoryTree::rootKey());
}

// Lets the user pick the album background; file, colour, style and alpha come from the album and
// go back through library::SetBackground.
void frmMain::AlbumBackground() {
    if (m_album->SavePath().isEmpty() || busy()) return;
    library::Background background = library::BackgroundOf(*m_album);
    QString style = m_album->BackPictureDrawStyle();
    // The design size is rounded half to even, so 1023.5 gives 1024 and 1024.5 also gives 1024.
    GB::SelectBackground(this, prompts, m_album->SavePath(), storedText(2), background.file, background.color,
                         style, background.alpha, roundHalfEven(m_album->DesignScreenWidth()),
                         roundHalfEven(m_album->DesignScreenHeight()));
    // The draw style is edited as text and stored as the number DrawStyleNumber gives for it.
    background.style = library::DrawStyleNumber(style);
    // The album is marked changed only when SetBackground reports a change, but the auto-save
    // below runs in both cases.
    if (library::SetBackground(*m_album, background)) markChanged();
    autoSave(QStringLiteral("BackGround"));
}
void frmMain::AlbumForeCover() {
    // A null category makes OpenPhotoEditor use a whole-picture scratch category; the no-album
    // check is done there.
    if (m_album->FrontCover()) OpenPhotoEditor(nullptr, *m_album->FrontCover());
}
void frmMain::AlbumBackCover() {
    if (m_album->BackCover()) OpenPhotoEditor(nullptr, *m_album->BackCover());
}
// The album is marked changed and saved whenever the dialog closes, whether or not the list was
// touched.
void frmMain::AlbumMusic() {
    if (m_album->SavePath().isEmpty() || busy()) return;
    dlgMusic dialog(this, prompts);
    dialog.RefreshList(*m_album);
    dialog.exec();
    // The list changes the album at once; it is saved when the dialog closes.
    markChanged();
    SaveAlbum();
}
// With a maximum above 0 the bar shows a whole percentage: value 3 of 8 gives 300 / 8 = 37, shown
// as "(37%)".
void frmMain::showRenderProgress(int value, int maximum, const QString& text) {
    // No maximum: the pictures are made and the named step (the show) runs.
    if (maximum == 0) {
        m_progress->setVisible(false);
        showStatus(text);
        return;
    }
    showProgress(value, maximum,
                 storedText(14) + QStringLiteral("(%1%)").arg(value * 100 / std::max(1, maximum)));
}

// call runs on the worker; its PlayerStart goes into a shared object that both the worker and the
// finish callback hold, so it is still there when the finish runs.
void frmMain::runPlayer(std::function<PlayerStart(const CancelFlag&, const ProgressCallback&)> call) {
    // The result pictures and then the player run off the window's thread; the editor waits
    // for the player with its commands off, as it waits for any long run.
    auto start = std::make_shared<PlayerStart>();
    runInBackground(
        [call = std::move(call), start](const CancelFlag& cancel, const ProgressCallback& progress) {
            *start = call(cancel, progress);
        },
        [this](int value, int maximum, const QString& text) { showRenderProgress(value, maximum, text); },
        [this, start](const QString& error) {
            // The result picture run saved the album.
            if (start->render.albumSaved) setWindowModified(false);
            // An error from the background run itself wins over the one in the PlayerStart.
            const QString message = error.isEmpty() ? start->error : error;
            // A started player gets no message; one that never started shows why, if there is a
            // reason.
            if (!start->started && !message.isEmpty())
                prompts.showMessage(this, QApplication::applicationDisplayName(), message);
        });
}

// Checks m_inBusyCommand rather than busy(); the worker gets the album and the lock by pointer and
// the path and program folder as copies.
void frmMain::PlayAlbum() {
    if (m_album->SavePath().isEmpty() || m_inBusyCommand) return;
    runPlayer([album = m_album.get(), path = m_albumFilePath, folder = programFolder(),
               lock = &m_albumLock](const CancelFlag& cancel, const ProgressCallback& progress) {
        return ::PlayAlbum(*album, path, folder, lock, progress, &cancel);
    });
}

// Exports the album as a program or a screen saver; key picks the profile entry that remembers the
// last target for that kind.
void frmMain::exportPackage(PackageKind kind) {
    if (m_album->SavePath().isEmpty() || m_inBusyCommand) return;
    const bool exe = kind == PackageKind::Exe;
    const QString key = exe ? QStringLiteral("ExportExe") : QStringLiteral("ExportScr");
    const QString name = QFileDialog::getSaveFileName(
        this, exe ? QStringLiteral("Export Exe ...") : QStringLiteral("Export ScreenSaver ..."),
        GB::ReadProfile(QStringLiteral("LastOpenDir"), key, QString()),
        exe ? QStringLiteral("Exe File(*.exe)") : QStringLiteral("ScreenSaver File(*.scr)"));
    if (name.isEmpty()) return;
    auto report = std::make_shared<PackageReport>();
    runInBackground(
        [album = m_album.get(), path = m_albumFilePath, name, kind,
         report](const CancelFlag& cancel, const ProgressCallback& progress) {
            *report = ExportPackage(*album, path, name, kind, DefaultPackageSources(), progress, &cancel);
        },
        // The result pictures first ("Prepare file ..."), then the package's own percentage.
        [this](int value, int maximum, const QString& text) { showProgress(value, maximum, text); },
        [this, key, report](const QString& error) {
            // Clears the unsaved mark when the result-picture step saved the album, even if the
            // export is then cancelled.
            if (report->render.albumSaved) setWindowModified(false);
            if (report->cancelled) return;
            QString message = report->ok ? QStringLiteral("OK!") : report->error;
            // Order sets the message: "OK!" or the report's error, then the run's own error over
            // both, then, for a good report, the missing-files notice over all.
            if (!error.isEmpty()) message = error;
            if (report->ok && !report->missingProgramFiles.isEmpty())
                message = QStringLiteral("The package cannot run: missing %1")
                              .arg(report->missingProgramFiles.join(QStringLiteral(", ")));
            // The target is remembered only for a good export.
            if (report->ok) GB::WriteProfile(QStringLiteral("LastOpenDir"), key, report->target);
            prompts.showMessage(this, QApplication::applicationDisplayName(), message);
        });
}

void frmMain::ExportExe() {
    exportPackage(PackageKind::Exe);
}
void frmMain::ExportScreenSaver() {
    exportPackage(PackageKind::ScreenSaver);
}
// Has no remembered folder and reports through runPlayer like playing, so a started run says
// nothing.
void frmMain::ExportAvi() {
    if (m_album->SavePath().isEmpty() || m_inBusyCommand) return;
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Export Avi ..."), QString(),
                                                      QStringLiteral("AVI File(*.avi)"));
    if (name.isEmpty()) return;
    runPlayer([album = m_album.get(), path = m_albumFilePath, name, folder = programFolder(),
               lock = &m_albumLock](const CancelFlag& cancel, const ProgressCallback& progress) {
        return ::ExportAvi(*album, path, name, folder, lock, progress, &cancel);
    });
}
void frmMain::ExportVideo() {
    if (m_album->SavePath().isEmpty() || m_inBusyCommand) return;
    VideoSettings settings;
    const QString key = QStringLiteral("ExportVideo");
    // settings.size is passed to the file dialog along with the remembered folder.
    const QString name =
        prompts.chooseVideoFile(this, GB::ReadProfile(QStringLiteral("LastOpenDir"), key, QString()), settings.size);
    if (name.isEmpty()) return;
    auto report = std::make_shared<VideoReport>();
    runInBackground(
        [album = m_album.get(), path = m_albumFilePath, name, folder = programFolder(), settings,
         report](const CancelFlag& cancel, const ProgressCallback& progress) {
            *report = ExportAlbumVideo(*album, path, name, folder, settings, progress, &cancel);
        },
        [this](int value, int maximum, const QString& text) { showProgress(value, maximum, text); },
        [this, key, name, report](const QString& error) {
            if (report->render.albumSaved) setWindowModified(false);
            if (report->cancelled) return;
            QString message = report->ok ? QStringLiteral("OK!") : report->error;
            if (!error.isEmpty()) message = error;
            // What the video goes without (a piece of music left out) is said with the result.
            if (!report->warnings.isEmpty()) message += QStringLiteral("\n\n") + report->warnings.join(u'\n');
            if (report->ok)
                GB::WriteProfile(QStringLiteral("LastOpenDir"), key, QFileInfo(VideoTargetName(name)).absolutePath());
            prompts.showMessage(this, QApplication::applicationDisplayName(), message);
        });
}
// Runs the frame and display-area dialog on the open category, through prompts.runAlbumFrameDialog
// when that is set and as a plain modal dialog otherwise.
void frmMain::CategoryFrameAndDisplayArea() {
    if (!m_category || m_album->SavePath().isEmpty() || busy()) return;
    dlgAlbumFrame dialog(this, prompts);
    dialog.init(*m_album, *m_category);
    if (prompts.runAlbumFrameDialog)
        prompts.runAlbumFrameDialog(dialog);
    else
        dialog.exec();
    // The dialog wrote to the category as it went; its result pictures are made again.
    m_category->setHadModifyDisplayAreaOrFrame(true);
    // The category flag and the unsaved mark are set however the dialog closed.
    markChanged();
    autoSave(QStringLiteral("DisplayArea"));
}
void frmMain::CategoryForeCover() {
    if (m_category && m_category->FrontCover()) OpenPhotoEditor(m_category.get(), *m_category->FrontCover());
}
void frmMain::CategoryBackCover() {
    if (m_category && m_category->BackCover()) OpenPhotoEditor(m_category.get(), *m_category->BackCover());
}
// Opens the selected photo of the open category in the editor and auto-saves afterwards; nothing
// happens without a selected photo.
void frmMain::EditPhoto() {
    if (!m_category || !m_photo || m_activePhoto <= 0) return;
    const auto photo = m_photo; // the editor must not lose its photo to a list refresh
    if (!OpenPhotoEditor(m_category.get(), *photo)) return;
    // Pending window events run before the auto-save.
    QApplication::processEvents();
    autoSave(QStringLiteral("EditPhoto"));
}

// Runs the photo editor on photo inside category, or inside a whole-picture scratch category for
// an album cover; returns false when there is no album, the window is busy or the layers cannot be
// read, and true otherwise, changed or not.
bool frmMain::OpenPhotoEditor(clsCategory* category, clsPhoto& photo) {
    if (m_album->SavePath().isEmpty() || busy()) return false;
    // An album cover is edited on the whole picture, without a frame.
    clsCategory scratch;
    if (!category) {
        scratch.setDisplayArea_XPercent(0);
        scratch.setDisplayArea_YPercent(0);
        scratch.setDisplayArea_WPercent(1);
        scratch.setDisplayArea_HPercent(1);
        category = &scratch;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembered so that only layers loaded here are saved and released afterwards; a photo that
    // came in loaded stays loaded.
    const bool loaded = photo.isLayerLoaded();
    try {
        if (!loaded) photo.LoadLayer();
    } catch (const QuoralisError& e) {
        QApplication::restoreOverrideCursor();
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            QStringLiteral("The photo's layers could not be read: %1").arg(e.description()));
        return false;
    }
    frmEditPhoto editor(this, prompts);
    editor.setPrinter(&printer());
    // The album background is drawn at the rounded design size and handed to the editor.
    const QImage background = GetAlbumBackgroundPicture(*m_album, roundHalfEven(m_album->DesignScreenWidth()),
                                                        roundHalfEven(m_album->DesignScreenHeight()));
    editor.init(*m_album, *category, photo, background);
    // The wait cursor ends before the modal editor runs, so it covers only loading and setup.
    QApplication::restoreOverrideCursor();
    prompts.runPhotoEditor(editor);
    try {
        if (!loaded) photo.SaveAndReleaseLayer();
    } catch (const QuoralisError& e) {
        // The layers stay loaded, so nothing is lost; saving the album keeps them.
        prompts.showMessage(this, QApplication::applicationDisplayName(), e.description());
    }
    // The unsaved mark follows what the editor reports, not whether the editor was opened.
    if (editor.changed()) markChanged();
    return true;
}
void frmMain::ViewOption() {
    frmOptions(this).exec();
}

// Shows the installed help file: a message when it is missing, the desktop browser when that is
// allowed and opening succeeds, and a frmHelp window otherwise.
void frmMain::HelpContents() {
    const QString help = shippedFile(QStringLiteral("help/index.html"));
    if (!QFileInfo(help).isFile())
        prompts.showMessage(this, QApplication::applicationDisplayName(),
                            QStringLiteral("The help file %1 is not installed.").arg(help));
    // Without a browser that takes the file, the help opens in a window of its own.
    else if (!desktopOpensWebPages() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
        (new frmHelp(help, this))->show();
}

void frmMain::HelpTipOfTheDay() {
    // ShowTips is set to 1 before the tip window is made; when frmTip::create returns null nothing
    // is shown.
    GB::WriteProfile(QStringLiteral("Current"), QStringLiteral("ShowTips"), QStringLiteral("1"));
    if (auto* tip = frmTip::create(this)) tip->show();
}

void frmMain::HelpSearchWeb() {
    // The address comes from the profile, with kDefaultWebUrl when none is stored.
    QDesktopServices::openUrl(
        QUrl(GB::ReadProfile(QStringLiteral("License"), QStringLiteral("WebUrl"), kDefaultWebUrl)));
}

void frmMain::HelpEMail() {
    const QString to = GB::ReadProfile(QStringLiteral("License"), QStringLiteral("EMail"), kDefaultEMail);
    // Opens a mail to the profile address, or kDefaultEMail, with a fixed subject.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + to + QStringLiteral("?subject=Album User:")));
}

void frmMain::HelpAbout() {
    frmAbout about(this);
    about.exec();
}
