#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace pixwright {

// A RIFF AVI file with one uncompressed 16-bit video stream at 25 frames per second.
//
// A recording that fits in one RIFF chunk of `riffLimit` bytes is a plain AVI 1.0 file
// with an 'idx1' index. A longer one continues in 'AVIX' RIFF chunks with the OpenDML
// extension: a standard index 'ix00' at the end of every chunk's 'movi' list, a super
// index 'indx' in the stream header and the total frame count in 'odml'/'dmlh'. The room
// for both is kept as 'JUNK' in the header, so a short file needs no rewriting. AVI 1.0
// readers still see the first chunk, which stays within 1 GiB.
class AviWriter {
public:
    static constexpr std::uint64_t kRiffLimit = 1ull << 30;
    // Standard indexes the super index can hold: with 1 GiB chunks, a recording of 1 TiB.
    static constexpr int kSuperIndexEntries = 1024;

    // Opens (creates or truncates) the file; nullptr when that fails or a side is not 1 to 32767.
    static std::unique_ptr<AviWriter> create(const std::string& path, int width, int height,
                                             std::uint64_t riffLimit = kRiffLimit);
    ~AviWriter(); // finishes the file

    // One key frame of frameBytes() bytes at the next position.
    bool writeFrame(const std::uint8_t* data);
    // Positions that repeat the previous frame: empty chunks that cost no picture data.
    // The last position of a recording is written as a copy of its frame instead, because
    // readers that time frames by their chunks would otherwise cut the final picture short.
    bool skipFrames(std::int64_t count);
    // Writes the indexes and the final sizes and closes the file; later calls do nothing.
    bool finish();

    std::uint32_t frameBytes() const { return m_frameBytes; }

private:
    struct Entry {
        std::uint64_t dataOffset; // file offset of the chunk's data
        std::uint32_t size;       // 0: an empty position
    };
    struct IndexChunk {
        std::uint64_t offset;
        std::uint32_t size;
        std::uint32_t duration;
    };

    AviWriter(std::FILE* file, int width, int height, std::uint64_t riffLimit);
    bool writeHeader();
    bool addChunk(const std::uint8_t* data, std::uint32_t size);
    bool writeEmpty(std::int64_t count);
    bool closeRiff(bool withStandardIndex);
    bool openAvix();
    std::uint64_t closingBytes(std::size_t entries) const;
    bool put(const void* data, std::size_t size);
    bool putU16(std::uint16_t v);
    bool putU32(std::uint32_t v);
    bool putU64(std::uint64_t v);
    bool putFourcc(const char* fourcc);
    bool patchU32(std::uint64_t at, std::uint32_t v);
    bool patchBytes(std::uint64_t at, const std::vector<std::uint8_t>& bytes);

    std::FILE* m_file;
    std::vector<char> m_buffer;
    int m_width;
    int m_height;
    std::uint32_t m_frameBytes;
    std::uint64_t m_riffLimit;
    std::uint64_t m_pos = 0;
    bool m_ok = true;
    bool m_finished = false;

    // Places in the header that are filled in at the end.
    std::uint64_t m_avihTotalFramesAt = 0;
    std::uint64_t m_strhLengthAt = 0;
    std::uint64_t m_superIndexAt = 0;
    std::uint64_t m_odmlAt = 0;

    // The RIFF chunk being written.
    std::uint64_t m_riffStart = 0;
    std::uint64_t m_moviStart = 0; // the 'LIST' of the movi list
    std::vector<Entry> m_entries;

    std::int64_t m_pendingEmpty = 0;
    std::vector<std::uint8_t> m_lastFrame;

    std::uint64_t m_firstRiffFrames = 0;
    std::uint64_t m_totalFrames = 0;
    std::vector<IndexChunk> m_indexChunks;
};

} // namespace pixwright
