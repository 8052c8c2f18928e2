/*
 * Tests resolvePathCase, getShortFileName, fileNameOfPath, folderOfPath and isBareFileName against
 * a scratch folder tree. The PathCase fixture builds a tree of mixed-case names with two sibling
 * folders that differ only in case, so one asked name can match two folders on disk. Each
 * parameterised case pairs an asked path with the spelling the resolver should return.
 * ChangedFolder first reads a folder's listing through a lookup that has to ignore case. It then
 * changes the folder in some way and checks that the next lookup sees the change.
 */
#include "util/PathResolver.h"

#include "TempDir.h"
#include "util/CheckedWrite.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/time.h>

namespace {

class PathCase : public testing::Test {
protected:
    // "Twin" and "twin" are separate folders on a case-sensitive file system, so TWIN/a matches
    // both and the tie-break rules can be tested.
    PathCase() {
        dir.write(QStringLiteral("Album/Photos/Pic.JPG"), "x");
        dir.write(QStringLiteral("Album/album.vq2"), "x");
        dir.write(QStringLiteral("Twin/a"), "x");
        dir.write(QStringLiteral("twin/b"), "x");
    }
    TempDir dir;
};

// name becomes the test's suffix through the name lambda given to INSTANTIATE_TEST_SUITE_P; asked
// and found are relative to the scratch folder.
struct ResolveCase {
    const char* name;
    QString asked;
    QString found;
};

class ResolveCases : public PathCase, public testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveCases, FindsTheSpellingOnDisk) {
    const ResolveCase& c = GetParam();
    // Both sides pass through dir.path, so absolute paths are compared and only the case of
    // existing components may differ.
    EXPECT_EQ(resolvePathCase(dir.path(c.asked)), dir.path(c.found));
}

// A component that does not exist keeps its spelling, and so does everything after it. In
// "album/None/pic.jpg", None is missing, so pic.jpg is kept as asked. "." and ".." are kept as
// written, and the names after them are still resolved. An exact spelling on disk beats a case
// variant. Among several variants, the first in name order wins: "Twin" sorts before "twin".
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveCases,
    testing::Values(
        ResolveCase{"exact", "Album/Photos/Pic.JPG", "Album/Photos/Pic.JPG"},
        ResolveCase{"every_component", "ALBUM/photos/pic.jpg", "Album/Photos/Pic.JPG"},
        ResolveCase{"new_file_in_existing_folder", "album/PHOTOS/New.jpg", "Album/Photos/New.jpg"},
        ResolveCase{"rest_kept_after_first_missing", "album/None/pic.jpg", "Album/None/pic.jpg"},
        ResolveCase{"nothing_matches", "Other/x", "Other/x"},
        ResolveCase{"trailing_separator", "album/photos/", "Album/Photos/"},
        ResolveCase{"double_separator", "album//photos", "Album//Photos"},
        ResolveCase{"dot_components", "album/./photos/../PHOTOS/PIC.jpg", "Album/./Photos/../Photos/Pic.JPG"},
        ResolveCase{"exact_spelling_wins", "twin/b", "twin/b"},
        ResolveCase{"first_variant_in_name_order", "TWIN/a", "Twin/a"}),
    [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

// Relative input resolves against the working folder and stays relative, "./" included; an empty
// path gives an empty path.
TEST_F(PathCase, RelativePathsStayRelative) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(resolvePathCase(QStringLiteral("album/PHOTOS")), QStringLiteral("Album/Photos"));
    EXPECT_EQ(resolvePathCase(QStringLiteral("./ALBUM")), QStringLiteral("./Album"));
    EXPECT_EQ(resolvePathCase(QString()), QString());
    // The working folder is process-wide, so it is put back for the tests that follow.
    QDir::setCurrent(before);
}

// Unlike resolvePathCase, getShortFileName returns the corrected spelling only for a file that
// exists; a missing file or empty input gives an empty string.
TEST_F(PathCase, ShortFileNameOfExistingPathsOnly) {
    EXPECT_EQ(getShortFileName(dir.path(QStringLiteral("album/ALBUM.VQ2"))),
              dir.path(QStringLiteral("Album/album.vq2")));
    EXPECT_EQ(getShortFileName(dir.path(QStringLiteral("album/none.mid"))), QString());
    EXPECT_EQ(getShortFileName(QString()), QString());
}

// The folder's listing is kept between lookups; changes made behind it, by another program or
// through our own writer, are seen by the next lookup.
struct ChangeCase {
    // change receives the folder path with a trailing '/' (see the call below), so each lambda
    // appends just a file name.
    const char* name;
    std::function<void(const QString& folder)> change;
    QString asked;
    QString found;
};

