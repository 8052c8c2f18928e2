#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The runtime file of place 1: every shared library, Qt plugin, font and sound font the player
// needs beyond the base system, in one zstd-compressed file. Its head carries the suite's
// version record, so the bootstrapper compares it with an installed copy as it compares libraries.
//
// Layout: "QRTA", format number (u32, 2), version record, then one zstd frame with a content
// checksum and nothing after it, holding the entries: name length (u16, 0 ends the list),
// relative path, mode (u32), size (u64), bytes. Integers are little-endian.
// zstd rather than xz: the first start of an album waits for the decoding, and zstd decodes
// the same runtime several times faster for a few percent more bytes.
namespace runtimearchive {

struct Entry {
    std::string name;   // relative path inside the runtime folder, e.g. "lib/libQt6Core.so.6"
    std::string source; // the file it is read from when packing
    unsigned mode = 0644;
};

// True for a relative path of bare names ("lib/x.so"); no empty, "." or ".." parts.
bool isRelativeName(const std::string& name);

// Packing links the compressor, which the bootstrapper does not need: it lives in
// RuntimePacker.cpp, so a program that only unpacks carries only the decoder.
bool pack(const std::vector<Entry>& entries, std::uint16_t major, std::uint16_t minor, std::uint16_t patch,
          const std::string& archive, std::string& why);

// Unpacks into a fresh folder `target` (which must not exist), creating it with mode 0700.
// A damaged archive or a bad name stops it with the reason in why; the caller removes target.
bool unpack(const std::string& archive, const std::string& target, std::string& why);

// Reads the whole archive, every check of unpack included, and writes nothing.
bool verify(const std::string& archive, std::string& why);

// Removes a folder and everything below it without following links; missing is fine.
bool removeTree(const std::string& folder);

} // namespace runtimearchive
