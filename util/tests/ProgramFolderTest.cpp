#include "util/ProgramFolder.h"

#include "TempDir.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
    const QString folder = programFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("tessaly_tests")));
}

// Settings beside a writable program, else per user, seeded from the program's own copy.
class SettingsFile : public testing::Test {
protected:
    SettingsFile() { qputenv("XDG_CONFIG_HOME", config.path().chopped(1).toLocal8Bit()); }
    ~SettingsFile() override { qunsetenv("XDG_CONFIG_HOME"); }
    TempDir program;
    TempDir config;
};

TEST_F(SettingsFile, BesideAWritableProgram) {
    program.write(QStringLiteral("Profile.ini"), "x");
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
    EXPECT_TRUE(QFileInfo(config.path(QStringLiteral("quoralis"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(config.path(QStringLiteral("quoralis/profile.ini"))));
}

TEST_F(SettingsFile, ProgramCopySeedsThePerUserFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    program.write(QStringLiteral("profile.ini"), "[S]\r\nk=shipped\r\n");
    QFile::setPermissions(program.path(QStringLiteral("profile.ini")), QFileDevice::ReadOwner);
    QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString chosen = settingsFileIn(program.path(), QStringLiteral("PROFILE.INI"));
    QFile::setPermissions(program.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(chosen, config.path(QStringLiteral("quoralis/PROFILE.INI")));
    EXPECT_EQ(config.read(QStringLiteral("quoralis/PROFILE.INI")), "[S]\r\nk=shipped\r\n");
}

} // namespace
