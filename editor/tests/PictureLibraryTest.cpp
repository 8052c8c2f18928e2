// The picture libraries, the drivers' choice, the display area geometry and the demo album's
// decorations.
#include "editor/core/PictureLibrary.h"

#include "AlbumFixture.h"
#include "editor/compose/DisplayArea.h"
#include "editor/compose/ResultPictures.h"
#include "editor/core/Decorate.h"
#include "editor/core/LibraryChoice.h"
#include "editor/demo/DemoAlbum.h"
#include "model/AlbumFile.h"
#include "util/IniWrite.h"
#include "util/clsFileAndRegProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

using namespace displayarea;

// The bottom-right handle dragged by (+30, +20) on a 416 x 311 preview, display area 25 %,
// 25 %, 50 %, 50 %: each part moves the edges its name says.
TEST(DisplayAreaDrag, EachPartMovesItsOwnEdges) {
    // 25 % and 50 % of the 416 x 311 preview give x 104, y 77.75, w 208, h 155.5. Edges named by a
    // part move with the drag and the opposite edges stay: TopLeft adds 30 to x and 20 to y and
    // takes the same off w and h.
    const Rect start{104, 77.75, 208, 155.5};
    struct Case {
        int part;
        Rect expected;
    };
    const Case cases[] = {
        {Body, {134, 97.75, 208, 155.5}},        {TopLeft, {134, 97.75, 178, 135.5}},
        {Top, {104, 97.75, 208, 135.5}},         {TopRight, {104, 97.75, 238, 135.5}},
        {Left, {134, 77.75, 178, 155.5}},        {Right, {104, 77.75, 238, 155.5}},
        {BottomLeft, {134, 77.75, 178, 175.5}},  {Bottom, {104, 77.75, 208, 175.5}},
        {BottomRight, {104, 77.75, 238, 175.5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drag(start, c.part, 30, 20), c.expected) << "part " << c.part;
}

TEST(DisplayAreaDrag, BottomRightHandleOnTheSmallPreviewGivesPercentWithOneDecimal) {
    // Fields are percentages of the preview size, so 25, 25, 50, 50 gives the rectangle of the
    // test above before the drag.
    const Rect r = Drag(AreaOfFields({"25", "25", "50", "50"}, QSizeF(416, 311)), BottomRight, 30, 20);
    EXPECT_DOUBLE_EQ(PercentOf(r.w, 416), 57.2); // round(1000 * 238 / 416) / 10
    EXPECT_DOUBLE_EQ(PercentOf(r.h, 311), 56.4); // round(1000 * 175.5 / 311) / 10
    // Nothing keeps the rectangle inside the preview.
    const Rect out = Drag(AreaOfFields({"0", "0", "10", "10"}, QSizeF(416, 311)), Body, -41.6, 0);
    EXPECT_DOUBLE_EQ(PercentOf(out.x, 416), -10);
}

TEST(DisplayAreaDrag, HandlesSitJustOutsideTheRectangle) {
    // Handles are 7 x 7: those on the left and top sit a whole handle outside (100 - 7 = 93, 50 -
    // 7 = 43), those on the right and bottom start at the edge (100 + 200 = 300, 50 + 100 = 150),
    // and the middle ones are centred on their side (100 + 100 - 3.5 = 196.5).
    const auto p = HandlePlaces({100, 50, 200, 100}, QSizeF(7, 7));
    EXPECT_EQ(p[TopLeft], QPointF(93, 43));
    EXPECT_EQ(p[Top], QPointF(196.5, 43));
    EXPECT_EQ(p[TopRight], QPointF(300, 43));
    EXPECT_EQ(p[Left], QPointF(93, 96.5));
    EXPECT_EQ(p[Right], QPointF(300, 96.5));
    EXPECT_EQ(p[BottomLeft], QPointF(93, 150));
    EXPECT_EQ(p[Bottom], QPointF(196.5, 150));
    EXPECT_EQ(p[BottomRight], QPointF(300, 150));
}

TEST(DisplayAreaFields, AFieldCountsItsLeadingNumber) {
    // The leading number is read as a percentage and divided by 100; text with no number gives 0,
    // a leading space is skipped and trailing text ignored.
    const std::pair<const char*, float> cases[] = {{"-5", -0.05f}, {"57.2", 0.572f},    {"abc", 0},
                                                   {"", 0},        {" 12.5cm", 0.125f}, {"100", 1}};
    for (const auto& [text, fraction] : cases)
        EXPECT_FLOAT_EQ(FieldFraction(QString::fromLatin1(text)), fraction) << text;
    // FieldText turns a fraction back into percentage text.
    EXPECT_EQ(FieldText(0.572f), QStringLiteral("57.2"));
}

TEST(DisplayAreaFields, ANewCategoryGetsTheDefaultsAndAZeroFrameBecomesTheWholeScreen) {
    clsCategory category;
    // Returns true when it filled in the defaults and false once the fields hold values.
    ASSERT_TRUE(UseDefaultsWhenEmpty(category));
    // Indexes 0..3 are the display area's x, y, w, h and 4..7 the frame's, so index 6 is the frame
    // width set to 0 below.
    const float expected[8] = {0.02f, 0.02f, 0.96f, 0.96f, 0, 0, 1, 1};
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(Field(category, k), expected[k]) << k;
    EXPECT_FALSE(UseDefaultsWhenEmpty(category));
    SetField(category, 6, 0);
    NormaliseFrameSize(category);
    EXPECT_FLOAT_EQ(category.Frame_WPercent(), 1);
}

// A library of two categories in a temporary folder.
class LibraryTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        ASSERT_TRUE(libs.isValid());
        // The library root is AlbumFrame inside the temporary folder, holding General with two
        // JPEGs, a bitmap and a text file, and an Empty category.
        root = libs.path() + "/AlbumFrame/";
        QDir().mkpath(root + "General");
        QDir().mkpath(root + "Empty");
        writePicture(root + "General/b.bmp", Qt::red);
        writePicture(root + "General/a.jpg", Qt::blue);
        writePicture(root + "General/z.jpg", Qt::green);
        QFile(root + "General/notes.txt").open(QIODevice::WriteOnly);
        // Library calls resolve paths against this root; TearDown sets it back to empty so no
        // later test reaches this temporary folder.
        library::setPictureProgramRoot(libs.path());
    }
    void TearDown() override { library::setPictureProgramRoot({}); }

    static void writePicture(const QString& path, QColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        // QImage picks the format from the suffix, so .jpg and .bmp names give real JPEG and
        // bitmap files.
        ASSERT_TRUE(image.save(path));
    }

    QTemporaryDir libs;
    QString root;
};

