#pragma once

#include <string>

// Folders of the suite that programs without Qt need as well; the paths match what Tessaly
// reports (QDir::tempPath(), QStandardPaths::GenericDataLocation).

// $TMPDIR when it names a folder, else "/tmp", with links resolved; no final "/".
std::string temporaryBase();

// Where a run's own folder is made, the first of these whose file system lets programs run
// (hardened systems mount the temporary folder noexec): $XDG_RUNTIME_DIR when it names a
// folder of this user that nobody else may enter, temporaryBase(), then $XDG_CACHE_HOME (or
// ~/.cache) + "/quoralis", made private on demand. temporaryBase() when none does.
std::string runFolderBase();

// True when programs may be started from files in the folder `path` (its file system is not
// mounted noexec).
bool allowsPrograms(const std::string& path);

// A folder of one run, made fresh under runFolderBase() with an unguessable name, mode 0700,
// and held by a descriptor; everything in it is created relative to that descriptor. The folder
// and all below it go when the object does, unless release() was called.
class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool make(std::string& why);
    const std::string& path() const { return m_path; }
    int fd() const { return m_fd; }
    // Removes the folder and everything in it now; links inside are removed, never followed.
    void remove();

private:
    std::string m_path;
    int m_fd = -1;
};

// Creates the file `name` in the folder `dirFd`; fails when anything, a link included, is
// there already. The descriptor is open for writing; -1 with errno set on failure.
int createNewFileAt(int dirFd, const std::string& name, unsigned mode);

// Opens the folder `name` in `dirFd` when it is a real folder of this user that others cannot
// enter or change; -1 otherwise.
int openOwnFolderAt(int dirFd, const std::string& name);

// Removes `name` in `dirFd` and, for a folder, everything below it, without following links.
bool removeTreeAt(int dirFd, const std::string& name);

// Creates the folder with mode 0700 when missing. True when it is then a real folder (not a
// symbolic link) owned by this user; a folder of ours that others could enter is closed to
// them first. Anything else (another owner, a link, a file) is refused with the reason in why.
bool ensurePrivateFolder(const std::string& path, std::string& why);

// $XDG_DATA_HOME (when absolute) or $HOME/.local/share, + "/quoralis/system". With `create`
// the folders below that existing data folder (or home) are made; a data folder or home that
// does not exist is never made. "" when there is none or it cannot be made.
std::string systemFolderPath(bool create = true);

// mkdir -p with the given mode for the folders it creates.
bool makeFolders(const std::string& path, unsigned mode);
