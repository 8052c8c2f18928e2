#pragma once

#include <QString>
#include <optional>

// The player as a screen saver "hack" of a saver daemon such as XScreenSaver, which names the
// window to draw in (XSCREENSAVER_WINDOW, or -window-id on the command line) and ends the
// program with SIGTERM.

// The album the saver shows: an album file (.vq2) the player plays itself, or an exported
// screen saver or exe album, which is run with "/p WINDOW".
struct SaverAlbum {
    enum class Kind { AlbumFile, Package };
    Kind kind = Kind::AlbumFile;
    QString path;
    QString problem; // why there is nothing to show ("" when there is)
};

// `given` is the album on the command line, else `configured` (the player profile's
// [ScreenSaver] Album). Only a regular file counts.
SaverAlbum chooseSaverAlbum(const QString& given, const QString& configured);

// The X11 window to draw in: `argument` (of -window-id) when given, else `environment` (the
// value of XSCREENSAVER_WINDOW); decimal or 0x-hexadecimal, a 32-bit id other than 0.
// Nothing when neither names a window; `bad` is set when one is given but is no window id.
std::optional<quint32> saverWindow(const QString& argument, const QString& environment, bool* bad = nullptr);
