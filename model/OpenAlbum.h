#pragma once

#include "model/AlbumLock.h"
#include "model/AlbumText.h"

#include <QString>
#include <functional>

class clsAlbum;

// How every program opens an album: the editor and the command-line tool for editing, the
// player, the recorder and the reading commands for reading.
namespace albumfile {

enum class AlbumUse {
    Edit, // an exclusive lock, held for as long as the album is open
    Read, // a shared lock: any number of readers, no writer
};

struct OpenOptions {
    AlbumUse use = AlbumUse::Edit;
    // Named to other programs that find the album locked ("quoralis import", "pictorum").
    QString program;
    // Wait for a program that holds the album instead of refusing.
    bool wait = false;
    // Told why, once, before waiting for another program.
    std::function<void(const QString& busy)> waiting;
    // Take the lock that the program which started this one lent it, when it is this
    // album's (the editor's player).
    bool takeLentLock = false;
};

struct OpenedAlbum {
    AlbumLock lock;
    // Whether the text was read whole. An album that was not must not be saved over without
    // the user's consent: what could not be read would be lost for good.
    albumtext::AlbumTextReport report;
};

// Locks the album's folder for the use, then reads the file into the album. A file that does
// not exist is reported as missing, not as a folder that cannot be locked. For reading, a
// folder that cannot be locked for another reason than a writer holding it (a read-only
// medium, a damaged lock file) is read without the lock: nothing is saved there, and no
// writer can lock it either.
// Raises QuoralisError and leaves the album as it was: AlbumLock::kInUse when another program
// holds the album (without `wait`), FileAccess when the folder cannot be locked for editing,
// and the errors of openAlbumFile.
OpenedAlbum openAlbum(clsAlbum& album, const QString& filePath, const OpenOptions& options);

// "FILE was not read whole (what was wrong)": how every program names such an album.
QString notReadWholeText(const QString& filePath, const albumtext::AlbumTextReport& report);

} // namespace albumfile
