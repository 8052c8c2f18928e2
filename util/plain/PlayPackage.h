#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The play package of exe and screen saver albums: the launcher, the marker, nine
// length-prefixed program files and the album data. Shared by the package writer, the
// launcher, the bootstrapper and the player, and free of Qt so the launcher can use it.
namespace playpackage {

inline constexpr std::size_t kMarkerSize = 6;
// The launcher reads six bytes at each offset below this one.
inline constexpr std::int64_t kMarkerSearchLimit = 1000000;
inline constexpr std::size_t kProgramFileCount = 9;
inline constexpr std::uint32_t kCopyPiece = 1024;
// Positions are 32-bit signed numbers in the programs that read a package.
inline constexpr std::int64_t kLargestPackage = 0x7FFFFFFF;

// Places of the program files, in package order.
enum Place : std::size_t {
    Runtime, // every library, plugin, font and sound font the player needs beyond the base system
    Bootstrapper,
    MusicBase, // the music layer, in place of the MP3 control's library and component
    MusicMixer,
    ClassLibrary,
    UtilityLibrary,
    Player,
    PackageIndex,
    PlayerProfile,
};

// The names the program files are extracted under, by place. The libraries carry the
// names the dynamic loader asks for.
inline constexpr std::array<const char*, kProgramFileCount> kProgramFileNames = {
    "quoralis-runtime.qrt", "unfurl",  "libSDL2-2.0.so.0",    "libSDL2_mixer-2.0.so.0", "libcorvanta.so",
    "libtessaly.so",        "vistaro", "MainPicFileInfo.ini", "playerprofile.ini"};

inline constexpr const char* kPlayerFolder = "RGWSVLB72A";
inline constexpr const char* kStartKey = "*STARTLOC=";
inline constexpr const char* kDataFileKey = "*DATAFILE=";

// Where the bootstrapper unpacks the runtime inside the per-user system folder, and what the
// launcher points the player at there.
inline constexpr const char* kRuntimeFolder = "runtime";
inline constexpr const char* kRuntimeLibraries = "runtime/lib";
inline constexpr const char* kRuntimePlugins = "runtime/plugins";
inline constexpr const char* kRuntimeFontConfig = "runtime/fonts.conf";
inline constexpr const char* kRuntimeSoundFont = "runtime/soundfonts/TimGM6mb.sf2";

// The six marker characters. Made at run time: the launcher heads every package, and a copy
// of the marker among its own bytes would be found in place of the real one.
std::string marker();

struct PackageHead {
    std::int64_t markerAt = -1;
    std::array<std::int64_t, kProgramFileCount> fileStart{}; // first byte of each program file
    std::array<std::uint32_t, kProgramFileCount> fileLength{};
    std::int64_t dataStart = 0; // D: the album data
};

enum class HeadResult { Ok, NoMarker, Damaged };

// Finds the marker (the first of offsets 0 .. kMarkerSearchLimit - 1) and the nine lengths.
// A head whose lengths reach past the end of the file, or past 2 GiB, is Damaged: nothing of
// it may be trusted.
HeadResult readPackageHead(int fd, PackageHead& head);

// The pieces a program file is copied in: 2500 bytes give 1024, 1024, 452.
std::vector<std::uint32_t> copyPieces(std::uint32_t length);

} // namespace playpackage
