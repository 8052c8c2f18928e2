#include "bootstrap/Unfurl.h"

#include "bootstrap/RuntimeArchive.h"
#include "util/plain/BareName.h"
#include "util/plain/PlainFiles.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/PrivateFolder.h"
#include "util/plain/RuntimeStamp.h"
#include "util/plain/VersionText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unfurl {

namespace pp = playpackage;

namespace {

void complain(const std::string& text) {
    std::fprintf(stderr, "unfurl: %s\n", text.c_str());
}

std::string name(pp::Place place) {
    return pp::kProgramFileNames[place];
}

// Copies the own folder's file into the system folder when the system has none or an older
// one. An empty file (a place the package left unfilled) never replaces an installed one.
// True when the system folder got a new copy.
bool installWhenMissingOrOlder(const std::string& own, const std::string& system, pp::Place place) {
    const std::string from = own + "/" + name(place);
    const std::string to = system + "/" + name(place);
    if (regularFileSize(from) <= 0) return false;
    if (regularFileSize(to) >= 0 && !isOlder(fileVersionText(to), fileVersionText(from))) return false;
    std::string why;
    if (!copyRegularFile(from, to, 0600, why)) {
        complain(why);
        return false;
    }
    return true;
}

bool writeSmallFile(const std::string& path, const std::string& text) {
    ReplacingFile out;
    return out.open(path, 0600) && out.write(text.data(), text.size()) && out.commit();
}

// Fontconfig of the runtime: its own fonts, which cover every language the player carries,
// and a cache beside them; then the system's fonts, for texts of albums in other scripts.
std::string fontConfig(const std::string& runtime) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <dir>" +
           runtime + "/fonts</dir>\n  <cachedir>" + runtime +
           "/fontcache</cachedir>\n"
           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
           "</fontconfig>\n";
}

std::string freshFolder(const std::string& system) {
    return system + "/" + pp::kRuntimeFolder + ".new";
}

// Unpacks `archive` into a sibling of the runtime folder. Unpacking reads and checks the whole
// archive, so it is also the check: the archive is decoded once. On failure nothing is left.
bool unpackFresh(const std::string& archive, const std::string& system, std::string& why) {
    const std::string fresh = freshFolder(system);
    runtimearchive::removeTree(fresh);
    if (runtimearchive::unpack(archive, fresh, why)) return true;
    runtimearchive::removeTree(fresh);
    return false;
}

// Makes `archive` the installed runtime file. The package's copy lives in the run folder, which
// goes when the run ends, so it is moved when it can be (one rename instead of another 35 MB
// written); from another file system it is copied.
bool installArchive(const std::string& archive, const std::string& installed, std::string& why) {
    const int fd = ::open(archive.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // The launcher wrote it without syncing: its bytes reach the disk before its new name does.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (synced && std::rename(archive.c_str(), installed.c_str()) == 0) return true;
    return copyRegularFile(archive, installed, 0600, why);
}

// Completes the unpacked sibling (its font set and its stamp), installs the runtime file when
// it comes from the package, and only then puts the new folder in place of the old one.
bool placeRuntime(const std::string& archive, const std::string& system) {
    const std::string installed = system + "/" + name(pp::Runtime);
    const std::string folder = system + "/" + pp::kRuntimeFolder;
    const std::string fresh = freshFolder(system);
    const std::string old = folder + ".old";
    std::string why;
    // The paths inside name the folder's final place; the stamp names the archive as it will
    // be installed, and a moved archive keeps its version and size.
    if (!writeSmallFile(fresh + "/fonts.conf", fontConfig(folder)) ||
        !writeSmallFile(fresh + "/.unpacked", runtimeStamp(archive)) ||
        (archive != installed && !installArchive(archive, installed, why))) {
        complain(why.empty() ? fresh + ": cannot be written" : why);
        runtimearchive::removeTree(fresh);
        return false;
    }
    runtimearchive::removeTree(old);
    std::rename(folder.c_str(), old.c_str());
    const bool placed = std::rename(fresh.c_str(), folder.c_str()) == 0;
    if (!placed) complain(folder + ": cannot be replaced");
    runtimearchive::removeTree(old);
    return placed;
}

// Where the runtime comes from this time: nowhere when a whole one of the same or a newer
// version is installed; the installed file when only the unpacked folder needs repair (damaged
// or left half unpacked); otherwise the package's file.
enum class RuntimeSource { Kept, Installed, Packaged };

RuntimeSource runtimeSource(const std::string& own, const std::string& system) {
    const std::string packaged = own + "/" + name(pp::Runtime);
    const std::string installed = system + "/" + name(pp::Runtime);
    const bool hasPackaged = regularFileSize(packaged) > 0;
    const bool newer = hasPackaged && (regularFileSize(installed) <= 0 ||
                                       isOlder(fileVersionText(installed), fileVersionText(packaged)));
    if (runtimeIsWhole(system) && !newer) return RuntimeSource::Kept;
    if (!newer && regularFileSize(installed) > 0) return RuntimeSource::Installed;
    return hasPackaged ? RuntimeSource::Packaged : RuntimeSource::Kept;
}

void copyInto(const std::string& from, const std::string& to, unsigned mode) {
    std::string why;
    if (regularFileSize(from) >= 0 && !copyRegularFile(from, to, mode, why)) complain(why);
}

// Copies a file of the own folder to a file the folder `dirFd` did not hold before.
bool copyIntoNew(const std::string& from, int dirFd, const std::string& folder, const std::string& to,
                 unsigned mode) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int out = in < 0 ? -1 : createNewFileAt(dirFd, to, mode);
    bool ok = in >= 0 && out >= 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            const ssize_t n = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            done += n > 0 ? n : 0;
        }
    }
    const int error = errno;
    if (out >= 0 && ::close(out) != 0) ok = false;
    if (in >= 0) ::close(in);
    if (!ok)
        complain(folder + "/" + to + ": cannot be written from " + from + " (" + std::strerror(error) + ")");
    return ok;
}

