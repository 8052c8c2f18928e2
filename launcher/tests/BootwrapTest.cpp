#include "PackageBuilder.h"
#include "util/plain/PlayPackage.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace pp = playpackage;

namespace {

// Stand-ins for the bootstrapper and the player that record how they were started.
const QByteArray kUnfurlScript = "#!/bin/sh\n"
                                 "printf '%s|%s' \"$PWD\" \"$1\" > \"$BOOTWRAP_TEST_LOG.unfurl\"\n"
                                 "mkdir -p \"$1\" && cp vistaro \"$1/vistaro\"\n";
const QByteArray kPlayerScript = "#!/bin/sh\n"
                                 "printf '%s|%s|%s' \"$#\" \"$1\" \"$PWD\" > \"$BOOTWRAP_TEST_LOG.player\"\n";

QByteArray bootwrapBytes() {
    return readWholeFile(QStringLiteral(BOOTWRAP_BINARY));
}

HandMadePackage samplePackage() {
    HandMadePackage package;
    package.head = bootwrapBytes();
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place)
        package.programFiles << QByteArray("file ") + pp::kProgramFileNames[place];
    package.programFiles[pp::Bootstrapper] = kUnfurlScript;
    package.programFiles[pp::Player] = kPlayerScript;
    package.albumData = "album data";
    return package;
}

// One run of a package file in a scratch home and temporary folder.
class BootwrapRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/tmp"));
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/home"));
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/albums"));
    }

    QString packagePath() const { return m_dir.path() + "/albums/My Album.scr"; }
    QString privateFolder() const {
        return QDir(m_dir.path() + "/tmp").canonicalPath() + "/quoralis-" + QString::number(::geteuid());
    }
    QString log(const char* which) const {
        return QString::fromUtf8(readWholeFile(m_dir.path() + "/log." + which));
    }

    int run(const QByteArray& package, const QStringList& arguments = {}) {
        EXPECT_TRUE(writeWholeFile(packagePath(), package, true));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", m_dir.path() + "/tmp");
        env.insert("HOME", m_dir.path() + "/home");
        env.remove("XDG_DATA_HOME");
        env.insert("BOOTWRAP_TEST_LOG", m_dir.path() + "/log");
        process.setProcessEnvironment(env);
        process.start(packagePath(), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        m_stderr = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QByteArray m_stderr;
};

TEST(BootwrapBinary, OwnBytesNeverHoldTheMarkerAndStayBelowTheSearchLimit) {
    const QByteArray bytes = bootwrapBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.indexOf(QByteArray::fromStdString(pp::marker())), -1);
    EXPECT_EQ(QByteArray::fromStdString(pp::marker()), QByteArray("\x37\x36\x30\x37\x31\x35"));
    EXPECT_LT(bytes.size(), pp::kMarkerSearchLimit);
}

struct PiecesCase {
    std::uint32_t length;
    std::vector<std::uint32_t> pieces;
};

class CopyPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(CopyPieces, SplitsIntoKilobytes) {
    EXPECT_EQ(pp::copyPieces(GetParam().length), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Lengths, CopyPieces,
                         testing::Values(PiecesCase{2500, {1024, 1024, 452}}, PiecesCase{0, {}},
                                         PiecesCase{1024, {1024}}, PiecesCase{1025, {1024, 1}}));

struct ArgumentCase {
    const char* name;
    QStringList arguments;
    QString prefix; // what the player's argument starts with, before "*STARTLOC="
};

class BootwrapArguments : public BootwrapRun, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(BootwrapArguments, ExtractsRunsTheBootstrapperThenThePlayer) {
    const HandMadePackage package = samplePackage();
    ASSERT_EQ(run(package.bytes(), GetParam().arguments), 1) << m_stderr.constData();

