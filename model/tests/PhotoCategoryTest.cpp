/*
 * Tests pin how a category and its photos keep their data as element text. A category holds its
 * photos' text until LoadPhoto builds photo objects, and SaveAndReleasePhoto writes them back and
 * drops them. A photo likewise holds its layer text until LoadLayer builds layers. The helpers
 * build that text, with photos nested in CPH elements inside a category's CATEGORYTMPFILE, and the
 * checks compare ObjectString output, textstore byte counts and thrown errors. Other tests cover
 * description items looked up by name without case, picture names drawn to avoid names in use, and
 * layer saves that cannot spill to disk.
 */
#include "model/TextStore.h"
#include "model/UniqueNames.h"
#include "model/clsCategory.h"
#include "model/colClsLayer.h"
#include "model/colPhoto.h"
#include "model/tests/ErrorOf.h"
#include "util/ElementText.h"
#include "util/tests/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Layer element of type Normal with the given name; photo texts take a run of these as their layer
// part.
QString layer(const QString& name) {
    return QStringLiteral("<LIP><LT>Normal</LT><LN>%1</LN></LIP>").arg(name);
}

// Arguments go in as id, descriptions, layers. The id fills PID and both picture names, so
// photo(3) names t3.JPG and r3.JPG. Descriptions sit inside PHOTOMAIN and layers inside
// PHOTOTMPFILE.
QString photo(int id, const QString& layers = {}, const QString& descs = {}) {
    return QStringLiteral("<PHOTOMAIN><PID>%1</PID><PTPF>t%1.JPG</PTPF><PTRF>r%1.JPG</PTRF>%2</PHOTOMAIN>"
                          "<PHOTOTMPFILE>%3</PHOTOTMPFILE>")
        .arg(QString::number(id), descs, layers);
}

// Fixed category text: photo(0)'s text fills CFC and CBC, the name goes in CFN and the photo run
// in CATEGORYTMPFILE. Later tests read back its 0.1 display-area start, its 16777215 mask colour
// and its False flag.
QString category(const QString& name, const QString& photos) {
    return QStringLiteral(
               "<CATEGORYMAIN><CFC>%1</CFC><CBC>%1</CBC><CDAXP>0.1</CDAXP><CDAYP>0.1</CDAYP>"
               "<CDAWP>0.8</CDAWP><CDAHP>0.8</CDAHP><CFXP>0</CFXP><CFYP>0</CFYP><CFWP>1</CFWP><CFHP>1</CFHP>"
               "<CFRN>frame.bmp</CFRN><CFMC>16777215</CFMC><CFMAC>0</CFMAC><CFN>%2</CFN><CDE>d</CDE>"
               "<CHMD>False</CHMD></CATEGORYMAIN><CATEGORYTMPFILE>%3</CATEGORYTMPFILE>")
        .arg(photo(0), name, photos);
}

// Wraps one photo text as a category entry.
QString cph(const QString& photoText) {
    return QStringLiteral("<CPH>") + photoText + QStringLiteral("</CPH>");
}

// Layer names in collection order; the photo's layers must be loaded first.
QStringList layerNames(const clsPhoto& p) {
    QStringList out;
    for (const auto& l : *p.colLayer())
        out << l->layerName();
    return out;
}

} // namespace

// An unloaded category must give back its text exactly, and loading must not change what
// ObjectString writes.
TEST(Category, UnloadedCategoryIsWrittenBackUnchanged) {
    const QString text = category("Rome", cph(photo(1, layer("A"))) + cph(photo(2)));
    clsCategory c;
    c.setObjectString(text);
    EXPECT_FALSE(c.isPhotoLoaded());
    EXPECT_EQ(c.ObjectString(), text);
    c.LoadPhoto();
    EXPECT_EQ(c.ObjectString(), text);
}

TEST(Category, PhotoChangesReachTheTextAfterRelease) {
    clsCategory c;
    c.setObjectString(category("Rome", cph(photo(1, {}, "<PD><PN>Title</PN><PV>old</PV></PD>"))));
    c.LoadPhoto();
    auto first = c.colPhoto()->Item(1);
    c.LoadPhoto();
    EXPECT_EQ(c.colPhoto()->Item(1), first); // built once
    first->ModifyDescValue(QStringLiteral("Title"), QStringLiteral("new"));
    // The change is checked only after release, when the photos are written back into the text and
    // dropped.
    c.SaveAndReleasePhoto();
    EXPECT_FALSE(c.isPhotoLoaded());
    EXPECT_TRUE(c.ObjectString().contains("<PD><PN>Title</PN><PV>new</PV></PD>"));
}

