/*
 * Tests the text side of clsMusic, without playing anything. MusicTypeFromName and MusicTypeName
 * map between the stored type word and enumMusicType. setMusicFileName takes the type from a known
 * extension, and setObjectString and ObjectString read and write the
 * "<MT>type</MT><MFP>file</MFP>" form. The remaining tests check the alias format, the full path
 * built from album path, "MainAlbum" and file name, and how getShortFileName finds an existing
 * file whatever its letter case.
 */
#include "music/clsMusic.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One stored type word and the type it must read as.
struct NameCase {
    const char* name;
    enumMusicType type;
};

class TypeFromName : public testing::TestWithParam<NameCase> {};

TEST_P(TypeFromName, ReadsTheStoredTypeName) {
    EXPECT_EQ(MusicTypeFromName(QString::fromUtf8(GetParam().name)), GetParam().type);
}

// Case is ignored and "mid" is taken beside "MIDI"; any other word, the empty string and " MP3"
// with its leading space all fall back to WAV, so the word is not trimmed.
INSTANTIATE_TEST_SUITE_P(
    Music, TypeFromName,
    testing::Values(NameCase{"MP3", enumMusicType::Mp3}, NameCase{"mp3", enumMusicType::Mp3},
                    NameCase{"mid", enumMusicType::MIDI}, NameCase{"MIDI", enumMusicType::MIDI},
                    NameCase{"WAV", enumMusicType::WAV}, NameCase{"ogg", enumMusicType::WAV},
                    NameCase{"", enumMusicType::WAV}, NameCase{" MP3", enumMusicType::WAV}));

TEST(MusicTypeName, NamesEveryValue) {
    EXPECT_EQ(MusicTypeName(enumMusicType::Mp3), "MP3");
    EXPECT_EQ(MusicTypeName(enumMusicType::MIDI), "MIDI");
    EXPECT_EQ(MusicTypeName(enumMusicType::WAV), "WAV");
    // The raw values 0 and 7 also come back as "WAV", so no value of the enum yields an empty
    // word.
    EXPECT_EQ(MusicTypeName(enumMusicType{0}), "WAV");
    EXPECT_EQ(MusicTypeName(enumMusicType{7}), "WAV");
}

struct ExtensionCase {
    const char* fileName;
    enumMusicType expected; // starting from type 0
};

class TypeFromExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(TypeFromExtension, SettingTheFileNameSetsTheType) {
    clsMusic music;
    music.setMusicFileName(QString::fromUtf8(GetParam().fileName));
    EXPECT_EQ(music.MusicType(), GetParam().expected);
    EXPECT_EQ(music.MusicFileName(), QString::fromUtf8(GetParam().fileName));
}

// Only the last extension counts ("song.mp3.wav" is WAV) and its case is ignored; no extension, an
// unknown one or a trailing dot leaves the default type {0} untouched.
INSTANTIATE_TEST_SUITE_P(
    Music, TypeFromExtension,
    testing::Values(ExtensionCase{"a.mid", enumMusicType::MIDI}, ExtensionCase{"a.MIDI", enumMusicType::MIDI},
                    ExtensionCase{"b.Wav", enumMusicType::WAV}, ExtensionCase{"c.mp3", enumMusicType::Mp3},
                    ExtensionCase{"song.mp3.wav", enumMusicType::WAV},
                    ExtensionCase{"noextension", enumMusicType{0}}, ExtensionCase{"x.ogg", enumMusicType{0}},
                    ExtensionCase{"trailingdot.", enumMusicType{0}}));

// An unknown extension keeps whatever type was set before it, here MIDI, instead of resetting it.
TEST(MusicFileName, OtherExtensionKeepsTheType) {
    clsMusic music;
    music.setMusicType(enumMusicType::MIDI);
    music.setMusicFileName("tune.ogg");
    EXPECT_EQ(music.MusicType(), enumMusicType::MIDI);
}

TEST(MusicText, WritesTypeNameAndFileName) {
    clsMusic music;
    // A new item writes WAV with an empty name; the ".mp3" file name then turns the written type
    // into MP3, and the space passes through as it is.
    EXPECT_EQ(music.ObjectString(), "<MT>WAV</MT><MFP></MFP>");
    music.setMusicFileName("Song 1.mp3");
    EXPECT_EQ(music.ObjectString(), "<MT>MP3</MT><MFP>Song 1.mp3</MFP>");
}