TEST_F(LibraryTest, CategoriesShowTheirNamesAndPicturesListJpgThenBmp) {
    // Only General gets a show name; Empty has none and is shown by its folder name.
    ASSERT_TRUE(inifile::writeValue("General", "ShowName", "Everyday", root + "category.ini", nullptr));
    const QList<library::Category> categories = library::Categories(root);
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[0].showName, QStringLiteral("Empty"));
    EXPECT_EQ(categories[1].showName, QStringLiteral("Everyday"));
    EXPECT_EQ(library::FolderOfShownName(categories, "Everyday"), QStringLiteral("General"));
    // JPEGs come first, a.jpg before z.jpg, then the bitmap; notes.txt is not listed.
    EXPECT_EQ(library::Pictures(root + "General"), QStringList({"a.jpg", "z.jpg", "b.bmp"}));
    EXPECT_EQ(library::DefaultCategoryName(root), QStringLiteral("General"));
}

TEST_F(LibraryTest, ADamagedCategoryIniStillListsEveryFolder) {
    QFile ini(root + "category.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Bytes that form no readable ini; both folders are still listed.
    ini.write(QByteArray("\x00\xff[General\r\nShowName\r\n=\x01", 22));
    ini.close();
    const QList<library::Category> categories = library::Categories(root);
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[1].folder, QStringLiteral("General"));
}

TEST_F(LibraryTest, PictureSettingsDefaultToBlackAndTwenty) {
    const QString general = root + "General/";
    // Without a frame.ini entry the mask colour is 0 and the approximation 20.
    EXPECT_EQ(library::SettingsOf(general, "a.jpg").maskColor, 0);
    EXPECT_EQ(library::SettingsOf(general, "a.jpg").approximateColor, 20);
    ASSERT_TRUE(library::SetMaskColor(general, "a.jpg", 16777215, nullptr));
    // The approximation is passed as text and read back as the number 7.
    ASSERT_TRUE(library::SetApproximateColor(general, "a.jpg", "7", nullptr));
    EXPECT_EQ(library::SettingsOf(general, "a.jpg").maskColor, 16777215);
    EXPECT_EQ(library::SettingsOf(general, "a.jpg").approximateColor, 7);
}

