/*
 * Decides whether the per-user runtime can be used as it is. runtimeStamp renders a runtime file
 * as its version text and size. runtimeIsWhole compares that stamp with the ".unpacked" stamp in
 * the runtime folder. installedRuntimeServes adds a version comparison against the runtime file
 * inside a package.
 */
#include "util/plain/RuntimeStamp.h"

#include "util/plain/PlainFiles.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/VersionText.h"

#include <fcntl.h>
#include <unistd.h>

namespace pp = playpackage;

std::string runtimeStamp(const std::string& archive) {
    return fileVersionText(archive) + " " + std::to_string(regularFileSize(archive)) + "\n";
}

bool runtimeIsWhole(const std::string& system) {
    const std::string archive = system + "/" + pp::kProgramFileNames[pp::Runtime];
    // A size of zero or below ends the check before any stamp is read.
    if (regularFileSize(archive) <= 0) return false;
    // Read with plain calls: the launcher links this, and must stay small (no iostreams).
    const std::string expected = runtimeStamp(archive);
    const int fd = ::open((system + "/" + pp::kRuntimeFolder + "/.unpacked").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than expected is read, so a stamp with extra bytes fails the length test below
    // just as a shorter one does.
    std::string stamp(expected.size() + 1, '\0');
    const ssize_t got = ::read(fd, stamp.data(), stamp.size());
    ::close(fd);
    return got == ssize_t(expected.size()) && stamp.compare(0, expected.size(), expected) == 0;
}

bool installedRuntimeServes(const std::string& system, const std::string& package, std::int64_t start,
                            std::int64_t length) {
    if (system.empty() || length <= 0 || !runtimeIsWhole(system)) return false;
    const std::string installed = fileVersionText(system + "/" + pp::kProgramFileNames[pp::Runtime]);
    const std::string packaged = versionTextInRange(package, start, length);
    // An empty version text on either side refuses. With equal texts isOlderVersion is false, so
    // the installed runtime serves.
    return !installed.empty() && !packaged.empty() && !isOlderVersion(installed, packaged);
}
