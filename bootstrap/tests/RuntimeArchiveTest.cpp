/*
 * Tests the runtime file from packing to unpacking and verifying, the rule for entry names, the
 * refusal of damaged or escaping archives, and how unfurl::install treats a package's runtime.
 * Each test works in its own temporary folder, so paths from path() never meet another test's
 * files. Archives come either from ra::pack or from handMadeArchive, which writes names and format
 * numbers the packer would refuse. The install tests build an own and a system folder by hand,
 * with the own folder made owner-only so install accepts it.
 */
#include "bootstrap/RuntimeArchive.h"

#include "PackageBuilder.h"
#include "bootstrap/Unfurl.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/VersionText.h"
#include "util/version/VersionRecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <thread>
#include <zstd.h>

namespace ra = runtimearchive;
namespace pp = playpackage;

namespace {

// The test's own little-endian writer, kept apart from the packer's so a shared mistake cannot
// hide itself.
QByteArray little(quint64 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A runtime file made by hand, so names the packer refuses can be tried on the reader.
QByteArray handMadeArchive(const QList<QPair<QByteArray, QByteArray>>& entries, quint32 format = 2) {
    // The payload follows the entry layout: name length, name, mode 0644, size and bytes, then a
    // zero length.
    QByteArray payload;
    for (const auto& [name, bytes] : entries)
        payload += little(name.size(), 2) + name + little(0644, 4) + little(bytes.size(), 8) + bytes;
    payload += little(0, 2);
    QByteArray compressed(int(ZSTD_compressBound(payload.size())), '\0');
    ZSTD_CCtx* context = ZSTD_createCCtx();
    // Only the checksum flag is set, so the frame uses zstd's default level and window, which the
    // reader must also accept.
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
    const size_t used =
        ZSTD_compress2(context, compressed.data(), compressed.size(), payload.constData(), payload.size());
    ZSTD_freeCCtx(context);
    EXPECT_FALSE(ZSTD_isError(used));
    // Every hand-made archive carries version 1.0.0, older than sampleArchive's 2.9.0.
    const auto record = quoralis_version::makeRecord({1, 0, 0, 0});
    return "QRTA" + little(format, 4) +
           QByteArray(reinterpret_cast<const char*>(record.data()), int(record.size())) +
           compressed.left(int(used));
}

class RuntimeArchive : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    bool unpack(const QString& archive, const QString& target) {
        std::string why;
        return ra::unpack(archive.toStdString(), target.toStdString(), why);
    }
    // Packs two entries, one 5000-byte library with mode 0755 and one small font, as version
    // 2.9.0, and returns the archive's bytes.
    QByteArray sampleArchive() {
        EXPECT_TRUE(writeWholeFile(path("src/a.so"), QByteArray(5000, 'a')));
        EXPECT_TRUE(writeWholeFile(path("src/font.ttf"), "font"));
        std::string why;
        EXPECT_TRUE(ra::pack({{"lib/libA.so.1", path("src/a.so").toStdString(), 0755},
                              {"fonts/DejaVuSans.ttf", path("src/font.ttf").toStdString(), 0644}},
                             2, 9, 0, path("runtime.qrt").toStdString(), why))
            << why;
        return readWholeFile(path("runtime.qrt"));
    }
    QTemporaryDir m_dir;
};

TEST_F(RuntimeArchive, RoundTripKeepsNamesBytesAndTheVersion) {
    sampleArchive();
    // The version given to pack, 2, 9 and 0, reads back from the head as 02.09.0000.
    EXPECT_EQ(fileVersionText(path("runtime.qrt").toStdString()), "02.09.0000");
    ASSERT_TRUE(unpack(path("runtime.qrt"), path("out")));
    EXPECT_EQ(filesBelow(path("out")), (QStringList{"fonts/DejaVuSans.ttf", "lib/libA.so.1"}));
    EXPECT_EQ(readWholeFile(path("out/lib/libA.so.1")), QByteArray(5000, 'a'));
    // The 0755 mode survives the round trip, and the target folder, made by unpack with mode 0700,
    // is not readable by group or others.
    EXPECT_TRUE(QFileInfo(path("out/lib/libA.so.1")).isExecutable());
    EXPECT_EQ(QFileInfo(path("out")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

struct NameCase {
    const char* name;
    bool relative;
};

class RelativeNames : public testing::TestWithParam<NameCase> {};

TEST_P(RelativeNames, StayInsideTheRuntimeFolder) {
    EXPECT_EQ(ra::isRelativeName(GetParam().name), GetParam().relative) << GetParam().name;
}

// Refused names include parent steps, absolute paths, empty parts, a trailing slash, the empty
// name, a leading dot part and a backslash.
INSTANTIATE_TEST_SUITE_P(Names, RelativeNames,
                         testing::Values(NameCase{"lib/libQt6Core.so.6", true}, NameCase{"a", true},
                                         NameCase{"../a", false}, NameCase{"lib/../../a", false},
                                         NameCase{"/etc/passwd", false}, NameCase{"lib//a", false},
                                         NameCase{"lib/", false}, NameCase{"", false}, NameCase{"./a", false},
                                         NameCase{"lib\\a", false}));

// Each damaged copy must fail to unpack, and after removeTree its parent folder must hold nothing,
// so a partial unpacking never leaves files beside the target.
TEST_F(RuntimeArchive, DamagedArchivesStopWithoutWritingOutside) {
    const QByteArray whole = sampleArchive();
    QList<QByteArray> damaged;
    // The cuts range from an empty file and a partial magic to half the archive and all but its
    // last byte.
    for (const qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(20), qsizetype(34), qsizetype(40),
                                whole.size() / 2, whole.size() - 1})
        damaged << whole.left(cut);
    QByteArray flipped = whole;
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x55);
    damaged << flipped;
    // Three archives try to write outside the target through their names; the last repeats a name,
    // which must be refused rather than overwrite the first.
    damaged << handMadeArchive({{"../escaped", "x"}}) << handMadeArchive({{"/tmp/escaped", "x"}})
            << handMadeArchive({{"lib/ok", "fine"}, {"lib/../../escaped", "x"}})
            << handMadeArchive({{"lib/twice", "first"}, {"lib/twice", "second"}});
    int run = 0;
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(run);
        // Each run unpacks into runtime inside a fresh t<n> folder, so a leftover of one run
        // cannot hide in another.
        const QString target = path(QString("t%1/runtime").arg(run++));
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(writeWholeFile(path("bad.qrt"), bytes));
        EXPECT_FALSE(unpack(path("bad.qrt"), target));
        ra::removeTree(target.toStdString());
        EXPECT_EQ(filesBelow(QFileInfo(target).absolutePath()), QStringList());
    }
    EXPECT_FALSE(QFile::exists(path("escaped")));
    EXPECT_FALSE(QFile::exists("/tmp/escaped"));
}

// Bytes zstd cannot shrink are stored as they are, so a flipped bit in them decodes without
// complaint: only the frame's checksum can tell.
TEST_F(RuntimeArchive, TheChecksumAndTheFrameEndAreChecked) {
    // Pseudo-random bytes from a fixed seed: zstd cannot shrink them, so they appear unchanged in
    // the archive and one flipped bit there leaves the frame decodable.
    QByteArray noise(4000, '\0');
    quint32 state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    const QByteArray good = handMadeArchive({{"lib/noise", noise}});
    std::string why;
    ASSERT_TRUE(writeWholeFile(path("good.qrt"), good));
    ASSERT_TRUE(ra::verify(path("good.qrt").toStdString(), why)) << why;
    ASSERT_TRUE(unpack(path("good.qrt"), path("good")));
    EXPECT_EQ(readWholeFile(path("good/lib/noise")), noise);
    // Finds a 16-byte piece of the noise inside the archive; if zstd had transformed it, the
    // flipped-byte case below would test nothing.
    const qsizetype inNoise = good.indexOf(noise.mid(2000, 16));
    ASSERT_GT(inNoise, 0) << "the noise was not stored as it is";

    QByteArray flipped = good;
    flipped[inNoise] = char(flipped[inNoise] ^ 0x01);
    QByteArray badChecksum = good;
    // With the checksum flag the frame ends in its content checksum, so the last byte belongs to
    // it.
    badChecksum[good.size() - 1] = char(badChecksum[good.size() - 1] ^ 0x01);
    const QByteArray frame = good.mid(int(4 + 4 + quoralis_version::kRecordSize));
    // The cases are a flipped stored byte, a broken checksum, one trailing byte, a second frame
    // after the first, and format number 1; each must fail both verify and unpack with a reason.
    const QList<QByteArray> damaged = {flipped, badChecksum, good + '\0', good + frame,
                                       handMadeArchive({{"lib/noise", noise}}, 1)};
    for (int run = 0; run < damaged.size(); ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(writeWholeFile(path("bad.qrt"), damaged[run]));
        EXPECT_FALSE(ra::verify(path("bad.qrt").toStdString(), why));
        EXPECT_FALSE(unpack(path("bad.qrt"), path(QString("bad%1").arg(run))));
        EXPECT_FALSE(why.empty());
        why.clear();
    }
}

// The first install unpacks the good runtime; the second offers a newer but damaged one and must
// leave everything as it was.
TEST_F(RuntimeArchive, UnfurlUnpacksTheRuntimeOnceAndKeepsItOverADamagedOne) {
    sampleArchive();
    const QString own = path("own"), system = path("system");
    QDir().mkpath(own);
    QDir().mkpath(system);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString runtimeName = pp::kProgramFileNames[pp::Runtime];
    auto install = [&] {
        return unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString());
    };

