#include "bootstrap/RuntimeArchive.h"

#include "bootstrap/RuntimeFormat.h"
#include "util/plain/BareName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zstd.h>

namespace runtimearchive {

using format::getLittle;

namespace {

// No single file of a runtime comes near this; a larger size is a damaged archive.
constexpr std::uint64_t kLargestEntry = 1ull << 31;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The reading side: exact numbers of decompressed bytes on request. The frame's content
// checksum is checked when its end is decoded, so only atEnd() vouches for the bytes read.
class Decompressor {
public:
    explicit Decompressor(std::FILE* in) : m_in(in), m_ctx(ZSTD_createDCtx()) {}
    ~Decompressor() { ZSTD_freeDCtx(m_ctx); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    bool start() {
        return m_ctx && !ZSTD_isError(ZSTD_DCtx_setParameter(m_ctx, ZSTD_d_windowLogMax, format::kWindowLog));
    }

    // Fills exactly size bytes; false when the frame is damaged or ends early.
    bool read(void* data, std::size_t size) {
        ZSTD_outBuffer out{data, size, 0};
        while (out.pos < out.size)
            if (m_frameDone || !step(out)) return false;
        return true;
    }

    // True when the frame ends here, checksum and all, and nothing follows it in the file: a
    // list end followed by more bytes, or by a cut-off or damaged frame, is a damaged archive.
    bool atEnd() {
        unsigned char extra = 0;
        ZSTD_outBuffer out{&extra, 1, 0};
        while (!m_frameDone)
            if (!step(out) || out.pos != 0) return false;
        refill();
        return m_input.pos == m_input.size && m_eof;
    }

private:
    // One call of the decoder; false on damage or when the input ran out with nothing made.
    bool step(ZSTD_outBuffer& out) {
        refill();
        const std::size_t before = out.pos, used = m_input.pos;
        const std::size_t hint = ZSTD_decompressStream(m_ctx, &out, &m_input);
        if (ZSTD_isError(hint)) return false;
        m_frameDone = hint == 0;
        // Input used up and nothing came out: the frame was cut short.
        return m_frameDone || out.pos != before || m_input.pos != used || !m_eof;
    }

    void refill() {
        if (m_input.pos < m_input.size || m_eof) return;
        m_input.size = std::fread(m_buffer, 1, sizeof m_buffer, m_in);
        m_input.pos = 0;
        m_eof = m_input.size == 0;
    }

    std::FILE* m_in;
    ZSTD_DCtx* m_ctx;
    unsigned char m_buffer[1 << 17];
    ZSTD_inBuffer m_input{m_buffer, 0, 0};
    bool m_eof = false;
    bool m_frameDone = false;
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

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Reads every entry; with a target, writes each into it and names it in files. An empty
// target only checks.
bool readEntries(const std::string& archive, const std::string& target, std::vector<std::string>& files,
                 std::string& why) {
    const bool writing = !target.empty();
    File in(std::fopen(archive.c_str(), "rbe"));
    unsigned char head[format::kHeadSize];
    if (!in || std::fread(head, 1, format::kHeadSize, in.get()) != format::kHeadSize ||
        std::memcmp(head, format::kMagic, 4) != 0 || getLittle(head + 4, 4) != format::kNumber) {
        why = archive + ": not a runtime file";
        return false;
    }
    if (writing && ::mkdir(target.c_str(), 0700) != 0) {
        why = target + ": " + std::strerror(errno);
        return false;
    }
    Decompressor zstd(in.get());
    if (!zstd.start()) {
        why = archive + ": cannot be decompressed";
        return false;
    }
    const std::string damaged = archive + ": damaged";
    while (true) {
        unsigned char length[2];
        if (!zstd.read(length, 2)) return why = damaged, false;
        const std::size_t nameLength = getLittle(length, 2);
        if (nameLength == 0) return zstd.atEnd() || (why = damaged, false);
        std::string name(nameLength, '\0');
        unsigned char meta[12];
        if (!zstd.read(name.data(), nameLength) || !zstd.read(meta, 12)) return why = damaged, false;
        const std::uint64_t size = getLittle(meta + 4, 8);
        if (!isRelativeName(name) || size > kLargestEntry) return why = damaged + " (" + name + ")", false;
        if (!writing) {
            char buffer[1 << 16];
            for (std::uint64_t left = size; left > 0;) {
                const std::size_t piece =
                    left < sizeof buffer ? static_cast<std::size_t>(left) : sizeof buffer;
                if (!zstd.read(buffer, piece)) return why = damaged + " (" + name + ")", false;
                left -= piece;
            }
            continue;
        }
        if (!makeParents(target, name)) return why = target + "/" + name + ": folder cannot be made", false;
        // Only the owner's bits: the runtime is private to the user who installs it.
        const unsigned mode = (getLittle(meta, 4) & 0100) ? 0700 : 0600;
        // A new file in the new folder: nothing is replaced, the folder takes the place of the
        // old one only when every file in it is whole on the disk. A name given twice is refused.
        const std::string path = target + "/" + name;
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (out < 0) return why = path + ": cannot be created (" + std::strerror(errno) + ")", false;
        files.push_back(path);
        char buffer[1 << 16];
        for (std::uint64_t left = size; left > 0;) {
            const std::size_t piece = left < sizeof buffer ? static_cast<std::size_t>(left) : sizeof buffer;
            if (!zstd.read(buffer, piece)) {
                ::close(out);
                return why = damaged + " (" + name + ")", false;
            }
            if (!writeAll(out, buffer, piece)) {
                why = path + ": cannot be written (" + std::strerror(errno) + ")";
                ::close(out);
                return false;
            }
            left -= piece;
        }
        // The disk starts on the file now, without waiting for it: while the next files are
        // decoded it is written, and the syncs at the end find little left to do.
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (::close(out) != 0)
            return why = path + ": cannot be written (" + std::strerror(errno) + ")", false;
    }
}

// Every file reaches the disk before the caller puts the folder in place.
bool syncFiles(const std::vector<std::string>& files, std::string& why) {
    for (const std::string& path : files) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        const int error = errno;
        if (fd >= 0 && ::close(fd) != 0 && synced) return why = path + ": cannot be closed", false;
        if (!synced)
            return why = path + ": cannot be written to the disk (" + std::strerror(error) + ")", false;
    }
    return true;
}

} // namespace

bool verify(const std::string& archive, std::string& why) {
    std::vector<std::string> none;
    return readEntries(archive, {}, none, why);
}

bool unpack(const std::string& archive, const std::string& target, std::string& why) {
    std::vector<std::string> files;
    return !target.empty() && readEntries(archive, target, files, why) && syncFiles(files, why);
}

bool removeTree(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return errno == ENOENT;
    return ::nftw(folder.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

} // namespace runtimearchive
