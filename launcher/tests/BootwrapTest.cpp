/*
 * Builds album packages from the launcher's own binary, followed by hand-made program files and
 * album data. Each package runs as a child process in a scratch folder that has its own temporary,
 * home and album folders, and the tests check what the launcher extracted, started and left
 * behind. The bootstrapper and the player inside each package are shell scripts. Each script
 * writes one pipe-separated line to a log named from BOOTWRAP_TEST_LOG. Variables placed in m_env
 * make the scripts keep a copy of the run folder, fail with a given status, sleep or swap the
 * player. Most tests end by checking that the temporary folder is empty, because the run folder
 * must go whatever ended the run.
 */
#include "PackageBuilder.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/RuntimeStamp.h"
#include "util/version/VersionRecord.h"
#include "util/tests/SmallDisk.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pp = playpackage;

namespace {

// Stand-ins for the bootstrapper and the player that record how they were started. The
// bootstrapper places the player as Unfurl does; each ends with the status the test asks for.
const QByteArray kUnfurlScript =
    "#!/bin/sh\n"
    "own=$(dirname \"$0\")\n"
    "printf '%s|%s|%s|%s' \"$own\" \"$1\" \"$PWD\" \"$(stat -c %a \"$own\")\" > "
    "\"$BOOTWRAP_TEST_LOG.unfurl\"\n"
    "[ -z \"$BOOTWRAP_TEST_KEEP\" ] || cp -r \"$own\" \"$BOOTWRAP_TEST_KEEP\"\n"
    "[ -z \"$BOOTWRAP_TEST_UNFURL_STATUS\" ] || exit \"$BOOTWRAP_TEST_UNFURL_STATUS\"\n"
    "mkdir \"$own/$1\" && cp \"$own/vistaro\" \"$own/$1/vistaro\"\n"
    "[ -z \"$BOOTWRAP_TEST_SWAP_PLAYER\" ] || printf '#!/bin/sh\\ntouch \"$BOOTWRAP_TEST_LOG.swapped\"\\n' "
    "> \"$own/$1/vistaro\"\n";
// Logs the argument count, the first argument, the working folder and its own folder. The exec
// hands its process over to sleep, so a signal sent to the pid the launcher started reaches the
// sleeping program directly. The exit status defaults to 0.
const QByteArray kPlayerScript =
    "#!/bin/sh\n"
    "printf '%s|%s|%s|%s' \"$#\" \"$1\" \"$PWD\" \"$(dirname \"$0\")\" > \"$BOOTWRAP_TEST_LOG.player\"\n"
    "[ -z \"$BOOTWRAP_TEST_PLAYER_SLEEP\" ] || exec sleep \"$BOOTWRAP_TEST_PLAYER_SLEEP\"\n"
    "exit \"${BOOTWRAP_TEST_PLAYER_STATUS:-0}\"\n";

// The launcher binary under test, whose path the build passes in as BOOTWRAP_BINARY; it becomes
// the head of every package built here.
QByteArray bootwrapBytes() {
    return readWholeFile(QStringLiteral(BOOTWRAP_BINARY));
}

// Each program file holds "file " plus its own name, so a file read from the wrong offset shows up
// in the byte comparisons. The bootstrapper and player places hold the two scripts instead.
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
    // These three folders reach the launcher as TMPDIR, as HOME and as the working folder of each
    // run.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/tmp"));
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/home"));
        ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/albums"));
    }

    // The name contains a blank, so the DATAFILE part of the player's argument is checked with a
    // path that joining arguments by blanks would otherwise split.
    QString packagePath() const { return m_dir.path() + "/albums/My Album.scr"; }
    // Resolved with canonicalPath, the form in which run folder paths from the logs are compared
    // against it.
    QString temporary() const { return QDir(m_dir.path() + "/tmp").canonicalPath(); }
    // Reads the line a script wrote to the BOOTWRAP_TEST_LOG path plus the given suffix, such as
    // log.unfurl or log.player.
    QString log(const char* which) const {
        return QString::fromUtf8(readWholeFile(m_dir.path() + "/log." + which));
    }
    // The run folder, as the bootstrapper saw it.
    QString runFolder() const { return log("unfurl").section(u'|', 0, 0); }

    void start(QProcess& process, const QByteArray& package, const QStringList& arguments = {}) {
        // A package still running is busy; the same bytes need no new write.
        if (readWholeFile(packagePath()) != package) {
            EXPECT_TRUE(writeWholeFile(packagePath(), package, true));
        }
        // XDG_DATA_HOME and XDG_RUNTIME_DIR are removed so the per-user folders fall under the
        // scratch HOME, where later tests look for them in .local/share and .cache.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", m_dir.path() + "/tmp");
        env.insert("HOME", m_dir.path() + "/home");
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_RUNTIME_DIR");
        env.insert("BOOTWRAP_TEST_LOG", m_dir.path() + "/log");
        // Entries from m_env come last, so a test can override TMPDIR, as the disk tests do.
        for (auto it = m_env.cbegin(); it != m_env.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path() + "/albums");
        // The package file itself is the program started; the scripts log the albums folder as
        // their PWD.
        process.start(packagePath(), arguments);
    }

    // Waits up to 30 seconds and keeps stderr for the launcher's complaints. A launcher that did
    // not exit normally gives -1, a value no exit code can take.
    int run(const QByteArray& package, const QStringList& arguments = {}) {
        QProcess process;
        start(process, package, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        m_stderr = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Removed with the fixture; m_env holds extra variables for the scripts and starts empty in
    // each test.
    QTemporaryDir m_dir;
    QByteArray m_stderr;
    QMap<QString, QString> m_env;
};

// The marker must not occur in the launcher's own bytes, or the search could find it there instead
// of after the head. The binary must also end before the search limit, so the marker that follows
// it can still be found.
TEST(BootwrapBinary, OwnBytesNeverHoldTheMarkerAndStayBelowTheSearchLimit) {
    const QByteArray bytes = bootwrapBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.indexOf(QByteArray::fromStdString(pp::marker())), -1);
    // Pins the marker to a fixed byte sequence, so any change to it shows up here.
    EXPECT_EQ(QByteArray::fromStdString(pp::marker()), QByteArray("\x37\x36\x30\x37\x31\x35"));
    EXPECT_LT(bytes.size(), pp::kMarkerSearchLimit);
}

