#include "util/plain/PrivateFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFolder(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

} // namespace

std::string temporaryBase() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = isFolder(tmp) ? resolved(tmp) : resolved("/tmp");
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

std::string privateTempFolderPath() {
    return temporaryBase() + "/quoralis-" + std::to_string(::geteuid());
}

bool ensurePrivateFolder(const std::string& path, std::string& why) {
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
    if (ok && (st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        why = path + ": cannot be closed to other users (" + std::strerror(errno) + ")";
        ok = false;
    }
    ::close(fd);
    return ok;
}

bool makeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    return isFolder(path.c_str());
}

std::string systemFolderPath() {
    std::string data;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        data = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        data = std::string(home) + "/.local/share";
    }
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    const std::string folder = data + "/quoralis/system";
    return makeFolders(folder, 0700) ? folder : std::string();
}
