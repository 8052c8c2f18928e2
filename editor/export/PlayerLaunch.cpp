/*
 * Prepares the album and starts the player program, either to show it or to record it as AVI. Both
 * entry points first run BringAlbumUpToDate, which makes the result pictures and saves the album
 * file through a callback, and they stop there on a failed save or a cancel. The player then gets
 * a single "*"-joined argument. When a lock is given, its loan goes into the child's environment
 * and is held while the process starts. PlayAlbum waits for the player and turns a cancel into one
 * terminate request, while ExportAvi detaches the recorder and returns at once.
 */
#include "editor/export/PlayerLaunch.h"

#include "editor/compose/ResultPictures.h"
#include "model/AlbumFile.h"
#include "model/AlbumLock.h"
#include "model/clsAlbum.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The player is taken only from the given program folder, never looked up on PATH.
QString playerPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("vistaro"));
}

// Result pictures first: the player shows only stored pictures.
// The player reads under the editor's lock, which it could not take beside the editor.
AlbumLock::Loan lendLock(QProcess& player, const AlbumLock* lock) {
    AlbumLock::Loan loan = lock ? lock->lend() : AlbumLock::Loan();
    // Without a lock, or when the loan has an empty value, the child inherits the editor's
    // environment unchanged.
    if (loan.value().isEmpty()) return loan;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(AlbumLock::kLentVariable, loan.value());
    player.setProcessEnvironment(environment);
    return loan;
}

// False when the player must not start: the album was not saved, or the run was cancelled
// (no error then).
bool bringUpToDate(clsAlbum& album, const QString& albumFilePath, PlayerStart& start,
                   const ProgressCallback& progress, const CancelFlag* cancel) {
    // Fills the start's render and error in place, so callers can return start as it is.
    return BringAlbumUpToDate(album, albumFilePath, start.render, start.error, progress, cancel);
}

} // namespace

bool BringAlbumUpToDate(clsAlbum& album, const QString& albumFilePath, RunReport& render, QString& error,
                        const ProgressCallback& progress, const CancelFlag* cancel) {
    ResultPictureRun run;
    run.progress = progress;
    run.cancel = cancel;
    // The run saves through this callback; it captures albumFilePath by reference, which holds
    // only while this call lasts.
    run.saveAlbum = [&](clsAlbum& a) { albumfile::saveAlbumFile(a, albumFilePath); };
    render = MakeAllResultPictureInAlbum(&album, std::move(run));
    // The save is checked before the cancel, so an unsaved album is reported as an error even when
    // the run was also cancelled.
    if (!render.albumSaved) {
        error = QStringLiteral("the album could not be saved: %1").arg(render.albumSaveError);
        return false;
    }
    // A cancel returns false with error left empty, which is how callers tell it from a failure.
    return !render.cancelled;
}

QString PlayArgument(const QString& albumFilePath) {
    return QStringLiteral("/1*") + albumFilePath;
}

QString AviArgument(const QString& albumFilePath, const QString& aviPath) {
    return QStringLiteral("/2*") + albumFilePath + QLatin1Char('*') + aviPath;
}

QString AviTargetName(const QString& name) {
    // "trip.AVI" is kept, "trip" becomes "trip.avi" and "trip.avi.bak" becomes "trip.avi.bak.avi".
    return name.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".avi");
}

PlayerStart PlayAlbum(clsAlbum& album, const QString& albumFilePath, const QString& programFolder,
                      const AlbumLock* lock, const ProgressCallback& progress, const CancelFlag* cancel) {
    PlayerStart start;
    if (!bringUpToDate(album, albumFilePath, start, progress, cancel)) return start;
    QProcess player;
    player.setProgram(playerPath(programFolder));
    player.setArguments({PlayArgument(albumFilePath)});
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    bool launched = false;
    {
        // The loan lives only in this block and ends once waitForStarted has returned.
        const AlbumLock::Loan loan = lendLock(player, lock);
        player.start();
        launched = player.waitForStarted();
    }
    if (!launched) {
        // Names the program path and Qt's reason, such as a missing file.
        start.error = QStringLiteral("%1: %2").arg(player.program(), player.errorString());
        return start;
    }
    start.started = true;
    if (progress) progress(0, 0, QStringLiteral("Play"));
    // A cancel ends the show as a logout would: the player leaves cleanly on SIGTERM.
    bool asked = false;
    // Polls every 200 ms so a cancel is noticed while waiting; terminate is sent only once, and
    // the loop goes on until the player has actually exited.
    while (!player.waitForFinished(200)) {
        if (!asked && isCancelled(cancel)) {
            player.terminate();
            asked = true;
        }
    }
    start.exitCode = player.exitCode();
    return start;
}

PlayerStart ExportAvi(clsAlbum& album, const QString& albumFilePath, const QString& aviName,
                      const QString& programFolder, const AlbumLock* lock, const ProgressCallback& progress,
                      const CancelFlag* cancel) {
    PlayerStart start;
    // The name is checked before any result picture is made, so an empty name costs no rendering.
    if (aviName.trimmed().isEmpty()) {
        start.error = QStringLiteral("no file name");
        return start;
    }
    const QString avi = AviTargetName(aviName);
    if (!bringUpToDate(album, albumFilePath, start, progress, cancel)) return start;
    // An existing file of that name stays until the recorder has finished its replacement.
    QProcess recorder;
    recorder.setProgram(playerPath(programFolder));
    recorder.setArguments({AviArgument(albumFilePath, avi)});
    // The loan is held until ExportAvi returns, after startDetached has launched the recorder with
    // the lent value in its environment.
    const AlbumLock::Loan loan = lendLock(recorder, lock);
    // Returns as soon as the process is launched; the recording's outcome is not seen here, and
    // exitCode stays 0.
    start.started = recorder.startDetached();
    if (!start.started)
        start.error = QStringLiteral("%1 could not be started").arg(playerPath(programFolder));
    return start;
}
