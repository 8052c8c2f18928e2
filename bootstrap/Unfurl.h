#pragma once

#include <string>

// Unfurl: makes this computer able to run the player of a play package. Runs in the run
// folder the launcher extracted the program files to, and places the player in a new folder
// there.
namespace unfurl {

enum ExitCode {
    kDone = 0,
    kRefused = 2, // the player folder name is not a bare name, or the own folder is not private
    kNoSystemFolder = 3,
    kDamaged = 4, // the package's runtime file is damaged: nothing was installed
};

// A copy whose version text compares lower, character by character, is replaced.
bool isOlder(const std::string& installedVersion, const std::string& packageVersion);

// The install steps, with the own folder, the player folder name (the command line) and the
// per-user system folder.
int install(const std::string& ownFolder, const std::string& playerFolderName,
            const std::string& systemFolder);

} // namespace unfurl
