#pragma once

#include <QString>

class clsAlbum;

// Appends a category as the editor's Create Category command does: the name trimmed and
// protected, the display area 0.02, 0.02, 0.96, 0.96 and the frame over the whole screen.
// Returns its 1-based position; 0 (nothing added) for a blank name.
int CreateCategory(clsAlbum& album, const QString& name);
