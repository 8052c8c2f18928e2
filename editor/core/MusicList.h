#pragma once

#include <QString>
#include <QStringList>

class clsAlbum;

// The album's music list as the music dialog and "quoralis music" change it: items in
// playing order, each a file in the picture store "MainAlbum" with its counted uses.
// Positions are 1-based.

// The stored file names of the items whose file is in the album folder, in list order.
QStringList MusicListRows(const clsAlbum& album);

// Appends one item per file, stored and counted in "MainAlbum" (a file that is there already
// is counted again, not copied). A file that cannot be stored becomes no item: its reason,
// with the path, goes to `problems`. Returns how many items were added.
int AddMusicFiles(clsAlbum& album, const QStringList& paths, QStringList* problems = nullptr);

// Removes the item; its file loses one use and goes when none is left. False for a position
// that names no item.
bool RemoveMusic(clsAlbum& album, int position);

// Moves the item to `target` (clamped to the list); returns its new position, 0 for a
// position that names no item.
int MoveMusic(clsAlbum& album, int position, int target);