struct PiecesCase {
    std::uint32_t length;
    std::vector<std::uint32_t> pieces;
};

class CopyPieces : public testing::TestWithParam<PiecesCase> {};

// copyPieces splits a length into 1024-byte pieces with the remainder last: 2500 is 1024 + 1024 +
// 452, 1025 leaves a last piece of 1, and 0 yields no pieces at all.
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
    // The bootstrapper keeps a copy of what the launcher extracted, for the checks below.
    m_env.insert("BOOTWRAP_TEST_KEEP", m_dir.path() + "/kept");
    ASSERT_EQ(run(package.bytes(), GetParam().arguments), 0) << m_stderr.constData();

    // A fresh folder of this run under the temporary folder, closed to others; the programs
    // run where the user started the album.
    const QString folder = runFolder();
    EXPECT_TRUE(folder.startsWith(temporary() + "/quoralis-")) << folder.toStdString();
    // After the folder, the unfurl log reads: the player folder name as the only argument, the
    // albums folder as PWD, and mode 700 for the run folder.
    EXPECT_EQ(log("unfurl").section(u'|', 1),
              QString(pp::kPlayerFolder) + "|" + m_dir.path() + "/albums|700");
    // Every program file is compared with its packaged bytes, the runtime included, because no
    // runtime is installed under the scratch home.
    for (std::size_t place = 0; place < pp::kProgramFileCount; ++place)
        EXPECT_EQ(readWholeFile(m_dir.path() + "/kept/" + pp::kProgramFileNames[place]),
                  package.programFiles[int(place)])
            << pp::kProgramFileNames[place];
    // For the preview case the expected argument is "/p 1234*STARTLOC=", then the data offset,
    // then "*DATAFILE=" and the package path; it is one argument in all, as the leading 1 in the
    // player log shows.
    const QString expected = GetParam().prefix + "*STARTLOC=" + QString::number(package.dataStart()) +
                             "*DATAFILE=" + packagePath();
    // The player ran from the player folder inside the run folder, where the bootstrapper placed
    // it, not from the run folder's own extracted copy.
    EXPECT_EQ(log("player"),
              "1|" + expected + "|" + m_dir.path() + "/albums|" + folder + "/" + pp::kPlayerFolder);
    // The run folder is gone, and nothing reaches the home folder: only the bootstrapper
    // installs there.
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    EXPECT_EQ(filesBelow(m_dir.path() + "/home"), QStringList());
}

