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

    static OpenOptions editing(const QString& program) { return with(AlbumUse::Edit, program); }
    static OpenOptions reading(const QString& program) { return with(AlbumUse::Read, program); }

private:
    static OpenOptions with(AlbumUse use, const QString& program) {
        OpenOptions options;
        options.use = use;
        options.program = program;
        return options;
    }
};

// Locks the album's folder for the use into `lock`, then reads the file into the album and
// returns whether its text was read whole. An album that was not must not be saved over
// without the user's consent: what could not be read would be lost for good.
// A file that does not exist is reported as missing, not as a folder that cannot be locked.
// For reading, a folder that cannot be locked for another reason than a writer holding it (a
// read-only medium, a damaged lock file) is read without the lock: nothing is saved there,
// and no writer can lock it either. The lock stays in `lock` when the reading fails, so a
// program that goes on without the text (the player) still keeps writers out; `lock` is
// replaced, so release a lock of the same folder before.
// Raises QuoralisError and leaves the album as it was: AlbumLock::kInUse when another program
// holds the album (without `wait`), FileAccess when the folder cannot be locked for editing,
// and the errors of openAlbumFile.
albumtext::AlbumTextReport openAlbum(clsAlbum& album, const QString& filePath, const OpenOptions& options,
                                     AlbumLock& lock);

// "FILE was not read whole (what was wrong)": how every program names such an album.
QString notReadWholeText(const QString& filePath, const albumtext::AlbumTextReport& report);

} // namespace albumfile
