#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The run modes of the player, chosen by the start of its command line.
enum class PlayMode : std::int32_t {
    None = 0,           // unrecognised: the program ends without a window
    EditorPlay = 1,     // "/1*ALBUM"
    AviExport = 2,      // "/2*ALBUM*AVI"
    ExeAlbum = 3,       // "*STARTLOC=n*DATAFILE=exe"
    ScreenSaver = 4,    // "/S ... *STARTLOC=n*DATAFILE=exe"
    Preview = 5,        // "/P handle ... *STARTLOC=n*DATAFILE=exe"
    Configure = 6,      // "/C ..."
    ChangePassword = 7, // "/A handle ..."
};

// What the command line says. Texts keep the case they were given: the mode is chosen from
// the upper-cased text, but a path in upper case would name another file on this system.
struct PlayerCommandLine {
    PlayMode mode = PlayMode::None;
    QStringList parts;            // the command line split at every "*"
    QString albumFile;            // modes 1 and 2: part 1
    QString aviFile;              // mode 2: part 2
    std::int64_t dataStart = 0;   // modes 3 to 5: the number after "=" in the next-to-last part
    QString dataFile;             // modes 3 to 5: the text after the first "=" of the last part
    bool hasWindowHandle = false; // modes 5 and 7: a number starts at the fourth character
    std::int64_t windowHandle = 0;
};

PlayerCommandLine parsePlayerCommandLine(const QString& commandLine);
