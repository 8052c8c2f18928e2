/*
 * Checks the direct ini reader and writer of clsFileAndRegProcess, and inifile::updateValues, on
 * files in a scratch folder. Reads match section, key and file name in any case, trim blanks, keep
 * quoted text, and cut values at 254 UTF-8 bytes without splitting a character. A missing file,
 * section or key gives the fallback with its trailing blanks removed. A write changes only the
 * line of the first matching key in the first matching section and keeps every other byte and line
 * ending. It adds a missing key after its section's last line, or adds a missing section at the
 * end of the file. Further tests cover reads after outside edits and writes into a missing folder.
 */
#include "TempDir.h"
#include "util/IniWrite.h"
#include "util/clsFileAndRegProcess.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString fallback;
    QString expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

// Each case writes its raw bytes to s.ini and reads one key back through the reader.
TEST_P(IniRead, GivesValueOrDefault) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const QString path = dir.write(QStringLiteral("s.ini"), c.file);
    EXPECT_EQ(clsFileAndRegProcess().GetInfoFromIniFileDirectly(c.section, c.key, c.fallback, path),
              c.expected);
}

const QString kChinese84 = QString(84, QChar(0x4E2D)); // 252 bytes; an 85th character would pass 254

// Worked example for the cut: 90 three-byte characters are written, and the reader keeps whole
// characters within 254 bytes, which leaves kChinese84. The other cases show that the key must sit
// in the asked section, only the first '=' splits, blanks around names and values go but quotes
// keep them, the first of two keys differing only in case wins, a UTF-8 byte order mark and
// LF-only line ends are read, and a line without '=' is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"plain", "[S]\r\nk=v\r\n", "S", "k", "d", "v"},
        ReadCase{"section_and_key_without_case", "[Section]\r\nKey=v\r\n", "SECTION", "kEY", "d", "v"},
        ReadCase{"missing_key", "[S]\r\nk=v\r\n", "S", "other", "d", "d"},
        ReadCase{"missing_section", "[S]\r\nk=v\r\n", "T", "k", "d", "d"},
        ReadCase{"key_of_another_section", "[A]\r\nk=1\r\n[B]\r\nx=2\r\n", "B", "k", "d", "d"},
        ReadCase{"value_with_equals", "[S]\r\nk=a=b\r\n", "S", "k", "d", "a=b"},
        ReadCase{"blanks_around", "[ S ]\r\n  k  =  v w  \r\n", "S", "k", "d", "v w"},
        ReadCase{"quoted_value", "[S]\r\nk=\"  v \"\r\n", "S", "k", "d", "  v "},
        ReadCase{"empty_value", "[S]\r\nk=\r\n", "S", "k", "d", ""},
        ReadCase{"first_key_wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "d", "1"},
        ReadCase{"lf_line_ends", "[S]\nk=v\n", "S", "k", "d", "v"},
        ReadCase{"byte_order_mark", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "d", "v"},
        ReadCase{"line_without_equals_ignored", "[S]\r\nk\r\nk=v\r\n", "S", "k", "d", "v"},
        ReadCase{"default_loses_trailing_blanks", "", "S", "k", "d  ", "d"},
        ReadCase{"long_value_cut_to_254", "[S]\r\nk=" + QByteArray(300, 'x') + "\r\n", "S", "k", "d",
                 QString(254, QLatin1Char('x'))},
        ReadCase{"cut_never_splits_a_character", "[S]\r\nk=" + QString(90, QChar(0x4E2D)).toUtf8() + "\r\n",
                 "S", "k", "d", kChinese84},
        ReadCase{"chinese_key", "[Effect]\r\n" + QStringLiteral("百叶窗=3").toUtf8() + "\r\n", "Effect",
                 QStringLiteral("百叶窗"), "d", "3"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Reading must not create the file it was pointed at.
TEST(IniRead, MissingFileGivesDefaultAndCreatesNothing) {
    TempDir dir;
    const QString path = dir.path(QStringLiteral("none.ini"));
    EXPECT_EQ(clsFileAndRegProcess().GetInfoFromIniFileDirectly("S", "k", "d", path), "d");
    EXPECT_FALSE(QFile::exists(path));
}

struct WriteCase {
    const char* name;
    std::optional<QByteArray> before; // nullopt: no file yet
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

// dir.read compares raw bytes, so line endings and spacing are checked along with the values.
TEST_P(IniWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    TempDir dir;
    if (c.before) dir.write(QStringLiteral("s.ini"), *c.before);
    clsFileAndRegProcess().WriteInfoToIniFileDirectly(c.section, c.key, c.value,
                                                      dir.path(QStringLiteral("s.ini")));
    EXPECT_EQ(dir.read(QStringLiteral("s.ini")), c.after);
}

// In replaces_in_place, the LF-only line ending after k and the blanks around "a = 1 " and "x = y"
// come back untouched. A key missing from [A] goes after a=1, before the blank line and [B]. When
// the last line lacks an ending, CRLF is added before the new line. Of two [S] sections only the
// first changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        WriteCase{"creates_file_with_one_section", std::nullopt, "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"replaces_in_place_other_lines_kept", "; note\r\n[S]\r\na = 1 \r\nk=old\n  x = y \r\n", "S",
                  "k", "new", "; note\r\n[S]\r\na = 1 \r\nk=new\n  x = y \r\n"},
        WriteCase{"keeps_spelling_on_disk", "[Sec]\r\nKey=1\r\n", "SEC", "KEY", "2", "[Sec]\r\nKey=2\r\n"},
        WriteCase{"adds_key_before_blank_and_next_section", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", "a", "c", "3",
                  "[A]\r\na=1\r\nc=3\r\n\r\n[B]\r\nb=2\r\n"},
        WriteCase{"adds_key_after_unended_last_line", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        WriteCase{"appends_section", "[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
        WriteCase{"value_with_equals", "[S]\r\nk=1\r\n", "S", "k", "x=y", "[S]\r\nk=x=y\r\n"},
        WriteCase{"only_first_section_of_a_name", "[S]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "3",
                  "[S]\r\nk=3\r\n[S]\r\nk=2\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Several keys in one write: counts as "picture.ini" keeps them, each key adding one.
TEST(IniUpdate, SeveralKeysInOneWrite) {
    // Worked example for the second case: a.jpg is named twice, so A.JPG=2 goes to 3 and then 4
    // and keeps its spelling. b is new in [N], so it reaches the function as text whose toInt()
    // gives 0 and ends at 2, while b in [M] stays 1. In the third case only the first k changes.
    const struct {
        const char* name;
        std::optional<QByteArray> before;
        QStringList keys;
        QByteArray after;
    } cases[] = {
        {"new_file", std::nullopt, {"a.jpg", "T1.jpg"}, "[N]\r\na.jpg=1\r\nT1.jpg=1\r\n"},
        {"existing_and_new_key_named_twice",
         "[N]\r\nA.JPG=2\r\n\r\n[M]\r\nb=1\r\n",
         {"a.jpg", "b", "b", "a.jpg"},
         "[N]\r\nA.JPG=4\r\nb=2\r\n\r\n[M]\r\nb=1\r\n"},
        {"first_of_a_key_named_twice_in_the_file", "[N]\r\nk=1\r\nk=7\r\n", {"k"}, "[N]\r\nk=2\r\nk=7\r\n"},
        {"section_added", "[M]\r\nb=1", {"k"}, "[M]\r\nb=1\r\n[N]\r\nk=1\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.before) dir.write(QStringLiteral("p.ini"), *c.before);
        QString error;
        // updateValues must report success; on failure its text in error is printed with the case
        // name.
        EXPECT_TRUE(inifile::updateValues(
            QStringLiteral("N"), c.keys, [](const QString& v) { return QString::number(v.toInt() + 1); },
            dir.path(QStringLiteral("p.ini")), &error))
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("p.ini")), c.after) << c.name;
    }
}

// Values containing '=', non-ASCII text and inner blanks are read back exactly as written.
TEST(IniWrite, ValuesReadBackAsWritten) {
    TempDir dir;
    const QString path = dir.path(QStringLiteral("round.ini"));
    const clsFileAndRegProcess ini;
    for (const QString& value :
         {QStringLiteral("a=b"), QStringLiteral("中文 值"), QStringLiteral("C:/x y/z.jpg")}) {
        ini.WriteInfoToIniFileDirectly("S", "k", value, path);
        EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), value);
    }
}

// The writer finds Profile.INI when given profile.ini and updates it in place instead of creating
// a second file beside it.
TEST(IniWrite, FileNameMatchedWithoutCase) {
    TempDir dir;
    dir.write(QStringLiteral("Profile.INI"), "[S]\r\nk=1\r\n");
    const clsFileAndRegProcess ini;
    ini.WriteInfoToIniFileDirectly("S", "k", "2", dir.path(QStringLiteral("profile.ini")));
    EXPECT_EQ(dir.read(QStringLiteral("Profile.INI")), "[S]\r\nk=2\r\n");
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("profile.ini"))));
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("s", "K", "d", dir.path(QStringLiteral("PROFILE.ini"))), "2");
}

