/*
 * Checks the folder helpers that work without Qt against their Qt counterparts, along with the
 * rules for private and per-run folders. systemFolderPath and temporaryBase must name the same
 * folders as clsFileAndRegProcess. ensurePrivateFolder creates a folder with mode 0700, or
 * tightens an existing one, and refuses links and plain files. RunFolder makes a separate 0700
 * folder per object under runFolderBase and removes it with its contents. Tests that change HOME,
 * TMPDIR or the XDG variables collect their results first, put the variables back, and only then
 * check.
 */
#include "TempDir.h"
#include "util/PathResolver.h"
#include "util/clsFileAndRegProcess.h"
#include "util/plain/BareName.h"
#include "util/plain/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The programs without Qt must find the very folders Tessaly reports.
TEST(PlainFolders, MatchTessalysFolders) {
    // getTempDir ends with a separator and temporaryBase does not, hence the "/" added.
    const clsFileAndRegProcess files;
    EXPECT_EQ(QString::fromStdString(systemFolderPath()), files.getSystemDir());
    EXPECT_EQ(QString::fromStdString(temporaryBase()) + "/", files.getTempDir());
}

TEST(PlainFolders, PrivateFolderIsMadeClosedAndRefusedAsALink) {
    TempDir dir;
    std::string why;
    const std::string folder = dir.path("private").toStdString();
    // The first call creates the folder; lstat inspects the folder itself and not a link target.
    ASSERT_TRUE(ensurePrivateFolder(folder, why)) << why;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Opening the folder to 0777 checks that a second call tightens an existing folder back to
    // 0700, not only that creation sets it.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_TRUE(ensurePrivateFolder(folder, why));
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link is refused even when it points at a proper private folder, and why must explain the
    // refusal.
    ASSERT_TRUE(QFile::link(dir.path("private"), dir.path("link")));
    EXPECT_FALSE(ensurePrivateFolder(dir.path("link").toStdString(), why));
    EXPECT_FALSE(why.empty());
    dir.write("file", "x");
    EXPECT_FALSE(ensurePrivateFolder(dir.path("file").toStdString(), why));
}

TEST(PlainFolders, SystemFolderIsMadeOnlyBelowAHomeThatExists) {
    TempDir dir;
    // The old values are saved so they can be restored; XDG_DATA_HOME is unset so the path is
    // taken from HOME.
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(dir.path("gone/home")));
    // With HOME missing, the default call returns "" rather than creating HOME. The false argument
    // only names the path, and "gone" is checked below to stay absent.
    const std::string missing = systemFolderPath();
    const std::string named = systemFolderPath(false);
    qputenv("HOME", QFile::encodeName(dir.path("home")));
    ASSERT_TRUE(QDir().mkpath(dir.path("home")));
    const std::string made = systemFolderPath();
    // A set XDG_DATA_HOME that does not exist gives "", even though HOME now exists.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path("gone/data")));
    const std::string missingData = systemFolderPath();
    qputenv("HOME", home);
    if (data.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", data);

    EXPECT_EQ(missing, "");
    EXPECT_EQ(named, dir.path("gone/home/.local/share/quoralis/system").toStdString());
    EXPECT_EQ(missingData, "");
    EXPECT_FALSE(QFile::exists(dir.path("gone")));
    EXPECT_EQ(made, dir.path("home/.local/share/quoralis/system").toStdString());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(made)).isDir());
}

TEST(PlainFolders, RunFolderIsNewPrivateAndGoesWithAllItHolds) {
    TempDir dir;
    const QByteArray tmp = qgetenv("TMPDIR");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR unset, the run folder base falls back to TMPDIR.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path("tmp")));
    ASSERT_TRUE(QDir().mkpath(dir.path("tmp")));
    ASSERT_TRUE(QDir().mkpath(dir.path("outside")));
    std::string first, second, why;
    {
        // Two objects in one scope must get different folders; both are removed when the scope
        // closes.
        RunFolder a, b;
        ASSERT_TRUE(a.make(why)) << why;
        ASSERT_TRUE(b.make(why)) << why;
        first = a.path();
        second = b.path();
        struct stat st {};
        ASSERT_EQ(::lstat(first.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // createNewFileAt creates only new files: a second "file" fails, and so does the name of a
        // link to a folder outside.
        const int fd = createNewFileAt(a.fd(), "file", 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_LT(createNewFileAt(a.fd(), "file", 0600), 0);
        ASSERT_TRUE(QFile::link(dir.path("outside"), QString::fromStdString(first) + "/link"));
        EXPECT_LT(createNewFileAt(a.fd(), "link", 0600), 0);
        // Nested folders and a link leading outside check that removal takes everything inside but
        // does not follow the link: outside/kept must survive.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(first) + "/sub/deeper"));
        dir.write("outside/kept", "x");
    }
    qputenv("TMPDIR", tmp);
    if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(QString::fromStdString(first)).path(), QDir(dir.path("tmp")).canonicalPath());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(first)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(second)));
    EXPECT_TRUE(QFile::exists(dir.path("outside/kept")));
}

// runFolderBase uses XDG_RUNTIME_DIR only when it is absolute and closed to others (0700). Mode
// 0755 or a relative value falls back to TMPDIR, and the result is a canonical path.
TEST(PlainFolders, RunFolderIsMadeInTheUsersClosedRuntimeFolder) {
    TempDir dir;
    const QByteArray tmp = qgetenv("TMPDIR");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(QDir().mkpath(dir.path("tmp")));
    ASSERT_TRUE(QDir().mkpath(dir.path("runtime")));
    qputenv("TMPDIR", QFile::encodeName(dir.path("tmp")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path("runtime")));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path("runtime")).constData(), 0700), 0);
    const std::string closed = runFolderBase();
    // A runtime folder others may enter is no place for the run's files.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path("runtime")).constData(), 0755), 0);
    const std::string open = runFolderBase();
    qputenv("XDG_RUNTIME_DIR", "relative/runtime");
    const std::string relative = runFolderBase();
    qputenv("TMPDIR", tmp);
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(closed, QDir(dir.path("runtime")).canonicalPath().toStdString());
    EXPECT_EQ(open, QDir(dir.path("tmp")).canonicalPath().toStdString());
    EXPECT_EQ(relative, QDir(dir.path("tmp")).canonicalPath().toStdString());
}

TEST(PlainFolders, BareNamesAgreeWithTessaly) {
    // The Qt-free isBareName must agree with isBareFileName on each sample, including a lone
    // space.
    for (const char* name : {"a.jpg", "", ".", "..", "a/b", "a\\b", "..a", "a..", " "})
        EXPECT_EQ(isBareName(name), isBareFileName(QString::fromUtf8(name))) << name;
    // The length is given explicitly, because a C string would end at the NUL.
    EXPECT_FALSE(isBareName(std::string_view("a\0b", 3)));
}
