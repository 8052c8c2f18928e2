#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Bootwrap: extracts the program files of the package it heads into a folder of its own for
// this run, runs the bootstrapper, then the player on the album data behind them, and removes
// the folder when the player ends.
namespace bootwrap {

// Once the player ran, its own status is the launcher's (128 + the signal when one ended it).
enum ExitCode {
    kPlayed = 0,     // the player ran and ended well
    kNoPackage = 2,  // no marker, or a damaged head: nothing was extracted or started
    kNotStarted = 3, // the run folder, an extracted file, the bootstrapper or the player failed
                     // before the show
};

// The player's single argument: the launcher's own arguments joined by blanks, then
// "*STARTLOC=" + dataStart + "*DATAFILE=" + ownPath. The parts are separated by "*", so
// paths with blanks arrive unchanged.
std::string playerArgument(const std::vector<std::string>& ownArguments, long long dataStart,
                           const std::string& ownPath);

// The environment the player gets: the given one with the library, plugin, font and sound
// font paths of the runtime in the per-user system folder put in front.
std::vector<std::string> playerEnvironment(const std::vector<std::string>& environment,
                                           const std::string& systemFolder);

// With "--uninstall" first among the arguments, removes the per-user runtime
// (systemFolderPath()) instead, after asking on `answers` ("y"), or at once with "--yes".
int uninstall(const std::vector<std::string>& arguments, std::FILE* answers);

int run(const std::string& ownPath, const std::vector<std::string>& arguments);

} // namespace bootwrap
