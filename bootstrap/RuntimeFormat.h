#pragma once

#include "util/version/VersionRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the runtime file's reader and writer share; see RuntimeArchive.h for the layout.
namespace runtimearchive::format {

inline constexpr char kMagic[4] = {'Q', 'R', 'T', 'A'};
// 1 was one xz stream; 2 is one zstd frame with its content checksum.
inline constexpr std::uint32_t kNumber = 2;
inline constexpr std::size_t kHeadSize = 4 + 4 + quoralis_version::kRecordSize;
// The packer's window, 64 MiB: it packs the runtime as small as 128 MiB does (measured: 35.01
// against 35.01 MB) and decodes about a tenth faster, with half the memory. The reader refuses
// larger windows rather than allocate what a damaged header asks for.
inline constexpr int kWindowLog = 26;

inline void putLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::uint64_t getLittle(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace runtimearchive::format
