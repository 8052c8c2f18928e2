/*
 * Checks the file helpers of clsFileAndRegProcess against a scratch folder that the fixture builds
 * fresh for each test. The helpers covered are name lookups with wildcards in any case, directory
 * checks, listing files by extension, listing subfolders, deleting by extension, and writing and
 * reading text files. FileExistsCases turns each relative name into a full path inside the scratch
 * folder before it calls FileExists. The expectations also fix results that callers rely on: an
 * empty search gives a one-element list holding an empty string, and a text file that cannot be
 * written raises error 75.
 */
#include "TempDir.h"
#include "util/QuoralisError.h"
#include "util/clsFileAndRegProcess.h"

#include <gtest/gtest.h>

namespace {

// A folder with a few files, a hidden one and a subfolder.
class FileHelpers : public testing::Test {
protected:
    // Every test starts from the same tree. The three jpg names at the top level differ only in
    // case or by a leading dot, which is what the case and hidden cases tell apart. Writing
    // sub/d.jpg also yields the sub folder that the directory tests list.
    FileHelpers() {
        for (const char* name : {"a.jpg", "B.JPG", "c.txt", ".hidden.jpg", "sub/d.jpg"})
            dir.write(QString::fromLatin1(name), "x");
        // Both folders stay empty. Folder backs the "folder is no file" and empty-listing checks,
        // and .dot only appears when hidden folders are asked for.
        QDir().mkpath(dir.path(QStringLiteral("Folder")));
        QDir().mkpath(dir.path(QStringLiteral(".dot")));
    }
    TempDir dir;
    clsFileAndRegProcess files;
};

struct ExistsCase {
    const char* name;
    QString relative; // appended to the scratch folder; "" alone tests an empty name
    bool exists;
};

class FileExistsCases : public FileHelpers, public testing::WithParamInterface<ExistsCase> {};

TEST_P(FileExistsCases, MatchesLikeADirectorySearch) {
    const ExistsCase& c = GetParam();
    // An empty relative name is passed as a null QString instead of the scratch folder path, so
    // the empty_name case really tests an empty argument.
    const QString name = c.relative.isEmpty() ? QString() : dir.path(c.relative);
    EXPECT_EQ(files.FileExists(name), c.exists);
}

// Together the cases show the matching rules. Star and question mark match and brackets are
// literal. Hidden files never match, even by exact name. Trailing blanks are trimmed, but a
// trailing separator makes the lookup fail. Folders never count as files.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileExistsCases,
    testing::Values(
        ExistsCase{"plain", "a.jpg", true}, ExistsCase{"other_case", "A.Jpg", true},
        ExistsCase{"folder_other_case", "SUB/D.jpg", true}, ExistsCase{"missing", "z.jpg", false},
        ExistsCase{"empty_name", "", false}, ExistsCase{"star", "*.txt", true},
        ExistsCase{"star_without_match", "*.png", false}, ExistsCase{"question_mark", "?.TXT", true},
        ExistsCase{"all", "*.*", true}, ExistsCase{"trailing_separator", "a.jpg/", false},
        ExistsCase{"folder_with_separator", "Folder/", false},
        ExistsCase{"folder_is_no_file", "Folder", false}, ExistsCase{"hidden_file", ".hidden.jpg", false},
        ExistsCase{"wildcard_skips_hidden", ".h*", false}, ExistsCase{"blanks_trimmed", "a.jpg  ", true},
        ExistsCase{"brackets_are_literal", "[ab].jpg", false}),
    [](const testing::TestParamInfo<ExistsCase>& info) { return std::string(info.param.name); });

TEST_F(FileHelpers, BlanksAroundTheWholeNameAreTrimmed) {
    EXPECT_TRUE(files.FileExists(QStringLiteral("  ") + dir.path(QStringLiteral("a.jpg"))));
}

TEST_F(FileHelpers, ValidDirectories) {
    // The lower-case "folder" must find "Folder", so directory checks ignore case just as
    // FileExists does.
    EXPECT_TRUE(files.isValidateDirectory(dir.path(QStringLiteral("folder"))));
    EXPECT_TRUE(files.isValidateDirectory(dir.path(QStringLiteral("Folder/"))));
    EXPECT_FALSE(files.isValidateDirectory(dir.path(QStringLiteral("a.jpg"))));
    EXPECT_FALSE(files.isValidateDirectory(dir.path(QStringLiteral("none"))));
    EXPECT_FALSE(files.isValidateDirectory(QStringLiteral("  ")));
}

