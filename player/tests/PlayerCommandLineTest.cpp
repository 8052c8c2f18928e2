/*
 * Table test of the player's command-line parser. Each Case holds one raw command-line string and
 * what parsing must yield: the play mode, the album and AVI paths, the packaged data file with its
 * start offset, and an optional window handle. ChoosesModeAndParts runs once per case and compares
 * every field. So each case also pins the empty strings and zeros for the parts its mode does not
 * use.
 */
#include "player/core/PlayerCommandLine.h"

#include <gtest/gtest.h>

namespace {

// The expected parts. The text fields are UTF-8 literals, converted before comparing, and ""
// stands for a part that is absent.
struct Case {
    const char* commandLine;
    PlayMode mode;
    const char* albumFile;
    const char* aviFile;
    const char* dataFile;
    std::int64_t dataStart;
    bool hasHandle;
    std::int64_t handle;
};

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, ChoosesModeAndParts) {
    const Case& c = GetParam();
    // The whole command line is parsed as one string, not as separate arguments.
    const PlayerCommandLine parsed = parsePlayerCommandLine(QString::fromUtf8(c.commandLine));
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.albumFile, QString::fromUtf8(c.albumFile));
    EXPECT_EQ(parsed.aviFile, QString::fromUtf8(c.aviFile));
    EXPECT_EQ(parsed.dataFile, QString::fromUtf8(c.dataFile));
    EXPECT_EQ(parsed.dataStart, c.dataStart);
    EXPECT_EQ(parsed.hasWindowHandle, c.hasHandle);
    EXPECT_EQ(parsed.windowHandle, c.handle);
}

// The letter after the slash chooses the mode in either case ("/S" and "/s", "/P" and "/p", "/C"
// and "/c"), and so do the key names ("*startloc=" works like "*STARTLOC="). Leading blanks are
// skipped. "/2" with no second path still means AVI export, with an empty AVI file. "/3" means
// nothing. A handle too large for 64 bits leaves no handle, while the mode stays Preview.
// Configure never takes a handle, even from "/c:4711".
INSTANTIATE_TEST_SUITE_P(
    Modes, CommandLineTable,
    ::testing::Values(
        // Editor play and AVI export: paths keep their case and their blanks.
        Case{"/1*/home/Ann/My Albums/Trip 2024/album.vq2", PlayMode::EditorPlay,
             "/home/Ann/My Albums/Trip 2024/album.vq2", "", "", 0, false, 0},
        Case{"/2*/data/Album.VQ2*/data/Out Put/Trip.avi", PlayMode::AviExport, "/data/Album.VQ2",
             "/data/Out Put/Trip.avi", "", 0, false, 0},
        Case{"  /1*/a/album.vq2", PlayMode::EditorPlay, "/a/album.vq2", "", "", 0, false, 0},
        Case{"/2*/a/album.vq2", PlayMode::AviExport, "/a/album.vq2", "", "", 0, false, 0},
        // Exe album: "*S" of "*STARTLOC=".
        Case{"*STARTLOC=123456*DATAFILE=/tmp/My Trip.exe", PlayMode::ExeAlbum, "", "", "/tmp/My Trip.exe",
             123456, false, 0},
        Case{"*startloc=77*datafile=/x/a=b.exe", PlayMode::ExeAlbum, "", "", "/x/a=b.exe", 77, false, 0},
        // The package path is everything after "*DATAFILE=", "*" and a second key included.
        Case{"*STARTLOC=9*DATAFILE=/x/a*b.exe", PlayMode::ExeAlbum, "", "", "/x/a*b.exe", 9, false, 0},
        Case{"/s*STARTLOC=9*DATAFILE=/x/*STARTLOC=1*DATAFILE=/y.scr", PlayMode::ScreenSaver, "", "",
             "/x/*STARTLOC=1*DATAFILE=/y.scr", 9, false, 0},
        // Screen saver: only the last two parts count, whatever comes between.
        Case{"/S*STARTLOC=10*DATAFILE=/s/Show.scr", PlayMode::ScreenSaver, "", "", "/s/Show.scr", 10, false,
             0},
        Case{"/s /x /y*extra*STARTLOC=10*DATAFILE=/s/Show.scr", PlayMode::ScreenSaver, "", "", "/s/Show.scr",
             10, false, 0},
        // Preview and password change carry a window handle after two characters and a blank.
        Case{"/p 1234*STARTLOC=5*DATAFILE=/s/Show.scr", PlayMode::Preview, "", "", "/s/Show.scr", 5, true,
             1234},
        Case{"/P*STARTLOC=5*DATAFILE=/s/Show.scr", PlayMode::Preview, "", "", "/s/Show.scr", 5, false, 0},
        Case{"/a 99", PlayMode::ChangePassword, "", "", "", 0, true, 99},
        Case{"/c:4711", PlayMode::Configure, "", "", "", 0, false, 0},
        Case{"/C", PlayMode::Configure, "", "", "", 0, false, 0},
        // Anything else starts nothing.
        Case{"", PlayMode::None, "", "", "", 0, false, 0},
        Case{"   ", PlayMode::None, "", "", "", 0, false, 0},
        Case{"/3*/a/album.vq2", PlayMode::None, "", "", "", 0, false, 0},
        Case{"album.vq2", PlayMode::None, "", "", "", 0, false, 0},
        Case{"/p 99999999999999999999*S*D", PlayMode::Preview, "", "", "D", 0, false, 0}));

} // namespace
