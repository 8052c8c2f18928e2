#pragma once

#include <QString>

class clsAlbum;

// When the editor is ended from outside (a session logging out, SIGTERM) and the album cannot
// be saved, its text is kept as a recovery copy that the next opening of the album offers to
// restore: beside the album as "album.vq2.recovery" where its folder takes it, otherwise in
// the user's own data folder under a name made from the album's path.

// Writes the copy; the path written, or "" when neither place took it.
QString WriteRecoveryCopy(const clsAlbum& album, const QString& albumFile);

// The recovery copy of the album, newest of the two places; "" when there is none.
QString FindRecoveryCopy(const QString& albumFile);

// Removes every recovery copy of the album.
void RemoveRecoveryCopies(const QString& albumFile);