TEST_F(LibraryTest, CategoryNamesWithPathCharactersAreRefused) {
    // Each of these holds a character that is special in paths or is a dot name, and each gets a
    // non-empty problem text.
    for (const char* bad : {"a:b", "a/b", "a\\b", "a*", "a?", "<a", "a>", "a|b", "a\"b", "..", "."})
        EXPECT_FALSE(library::CategoryNameProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_TRUE(library::CategoryNameProblem("Summer 2026").isEmpty());
    QString error;
    // A refused name creates no folder.
    EXPECT_FALSE(library::AddCategory(root, "a:b", &error));
    EXPECT_FALSE(QFileInfo::exists(root + "a:b"));
    ASSERT_TRUE(library::AddCategory(root, "Summer", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(root + "Summer").isDir());
    // Adding a category also writes its ShowName into category.ini under a section named after the
    // folder.
    EXPECT_EQ(
        clsFileAndRegProcess().GetInfoFromIniFileDirectly("Summer", "ShowName", "", root + "category.ini"),
        QStringLiteral("Summer"));
}

TEST_F(LibraryTest, OnlyACategoryWithoutPicturesIsDeleted) {
    // Empty now holds a frame.ini but no picture, which still counts as empty.
    ASSERT_TRUE(library::SetMaskColor(root + "Empty", "gone.bmp", 5, nullptr)); // frame.ini only
    EXPECT_EQ(library::DeleteCategory(root, "General", nullptr), library::DeleteOutcome::HoldsPictures);
    EXPECT_TRUE(QFileInfo::exists(root + "General/a.jpg"));
    EXPECT_EQ(library::DeleteCategory(root, "Empty", nullptr), library::DeleteOutcome::Deleted);
    EXPECT_FALSE(QFileInfo::exists(root + "Empty"));
    // A name that leaves the root is refused as Failed.
    EXPECT_EQ(library::DeleteCategory(root, "../x", nullptr), library::DeleteOutcome::Failed);
}

TEST_F(LibraryTest, APictureUnderATakenNameGetsAFreshNameAndTheFirstStays) {
    const QString source = libs.path() + "/elsewhere/a.jpg";
    QDir().mkpath(libs.path() + "/elsewhere");
    writePicture(source, Qt::yellow);
    const QString broken = libs.path() + "/elsewhere/broken.jpg";
    QFile(broken).open(QIODevice::WriteOnly);
    QStringList problems;
    // source is named a.jpg like a picture already in General; broken.jpg is an empty file and is
    // reported in problems, not added.
    const QStringList added = library::AddPictures(root + "General", {source, broken}, &problems);
    ASSERT_EQ(added.size(), 1);
    // The copy gets a new name that keeps the .jpg suffix.
    EXPECT_NE(added[0], QStringLiteral("a.jpg"));
    EXPECT_TRUE(added[0].endsWith(".jpg"));
    EXPECT_GT(QImage(root + "General/a.jpg").pixelColor(5, 5).blue(), 200) << "the first stays blue";
    EXPECT_LT(QImage(root + "General/" + added[0]).pixelColor(5, 5).blue(), 50) << "the copy is yellow";
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("broken.jpg"));

    // A PNG that Add Picture takes is listed too, so it can be chosen and its category emptied.
    const QString png = libs.path() + "/elsewhere/sticker.png";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(png));
    EXPECT_EQ(library::AddPictures(root + "General", {png}, &problems), QStringList{"sticker.png"});
    EXPECT_TRUE(library::Pictures(root + "General").contains("sticker.png"));
}

