#pragma once

#include <QString>
#include <functional>

// Picture names the model makes up (a photo's result picture and thumbnail) must never be a
// name already in use: neither one that a live photo holds, nor a file in the picture folders
// of a live album. The time-of-day names alone collide often in large albums.
namespace uniquenames {

// A live photo holds the names it carries; counted, since copies of a photo share them.
void holdPictureName(const QString& name);
void releasePictureName(const QString& name);

// A fresh "JPG" name: no live photo holds it, and no "MainAlbum" or "ResultPicture" folder
// of a live album has a file of that name (compared without case). The caller holds it.
QString newPictureName();

// Album folders whose picture folders new names are checked against; counted.
void addAlbumFolder(const QString& albumFolder);
void removeAlbumFolder(const QString& albumFolder);

// Replaces the source of candidate names (the utility library's temporary names) so tests
// can make candidates collide; an empty function restores it.
void setNameSource(std::function<QString()> source);

} // namespace uniquenames
