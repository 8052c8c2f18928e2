/*
 * Tests the album model's text form and its editing rules. Albums are filled through setters,
 * written with ObjectString and read back with setObjectString. The tests check the exact tag
 * text, category order, field lists and error numbers. Helpers build category text with numbered
 * photos, fill every album property with a distinct value, and read category and field names;
 * errors are caught with errorOf and compared by number, source and description. Each test builds
 * its own albums, so nothing is shared between tests.
 */
#include "model/clsAlbum.h"
#include "model/clsPhoto.h"
#include "model/colCategory.h"
#include "model/colMusic.h"
#include "model/colPhoto.h"
#include "model/tests/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Builds one category element whose temporary file holds photos numbered 0 to photos-1. For
// example, categoryText("A", 2) gives two CPH entries with PID 0 and 1, and photos 0 leaves
// CATEGORYTMPFILE empty.
QString categoryText(const QString& name, int photos) {
    QString photoTexts;
    for (int i = 0; i < photos; ++i)
        photoTexts += QStringLiteral("<CPH><PHOTOMAIN><PID>%1</PID></PHOTOMAIN></CPH>").arg(i);
    return QStringLiteral(
               "<ACT><CATEGORYMAIN><CFN>%1</CFN></CATEGORYMAIN><CATEGORYTMPFILE>%2</CATEGORYTMPFILE></ACT>")
        .arg(name, photoTexts);
}

// Gives every album property a value that differs from a new album's, so a round trip that drops
// or swaps one changes the compared text. HadModifyBackground is set false because a new album
// writes True.
void fillAlbum(clsAlbum& a) {
    a.setAlbumName(QStringLiteral("Rome"));
    a.setAuthor(QStringLiteral("Ann"));
    a.setDescription(QStringLiteral("Trip"));
    a.setRemark(QStringLiteral("r"));
    a.setCreateDate(AlbumDate(QDate(2003, 7, 15), QTime(9, 30), Qt::UTC));
    a.setLastModifiedDate(AlbumDate(QDate(2004, 1, 2), QTime(0, 0), Qt::UTC));
    a.setDesignScreenWidth(1024);
    a.setDesignScreenHeight(768);
    a.setBackColor(16777215);
    a.setBackPicturePhotoName(QStringLiteral("bg.jpg"));
    a.setBackPictureDrawStyle(QStringLiteral("STRETCH"));
    a.setBackpictureAlpha(0.5f);
    a.setAboutEmail(QStringLiteral("a@b.c"));
    a.setAboutHTTP(QStringLiteral("http://x"));
    a.setAboutInfo(QStringLiteral("(c)"));
    a.setHadModifyBackground(false);
}

QStringList categoryNames(const clsAlbum& a) {
    return a.getAllCategoryNameByIndex();
}

// getAllFieldName fills a list passed in rather than returning one. On an album without fields it
// yields a single empty string, as FieldAndCategoryNameListsWhenEmpty shows.
QStringList fieldNames(const clsAlbum& a) {
    QStringList names;
    a.getAllFieldName(names);
    return names;
}

} // namespace

// Pins the exact text of a fresh album: empty front and back cover photos, midnight dates written
// as 12:00:00 AM, zero numbers and True for AHMB, all in this tag order.
TEST(Album, NewAlbumText) {
    clsAlbum a;
    const QString emptyPhoto = QStringLiteral(
        "<PHOTOMAIN><PID>0</PID><PTPF></PTPF><PTRF></PTRF></PHOTOMAIN><PHOTOTMPFILE></PHOTOTMPFILE>");
    EXPECT_EQ(a.ObjectString(),
              "<AMAIN><AFP>" + emptyPhoto + "</AFP><ABP>" + emptyPhoto +
                  "</ABP><ACD>12:00:00 AM</ACD><ARM></ARM><AN></AN><AA></AA><ADSW>0</ADSW><ADSH>0</ADSH>"
                  "<ALM>12:00:00 AM</ALM><ADE></ADE><ABC>0</ABC><ABPPN></ABPPN><ABDS></ABDS><ABPA>0</ABPA>"
                  "<ABEM></ABEM><ABHT></ABHT><ABIF></ABIF><AHMB>True</AHMB></AMAIN>");
}

