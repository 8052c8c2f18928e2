#include "launcher/Launch.h"

#include "util/plain/PlainFiles.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/PrivateFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bootwrap {

namespace pp = playpackage;

namespace {

void complain(const std::string& text) {
    std::fprintf(stderr, "bootwrap: %s\n", text.c_str());
}

// Copies one program file out of the package in the pieces the package format names.
bool extract(int package, std::int64_t start, std::uint32_t length, const std::string& target,
             unsigned mode) {
    ReplacingFile out;
    if (!out.open(target, mode)) {
        complain(out.error());
        return false;
    }
    char buffer[pp::kCopyPiece];
    std::int64_t at = start;
    for (const std::uint32_t piece : pp::copyPieces(length)) {
        std::size_t got = 0;
        while (got < piece) {
            const ssize_t n = ::pread(package, buffer + got, piece - got, static_cast<off_t>(at + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                complain(target + ": the package ends early");
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        if (!out.write(buffer, piece)) {
            complain(out.error());
            return false;
        }
        at += piece;
    }
    if (!out.commit()) {
        complain(out.error());
        return false;
    }
    return true;
}

// The program being waited for. A screen saver host or a session ends a run by signalling
// the launcher, the one process it knows; the program that draws must hear it too, so it can
// remove what it extracted and its window goes with the host's.
volatile std::sig_atomic_t gChild = 0;
constexpr int kForwarded[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void forwardSignal(int signal) {
    if (gChild > 0) ::kill(static_cast<pid_t>(gChild), signal);
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Starts the program in folder and waits for it; false when it could not be started.
bool runAndWait(const std::string& folder, std::vector<std::string> argv, std::vector<std::string> env) {
    std::vector<char*> args = pointers(argv);
    std::vector<char*> vars = pointers(env);
    // The programs find their files beside them; a relative name resolves in their folder.
    const int saved = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::chdir(folder.c_str()) != 0) {
        if (saved >= 0) ::close(saved);
        complain(folder + ": " + std::strerror(errno));
        return false;
    }
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), vars.data());
    if (saved >= 0) {
        [[maybe_unused]] const int back = ::fchdir(saved);
        ::close(saved);
    }
    if (failed != 0) {
        complain(argv[0] + ": " + std::strerror(failed));
        return false;
    }
    gChild = pid;
    struct sigaction forward {
    }, previous[std::size(kForwarded)];
    forward.sa_handler = forwardSignal;
    sigemptyset(&forward.sa_mask);
    for (std::size_t i = 0; i < std::size(kForwarded); ++i)
        ::sigaction(kForwarded[i], &forward, &previous[i]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    for (std::size_t i = 0; i < std::size(kForwarded); ++i)
        ::sigaction(kForwarded[i], &previous[i], nullptr);
    gChild = 0;
    return true;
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

int run(const std::string& ownPath, const std::vector<std::string>& arguments) {
    const int package = ::open(ownPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (package < 0) return kNoPackage;
    pp::PackageHead head;
    const pp::HeadResult found = pp::readPackageHead(package, head);
    if (found != pp::HeadResult::Ok) {
        if (found == pp::HeadResult::Damaged) complain(ownPath + ": the album file is damaged");
        ::close(package);
        return kNoPackage;
    }

    const std::string folder = privateTempFolderPath();
    std::string why;
    if (!ensurePrivateFolder(folder, why)) {
        complain(why);
        ::close(package);
        return kNotStarted;
    }
    bool extracted = true;
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place) {
        const bool program = place == pp::Bootstrapper || place == pp::Player;
        extracted = extract(package, head.fileStart[place], head.fileLength[place],
                            folder + "/" + pp::kProgramFileNames[place], program ? 0700 : 0600) &&
                    extracted;
    }
    ::close(package);
    if (!extracted) return kNotStarted;

    const std::vector<std::string> env = currentEnvironment();
    if (!runAndWait(folder, {folder + "/" + pp::kProgramFileNames[pp::Bootstrapper], pp::kPlayerFolder}, env))
        return kNotStarted;
    const std::string playerFolder = folder + "/" + pp::kPlayerFolder;
    const std::string systemFolder = systemFolderPath();
    if (!runAndWait(playerFolder,
                    {playerFolder + "/" + pp::kProgramFileNames[pp::Player],
                     playerArgument(arguments, head.dataStart, ownPath)},
                    systemFolder.empty() ? env : playerEnvironment(env, systemFolder)))
        return kNotStarted;
    return kPlayed;
}

} // namespace bootwrap
