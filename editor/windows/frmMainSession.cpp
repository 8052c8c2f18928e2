// The end of an editing session: Exit, the session manager, SIGTERM and SIGHUP, and the
// title that shows the album and its unsaved changes.
#include "editor/core/RecoveryCopy.h"
#include "editor/windows/frmMain.h"
#include "model/clsAlbum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTextStream>
#include <QTimer>

void frmMain::closeEvent(QCloseEvent* event) {
    // The album is the run's until it ends: it stops at its next photo, then the window closes.
    if (busy()) {
        m_closeAfterWork = true;
        m_work->cancel();
        event->ignore();
        return;
    }
    // Shutdown: the album is saved first, so a failure later loses no work.
    if (m_ending) {
        // Nobody is there to answer: what cannot be saved is kept as a recovery copy.
        commitSession();
    } else if (!m_album->SavePath().isEmpty() && !SaveAlbumFile(*m_album, m_album->SavePath())) {
        // A read-only album (a CD, another user's folder) is saved elsewhere with its files.
        const bool savedElsewhere =
            prompts.askYesNo(this,
                             QStringLiteral("The album could not be saved. Save it in another folder?")) &&
            SaveAlbumAs();
        if (!savedElsewhere &&
            !prompts.askYesNo(this,
                              QStringLiteral("The album could not be saved. Close the editor anyway?"))) {
            event->ignore();
            return;
        }
    }
    if (!isMinimized() && isVisible()) writeWindowSettings();
    m_clock->stop();
    // Close the other windows of the editor, the most recent first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    event->accept();
}

void frmMain::ExitEditor() {
    close();
}

void frmMain::SaveAlbumAsCommand() {
    SaveAlbumAs();
}

void frmMain::endSession() {
    if (m_ending) return;
    m_ending = true;
    // A dialog the editor shows waits for an answer that will not come.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isModal()) window->close();
    close();
}

void frmMain::commitSession() {
    if (busy()) {
        m_commitAfterWork = true;
        return;
    }
    if (m_album->SavePath().isEmpty() || saveQuietly()) return;
    const QString copy = WriteRecoveryCopy(*m_album, m_albumFilePath);
    // No one may be there to read a message box: the terminal and the exit status say it.
    QTextStream(stderr) << "pictorum: the album " << m_albumFilePath << " could not be saved; "
                        << (copy.isEmpty() ? QStringLiteral("no recovery copy could be written either")
                                           : QStringLiteral("its changes are kept in ") + copy)
                        << "\n";
    if (copy.isEmpty()) m_workLost = true;
}

void frmMain::markChanged() {
    setWindowModified(true);
}

void frmMain::updateTitle() {
    const QString name = m_album->AlbumName().trimmed();
    setWindowTitle(m_album->SavePath().isEmpty()
                       ? m_caption
                       : (name.isEmpty() ? m_caption : name) + QStringLiteral("[*]"));
}