// Writing one album and reading its text into another must reproduce the same text and the same
// typed values. The design width comes back as the float 1024.
TEST(Album, PropertiesRoundTripIntoANewAlbum) {
    clsAlbum a;
    fillAlbum(a);
    clsAlbum b;
    b.setObjectString(a.ObjectString());
    EXPECT_EQ(b.ObjectString(), a.ObjectString());
    EXPECT_EQ(b.CreateDate(), a.CreateDate());
    EXPECT_EQ(b.DesignScreenWidth(), 1024.0f);
    EXPECT_FALSE(b.HadModifyBackground());
    EXPECT_EQ(b.BackPictureDrawStyle(), QStringLiteral("STRETCH"));
}

// Reading replaces rather than merges: the category, field and music present before are all
// dropped when the new text has none.
TEST(Album, ReadingReplacesCategoriesFieldsAndMusic) {
    clsAlbum a;
    QString name = QStringLiteral("Old");
    a.CreateNewCategoryAndReturnKey(name);
    a.AddNewField(QStringLiteral("Title"), true);
    a.colMusic()->Add(QStringLiteral("<MT>MP3</MT><MFP>a.mp3</MFP>"));
    clsAlbum empty;
    a.setObjectString(empty.ObjectString());
    EXPECT_EQ(a.CountCategory(), 0);
    EXPECT_EQ(a.colFields().Count(), 0);
    EXPECT_EQ(a.colMusic()->Count(), 0);
}

