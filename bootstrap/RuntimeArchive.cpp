#include "bootstrap/RuntimeArchive.h"

#include "util/plain/BareName.h"
#include "util/plain/PlainFiles.h"
#include "util/version/VersionRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <lzma.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace runtimearchive {

namespace {

constexpr char kMagic[4] = {'Q', 'R', 'T', 'A'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeadSize = 4 + 4 + quoralis_version::kRecordSize;
constexpr std::uint64_t kDecoderMemory = 256u << 20;
// No single file of a runtime comes near this; a larger size is a damaged archive.
constexpr std::uint64_t kLargestEntry = 1ull << 31;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t getLittle(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// The compressing side: bytes in, compressed bytes out to the file.
class Compressor {
public:
    Compressor(std::FILE* out) : m_out(out) {}
    ~Compressor() { lzma_end(&m_stream); }
    bool start() { return lzma_easy_encoder(&m_stream, 9, LZMA_CHECK_CRC64) == LZMA_OK; }
    bool feed(const void* data, std::size_t size) { return run(data, size, LZMA_RUN); }
    bool finish() { return run(nullptr, 0, LZMA_FINISH); }

private:
    bool run(const void* data, std::size_t size, lzma_action action) {
        m_stream.next_in = static_cast<const std::uint8_t*>(data);
        m_stream.avail_in = size;
        unsigned char buffer[1 << 16];
        while (true) {
            m_stream.next_out = buffer;
            m_stream.avail_out = sizeof buffer;
            const lzma_ret ret = lzma_code(&m_stream, action);
            const std::size_t made = sizeof buffer - m_stream.avail_out;
            if (made && std::fwrite(buffer, 1, made, m_out) != made) return false;
            if (ret == LZMA_STREAM_END) return true;
            if (ret != LZMA_OK) return false;
            if (action == LZMA_RUN && m_stream.avail_in == 0) return true;
        }
    }
    std::FILE* m_out;
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

// The reading side: exact numbers of decompressed bytes on request.
class Decompressor {
public:
    Decompressor(std::FILE* in) : m_in(in) {}
    ~Decompressor() { lzma_end(&m_stream); }
    bool start() { return lzma_stream_decoder(&m_stream, kDecoderMemory, 0) == LZMA_OK; }

    // Fills exactly size bytes; false when the stream is damaged or ends early.
    bool read(void* data, std::size_t size) {
        m_stream.next_out = static_cast<std::uint8_t*>(data);
        m_stream.avail_out = size;
        while (m_stream.avail_out > 0) {
            refill();
            const std::size_t before = m_stream.avail_out;
            const lzma_ret ret = lzma_code(&m_stream, LZMA_RUN);
            if (ret == LZMA_STREAM_END) return m_stream.avail_out == 0;
            if (ret != LZMA_OK) return false;
            // Input used up and nothing came out: the stream was cut short.
            if (m_eof && m_stream.avail_in == 0 && m_stream.avail_out == before) return false;
        }
        return true;
    }

    // True when the stream ends here, checks and all: a list end followed by a cut-off or
    // damaged stream is a damaged archive too.
    bool atEnd() {
        std::uint8_t extra = 0;
        m_stream.next_out = &extra;
        m_stream.avail_out = 1;
        while (true) {
            refill();
            const std::size_t before = m_stream.avail_in;
            const lzma_ret ret = lzma_code(&m_stream, LZMA_RUN);
            if (ret == LZMA_STREAM_END) return m_stream.avail_out == 1;
            if (ret != LZMA_OK || m_stream.avail_out == 0) return false;
            if (m_eof && m_stream.avail_in == 0 && before == 0) return false;
        }
    }

private:
    void refill() {
        if (m_stream.avail_in > 0 || m_eof) return;
        m_stream.next_in = m_buffer;
        m_stream.avail_in = std::fread(m_buffer, 1, sizeof m_buffer, m_in);
        m_eof = m_stream.avail_in == 0;
    }

    std::FILE* m_in;
    lzma_stream m_stream = LZMA_STREAM_INIT;
    std::uint8_t m_buffer[1 << 16];
    bool m_eof = false;
};

bool makeParents(const std::string& target, const std::string& name) {
    for (std::size_t at = name.find('/'); at != std::string::npos; at = name.find('/', at + 1)) {
        const std::string folder = target + "/" + name.substr(0, at);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path) == 0 || errno == ENOENT ? 0 : -1;
}

} // namespace

bool isRelativeName(const std::string& name) {
    if (name.empty() || name.size() > 1024) return false;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = name.find('/', begin);
        if (!isBareName(std::string_view(name).substr(begin, end == std::string::npos ? end : end - begin)))
            return false;
        if (end == std::string::npos) return true;
        begin = end + 1;
    }
}

bool pack(const std::vector<Entry>& entries, std::uint16_t major, std::uint16_t minor, std::uint16_t patch,
          const std::string& archive, std::string& why) {
    File out(std::fopen(archive.c_str(), "wbe"));
    if (!out) {
        why = archive + ": " + std::strerror(errno);
        return false;
    }
    std::string head(kMagic, 4);
    putLittle(head, kFormat, 4);
    const auto record = quoralis_version::makeRecord({major, minor, patch, 0});
    head.append(reinterpret_cast<const char*>(record.data()), record.size());
    Compressor xz(out.get());
    if (std::fwrite(head.data(), 1, head.size(), out.get()) != head.size() || !xz.start()) {
        why = archive + ": cannot be written";
        return false;
    }
    for (const Entry& entry : entries) {
        if (!isRelativeName(entry.name)) {
            why = entry.name + ": not a relative name";
            return false;
        }
        File in(std::fopen(entry.source.c_str(), "rbe"));
        struct stat st {};
        if (!in || ::fstat(fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
            why = entry.source + ": cannot be read";
            return false;
        }
        std::string meta;
        putLittle(meta, entry.name.size(), 2);
        meta += entry.name;
        putLittle(meta, entry.mode, 4);
        putLittle(meta, static_cast<std::uint64_t>(st.st_size), 8);
        bool ok = xz.feed(meta.data(), meta.size());
        char buffer[1 << 16];
        std::uint64_t copied = 0;
        for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0; copied += got)
            ok = xz.feed(buffer, got);
        if (!ok || copied != static_cast<std::uint64_t>(st.st_size)) {
            why = entry.source + ": cannot be packed";
            return false;
        }
    }
    const char end[2] = {0, 0};
    if (!xz.feed(end, 2) || !xz.finish() || std::fflush(out.get()) != 0 || ::fsync(fileno(out.get())) != 0) {
        why = archive + ": cannot be written";
        return false;
    }
    return true;
}

namespace {

// Reads every entry; with a target, writes each into it. An empty target only checks.
bool readEntries(const std::string& archive, const std::string& target, std::string& why) {
    const bool writing = !target.empty();
    File in(std::fopen(archive.c_str(), "rbe"));
    unsigned char head[kHeadSize];
    if (!in || std::fread(head, 1, kHeadSize, in.get()) != kHeadSize || std::memcmp(head, kMagic, 4) != 0 ||
        getLittle(head + 4, 4) != kFormat) {
        why = archive + ": not a runtime file";
        return false;
    }
    if (writing && ::mkdir(target.c_str(), 0700) != 0) {
        why = target + ": " + std::strerror(errno);
        return false;
    }
    Decompressor xz(in.get());
    if (!xz.start()) {
        why = archive + ": cannot be decompressed";
        return false;
    }
    const std::string damaged = archive + ": damaged";
    while (true) {
        unsigned char length[2];
        if (!xz.read(length, 2)) return why = damaged, false;
        const std::size_t nameLength = getLittle(length, 2);
        if (nameLength == 0) return xz.atEnd() || (why = damaged, false);
        std::string name(nameLength, '\0');
        unsigned char meta[12];
        if (!xz.read(name.data(), nameLength) || !xz.read(meta, 12)) return why = damaged, false;
        const std::uint64_t size = getLittle(meta + 4, 8);
        if (!isRelativeName(name) || size > kLargestEntry) return why = damaged + " (" + name + ")", false;
        if (!writing) {
            char buffer[1 << 16];
            for (std::uint64_t left = size; left > 0;) {
                const std::size_t piece =
                    left < sizeof buffer ? static_cast<std::size_t>(left) : sizeof buffer;
                if (!xz.read(buffer, piece)) return why = damaged + " (" + name + ")", false;
                left -= piece;
            }
            continue;
        }
        if (!makeParents(target, name)) return why = target + "/" + name + ": folder cannot be made", false;
        // Only the owner's bits: the runtime is private to the user who installs it.
        const unsigned mode = (getLittle(meta, 4) & 0100) ? 0700 : 0600;
        ReplacingFile out;
        if (!out.open(target + "/" + name, mode)) return why = out.error(), false;
        char buffer[1 << 16];
        for (std::uint64_t left = size; left > 0;) {
            const std::size_t piece = left < sizeof buffer ? static_cast<std::size_t>(left) : sizeof buffer;
            if (!xz.read(buffer, piece)) return why = damaged + " (" + name + ")", false;
            if (!out.write(buffer, piece)) return why = out.error(), false;
            left -= piece;
        }
        if (!out.commit()) return why = out.error(), false;
    }
}

} // namespace

bool verify(const std::string& archive, std::string& why) {
    return readEntries(archive, {}, why);
}

bool unpack(const std::string& archive, const std::string& target, std::string& why) {
    return !target.empty() && readEntries(archive, target, why);
}

bool removeTree(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return errno == ENOENT;
    return ::nftw(folder.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

} // namespace runtimearchive