// Each case is a set of switches a screen saver host or a user would pass; they reach the player
// joined by blanks, as the prefix column shows.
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

// The content bytes are i * 7 truncated to char, a pattern without runs, so a shifted or short
// copy differs from it.
TEST_P(BootwrapLengths, ProgramFilesOfAnyLengthComeOutWhole) {
    HandMadePackage package = samplePackage();
    QByteArray content(GetParam().length, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    package.programFiles[int(GetParam().place)] = content;
    m_env.insert("BOOTWRAP_TEST_KEEP", m_dir.path() + "/kept");
    ASSERT_EQ(run(package.bytes()), 0) << m_stderr.constData();
    EXPECT_EQ(readWholeFile(m_dir.path() + "/kept/" + pp::kProgramFileNames[GetParam().place]), content);
    // The file after it was read at the right place.
    const std::size_t next = GetParam().place + 1;
    EXPECT_EQ(readWholeFile(m_dir.path() + "/kept/" + pp::kProgramFileNames[next]),
              package.programFiles[int(next)]);
}

// The lengths hit the edges of copyPieces: 0 bytes, exactly one 1024-byte piece, one byte past it,
// and 2500 bytes in three pieces.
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
    // 999999 is the last offset searched and 1000000 the first one past it. A marker there is not
    // found, so the run ends with 2, kNoPackage, before any run folder is made.
    EXPECT_EQ(run(package.bytes()), GetParam().starts ? 0 : 2);
    EXPECT_EQ(QFile::exists(m_dir.path() + "/log.player"), GetParam().starts);
    // Nothing is left behind either way; a file without the marker is named as such.
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    if (!GetParam().starts) {
        EXPECT_TRUE(m_stderr.contains("no marker")) << m_stderr.constData();
    }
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
    // Walks a layout of a 4-byte length followed by each file's bytes. With a 10-byte file at at =
    // m, the cuts are m + 2 inside its length and m + 4 + 5 inside its bytes, and the next length
    // begins at m + 14.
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
    // This is the offset of the fifth length field: past the marker, four 4-byte lengths and the
    // first four files. For example, it is markerAt + 6 + 16 + 40 when those four files hold 10
    // bytes each.
    const qsizetype fifth = package.markerAt() + 6 + 4 * 4 + [&] {
        qsizetype sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += package.programFiles[i].size();
        return sum;
    }();
    // As that length, 0x7FFFFFF0 claims nearly 2 GiB, far beyond the bytes present, and the run
    // must still end with 2.
    huge.replace(fifth, 4, littleEndian32(0x7FFFFFF0u));
    damaged << huge;

    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(run(bytes), 2);
        // filesBelow of the whole scratch root lists only the package: no run folder, log or
        // extracted file survives any of these runs.
        EXPECT_EQ(filesBelow(m_dir.path()), QStringList{"albums/My Album.scr"});
    }
}