// Reading is forgiving. An unparsable number (oops) or date (31/31/2000) keeps the earlier value,
// while a string tag absent from the text, such as AN, becomes empty. The draw style FIT is taken
// although setBackPictureDrawStyle refuses it, and HadModifyBackground stays false.
TEST(Album, ForgivingReadKeepsNumbersButEmptiesStrings) {
    clsAlbum a;
    fillAlbum(a);
    a.setObjectString(
        QStringLiteral("<AMAIN><ADSH>oops</ADSH><ABDS>FIT</ABDS><ACD>31/31/2000</ACD></AMAIN>"));
    EXPECT_EQ(a.DesignScreenWidth(), 1024.0f);
    EXPECT_EQ(a.DesignScreenHeight(), 768.0f);
    EXPECT_EQ(a.CreateDate(), AlbumDate(QDate(2003, 7, 15), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(a.AlbumName(), QString());
    EXPECT_EQ(a.BackPictureDrawStyle(), QStringLiteral("FIT")); // reading does not check
    EXPECT_FALSE(a.HadModifyBackground());

    // No album element at all: categories are still found in the whole text.
    a.setObjectString(categoryText("Loose", 2));
    EXPECT_EQ(categoryNames(a), QStringList{"Loose"});
    // The two CPH entries in the loose category text give a photo count of 2.
    EXPECT_EQ(a.CountPhoto(), 2);
}

TEST(Album, GetObjectStringSeesEveryAssignedText) {
    clsAlbum a;
    QString seen;
    // GetObjectString is called with each text handed to setObjectString, even text without any
    // album element.
    a.GetObjectString = [&](const QString& text) { seen = text; };
    a.setObjectString(QStringLiteral("anything"));
    EXPECT_EQ(seen, QStringLiteral("anything"));
}

// A category whose name is cleared is written as an empty ACT element. Reading that element back
// creates no category, so only A remains.
TEST(Album, CategoryWithoutNameIsGoneAfterSaving) {
    clsAlbum a;
    QString n1 = QStringLiteral("A"), n2 = QStringLiteral("B");
    a.CreateNewCategoryAndReturnKey(n1);
    const QString key = a.CreateNewCategoryAndReturnKey(n2);
    a.colCategory()->Item(key)->setCategoryName(QString());
    EXPECT_TRUE(a.ObjectString().contains("<ACT></ACT>"));
    clsAlbum b;
    b.setObjectString(a.ObjectString());
    EXPECT_EQ(categoryNames(b), QStringList{"A"});
}

// Field names compare without case, so the second AFL, named TITLE, is dropped. The first keeps
// its spelling, its True visibility and its width 100, and lookups such as title find it. The AN
// inside AFL does not overwrite the album's own AN.
TEST(Album, FirstOfTwoFieldsWithTheSameNameWins) {
    clsAlbum a;
    a.setObjectString(
        QStringLiteral("<AMAIN><AN>Album</AN>"
                       "<AFL><AN>Title</AN><AV>True</AV><AW>100</AW><AT>1</AT></AFL>"
                       "<AFL><AN>TITLE</AN><AV>False</AV><AW>200</AW><AT>2</AT></AFL></AMAIN>"));
    EXPECT_EQ(a.AlbumName(), QStringLiteral("Album"));
    EXPECT_EQ(fieldNames(a), QStringList{"Title"});
    EXPECT_TRUE(a.getFieldVisible(QStringLiteral("title")));
    EXPECT_EQ(a.getFieldWidth(QStringLiteral("Title")), 100.0f);
}

// A name that is blank after trimming gives an empty key and no category. Otherwise the name is
// trimmed in place through the reference argument, and the new category gets a key starting with
// key and a display area inset 10% on each side and 80% wide and high.
TEST(Album, CreateNewCategoryTrimsAndSetsTheDisplayArea) {
    clsAlbum a;
    QString blank = QStringLiteral("   ");
    EXPECT_EQ(a.CreateNewCategoryAndReturnKey(blank), QString());
    EXPECT_EQ(a.CountCategory(), 0);

    QString name = QStringLiteral("  Beach ");
    const QString key = a.CreateNewCategoryAndReturnKey(name);
    EXPECT_EQ(name, QStringLiteral("Beach"));
    EXPECT_TRUE(key.startsWith("key"));
    auto c = a.colCategory()->Item(key);
    EXPECT_EQ(c->CategoryName(), QStringLiteral("Beach"));
    EXPECT_EQ(c->DisplayArea_XPercent(), 0.1f);
    EXPECT_EQ(c->DisplayArea_YPercent(), 0.1f);
    EXPECT_EQ(c->DisplayArea_WPercent(), 0.8f);
    EXPECT_EQ(c->DisplayArea_HPercent(), 0.8f);

    // Keys made within the same second never clash.
    for (int i = 0; i < 300; ++i) {
        QString n = QStringLiteral("c%1").arg(i);
        EXPECT_FALSE(a.CreateNewCategoryAndReturnKey(n).isEmpty());
    }
    // The Beach category plus the 300 made in the loop gives 301.
    EXPECT_EQ(a.CountCategory(), 301);
}

// Each case moves the category at 1-based position from to position to, starting from A, B, C. For
// example, 3->1 gives C, A, B and 1->3 gives B, C, A. A target past the count (9), equal to the
// source, or 0 leaves the order unchanged.
TEST(Album, ChangeCategorySequance) {
    const struct {
        qint16 from, to;
        QStringList order;
    } cases[] = {
        {3, 1, {"C", "A", "B"}}, {1, 3, {"B", "C", "A"}}, {1, 2, {"B", "A", "C"}},
        {2, 9, {"A", "B", "C"}}, {2, 2, {"A", "B", "C"}}, {2, 0, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        clsAlbum a;
        for (QString n : {"A", "B", "C"})
            a.CreateNewCategoryAndReturnKey(n);
        a.ChangeCategorySequance(c.from, c.to);
        EXPECT_EQ(categoryNames(a), c.order) << c.from << "->" << c.to;
    }
    clsAlbum a;
    QString n = QStringLiteral("A");
    const QString key = a.CreateNewCategoryAndReturnKey(n);
    // A source position past the last category raises error 9.
    EXPECT_EQ(errorOf([&] { a.ChangeCategorySequance(5, 1); }).number(), 9);
    QString m = QStringLiteral("B");
    a.CreateNewCategoryAndReturnKey(m);
    a.ChangeCategorySequance(1, 2);
    EXPECT_FALSE(a.colCategory()->hasKey(key)); // moved categories lose their key
}

// Field changes reach photos whether their category is loaded or not. Category 2 (B) is loaded
// before AddNewField while category 1 (A) stays as text, yet A's photo later carries Where with an
// empty value. The front cover gets no description item.
TEST(Album, FieldsReachEveryPhotoLoadedOrNot) {
    clsAlbum a;
    a.setObjectString(QStringLiteral("<AMAIN></AMAIN>") + categoryText("A", 2) + categoryText("B", 1));
    a.colCategory()->Item(2)->LoadPhoto();
    a.AddNewField(QStringLiteral("Place"), true);
    EXPECT_FALSE(a.colCategory()->Item(1)->isPhotoLoaded());
    EXPECT_TRUE(a.colCategory()->Item(2)->isPhotoLoaded());
    EXPECT_EQ(a.colCategory()->Item(2)->colPhoto()->Item(1)->getDescValue(QStringLiteral("place")),
              QString());
    EXPECT_TRUE(a.FrontCover()->DescriptionItems().isEmpty());

    a.ModifyFieldName(QStringLiteral("Place"), QStringLiteral("Where"));
    a.colCategory()->Item(1)->LoadPhoto();
    auto photo = a.colCategory()->Item(1)->colPhoto()->Item(2);
    EXPECT_EQ(photo->DescriptionItems(), QStringList{"<PN>Where</PN><PV></PV>"});
    // Writes category A's photos back to text and releases them before the field is deleted.
    a.colCategory()->Item(1)->SaveAndReleasePhoto();

    // The name is matched without case. No PD tag is left in the written album afterwards, and
    // deleting the same name again raises 5.
    a.delFieldName(QStringLiteral("WHERE"));
    EXPECT_FALSE(a.ObjectString().contains("<PD>"));
    EXPECT_EQ(errorOf([&] { a.delFieldName(QStringLiteral("Where")); }).number(), 5);
}

// ModifyFieldValue finds F3 by f3 without case and takes over the spelling f3, changing
// visibility, width and type in place. ModifyFieldName likewise keeps position 4. The stored text
// shows width 2000 and type 1 for a field added with only a name and visibility.
TEST(Album, FieldChangesKeepThePosition) {
    clsAlbum a;
    for (const char* n : {"F1", "F2", "F3", "F4", "F5"})
        a.AddNewField(QString::fromLatin1(n), true);
    a.ModifyFieldValue(QStringLiteral("f3"), false, 1500, enumFieldType::fldDate);
    EXPECT_EQ(fieldNames(a), (QStringList{"F1", "F2", "f3", "F4", "F5"}));
    EXPECT_FALSE(a.getFieldVisible(QStringLiteral("F3")));
    EXPECT_EQ(a.getFieldWidth(QStringLiteral("F3")), 1500.0f);
    EXPECT_EQ(a.getFieldType(QStringLiteral("F3")), enumFieldType::fldDate);
    a.ModifyFieldName(QStringLiteral("F4"), QStringLiteral("Four"));
    EXPECT_EQ(fieldNames(a), (QStringList{"F1", "F2", "f3", "Four", "F5"}));
    EXPECT_EQ(a.colFields().Item(4), QStringLiteral("<AN>Four</AN><AV>True</AV><AW>2000</AW><AT>1</AT>"));
}

// Each refused call raises 715 from clsAlbum with a description that echoes the call and its
// arguments, writing the type as its number (4 for fldSingle). The field list stays Title, Place.
// Renaming Title to title is refused too, because names compare without case.
TEST(Album, FieldRefusals) {
    clsAlbum a;
    a.AddNewField(QStringLiteral("Title"), true);
    a.AddNewField(QStringLiteral("Place"), false, 100, enumFieldType::fldLong);
    const struct {
        std::function<void()> call;
        const char* description;
    } cases[] = {
        {[&] { a.AddNewField("TITLE", false, 10, enumFieldType::fldSingle); },
         "AddNewField(TITLE,False,4):TITLE is exist!"},
        {[&] { a.ModifyFieldValue("X", true, 300); }, "ModifyFieldVisible(X,True,300):Key is not exist!"},
        {[&] { a.ModifyFieldName("X", "Y"); }, "ModifyFieldName(X,Y):X is not exist!"},
        {[&] { a.ModifyFieldName("Title", "PLACE"); }, "ModifyFieldName(Title,PLACE):PLACE is exist!"},
        {[&] { a.ModifyFieldName("Title", "title"); }, "ModifyFieldName(Title,title):title is exist!"},
        {[&] { a.getFieldVisible("X"); }, "getFieldVisible(X):Key is not exist!"},
        {[&] { a.getFieldWidth("X"); }, "getFieldWidth(X):Key is not exist!"},
        {[&] { a.getFieldType("X"); }, "getFieldType(X):Key is not exist!"},
    };
    for (const auto& c : cases) {
        const QuoralisError e = errorOf(c.call);
        EXPECT_EQ(e.number(), 715);
        EXPECT_EQ(e.source(), QStringLiteral("clsAlbum"));
        EXPECT_EQ(e.description(), QString::fromLatin1(c.description));
    }
    EXPECT_EQ(fieldNames(a), (QStringList{"Title", "Place"}));
}

// An album without fields reports one empty field name, while an album without categories gives an
// empty category list.
TEST(Album, FieldAndCategoryNameListsWhenEmpty) {
    clsAlbum a;
    EXPECT_EQ(fieldNames(a), QStringList{QString()});
    EXPECT_TRUE(a.getAllCategoryNameByIndex().isEmpty());
}

// setSavePath trims the path and adds a trailing slash only when one is missing; an empty path
// stays empty. setBackPictureDrawStyle accepts tile but refuses FIT with 715, an empty source and
// the value in the description, and it keeps the previous style.
TEST(Album, SavePathAndDrawStyleSetters) {
    clsAlbum a;
    a.setSavePath(QStringLiteral("  /trips/rome "));
    EXPECT_EQ(a.SavePath(), QStringLiteral("/trips/rome/"));
    a.setSavePath(QStringLiteral("/trips/rome/"));
    EXPECT_EQ(a.SavePath(), QStringLiteral("/trips/rome/"));
    a.setSavePath(QString());
    EXPECT_EQ(a.SavePath(), QString());

    a.setBackPictureDrawStyle(QStringLiteral("tile"));
    EXPECT_EQ(a.BackPictureDrawStyle(), QStringLiteral("tile"));
    const QuoralisError e = errorOf([&] { a.setBackPictureDrawStyle(QStringLiteral("FIT")); });
    EXPECT_EQ(e.number(), 715);
    EXPECT_EQ(e.source(), QString());
    EXPECT_EQ(e.description(), QStringLiteral("Let BackpictureDrawStyle(FIT)"));
    EXPECT_EQ(a.BackPictureDrawStyle(), QStringLiteral("tile"));
}

// 40000 photos over two categories exceed the 16-bit range and are still counted from the text
// alone, since category 1 stays unloaded.
TEST(Album, CountPhotoGoesBeyondSixteenBits) {
    clsAlbum a;
    a.setObjectString(categoryText("A", 20000) + categoryText("B", 20000));
    EXPECT_EQ(a.CountPhoto(), 40000);
    EXPECT_FALSE(a.colCategory()->Item(1)->isPhotoLoaded());
}

// 32800 categories go past 32767. Moving the last one to position 1 puts c32799 first.
TEST(Album, CountCategoryGoesBeyondSixteenBits) {
    QString text;
    for (int i = 0; i < 32800; ++i)
        text += QStringLiteral("<ACT><CATEGORYMAIN><CFN>c%1</CFN></CATEGORYMAIN></ACT>").arg(i);
    clsAlbum a;
    a.setObjectString(text);
    EXPECT_EQ(a.CountCategory(), 32800);
    a.ChangeCategorySequance(32800, 1);
    EXPECT_EQ(a.colCategory()->Item(1)->CategoryName(), QStringLiteral("c32799"));
}

// The empty AM element adds no music, so two items remain in their order. Types are written back
// as MIDI for mid and WAV for ogg.
TEST(Album, MusicItemsKeepTheirOrder) {
    clsAlbum a;
    a.setObjectString(QStringLiteral("<AMAIN><AM><MT>mid</MT><MFP>a.mid</MFP></AM><AM></AM>"
                                     "<AM><MT>ogg</MT><MFP>b.ogg</MFP></AM></AMAIN>"));
    ASSERT_EQ(a.colMusic()->Count(), 2);
    EXPECT_EQ(a.colMusic()->Item(1)->MusicFileName(), QStringLiteral("a.mid"));
    EXPECT_TRUE(a.ObjectString().contains(
        "<AM><MT>MIDI</MT><MFP>a.mid</MFP></AM><AM><MT>WAV</MT><MFP>b.ogg</MFP></AM>"));
}