TEST_F(LibraryTest, ThumbnailsAreCachedAndOnlyTheCacheIsEverDeleted) {
    const QString general = root + "General/";
    // The thumbnail is fitted into 140 x 102 and cached; a second call returns the same path.
    const QString thumbnail = library::ThumbnailOf(general, "a.jpg", QSize(140, 102));
    ASSERT_FALSE(thumbnail.isEmpty());
    EXPECT_LE(QImage(thumbnail).width(), 140);
    EXPECT_EQ(library::ThumbnailOf(general, "a.jpg", QSize(140, 102)), thumbnail) << "made once";
    // A frame.ini naming a file elsewhere is never trusted with it.
    const QString precious = libs.path() + "/precious.jpg";
    writePicture(precious, Qt::white);
    // A ThumbnailFile entry pointing outside the library folder is not returned as the thumbnail.
    ASSERT_TRUE(inifile::writeValue("z.jpg", "ThumbnailFile", precious, general + "frame.ini", nullptr));
    EXPECT_NE(library::ThumbnailOf(general, "z.jpg", QSize(140, 102)), precious);
    // Written again in case ThumbnailOf replaced the entry, so DeletePicture also meets the
    // outside name and must leave that file alone.
    ASSERT_TRUE(inifile::writeValue("z.jpg", "ThumbnailFile", precious, general + "frame.ini", nullptr));
    ASSERT_TRUE(library::DeletePicture(general, "z.jpg", nullptr));
    EXPECT_TRUE(QFileInfo::exists(precious));
    // Deleting a.jpg takes its cached thumbnail with it; General then lists only b.bmp, as z.jpg
    // went just above.
    ASSERT_TRUE(library::DeletePicture(general, "a.jpg", nullptr));
    EXPECT_FALSE(QFileInfo::exists(thumbnail));
    EXPECT_FALSE(QFileInfo::exists(general + "a.jpg"));
    EXPECT_EQ(library::Pictures(general), QStringList({"b.bmp"}));
}

TEST_F(LibraryTest, TheDriversChoiceStoresReleasesOrKeeps) {
    const QString kept = storePicture("kept.bmp", Qt::cyan);
    const QString libraryFile = root + "General/b.bmp";
    // A link in the library to a picture elsewhere is neither listed nor taken.
    writePicture(libs.path() + "/elsewhere.bmp", Qt::white);
    // QFile::link makes a symbolic link on this platform; its target lies outside the library.
    ASSERT_TRUE(QFile::link(libs.path() + "/elsewhere.bmp", root + "General/link.bmp"));
    EXPECT_FALSE(library::Pictures(root + "General").contains("link.bmp"));
    struct Case {
        const char* what;
        QString current, result;
        QString file, replaced;
        bool taken;
    };
    // current is the picture in use now, result the path the chooser returned. A library picture
    // is stored into the album as b.bmp and replaces the current one; an empty result switches the
    // picture off; a missing, outside, non-picture or linked result keeps the current picture, and
    // the three refused kinds set an error.
    const Case cases[] = {
        {"kept", kept, kept, kept, "", true},
        {"switched off", kept, "", "", kept, false},
        {"a library file", kept, libraryFile, "b.bmp", kept, true},
        {"nothing there", kept, root + "General/missing.bmp", kept, "", false},
        {"outside the library", kept, mainAlbum(kept), kept, "", false},
        {"not a picture", kept, root + "General/notes.txt", kept, "", false},
        {"a link out of the library", kept, root + "General/link.bmp", kept, "", false},
        {"cancelled", kept, libraryFile, kept, "", false},
    };
    for (const Case& c : cases) {
        // Only the cancelled case passes ok as false; its result is a valid library file that must
        // still be ignored.
        const bool ok = QString::fromLatin1(c.what) != "cancelled";
        const library::Choice choice = library::TakeChoice(folder(), root, c.current, ok, c.result);
        EXPECT_EQ(choice.file, c.file) << c.what;
        EXPECT_EQ(choice.replaced, c.replaced) << c.what;
        EXPECT_EQ(choice.taken, c.taken) << c.what;
        const bool refused = QString::fromLatin1(c.what) == "outside the library" ||
                             QString::fromLatin1(c.what) == "not a picture" ||
                             QString::fromLatin1(c.what) == "a link out of the library";
        EXPECT_EQ(choice.error.isEmpty(), !refused) << c.what;
    }
    EXPECT_TRUE(QFileInfo::exists(mainAlbum("b.bmp")));
    EXPECT_EQ(usage("b.bmp"), 1);
    // The taken b.bmp is stored with one use, and kept still has its one use: releasing a replaced
    // picture is left to the caller.
    EXPECT_EQ(usage(kept), 1) << "the choice releases nothing itself";
}

