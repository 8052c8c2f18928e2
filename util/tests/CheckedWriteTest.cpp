// Replacing a user's file: the old file stays whole whatever goes wrong.
#include "util/CheckedWrite.h"

#include "util/IniWrite.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"
#include "util/tests/SmallDisk.h"
#include "util/tests/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the file itself: no sibling may be left behind.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A file size limit stands in for a full disk where mounting is refused; it holds for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

TEST(CheckedWrite, ReplacesTheFileAndKeepsItsMode) {
    TempDir dir;
    const QString path = dir.write("a.txt", "old");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    checkedwrite::replaceFile(path, "new");
    EXPECT_EQ(readAll(path), "new");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a.txt"});
}

TEST(CheckedWrite, AFullDiskLeavesTheOldFileAndNamesPathAndReason) {
    SmallDisk disk(256);
    SKIP_UNLESS_MOUNTED(disk);
    const QString path = disk.path("album.vq2");
    checkedwrite::replaceFile(path, QByteArray(1000, 'a'));
    disk.fillSpace();
    try {
        checkedwrite::replaceFile(path, QByteArray(16000, 'b'));
        FAIL() << "the write on a full disk succeeded";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains(path)) << e.what();
        EXPECT_TRUE(e.description().contains("No space left on device")) << e.what();
    }
    EXPECT_EQ(readAll(path), QByteArray(1000, 'a'));
    EXPECT_FALSE(filesIn(disk.path()).join(' ').contains(".tmp"));
}

TEST(CheckedWrite, AFileSizeLimitLeavesTheOldFile) {
    TempDir dir;
    const QString path = dir.write("album.vq2", "old album");
    QString error;
    bool ok = true;
    {
        FileSizeLimit limit(1024);
        ok = checkedwrite::tryReplaceFile(path, QByteArray(16000, 'b'), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.contains("File too large")) << error.toStdString();
    EXPECT_EQ(readAll(path), "old album");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"album.vq2"});
}

// The folder takes no new file (no free inode) but the file itself can be written.
TEST(CheckedWrite, InPlaceOnlyWithTheSpaceReserved) {
    SmallDisk disk(64, 16);
    SKIP_UNLESS_MOUNTED(disk);
    const QString path = disk.path("album.vq2");
    checkedwrite::replaceFile(path, QByteArray(2000, 'a'));
    disk.fillInodes();

    // Room enough: written in place.
    checkedwrite::replaceFile(path, QByteArray(8000, 'b'));
    EXPECT_EQ(readAll(path), QByteArray(8000, 'b'));

    // No room for the new bytes: refused before a byte is written, the old text stays.
    QString error;
    EXPECT_FALSE(checkedwrite::tryReplaceFile(path, QByteArray(200000, 'c'), &error));
    EXPECT_TRUE(error.contains("could not be reserved")) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray(8000, 'b'));
}

TEST(CheckedWrite, TextFilesAndSettingsReportFailuresAndKeepTheOldFile) {
    TempDir dir;
    const clsFileAndRegProcess files;
    const QString ini = dir.write("picture.ini", "[TotalUsedNum]\r\nsea.jpg=2\r\n");
    const QString text = dir.write("t.txt", "old");
    QString error;
    bool iniOk = true;
    bool textThrew = false;
    {
        FileSizeLimit limit(16);
        iniOk = inifile::writeValue("TotalUsedNum", "star.bmp", "6", ini, &error);
        try {
            files.writeTextFile(QString(100, u'x'), text);
        } catch (const QuoralisError& e) {
            textThrew = e.description().contains(text);
        }
    }
    EXPECT_FALSE(iniOk);
    EXPECT_TRUE(error.contains(ini)) << error.toStdString();
    EXPECT_TRUE(textThrew);
    EXPECT_EQ(readAll(ini), "[TotalUsedNum]\r\nsea.jpg=2\r\n");
    EXPECT_EQ(readAll(text), "old");
}

TEST(CheckedWrite, ASettingsFileThatCannotBeReadIsNotWrittenOver) {
    TempDir dir;
    // A folder where the file should be: it cannot be read, so nothing may replace it.
    QDir().mkpath(dir.path("picture.ini"));
    QString error;
    EXPECT_FALSE(inifile::writeValue("TotalUsedNum", "a.jpg", "1", dir.path("picture.ini"), &error));
    EXPECT_TRUE(QFileInfo(dir.path("picture.ini")).isDir());
}

TEST(CheckedWrite, NewFilesOfADeferredRunAreSyncedTogetherAndReplacementsAtOnce) {
    TempDir dir;
    const QString existing = dir.write("old.txt", "old");
    checkedwrite::DeferredSync run;
    {
        const checkedwrite::DeferredSync::Scope deferring(run);
        EXPECT_TRUE(checkedwrite::tryReplaceFile(dir.path("a.jpg"), "a"));
        EXPECT_TRUE(checkedwrite::tryReplaceFile(dir.path("b.jpg"), "b"));
        EXPECT_TRUE(checkedwrite::tryReplaceFile(existing, "new"));
    }
    checkedwrite::tryReplaceFile(dir.path("after.txt"), "outside the scope");
    // The new files are in place, whole, and wait for the run's sync; the replacement did not.
    EXPECT_EQ(run.pending(), 2);
    EXPECT_EQ(readAll(dir.path("a.jpg")), "a");
    EXPECT_EQ(readAll(existing), "new");
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"a.jpg", "after.txt", "b.jpg", "old.txt"}));
    QString error;
    EXPECT_TRUE(run.sync(&error)) << error.toStdString();
    EXPECT_EQ(run.pending(), 0);

    // A file that went before its sync fails the run's sync, named with the reason.
    {
        const checkedwrite::DeferredSync::Scope deferring(run);
        checkedwrite::tryReplaceFile(dir.path("c.jpg"), "c");
    }
    ASSERT_TRUE(QFile::remove(dir.path("c.jpg")));
    EXPECT_FALSE(run.sync(&error));
    EXPECT_TRUE(error.contains(dir.path("c.jpg"))) << error.toStdString();
    EXPECT_EQ(run.pending(), 0);
}