    ASSERT_TRUE(QFile::copy(path("runtime.qrt"), own + "/" + runtimeName));
    ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
    ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
    ASSERT_EQ(install(), unfurl::kDone);
    EXPECT_EQ(readWholeFile(system + "/runtime/lib/libA.so.1"), QByteArray(5000, 'a'));
    EXPECT_TRUE(readWholeFile(system + "/runtime/fonts.conf").contains((system + "/runtime/fonts").toUtf8()));

    // A newer but damaged runtime installs nothing, and leaves the unpacked one as it was.
    const QByteArray good = readWholeFile(system + "/" + runtimeName);
    // install makes the player folder with mkdirat and refuses when it exists, so each further
    // install starts without it.
    ra::removeTree((own + "/" + pp::kPlayerFolder).toStdString());
    ASSERT_TRUE(writeWholeFile(own + "/" + runtimeName, handMadeArchive({{"../escaped", "x"}})));
    QFile bad(own + "/" + runtimeName);
    ASSERT_TRUE(bad.open(QIODevice::ReadWrite));
    const QByteArray newer = [] {
        const auto r = quoralis_version::makeRecord({3, 0, 0, 0});
        return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
    }();
    // Offset 8 skips the magic and the format number, so the 3.0.0 record replaces the version and
    // makes the damaged file newer than the installed 2.9.0.
    bad.seek(8);
    bad.write(newer);
    bad.close();
    // Because the file is newer, install unpacks it into runtime.new, fails, finds the damage with
    // verify and returns kDamaged after removing runtime.new.
    ASSERT_EQ(install(), unfurl::kDamaged);
    EXPECT_EQ(readWholeFile(system + "/runtime/lib/libA.so.1"), QByteArray(5000, 'a'));
    EXPECT_EQ(readWholeFile(system + "/" + runtimeName), good);
    EXPECT_FALSE(QFile::exists(system + "/runtime.new"));
    EXPECT_FALSE(QFile::exists(system + "/escaped"));
}

