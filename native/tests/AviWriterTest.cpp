#include "native/avi/AviWriter.h"

#include "native/WRDIAN.h"
#include "native/avi/Rgb555.h"
#include "native/tests/AviCheck.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace pixwright;
using namespace pixwright::test;

namespace {

// A small reader of the RIFF tree, enough to follow the OpenDML indexes by hand.
struct AviFile {
    std::vector<std::uint8_t> bytes;

    explicit AviFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::uint32_t u32(std::uint64_t at) const {
        std::uint32_t v;
        std::memcpy(&v, &bytes.at(at + 3) - 3, 4);
        return v;
    }
    std::uint64_t u64(std::uint64_t at) const { return u32(at) | std::uint64_t(u32(at + 4)) << 32; }
    std::string fourcc(std::uint64_t at) const {
        return std::string(reinterpret_cast<const char*>(&bytes.at(at + 3) - 3), 4);
    }

    // The offset of the first chunk `id` (or list of type `id`) under [begin, end).
    std::uint64_t find(std::uint64_t begin, std::uint64_t end, const std::string& id) const {
        for (std::uint64_t at = begin; at + 8 <= end; at += 8 + ((u32(at + 4) + 1) & ~1u)) {
            const bool list = fourcc(at) == "LIST" || fourcc(at) == "RIFF";
            if (fourcc(at) == id || (list && fourcc(at + 8) == id)) return at;
        }
        return 0;
    }
};

struct Recording {
    std::vector<int> pictures; // picture number per position
    int riffs = 0;
};

// Pictures 0..count-1, picture k shown 1 + k % 4 times, through a writer whose RIFF
// chunks hold `limit` bytes.
Recording record(const std::filesystem::path& avi, int count, std::uint64_t limit) {
    Recording r;
    auto writer = AviWriter::create(avi.string(), 64, 48, limit);
    std::vector<std::uint8_t> frame(writer->frameBytes());
    for (int k = 0; k < count; ++k) {
        WorkBuffer pic = numbered(64, 48, k);
        toRgb555BottomUp(pic.view(), frame.data());
        EXPECT_TRUE(writer->writeFrame(frame.data()));
        EXPECT_TRUE(writer->skipFrames(k % 4));
        r.pictures.insert(r.pictures.end(), 1 + k % 4, k);
    }
    EXPECT_TRUE(writer->finish());
    return r;
}

TEST(AviWriter, LongRecordingsContinueInOpenDmlChunks) {
    TempFolder tmp;
    const auto avi = tmp.path / "long.avi";
    const std::uint64_t limit = 64 * 1024; // about ten frames of 64 x 48 per chunk
    const Recording rec = record(avi, 90, limit);
    const std::uint64_t total = rec.pictures.size();
    AviFile f(avi);

    // RIFF 'AVI ' within the limit, then 'AVIX' chunks up to the end of the file.
    std::vector<std::uint64_t> riffs;
    for (std::uint64_t at = 0; at + 12 <= f.bytes.size(); at += 8 + f.u32(at + 4)) {
        ASSERT_EQ(f.fourcc(at), "RIFF");
        ASSERT_EQ(f.fourcc(at + 8), riffs.empty() ? "AVI " : "AVIX");
        ASSERT_LE(f.u32(at + 4) + 8, limit);
        riffs.push_back(at);
    }
    ASSERT_GT(riffs.size(), 5u);
    EXPECT_NE(f.find(12, 8 + f.u32(4), "idx1"), 0u); // AVI 1.0 readers keep their index

    // The super index points at one standard index per RIFF chunk, and those at the frames.
    const std::uint64_t hdrl = f.find(12, f.bytes.size(), "hdrl");
    const std::uint64_t strl = f.find(hdrl + 12, hdrl + 8 + f.u32(hdrl + 4), "strl");
    const std::uint64_t indx = f.find(strl + 12, strl + 8 + f.u32(strl + 4), "indx");
    ASSERT_NE(indx, 0u);
    ASSERT_EQ(f.u32(indx + 12), riffs.size());
    std::uint64_t covered = 0;
    for (std::uint32_t e = 0; e < riffs.size(); ++e) {
        const std::uint64_t ix = f.u64(indx + 32 + 16 * e);
        ASSERT_EQ(f.fourcc(ix), "ix00");
        EXPECT_GT(ix, riffs[e]);
        const std::uint32_t n = f.u32(ix + 12);
        EXPECT_EQ(f.u32(indx + 32 + 16 * e + 12), n);
        const std::uint64_t base = f.u64(ix + 20);
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint64_t data = base + f.u32(ix + 32 + 8 * k);
            const std::uint32_t size = f.u32(ix + 36 + 8 * k);
            ASSERT_EQ(f.fourcc(data - 8), "00db");
            ASSERT_EQ(f.u32(data - 4), size & 0x7FFFFFFF);
            // Key frames carry a picture; the others are the empty repeat positions.
            ASSERT_EQ((size & 0x80000000u) != 0, (size & 0x7FFFFFFF) == 0);
        }
        covered += n;
    }
    EXPECT_EQ(covered, total);
    const std::uint64_t odml = f.find(hdrl + 12, hdrl + 8 + f.u32(hdrl + 4), "odml");
    ASSERT_NE(odml, 0u);
    EXPECT_EQ(f.u32(odml + 20), total);

    // And the outside reader agrees, from the start and after a seek.
    EXPECT_EQ(frameNumbers(avi), rec.pictures);
    std::size_t start = 175; // a late picture's first position
    while (rec.pictures[start] == rec.pictures[start - 1])
        ++start;
    const std::vector<int> late = frameNumbers(avi, "-ss " + std::to_string(start / 25.0));
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(late.front(), rec.pictures.at(start));
    EXPECT_EQ(late.size(), total - start);
}

TEST(AviWriter, FramesLargerThanAChunkAreRefused) {
    TempFolder tmp;
    auto writer = AviWriter::create((tmp.path / "big.avi").string(), 64, 48, 4096);
    std::vector<std::uint8_t> frame(writer->frameBytes());
    EXPECT_FALSE(writer->writeFrame(frame.data()));
}

// A long album recording passes 1 GiB, past what AVI 1.0 can hold.
TEST(WRDIAN, RecordingsPastOneGibibyteDecodeToTheirFullLength) {
    TempFolder tmp;
    const auto avi = tmp.path / "album.avi";
    const int pictures = 5400; // 5400 x 202,760 bytes
    {
        WRDIAN writer;
        writer.setFileName(avi.string());
        WorkBuffer pic(352, 288);
        for (int k = 0; k < pictures; ++k) {
            std::fill(pic.pixels.begin(), pic.pixels.end(), numbered(1, 1, k).pixels[0]);
            writer.WRDIANSHI(pic.view(), 352, 288, 2);
        }
    }
    ASSERT_GT(std::filesystem::file_size(avi), 1ull << 30);
    const std::vector<int> numbers = frameNumbers(avi);
    ASSERT_EQ(numbers.size(), std::size_t(2 * pictures));
    for (int p = 0; p < 2 * pictures; ++p)
        ASSERT_EQ(numbers[p], p / 2) << "frame " << p;
    // Seeking into the second RIFF chunk finds its frames through the OpenDML index.
    const std::vector<int> late = frameNumbers(avi, "-ss 428");
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(late.front(), 428 * 25 / 2);
}

} // namespace