// Loading reads the kept text photo by photo; the photos must be those the marker search
// lists in the whole text (empty ones skipped).
TEST(Category, LoadedPhotosAreThoseTheMarkerSearchFinds) {
    const QString cases[] = {
        cph(photo(1, layer("A"))) + cph(photo(2)),
        QStringLiteral("<CPH></CPH>") + cph(photo(3)) + QStringLiteral("<CPH></CPH>"),
        cph(photo(4)) + QStringLiteral("<CPH>unterminated") + cph(photo(5)),
        QStringLiteral("<CPH><CPH>") + photo(6) + QStringLiteral("</CPH></CPH>") + cph(photo(7)),
        QStringLiteral("junk</CPH>") + cph(QChar(0xFEFF) + photo(8, layer(QStringLiteral("\u00e9t\u00e9")))),
        QString(),
    };
    // Each case is compared against allValues over the raw photo run, with empty entries skipped.
    // Each value is round-tripped through clsPhoto so both sides are in its written form. The
    // cases cover empty, unterminated and nested markers, a stray closing tag, a leading
    // byte-order mark with an accented layer name, and no photos at all.
    for (const QString& photos : cases) {
        clsCategory loaded;
        loaded.setObjectString(category("C", photos));
        loaded.LoadPhoto();
        QStringList expected;
        for (const QString& text : elementtext::allValues(photos, QStringLiteral("CPH"))) {
            if (text.isEmpty()) continue;
            clsPhoto p;
            p.setObjectString(text);
            expected << p.ObjectString();
        }
        QStringList actual;
        for (const auto& p : *loaded.colPhoto())
            actual << p->ObjectString();
        EXPECT_EQ(actual, expected) << photos.toStdString();
    }
}

// A large category is held once: while its photos are loaded its released text is empty, and
// saving writes the text again; a look at its photos leaves an unloaded category as it was.
TEST(Category, LoadedPhotosAreTheOnlyCopyOfTheirText) {
    const QString photos = cph(photo(1)) + cph(photo(2));
    const QString text = category("Rome", photos);
    clsCategory c;
    c.setObjectString(text);
    // readPhotos gives the two photos without switching the category to loaded.
    const auto looked = c.readPhotos();
    EXPECT_EQ(looked->Count(), 2);
    EXPECT_FALSE(c.isPhotoLoaded());
    const std::int64_t before = textstore::bytesInMemory();
    c.LoadPhoto();
    // Loading hands the photo run over to the photo objects, so the store shrinks by exactly its
    // UTF-8 size; saving restores it.
    EXPECT_EQ(textstore::bytesInMemory(), before - photos.toUtf8().size());
    EXPECT_EQ(c.ObjectString(), text);
    c.SaveAndReleasePhoto();
    EXPECT_EQ(textstore::bytesInMemory(), before);
    EXPECT_EQ(c.ObjectString(), text);
}

TEST(Category, CountPhotoWithoutBuildingPhotos) {
    const struct {
        QString photos;
        int count;
    } cases[] = {
        {cph(photo(1)) + cph(photo(2)) + cph(photo(3)), 3},
        {QString(), 0},
        {QStringLiteral("<CPH></CPH>") + cph(photo(1)), 0},
        {cph(photo(1)) + QStringLiteral("<CPH>unterminated"), 1},
    };
    // CountPhoto reads only the text. An empty first entry makes the count zero even though a
    // photo follows it. An unterminated entry after a photo leaves a count of one.
    for (const auto& c : cases) {
        clsCategory cat;
        cat.setObjectString(category("C", c.photos));
        EXPECT_EQ(cat.CountPhoto(), c.count) << c.photos.toStdString();
        EXPECT_FALSE(cat.isPhotoLoaded());
    }
}

TEST(Category, WithoutNameItHasNoText) {
    clsCategory c;
    // A description alone is not enough: with no category name the text stays empty.
    c.setDescription(QStringLiteral("kept?"));
    EXPECT_EQ(c.ObjectString(), QString());
}