TEST_F(LibraryTest, ADecoratedCategoryTakesItsFramesMaskColourFromTheLibrary) {
    // Mask colour 255 is set for b.bmp in General's frame.ini, so ApplyFrame has a library value
    // to copy.
    ASSERT_TRUE(library::SetMaskColor(root + "General", "b.bmp", 255, nullptr));
    clsCategory& category = addCategory("Trips");
    QString error;
    // The name is relative to the library root; one that climbs out of it gives an empty path.
    const QString path = library::LibraryPicturePath(library::Kind::Frame, "General/b.bmp", &error);
    ASSERT_EQ(path, root + "General/b.bmp") << error.toStdString();
    EXPECT_TRUE(library::LibraryPicturePath(library::Kind::Frame, "General/../../x.bmp", &error).isEmpty());
    library::FrameRequest request;
    request.picture = path;
    // The area becomes the display area; the frame itself comes out at width 1.
    request.area = std::array<float, 4>{0.1f, 0.1f, 0.8f, 0.8f};
    ASSERT_TRUE(library::ApplyFrame(album, category, request, &error)) << error.toStdString();
    EXPECT_EQ(category.FramePictureName(), QStringLiteral("b.bmp"));
    EXPECT_EQ(category.FrameMaskColor(), 255);
    // The approximation was never set for b.bmp, so the library default of 20 is taken.
    EXPECT_EQ(category.FrameMaskApproximatecolor(), 20);
    EXPECT_FLOAT_EQ(category.DisplayArea_WPercent(), 0.8f);
    EXPECT_FLOAT_EQ(category.Frame_WPercent(), 1);
    request.picture = QString();
    // An empty picture removes the frame, and b.bmp, with no other use, is deleted from MainAlbum.
    ASSERT_TRUE(library::ApplyFrame(album, category, request, &error));
    EXPECT_FALSE(QFileInfo::exists(mainAlbum("b.bmp"))) << "released when no longer used";
}

TEST(PictureProgramSearch, BesideTheProgramFirstThenTheSharedDataFolder) {
    QTemporaryDir dir;
    const QString bin = dir.filePath("usr/bin/"), share = dir.filePath("usr/share/quoralis/PictureProgram");
    const QString user = dir.filePath("home/.local/share/quoralis/PictureProgram/");
    QDir().mkpath(bin);
    // Nothing exists yet in either place, so an empty string comes back.
    EXPECT_EQ(library::FindPictureProgram(bin, user), QString()) << "none anywhere";
    QDir().mkpath(share + "/AlbumFrame/General");
    // With only the shared folder present, it is returned as its canonical path with a trailing
    // slash.
    EXPECT_EQ(library::FindPictureProgram(bin, user), QFileInfo(share).canonicalFilePath() + "/");
    QDir().mkpath(bin + "PictureProgram");
    EXPECT_EQ(library::FindPictureProgram(bin, user),
              QFileInfo(bin + "PictureProgram").canonicalFilePath() + "/");
}

TEST(PictureProgramSearch, AUserCopyTakesNewShippedPicturesAndKeepsItsOwnChoices) {
    QTemporaryDir dir;
    const QString shipped = dir.filePath("share/PictureProgram/"), copy = dir.filePath("home/PictureProgram/");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write(shipped + "AlbumFrame/General/a.bmp", "a");
    write(shipped + "AlbumFrame/General/frame.ini", "[a.bmp]\r\nMaskColor=5\r\n");
    // The user's copy, with a colour of the user's own picked for a.bmp.
    write(copy + "AlbumFrame/General/a.bmp", "a");
    write(copy + "AlbumFrame/General/frame.ini", "[a.bmp]\r\nMaskColor=7\r\n");
    // The first refresh changes nothing in the copy: the user's MaskColor of 7 stays.
    library::RefreshUserCopy(shipped, copy);
    EXPECT_EQ(read(copy + "AlbumFrame/General/frame.ini"), "[a.bmp]\r\nMaskColor=7\r\n");
    QFile::remove(copy + "AlbumFrame/General/a.bmp"); // the user deletes it

    // An upgrade ships a new frame and a new category.
    write(shipped + "AlbumFrame/General/b.bmp", "b");
    write(shipped + "AlbumFrame/General/frame.ini", "[a.bmp]\r\nMaskColor=5\r\n[b.bmp]\r\nMaskColor=9\r\n");
    write(shipped + "AlbumFrame/Wood/c.bmp", "c");
    // The refresh copies the new b.bmp and the new Wood category, does not bring back a.bmp, and
    // merges frame.ini by entry: b.bmp gains MaskColor 9 from the shipped file while a.bmp keeps
    // the user's 7.
    library::RefreshUserCopy(shipped, copy);
    EXPECT_EQ(read(copy + "AlbumFrame/General/b.bmp"), "b");
    EXPECT_EQ(read(copy + "AlbumFrame/Wood/c.bmp"), "c");
    EXPECT_FALSE(QFileInfo::exists(copy + "AlbumFrame/General/a.bmp")) << "a deleted picture came back";
    const library::PictureSettings a = library::SettingsOf(copy + "AlbumFrame/General", "a.bmp");
    const library::PictureSettings b = library::SettingsOf(copy + "AlbumFrame/General", "b.bmp");
    EXPECT_EQ(a.maskColor, 7);
    EXPECT_EQ(b.maskColor, 9);
}

