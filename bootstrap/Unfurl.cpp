#include "bootstrap/Unfurl.h"

#include "bootstrap/RuntimeArchive.h"
#include "util/plain/BareName.h"
#include "util/plain/PlainFiles.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/PrivateFolder.h"
#include "util/plain/VersionText.h"

#include <cstdio>
#include <fstream>
#include <sstream>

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

std::string readSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeSmallFile(const std::string& path, const std::string& text) {
    ReplacingFile out;
    return out.open(path, 0600) && out.write(text.data(), text.size()) && out.commit();
}

// Fontconfig of the runtime: its own fonts and a cache beside them, nothing of the system.
std::string fontConfig(const std::string& runtime) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <dir>" +
           runtime + "/fonts</dir>\n  <cachedir>" + runtime +
           "/fontcache</cachedir>\n"
           "</fontconfig>\n";
}

// The stamp names the runtime file the folder was unpacked from.
std::string runtimeStamp(const std::string& archive) {
    return fileVersionText(archive) + " " + std::to_string(regularFileSize(archive)) + "\n";
}

// Unpacks the installed runtime file beside it when its folder is missing or was unpacked from
// another runtime file. The new folder is complete before it takes the old one's place.
void unpackRuntime(const std::string& system, bool renewed) {
    const std::string archive = system + "/" + name(pp::Runtime);
    const std::string folder = system + "/" + pp::kRuntimeFolder;
    const std::string stampFile = folder + "/.unpacked";
    if (regularFileSize(archive) <= 0) return;
    if (!renewed && readSmallFile(stampFile) == runtimeStamp(archive)) return;

    const std::string fresh = folder + ".new";
    const std::string old = folder + ".old";
    runtimearchive::removeTree(fresh);
    std::string why;
    if (!runtimearchive::unpack(archive, fresh, why)) {
        complain(why);
        runtimearchive::removeTree(fresh);
        return;
    }
    // The paths inside name the folder's final place.
    if (!writeSmallFile(fresh + "/fonts.conf", fontConfig(folder)) ||
        !writeSmallFile(fresh + "/.unpacked", runtimeStamp(archive))) {
        complain(fresh + ": cannot be written");
        runtimearchive::removeTree(fresh);
        return;
    }
    runtimearchive::removeTree(old);
    std::rename(folder.c_str(), old.c_str());
    if (std::rename(fresh.c_str(), folder.c_str()) != 0) complain(folder + ": cannot be replaced");
    runtimearchive::removeTree(old);
}

void copyInto(const std::string& from, const std::string& to, unsigned mode) {
    std::string why;
    if (regularFileSize(from) >= 0 && !copyRegularFile(from, to, mode, why)) complain(why);
}

} // namespace

bool isOlder(const std::string& installedVersion, const std::string& packageVersion) {
    return installedVersion < packageVersion;
}

int install(const std::string& own, const std::string& playerFolderName, const std::string& system) {
    std::string why;
    // Files are taken from the own folder only when nobody else can have put them there.
    if (!isBareName(playerFolderName) || !ensurePrivateFolder(own, why)) {
        if (!why.empty()) complain(why);
        return kRefused;
    }

    bool renewed = false;
    for (const pp::Place place :
         {pp::Runtime, pp::MusicBase, pp::MusicMixer, pp::ClassLibrary, pp::UtilityLibrary}) {
        const bool copied = installWhenMissingOrOlder(own, system, place);
        renewed = renewed || (copied && place == pp::Runtime);
    }
    unpackRuntime(system, renewed);

    const std::string player = own + "/" + playerFolderName;
    if (!ensurePrivateFolder(player, why)) {
        complain(why);
        return kRefused;
    }
    copyInto(own + "/" + name(pp::Player), player + "/" + name(pp::Player), 0700);
    copyInto(own + "/" + name(pp::PackageIndex), player + "/" + name(pp::PackageIndex), 0600);
    // The player's settings survive from one run of an album to the next.
    if (regularFileSize(player + "/" + name(pp::PlayerProfile)) < 0)
        copyInto(own + "/" + name(pp::PlayerProfile), player + "/" + name(pp::PlayerProfile), 0600);

    for (const pp::Place place :
         {pp::PlayerProfile, pp::PackageIndex, pp::ClassLibrary, pp::MusicMixer, pp::MusicBase, pp::Player})
        removeFile(own + "/" + name(place));
    return kDone;
}

} // namespace unfurl
