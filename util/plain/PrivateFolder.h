#pragma once

#include <string>

// Folders of the suite that programs without Qt need as well; the paths match what Tessaly
// reports (QDir::tempPath(), QStandardPaths::GenericDataLocation).

// $TMPDIR when it names a folder, else "/tmp", with links resolved; no final "/".
std::string temporaryBase();

// The per-user private folder that stands for the shared temporary folder when files are
// extracted: temporaryBase() + "/quoralis-" + the user id.
std::string privateTempFolderPath();

// Creates the folder with mode 0700 when missing. True when it is then a real folder (not a
// symbolic link) owned by this user; a folder of ours that others could enter is closed to
// them first. Anything else (another owner, a link, a file) is refused with the reason in why.
bool ensurePrivateFolder(const std::string& path, std::string& why);

// $XDG_DATA_HOME (when absolute) or $HOME/.local/share, + "/quoralis/system", created with
// its parents; "" when there is no home or it cannot be made.
std::string systemFolderPath();

// mkdir -p with the given mode for the folders it creates.
bool makeFolders(const std::string& path, unsigned mode);
