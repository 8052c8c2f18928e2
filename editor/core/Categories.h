#pragma once

#include "editor/core/RunReport.h"

#include <QString>

class clsAlbum;

// The editor's category commands on an album, shared by the main window and the
// command-line tool. Positions are 1-based, as the album counts its categories.

// Appends a category as the editor's Create Category command does: the name trimmed and
// protected, the display area 0.02, 0.02, 0.96, 0.96 and the frame over the whole screen.
// Returns its 1-based position; 0 (nothing added) for a blank name.
int CreateCategory(clsAlbum& album, const QString& name);

// Gives the category a new name, trimmed and protected; false (nothing changed) for a blank
// name or a position that names no category.
bool RenameCategory(clsAlbum& album, int position, const QString& name);

// Sets the category's description, protected like a name.
bool SetCategoryDescription(clsAlbum& album, int position, const QString& text);

// Moves the category to `target` (clamped to the album's categories); the others close up.
// Returns the category's new position, or 0 for a position that names no category.
int MoveCategory(clsAlbum& album, int position, int target);

// Removes every photo of the category (their stored files lose their uses, their result
// pictures go), releases the files of its covers, then removes the category itself. A category whose photos
// cannot all be read or released is removed all the same, so a damaged category can always be deleted; the
// reason is returned then ("" when all went well), and "quoralis check --repair" finds what it left in the
// picture store. False for a position that names no category, and false when a cancel stopped it
// before the last photo: the photos removed so far are gone, the category stays with the others
// and its covers.
bool DeleteCategory(clsAlbum& album, int position, QString* problem = nullptr,
                    const ProgressCallback& progress = {}, const CancelFlag* cancel = nullptr);
