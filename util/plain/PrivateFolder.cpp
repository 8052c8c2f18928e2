/*
 * Chooses and builds the folders the suite writes into, using only POSIX calls. temporaryBase and
 * runFolderBase pick a base folder. RunFolder makes a fresh folder there with mkdtemp and holds a
 * descriptor to it, and remove() empties it through that descriptor with removeTreeAt, so names
 * are looked up inside the held folder. ensurePrivateFolder and openOwnFolderAt open without
 * following links and check owner and mode on the opened descriptor. systemFolderPath derives the
 * per-user data folder and creates folders only below an anchor that already exists.
 */
#include "util/plain/PrivateFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

bool isFolder(const char* path) {
    struct stat st {};
    // The null and empty checks come first, so an unset environment variable can be passed
    // straight in and reads as "not a folder".
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    // When realpath fails, the path comes back unchanged rather than empty, so callers always get
    // a usable string.
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

} // namespace

std::string temporaryBase() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = isFolder(tmp) ? resolved(tmp) : resolved("/tmp");
    // Trailing slashes are trimmed but a lone root is kept: "/tmp//" becomes "/tmp", while "/"
    // stays "/".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

bool allowsPrograms(const std::string& path) {
    struct statvfs fs {};
    // A failing statvfs counts as "no programs", so a path that cannot be examined is passed over.
    return ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_NOEXEC) == 0;
}

std::string runFolderBase() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        struct stat st {};
        const std::string base = resolved(runtime);
        // The runtime folder is taken only when it is a folder owned by the effective user, has no
        // group or other permission bits, and lies on a file system that allows programs. In every
        // other case the temporary base is tried next.
        if (::stat(base.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0 && allowsPrograms(base))
            return base;
    }
    const std::string temporary = temporaryBase();
    if (allowsPrograms(temporary)) return temporary;

    std::string cache;
    const char* xdgCache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdgCache && xdgCache[0] == '/')
        cache = xdgCache;
    else if (home && home[0] == '/' && isFolder(home))
        cache = std::string(home) + "/.cache";
    if (!cache.empty()) {
        const std::string own = cache + "/quoralis";
        std::string why;
        // makeFolders creates the cache path, and ensurePrivateFolder then creates "quoralis" or
        // tightens it to 0700. If any step fails, the temporary base is returned below even though
        // it disallows programs.
        if (makeFolders(cache, 0700) && ensurePrivateFolder(own, why) && allowsPrograms(own)) return own;
    }
    return temporary;
}

RunFolder::~RunFolder() {
    remove();
}

bool RunFolder::make(std::string& why) {
    // mkdtemp rewrites the six X's in place, which is why name is a mutable string handed over
    // through data().
    std::string name = runFolderBase() + "/quoralis-XXXXXX";
    if (!::mkdtemp(name.data())) {
        why = name + ": cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    // m_path is set before the checks, so a failed check can still call remove() to delete the
    // folder just made.
    m_path = name;
    m_fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // O_NOFOLLOW makes the open fail when a link stands at the name. The owner and mode are then
    // read from the opened descriptor, not from the path.
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        why = name + ": not a private folder of this user";
        remove();
        return false;
    }
    return true;
}

void RunFolder::remove() {
    if (m_path.empty()) return;
    // Emptied through the descriptor, so a folder put in its place by a rename is left alone.
    if (m_fd >= 0) {
        // fdopendir takes over the descriptor it is given, so it gets a dup. closedir then leaves
        // m_fd open for the removals that follow.
        if (DIR* dir = ::fdopendir(::dup(m_fd))) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.emplace_back(entry->d_name);
            ::closedir(dir);
            // All names are collected and the listing is closed before any entry is removed.
            for (const std::string& name : names)
                removeTreeAt(m_fd, name);
        }
        ::close(m_fd);
        // Resetting m_fd here, and clearing m_path below, makes a second call (such as the
        // destructor after an explicit remove) return at once.
        m_fd = -1;
    }
    ::rmdir(m_path.c_str());
    m_path.clear();
}

int createNewFileAt(int dirFd, const std::string& name, unsigned mode) {
    // O_CREAT together with O_EXCL fails when anything already exists under the name, a dangling
    // link included.
    return ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int openOwnFolderAt(int dirFd, const std::string& name) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // Only group and other write bits (022) are refused here. Unlike ensurePrivateFolder, a folder
    // others may read or enter is accepted.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool removeTreeAt(int dirFd, const std::string& name) {
    // A plain unlinkat removes a file or link. A folder fails it and falls through to the
    // recursive branch. ENOENT counts as success, so a name that is already gone is fine.
    if (::unlinkat(dirFd, name.c_str(), 0) == 0 || errno == ENOENT) return true;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(dir);
        // Failures of the inner removals are not checked. The final AT_REMOVEDIR fails while
        // anything remains, and that result is what gets returned.
        for (const std::string& inner : names)
            removeTreeAt(fd, inner);
    }
    ::close(fd);
    return ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

bool ensurePrivateFolder(const std::string& path, std::string& why) {
    // An existing entry (EEXIST) is accepted here and judged below: a link fails the open, and a
    // plain file fails S_ISDIR.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    // Opened without following a link, so the checks and the mode change hit the folder itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = path + ": not a folder of its own (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (ok && st.st_uid != ::geteuid()) {
        why = path + ": belongs to another user";
        ok = false;
    }
    // The mode changes only when group or other bits are set, so 0755 becomes 0700 and a folder
    // already at 0700 is left untouched.
    if (ok && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        why = path + ": cannot be closed to other users (" + std::strerror(errno) + ")";
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool makeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    // Each prefix up to a slash is made in turn. The search starts at index 1 so a leading "/"
    // gives no empty prefix: "/a/b" makes "/a", then "/a/b" on the npos pass. Because EEXIST is
    // tolerated, isFolder confirms at the end that the path really is a folder.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    return isFolder(path.c_str());
}

std::string systemFolderPath(bool create) {
    std::string data;
    std::string anchor; // made by the user or the system, never by us
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        data = anchor = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without an absolute XDG_DATA_HOME or an absolute HOME there is no path at all, whatever
        // create says.
        if (!home || home[0] != '/') return {};
        anchor = home;
        data = std::string(home) + "/.local/share";
    }
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    const std::string folder = data + "/quoralis/system";
    if (!create) return folder;
    // Only the folders below the anchor are made, each with mode 0700. A missing anchor gives "".
    return isFolder(anchor.c_str()) && makeFolders(folder, 0700) ? folder : std::string();
}