class ChangedFolder : public PathCase, public testing::WithParamInterface<ChangeCase> {};

// Set back an hour, so that a change now gives the folder a time stamp of its own, as a change
// by another program a moment later does.
void ageFolder(const QString& folder) {
    // utimes takes the access time and then the modification time; both are set to the current
    // time minus 3600 seconds.
    struct timeval times[2]{};
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimes(QFile::encodeName(folder).constData(), times), 0);
}

TEST_P(ChangedFolder, NextLookupSeesTheChange) {
    const ChangeCase& c = GetParam();
    const QString folder = dir.path(QStringLiteral("Album/Photos"));
    // Aged before the first lookup, so the listing read by that lookup carries the old stamp and
    // any later change moves it.
    ageFolder(folder);
    // Read the listing: a name not there as given is looked up without case.
    ASSERT_EQ(resolvePathCase(dir.path(QStringLiteral("album/photos/PIC.jpg"))),
              dir.path(QStringLiteral("Album/Photos/Pic.JPG")));
    // The change happens after the listing was read, so the lookup below has to notice that the
    // listing is out of date.
    c.change(folder + u'/');
    EXPECT_EQ(resolvePathCase(dir.path(c.asked)), dir.path(c.found));
}

// After Pic.JPG is removed, PIC.jpg matches nothing and is kept as asked. Adding PIC.JPG beside
// Pic.JPG makes pic.jpg resolve to PIC.JPG, because 'I' (0x49) sorts before 'i' (0x69).
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedFolder,
    testing::Values(ChangeCase{"added_by_another_program",
                               [](const QString& f) { QFile(f + "Sea.JPG").open(QIODevice::WriteOnly); },
                               "Album/Photos/sea.jpg", "Album/Photos/Sea.JPG"},
                    ChangeCase{"removed_by_another_program",
                               [](const QString& f) { QFile::remove(f + "Pic.JPG"); }, "Album/Photos/PIC.jpg",
                               "Album/Photos/PIC.jpg"},
                    ChangeCase{"renamed_by_another_program",
                               [](const QString& f) { QFile::rename(f + "Pic.JPG", f + "pic.Jpg"); },
                               "Album/Photos/PIC.jpg", "Album/Photos/pic.Jpg"},
                    ChangeCase{"added_by_our_writer",
                               [](const QString& f) { checkedwrite::replaceFile(f + "Sea.JPG", "x"); },
                               "Album/Photos/SEA.jpg", "Album/Photos/Sea.JPG"},
                    ChangeCase{"earlier_variant_added_by_our_writer",
                               [](const QString& f) { checkedwrite::replaceFile(f + "PIC.JPG", "x"); },
                               "Album/Photos/pic.jpg", "Album/Photos/PIC.JPG"},
                    ChangeCase{"ours_after_another_programs",
                               [](const QString& f) {
                                   // An outside write comes first and our writer's write follows,
                                   // so the writer's own update of the listing must not hide the
                                   // earlier outside change.
                                   QFile(f + "Sea.JPG").open(QIODevice::WriteOnly);
                                   checkedwrite::replaceFile(f + "Sky.JPG", "x");
                               },
                               "Album/Photos/sea.jpg", "Album/Photos/Sea.JPG"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// folder keeps its trailing separator. A path without any separator has an empty folder, and a
// path ending in a separator has an empty name.
struct SplitCase {
    QString path;
    QString name;
    QString folder;
};

class PathSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, NameAndFolder) {
    EXPECT_EQ(fileNameOfPath(GetParam().path), GetParam().name);
    EXPECT_EQ(folderOfPath(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathSplit,
                         testing::Values(SplitCase{"/a/b/c.mid", "c.mid", "/a/b/"},
                                         SplitCase{"c.mid", "c.mid", ""}, SplitCase{"/a/b/", "", "/a/b/"},
                                         SplitCase{"", "", ""}));

} // namespace

// Bare means a single name that stays in its folder. Empty, ".", "..", either separator, and an
// embedded NUL all fail. Leading dots alone, as in "..sea.jpg", are allowed.
TEST(BareFileName, OnlyPlainNamesStayInsideTheirFolder) {
    const struct {
        QString name;
        bool bare;
    } cases[] = {
        {QStringLiteral("sea.jpg"), true},
        {QStringLiteral("..sea.jpg"), true},
        {QStringLiteral(".hidden"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../x.jpg"), false},
        {QStringLiteral("a/b.jpg"), false},
        {QStringLiteral("a\\b.jpg"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("x") + QChar(0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBareFileName(c.name), c.bare) << c.name.toStdString();
}
