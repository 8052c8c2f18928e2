#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class clsAlbum;

// The album folder against the album: which stored files nothing refers to (an interrupted
// import leaves copied, counted pictures behind), which counts in "picture.ini" differ from
// the references, and which referenced files are missing. `quoralis check` prints it; the
// repair fixes the counts and removes the unreferenced files.
namespace albumcheck {

struct CountMismatch {
    QString name;
    int counted = 0;
    int used = 0;
};

struct AlbumCheckReport {
    QStringList unreferencedMain;   // bare names in "MainAlbum"
    QStringList unreferencedResult; // bare names in "ResultPicture"
    std::vector<CountMismatch> counts;
    QStringList missing;    // "MainAlbum/name (where it is used)"
    QStringList unreadable; // photos whose layers could not be read: their files are unknown
    // Temporary siblings of the album file (".album.vq2.<random>.tmp") a save cut short left
    // in the album folder; bare names. The check runs under the album's lock, so no save of
    // another program is writing them.
    QStringList leftovers;
    bool clean() const {
        return unreferencedMain.isEmpty() && unreferencedResult.isEmpty() && counts.empty() &&
               missing.isEmpty() && unreadable.isEmpty() && leftovers.isEmpty();
    }
};

// Walks every photo, cover, frame, background and music item; photos and layers loaded for
// it are dropped again unchanged. The album is not changed.
AlbumCheckReport CheckAlbumFolder(clsAlbum& album);

// Writes the counts the references give into "picture.ini" (a file no longer there loses its
// line) and removes the unreferenced files and the leftovers. Refused (QuoralisError 715) while any photo's
// layers are unreadable, since its files cannot be told from unreferenced ones. Returns what
// was done, one line per change.
QStringList RepairAlbumFolder(clsAlbum& album, const AlbumCheckReport& report);

} // namespace albumcheck
