#include "util/plain/VersionText.h"

#include "util/version/VersionRecord.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace qv = quoralis_version;

namespace {

// The marker is put together at run time: a plain copy in this code's constant data would be
// found by the very scan below.
std::string runtimeMarker() {
    static volatile unsigned char mask = qv::kMarkerMask;
    std::string marker(qv::kMarkerSize, '\0');
    for (std::size_t i = 0; i < qv::kMarkerSize; ++i)
        marker[i] = static_cast<char>(qv::kMaskedMarker[i] ^ mask);
    return marker;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The first marker in the file followed by a valid record.
// Reads at most `limit` bytes from where the file stands.
bool findRecord(std::FILE* file, qv::VersionNumbers& numbers, std::int64_t limit = INT64_MAX) {
    constexpr std::size_t kChunk = 1 << 20;
    const std::string marker = runtimeMarker();
    std::string window;
    std::string chunk(kChunk, '\0');
    while (limit > 0) {
        const std::size_t want = limit < std::int64_t(kChunk) ? std::size_t(limit) : kChunk;
        const std::size_t got = std::fread(chunk.data(), 1, want, file);
        limit -= std::int64_t(got);
        if (got == 0) return false;
        window.append(chunk.data(), got);
        for (std::size_t at = window.find(marker); at != std::string::npos;
             at = window.find(marker, at + 1)) {
            if (at + qv::kRecordSize > window.size()) break; // completed by the next chunk
            const auto* after = reinterpret_cast<const unsigned char*>(window.data() + at + qv::kMarkerSize);
            if (qv::readNumbers(after, numbers)) return true;
        }
        // Keep just enough of the tail for a record that straddles the chunks.
        if (window.size() >= qv::kRecordSize) window.erase(0, window.size() - (qv::kRecordSize - 1));
    }
    return false;
}

// A signed 16-bit number with at least the given digits, as "00" and "0000" format it.
std::string padded(std::uint16_t raw, int digits) {
    const int value = static_cast<std::int16_t>(raw);
    std::string text = std::to_string(std::abs(value));
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string versionText(const qv::VersionNumbers& v) {
    std::string text = padded(v.major, 2) + "." + padded(v.minor, 2) + ".";
    if (static_cast<std::int16_t>(v.build) < 1)
        text += padded(v.revision, 4);
    else
        text += padded(v.build, 4) + "." + padded(v.revision, 2);
    return text;
}

} // namespace

std::string fileVersionText(const std::string& path) {
    return versionTextInRange(path, 0, INT64_MAX);
}

std::string versionTextInRange(const std::string& path, std::int64_t start, std::int64_t length) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || start < 0) return {};
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rbe"));
    qv::VersionNumbers v;
    if (!file || ::fseeko(file.get(), off_t(start), SEEK_SET) != 0 || !findRecord(file.get(), v, length)) return {};
    return versionText(v);
}
