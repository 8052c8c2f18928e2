/*
 * Tests clsFileReadAndWrite, each in its own TempDir. A parameterised table maps each misuse to a
 * numbered QuoralisError with its source and description. Further tests cover one-based reads that
 * zero-fill past the end, in-place writes that extend the file, a failed second open that keeps
 * the first, opening again after a close, and copying in blocks of 1024 bytes.
 */
#include "TempDir.h"
#include "util/QuoralisError.h"
#include "util/clsFileReadAndWrite.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Byte i holds i * 7 + 3, truncated to char, so the copy test can tell exactly which slice of the
// source arrived.
QByteArray pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

struct ErrorCase {
    const char* name;
    // Receives a fresh, unopened object and the path of the three-byte file "abc".
    std::function<void(clsFileReadAndWrite&, const QString& path)> call;
    int number;
    QString description;
};

class BinaryErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(BinaryErrors, RaiseNumberedErrors) {
    const ErrorCase& c = GetParam();
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.bin"), "abc");
    clsFileReadAndWrite file;
    try {
        c.call(file, path);
        // Reached only when the call returned without throwing.
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.source(), QStringLiteral("clsFileReadAndWrite"));
        EXPECT_EQ(e.description(), c.description);
    }
}

// Used as a location so that the access runs past 2^31 - 1. Reading 2 bytes at kMax covers kMax ..
// kMax + 1, and writing 3 bytes at kMax - 1 ends at kMax + 1.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryErrors,
    testing::Values(ErrorCase{"read_twice",
                              [](auto& f, auto& p) {
                                  f.OpenFileForReadBinary(p);
                                  f.OpenFileForReadBinary(p);
                              },
                              715, "File had opened"},
                    ErrorCase{"length_unopened", [](auto& f, auto&) { (void)f.FileLength(); }, 716,
                              "File had not open"},
                    ErrorCase{"read_unopened", [](auto& f, auto&) { f.getBinaryFromFile(1, 1); }, 716,
                              "File had not open"},
                    ErrorCase{"read_at_zero",
                              [](auto& f, auto& p) {
                                  f.OpenFileForReadBinary(p);
                                  // Locations are one-based, so location 0 is expected to raise
                                  // 717.
                                  f.getBinaryFromFile(0, 1);
                              },
                              717, " Location =0 "},
                    ErrorCase{"write_twice",
                              [](auto& f, auto& p) {
                                  f.OpenFileForReadBinary(p);
                                  f.OpenFileForWriteBinary(p);
                              },
                              718, "File had opened"},
                    ErrorCase{"write_unopened", [](auto& f, auto&) { f.writeBinaryToFile(1, "x"); }, 719,
                              "File had not open"},
                    ErrorCase{"write_at_negative",
                              [](auto& f, auto& p) {
                                  f.OpenFileForWriteBinary(p);
                                  // A negative location is expected to raise 720, with the same "
                                  // Location =0 " description as a read at zero.
                                  f.writeBinaryToFile(-3, "x");
                              },
                              720, " Location =0 "},
                    ErrorCase{"read_past_2_GiB",
                              [](auto& f, auto& p) {
                                  f.OpenFileForReadBinary(p);
                                  f.getBinaryFromFile(kMax, 2);
                              },
                              721, " Location beyond 2 GiB "},
                    ErrorCase{"write_past_2_GiB",
                              [](auto& f, auto& p) {
                                  f.OpenFileForWriteBinary(p);
                                  f.writeBinaryToFile(kMax - 1, "abc");
                              },
                              721, " Location beyond 2 GiB "},
                    ErrorCase{"missing_file", [](auto& f, auto& p) { f.OpenFileForReadBinary(p + "x"); }, 53,
                              "File not found"},
                    ErrorCase{"write_to_read_only_open",
                              [](auto& f, auto& p) {
                                  f.OpenFileForReadBinary(p);
                                  // A file opened for reading is expected to refuse a write with
                                  // 75.
                                  f.writeBinaryToFile(1, "x");
                              },
                              75, "Path/File access error"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(BinaryFile, SecondOpenLeavesTheFirstOpen) {
    TempDir dir;
    const QString first = dir.write(QStringLiteral("1.bin"), "first");
    const QString second = dir.write(QStringLiteral("2.bin"), "second!");
    clsFileReadAndWrite file;
    file.OpenFileForReadBinary(first);
    EXPECT_THROW(file.OpenFileForWriteBinary(second), QuoralisError);
    // Both refused opens must leave the first file open and unread-from, and the second file
    // unchanged.
    EXPECT_THROW(file.OpenFileForReadBinary(second), QuoralisError);
    EXPECT_EQ(file.FileLength(), 5);
    EXPECT_EQ(file.getBinaryFromFile(1, 5), "first");
    EXPECT_EQ(dir.read(QStringLiteral("2.bin")), "second!");
}

TEST(BinaryFile, ReadsOneBasedAndZeroFillsPastTheEnd) {
    TempDir dir;
    clsFileReadAndWrite file;
    file.OpenFileForReadBinary(dir.write(QStringLiteral("f.bin"), "abcdef"));
    EXPECT_NE(file.FileNumber(), 0);
    EXPECT_EQ(file.getBinaryFromFile(1, 2), "ab");
    // Location 5 of "abcdef" yields "ef", and the two bytes past the end come back as zeros.
    // Location 100 is all zeros, and length 0 is empty.
    EXPECT_EQ(file.getBinaryFromFile(5, 4), QByteArray("ef\0\0", 4));
    EXPECT_EQ(file.getBinaryFromFile(100, 2), QByteArray(2, '\0'));
    EXPECT_EQ(file.getBinaryFromFile(3, 0), QByteArray());
}

TEST(BinaryFile, WritesInPlaceWithoutTruncating) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.bin"), "abcdef");
    {
        clsFileReadAndWrite file;
        EXPECT_EQ(file.OpenFileForWriteBinary(path), 0);
        // "XY" at location 2 overwrites "bc". "Z" at location 9 leaves locations 7 and 8 as zero
        // bytes, giving length 9 without truncating.
        EXPECT_TRUE(file.writeBinaryToFile(2, "XY"));
        EXPECT_TRUE(file.writeBinaryToFile(9, "Z"));
        EXPECT_EQ(file.FileLength(), 9);
    } // closed here
    EXPECT_EQ(dir.read(QStringLiteral("f.bin")), QByteArray("aXYdef\0\0Z", 9));
}

TEST(BinaryFile, CloseAllowsAnotherOpen) {
    TempDir dir;
    clsFileReadAndWrite file;
    file.OpenFileForWriteBinary(dir.path(QStringLiteral("new.bin")));
    file.CloseFile();
    EXPECT_EQ(file.FileNumber(), 0);
    // The test expects "NEW.bin" to open the file written as "new.bin", with length 0 since
    // nothing was written to it.
    EXPECT_NO_THROW(file.OpenFileForReadBinary(dir.path(QStringLiteral("NEW.bin"))));
    EXPECT_EQ(file.FileLength(), 0);
}

struct BlockCase {
    int length;
    QList<std::int32_t> blocks;
};

class CopyBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(CopyBlocks, CopiesInBlocksOf1024) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(copyBlockSizes(c.length), c.blocks);

    TempDir dir;
    const QByteArray source = pattern(3000);
    clsFileReadAndWrite from;
    clsFileReadAndWrite to;
    from.OpenFileForReadBinary(dir.write(QStringLiteral("s.bin"), source));
    to.OpenFileForWriteBinary(dir.write(QStringLiteral("d.bin"), "head"));
    // The copy starts at one-based location 11, which is index 10 in source.mid. It lands at
    // location 5, right after the four bytes of "head". qMax keeps the expectation empty for a
    // negative length.
    from.CopySomeByteAndInsertToAnotherFile(11, to, 5, c.length);
    to.CloseFile();
    EXPECT_EQ(dir.read(QStringLiteral("d.bin")), "head" + source.mid(10, qMax(c.length, 0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyBlocks,
                         testing::Values(BlockCase{2500, {1024, 1024, 452}}, BlockCase{1024, {1024}},
                                         BlockCase{1, {1}}, BlockCase{0, {}}, BlockCase{-5, {}}));

TEST(BinaryFile, CopyErrorsComeFromEitherFile) {
    TempDir dir;
    clsFileReadAndWrite from;
    clsFileReadAndWrite to;
    from.OpenFileForReadBinary(dir.write(QStringLiteral("s.bin"), "abc"));
    try {
        // to was never opened, so the expected 719 is the write-to-unopened error of the
        // destination.
        from.CopySomeByteAndInsertToAnotherFile(1, to, 1, 3);
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 719);
    }
}

} // namespace