// Whatever the installed runtime needs (nothing, or a repair from its own file), a package
// whose runtime is damaged installs nothing, not even its libraries.
TEST_F(RuntimeArchive, ADamagedPackageInstallsNothingWhenTheRuntimeIsKeptOrRepaired) {
    const QByteArray good = sampleArchive();
    QByteArray damaged = good;
    // Flipping a byte near the frame's end keeps the head and version intact, so only reading the
    // whole frame shows the damage.
    damaged[good.size() - 2] = char(damaged[good.size() - 2] ^ 0x10);
    const QString own = path("own"), system = path("system");
    const QString runtimeName = pp::kProgramFileNames[pp::Runtime];
    const QString classLibrary = pp::kProgramFileNames[pp::ClassLibrary];
    // With whole true the installed runtime is kept and the package is only verified; with whole
    // false the missing stamp makes install unpack the installed file first, then verify the
    // package.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        ra::removeTree(own.toStdString());
        ra::removeTree(system.toStdString());
        QDir().mkpath(own);
        QDir().mkpath(system);
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(writeWholeFile(own + "/" + runtimeName, good));
        ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
        ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
        ASSERT_EQ(unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString()), unfurl::kDone);
        // The unpacked runtime loses its stamp, as an unpacking cut short leaves it.
        if (!whole) {
            ASSERT_TRUE(QFile::remove(system + "/runtime/.unpacked"));
        }
        // The system folder's listing after the good install is the state the damaged install must
        // not change.
        const QStringList before = filesBelow(system);

        ra::removeTree((own + "/" + pp::kPlayerFolder).toStdString());
        ASSERT_TRUE(writeWholeFile(own + "/" + runtimeName, damaged));
        ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
        ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
        // A class library the system lacks would be installed by a good package, so its absence
        // afterwards shows that nothing was installed.
        ASSERT_TRUE(writeWholeFile(own + "/" + classLibrary, "library"));
        EXPECT_EQ(unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString()),
                  unfurl::kDamaged);
        EXPECT_EQ(filesBelow(system), before);
        EXPECT_FALSE(QFile::exists(system + "/" + classLibrary));
        EXPECT_EQ(readWholeFile(system + "/" + runtimeName), good);
    }
}

