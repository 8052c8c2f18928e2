// The window-free parts of the editor: thumbnail pages, drag texts, the photo list's
// cell array, Find Photo, the language file, the settings and the error report.
#include "AlbumFixture.h"
#include "editor/core/AlbumCommands.h"
#include "editor/core/AlbumProperties.h"
#include "editor/core/ErrorReport.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/PhotoCells.h"
#include "editor/core/PhotoDragText.h"
#include "editor/core/Profile.h"
#include "editor/core/ThumbnailPage.h"
#include "model/AlbumFile.h"
#include "util/QuoralisError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ThumbnailPageTest, PageHoldsTheActivePhoto) {
    // active is a photo number counted from 1; first, last and tile count from 0. Photo 31 with
    // pages of 30 is on page (31 - 1) / 30 = 1, so first = 30, last = min(59, count - 1) and tile
    // = 0. With no photos last is count - 1 = -1.
    const struct {
        int active, count, pageSize, first, last, tile;
    } cases[] = {
        {31, 100, 30, 30, 59, 0}, // photo 31 is tile 0 of the second page
        {31, 45, 30, 30, 44, 0},  // the last page is short
        {0, 10, 30, 0, 9, 0},     // no active photo counts as the first
        {30, 100, 30, 0, 29, 29}, {9999, 10000, 30, 9990, 9999, 8},
        {1, 0, 30, 0, -1, 0}, // no photos, no tiles
    };
    for (const auto& c : cases) {
        const ThumbnailPage page = ThumbnailPageOf(c.active, c.count, c.pageSize);
        EXPECT_EQ(page.first, c.first) << c.active;
        EXPECT_EQ(page.last, c.last) << c.active;
        EXPECT_EQ(page.activeTile, c.tile) << c.active;
    }
}

TEST(ThumbnailPageTest, TilesFlowInRowsAndScrollWhenTheyOverflow) {
    // A narrow area still gets one column.
    EXPECT_EQ(ThumbnailColumns(500, 17), 2);
    EXPECT_EQ(ThumbnailColumns(50, 17), 1);
    // Tile 3 of two columns is row 1, column 1. Rows start at a top of 5 and are 147 apart, so its
    // top is 152, and each tile is 153 x 137.
    EXPECT_EQ(ThumbnailTileRect(3, 2, 0), QRect(168, 152, 153, 137));
    // The scroll offset is taken off the top: tile 0 sits at 5 unscrolled, so a scroll of 40 puts
    // it at -35.
    EXPECT_EQ(ThumbnailTileRect(0, 2, 40).top(), -35);
    EXPECT_EQ(ThumbnailScrollRange(2, 2, 500), 0);
    // 30 tiles in 2 columns make 15 rows. The range is the bottom of the last row (14 * 147 + 137)
    // plus a margin of 5, less the 500 shown; two tiles fit, so that case gives 0.
    EXPECT_EQ(ThumbnailScrollRange(30, 2, 500), 14 * 147 + 137 + 5 - 500);
}

TEST(PhotoDragTextTest, NumbersTravelAsHashList) {
    // Each number is written after a '#'. Reading back drops empty, non-numeric and negative
    // entries.
    EXPECT_EQ(PhotoDragText({0, 3, 4}), QStringLiteral("#0#3#4"));
    EXPECT_EQ(ParsePhotoDragText(QStringLiteral("#0#3#4")), (QList<int>{0, 3, 4}));
    EXPECT_EQ(ParsePhotoDragText(QStringLiteral("##2#x#-1#7")), (QList<int>{2, 7}));
    EXPECT_TRUE(ParsePhotoDragText(QString()).isEmpty());
}

TEST(InvertedRowsTest, EveryOtherRow) {
    // InvertedRows lists the rows from 0 to count - 1 that are not in the given list.
    EXPECT_EQ(InvertedRows({1, 3}, 5), (QList<int>{0, 2, 4}));
    EXPECT_EQ(InvertedRows({}, 2), (QList<int>{0, 1}));
}

