/*
 * Writes the runtime file. The head (magic, format number, version record) goes into the file
 * uncompressed. Each entry's name, mode, size and bytes, then a closing zero length, pass through
 * one zstd stream into the same ReplacingFile. The Compressor is started after the head and
 * finished once after the last feed. Any failure returns false with the reason in why before
 * commit, so nothing is renamed over the archive.
 */
#include "bootstrap/RuntimeArchive.h"
#include "bootstrap/RuntimeFormat.h"
#include "util/plain/PlainFiles.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <zstd.h>

namespace runtimearchive {

namespace {

// zstd's strongest level: the runtime is packed once per build and decoded on every user's
// first start, and decoding costs the same at any level.
constexpr int kLevel = 22;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The compressing side: bytes in, one zstd frame out to the file.
class Compressor {
public:
    // The output is held by reference, so the ReplacingFile must outlive the Compressor; a failed
    // ZSTD_createCCtx leaves m_ctx null, which start reports as false.
    explicit Compressor(ReplacingFile& out) : m_out(out), m_ctx(ZSTD_createCCtx()) {}
    ~Compressor() { ZSTD_freeCCtx(m_ctx); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    bool start() {
        return m_ctx && set(ZSTD_c_compressionLevel, kLevel) && set(ZSTD_c_windowLog, format::kWindowLog) &&
               set(ZSTD_c_enableLongDistanceMatching, 1) && set(ZSTD_c_checksumFlag, 1);
    }
    bool feed(const void* data, std::size_t size) { return run(data, size, ZSTD_e_continue); }
    bool finish() { return run(nullptr, 0, ZSTD_e_end); }

private:
    bool set(ZSTD_cParameter parameter, int value) {
        return !ZSTD_isError(ZSTD_CCtx_setParameter(m_ctx, parameter, value));
    }
    // Drains zstd through a 64 KiB stack buffer, writing each filled part: with ZSTD_e_continue it
    // returns once all input is taken in, with ZSTD_e_end only when zstd reports nothing left to
    // flush, which closes the frame and its checksum.
    bool run(const void* data, std::size_t size, ZSTD_EndDirective mode) {
        ZSTD_inBuffer in{data, size, 0};
        unsigned char buffer[1 << 16];
        while (true) {
            ZSTD_outBuffer out{buffer, sizeof buffer, 0};
            const std::size_t left = ZSTD_compressStream2(m_ctx, &out, &in, mode);
            if (ZSTD_isError(left) || (out.pos > 0 && !m_out.write(buffer, out.pos))) return false;
            if (mode == ZSTD_e_end ? left == 0 : in.pos == in.size) return true;
        }
    }
    ReplacingFile& m_out;
    ZSTD_CCtx* m_ctx;
};

} // namespace

bool pack(const std::vector<Entry>& entries, std::uint16_t major, std::uint16_t minor, std::uint16_t patch,
          const std::string& archive, std::string& why) {
    // Written beside the archive and renamed over it only when whole: a failed or stopped
    // build never leaves a runtime file that is cut short.
    ReplacingFile out;
    if (!out.open(archive, 0644)) {
        why = out.error();
        return false;
    }
    std::string head(format::kMagic, 4);
    format::putLittle(head, format::kNumber, 4);
    const auto record = quoralis_version::makeRecord({major, minor, patch, 0});
    head.append(reinterpret_cast<const char*>(record.data()), record.size());
    Compressor zstd(out);
    // The head is written before start so it stays outside the frame.
    if (!out.write(head.data(), head.size()) || !zstd.start()) {
        why = out.error().empty() ? archive + ": cannot be compressed" : out.error();
        return false;
    }
    for (const Entry& entry : entries) {
        if (!isRelativeName(entry.name)) {
            why = entry.name + ": not a relative name";
            return false;
        }
        // The e in the mode asks glibc for close-on-exec; fstat on the open stream checks the very
        // file that is read, and only regular files pass.
        File in(std::fopen(entry.source.c_str(), "rbe"));
        struct stat st {};
        if (!in || ::fstat(fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
            why = entry.source + ": cannot be read";
            return false;
        }
        // For lib/libA.so.1 (13 characters) this is 2 length bytes, 13 name bytes, 4 mode bytes
        // and 8 size bytes, 27 in all.
        std::string meta;
        format::putLittle(meta, entry.name.size(), 2);
        meta += entry.name;
        format::putLittle(meta, entry.mode, 4);
        format::putLittle(meta, static_cast<std::uint64_t>(st.st_size), 8);
        bool ok = zstd.feed(meta.data(), meta.size());
        char buffer[1 << 16];
        std::uint64_t copied = 0;
        for (std::size_t got; ok && (got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0; copied += got)
            ok = zstd.feed(buffer, got);
        // The size was written before the bytes, so a file whose length changed while it was read
        // stops packing.
        if (!ok || std::ferror(in.get()) || copied != static_cast<std::uint64_t>(st.st_size)) {
            why = !out.error().empty() ? out.error() : entry.source + ": cannot be packed";
            return false;
        }
    }
    const char end[2] = {0, 0};
    if (!zstd.feed(end, 2) || !zstd.finish() || !out.commit()) {
        why = out.error().empty() ? archive + ": cannot be compressed" : out.error();
        return false;
    }
    return true;
}

} // namespace runtimearchive
