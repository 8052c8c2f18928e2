/*
 * Tests programFolder, settingsFileIn and shippedDataFolderFor. settingsFileIn puts a settings
 * file beside the program when that folder can be written, matching an existing file regardless of
 * case. Otherwise it uses a quoralis folder under XDG_CONFIG_HOME and seeds it with a copy of the
 * program's file, when one exists. An installed layout (PREFIX/bin beside PREFIX/share/quoralis)
 * always keeps settings per user and reads shipped files from share. A bin folder without that
 * sibling keeps both beside the programs.
 */
#include "util/ProgramFolder.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
    const QString folder = programFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    // The result ends with '/' and is the folder holding the test executable itself.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("tessaly_tests")));
}

// Settings beside a writable program, else per user, seeded from the program's own copy.
class SettingsFile : public testing::Test {
protected:
    // chopped(1) drops TempDir's trailing separator. The destructor unsets the variable rather
    // than restoring an earlier value.
    SettingsFile() { qputenv("XDG_CONFIG_HOME", config.path().chopped(1).toLocal8Bit()); }
    ~SettingsFile() override { qunsetenv("XDG_CONFIG_HOME"); }
    TempDir program;
    TempDir config;
};

TEST_F(SettingsFile, BesideAWritableProgram) {
    program.write(QStringLiteral("Profile.ini"), "x");
    // The existing Profile.ini is found for "profile.ini". A folder given without a trailing '/'
    // is still joined with one, and a new name is kept as asked.
    EXPECT_EQ(settingsFileIn(program.path(), QStringLiteral("profile.ini")),
              program.path(QStringLiteral("Profile.ini")));
    EXPECT_EQ(settingsFileIn(program.path().chopped(1), QStringLiteral("new.ini")),
              program.path(QStringLiteral("new.ini")));
}

TEST_F(SettingsFile, PerUserWhenTheProgramFolderCannotBeWritten) {
    // A "folder" below a plain file cannot be written, even by root.
    const QString blocked = program.write(QStringLiteral("file"), "x") + QStringLiteral("/bin");
    EXPECT_EQ(settingsFileIn(blocked, QStringLiteral("profile.ini")),
              config.path(QStringLiteral("quoralis/profile.ini")));
    // The per-user folder is created, but with no program copy to seed from, the file itself is
    // not.
    EXPECT_TRUE(QFileInfo(config.path(QStringLiteral("quoralis"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(config.path(QStringLiteral("quoralis/profile.ini"))));
}

TEST_F(SettingsFile, ProgramCopySeedsThePerUserFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    program.write(QStringLiteral("profile.ini"), "[S]\r\nk=shipped\r\n");
    // The program folder is made read and enter only, so it cannot be written. The copy is found
    // by case ("PROFILE.INI" against "profile.ini"), while the per-user file takes the asked
    // spelling.
    QFile::setPermissions(program.path(QStringLiteral("profile.ini")), QFileDevice::ReadOwner);
    QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString chosen = settingsFileIn(program.path(), QStringLiteral("PROFILE.INI"));
    // Write permission is given back so TempDir can delete the folder.
    QFile::setPermissions(program.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(chosen, config.path(QStringLiteral("quoralis/PROFILE.INI")));
    // The seeded copy is byte for byte, CRLF line ends included.
    EXPECT_EQ(config.read(QStringLiteral("quoralis/PROFILE.INI")), "[S]\r\nk=shipped\r\n");
}

// An installed suite: programs in PREFIX/bin, shipped files in PREFIX/share/quoralis, settings
// per user even where the bin folder could be written (as root can).
TEST_F(SettingsFile, InstalledProgramsReadShippedFilesAndWriteSettingsPerUser) {
    // The shipped file sits in share/quoralis, so bin counts as installed even though the test
    // user can write it.
    program.write(QStringLiteral("share/quoralis/playerprofile.ini"), "[S]\r\nk=shipped\r\n");
    QDir().mkpath(program.path(QStringLiteral("bin")));
    const QString bin = program.path(QStringLiteral("bin"));
    EXPECT_EQ(shippedDataFolderFor(bin), program.path(QStringLiteral("share/quoralis/")));
    EXPECT_EQ(settingsFileIn(bin, QStringLiteral("playerprofile.ini")),
              config.path(QStringLiteral("quoralis/playerprofile.ini")));
    EXPECT_EQ(config.read(QStringLiteral("quoralis/playerprofile.ini")), "[S]\r\nk=shipped\r\n");
    EXPECT_TRUE(QFileInfo(config.path(QStringLiteral("quoralis/playerprofile.ini"))).isWritable());
    EXPECT_FALSE(QFileInfo::exists(program.path(QStringLiteral("bin/playerprofile.ini"))));

    // A build tree's bin folder has no share/quoralis beside it: everything stays beside the programs.
    TempDir build;
    QDir().mkpath(build.path(QStringLiteral("bin")));
    EXPECT_EQ(shippedDataFolderFor(build.path(QStringLiteral("bin"))), build.path(QStringLiteral("bin/")));
    EXPECT_EQ(settingsFileIn(build.path(QStringLiteral("bin")), QStringLiteral("new.ini")),
              build.path(QStringLiteral("bin/new.ini")));
}

} // namespace
