#pragma once

#include <QString>

// Keeps Qt's notices about the session that say nothing to a user ("XDG_RUNTIME_DIR not set",
// "This plugin does not support propagateSizeHints()") off the terminal. Everything else
// passes through; with QUORALIS_DEBUG set in the environment nothing is held back.
// Call once at the start of main, before the application object is made.
void quietenSessionNotices();

// Why a window program cannot start here: no X11 or Wayland display and no Qt platform
// chosen in QT_QPA_PLATFORM ("" when one is there). Said in one line in place of Qt's abort.
QString missingDisplayText(const char* program);

// On a Wayland session without X11 (WAYLAND_DISPLAY set, DISPLAY not), asks Qt for its
// Wayland platform unless QT_QPA_PLATFORM already names one.
void preferWaylandWithoutX11();
