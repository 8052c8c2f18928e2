/*
 * Builds an uncompressed AVI file in one pass. Every byte goes through put, which advances m_pos,
 * and sizes and counts unknown at the start are written as zeros and later patched by seeking
 * back. addChunk appends frame chunks and, when the next chunk would push the current RIFF past
 * m_riffLimit, calls closeRiff and then openAvix to start another RIFF. finish writes the last
 * indexes, patches the counts, fills the reserved JUNK room with the super index and 'odml' when a
 * second RIFF exists, then flushes, syncs and closes. m_ok latches the first write failure.
 */
#include "native/avi/AviWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <sys/types.h>
#include <unistd.h>

namespace pixwright {
namespace {

constexpr std::uint32_t kFramesPerSecond = 25;
constexpr std::uint32_t kHasIndex = 0x10; // avih flags
constexpr std::uint32_t kKeyFrame = 0x10; // idx1 flags
constexpr std::uint32_t kDeltaFrame = 0x80000000u;
// A 24-byte header plus 16 bytes per entry: 24 + 16 * 1024 = 16408 bytes.
constexpr std::uint32_t kSuperIndexBytes = 24 + 16 * AviWriter::kSuperIndexEntries;
constexpr std::uint32_t kOdmlBytes = 4 + 8 + 248; // 'odml' + the 'dmlh' chunk
constexpr std::uint32_t kStandardIndexHeader = 24;

// Saturates rather than wraps, so an oversized count reads as the maximum.
std::uint32_t clampU32(std::uint64_t v) {
    return std::uint32_t(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
}

// Little-endian bytes for the parts rewritten at the end.
struct Bytes {
    std::vector<std::uint8_t> data;
    void u8(std::uint8_t v) { data.push_back(v); }
    void u16(std::uint16_t v) { u8(std::uint8_t(v)), u8(std::uint8_t(v >> 8)); }
    void u32(std::uint32_t v) { u16(std::uint16_t(v)), u16(std::uint16_t(v >> 16)); }
    void u64(std::uint64_t v) { u32(std::uint32_t(v)), u32(std::uint32_t(v >> 32)); }
    void fourcc(const char* f) {
        for (int k = 0; k < 4; ++k)
            u8(std::uint8_t(f[k]));
    }
    void zeros(std::size_t n) { data.resize(data.size() + n, 0); }
};

} // namespace

std::unique_ptr<AviWriter> AviWriter::create(const std::string& path, int width, int height,
                                             std::uint64_t riffLimit) {
    // The 'strh' frame rectangle stores each side in 16 bits.
    if (path.empty() || width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return nullptr;
    // If the header fails, the returned nullptr destroys the writer, and its destructor's finish
    // closes the file.
    std::unique_ptr<AviWriter> writer(new AviWriter(file, width, height, riffLimit));
    if (!writer->writeHeader()) return nullptr;
    return writer;
}

AviWriter::AviWriter(std::FILE* file, int width, int height, std::uint64_t riffLimit)
    : m_file(file), m_buffer(1 << 20), m_width(width), m_height(height),
      m_frameBytes(std::uint32_t((std::uint64_t(width) * 16 + 31) / 32 * 4 * std::uint64_t(height))),
      m_riffLimit(riffLimit) {
    // setvbuf must precede any I/O on the stream. The buffer is a member, so it outlives the
    // stream, which finish closes.
    std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
}

AviWriter::~AviWriter() {
    finish();
}

bool AviWriter::put(const void* data, std::size_t size) {
    // After a failure nothing more is written, but m_pos still advances; addChunk and finish
    // rewind it to the last whole chunk.
    if (m_ok && std::fwrite(data, 1, size, m_file) != size) m_ok = false;
    m_pos += size;
    return m_ok;
}
bool AviWriter::putU16(std::uint16_t v) {
    const std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    return put(b, 2);
}
bool AviWriter::putU32(std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                               std::uint8_t(v >> 24)};
    return put(b, 4);
}
bool AviWriter::putU64(std::uint64_t v) {
    return putU32(std::uint32_t(v)) && putU32(std::uint32_t(v >> 32));
}
bool AviWriter::putFourcc(const char* fourcc) {
    return put(fourcc, 4);
}

bool AviWriter::patchBytes(std::uint64_t at, const std::vector<std::uint8_t>& bytes) {
    if (!m_ok) return false;
    // Seeks back to m_pos afterwards, so later puts keep appending.
    if (fseeko(m_file, off_t(at), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() ||
        fseeko(m_file, off_t(m_pos), SEEK_SET) != 0)
        m_ok = false;
    return m_ok;
}
bool AviWriter::patchU32(std::uint64_t at, std::uint32_t v) {
    Bytes b;
    b.u32(v);
    return patchBytes(at, b.data);
}

bool AviWriter::writeHeader() {
    const std::uint32_t avih = 56, strh = 56, strf = 40;
    // strl = 4 + 64 + 48 + 16416 = 16532, and hdrl = 4 + 64 + 16540 + 268 = 16876.
    const std::uint32_t strl = 4 + (8 + strh) + (8 + strf) + (8 + kSuperIndexBytes);
    const std::uint32_t hdrl = 4 + (8 + avih) + (8 + strl) + (8 + kOdmlBytes);
    // The RIFF size stays 0 until closeRiff patches it at m_riffStart + 4.
    putFourcc("RIFF"), putU32(0), putFourcc("AVI ");
    putFourcc("LIST"), putU32(hdrl), putFourcc("hdrl");

    putFourcc("avih"), putU32(avih);
    // 1000000 / 25 = 40000 microseconds per frame.
    putU32(1000000 / kFramesPerSecond);
    putU32(clampU32(std::uint64_t(m_frameBytes) * kFramesPerSecond));
    putU32(0); // padding granularity
    putU32(kHasIndex);
    // Patched in finish with the frames of the first RIFF only.
    m_avihTotalFramesAt = m_pos;
    putU32(0); // total frames
    putU32(0); // initial frames
    putU32(1); // streams
    putU32(m_frameBytes);
    putU32(std::uint32_t(m_width)), putU32(std::uint32_t(m_height));
    for (int k = 0; k < 4; ++k)
        putU32(0);

    putFourcc("LIST"), putU32(strl), putFourcc("strl");
    putFourcc("strh"), putU32(strh);
    putFourcc("vids"), putU32(0); // no handler: uncompressed
    putU32(0);                    // flags
    putU16(0), putU16(0);         // priority, language
    putU32(0);                    // initial frames
    putU32(1), putU32(kFramesPerSecond);
    putU32(0); // start
    // Patched in finish with the frames of every RIFF.
    m_strhLengthAt = m_pos;
    putU32(0); // length
    putU32(m_frameBytes);
    putU32(0), putU32(0); // quality, sample size
    putU16(0), putU16(0), putU16(std::uint16_t(m_width)), putU16(std::uint16_t(m_height));

    putFourcc("strf"), putU32(strf);
    putU32(40), putU32(std::uint32_t(m_width)), putU32(std::uint32_t(m_height)); // rows run bottom-up
    putU16(1), putU16(16);
    putU32(0); // no compression
    putU32(m_frameBytes);
    for (int k = 0; k < 4; ++k)
        putU32(0);

    // Room for the OpenDML parts, ignored by every reader while it is JUNK.
    m_superIndexAt = m_pos;
    // finish overwrites these JUNK chunks in place with 'indx' and the 'odml' list of the same
    // sizes, so no offset after them moves.
    putFourcc("JUNK"), putU32(kSuperIndexBytes);
    const std::vector<std::uint8_t> zeros(std::max(kSuperIndexBytes, kOdmlBytes), 0);
    put(zeros.data(), kSuperIndexBytes);
    m_odmlAt = m_pos;
    putFourcc("JUNK"), putU32(kOdmlBytes);
    put(zeros.data(), kOdmlBytes);

    // The movi LIST size is patched in closeRiff. The first chunk starts 12 bytes after
    // m_moviStart.
    m_moviStart = m_pos;
    putFourcc("LIST"), putU32(0), putFourcc("movi");
    return m_ok;
}

// Bytes still needed to close the current RIFF if it holds `entries` chunks: the 'ix00' chunk,
// plus 'idx1' in the first RIFF. For 10 entries in the first RIFF: 8 + 24 + 80 + 8 + 160 = 280.
std::uint64_t AviWriter::closingBytes(std::size_t entries) const {
    std::uint64_t bytes = 8 + kStandardIndexHeader + 8ull * entries;
    if (m_riffStart == 0) bytes += 8 + 16ull * entries; // idx1
    return bytes;
}

bool AviWriter::addChunk(const std::uint8_t* data, std::uint32_t size) {
    if (!m_ok || m_finished) return false;
    // Counts this chunk's header, its data and the closing bytes including its own index entries,
    // so no RIFF exceeds m_riffLimit. If even an empty RIFF cannot take the chunk, the write
    // fails.
    if (m_pos - m_riffStart + 8 + size + closingBytes(m_entries.size() + 1) > m_riffLimit) {
        // A new RIFF chunk needs a place in the super index, and so does its successor.
        if (m_entries.empty() || m_indexChunks.size() + 2 > std::size_t(kSuperIndexEntries))
            return m_ok = false;
        if (!closeRiff(true) || !openAvix()) return false;
    }
    // Rewinding m_pos to this offset on failure lets finish close the file after the last whole
    // chunk.
    const std::uint64_t start = m_pos;
    putFourcc("00db"), putU32(size);
    if (size > 0) put(data, size);
    if (!m_ok) {
        // Keep the file consistent up to the last whole chunk.
        m_pos = start;
        return false;
    }
    // dataOffset skips the 8-byte chunk header.
    m_entries.push_back({start + 8, size});
    ++m_totalFrames;
    // Only frames of the first RIFF, which AVI 1.0 readers see, go into the 'avih' count.
    if (m_riffStart == 0) ++m_firstRiffFrames;
    return true;
}

bool AviWriter::writeEmpty(std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k)
        if (!addChunk(nullptr, 0)) return false;
    return true;
}

bool AviWriter::writeFrame(const std::uint8_t* data) {
    // Skipped positions become empty chunks only once a later frame arrives, so each one repeats
    // the previous frame.
    if (!writeEmpty(m_pendingEmpty)) return false;
    m_pendingEmpty = 0;
    if (!addChunk(data, m_frameBytes)) return false;
    // Kept so that finish can write the last pending position as a full copy.
    m_lastFrame.assign(data, data + m_frameBytes);
    return true;
}

bool AviWriter::skipFrames(std::int64_t count) {
    // Skips before the first frame are dropped, since there is no picture to repeat.
    if (count > 0 && !m_lastFrame.empty()) m_pendingEmpty += count;
    return m_ok;
}

bool AviWriter::closeRiff(bool withStandardIndex) {
    const std::size_t n = m_entries.size();
    if (withStandardIndex) {
        const std::uint64_t at = m_pos;
        const std::uint64_t base = m_moviStart;
        // Offsets in this index are relative to base, the movi LIST. An empty chunk is marked by
        // the high bit with size 0.
        putFourcc("ix00"), putU32(clampU32(kStandardIndexHeader + 8ull * n));
        putU16(2), put("\0\x01", 2); // two longs per entry, sub type 0, an index of chunks
        putU32(std::uint32_t(n)), putFourcc("00db"), putU64(base), putU32(0);
        for (const Entry& e : m_entries) {
            putU32(std::uint32_t(e.dataOffset - base));
            putU32(e.size == 0 ? kDeltaFrame : e.size);
        }
        // Records where this index lies, its full size with the header, and the number of frames
        // it covers.
        m_indexChunks.push_back({at, clampU32(8 + kStandardIndexHeader + 8ull * n), std::uint32_t(n)});
    }
    // Patched after 'ix00' so the standard index lies inside the movi list. 'idx1' follows outside
    // it.
    patchU32(m_moviStart + 4, clampU32(m_pos - (m_moviStart + 8)));
    if (m_riffStart == 0) {
        putFourcc("idx1"), putU32(clampU32(16ull * n));
        for (const Entry& e : m_entries) {
            putFourcc("00db");
            // Empty chunks get no key-frame flag.
            putU32(e.size > 0 ? kKeyFrame : 0);
            // Offsets point at the chunk header and are measured from the 'movi' fourcc. The first
            // chunk's data is at m_moviStart + 20, giving 20 - 8 - 8 = 4.
            putU32(std::uint32_t(e.dataOffset - 8 - (m_moviStart + 8)));
            putU32(e.size);
        }
    }
    // Patched last, so the size covers 'idx1' too.
    patchU32(m_riffStart + 4, clampU32(m_pos - (m_riffStart + 8)));
    return m_ok;
}

bool AviWriter::openAvix() {
    // From here m_riffStart is non-zero, which stops 'idx1' and the first-RIFF frame count.
    m_riffStart = m_pos;
    putFourcc("RIFF"), putU32(0), putFourcc("AVIX");
    m_moviStart = m_pos;
    putFourcc("LIST"), putU32(0), putFourcc("movi");
    // Entries belong to one RIFF, since each standard index covers only its own chunks.
    m_entries.clear();
    return m_ok;
}

bool AviWriter::finish() {
    if (m_finished) return m_ok;
    // All pending positions but the last are written empty; the last becomes a full copy of
    // m_lastFrame.
    if (m_ok && m_pendingEmpty > 0 && writeEmpty(m_pendingEmpty - 1))
        addChunk(m_lastFrame.data(), m_frameBytes);
    m_finished = true;
    if (!m_ok) {
        // A write failed (disk full): try to close the file after the last whole chunk.
        std::clearerr(m_file);
        // Clearing the error and seeking back to m_pos puts the closing writes right after the
        // last whole chunk.
        m_ok = fseeko(m_file, off_t(m_pos), SEEK_SET) == 0;
    }
    // Only a file that opened an AVIX RIFF needs 'ix00' in its final RIFF and the OpenDML header
    // parts. A single-RIFF file keeps its JUNK.
    const bool openDml = !m_indexChunks.empty();
    closeRiff(openDml);
    patchU32(m_avihTotalFramesAt, clampU32(m_firstRiffFrames));
    patchU32(m_strhLengthAt, clampU32(m_totalFrames));
    if (openDml) {
        Bytes indx;
        indx.fourcc("indx"), indx.u32(kSuperIndexBytes);
        indx.u16(4), indx.u8(0), indx.u8(0); // four longs per entry, an index of indexes
        indx.u32(std::uint32_t(m_indexChunks.size())), indx.fourcc("00db"), indx.zeros(12);
        for (const IndexChunk& c : m_indexChunks)
            indx.u64(c.offset), indx.u32(c.size), indx.u32(c.duration);
        // Pads the chunk to exactly the reserved JUNK chunk, header included. Unused entries stay
        // zero.
        indx.zeros(8 + kSuperIndexBytes - indx.data.size());
        patchBytes(m_superIndexAt, indx.data);

        Bytes odml;
        odml.fourcc("LIST"), odml.u32(kOdmlBytes), odml.fourcc("odml");
        // The first 'dmlh' field is the total frame count over all RIFFs. The rest of the 248
        // bytes stay zero.
        odml.fourcc("dmlh"), odml.u32(248), odml.u32(clampU32(m_totalFrames));
        odml.zeros(8 + kOdmlBytes - odml.data.size());
        patchBytes(m_odmlAt, odml.data);
    }
    // The recording is the user's file: it counts as written only once it is on the disk.
    if (std::fflush(m_file) != 0 || fsync(fileno(m_file)) != 0) m_ok = false;
    if (std::fclose(m_file) != 0) m_ok = false;
    m_file = nullptr;
    return m_ok;
}

} // namespace pixwright
