#pragma once

#include <QString>
#include <QStringList>

namespace demo {

// Writes the editor's four decoration libraries into `root` ("PictureProgram"): tileable
// backgrounds, soft-edged mask pictures, frames and picture objects on a mask colour, two
// categories each with their "category.ini" and "frame.ini", and the sample photo
// "imgdisplayarea.jpg". Every picture is drawn here. Returns the problems (none when all
// was written).
QStringList WritePictureLibraries(const QString& root);

// Mask colours of the shipped frames and picture objects (0x00BBGGRR).
inline constexpr qint32 kLibraryFrameMask = 0xFF00FF;  // magenta
inline constexpr qint32 kLibraryObjectMask = 0x00FF00; // green

} // namespace demo
