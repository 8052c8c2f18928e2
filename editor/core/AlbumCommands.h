#pragma once

#include <QString>

class clsAlbum;
class clsPhoto;

// Album-level steps of the editor's commands that the windows and the command-line tool
// share.

// A stored message text with its placeholder "[1]" replaced by the value.
QString StoredText(const QString& text, const QString& value);

// Where a new album named `name` goes when the user chose `chosen`: the chosen folder itself
// when it is empty or not there yet; otherwise a new subfolder of it named after the album
// (characters a folder name cannot hold replaced, " 2", " 3", ... added while the name is
// taken), since an album's folder holds nothing but the album.
QString NewAlbumFolder(const QString& chosen, const QString& name);

// Makes `album` the edited new album (its properties and fields) in `folder`, with the
// subfolders "MainAlbum" and "ResultPicture". The album file is not written. False when the
// folders cannot be made (the album is unchanged then).
bool MakeAlbumInFolder(clsAlbum& album, const clsAlbum& edited, const QString& folder);

// Makes the album an empty one in `folder`: the subfolders "MainAlbum" and "ResultPicture",
// the given name and design size, today's dates and the standard fields. The album file is
// not written. False when the folders cannot be made (the album is unchanged then).
bool NewAlbumInFolder(clsAlbum& album, const QString& folder, const QString& name, int width = 1024,
                      int height = 768);

// An edited cell of the photo list: the text, name-protected, becomes the photo's value of
// the field, and its result picture is deleted so that the next run makes it again.
void SetPhotoFieldValue(const clsAlbum& album, clsPhoto& photo, const QString& field, const QString& text);