TEST_F(FileHelpers, FilesByExtension) {
    // The extension match ignores case, leaves out .hidden.jpg and sub/d.jpg, and returns bare
    // names. The second call passes the folder path with its last character chopped and must still
    // list the same way.
    EXPECT_EQ(files.getFilesByPointExtraFileNameInArray(dir.path(), QStringLiteral("jpg")),
              QStringList({"a.jpg", "B.JPG"}));
    EXPECT_EQ(files.getFilesByPointExtraFileNameInArray(dir.path().chopped(1), QStringLiteral("txt")),
              QStringList({"c.txt"}));
    // An empty folder gives a list holding one empty string, not an empty list.
    EXPECT_EQ(
        files.getFilesByPointExtraFileNameInArray(dir.path(QStringLiteral("Folder")), QStringLiteral("jpg")),
        QStringList({QString()}));
}

TEST_F(FileHelpers, ClearFileDeletesInsideTheFolderEvenWithoutSeparator) {
    // A sibling that "folder" + name would hit when the separator were left out.
    const QString sibling = dir.path(QStringLiteral("suba.jpg"));
    dir.write(QStringLiteral("suba.jpg"), "keep");
    dir.write(QStringLiteral("sub/a.jpg"), "x");
    // ClearFile returns an empty string here. It must join folder and name with a separator: "sub"
    // + "a.jpg" would hit the sibling suba.jpg, and the parent's own a.jpg must stay.
    EXPECT_EQ(files.ClearFile(dir.path(QStringLiteral("sub")), QStringLiteral("jpg")), QString());
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("sub/a.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("sub/d.jpg"))));
    EXPECT_TRUE(QFile::exists(sibling));
    EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("a.jpg"))));
}

TEST_F(FileHelpers, DirectoriesStartWithAnEmptyElement) {
    // Each list starts with an empty element and then holds the names in the order shown. Without
    // vbHidden the .dot folder is skipped. The third argument asks for full paths instead of
    // names.
    EXPECT_EQ(files.GetDirectories(dir.path()), QStringList({"", "Folder", "sub"}));
    EXPECT_EQ(files.GetDirectories(dir.path().chopped(1), clsFileAndRegProcess::vbHidden),
              QStringList({"", ".dot", "Folder", "sub"}));
    EXPECT_EQ(files.GetDirectories(dir.path(), clsFileAndRegProcess::vbNormal, true),
              QStringList({"", dir.path(QStringLiteral("Folder")), dir.path(QStringLiteral("sub"))}));
    // A folder without subfolders and a missing folder both give only the leading empty element.
    EXPECT_EQ(files.GetDirectories(dir.path(QStringLiteral("Folder"))), QStringList({QString()}));
    EXPECT_EQ(files.GetDirectories(dir.path(QStringLiteral("none"))), QStringList({QString()}));
}

TEST_F(FileHelpers, TextFilesEndWithCrLf) {
    const QString path = dir.path(QStringLiteral("t.txt"));
    // writeTextFile stores UTF-8 followed by CRLF. Passing true as the third argument appends, and
    // a plain call replaces the whole file.
    files.writeTextFile(QStringLiteral("Zeile 1 – ü"), path);
    EXPECT_EQ(dir.read(QStringLiteral("t.txt")), QStringLiteral("Zeile 1 – ü\r\n").toUtf8());
    files.writeTextFile(QStringLiteral("two"), path, true);
    EXPECT_EQ(files.getTxtFileContent(path), QStringLiteral("Zeile 1 – ü\r\ntwo\r\n"));
    files.writeTextFile(QStringLiteral("new"), path);
    // Reading trims the leading blanks and finds t.txt when asked for T.TXT.
    EXPECT_EQ(files.getTxtFileContent(QStringLiteral("  ") + dir.path(QStringLiteral("T.TXT"))),
              QStringLiteral("new\r\n"));
}

TEST_F(FileHelpers, TextFileMissingOrUnwritable) {
    EXPECT_EQ(files.getTxtFileContent(dir.path(QStringLiteral("none.txt"))), QString());
    // Writing into a folder that does not exist throws, while reading a missing file just gives an
    // empty string.
    try {
        files.writeTextFile(QStringLiteral("x"), dir.path(QStringLiteral("no/such/t.txt")));
        FAIL() << "no error";
    } catch (const QuoralisError& e) {
        EXPECT_EQ(e.number(), 75);
    }
}

} // namespace
