/*
 * Tests the bootstrapper's version comparison and its install run. The fixture builds, under one
 * temporary folder, an own folder closed to all but its owner and an empty system folder, then
 * writes the program files into the own folder. install() hands both folders, without their
 * trailing slash, and the player folder name to unfurl::install. Each extract() bumps a run
 * counter that goes into the player and index contents, so a test can tell which run placed them.
 * The parameterized suites vary the installed library version and the player folder name.
 */
#include "bootstrap/Unfurl.h"

#include "PackageBuilder.h"
#include "util/plain/PlayPackage.h"
#include "util/plain/VersionText.h"
#include "util/version/VersionRecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pp = playpackage;

namespace {

QByteArray withVersion(const QByteArray& body, quoralis_version::VersionNumbers v) {
    const auto record = quoralis_version::makeRecord(v);
    return body + QByteArray(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
}

struct OlderCase {
    const char* installed;
    const char* package;
    bool older;
};

class VersionComparison : public testing::TestWithParam<OlderCase> {};

TEST_P(VersionComparison, ComparesTextByCharacterCodes) {
    // The cases fix a character-by-character order: "2.10" against "2.9" differs first at '1' <
    // '9', so it counts as older, while the zero-padded "02.10.0000" against "02.09.0000" differs
    // at '1' > '0' and does not; an empty installed text is older than a filled one, and with an
    // empty package text neither case counts as older.
    EXPECT_EQ(unfurl::isOlder(GetParam().installed, GetParam().package), GetParam().older);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VersionComparison,
    testing::Values(OlderCase{"2.10", "2.9", true},               // a plain text comparison
                    OlderCase{"02.10.0000", "02.09.0000", false}, // the padded texts order right
                    OlderCase{"01.00.0000", "01.00.0000", false}, OlderCase{"", "01.00.0000", true},
                    OlderCase{"01.00.0000", "", false}, OlderCase{"", "", false}));

// The own folder as the launcher leaves it, a per-user system folder, and one run of Unfurl.
class UnfurlInstall : public testing::Test {
protected:
    // The own folder gets owner-only permissions first, the way the launcher leaves it; the last
    // test in this file widens them to check that a run narrows them again.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(own()));
        ASSERT_TRUE(QFile::setPermissions(own(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(QDir().mkpath(system()));
        extract();
    }

    // With no name this ends in a slash, which install() and the refusal test cut off with
    // chopped(1).
    QString own(const QString& name = {}) const { return m_dir.path() + "/own/" + name; }
    QString system(const QString& name = {}) const { return m_dir.path() + "/system/" + name; }
    QString player(const QString& name = {}) const { return own(pp::kPlayerFolder) + "/" + name; }
    static QString name(pp::Place place) { return pp::kProgramFileNames[place]; }

    // The nine program files, as the launcher extracts them (no runtime file here: its
    // unpacking has tests of its own).
    void extract(const QByteArray& profile = "[frmMain]\r\nForm_Caption=Album\r\n") {
        ASSERT_TRUE(writeWholeFile(own(name(pp::MusicBase)), "sdl"));
        ASSERT_TRUE(writeWholeFile(own(name(pp::MusicMixer)), "mixer"));
        ASSERT_TRUE(writeWholeFile(own(name(pp::ClassLibrary)), withVersion("corvanta", {2, 9, 0, 0})));
        ASSERT_TRUE(writeWholeFile(own(name(pp::UtilityLibrary)), withVersion("tessaly", {2, 9, 0, 0})));
        ASSERT_TRUE(writeWholeFile(own(name(pp::Bootstrapper)), "unfurl"));
        // The pre-increment makes the first run's player "vistaro 1"; the index line reads m_runs
        // after it, so both carry the same run number.
        ASSERT_TRUE(writeWholeFile(own(name(pp::Player)), "vistaro " + QByteArray::number(++m_runs)));
        ASSERT_TRUE(writeWholeFile(own(name(pp::PackageIndex)), "index " + QByteArray::number(m_runs)));
        ASSERT_TRUE(writeWholeFile(own(name(pp::PlayerProfile)), profile));
    }

    int install() {
        return unfurl::install(own().chopped(1).toStdString(), pp::kPlayerFolder,
                               system().chopped(1).toStdString());
    }

    QStringList ownFiles() const { return QDir(own()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_dir;
    int m_runs = 0;
};

TEST_F(UnfurlInstall, InstallsLibrariesPlacesThePlayerAndClearsItsCopies) {
    ASSERT_EQ(install(), unfurl::kDone);
    for (const pp::Place place : {pp::MusicBase, pp::MusicMixer, pp::ClassLibrary, pp::UtilityLibrary})
        EXPECT_TRUE(QFile::exists(system(name(place)))) << name(place).toStdString();
    EXPECT_EQ(readWholeFile(player("vistaro")), "vistaro 1");
    EXPECT_EQ(readWholeFile(player("MainPicFileInfo.ini")), "index 1");
    EXPECT_FALSE(QFile::exists(player("playerprofile.ini")));
    EXPECT_EQ(readWholeFile(system("playerprofile.ini")), "[frmMain]\r\nForm_Caption=Album\r\n");
    EXPECT_TRUE(QFileInfo(player("vistaro")).isExecutable());
    // The runtime, the utility library and the bootstrapper stay for the player to remove.
    EXPECT_EQ(ownFiles(), (QStringList{name(pp::UtilityLibrary), name(pp::Bootstrapper)}));
}

TEST_F(UnfurlInstall, SecondRunKeepsThePlayerProfileAndPlacesItsOwnPlayer) {
    ASSERT_EQ(install(), unfurl::kDone);
    // The profile is changed in the system folder and extract() below writes a different package
    // profile, so an unchanged read afterwards shows the second run kept the installed profile
    // instead of taking the new package copy.
    ASSERT_TRUE(writeWholeFile(system("playerprofile.ini"), "changed by the player"));
    // The next run has a run folder of its own.
    ASSERT_TRUE(QDir(player()).removeRecursively());
    extract("[frmMain]\r\nForm_Caption=Another\r\n");
    ASSERT_EQ(install(), unfurl::kDone);
    EXPECT_EQ(readWholeFile(system("playerprofile.ini")), "changed by the player");
    // The run counter is now 2, so these show the second run placed the newly extracted player and
    // index.
    EXPECT_EQ(readWholeFile(player("vistaro")), "vistaro 2");
    EXPECT_EQ(readWholeFile(player("MainPicFileInfo.ini")), "index 2");
}

TEST_F(UnfurlInstall, NeverPlacesThePlayerInAFolderItFindsThere) {
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/elsewhere"));
    // A symbolic link stands where the player folder goes; the run must refuse and write nothing
    // through it into the folder it points at.
    ASSERT_TRUE(QFile::link(m_dir.path() + "/elsewhere", player().chopped(1)));
    EXPECT_EQ(install(), unfurl::kRefused);
    EXPECT_EQ(filesBelow(m_dir.path() + "/elsewhere"), QStringList());
    ASSERT_TRUE(QFile::remove(player().chopped(1)));
    // Then a real folder that already holds a player file: the run refuses again and leaves the
    // planted file as it was.
    ASSERT_TRUE(QDir().mkpath(player()));
    ASSERT_TRUE(writeWholeFile(player("vistaro"), "planted"));
    EXPECT_EQ(install(), unfurl::kRefused);
    EXPECT_EQ(readWholeFile(player("vistaro")), "planted");
}

struct InstalledCase {
    const char* name;
    bool present;
    quoralis_version::VersionNumbers installed;
    bool replaced;
};

class UnfurlVersions : public UnfurlInstall, public testing::WithParamInterface<InstalledCase> {};

TEST_P(UnfurlVersions, ReplacesOnlyMissingOrOlderCopies) {
    const QByteArray before = withVersion("installed", GetParam().installed);
    if (GetParam().present) {
        ASSERT_TRUE(writeWholeFile(system(name(pp::ClassLibrary)), before));
    }
    ASSERT_EQ(install(), unfurl::kDone);
    EXPECT_EQ(readWholeFile(system(name(pp::ClassLibrary))),
              GetParam().replaced ? withVersion("corvanta", {2, 9, 0, 0}) : before);
}

INSTANTIATE_TEST_SUITE_P(Installed, UnfurlVersions,
                         testing::Values(InstalledCase{"missing", false, {}, true},
                                         InstalledCase{"older", true, {2, 8, 0, 0}, true},
                                         InstalledCase{"equal", true, {2, 9, 0, 0}, false},
                                         InstalledCase{"newer_2_10", true, {2, 10, 0, 0}, false},
                                         InstalledCase{"without_version", true, {0, 0, 0, 0}, true}),
                         [](const testing::TestParamInfo<InstalledCase>& info) {
                             // Google Test builds each case name from this string, which may hold
                             // only letters, digits and underscores, hence newer_2_10.
                             return std::string(info.param.name);
                         });

TEST_F(UnfurlInstall, EmptyPlaceNeverReplacesAnInstalledLibrary) {
    ASSERT_TRUE(writeWholeFile(system(name(pp::MusicMixer)), "installed mixer"));
    ASSERT_TRUE(writeWholeFile(own(name(pp::MusicMixer)), ""));
    ASSERT_EQ(install(), unfurl::kDone);
    EXPECT_EQ(readWholeFile(system(name(pp::MusicMixer))), "installed mixer");
}

struct RefusedCase {
    const char* name;
    const char* playerFolder;
};

class UnfurlRefuses : public UnfurlInstall, public testing::WithParamInterface<RefusedCase> {};

TEST_P(UnfurlRefuses, PlayerFolderNamesOutsideItsFolder) {
    EXPECT_EQ(unfurl::install(own().chopped(1).toStdString(), GetParam().playerFolder,
                              system().chopped(1).toStdString()),
              unfurl::kRefused);
    // SetUp has already extracted the package, so these show nothing was installed: the system
    // folder stays empty and no player lands in the temporary root, where own/.. leads.
    EXPECT_EQ(QDir(system()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/vistaro"));
}

INSTANTIATE_TEST_SUITE_P(Names, UnfurlRefuses,
                         testing::Values(RefusedCase{"parent", ".."}, RefusedCase{"slash", "../x"},
                                         RefusedCase{"empty", ""}, RefusedCase{"absolute", "/tmp/x"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UnfurlInstall, ClosesAnOwnFolderOthersCouldEnter) {
    // Opened to others, it is closed again before anything is taken from it.
    ASSERT_TRUE(QFile::setPermissions(own(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::WriteOther | QFile::ExeOther));
    ASSERT_EQ(install(), unfurl::kDone);
    // Both bits for others must be cleared by the run; the owner's bits are not checked here.
    EXPECT_EQ(QFileInfo(own()).permissions() & (QFile::WriteOther | QFile::ExeOther), 0);
}

} // namespace