TEST(PictureProgramSearch, ALibraryTheUserCannotWriteIsCopiedOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "every folder is writable to root";
    QTemporaryDir dir;
    const QString bin = dir.filePath("usr/bin/"), share = dir.filePath("usr/share/quoralis/PictureProgram");
    const QString user = dir.filePath("home/PictureProgram/");
    QDir().mkpath(bin);
    QDir().mkpath(share + "/AlbumFrame/General");
    QFile file(share + "/AlbumFrame/General/frame.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[a.bmp]\r\nMaskColor=5\r\n");
    file.close();
    for (const QString& folder : {share + "/AlbumFrame/General", share + "/AlbumFrame", share})
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // An unwritable shared library leads to the user folder being returned, with the library's
    // frame.ini copied into it.
    EXPECT_EQ(library::FindPictureProgram(bin, user), user);
    EXPECT_TRUE(QFileInfo::exists(user + "AlbumFrame/General/frame.ini"));
    // Write permission is given back so QTemporaryDir can delete the folders when dir goes out of
    // scope.
    for (const QString& folder : {share, share + "/AlbumFrame", share + "/AlbumFrame/General"})
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The demo album is built from the shipped libraries, and its result pictures show them.
TEST(DemoAlbumDecorations, ResultPicturesShowTheLibraryFrameBackgroundAndMask) {
    QTemporaryDir dir;
    // BuildDemoAlbum returns the path of the album file it writes, which is then opened like any
    // album.
    const QString path = demo::BuildDemoAlbum(dir.filePath("demo"));
    clsAlbum album;
    albumfile::openAlbumFile(album, path);
    EXPECT_EQ(album.BackPicturePhotoName(), QStringLiteral("Parchment.jpg"));
    // Result pictures are made for every photo before any is read; category 1 is the one framed
    // with Wood.bmp.
    MakeAllResultPictureInAlbum(&album);
    clsCategory& landscapes = *album.colCategory()->Item(1);
    EXPECT_EQ(landscapes.FramePictureName(), QStringLiteral("Wood.bmp"));
    landscapes.LoadPhoto();
    const QImage result(album.SavePath() + "ResultPicture/" +
                        landscapes.colPhoto()->Item(1)->ResultPictureFileName());
    ASSERT_EQ(result.size(), QSize(1024, 768));
    // Outside the frame (6 % in): parchment over the dark blue back colour, light and warm.
    const QColor paper = result.pixelColor(20, 384);
    // The checks are colour ranges rather than exact values, as the result comes from scaled and
    // blended pictures.
    EXPECT_GT(paper.red(), 170);
    EXPECT_GT(paper.red(), paper.blue() + 20);
    // On the wood (the frame starts at 61 px, its border is about 63 px wide): brown.
    const QColor wood = result.pixelColor(90, 384);
    EXPECT_GT(wood.red(), wood.green() + 20);
    EXPECT_GT(wood.green(), wood.blue());
    EXPECT_LT(wood.red(), 210);
    // The front cover fades out through the vignette: its corner is the background.
    const QImage cover(album.SavePath() + "ResultPicture/" + album.FrontCover()->ResultPictureFileName());
    // A corner within 30 of the paper in red and blue means the cover has faded out to the
    // background there.
    const QColor corner = cover.pixelColor(3, 3);
    EXPECT_LT(std::abs(corner.red() - paper.red()), 30);
    EXPECT_LT(std::abs(corner.blue() - paper.blue()), 30);
}

} // namespace