class LanguageFileTest : public ::testing::Test {
protected:
    // Writes the bytes exactly as given, so CRLF and bare LF line ends can be mixed in one file.
    QString write(const QByteArray& text) {
        QFile file(dir.filePath("language.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(LanguageFileTest, SectionLinesByTheRules) {
    const QString path = write("[frmMain]\r\nForm_Caption=Main\r\n[frmAlbum]\r\ncmdOK_Caption=&Close\r\n"
                               "cmdCancel_Caption=\r\nlblTitle22_Caption=Fields:=x\r\nno equals sign\r\n"
                               "CMDOK_caption=Second\r\nblank=   \r\n[Font]\nFontName=Tahoma\n");
    // The section is found whatever the case of its name. Keys that differ only in case, such as
    // CMDOK_caption and cmdOK_Caption, count as one key, and the earlier line is kept.
    const auto album = ReadLanguageSection(path, QStringLiteral("FRMALBUM"));
    EXPECT_EQ(LanguageText(album, QStringLiteral("cmdOK_Caption")),
              QStringLiteral("&Close"));                               // first line wins
    EXPECT_FALSE(album.contains(QStringLiteral("cmdcancel_caption"))); // empty text
    EXPECT_FALSE(album.contains(QStringLiteral("blank")));
    // The text stops at a further '=', so "Fields:=x" gives "Fields:".
    EXPECT_EQ(LanguageText(album, QStringLiteral("lblTitle22_Caption")), QStringLiteral("Fields:"));
    EXPECT_FALSE(album.contains(QStringLiteral("form_caption"))); // belongs to frmMain
    // The [Font] section has bare LF line ends and is still read.
    EXPECT_EQ(LanguageText(ReadLanguageSection(path, QStringLiteral("Font")), QStringLiteral("FontName")),
              QStringLiteral("Tahoma"));
    // A missing section or a missing file both give an empty result rather than an error.
    EXPECT_TRUE(ReadLanguageSection(path, QStringLiteral("frmTip")).isEmpty());
    EXPECT_TRUE(ReadLanguageSection(dir.filePath("missing.ini"), QStringLiteral("frmMain")).isEmpty());
}

TEST(ProfileTest, BooleansAndNumbersReadTolerantly) {
    QTemporaryDir dir;
    // Points the profile at a scratch file. It is reset to empty at the end so later tests do not
    // write here.
    GB::setProfilePath(dir.filePath("profile.ini"));
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"True", true}, {"false", false}, {"1", true},
                 {"0", false},   {"-2.5", true},   {"maybe", true}};
    for (const auto& c : cases) {
        GB::WriteProfile("Settings", "Flag", QString::fromLatin1(c.text));
        EXPECT_EQ(GB::ReadProfileBool("Settings", "Flag", true), c.expected) << c.text;
    }
    EXPECT_FALSE(GB::ReadProfileBool("Settings", "Missing", false));
    // The number is stored as plain decimal text and read back as the same number.
    GB::WriteProfileNumber("Settings", "MainLeft", 1500);
    EXPECT_EQ(GB::ReadProfile("Settings", "MainLeft", {}), QStringLiteral("1500"));
    EXPECT_EQ(GB::ReadProfileNumber("Settings", "MainLeft", 0), 1500);
    EXPECT_EQ(GB::ReadProfileNumber("Settings", "Missing", 6500), 6500);
    GB::setProfilePath({});
}

TEST(ErrorReportTest, NamesTheProcedureAndTheError) {
    // QuoralisError takes the number, the source and the description in that order, as the first
    // report lines show. The closing lines are checked only at their fixed words.
    const QString text = ErrorReportText(
        QStringLiteral("RefreshTV"), QuoralisError(715, QStringLiteral("clsAlbum"), QStringLiteral("bad")),
        QStringLiteral("https://w"), QStringLiteral("a@b"));
    const QStringList lines = text.split('\n');
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Err raise in PROC: RefreshTV"));
    EXPECT_EQ(lines[1], QStringLiteral("Err Number: \t715"));
    EXPECT_EQ(lines[2], QStringLiteral("Err Desc: \tbad"));
    EXPECT_EQ(lines[3], QStringLiteral("Err Source: \tclsAlbum"));
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral(" to ")));
    EXPECT_EQ(lines[6], QStringLiteral("check if the error had been fixed."));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral(" If not, ")) &&
                lines[7].endsWith(QStringLiteral(", Thanks!")));
}