TEST(Category, DisplayAreaSizeNeverReadsBelowTheMinimum) {
    clsCategory c;
    c.setCategoryName(QStringLiteral("C"));
    // The text keeps the 0 as set, but a read clamps it to 0.0005 and writes that back into the
    // text; negative values clamp the same way.
    c.setDisplayArea_WPercent(0);
    EXPECT_TRUE(c.ObjectString().contains("<CDAWP>0</CDAWP>"));
    EXPECT_EQ(c.DisplayArea_WPercent(), 0.0005f);
    EXPECT_TRUE(c.ObjectString().contains("<CDAWP>0.0005</CDAWP>"));
    c.setDisplayArea_HPercent(-2);
    EXPECT_EQ(c.DisplayArea_HPercent(), 0.0005f);
}

TEST(Category, ForgivingReadKeepsNumbersAndEmptiesStrings) {
    clsCategory c;
    c.setObjectString(category("Rome", {}));
    // The second text replaces the first. An unreadable or empty number keeps the value read
    // before (0.1, 16777215). Missing strings become empty, and the missing photo run counts zero.
    c.setObjectString(QStringLiteral("<CATEGORYMAIN><CDAXP>wide</CDAXP><CFMC></CFMC></CATEGORYMAIN>"));
    EXPECT_EQ(c.DisplayArea_XPercent(), 0.1f);
    EXPECT_EQ(c.FrameMaskColor(), 16777215);
    EXPECT_FALSE(c.HadModifyDisplayAreaOrFrame());
    EXPECT_EQ(c.CategoryName(), QString());
    EXPECT_EQ(c.FramePictureName(), QString());
    EXPECT_EQ(c.CountPhoto(), 0);
}

TEST(Category, EveryCategoryAndPhotoOwnsAStoreEntryUntilItEnds) {
    QSet<QString> names;
    const std::int64_t before = textstore::bytesInMemory();
    // A temporary folder of this test's own: nothing may land in it.
    QTemporaryDir temp;
    // TMPDIR is pointed at a folder of this test's own and restored afterwards, unset again if it
    // had no value before.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    {
        std::vector<std::unique_ptr<clsPhoto>> photos;
        for (int i = 0; i < 500; ++i) {
            photos.push_back(std::make_unique<clsPhoto>());
            photos.back()->setObjectString(photo(i, layer("A")));
            // Each of the 500 photos and the one category must get its own temporary path, 501 in
            // all.
            names.insert(photos.back()->TempFilePath());
        }
        clsCategory c;
        names.insert(c.TempFilePath());
        EXPECT_TRUE(c.TempFilePath().endsWith(".CAT"));
        EXPECT_TRUE(photos.front()->TempFilePath().endsWith(".CPH"));
        EXPECT_EQ(names.size(), 501);
        // Each photo holds at least its layer text in the store while it is alive.
        EXPECT_GE(textstore::bytesInMemory(), before + 500 * layer("A").size());
        // Nothing lands in the shared temporary folder under a name others could plant.
        EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
    // Once every object is destroyed, the store is back to its starting size.
    EXPECT_EQ(textstore::bytesInMemory(), before);
}

TEST(Photo, PictureNamesAreAssignedOnFirstReadOnly) {
    clsPhoto p;
    // A new photo starts with both picture names empty. The result name is made on first read,
    // kept on later reads and written into the text, and the thumbnail gets a different name.
    EXPECT_TRUE(p.ObjectString().contains("<PTPF></PTPF><PTRF></PTRF>"));
    const QString result = p.ResultPictureFileName();
    EXPECT_TRUE(result.endsWith(".JPG"));
    EXPECT_EQ(p.ResultPictureFileName(), result);
    EXPECT_NE(p.ThumbnailPictureFileName(), result);
    EXPECT_TRUE(p.ObjectString().contains("<PTRF>" + result + "</PTRF>"));
}

