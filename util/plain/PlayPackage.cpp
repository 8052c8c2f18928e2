/*
 * Reads the head of a play package from a caller's descriptor. The head is a marker searched for
 * near the file start, followed by kProgramFileCount entries. Each entry is a four-byte
 * little-endian length plus that many bytes, and the package data follows the last entry. All
 * reads use pread, so the descriptor's file offset is never moved.
 */
#include "util/plain/PlayPackage.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace playpackage {

namespace {

bool readAt(int fd, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) {
    // got reports the bytes read even when the file ends early; callers compare it with size.
    got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, static_cast<char*>(buffer) + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // At end of file the function returns true with got below size.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Builds the marker text afresh on each call: kMarkerSize characters, each '0' plus a table byte
// XORed with mask.
std::string marker() {
    // Each digit is kept as its distance from '0' plus a mask that the optimiser cannot see through.
    static volatile unsigned char mask = 0x5A;
    static const unsigned char masked[kMarkerSize] = {7 ^ 0x5A, 6 ^ 0x5A, 0 ^ 0x5A,
                                                      7 ^ 0x5A, 1 ^ 0x5A, 5 ^ 0x5A};
    std::string text(kMarkerSize, '0');
    for (std::size_t i = 0; i < kMarkerSize; ++i)
        text[i] = static_cast<char>('0' + (masked[i] ^ mask));
    return text;
}

HeadResult readPackageHead(int fd, PackageHead& head) {
    // The head is reset first. On Damaged it keeps the fields filled in before the failing entry.
    head = PackageHead{};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return HeadResult::NoMarker;
    const std::int64_t fileSize = st.st_size;

    // One read covers every six-byte window of the search.
    const std::size_t span = static_cast<std::size_t>(kMarkerSearchLimit) + kMarkerSize - 1;
    std::string window(span, '\0');
    std::size_t got = 0;
    if (!readAt(fd, 0, window.data(), span, got)) return HeadResult::NoMarker;
    // A file shorter than span keeps only what was read, so find never sees the padding NULs.
    window.resize(got);
    const std::size_t at = window.find(marker());
    // A match at or past the limit lies only in the extra tail bytes, so it is rejected.
    if (at == std::string::npos || static_cast<std::int64_t>(at) >= kMarkerSearchLimit)
        return HeadResult::NoMarker;
    head.markerAt = static_cast<std::int64_t>(at);

    std::int64_t p = head.markerAt + static_cast<std::int64_t>(kMarkerSize);
    for (std::size_t place = 0; place < kProgramFileCount; ++place) {
        unsigned char bytes[4] = {};
        if (!readAt(fd, p, bytes, 4, got) || got != 4) return HeadResult::Damaged;
        const std::uint32_t length =
            bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
        // With the marker at 100 and a six-byte marker, the first length sits at 106 and its data
        // at 110. A length of 500 then puts the next entry at 610.
        head.fileStart[place] = p + 4;
        head.fileLength[place] = length;
        p += 4 + static_cast<std::int64_t>(length);
        // Each entry must end inside the file and within kLargestPackage. Because p is 64-bit, a
        // length near 4 GiB cannot wrap.
        if (p > fileSize || p > kLargestPackage) return HeadResult::Damaged;
    }
    head.dataStart = p;
    return HeadResult::Ok;
}

std::vector<std::uint32_t> copyPieces(std::uint32_t length) {
    std::vector<std::uint32_t> pieces;
    // Full pieces are taken until less than one remains: 2 * kCopyPiece + 1 gives kCopyPiece,
    // kCopyPiece, 1, and a length of 0 gives none.
    for (std::uint32_t left = length; left > 0; left -= std::min(left, kCopyPiece))
        pieces.push_back(std::min(left, kCopyPiece));
    return pieces;
}

} // namespace playpackage
