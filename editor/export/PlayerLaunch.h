#pragma once

#include "editor/core/RunReport.h"

#include <QString>

class AlbumLock;
class clsAlbum;

// The editor's Play and AVI export: the album is brought up to date, then the player in the
// editor's program folder gets one argument, its parts joined by "*" so that paths with
// blanks arrive whole.

// "/1*" + album file path.
QString PlayArgument(const QString& albumFilePath);
// "/2*" + album file path + "*" + AVI file path.
QString AviArgument(const QString& albumFilePath, const QString& aviPath);
// "trip" becomes "trip.avi"; a name ending in ".avi" in any case is kept.
QString AviTargetName(const QString& name);

// What every showing of the album needs first: the result pictures made and the album saved
// (the player and the exports read the album file, not the editor's model). False when the
// album could not be saved (`error` says why) or the run was cancelled.
bool BringAlbumUpToDate(clsAlbum& album, const QString& albumFilePath, RunReport& render, QString& error,
                        const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);

struct PlayerStart {
    bool started = false;
    int exitCode = 0; // Play only: the player's exit status
    QString error;
    RunReport render;
};

// Makes the result pictures (saving the album), starts the player and waits for it to end.
// The album's lock, when the caller holds it, is lent to the player, which reads under it.
// A cancel during the result pictures keeps those made, saves the album and starts nothing
// (render.cancelled). Once the player runs, progress says "Play" (a maximum of 0) and a cancel
// ends the show.
PlayerStart PlayAlbum(clsAlbum& album, const QString& albumFilePath, const QString& programFolder,
                      const AlbumLock* lock = nullptr, const ProgressCallback& progress = {},
                      const CancelFlag* cancel = nullptr);
// Makes the result pictures, removes an old file of that name and starts the recording
// without waiting; the editor stays usable meanwhile. Cancelled as PlayAlbum.
PlayerStart ExportAvi(clsAlbum& album, const QString& albumFilePath, const QString& aviName,
                      const QString& programFolder, const AlbumLock* lock = nullptr,
                      const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);