class PhotoCellsTest : public AlbumFixture {};

TEST_F(PhotoCellsTest, CellsByFieldTypeAndFindByType) {
    // A whole-number field with a column width of 1000, checked below through data.columns.
    album.AddNewField("Count", true, 1000, enumFieldType::fldLong);
    clsCategory& category = addCategory("c");
    const char* titles[] = {"Beach", "beach house", "Mountain"};
    const char* counts[] = {"7", "12", "7"};
    for (int i = 0; i < 3; ++i) {
        clsPhoto& photo = addPicturePhoto(category, "x.bmp");
        QStringList names;
        album.getAllFieldName(names);
        // Each photo gets every field, empty, before two of them are set.
        for (const QString& name : names)
            photo.AddNewDesc(name, QString());
        photo.ModifyDescValue("Title", QString::fromLatin1(titles[i]) + "  ");
        photo.ModifyDescValue("Count", QString::fromLatin1(counts[i]));
        // Every ID is set to 99, so the checks below show BindPhotoList numbering the photos again
        // from 0: the third photo gets 2.
        photo.setID(99);
    }
    const PhotoListData data = BindPhotoList(album, category);
    QStringList names;
    album.getAllFieldName(names);
    const int title = int(names.indexOf("Title"));
    const int count = int(names.indexOf("Count"));
    // One column per field, plus one more.
    ASSERT_EQ(data.cells.columnCount(), int(names.size()) + 1);
    ASSERT_EQ(data.cells.rowCount(), 3);
    EXPECT_EQ(data.cells.cell(0, title).toString(), QStringLiteral("Beach")); // trimmed
    EXPECT_EQ(data.cells.cell(1, count).toInt(), 12);
    EXPECT_EQ(data.cells.photoNumber(2), 2);
    EXPECT_EQ(category.colPhoto()->Item(3)->ID(), 2);
    EXPECT_EQ(data.columns[count].width, 1000);

    // String fields match when the cell contains the answer, ignoring case. Number fields match
    // only on equal text, so "1" finds nothing even though "12" contains it.
    const struct {
        int column;
        enumFieldType type;
        const char* answer;
        QList<int> rows;
    } finds[] = {
        {title, enumFieldType::fldString, "BEACH", {0, 1}}, // contains, without case
        {title, enumFieldType::fldString, "house", {1}},
        {count, enumFieldType::fldLong, "7", {0, 2}}, // equals as text
        {count, enumFieldType::fldLong, "1", {}},
    };
    for (const auto& f : finds)
        EXPECT_EQ(FindPhotoRows(data.cells, f.column, f.type, QString::fromLatin1(f.answer)), f.rows)
            << f.answer;
}

TEST(PhotoCellTextErrorTest, ATypedTextMustFitItsField) {
    // fldLong takes trimmed text that rounds to a 32-bit value, so 2147483648, one past the
    // largest, is refused. fldSingle refuses trailing letters, and a date must exist, so 2/30
    // fails. Blank text passes for any type.
    const struct {
        enumFieldType type;
        const char* text;
        bool accepted;
    } cases[] = {
        {enumFieldType::fldString, "abc", true},
        {enumFieldType::fldString, "12", true},
        {enumFieldType::fldLong, "640", true},
        {enumFieldType::fldLong, " -3 ", true},
        {enumFieldType::fldLong, "abc", false},
        {enumFieldType::fldLong, "1.5", true},         // read as 2, as every whole number of the album is
        {enumFieldType::fldLong, "2147483648", false}, // past 32 bits
        {enumFieldType::fldSingle, "0.1", true},
        {enumFieldType::fldSingle, "1E-05", true},
        {enumFieldType::fldSingle, "abc", false},
        {enumFieldType::fldSingle, "12px", false},
        {enumFieldType::fldDate, "5/30/2003", true},
        {enumFieldType::fldDate, "5/30/2003 1:05:00 PM", true},
        {enumFieldType::fldDate, "2/30/2003", false},
        {enumFieldType::fldDate, "abc", false},
        {enumFieldType::fldLong, "", true}, // any field may be emptied
        {enumFieldType::fldDate, "  ", true},
    };
    for (const auto& c : cases) {
        const QString error = PhotoCellTextError("Width", QString::fromLatin1(c.text), c.type);
        EXPECT_EQ(error.isEmpty(), c.accepted) << c.text << " as type " << int(c.type);
        if (!c.accepted) {
            // A refusal starts with the field's name and quotes the trimmed text.
            EXPECT_TRUE(error.startsWith("Width takes ")) << error.toStdString();
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.text).trimmed())) << error.toStdString();
        }
    }
}