TEST(Photo, NewPictureNamesAvoidNamesInUse) {
    // Candidates repeat on purpose: the first three are taken by a live photo, an earlier
    // new name and a file in a live album's result folder.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("ResultPicture");
    // C.JPG in the album's ResultPicture folder makes c.jpg taken, because names match without
    // case.
    QFile(dir.path() + "/ResultPicture/C.JPG").open(QIODevice::WriteOnly);
    uniquenames::addAlbumFolder(dir.path() + "/");
    const QStringList candidates = {"A.JPG", "B.JPG", "B.JPG", "c.jpg", "D.JPG"};
    int next = 0;
    // The name source cycles through the candidates in order, so each new name takes the next
    // candidate not in use.
    uniquenames::setNameSource([&] { return candidates[next++ % candidates.size()]; });

    clsPhoto holder;
    // The holder's thumbnail becomes a.jpg, which makes A.JPG taken.
    holder.setObjectString(photo(1).replace("t1.JPG", "a.jpg"));
    clsPhoto first, second;
    // Trace: first skips A.JPG (the holder) and takes B.JPG. second skips B.JPG (first), then
    // c.jpg (the file), and takes D.JPG.
    EXPECT_EQ(first.ResultPictureFileName(), QStringLiteral("B.JPG"));
    EXPECT_EQ(second.ResultPictureFileName(), QStringLiteral("D.JPG"));
    // Clearing the source and the folder keeps them from reaching later tests; the folder path
    // must match the one added, trailing slash included.
    uniquenames::setNameSource({});
    uniquenames::removeAlbumFolder(dir.path() + "/");
}

TEST(Photo, ManyNamesMadeAtOnceAreDistinct) {
    std::vector<std::unique_ptr<clsPhoto>> photos;
    QSet<QString> names;
    for (int i = 0; i < 3000; ++i) {
        photos.push_back(std::make_unique<clsPhoto>());
        // Names are upper-cased so that two names differing only in case would collapse; 6000
        // means every result and thumbnail name is distinct.
        names.insert(photos.back()->ResultPictureFileName().toUpper());
        names.insert(photos.back()->ThumbnailPictureFileName().toUpper());
    }
    EXPECT_EQ(names.size(), 6000);
}

TEST(Photo, DescriptionItems) {
    clsPhoto p;
    p.setObjectString(
        photo(7, {},
              "<PD><PN>A</PN><PV>1</PV></PD><PD><PN>B</PN><PV>2</PV></PD><PD><PN>a</PN><PV>dup</PV></PD>"
              "<PD></PD><PD><PN>C</PN><PV>3</PV></PD>"));
    EXPECT_EQ(p.ID(), 7);
    // Of the five entries, the empty PD and the second name equal to A without case are dropped,
    // leaving three.
    EXPECT_EQ(p.DescriptionItems().size(), 3);
    // A change matches without case and moves the item to the end under the spelling passed in,
    // here a.
    p.ModifyDescValue(QStringLiteral("a"), QStringLiteral("x"));
    EXPECT_EQ(p.DescriptionItems(),
              (QStringList{"<PN>B</PN><PV>2</PV>", "<PN>C</PN><PV>3</PV>", "<PN>a</PN><PV>x</PV>"}));
    // Renaming moves the item to the end as well.
    p.ModifyDescName(QStringLiteral("B"), QStringLiteral("Bee"));
    EXPECT_EQ(p.DescriptionItems().back(), QStringLiteral("<PN>Bee</PN><PV>2</PV>"));
    EXPECT_EQ(p.getDescValue(QStringLiteral("BEE")), QStringLiteral("2"));
    // Deleting a missing name is silent; deleting c removes C.
    p.DeleteDesc(QStringLiteral("missing"));
    p.DeleteDesc(QStringLiteral("c"));
    EXPECT_EQ(p.DescriptionItems().size(), 2);

    clsPhoto none;
    none.setObjectString(photo(1));
    EXPECT_TRUE(none.DescriptionItems().isEmpty());
}

