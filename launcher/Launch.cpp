#include "launcher/Launch.h"

#include "util/plain/PlainFiles.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/PrivateFolder.h"
#include "util/plain/RuntimeStamp.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bootwrap {

namespace pp = playpackage;

namespace {

void complain(const std::string& text) {
    std::fprintf(stderr, "bootwrap: %s\n", text.c_str());
}

// Reads exactly `size` bytes at `at`; false when the package ends first.
bool readAt(int package, char* buffer, std::size_t size, std::int64_t at) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(package, buffer + got, size - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies one program file out of the package, in the pieces the package format names, into a
// file the run folder did not hold before.
bool extract(int package, std::int64_t start, std::uint32_t length, const RunFolder& folder, const char* name,
             unsigned mode) {
    const std::string target = folder.path() + "/" + name;
    const int out = createNewFileAt(folder.fd(), name, mode);
    if (out < 0) {
        complain(target + ": cannot be created (" + std::strerror(errno) + ")");
        return false;
    }
    char buffer[pp::kCopyPiece];
    std::int64_t at = start;
    bool ok = true;
    for (const std::uint32_t piece : pp::copyPieces(length)) {
        if (!readAt(package, buffer, piece, at)) {
            complain(target + ": the package ends early");
            ok = false;
            break;
        }
        if (!writeAll(out, buffer, piece)) {
            complain(target + ": cannot be written (" + std::strerror(errno) + ")");
            ok = false;
            break;
        }
        at += piece;
    }
    if (::close(out) != 0 && ok) {
        complain(target + ": cannot be written (" + std::strerror(errno) + ")");
        ok = false;
    }
    return ok;
}

// True when the player the bootstrapper placed is a regular file of this user in a folder of
// this user, byte for byte the player of the package: nothing else is ever started.
bool isPackagedPlayer(int package, const pp::PackageHead& head, const RunFolder& folder, std::string& why) {
    const std::string path =
        folder.path() + "/" + pp::kPlayerFolder + "/" + pp::kProgramFileNames[pp::Player];
    why = path + ": not the player of this album";
    const int inner = openOwnFolderAt(folder.fd(), pp::kPlayerFolder);
    if (inner < 0) return false;
    const int player = ::openat(inner, pp::kProgramFileNames[pp::Player], O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    ::close(inner);
    struct stat st {};
    bool same = player >= 0 && ::fstat(player, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                (st.st_mode & 022) == 0 && st.st_size == static_cast<off_t>(head.fileLength[pp::Player]);
    char ours[pp::kCopyPiece];
    char theirs[pp::kCopyPiece];
    std::int64_t at = 0;
    for (const std::uint32_t piece : pp::copyPieces(head.fileLength[pp::Player])) {
        if (!same) break;
        same = readAt(package, ours, piece, head.fileStart[pp::Player] + at) &&
               readAt(player, theirs, piece, at) && std::memcmp(ours, theirs, piece) == 0;
        at += piece;
    }
    if (player >= 0) ::close(player);
    return same;
}

// The program being waited for. A screen saver host or a session ends a run by signalling
// the launcher, the one process it knows; the program that draws must hear it too, so it can
// remove what it extracted and its window goes with the host's.
// A signal that comes while no program runs stops the run at the next step, so the run folder
// is still removed.
volatile std::sig_atomic_t gChild = 0;
volatile std::sig_atomic_t gStopSignal = 0;
constexpr int kForwarded[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void forwardSignal(int signal) {
    gStopSignal = signal;
    if (gChild > 0) ::kill(static_cast<pid_t>(gChild), signal);
}

// Catches the forwarded signals for as long as it lives.
class SignalForwarding {
public:
    SignalForwarding() {
        struct sigaction forward {};
        forward.sa_handler = forwardSignal;
        sigemptyset(&forward.sa_mask);
        for (std::size_t i = 0; i < std::size(kForwarded); ++i)
            ::sigaction(kForwarded[i], &forward, &m_previous[i]);
    }
    ~SignalForwarding() {
        for (std::size_t i = 0; i < std::size(kForwarded); ++i)
            ::sigaction(kForwarded[i], &m_previous[i], nullptr);
    }

private:
    struct sigaction m_previous[std::size(kForwarded)]{};
};

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Starts the program and waits for it. Its status as the launcher's own: the exit code, or
// 128 + the signal that ended it; -1 when it could not be started.
int runAndWait(std::vector<std::string> argv, std::vector<std::string> env) {
    std::vector<char*> args = pointers(argv);
    std::vector<char*> vars = pointers(env);
    // The default actions come back in the child, or a program started while a signal is
    // caught here would ignore what is forwarded to it.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : kForwarded)
        sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, args[0], nullptr, &attributes, args.data(), vars.data());
    ::posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        complain(argv[0] + ": " + std::strerror(failed));
        return -1;
    }
    gChild = pid;
    // A signal that came just before the program existed is passed on now.
    if (gStopSignal != 0) ::kill(pid, gStopSignal);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    gChild = 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        env.emplace_back(*e);
    return env;
}

void putInFront(std::vector<std::string>& env, const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    for (std::string& entry : env) {
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string old = entry.substr(prefix.size());
        entry = prefix + value + (old.empty() ? "" : ":" + old);
        return;
    }
    env.push_back(prefix + value);
}

void setWhenUnset(std::vector<std::string>& env, const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    for (const std::string& entry : env)
        if (entry.compare(0, prefix.size(), prefix) == 0 && entry.size() > prefix.size()) return;
    env.push_back(prefix + value);
}

// Bytes in the files below `path`, links not followed.
long long treeSize(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    if (!S_ISDIR(st.st_mode)) return S_ISREG(st.st_mode) ? st.st_size : 0;
    long long total = 0;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                total += treeSize(path + "/" + entry->d_name);
        ::closedir(dir);
    }
    return total;
}

} // namespace

std::string playerArgument(const std::vector<std::string>& ownArguments, long long dataStart,
                           const std::string& ownPath) {
    std::string text;
    for (std::size_t i = 0; i < ownArguments.size(); ++i)
        text += (i ? " " : "") + ownArguments[i];
    return text + pp::kStartKey + std::to_string(dataStart) + pp::kDataFileKey + ownPath;
}

std::vector<std::string> playerEnvironment(const std::vector<std::string>& environment,
                                           const std::string& systemFolder) {
    std::vector<std::string> env = environment;
    putInFront(env, "LD_LIBRARY_PATH", systemFolder + ":" + systemFolder + "/" + pp::kRuntimeLibraries);
    putInFront(env, "QT_PLUGIN_PATH", systemFolder + "/" + pp::kRuntimePlugins);
    // The runtime's own font set, so the player shows text where no fonts are installed.
    const std::string fonts = systemFolder + "/" + pp::kRuntimeFontConfig;
    if (regularFileSize(fonts) >= 0) setWhenUnset(env, "FONTCONFIG_FILE", fonts);
    const std::string soundFont = systemFolder + "/" + pp::kRuntimeSoundFont;
    if (regularFileSize(soundFont) > 0) setWhenUnset(env, "SDL_SOUNDFONTS", soundFont);
    return env;
}

int uninstall(const std::vector<std::string>& arguments, std::FILE* answers) {
    const std::string system = systemFolderPath(false);
    struct stat st {};
    if (system.empty() || ::lstat(system.c_str(), &st) != 0) {
        std::printf("No player runtime is installed for this user%s.\n", system.empty() ? "" : (" (" + system + ")").c_str());
        return kPlayed;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        complain(system + ": not a folder of this user; left alone");
        return kNoPackage;
    }
    const bool yes = arguments.size() > 1 && (arguments[1] == "--yes" || arguments[1] == "-y");
    if (!yes) {
        std::printf("Remove the player runtime that exe and screen saver albums installed for this user,\n"
                    "%s (%lld MB)? Albums install it again when they next start. [y/N] ",
                    system.c_str(), static_cast<long long>((treeSize(system) + (1 << 19)) >> 20));
        std::fflush(stdout);
        char answer[16] = {};
        if (!answers || !std::fgets(answer, sizeof answer, answers) || (answer[0] != 'y' && answer[0] != 'Y')) {
            std::printf("%sNothing was removed.\n", answers && !std::feof(answers) ? "" : "\n");
            return kPlayed;
        }
    }
    // Removed through the folder above it, never following a link.
    const std::string parent = system.substr(0, system.rfind('/'));
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool removed = parentFd >= 0 && removeTreeAt(parentFd, system.substr(system.rfind('/') + 1));
    if (parentFd >= 0) ::close(parentFd);
    if (!removed) {
        complain(system + ": could not be removed completely (" + std::strerror(errno) + ")");
        return kNotStarted;
    }
    std::printf("Removed %s.\n", system.c_str());
    return kPlayed;
}

int run(const std::string& ownPath, const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments[0] == "--uninstall") return uninstall(arguments, stdin);
    const int package = ::open(ownPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (package < 0) {
        complain(ownPath + ": cannot be read (" + std::strerror(errno) + ")");
        return kNoPackage;
    }
    pp::PackageHead head;
    const pp::HeadResult found = pp::readPackageHead(package, head);
    if (found != pp::HeadResult::Ok) {
        complain(ownPath + (found == pp::HeadResult::Damaged ? ": the album file is damaged"
                                                             : ": not an album file (no marker)"));
        ::close(package);
        return kNoPackage;
    }

    const SignalForwarding forwarding;
    const int status = [&] {
        // Made fresh for this run and removed when it ends, whatever ended it.
        RunFolder folder;
        std::string why;
        if (!folder.make(why)) {
            complain(why);
            return int(kNotStarted);
        }
        // The runtime (most of the package) is copied out only when this user's installed one
        // would not serve; the bootstrapper keeps the installed one when none comes with it.
        const bool runtimeInstalled = installedRuntimeServes(systemFolderPath(false), ownPath,
                                                             head.fileStart[pp::Runtime], head.fileLength[pp::Runtime]);
        for (std::size_t place = 0; place < pp::kProgramFileCount; ++place) {
            if (place == pp::Runtime && runtimeInstalled) continue;
            const bool program = place == pp::Bootstrapper || place == pp::Player;
            if (gStopSignal != 0 || !extract(package, head.fileStart[place], head.fileLength[place], folder,
                                             pp::kProgramFileNames[place], program ? 0700 : 0600))
                return gStopSignal != 0 ? 128 + int(gStopSignal) : int(kNotStarted);
        }

        const std::vector<std::string> env = currentEnvironment();
        const int installed = runAndWait(
            {folder.path() + "/" + pp::kProgramFileNames[pp::Bootstrapper], pp::kPlayerFolder}, env);
        if (gStopSignal != 0) return 128 + int(gStopSignal);
        if (installed != 0) {
            if (installed > 0)
                complain("the player could not be installed (the bootstrapper ended with " +
                         std::to_string(installed) + ")");
            return int(kNotStarted);
        }
        if (!isPackagedPlayer(package, head, folder, why)) {
            complain(why);
            return int(kNotStarted);
        }
        const std::string systemFolder = systemFolderPath(false);
        const int played =
            runAndWait({folder.path() + "/" + pp::kPlayerFolder + "/" + pp::kProgramFileNames[pp::Player],
                        playerArgument(arguments, head.dataStart, ownPath)},
                       systemFolder.empty() ? env : playerEnvironment(env, systemFolder));
        return played < 0 ? int(kNotStarted) : played;
    }();
    ::close(package);
    return status;
}

} // namespace bootwrap
