#include "TempDir.h"
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"
#include "util/plain/BareName.h"
#include "util/plain/PrivateFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The programs without Qt must find the very folders Tessaly reports.
TEST(PlainFolders, MatchTessalysFolders) {
    const clsFileAndRegProcess files;
    EXPECT_EQ(QString::fromStdString(systemFolderPath()), files.getSystemDir());
    EXPECT_EQ(QString::fromStdString(temporaryBase()) + "/", files.getTempDir());
}

TEST(PlainFolders, PrivateFolderIsMadeClosedAndRefusedAsALink) {
    TempDir dir;
    std::string why;
    const std::string folder = dir.path("private").toStdString();
    ASSERT_TRUE(ensurePrivateFolder(folder, why)) << why;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_TRUE(ensurePrivateFolder(folder, why));
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_TRUE(QFile::link(dir.path("private"), dir.path("link")));
    EXPECT_FALSE(ensurePrivateFolder(dir.path("link").toStdString(), why));
    EXPECT_FALSE(why.empty());
    dir.write("file", "x");
    EXPECT_FALSE(ensurePrivateFolder(dir.path("file").toStdString(), why));
}

TEST(PlainFolders, BareNamesAgreeWithTessaly) {
    for (const char* name : {"a.jpg", "", ".", "..", "a/b", "a\\b", "..a", "a..", " "})
        EXPECT_EQ(isBareName(name), isBareFileName(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(isBareName(std::string_view("a\0b", 3)));
}
