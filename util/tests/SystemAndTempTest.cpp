/*
 * Tests clsFileAndRegProcess's folders and temporary names. The Folders fixture points TMPDIR and
 * XDG_DATA_HOME at scratch folders. getTempDir returns TMPDIR with a trailing '/', or "/tmp/" when
 * TMPDIR is not a folder, and the windows and system folders are created under the data home.
 * Temporary names follow a time-based form and never repeat within a run.
 * createTempFileWithoutPath also creates each file and raises where it cannot.
 */
#include "TempDir.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Points TMPDIR and XDG_DATA_HOME at scratch folders for the test's lifetime.
class Folders : public testing::Test {
protected:
    Folders() {
        // chopped(1) drops the trailing separator, so getTempDir has to add it back (see the first
        // test).
        qputenv("TMPDIR", temp.path().chopped(1).toLocal8Bit());
        qputenv("XDG_DATA_HOME", data.path().chopped(1).toLocal8Bit());
    }
    ~Folders() override {
        qunsetenv("TMPDIR");
        qunsetenv("XDG_DATA_HOME");
    }
    TempDir temp;
    TempDir data;
    clsFileAndRegProcess files;
};

TEST_F(Folders, SystemFoldersArePerUserAndCreated) {
    EXPECT_EQ(files.getTempDir(), temp.path());
    EXPECT_EQ(files.getWindowsDir(), data.path(QStringLiteral("quoralis/windows/")));
    EXPECT_EQ(files.getSystemDir(), data.path(QStringLiteral("quoralis/system")));
    EXPECT_TRUE(QDir(files.getWindowsDir()).exists());
    EXPECT_TRUE(QDir(files.getSystemDir()).exists());
}

// "HHMMSS", "12", the seconds again without leading zero, 1..100000, the extension.
void expectTempNameForm(const QString& name, const QString& extension) {
    // The groups are hours, minutes, seconds, everything after the literal "12", and the extension
    // with its dot.
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)12(\\d+)(\\..*)$"));
    const QRegularExpressionMatch m = form.match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    EXPECT_LT(m.captured(1).toInt(), 24);
    EXPECT_LT(m.captured(2).toInt(), 60);
    // Round-tripping through toInt drops a leading zero: for seconds "07", the tail "7123" splits
    // into "7" and the random part 123.
    const QString seconds = QString::number(m.captured(3).toInt());
    const QString tail = m.captured(4);
    ASSERT_TRUE(tail.startsWith(seconds)) << name.toStdString();
    const int random = tail.mid(seconds.size()).toInt();
    EXPECT_GE(random, 1);
    EXPECT_LE(random, 100000);
    EXPECT_EQ(m.captured(5), extension);
}

TEST_F(Folders, TempNamesHaveTheTimeForm) {
    // The leading dot is optional and blanks are trimmed; case is kept, as "tmp" shows.
    for (const QString& ext : {QStringLiteral("JPG"), QStringLiteral(".JPG"), QStringLiteral("  JPG ")})
        expectTempNameForm(files.getTempFileNameWithoutPath(ext), QStringLiteral(".JPG"));
    expectTempNameForm(files.getTempFileNameWithoutPath(QStringLiteral("tmp")), QStringLiteral(".tmp"));
}

TEST_F(Folders, TempNamesAreNeverHandedOutTwice) {
    QSet<QString> names;
    // Across 3000 calls, no name repeats and none names a file already in the temp folder.
    for (int i = 0; i < 3000; ++i) {
        const QString name = files.getTempFileNameWithoutPath(QStringLiteral("txt"));
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        EXPECT_FALSE(QFile::exists(temp.path(name)));
        names.insert(name);
    }
}

TEST_F(Folders, ReservedTempFilesExistAndDiffer) {
    QSet<QString> names;
    for (int i = 0; i < 50; ++i) {
        const QString name = files.createTempFileWithoutPath(QStringLiteral("vq2"));
        expectTempNameForm(name, QStringLiteral(".vq2"));
        EXPECT_TRUE(QFileInfo(temp.path(name)).isFile());
        names.insert(name);
    }
    // Each reserved file exists and all 50 names differ.
    EXPECT_EQ(names.size(), 50);
}

TEST_F(Folders, TempDirFallsBackWhenTmpdirIsNoFolder) {
    qputenv("TMPDIR", temp.path(QStringLiteral("gone")).toLocal8Bit());
    // TMPDIR names a path that does not exist, so the fixed "/tmp/" is returned.
    EXPECT_EQ(files.getTempDir(), QStringLiteral("/tmp/"));
}

TEST_F(Folders, ReservingWhereNoFileCanBeMadeRaises) {
    // TMPDIR names a plain file, so no file can be made below it.
    qputenv("TMPDIR", temp.write(QStringLiteral("plain-file"), "x").toLocal8Bit());
    EXPECT_THROW(files.createTempFileWithoutPath(QStringLiteral("x")), QuoralisError);
}

} // namespace