// Files changed behind the reader's back: in place, with the same size, just written or
// settled long ago.
TEST(IniRead, FollowsChangesMadeByOthers) {
    TempDir dir;
    const clsFileAndRegProcess ini;
    const QString path = dir.write(QStringLiteral("o.ini"), "[S]\r\nk=1\r\n");
    // Opens the file only to move its modification time back by the given number of seconds; the
    // contents stay as they are.
    const auto age = [&](int seconds) {
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
    };
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), "1");
    // The new content has the same size and is written right after the first read, yet the next
    // read must still see 2.
    dir.write(QStringLiteral("o.ini"), "[S]\r\nk=2\r\n");
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), "2");
    age(3600);
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), "2");
    dir.write(QStringLiteral("o.ini"), "[S]\r\nk=3\r\n");
    age(1800);
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), "3");
    // The reader's own write, followed by a change to the file's time, must also be picked up.
    ini.WriteInfoToIniFileDirectly("S", "k", "4", path);
    age(900);
    EXPECT_EQ(ini.GetInfoFromIniFileDirectly("S", "k", "d", path), "4");
}

// Writing to a path whose folder is missing neither throws nor creates that folder.
TEST(IniWrite, MissingFolderIsIgnored) {
    TempDir dir;
    EXPECT_NO_THROW(
        clsFileAndRegProcess().WriteInfoToIniFileDirectly("S", "k", "v", dir.path("no/such/s.ini")));
    EXPECT_FALSE(QFile::exists(dir.path("no")));
}

} // namespace