// Two albums started at once on an account where nothing is installed yet: both install the
// same runtime into the same folder, and both must find it whole.
TEST_F(RuntimeArchive, TwoInstallsAtOnceLeaveOneWholeRuntime) {
    // Forty files of 256 KiB each, about 10 MiB, make the unpacking long enough for two installs
    // to overlap.
    std::vector<ra::Entry> entries;
    for (int i = 0; i < 40; ++i) {
        const QString file = path(QString("src/lib%1.so").arg(i));
        ASSERT_TRUE(writeWholeFile(file, QByteArray(256 * 1024, char('a' + i % 26))));
        entries.push_back({QString("lib/lib%1.so.1").arg(i).toStdString(), file.toStdString(), 0755});
    }
    std::string why;
    ASSERT_TRUE(ra::pack(entries, 2, 9, 0, path("big.qrt").toStdString(), why)) << why;
    const QString system = path("system");
    QDir().mkpath(system);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ra::removeTree(system.toStdString());
        QDir().mkpath(system);
        // Each thread writes only its own slot of status, and join comes before any read.
        std::array<int, 2> status{};
        std::vector<std::thread> installs;
        for (int k = 0; k < 2; ++k) {
            const QString own = path(QString("own%1-%2").arg(round).arg(k));
            QDir().mkpath(own);
            QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            ASSERT_TRUE(QFile::copy(path("big.qrt"), own + "/" + pp::kProgramFileNames[pp::Runtime]));
            ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
            ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
            // own and system are copied into the thread; status is shared by reference.
            installs.emplace_back([&status, k, own, system] {
                status[std::size_t(k)] =
                    unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString());
            });
        }
        for (std::thread& t : installs)
            t.join();
        EXPECT_EQ(status[0], unfurl::kDone);
        EXPECT_EQ(status[1], unfurl::kDone);
        // Checks libraries 0, 13, 26 and 39, spread over the archive, for their full contents.
        for (int i = 0; i < 40; i += 13)
            EXPECT_EQ(readWholeFile(system + QString("/runtime/lib/lib%1.so.1").arg(i)),
                      QByteArray(256 * 1024, char('a' + i % 26)));
        // The InstallLock makes the second install wait and then find the runtime whole, so no
        // runtime.new is left behind.
        EXPECT_FALSE(QFileInfo::exists(system + "/runtime.new"));
    }
}

// The package carries the same version as the installed file, so the repair comes from the
// installed file when it unpacks and from the package otherwise.
TEST_F(RuntimeArchive, AGoodPackageRepairsADamagedOrHalfUnpackedRuntime) {
    const QByteArray good = sampleArchive();
    const QString own = path("own"), system = path("system");
    const QString runtimeName = pp::kProgramFileNames[pp::Runtime];
    // Left by an install that copied a damaged runtime of the same version and never unpacked
    // it; then by one whose unpacking stopped halfway.
    const QList<QByteArray> installed = {good.left(good.size() / 2), good};
    // A half file cannot be unpacked, so install falls back to the package's file and installs it
    // over the installed one; the whole file repairs the folder from itself.
    for (const QByteArray& left : installed) {
        SCOPED_TRACE(left.size());
        ra::removeTree(own.toStdString());
        ra::removeTree(system.toStdString());
        ASSERT_TRUE(writeWholeFile(system + "/" + runtimeName, left));
        // A stray file and no stamp make the unpacked folder look half finished.
        ASSERT_TRUE(writeWholeFile(system + "/runtime/lib/half", "x"));
        QDir().mkpath(own);
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(path("runtime.qrt"), own + "/" + runtimeName));
        ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
        ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
        ASSERT_EQ(unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString()), unfurl::kDone);
        EXPECT_EQ(readWholeFile(system + "/runtime/lib/libA.so.1"), QByteArray(5000, 'a'));
        // The stray file is gone because the folder is replaced by a fresh one, not unpacked over.
        EXPECT_FALSE(QFile::exists(system + "/runtime/lib/half"));
        EXPECT_EQ(readWholeFile(system + "/" + runtimeName), good);
    }
}

} // namespace
