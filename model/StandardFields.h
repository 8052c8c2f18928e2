#pragma once

#include <QString>

class clsAlbum;

// The fields every album of the editor carries, which photo import fills.
namespace standardfields {

// Adds PhotoID (hidden), Title, Description, Width, Height, File Date and File Length (KB),
// each 2000 wide, unless the album already has a field named PhotoID (trimmed, without case).
void AddStandardFields(clsAlbum& album);

// PhotoID, Title, File Date, File Length (KB), Width and Height: never renamed or deleted.
bool isProtectedField(const QString& name);

} // namespace standardfields
