#pragma once

#include "model/AlbumLock.h"
#include "model/clsAlbum.h"
#include "player/core/PlayerCommandLine.h"
#include "player/core/StopTime.h"
#include "util/clsFileReadAndWrite.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// The player's process-wide state and the helpers every window of the player uses: the
// album being played, the run mode, the exe album's data file, the player profile
// "playerprofile.ini" and the folders pictures are shown from. One instance, made by the
// start-up before any window and handed to each window.
class PlayerSession {
public:
    // `playerFolder` is the player's own folder (ending with "/"): it holds the profile and,
    // for an exe album, the extraction index. `profilePath` overrides the profile file.
    explicit PlayerSession(const QString& playerFolder, const QString& profilePath = {});
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    clsAlbum gAlbum;
    PlayMode gPlayMode = PlayMode::None;
    std::unique_ptr<clsFileReadAndWrite> gDataFile; // modes 3 to 5
    std::int64_t gDataStart = 0;
    // Mode 5 in a window as large as a screen (a saver daemon's own): the stills keep their
    // time, as in the show, instead of the small preview's back-to-back transitions.
    bool gWatchablePreview = false;

    // Why `path` cannot serve as the player settings file ("" when it can): a settings file
    // that exists must be a regular file, or reading it may never end (a FIFO) or mean nothing.
    static QString profileProblem(const QString& path);

    QString playerFolder() const { return m_playerFolder; }
    QString profilePath() const { return m_profilePath; }

    // Reads the album file into gAlbum and sets SavePath to its folder. A missing, empty or
    // damaged file leaves an empty album (the show then has only the background); false then.
    // The album stays locked for reading for the whole run, so no program saves it or its
    // pictures meanwhile; the lock lent by the editor that started the player is taken as it
    // is, and a lock held by another program is waited for.
    bool readAlbumFile(const QString& albumFile);
    // Modes 3 to 5: reads the album out of the package index "MainPicFileInfo.ini" in the
    // player's folder, makes the folder the album folder, writes the extraction index
    // "MainFile.ini" beside it and opens the package for the extraction. False when the index
    // or the package cannot be read; the album is then empty and nothing can be extracted.
    bool readExeAlbum(const QString& dataFile, std::int64_t dataStart);

    // Modes 3 to 5: makes sure the file `name` of the album's `folder` ("ResultPicture" or
    // "MainAlbum") has been copied out of the exe album. Nothing in the other modes.
    void ExtractAlbumFile(const QString& name, const QString& folder);
    // ExtractAlbumFile, then the path of the file in the album folder when it exists; "" for
    // a missing file or a stored name that would reach outside its folder. A fetch, not a
    // look-up: in modes 3 to 5 it writes the file out of the package first.
    QString fetchAlbumFile(const QString& name, const QString& folder);
    // fetchAlbumFile for the result picture or the thumbnail of a photo or cover; "" when
    // absent.
    QString fetchResultPicture(clsPhoto* photo);
    QString fetchThumbnail(clsPhoto* photo);

    QString ReadProfileValue(const QString& section, const QString& key, const QString& defaultValue) const;
    // The display name ("Caption_") or description ("Description_") of configured effect i in
    // the user's language: the player's own text when it carries one for that effect under
    // that number, else the profile's.
    QString EffectText(const QString& key, int i) const;
    void WriteProfileValue(const QString& section, const QString& key, const QString& value) const;
    // Writes only a value that is neither empty nor "-".
    void WriteProfileValueIfSet(const QString& section, const QString& key, const QString& value) const;
    // "StopTime" of section "Effect" as whole seconds within the range of StopTime.h.
    int stopTimeSeconds(int defaultSeconds = stoptime::kShowDefaultSeconds) const;

    // The clean-up at exit: the files copied out of an exe album (modes 3 to 5) and the
    // installer's leftovers beside the player's folder (modes 3 to 7). Failures are ignored.
    void DeleteExtractedFiles();

private:
    QString m_playerFolder;
    QString m_profilePath;
    QStringList m_extracted; // the files this run copied out of the exe album
    AlbumLock m_albumLock;
};