// Items read from a text are kept as that text until the first change: reading them, by name
// without case (accented names too) and in order, and the first change, give what the items
// as read give.
TEST(Photo, ReadItemsAnswerAsTheyWereReadUntilAChange) {
    const QString ete = QStringLiteral("\u00c9t\u00e9");
    const QString summer = QChar(0xFEFF) + QStringLiteral("summer");
    clsPhoto p;
    p.setObjectString(photo(2, {},
                            "<PD><PN>Title</PN><PV>a</PV></PD><PD><PN>TITLE</PN><PV>dup</PV></PD><PD></PD>"
                            "<PD><PV>nameless</PV></PD><PD><PN>" +
                                ete + "</PN><PV>" + summer + "</PV></PD>"));
    const QStringList read = {"<PN>Title</PN><PV>a</PV>", "<PV>nameless</PV>",
                              "<PN>" + ete + "</PN><PV>" + summer + "</PV>"};
    // The first of two names equal without case wins and the empty PD is dropped. The nameless
    // item and the byte-order mark in a value are kept.
    EXPECT_EQ(p.DescriptionItems(), read);
    EXPECT_EQ(p.getDescValue("title"), "a");
    EXPECT_EQ(p.getDescValue(QStringLiteral("\u00e9T\u00c9")), summer);
    // A nameless item cannot be found by name; lookup failures carry the key as passed.
    EXPECT_EQ(errorOf([&] { p.getDescValue(""); }).description(), "getDescValue():Key is not exist!");
    EXPECT_EQ(errorOf([&] { p.getDescValue("nameless"); }).description(),
              "getDescValue(nameless):Key is not exist!");
    // Until a change, the text writes the items exactly as read.
    EXPECT_TRUE(p.ObjectString().contains(
        "<PD><PN>Title</PN><PV>a</PV></PD><PD><PV>nameless</PV></PD><PD><PN>" + ete + "</PN>"));
    // The change rewrites the list: TITLE replaces Title at the end, and the others keep their
    // order.
    p.ModifyDescValue("TITLE", "b");
    EXPECT_EQ(p.DescriptionItems(), (QStringList{read[1], read[2], "<PN>TITLE</PN><PV>b</PV>"}));
    EXPECT_EQ(p.getDescValue(ete), summer);
}

TEST(Photo, DescriptionRefusals) {
    clsPhoto p;
    p.AddNewDesc(QStringLiteral("Title"), QString());
    p.AddNewDesc(QStringLiteral("Place"), QString());
    const struct {
        std::function<void()> call;
        const char* description;
    } cases[] = {
        {[&] { p.ModifyDescValue("X", "v"); }, "ModifyDescValue(X,v):Key is not exist!"},
        {[&] { p.ModifyDescName("X", "Y"); }, "ModifyDescName(X,Y):OldKey is not exist!"},
        {[&] { p.ModifyDescName("Title", "PLACE"); }, "ModifyDescName(Title,PLACE):NewKey is exist!"},
        {[&] { p.ModifyDescName("Title", "TITLE"); }, "ModifyDescName(Title,TITLE):NewKey is exist!"},
        {[&] { p.AddNewDesc("title", "v"); }, "AddNewDesc(title,v):NewKey is exist!"},
        {[&] { p.getDescValue("X"); }, "getDescValue(X):Key is not exist!"},
    };
    // Every refusal raises the same number with source clsPhoto and a description of call,
    // arguments and reason. A rename to the same name in another case counts as an existing key.
    for (const auto& c : cases) {
        const QuoralisError e = errorOf(c.call);
        EXPECT_EQ(e.number(), 715);
        EXPECT_EQ(e.source(), QStringLiteral("clsPhoto"));
        EXPECT_EQ(e.description(), QString::fromLatin1(c.description));
    }
    // No refused call may change the two items.
    EXPECT_EQ(p.DescriptionItems().size(), 2);
}

TEST(Photo, MoveLayer) {
    const struct {
        QString name;
        bool up;
        QStringList order;
    } cases[] = {
        {"C", true, {"A", "C", "B"}}, {"A", false, {"B", "A", "C"}},  {"C", false, {"A", "B", "C"}},
        {"A", true, {"A", "B", "C"}}, {" b ", true, {"B", "A", "C"}}, {"missing", true, {"A", "B", "C"}},
    };
    // Up moves toward the front. Names are matched trimmed and without case. The first layer
    // cannot move up, the last cannot move down, and an unknown name changes nothing.
    for (const auto& c : cases) {
        clsPhoto p;
        p.setObjectString(photo(1, layer("A") + layer("B") + layer("C")));
        p.LoadLayer();
        p.MoveLayer(c.name, c.up);
        EXPECT_EQ(layerNames(p), c.order) << c.name.toStdString();
    }
    clsPhoto alone;
    alone.setObjectString(photo(1, layer("Only")));
    alone.LoadLayer();
    alone.MoveLayer(QStringLiteral("only"), true);
    alone.MoveLayer(QStringLiteral("only"), false);
    EXPECT_EQ(layerNames(alone), QStringList{"Only"});
}