    const QString folder = privateFolder();
    EXPECT_EQ(QFile(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place)
        EXPECT_EQ(readWholeFile(folder + "/" + pp::kProgramFileNames[place]),
                  package.programFiles[int(place)])
            << pp::kProgramFileNames[place];
    EXPECT_EQ(log("unfurl"), folder + "|" + pp::kPlayerFolder);
    const QString expected = GetParam().prefix + "*STARTLOC=" + QString::number(package.dataStart()) +
                             "*DATAFILE=" + packagePath();
    EXPECT_EQ(log("player"), "1|" + expected + "|" + folder + "/" + pp::kPlayerFolder);
    // Nothing reaches the home folder: only the bootstrapper installs there.
    EXPECT_EQ(filesBelow(m_dir.path() + "/home"), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Switches, BootwrapArguments,
                         testing::Values(ArgumentCase{"exe_without_arguments", {}, ""},
                                         ArgumentCase{"screen_saver", {"/s"}, "/s"},
                                         ArgumentCase{"preview", {"/p", "1234"}, "/p 1234"},
                                         ArgumentCase{"configure", {"/c:5678"}, "/c:5678"}),
                         [](const testing::TestParamInfo<ArgumentCase>& info) {
                             return std::string(info.param.name);
                         });

struct LengthCase {
    const char* name;
    std::size_t place;
    int length;
};

class BootwrapLengths : public BootwrapRun, public testing::WithParamInterface<LengthCase> {};

TEST_P(BootwrapLengths, ProgramFilesOfAnyLengthComeOutWhole) {
    HandMadePackage package = samplePackage();
    QByteArray content(GetParam().length, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    package.programFiles[int(GetParam().place)] = content;
    ASSERT_EQ(run(package.bytes()), 1) << m_stderr.constData();
    EXPECT_EQ(readWholeFile(privateFolder() + "/" + pp::kProgramFileNames[GetParam().place]), content);
    // The file after it was read at the right place.
    const std::size_t next = GetParam().place + 1;
    EXPECT_EQ(readWholeFile(privateFolder() + "/" + pp::kProgramFileNames[next]),
              package.programFiles[int(next)]);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BootwrapLengths,
                         testing::Values(LengthCase{"empty_music_library", pp::MusicBase, 0},
                                         LengthCase{"empty_runtime", pp::Runtime, 0},
                                         LengthCase{"three_pieces", pp::ClassLibrary, 2500},
                                         LengthCase{"one_whole_piece", pp::UtilityLibrary, 1024},
                                         LengthCase{"piece_and_a_byte", pp::PackageIndex, 1025}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             return std::string(info.param.name);
                         });

struct MarkerCase {
    const char* name;
    qsizetype markerAt;
    bool starts;
};

class BootwrapMarker : public BootwrapRun, public testing::WithParamInterface<MarkerCase> {};

TEST_P(BootwrapMarker, IsSearchedInTheFirstMillionOffsets) {
    HandMadePackage package = samplePackage();
    package.head.append(GetParam().markerAt - package.head.size(), 'x');
    ASSERT_EQ(package.markerAt(), GetParam().markerAt);
    EXPECT_EQ(run(package.bytes()), GetParam().starts ? 1 : 2);
    EXPECT_EQ(QFile::exists(m_dir.path() + "/log.player"), GetParam().starts);
    EXPECT_EQ(QFile::exists(privateFolder()), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Offsets, BootwrapMarker,
                         testing::Values(MarkerCase{"last_searched_offset", 999999, true},
                                         MarkerCase{"first_offset_not_searched", 1000000, false}),
                         [](const testing::TestParamInfo<MarkerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BootwrapRun, DamagedPackagesEndCleanlyWithNothingWritten) {
    const HandMadePackage package = samplePackage();
    const QByteArray whole = package.bytes();
    // Cuts inside the marker, inside each length and inside each program file.
    QList<qsizetype> cuts = {package.markerAt() + 3, package.markerAt() + 6, package.markerAt() + 8};
    qsizetype at = package.markerAt() + 6;
    for (const QByteArray& file : package.programFiles) {
        cuts << at + 2 << at + 4 + file.size() / 2;
        at += 4 + file.size();
    }
    cuts << package.dataStart() - 1;
    QList<QByteArray> damaged;
    for (const qsizetype cut : cuts)
        damaged << whole.left(cut);
    // A length that points far past the end of the file.
    QByteArray huge = whole;
    const qsizetype fifth = package.markerAt() + 6 + 4 * 4 + [&] {
        qsizetype sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += package.programFiles[i].size();
        return sum;
    }();
    huge.replace(fifth, 4, littleEndian32(0x7FFFFFF0u));
    damaged << huge;

    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(run(bytes), 2);
        EXPECT_FALSE(QFile::exists(privateFolder()));
        EXPECT_EQ(filesBelow(m_dir.path()), QStringList{"albums/My Album.scr"});
    }
}

TEST_F(BootwrapRun, RefusesAPrivateFolderThatIsALink) {
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/elsewhere"));
    ASSERT_TRUE(QFile::link(m_dir.path() + "/elsewhere", privateFolder()));
    EXPECT_EQ(run(samplePackage().bytes()), 3);
    EXPECT_EQ(filesBelow(m_dir.path() + "/elsewhere"), QStringList());
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/log.player"));
}

} // namespace
