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
#include <thread>
#include <gtest/gtest.h>
#include <lzma.h>

namespace ra = runtimearchive;
namespace pp = playpackage;

namespace {

QByteArray little(quint64 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// A runtime file made by hand, so names the packer refuses can be tried on the reader.
QByteArray handMadeArchive(const QList<QPair<QByteArray, QByteArray>>& entries) {
    QByteArray payload;
    for (const auto& [name, bytes] : entries)
        payload += little(name.size(), 2) + name + little(0644, 4) + little(bytes.size(), 8) + bytes;
    payload += little(0, 2);
    QByteArray compressed(int(lzma_stream_buffer_bound(payload.size())), '\0');
    size_t used = 0;
    EXPECT_EQ(lzma_easy_buffer_encode(
                  6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(payload.constData()),
                  payload.size(), reinterpret_cast<uint8_t*>(compressed.data()), &used, compressed.size()),
              LZMA_OK);
    const auto record = quoralis_version::makeRecord({1, 0, 0, 0});
    return "QRTA" + little(1, 4) +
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
    EXPECT_EQ(fileVersionText(path("runtime.qrt").toStdString()), "02.09.0000");
    ASSERT_TRUE(unpack(path("runtime.qrt"), path("out")));
    EXPECT_EQ(filesBelow(path("out")), (QStringList{"fonts/DejaVuSans.ttf", "lib/libA.so.1"}));
    EXPECT_EQ(readWholeFile(path("out/lib/libA.so.1")), QByteArray(5000, 'a'));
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

INSTANTIATE_TEST_SUITE_P(Names, RelativeNames,
                         testing::Values(NameCase{"lib/libQt6Core.so.6", true}, NameCase{"a", true},
                                         NameCase{"../a", false}, NameCase{"lib/../../a", false},
                                         NameCase{"/etc/passwd", false}, NameCase{"lib//a", false},
                                         NameCase{"lib/", false}, NameCase{"", false}, NameCase{"./a", false},
                                         NameCase{"lib\\a", false}));

TEST_F(RuntimeArchive, DamagedArchivesStopWithoutWritingOutside) {
    const QByteArray whole = sampleArchive();
    QList<QByteArray> damaged;
    for (const qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(20), qsizetype(34), qsizetype(40),
                                whole.size() / 2, whole.size() - 1})
        damaged << whole.left(cut);
    QByteArray flipped = whole;
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x55);
    damaged << flipped;
    damaged << handMadeArchive({{"../escaped", "x"}}) << handMadeArchive({{"/tmp/escaped", "x"}})
            << handMadeArchive({{"lib/ok", "fine"}, {"lib/../../escaped", "x"}});
    int run = 0;
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(run);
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
    ra::removeTree((own + "/" + pp::kPlayerFolder).toStdString());
    ASSERT_TRUE(writeWholeFile(own + "/" + runtimeName, handMadeArchive({{"../escaped", "x"}})));
    QFile bad(own + "/" + runtimeName);
    ASSERT_TRUE(bad.open(QIODevice::ReadWrite));
    const QByteArray newer = [] {
        const auto r = quoralis_version::makeRecord({3, 0, 0, 0});
        return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
    }();
    bad.seek(8);
    bad.write(newer);
    bad.close();
    ASSERT_EQ(install(), unfurl::kDamaged);
    EXPECT_EQ(readWholeFile(system + "/runtime/lib/libA.so.1"), QByteArray(5000, 'a'));
    EXPECT_EQ(readWholeFile(system + "/" + runtimeName), good);
    EXPECT_FALSE(QFile::exists(system + "/runtime.new"));
    EXPECT_FALSE(QFile::exists(system + "/escaped"));
}

// Two albums started at once on an account where nothing is installed yet: both install the
// same runtime into the same folder, and both must find it whole.
TEST_F(RuntimeArchive, TwoInstallsAtOnceLeaveOneWholeRuntime) {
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
        std::array<int, 2> status{};
        std::vector<std::thread> installs;
        for (int k = 0; k < 2; ++k) {
            const QString own = path(QString("own%1-%2").arg(round).arg(k));
            QDir().mkpath(own);
            QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            ASSERT_TRUE(QFile::copy(path("big.qrt"), own + "/" + pp::kProgramFileNames[pp::Runtime]));
            ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
            ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
            installs.emplace_back([&status, k, own, system] {
                status[std::size_t(k)] = unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString());
            });
        }
        for (std::thread& t : installs) t.join();
        EXPECT_EQ(status[0], unfurl::kDone);
        EXPECT_EQ(status[1], unfurl::kDone);
        for (int i = 0; i < 40; i += 13)
            EXPECT_EQ(readWholeFile(system + QString("/runtime/lib/lib%1.so.1").arg(i)),
                      QByteArray(256 * 1024, char('a' + i % 26)));
        EXPECT_FALSE(QFileInfo::exists(system + "/runtime.new"));
    }
}

TEST_F(RuntimeArchive, AGoodPackageRepairsADamagedOrHalfUnpackedRuntime) {
    const QByteArray good = sampleArchive();
    const QString own = path("own"), system = path("system");
    const QString runtimeName = pp::kProgramFileNames[pp::Runtime];
    // Left by an install that copied a damaged runtime of the same version and never unpacked
    // it; then by one whose unpacking stopped halfway.
    const QList<QByteArray> installed = {good.left(good.size() / 2), good};
    for (const QByteArray& left : installed) {
        SCOPED_TRACE(left.size());
        ra::removeTree(own.toStdString());
        ra::removeTree(system.toStdString());
        ASSERT_TRUE(writeWholeFile(system + "/" + runtimeName, left));
        ASSERT_TRUE(writeWholeFile(system + "/runtime/lib/half", "x"));
        QDir().mkpath(own);
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(path("runtime.qrt"), own + "/" + runtimeName));
        ASSERT_TRUE(writeWholeFile(own + "/vistaro", "player"));
        ASSERT_TRUE(writeWholeFile(own + "/MainPicFileInfo.ini", "index"));
        ASSERT_EQ(unfurl::install(own.toStdString(), pp::kPlayerFolder, system.toStdString()), unfurl::kDone);
        EXPECT_EQ(readWholeFile(system + "/runtime/lib/libA.so.1"), QByteArray(5000, 'a'));
        EXPECT_FALSE(QFile::exists(system + "/runtime/lib/half"));
        EXPECT_EQ(readWholeFile(system + "/" + runtimeName), good);
    }
}

} // namespace