struct TextCase {
    const char* text;
    enumMusicType type;
    const char* fileName;
    const char* writtenBack;
};

class MusicTextRead : public testing::TestWithParam<TextCase> {};

TEST_P(MusicTextRead, ReadsFirstValuesWithoutLookingAtTheFile) {
    clsMusic music;
    // Setting "before.mp3" first shows that reading the text replaces both fields instead of
    // keeping the earlier ones.
    music.setMusicFileName("before.mp3");
    music.setObjectString(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(music.MusicType(), GetParam().type);
    EXPECT_EQ(music.MusicFileName(), QString::fromUtf8(GetParam().fileName));
    EXPECT_EQ(music.ObjectString(), QString::fromUtf8(GetParam().writtenBack));
}

// Only the first <MT> and the first <MFP> are read. The type word is written back in its standard
// form (mid as MIDI, ogg as WAV). An <MT> with no closing tag reads as absent, giving WAV, while
// the file name is still found.
INSTANTIATE_TEST_SUITE_P(Music, MusicTextRead,
                         testing::Values(TextCase{"<MT>mid</MT><MFP>a.mid</MFP>", enumMusicType::MIDI,
                                                  "a.mid", "<MT>MIDI</MT><MFP>a.mid</MFP>"},
                                         TextCase{"<MT>ogg</MT><MFP>a.ogg</MFP>", enumMusicType::WAV, "a.ogg",
                                                  "<MT>WAV</MT><MFP>a.ogg</MFP>"},
                                         // The stored type stands against the extension until the item plays.
                                         TextCase{"<MT>WAV</MT><MFP>song.mp3</MFP>", enumMusicType::WAV,
                                                  "song.mp3", "<MT>WAV</MT><MFP>song.mp3</MFP>"},
                                         TextCase{
                                             "<MT>MP3</MT><MT>MIDI</MT><MFP>first</MFP><MFP>second</MFP>",
                                             enumMusicType::Mp3, "first", "<MT>MP3</MT><MFP>first</MFP>"},
                                         TextCase{"", enumMusicType::WAV, "", "<MT>WAV</MT><MFP></MFP>"},
                                         TextCase{"<MT>MP3<MFP>x.mp3</MFP>", enumMusicType::WAV, "x.mp3",
                                                  "<MT>WAV</MT><MFP>x.mp3</MFP>"}));

TEST(MusicAlias, IsOpenFileAndDigitsAndDiffersPerItem) {
    clsMusic a;
    clsMusic b;
    // The alias is "openFile" followed by digits, and two items alive at once get different ones.
    const QRegularExpression form(QStringLiteral("^openFile[0-9]+$"));
    EXPECT_TRUE(form.match(a.MusicAlias()).hasMatch()) << a.MusicAlias().toStdString();
    EXPECT_TRUE(form.match(b.MusicAlias()).hasMatch()) << b.MusicAlias().toStdString();
    EXPECT_NE(a.MusicAlias(), b.MusicAlias());
}

TEST(MusicPath, IsAlbumPathMainAlbumAndFileName) {
    clsMusic music;
    // The album path is used as given, with its trailing slash, and "MainAlbum/" goes between it
    // and the file name.
    music.setAlbumPath("/albums/trip/");
    music.setMusicFileName("a.wav");
    EXPECT_EQ(music.FullPath(), "/albums/trip/MainAlbum/a.wav");
}

TEST(ShortFileName, IsTheExistingPathWhateverTheCase) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath("MainAlbum/Song.WAV");
    ASSERT_TRUE(QDir(dir.path()).mkdir("MainAlbum"));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    clsMusic music;
    // The lowercase path finds the file on disk and returns its path in the real case; a file that
    // does not exist gives an empty string.
    EXPECT_EQ(music.getShortFileName(dir.filePath("mainalbum/song.wav")), real);
    EXPECT_EQ(music.getShortFileName(dir.filePath("MainAlbum/missing.wav")), "");
}

} // namespace
