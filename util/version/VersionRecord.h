#pragma once

// The version record that every binary of the suite carries and clsFileVersion::FileVersionNo
// finds by scanning the file: a 16-byte marker, then four little-endian 16-bit numbers
// (major, minor, build, revision) and a 16-bit check of them.
// Only the C++ standard library is used here: pixwright embeds the record too.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quoralis_version {

inline constexpr std::size_t kMarkerSize = 16;
inline constexpr std::size_t kRecordSize = kMarkerSize + 5 * 2;

// The marker is written here masked (each byte XOR kMarkerMask) and unmasked at compile time
// only inside the record itself. Code that searches for the marker must unmask it at run
// time: a plain copy anywhere else in a binary would be found as a false record.
inline constexpr unsigned char kMarkerMask = 0xA5;
inline constexpr std::array<unsigned char, kMarkerSize> kMaskedMarker = {
    0x86, 0xF4, 0xF0, 0xEA, 0xF7, 0xE4, 0xE9, 0xEC, 0xF6, 0xDB, 0xF3, 0xE0, 0xF7, 0x86, 0xA4, 0xDA};

struct VersionNumbers {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;
};

constexpr std::uint16_t checkOf(const VersionNumbers& v) {
    return static_cast<std::uint16_t>(v.major ^ v.minor ^ v.build ^ v.revision ^ 0x5AC3u);
}

constexpr std::array<unsigned char, kRecordSize> makeRecord(const VersionNumbers& v) {
    std::array<unsigned char, kRecordSize> record{};
    for (std::size_t i = 0; i < kMarkerSize; ++i)
        record[i] = static_cast<unsigned char>(kMaskedMarker[i] ^ kMarkerMask);
    const std::uint16_t fields[5] = {v.major, v.minor, v.build, v.revision, checkOf(v)};
    for (std::size_t f = 0; f < 5; ++f) {
        record[kMarkerSize + 2 * f] = static_cast<unsigned char>(fields[f] & 0xFFu);
        record[kMarkerSize + 2 * f + 1] = static_cast<unsigned char>(fields[f] >> 8);
    }
    return record;
}

// Reads the ten bytes that follow a marker; false when their check does not match.
constexpr bool readNumbers(const unsigned char* afterMarker, VersionNumbers& out) {
    std::uint16_t fields[5] = {};
    for (std::size_t f = 0; f < 5; ++f)
        fields[f] = static_cast<std::uint16_t>(afterMarker[2 * f] | (afterMarker[2 * f + 1] << 8));
    const VersionNumbers v{fields[0], fields[1], fields[2], fields[3]};
    if (checkOf(v) != fields[4]) return false;
    out = v;
    return true;
}

} // namespace quoralis_version
