#pragma once

#include <QString>

class clsAlbum;
class clsCategory;
class clsPhoto;

// Fills the "[@name@]" placeholders of a text object: a name that is one of the album's user
// fields takes the photo's value of that field (a blank value leaves the placeholder), any
// other name the text form of the album's property of that name, else of the category's.
// Placeholders left over are removed with their markers. Lookups never fail: what cannot be
// read is left and then removed. Any of the three records may be missing.
QString fillTextPlaceholders(const QString& text, clsAlbum* album, clsCategory* category, clsPhoto* photo);
