#pragma once

#include <QImage>
#include <QString>

// Makes the picture the desktop's wallpaper: it is written as "QZWALLPAPER.BMP" to the
// per-user Windows folder and handed to the desktop's own setting tool where one is found.
// Returns the file written ("" when it could not be); a desktop without a known tool keeps
// its wallpaper, silently.
QString SetDesktopWallpaper(const QImage& picture);