// One installer at a time per user: albums started together would otherwise unpack into the
// same folders and undo each other's work. The second waits, then finds the runtime whole.
class InstallLock {
public:
    explicit InstallLock(const std::string& system)
        : m_fd(::open((system + "/.install.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~InstallLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;

private:
    int m_fd;
};

} // namespace

bool isOlder(const std::string& installedVersion, const std::string& packageVersion) {
    return isOlderVersion(installedVersion, packageVersion);
}

int install(const std::string& own, const std::string& playerFolderName, const std::string& system) {
    std::string why;
    // Files are taken from the own folder only when nobody else can have put them there.
    if (!isBareName(playerFolderName) || !ensurePrivateFolder(own, why)) {
        if (!why.empty()) complain(why);
        return kRefused;
    }
    {
        const InstallLock lock(system);
        // Nothing is installed from a package whose runtime is damaged: a half-installed runtime
        // would break every later album of this user. The package's runtime is checked before
        // anything else is installed, by unpacking it when it is to be installed and by reading
        // it through otherwise.
        const std::string runtime = own + "/" + name(pp::Runtime);
        const std::string installed = system + "/" + name(pp::Runtime);
        const bool packaged = regularFileSize(runtime) > 0;
        RuntimeSource source = runtimeSource(own, system);
        if (source == RuntimeSource::Installed && !unpackFresh(installed, system, why)) {
            why.clear();
            source = packaged ? RuntimeSource::Packaged : RuntimeSource::Kept;
        }
        bool unpacked = source == RuntimeSource::Installed;
        if (source == RuntimeSource::Packaged) {
            unpacked = unpackFresh(runtime, system, why);
            // A folder that cannot be written is no damage: the rest is installed as before.
            std::string damage;
            if (!unpacked && !runtimearchive::verify(runtime, damage)) {
                complain(damage);
                return kDamaged;
            }
            if (!unpacked) complain(why);
        } else if (packaged && !runtimearchive::verify(runtime, why)) {
            runtimearchive::removeTree(freshFolder(system));
            complain(why);
            return kDamaged;
        }

        for (const pp::Place place : {pp::MusicBase, pp::MusicMixer, pp::ClassLibrary, pp::UtilityLibrary})
            installWhenMissingOrOlder(own, system, place);
        if (unpacked) placeRuntime(source == RuntimeSource::Installed ? installed : runtime, system);
        // The player's settings are kept between runs in the system folder; the package's copy
        // is the first one.
        const std::string profile = system + "/" + name(pp::PlayerProfile);
        if (regularFileSize(profile) < 0) copyInto(own + "/" + name(pp::PlayerProfile), profile, 0600);
    }

    // The player folder and its files are new in the run folder: nothing found there is used.
    const int ownFd = ::open(own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const std::string player = own + "/" + playerFolderName;
    if (ownFd < 0 || ::mkdirat(ownFd, playerFolderName.c_str(), 0700) != 0) {
        complain(player + ": cannot be made (" + std::strerror(errno) + ")");
        if (ownFd >= 0) ::close(ownFd);
        return kRefused;
    }
    const int playerFd = openOwnFolderAt(ownFd, playerFolderName);
    ::close(ownFd);
    const bool placed =
        playerFd >= 0 &&
        copyIntoNew(own + "/" + name(pp::Player), playerFd, player, name(pp::Player), 0700) &&
        copyIntoNew(own + "/" + name(pp::PackageIndex), playerFd, player, name(pp::PackageIndex), 0600);
    if (playerFd >= 0) ::close(playerFd);
    if (!placed) return kRefused;

    for (const pp::Place place :
         {pp::PlayerProfile, pp::PackageIndex, pp::ClassLibrary, pp::MusicMixer, pp::MusicBase, pp::Player})
        removeFile(own + "/" + name(place));
    return kDone;
}

} // namespace unfurl
