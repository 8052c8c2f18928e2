/*
 * Checks clsFileVersion against files that carry version records built by
 * quoralis_version::makeRecord. FileVersionNo searches a file for a record and skips any that fail
 * their check. It prints two-digit major and minor numbers, then either the build in four digits
 * plus a two-digit revision when the build is above zero, or else the revision alone in four
 * digits. The tables pin down that format, records split across read pieces, and the empty result
 * for missing or broken input. The library's own binary, found through dladdr, must carry its real
 * version and no stray marker. RegisterServer runs the TESSALY_TEST_SERVER entry with and without
 * a wait limit.
 */
#include "TempDir.h"
#include "util/PathResolver.h"
#include "util/clsFileVersion.h"
#include "util/version/VersionRecord.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace qv = quoralis_version;

namespace {

// Copies the byte container returned by makeRecord into a QByteArray so it can be joined with
// other file contents.
QByteArray record(qv::VersionNumbers v) {
    const auto bytes = qv::makeRecord(v);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

struct FormatCase {
    const char* name;
    qv::VersionNumbers version;
    QString expected;
};

class FileVersionFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(FileVersionFormat, FormatsTheFourNumbers) {
    const FormatCase& c = GetParam();
    TempDir dir;
    // The record sits between arbitrary leading bytes and a tail, so the reader must search for it
    // rather than expect it at a fixed offset.
    const QString path = dir.write(QStringLiteral("v.so"), "ELF junk" + record(c.version) + "tail");
    EXPECT_EQ(clsFileVersion().FileVersionNo(path), c.expected);
}

// Worked example: {6,0,8877,0} has a build above zero, so both build and revision print as
// "06.00.8877.00". {2,0,0,12} has no build, so the revision fills the third field in four digits.
// The numbers are read as signed 16-bit values: 40000 reads as negative and counts as no build,
// and a major of 65535 reads as -1.
INSTANTIATE_TEST_SUITE_P(Cases, FileVersionFormat,
                         testing::Values(FormatCase{"build_and_revision", {6, 0, 8877, 0}, "06.00.8877.00"},
                                         FormatCase{"no_build", {2, 0, 0, 12}, "02.00.0012"},
                                         FormatCase{"all_zero_but_major", {1, 0, 0, 0}, "01.00.0000"},
                                         FormatCase{"wide_numbers", {10, 25, 1, 5}, "10.25.0001.05"},
                                         FormatCase{"build_read_signed", {1, 2, 40000, 3}, "01.02.0003"},
                                         FormatCase{"major_read_signed", {65535, 0, 0, 1}, "-01.00.0001"}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

struct LayoutCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

class FileVersionLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(FileVersionLayout, FindsOnlyValidRecords) {
    const LayoutCase& c = GetParam();
    TempDir dir;
    EXPECT_EQ(clsFileVersion().FileVersionNo(dir.write(QStringLiteral("f.bin"), c.bytes)), c.expected);
}

// Flips one bit in the last byte so the record fails its check and the reader must pass over it.
QByteArray brokenRecord() {
    QByteArray bytes = record({9, 9, 9, 9});
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x40);
    return bytes;
}

// The two chunk cases place a record near this offset, so a scan that reads in pieces of this size
// must join bytes across the boundary.
constexpr qsizetype kMiB = 1 << 20;

// A valid record after a broken one is still found. A record one byte short, or no record at all,
// gives "". In the chunk cases the record starts 7 and 20 bytes before the one-mebibyte boundary.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileVersionLayout,
    testing::Values(LayoutCase{"at_start", record({3, 1, 0, 7}), "03.01.0007"},
                    LayoutCase{"no_record", QByteArray(5000, 'x'), ""},
                    LayoutCase{"empty_file", QByteArray(), ""},
                    LayoutCase{"bad_check_skipped", brokenRecord() + record({4, 0, 2, 1}), "04.00.0002.01"},
                    LayoutCase{"only_bad_check", brokenRecord(), ""},
                    LayoutCase{"cut_off_record", record({4, 0, 2, 1}).chopped(1), ""},
                    LayoutCase{"across_the_read_chunks",
                               QByteArray(kMiB - 7, 'y') + record({5, 6, 0, 8}) + "z", "05.06.0008"},
                    LayoutCase{"marker_across_the_read_chunks",
                               QByteArray(kMiB - 20, 'y') + record({5, 6, 7, 8}), "05.06.0007.08"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A missing path, a folder and an empty name all give an empty string instead of an error.
TEST(FileVersion, MissingFileOrFolderGivesEmpty) {
    TempDir dir;
    EXPECT_EQ(clsFileVersion().FileVersionNo(dir.path(QStringLiteral("none"))), QString());
    EXPECT_EQ(clsFileVersion().FileVersionNo(dir.path()), QString());
    EXPECT_EQ(clsFileVersion().FileVersionNo(QString()), QString());
}

// dladdr reports the file of the loaded object that defines resolvePathCase, so the test can read
// that binary's own bytes.
QString tessalyLibraryPath() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&resolvePathCase), &info);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// The library embeds its own record, and its scanner holds no plain copy of the marker that
// could be taken for one: every occurrence is followed by a valid record.
TEST(FileVersion, OwnLibraryCarriesOnlyRealRecords) {
    const QString path = tessalyLibraryPath();
    const QString expected = QStringLiteral("%1.%2.%3")
                                 .arg(TESSALY_VERSION_MAJOR, 2, 10, QLatin1Char('0'))
                                 .arg(TESSALY_VERSION_MINOR, 2, 10, QLatin1Char('0'))
                                 .arg(TESSALY_VERSION_PATCH, 4, 10, QLatin1Char('0'));
    // The expected text has only three fields. With a build above zero the formatter would print a
    // fourth, so the check stops here instead of comparing wrong text.
    ASSERT_EQ(TESSALY_VERSION_PATCH, 0) << "the expected text assumes no build number";
    EXPECT_EQ(clsFileVersion().FileVersionNo(path), expected);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The marker is cut from the front of a record built here, so it matches whatever makeRecord
    // writes. The loop restarts one byte past each hit, so overlapping hits are counted too.
    const QByteArray marker = record({}).left(qsizetype(qv::kMarkerSize));
    int occurrences = 0;
    for (qsizetype at = bytes.indexOf(marker); at >= 0; at = bytes.indexOf(marker, at + 1)) {
        ++occurrences;
        qv::VersionNumbers v;
        // Each hit must leave room for a whole record before readNumbers looks past the marker.
        ASSERT_LE(at + qsizetype(qv::kRecordSize), bytes.size());
        EXPECT_TRUE(qv::readNumbers(
            reinterpret_cast<const unsigned char*>(bytes.constData() + at + qv::kMarkerSize), v))
            << "false marker at " << at;
    }
    EXPECT_GE(occurrences, 1);
}

// The same server must register both with default arguments and with an explicit wait of 20000.
TEST(RegisterServer, RunsTheEntryAndWaits) {
    const clsFileVersion version;
    EXPECT_TRUE(version.RegisterServer(QStringLiteral(TESSALY_TEST_SERVER)));
    EXPECT_TRUE(version.RegisterServer(QStringLiteral(TESSALY_TEST_SERVER), false, 20000));
}

TEST(RegisterServer, EntryPastTheWaitGivesFalse) {
    // A wait of 100 ends before the test server's entry finishes, so the call gives false.
    EXPECT_FALSE(clsFileVersion().RegisterServer(QStringLiteral(TESSALY_TEST_SERVER), false, 100));
}

// An empty path, a missing file, a file that is not a library and a library without the entry
// points all give false rather than throwing.
TEST(RegisterServer, RefusesWhatCannotRun) {
    TempDir dir;
    const clsFileVersion version;
    EXPECT_FALSE(version.RegisterServer(QString()));
    EXPECT_FALSE(version.RegisterServer(dir.path(QStringLiteral("none.so"))));
    EXPECT_FALSE(version.RegisterServer(dir.write(QStringLiteral("fake.so"), "not a library")));
    EXPECT_FALSE(version.RegisterServer(tessalyLibraryPath())); // no entry points
}

} // namespace