TEST(NewAlbumTest, MakesTheFoldersAndStandardFields) {
    QTemporaryDir dir;
    clsAlbum album;
    ASSERT_TRUE(NewAlbumInFolder(album, dir.filePath("trip"), "Trip"));
    // The save path ends with '/', and the fixture's helpers append folder names straight onto it.
    EXPECT_EQ(album.SavePath(), dir.filePath("trip") + '/');
    EXPECT_TRUE(QFileInfo(dir.filePath("trip/MainAlbum")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("trip/ResultPicture")).isDir());
    EXPECT_EQ(album.AlbumName(), QStringLiteral("Trip"));
    EXPECT_EQ(album.getFieldType("Title"), enumFieldType::fldString);
    // An empty folder path is refused.
    EXPECT_FALSE(NewAlbumInFolder(album, QString(), "x"));
    // "[1]" in the stored text is replaced by the given value.
    EXPECT_EQ(StoredText(QStringLiteral("Import Photos ... ([1]%)"), QStringLiteral("33")),
              QStringLiteral("Import Photos ... (33%)"));
}

TEST(NewAlbumFolderTest, AnAlbumGetsAFolderOfItsOwn) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("empty");
    // busy gets a file and a Trip folder, so it is not empty and the name Trip is already taken
    // there.
    QDir(dir.path()).mkpath("busy/Trip");
    QFile(dir.filePath("busy/notes.txt")).open(QIODevice::WriteOnly);
    const struct {
        const char* chosen;
        const char* name;
        const char* folder;
    } cases[] = {
        {"empty", "Trip", "empty"},                                          // an empty folder is the album's
        {"missing", "Trip", "missing"},                                      // made when the album is
        {"busy", "Rome", "busy/Rome"},      {"busy", "Trip", "busy/Trip 2"}, // the name is taken
        {"busy", " a/b\\c ", "busy/a_b_c"}, {"busy", "..", "busy/Album"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewAlbumFolder(dir.filePath(c.chosen), c.name), dir.filePath(c.folder))
            << c.chosen << " " << c.name;
}

TEST(AlbumPropertiesTest, OnlyAnotherDesignSizeMakesTheResultPicturesStale) {
    // An unset width or height keeps the design size. Setting the same 1024 x 768 is no change,
    // while any other value marks the background as modified.
    const struct {
        std::optional<int> width, height;
        bool stale;
    } cases[] = {{{}, {}, false}, {1024, 768, false}, {352, {}, true}, {{}, 288, true}};
    for (const auto& c : cases) {
        clsAlbum album;
        album.setDesignScreenWidth(1024);
        album.setDesignScreenHeight(768);
        album.setHadModifyBackground(false);
        AlbumProperties p;
        p.width = c.width;
        p.height = c.height;
        // The name is trimmed and each '<' gets a blank after it, as with category names.
        p.name = "  Trip<1>  ";
        ASSERT_TRUE(SetAlbumProperties(album, p));
        EXPECT_EQ(album.HadModifyBackground(), c.stale) << c.width.value_or(0) << "x" << c.height.value_or(0);
        EXPECT_EQ(album.AlbumName(), "Trip< 1>");
    }
    clsAlbum album;
    AlbumProperties blank;
    blank.name = " ";
    EXPECT_FALSE(SetAlbumProperties(album, blank));
    // The refused blank name comes with this message.
    EXPECT_EQ(AlbumPropertiesProblem(blank), "Must input Album Name");
}

} // namespace