TEST(Photo, LayerOperationsNeedLoadedLayers) {
    clsPhoto p;
    // Layer calls before LoadLayer raise an error instead of reading the text.
    EXPECT_EQ(errorOf([&] { p.MoveLayer("A", true); }).number(), 91);
    EXPECT_EQ(errorOf([&] { p.isExistsLayer("A"); }).number(), 91);
    p.setObjectString(photo(1, layer("Top Layer")));
    p.LoadLayer();
    // Matching ignores surrounding spaces and case; an unknown name gives null.
    EXPECT_TRUE(p.isExistsLayer(QStringLiteral(" top layer ")));
    EXPECT_EQ(p.getLayerObjectByLayerName(QStringLiteral("missing")), nullptr);
}

TEST(Photo, LoadLayerReturnsToTheSavedLayers) {
    clsPhoto p;
    p.setObjectString(photo(1, layer("A") + layer("B")));
    p.LoadLayer();
    // Index 1 is the first layer, so A goes; reloading drops the unsaved removal.
    p.colLayer()->Remove(1);
    p.LoadLayer();
    EXPECT_EQ(layerNames(p), (QStringList{"A", "B"}));
    p.colLayer()->Remove(1);
    // After the second removal, only B is written back.
    p.SaveAndReleaseLayer();
    EXPECT_FALSE(p.isLayerLoaded());
    EXPECT_TRUE(p.ObjectString().contains("<PHOTOTMPFILE>" + layer("B") + "</PHOTOTMPFILE>"));
}

TEST(Photo, LoadLayerStopsAtTheFirstUnreadableLayer) {
    clsPhoto p;
    // The middle layer has no LT element.
    p.setObjectString(photo(1, layer("A") + "<LIP><LN>untyped</LN></LIP>" + layer("C")));
    // Loading throws at that layer and keeps the layers built before it.
    EXPECT_EQ(errorOf([&] { p.LoadLayer(); }).number(), 715);
    EXPECT_EQ(layerNames(p), QStringList{"A"});
}

TEST(Photo, SavingAPartlyLoadedPhotoKeepsTheUnreadLayers) {
    const QString unread = QStringLiteral("<LIP><LN>untyped</LN></LIP>") + layer("C");
    clsPhoto p;
    p.setObjectString(photo(1, layer("A") + unread));
    errorOf([&] { p.LoadLayer(); });
    p.colLayer()->Item(1)->setlayerName(QStringLiteral("A2"));
    // While loaded, the text joins the built layers, with their change, to the unread rest as it
    // was.
    EXPECT_TRUE(p.ObjectString().contains("<PHOTOTMPFILE>" + layer("A2") + unread + "</PHOTOTMPFILE>"));
    p.SaveAndReleaseLayer();
    EXPECT_TRUE(p.ObjectString().contains("<PHOTOTMPFILE>" + layer("A2") + unread + "</PHOTOTMPFILE>"));
    // The unread rest still fails in the same place on reload.
    EXPECT_EQ(errorOf([&] { p.LoadLayer(); }).number(), 715);
    EXPECT_EQ(layerNames(p), QStringList{"A2"});
}

TEST(Photo, ALayerSaveHoldsWhenNoSpillFileCanBeMade) {
    // A small disk with its inodes used up; the test is skipped where it cannot be mounted.
    SmallDisk full(64, 8);
    SKIP_UNLESS_MOUNTED(full);
    full.fillInodes();
    const std::int64_t budget = textstore::budget();
    const QByteArray tmp = qgetenv("TMPDIR");
    clsPhoto p;
    p.setObjectString(photo(1, layer("A")));
    p.LoadLayer();
    p.colLayer()->Item(1)->setlayerName(QStringLiteral("A2"));
    // Past the budget, with a cleaner having taken the spill folder and no new one possible:
    // the text stays in memory.
    textstore::setBudget(0);
    if (!textstore::spillFolder().isEmpty()) QDir(textstore::spillFolder()).removeRecursively();
    // Any new spill folder would have to be made on the full disk.
    qputenv("TMPDIR", QFile::encodeName(full.path()));
    const std::int64_t spilled = textstore::bytesSpilled();
    p.SaveAndReleaseLayer();
    // The environment and budget are restored before any check runs.
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    textstore::setBudget(budget);
    EXPECT_FALSE(p.isLayerLoaded());
    // Nothing is spilled, and the released layer text, with its change, stays readable.
    EXPECT_EQ(textstore::bytesSpilled(), spilled);
    EXPECT_TRUE(p.ObjectString().contains(layer("A2")));
}