TEST_F(BootwrapRun, StopsWhenTheBootstrapperFails) {
    m_env.insert("BOOTWRAP_TEST_UNFURL_STATUS", "4");
    // The bootstrapper's status 4 appears in the complaint and becomes 3, kNotStarted. The player
    // never runs, and the run folder still goes.
    EXPECT_EQ(run(samplePackage().bytes()), 3);
    EXPECT_TRUE(m_stderr.contains("bootstrapper ended with 4")) << m_stderr.constData();
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/log.player"));
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BootwrapRun, NeverStartsAPlayerThatIsNotThePackagesOwn) {
    m_env.insert("BOOTWRAP_TEST_SWAP_PLAYER", "1");
    // The bootstrapper overwrites the placed player with a different script. The byte-for-byte
    // comparison with the package's player fails, and the launcher ends with 3 without starting
    // it.
    EXPECT_EQ(run(samplePackage().bytes()), 3);
    EXPECT_TRUE(m_stderr.contains("not the player of this album")) << m_stderr.constData();
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/log.swapped"));
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BootwrapRun, EndsWithThePlayersStatus) {
    m_env.insert("BOOTWRAP_TEST_PLAYER_STATUS", "5");
    // A player status other than 0 passes through unchanged as the launcher's exit code.
    EXPECT_EQ(run(samplePackage().bytes()), 5);
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/log.player"));
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BootwrapRun, RunFolderGoesWhenThePlayerCannotStart) {
    HandMadePackage package = samplePackage();
    package.programFiles[pp::Player] = "neither a program nor a script";
    EXPECT_EQ(run(package.bytes()), 3);
    // A logged run folder shows the bootstrapper ran, so the failure came when the player was
    // started.
    EXPECT_FALSE(runFolder().isEmpty());
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BootwrapRun, RunFolderGoesWhenTheDiskIsFull) {
    SmallDisk disk(256);
    SKIP_UNLESS_MOUNTED(disk);
    HandMadePackage package = samplePackage();
    package.programFiles[pp::ClassLibrary] = QByteArray(1 << 20, 'c');
    m_env.insert("TMPDIR", disk.path().chopped(1));
    EXPECT_EQ(run(package.bytes()), 3);
    EXPECT_TRUE(m_stderr.contains("No space left on device")) << m_stderr.constData();
    // There is no unfurl log, because extraction stopped before the bootstrapper ran, and the disk
    // is left empty.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/log.unfurl"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Beyond the documented start-up: hardened systems mount the temporary folder noexec, where
// no extracted program could start. The run goes to the user's private cache folder instead.
TEST_F(BootwrapRun, ANoexecTemporaryFolderGivesWayToThePrivateCacheFolder) {
    // With the temporary folder mounted noexec, the run folder must be made in the cache folder
    // under the scratch home. That cache folder is closed to group and others, and it is empty
    // again afterwards.
    SmallDisk disk(4096, 0, MS_NOEXEC);
    SKIP_UNLESS_MOUNTED(disk);
    m_env.insert("TMPDIR", disk.path().chopped(1));
    EXPECT_EQ(run(samplePackage().bytes()), 0) << m_stderr.constData();
    const QString cache = QDir(m_dir.path() + "/home/.cache/quoralis").canonicalPath();
    EXPECT_TRUE(runFolder().startsWith(cache + "/quoralis-")) << runFolder().toStdString();
    EXPECT_TRUE(QFile::exists(m_dir.path() + "/log.player"));
    EXPECT_EQ(QFileInfo(cache).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup), 0);
    EXPECT_EQ(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Beyond the documented start-up: the runtime is most of a package. While this user's
// installed runtime is whole and not older, no run copies the package's out again.
TEST_F(BootwrapRun, TheRuntimeIsCopiedOutOnlyWhenTheInstalledOneWouldNotServe) {
    namespace qv = quoralis_version;
    // The runtime file's bytes are a fixed header, then the version record for v, then 5000 filler
    // bytes.
    const auto runtimeBytes = [](qv::VersionNumbers v) {
        const auto record = qv::makeRecord(v);
        return QByteArray("QRTA\1\0\0\0") + QByteArray(reinterpret_cast<const char*>(record.data()), int(record.size())) +
               QByteArray(5000, 'r');
    };
    struct Case {
        const char* name;
        qv::VersionNumbers installed;
        bool whole;
        bool copied;
    };
    const qv::VersionNumbers packaged{1, 2, 0, 0};
    // Only a whole installed runtime of the same or a newer version spares the copy. An older one,
    // or one without the .unpacked stamp, makes the launcher extract the package's runtime.
    const Case cases[] = {
        {"the same version, whole", {1, 2, 0, 0}, true, false},
        {"a newer version, whole", {1, 3, 0, 0}, true, false},
        {"an older version", {1, 1, 0, 0}, true, true},
        {"the same version, half unpacked", {1, 2, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        const QString system = m_dir.path() + "/home/.local/share/quoralis/system";
        QDir(system).removeRecursively();
        QDir(m_dir.path() + "/kept").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(system + "/runtime"));
        const QString installed = system + "/" + pp::kProgramFileNames[pp::Runtime];
        ASSERT_TRUE(writeWholeFile(installed, runtimeBytes(c.installed)));
        // The .unpacked stamp holds runtimeStamp of the installed file; writing it marks the
        // installed runtime as whole.
        if (c.whole) {
            ASSERT_TRUE(writeWholeFile(system + "/runtime/.unpacked",
                                       QByteArray::fromStdString(runtimeStamp(installed.toStdString()))));
        }
        HandMadePackage package = samplePackage();
        package.programFiles[pp::Runtime] = runtimeBytes(packaged);
        m_env.insert("BOOTWRAP_TEST_KEEP", m_dir.path() + "/kept");
        EXPECT_EQ(run(package.bytes()), 0) << c.name << m_stderr.constData();
        // The kept copy of the run folder shows whether the runtime was extracted; the player is
        // extracted in every case.
        EXPECT_EQ(QFile::exists(m_dir.path() + "/kept/" + pp::kProgramFileNames[pp::Runtime]), c.copied) << c.name;
        EXPECT_TRUE(QFile::exists(m_dir.path() + "/kept/" + pp::kProgramFileNames[pp::Player])) << c.name;
    }
}

// --uninstall removes this user's runtime after asking, or at once with --yes; nothing else.
TEST_F(BootwrapRun, UninstallRemovesThePerUserRuntimeAfterAsking) {
    const QString data = m_dir.path() + "/home/.local/share/quoralis";
    // The library is 3 MiB: (3145728 + 524288) >> 20 gives 3, the size the prompt shows rounded to
    // the nearest megabyte.
    ASSERT_TRUE(writeWholeFile(data + "/system/runtime/lib/libsomething.so", QByteArray(3 << 20, 'l')));
    // A file beside the system folder, which uninstalling must leave in place.
    ASSERT_TRUE(writeWholeFile(data + "/other.txt", "not the runtime"));
    ASSERT_TRUE(writeWholeFile(packagePath(), samplePackage().bytes(), true));
    // Starts the album with the given arguments, writes the answer to its standard input, then
    // closes it so fgets sees end of input when no answer was given.
    const auto uninstall = [&](const QStringList& arguments, const QByteArray& answer) {
        QProcess process;
        start(process, samplePackage().bytes(), arguments);
        process.write(answer);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };
    // Answering n keeps everything, and the run still ends with 0.
    auto [status, said] = uninstall({"--uninstall"}, "n\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said.contains(data + "/system (3 MB)?")) << said.toStdString();
    EXPECT_TRUE(said.contains("Nothing was removed.")) << said.toStdString();
    EXPECT_TRUE(QFile::exists(data + "/system/runtime/lib/libsomething.so"));

    std::tie(status, said) = uninstall({"--uninstall"}, "y\n");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(said.contains("Removed " + data + "/system.")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(data + "/system"));
    EXPECT_TRUE(QFile::exists(data + "/other.txt"));

    // Recreates the system folder. With --yes it is removed without reading stdin, which is empty
    // here.
    ASSERT_TRUE(writeWholeFile(data + "/system/playerprofile.ini", "x"));
    std::tie(status, said) = uninstall({"--uninstall", "--yes"}, "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(QFile::exists(data + "/system"));
    // No show started: nothing ran from the package.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/log.unfurl"));
}

TEST_F(BootwrapRun, RunFolderGoesWhenASignalEndsTheShow) {
    m_env.insert("BOOTWRAP_TEST_PLAYER_SLEEP", "30");
    QProcess process;
    start(process, samplePackage().bytes());
    // Polls every 20 ms, for up to about 6 seconds, until the player has logged, so the terminate
    // below hits the show itself.
    for (int i = 0; i < 300 && !QFile::exists(m_dir.path() + "/log.player"); ++i)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(m_dir.path() + "/log.player"));
    ASSERT_FALSE(QDir(temporary()).isEmpty());
    // QProcess::terminate sends SIGTERM to the launcher, which passes it on to the player. The
    // launcher then exits normally with 128 + SIGTERM after the run folder is removed.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BootwrapRun, TwoRunsAtOnceHaveFoldersOfTheirOwn) {
    // The first run's player sleeps for a second, so the second run starts while the first still
    // holds its run folder.
    m_env.insert("BOOTWRAP_TEST_PLAYER_SLEEP", "1");
    QProcess first;
    start(first, samplePackage().bytes());
    for (int i = 0; i < 300 && !QFile::exists(m_dir.path() + "/log.player"); ++i)
        QThread::msleep(20);
    const QString firstFolder = runFolder();
    m_env.insert("BOOTWRAP_TEST_PLAYER_SLEEP", "0");
    // The second run overwrites the unfurl log, so runFolder() now names the second run's folder,
    // which must differ from the first's.
    EXPECT_EQ(run(samplePackage().bytes()), 0) << m_stderr.constData();
    EXPECT_NE(runFolder(), firstFolder);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

// Another user's leftovers under the old fixed name: a folder once left open with a program
// planted in it, or a folder that blocks the name.
struct PlantedCase {
    const char* name;
    uid_t folderOwner;
    unsigned folderMode;
};

class BootwrapAmongStrangers : public BootwrapRun, public testing::WithParamInterface<PlantedCase> {};

TEST_P(BootwrapAmongStrangers, NeverUsesAFolderItDidNotMake) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the album as a second user (nobody)";
    // Everything the second user needs to reach; the logs in a folder it may write.
    for (const QString& open : {m_dir.path(), m_dir.path() + "/albums"})
        ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    // Sticky and writable by all, as a shared temporary folder is, so the second user may make its
    // own run folder there.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path() + "/tmp").constData(), 01777), 0);
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/logs"));
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path() + "/logs").constData(), 0777), 0);
    // The planted folder holds a player-folder script that would touch logs/planted and a link
    // named elsewhere that points to the logs folder. Either one being used would show the
    // launcher entered a folder it did not make.
    const QString planted = temporary() + "/quoralis-" + QString::number(kNobody);
    ASSERT_TRUE(writeWholeFile(planted + "/" + pp::kPlayerFolder + "/vistaro",
                               "#!/bin/sh\ntouch " + (m_dir.path() + "/logs/planted").toUtf8() + "\n", true));
    ASSERT_TRUE(QFile::link(m_dir.path() + "/logs", planted + "/elsewhere"));
    ASSERT_EQ(::chmod(QFile::encodeName(planted + "/" + pp::kPlayerFolder).constData(), 0777), 0);
    // own_folder_left_open gives the folder to the second user with mode 0777.
    // folder_of_another_user gives it to root with mode 0700, so the second user cannot enter it.
    ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), GetParam().folderOwner, GetParam().folderOwner),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), GetParam().folderMode), 0);
    ASSERT_TRUE(writeWholeFile(packagePath(), samplePackage().bytes(), true));
    ASSERT_EQ(::chmod(QFile::encodeName(packagePath()).constData(), 0755), 0);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", m_dir.path() + "/tmp");
    env.insert("HOME", m_dir.path() + "/home");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_RUNTIME_DIR");
    env.insert("BOOTWRAP_TEST_LOG", m_dir.path() + "/logs/log");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_dir.path() + "/albums");
    // setpriv switches to uid and gid 65534 with no supplementary groups before running the album,
    // so the launcher runs as the second user.
    process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", packagePath()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // The planted script never ran, and the player's own folder lies outside the planted one.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/logs/planted"));
    const QString player = QString::fromUtf8(readWholeFile(m_dir.path() + "/logs/log.player"));
    EXPECT_TRUE(player.startsWith("1|")) << player.toStdString();
    EXPECT_FALSE(player.contains(planted)) << player.toStdString();
    // The stranger's folder is as it was; the run left nothing else.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(planted).constData(), &st), 0);
    // The planted folder's mode is unchanged, and it is the only entry left in the temporary
    // folder.
    EXPECT_EQ(st.st_mode & 07777, GetParam().folderMode);
    EXPECT_EQ(QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"quoralis-" + QString::number(kNobody)});
}

INSTANTIATE_TEST_SUITE_P(Leftovers, BootwrapAmongStrangers,
                         testing::Values(PlantedCase{"own_folder_left_open", 65534, 0777},
                                         PlantedCase{"folder_of_another_user", 0, 0700}),
                         [](const testing::TestParamInfo<PlantedCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
