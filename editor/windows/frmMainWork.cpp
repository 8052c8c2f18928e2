// Long work of frmMain: the status bar's progress and Cancel, and the album commands kept off
// while a run has the album.
#include "editor/windows/CategoryTree.h"
#include "editor/windows/PhotoTable.h"
#include "editor/windows/ThumbnailPane.h"
#include "editor/windows/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>

// repaint() draws the panel at once instead of waiting for the event loop, so a message set during
// long work on this thread shows before that work returns.
void frmMain::showStatus(const QString& text) {
    m_panels[0]->setText(text);
    m_panels[0]->repaint();
}

void frmMain::showProgress(int value, int maximum, const QString& text) {
    showStatus(text);
    // A maximum of 0 or less becomes 1, so showProgress(0, 0, text) draws an empty bar instead of
    // the busy indicator that a 0..0 range gives.
    m_progress->setMaximum(std::max(1, maximum));
    m_progress->setValue(value);
    // The bar is shown only while the status bar itself is shown.
    m_progress->setVisible(statusBar()->isVisible());
}

void frmMain::lockAlbumCommands(bool locked) {
    // What stays on touches no album: the views, Help and Exit.
    static const QSet<QString> kept{QStringLiteral("mnuAlbum"),
                                    QStringLiteral("mnuExit"),
                                    QStringLiteral("mnuView"),
                                    QStringLiteral("mnuViewToolbar"),
                                    QStringLiteral("mnuViewStatusBar"),
                                    QStringLiteral("mnuViewCategoryList"),
                                    QStringLiteral("mnuViewDetail"),
                                    QStringLiteral("mnuViewPhotoList"),
                                    QStringLiteral("mnuViewThumbnail"),
                                    QStringLiteral("mnuLanguage"),
                                    QStringLiteral("mnuHelp"),
                                    QStringLiteral("mnuContents"),
                                    QStringLiteral("mnuTip"),
                                    QStringLiteral("mnuWeb"),
                                    QStringLiteral("mnuEMail"),
                                    QStringLiteral("mnuAbout"),
                                    QStringLiteral("categorylist"),
                                    QStringLiteral("detail"),
                                    QStringLiteral("table"),
                                    QStringLiteral("thumbnail"),
                                    QStringLiteral("help")};
    QList<QAction*> actions;
    for (auto it = m_menuItems.cbegin(); it != m_menuItems.cend(); ++it)
        if (!kept.contains(it.key())) actions << it.value();
    for (auto it = m_toolButtons.cbegin(); it != m_toolButtons.cend(); ++it)
        if (!kept.contains(it.key())) actions << it.value();
    if (locked) {
        m_enabledBeforeWork.clear();
        for (QAction* action : actions)
            if (!m_enabledBeforeWork.contains(action)) {
                m_enabledBeforeWork.insert(action, action->isEnabled());
                action->setEnabled(false);
            }
    } else {
        // Unlocking puts back each recorded state instead of enabling everything, so a command
        // that was off before the run stays off.
        for (auto it = m_enabledBeforeWork.cbegin(); it != m_enabledBeforeWork.cend(); ++it)
            it.key()->setEnabled(it.value());
        m_enabledBeforeWork.clear();
    }
    // The views read the album when clicked, edited or dropped on.
    m_tree->setEnabled(!locked);
    m_table->setEnabled(!locked);
    m_thumbs->setEnabled(!locked);
}

// Marks the window busy, saves the status text, locks the album commands and shows Cancel before
// the work starts. The finishing callback undoes these steps and only then calls done, so done
// already sees the commands unlocked and m_inBusyCommand false.
void frmMain::runInBackground(BackgroundWork::Work work, ProgressCallback progress,
                              BackgroundWork::Done done) {
    m_inBusyCommand = true;
    // The progress messages replace this text during the run; the finishing callback shows it
    // again.
    m_statusBeforeWork = m_panels[0]->text();
    lockAlbumCommands(true);
    m_cancel->setEnabled(true);
    m_cancel->setVisible(statusBar()->isVisible());
    // The finishing callback pops this cursor with restoreOverrideCursor, one push and one pop for
    // each run.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_work->start(std::move(work), std::move(progress), [this, done = std::move(done)](const QString& error) {
        QApplication::restoreOverrideCursor();
        m_progress->setVisible(false);
        m_cancel->setVisible(false);
        showStatus(m_statusBeforeWork);
        lockAlbumCommands(false);
        m_inBusyCommand = false;
        if (done) done(error);
        // A commit or close asked for during the run waits until here, after done. Each flag is
        // cleared before its call, so each acts once.
        if (m_commitAfterWork) {
            m_commitAfterWork = false;
            commitSession();
        }
        if (m_closeAfterWork) {
            m_closeAfterWork = false;
            close();
        }
    });
}
