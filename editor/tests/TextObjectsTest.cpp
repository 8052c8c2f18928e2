// Text objects as the text dialog and "quoralis add-text" make, change and place them.
#include "editor/core/TextObjects.h"

#include "AlbumFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <cmath>
#include <limits>

namespace {

// Stores one picture in SetUp that every photo made by photoWithTexts uses.
class TextObjectsTest : public AlbumFixture {
protected:
    void SetUp() override {
        AlbumFixture::SetUp();
        picture = storePicture("photo.bmp", Qt::darkGreen);
    }

    // A photo of the category whose top layer (named as given; none for "") holds texts.
    clsPhoto& photoWithTexts(clsCategory& category, const QString& layerName, const QStringList& texts) {
        clsPhoto& photo = addPicturePhoto(category, picture);
        photo.LoadLayer();
        // An empty layer name adds no layer, so the photo keeps only the layers addPicturePhoto
        // gave it, which is MAIN in the expectations below.
        if (!layerName.isEmpty()) {
            clsLayer& layer = addLayer(photo, layerName);
            for (const QString& text : texts)
                addText(layer, text);
        }
        photo.SaveAndReleaseLayer();
        return photo;
    }

    // Every object made here has the same look; only the text differs between calls.
    static clsObjectInLayer& addText(clsLayer& layer, const QString& text) {
        return *layer.colObjectInLayer()->AddNewTextObject(1, 0, 0xFFFFFF, false, false, 0.1f, 0.4f, 0,
                                                           "DejaVu Sans", 12, false, 0, false, false, false,
                                                           400, at(0.1f, 0.1f), text, 768, 410);
    }

    // A result picture on disk for the photo; returns its path.
    QString makeResultPicture(clsPhoto& photo) {
        // A tiny JPEG at the photo's result path lets a test see whether a later step deleted it.
        const QString path = resultPicture(photo.ResultPictureFileName());
        QImage(4, 4, QImage::Format_RGB32).save(path, "JPEG");
        EXPECT_TRUE(QFileInfo::exists(path));
        return path;
    }

    // The layer names and the texts of the top layer, layers loaded for the look if need be.
    struct PhotoTexts {
        QStringList layers;
        QStringList top;
    };
    static PhotoTexts texts(clsPhoto& photo) {
        // Layers that were already loaded stay loaded, and layers loaded here are released again,
        // so reading texts does not change the loaded state the tests check.
        const bool load = !photo.isLayerLoaded();
        if (load) photo.LoadLayer();
        PhotoTexts out;
        for (const auto& layer : *photo.colLayer())
            out.layers << layer->layerName();
        // Top is left empty when no layer is found under this name.
        if (const auto top = photo.getLayerObjectByLayerName("Top Layer"))
            for (const auto& object : *top->colObjectInLayer())
                out.top << object->TextContentString();
        if (load) photo.SaveAndReleaseLayer();
        return out;
    }

    QString picture;
};

// The edited object: a look unlike the defaults in every field a copy carries.
clsObjectInLayer& editedObject(clsLayer& layer) {
    // Every field differs from addText's values, and the mask colour differs from the back colour,
    // so a copy taking the wrong field or a default value is caught.
    clsObjectInLayer& object = *layer.colObjectInLayer()->AddNewTextObject(
        0.5f, 30, 0x00112233, true, true, 0.15f, 0.6f, 0x00445566, "DejaVu Serif", 20, true, 2, true, true,
        true, 700, at(0.3f, 0.6f), "happy birthday ", 500, 600);
    // The tolerance and border file are set only so a later test can show that a copy leaves them
    // out.
    object.setMaskColor(0x00778899);
    object.setMaskApproximateColor(12);
    object.setAlphaBorderFile("border.bmp");
    return object;
}

TEST_F(TextObjectsTest, HappyBirthdayReplacesTheOldWordsOnTheOtherPhotosOfTheCategory) {
    clsCategory& category = addCategory("Party");
    clsPhoto& edited = photoWithTexts(category, "", {});
    clsPhoto& second = photoWithTexts(category, "Top Layer", {"Cake", " HAPPY birthday", "happy birthday"});
    clsPhoto& third = photoWithTexts(category, "Overlay", {"happy birthday"});
    QStringList results;
    for (clsPhoto* photo : {&edited, &second, &third})
        results << makeResultPicture(*photo);

    // The editor holds the edited photo's layers while the dialog is open.
    edited.LoadLayer();
    clsLayer& top = addLayer(edited, "Top Layer");
    clsObjectInLayer& object = editedObject(top);
    // The old text has a trailing space, yet it matches " HAPPY birthday" on the second photo, so
    // the match ignores case and surrounding spaces.
    const QString oldText = object.TextContentString();
    object.setTextContentString("Happy Birthday");

    // Two photos got a copy: the second and the third; the edited photo is not counted.
    EXPECT_EQ(PlaceTextInCategory(album, category, oldText, object), 2);

    // The first text reading HAPPY BIRTHDAY gave way to the copy, appended at the end; the
    // second one is another text and stays. A photo without the words gets the copy too, on
    // a top layer made for it; a text in another layer is not looked at.
    const struct {
        clsPhoto* photo;
        QStringList layers, top;
        bool resultKept;
    } expected[] = {
        {&edited, {"MAIN", "Top Layer"}, {"Happy Birthday"}, true},
        {&second, {"MAIN", "Top Layer"}, {"Cake", "happy birthday", "Happy Birthday"}, false},
        {&third, {"MAIN", "Overlay", "Top Layer"}, {"Happy Birthday"}, false},
    };
    for (int i = 0; i < 3; ++i) {
        const PhotoTexts got = texts(*expected[i].photo);
        EXPECT_EQ(got.layers, expected[i].layers) << "photo " << i + 1;
        EXPECT_EQ(got.top, expected[i].top) << "photo " << i + 1;
        // Result pictures of photos that changed are deleted; the edited photo's picture is kept.
        EXPECT_EQ(QFileInfo::exists(results[i]), expected[i].resultKept) << "photo " << i + 1;
    }
    EXPECT_TRUE(edited.isLayerLoaded()) << "the editor's photo stays loaded";
    EXPECT_FALSE(second.isLayerLoaded()) << "layers loaded for the run are released again";
    EXPECT_FALSE(third.isLayerLoaded());
    third.LoadLayer();
    // The made Top Layer is a Normal layer, appended third after MAIN and Overlay.
    EXPECT_EQ(third.colLayer()->Item(3)->LayerType(), enumLayerType::Normal);
    EXPECT_EQ(third.colLayer()->Item(3)->layerName(), "Top Layer");
}

TEST_F(TextObjectsTest, ACopyCarriesTheLookButNotTheToleranceOrTheBorder) {
    clsCategory& category = addCategory("Party");
    clsPhoto& other = photoWithTexts(category, "", {});
    clsLayer scratch;
    scratch.setlayerName("Top Layer");
    // The scratch layer belongs to no photo, so the only photo counted is the one in the category.
    clsObjectInLayer& object = editedObject(scratch);
    ASSERT_EQ(PlaceTextInCategory(album, category, "nothing like it", object), 1);

    other.LoadLayer();
    const clsObjectInLayer& copy = *other.getLayerObjectByLayerName("Top Layer")->colObjectInLayer()->Item(1);
    EXPECT_EQ(ReadTextLook(copy), ReadTextLook(object));
    EXPECT_EQ(copy.MaskColor(), 0x00778899) << "the edited object's mask colour, not its back colour";
    EXPECT_FLOAT_EQ(copy.Alpha(), 0.5f);
    EXPECT_EQ(copy.Angle(), 30);
    EXPECT_TRUE(copy.isHorReverse());
    EXPECT_TRUE(copy.isVerReverse());
    EXPECT_FLOAT_EQ(copy.HeightPercent(), 0.15f);
    EXPECT_FLOAT_EQ(copy.WidthPercent(), 0.6f);
    EXPECT_FLOAT_EQ(copy.OriginStartPoint().X(), 0.3f);
    EXPECT_FLOAT_EQ(copy.OriginStartPoint().Y(), 0.6f);
    // The last two constructor arguments, 500 and 600, come back as height 500 and width 600.
    EXPECT_EQ(copy.TextOriginWidth(), 600);
    EXPECT_EQ(copy.TextOriginHeight(), 500);
    // The copy has tolerance 0 and no border file, although the edited object set both.
    EXPECT_EQ(copy.MaskApproximateColor(), 0);
    EXPECT_EQ(copy.AlphaBorderFile(), "");
}

TEST_F(TextObjectsTest, TheEditedPhotoGetsNoCopy) {
    clsCategory& category = addCategory("Party");
    clsPhoto& edited = photoWithTexts(category, "Top Layer", {"Cake"});
    const QString result = makeResultPicture(edited);
    edited.LoadLayer();
    clsLayer& top = *edited.getLayerObjectByLayerName("Top Layer");
    clsObjectInLayer& object = addText(top, "Happy Birthday");

    // Although the old text is found nowhere, the edited photo is still skipped, so the count is 0
    // and its result picture stays.
    EXPECT_EQ(PlaceTextInCategory(album, category, "Balloons", object), 0);
    EXPECT_EQ(texts(edited).top, (QStringList{"Cake", "Happy Birthday"}));
    EXPECT_TRUE(QFileInfo::exists(result));
}

TEST_F(TextObjectsTest, APhotoWhoseLayersCannotBeReadIsLeftAsItWas) {
    clsCategory& category = addCategory("Party");
    clsPhoto& readable = photoWithTexts(category, "", {});
    // Added directly with hand-written text whose second layer has the unknown type "Odd", so its
    // layers cannot be read.
    auto damaged = category.colPhoto()->Add(QString());
    damaged->setObjectString("<PHOTOMAIN><PID>7</PID></PHOTOMAIN><PHOTOTMPFILE>"
                             "<LIP><LT>Normal</LT><LN>MAIN</LN></LIP><LIP><LT>Odd</LT><LN>X</LN></LIP>"
                             "</PHOTOTMPFILE>");
    const QString before = damaged->ObjectString();
    clsLayer scratch;
    clsObjectInLayer& object = addText(scratch, "Hello");

    // Only the readable photo is counted; the damaged one keeps its text and is not left loaded.
    EXPECT_EQ(PlaceTextInCategory(album, category, "", object), 1);
    EXPECT_EQ(damaged->ObjectString(), before);
    EXPECT_FALSE(damaged->isLayerLoaded());
    EXPECT_EQ(texts(readable).top, QStringList{"Hello"});
}

TEST_F(TextObjectsTest, ACategoryWhosePhotosWereReleasedIsLoadedForTheRunAndReleasedAgain) {
    clsCategory& category = addCategory("Party");
    // The text " HELLO " matches the old text "hello" once spaces and case are ignored, so it is
    // replaced rather than kept.
    photoWithTexts(category, "top layer", {" HELLO "});
    photoWithTexts(category, "", {});
    category.SaveAndReleasePhoto();
    clsLayer scratch;
    clsObjectInLayer& object = addText(scratch, "Hello, world");

    // Both photos get the new text, and the category is released again because it was released
    // before the call.
    EXPECT_EQ(PlaceTextInCategory(album, category, "hello", object), 2);
    EXPECT_FALSE(category.isPhotoLoaded());
    category.LoadPhoto();
    // "top layer" is the top layer whatever its case: no second one is made.
    EXPECT_EQ(texts(*category.colPhoto()->Item(1)).layers, (QStringList{"MAIN", "top layer"}));
    EXPECT_EQ(texts(*category.colPhoto()->Item(1)).top, QStringList{"Hello, world"});
    EXPECT_EQ(texts(*category.colPhoto()->Item(2)).top, QStringList{"Hello, world"});
}

TEST_F(TextObjectsTest, FontSizesRoundHalvesToTheEvenNeighbour) {
    const struct {
        double points;
        qint16 size;
    } cases[] = {
        {8.25, 8}, {9.75, 10}, {8.5, 8},     {9.5, 10},      {6, 6},
        {80, 80},  {-0.4, 0},  {1e9, 32767}, {-1e9, -32768}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Halves go to the even neighbour (8.5 gives 8, 9.5 gives 10), other values round to nearest,
    // values beyond the qint16 range are clamped, and NaN gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(OriginSizeFromPoints(c.points), c.size) << c.points;
}

TEST_F(TextObjectsTest, TheLookIsTakenOverAndTheTextLaidOutAtTheDesignSize) {
    clsCategory& category = addCategory("Party");
    category.setDisplayArea_WPercent(0.5f);
    const struct {
        const char* layer;
        bool withCategory;
        qint32 textWidth;
    } cases[] = {
        {"Top Layer", true, 410},   // round(1024 x 0.4) = round(409.6)
        {" top LAYER ", true, 410}, // the top layer is found trimmed and without case
        {"MAIN", true, 205},        // round(1024 x 0.5 x 0.4) = round(204.8)
        {"MAIN", false, 410},       // a cover's area is the whole picture
    };
    for (const auto& c : cases) {
        clsLayer layer;
        layer.setlayerName(c.layer);
        clsObjectInLayer& object = addText(layer, "Old");
        QImage area(300, 200, QImage::Format_RGB32);
        // Painting first gives the object a cached picture, so the test can see ApplyTextLook
        // clear it.
        object.getPaintPicture(area, 300, 200, 1024, 1024);
        ASSERT_FALSE(object.Picture().isNull());

        TextLook look;
        look.text = "a<b\r\nsecond line";
        look.fontName = "DejaVu Serif";
        look.originSize = 14;
        look.bold = true;
        look.italic = true;
        look.underline = true;
        look.strikethrough = true;
        look.charset = 161;
        look.weight = 600;
        look.fontColor = 0x000000FF;
        look.backColor = 0x00FF0000;
        look.maskColor = 0x000000FF;
        // A null category is the cover case, where the area is the whole picture.
        ApplyTextLook(album, c.withCategory ? &category : nullptr, layer, object, look);

        TextLook stored = look;
        stored.text = "a< b\r\nsecond line"; // a "<" never opens a tag of the album text
        EXPECT_EQ(ReadTextLook(object), stored) << c.layer;
        EXPECT_EQ(object.TextOriginWidth(), c.textWidth) << c.layer;
        // The height is not recomputed; it keeps the 768 that addText gave.
        EXPECT_EQ(object.TextOriginHeight(), 768) << c.layer;
        EXPECT_TRUE(object.Picture().isNull()) << "the next paint shows the change";
    }
}

// ApplyTextLook leaves a picture object a picture, with the same file, and ReadTextLook gives the
// default look.
TEST_F(TextObjectsTest, APictureObjectHasNoTextLook) {
    clsLayer layer;
    clsObjectInLayer& object =
        *layer.colObjectInLayer()->AddNewPictureObject(picture, 1, 1, 1, 0, 0, 0, false, false, at(0, 0));
    EXPECT_EQ(ReadTextLook(object), TextLook());
    TextLook look;
    look.text = "x";
    ApplyTextLook(album, nullptr, layer, object, look);
    EXPECT_EQ(object.PictureFilename(), picture);
    EXPECT_EQ(object.ObjectType(), enumObjectType::enumPicture);
}

// One row of the new text's font, measured on the design screen's 96 dots per inch.
int rowHeightOfNewText() {
    // The same font a new text gets, so the row height matches what AddNewTextObjectTo measures.
    QFont font;
    font.setFamily("MS Sans Serif");
    font.setPointSize(8);
    font.setWeight(QFont::Weight(10));
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    return QFontMetrics(font, &probe).height();
}

TEST_F(TextObjectsTest, ANewTextTakesItsNaturalSizeAtMostItsArea) {
    clsCategory& category = addCategory("Party");
    const int row = rowHeightOfNewText();
    ASSERT_GT(row, 8);
    const struct {
        const char* layer;
        QSize canvas;
        float areaW, areaH;
        qint32 textWidth; // 0.4 of the canvas, of the area's width outside the top layer
        double widthRoom; // what the fractions are taken of
        double heightRoom;
    } cases[] = {
        {"Top Layer", {1024, 768}, 0.5f, 0.5f, 410, 1024, 768}, // round(409.6)
        {"Top Layer", {512, 384}, 0.5f, 0.5f, 205, 512, 384},   // a canvas at half size
        {"MAIN", {1024, 768}, 0.5f, 0.25f, 205, 512, 192},      // round(0.4 x 1024 x 0.5)
        {"MAIN", {1024, 768}, 0.1f, 0.01f, 41, 102.4, 7.68},    // one row is taller: capped
    };
    for (const auto& c : cases) {
        category.setDisplayArea_WPercent(c.areaW);
        category.setDisplayArea_HPercent(c.areaH);
        clsLayer layer;
        layer.setlayerName(c.layer);
        clsObjectInLayer& object = AddNewTextObjectTo(album, &category, layer, c.canvas);
        ASSERT_EQ(layer.colObjectInLayer()->Count(), 1);
        // The returned reference is the one object appended to the layer.
        EXPECT_EQ(&object, layer.colObjectInLayer()->Item(1).get());
        EXPECT_EQ(object.TextContentString(), "Text");
        EXPECT_EQ(object.FontName(), "MS Sans Serif");
        EXPECT_EQ(object.FontOriginSize(), 8);
        EXPECT_EQ(object.FontWeight(), 10);
        EXPECT_EQ(object.FontColor(), 0);
        EXPECT_EQ(object.BackColor(), 0xFFFFFF);
        EXPECT_EQ(object.MaskColor(), 0xFFFFFF) << "the white back is transparent";
        EXPECT_FLOAT_EQ(object.Alpha(), 1);
        EXPECT_EQ(object.Angle(), 0);
        EXPECT_FLOAT_EQ(object.OriginStartPoint().X(), 0.1f);
        EXPECT_FLOAT_EQ(object.OriginStartPoint().Y(), 0.1f);
        EXPECT_TRUE(object.Picture().isNull()) << "painted only to be measured";

        EXPECT_EQ(object.TextOriginWidth(), c.textWidth) << c.layer << " " << c.textWidth;
        EXPECT_EQ(object.OriginWidth, c.textWidth);
        EXPECT_EQ(object.OriginHeight, row);
        EXPECT_FLOAT_EQ(object.WidthPercent(), float(std::min(1.0, c.textWidth / c.widthRoom)));
        EXPECT_FLOAT_EQ(object.HeightPercent(), float(std::min(1.0, row / c.heightRoom)))
            << c.layer << " " << c.textWidth;
    }
}

TEST_F(TextObjectsTest, ANewTextThatCannotBeMeasuredKeepsItsFractions) {
    // A zero design width leaves nothing to measure against, so the default fractions 0.4 and 0.1
    // stay for a zero canvas and a full-size canvas alike.
    album.setDesignScreenWidth(0);
    for (const QSize canvas : {QSize(0, 0), QSize(1024, 768)}) {
        clsLayer layer;
        layer.setlayerName("Top Layer");
        clsObjectInLayer& object = AddNewTextObjectTo(album, nullptr, layer, canvas);
        EXPECT_FLOAT_EQ(object.WidthPercent(), 0.4f) << canvas.width();
        EXPECT_FLOAT_EQ(object.HeightPercent(), 0.1f) << canvas.width();
        EXPECT_TRUE(object.Picture().isNull());
    }
}

TEST_F(TextObjectsTest, TheMacroListNamesTheFieldsThenTheAlbumProperties) {
    const QStringList albumMacros{"[@AlbumName@]",  "[@DesignScreenWidth@]", "[@DesignScreenHeight@]",
                                  "[@CreateDate@]", "[@LastModifiedDate@]",  "[@Description@]",
                                  "[@AboutEmail@]", "[@AboutHTTP@]",         "[@AboutInfo@]"};
    const QStringList fieldMacros{"[@PhotoID@]", "[@Title@]",     "[@Description@]",     "[@Width@]",
                                  "[@Height@]",  "[@File Date@]", "[@File Length (KB)@]"};
    clsCategory& category = addCategory("Party");
    // The bare album yields no field macros, and the category macro appears only when a category
    // is given.
    clsAlbum bare; // no fields at all: the album reports one empty name
    const struct {
        const clsAlbum* album;
        const clsCategory* category;
        QStringList entries;
    } cases[] = {
        {&album, &category,
         QStringList{"===Field Property==="} + fieldMacros + QStringList{"===Album Property==="} +
             albumMacros + QStringList{"[@CategoryName@]"}},
        {&album, nullptr,
         QStringList{"===Field Property==="} + fieldMacros + QStringList{"===Album Property==="} +
             albumMacros},
        {&bare, nullptr, QStringList{"===Field Property===", "===Album Property==="} + albumMacros},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMacroEntries(*c.album, c.category), c.entries);
    // The two optional arguments replace the two heading entries.
    EXPECT_EQ(TextMacroEntries(bare, nullptr, "F", "A").mid(0, 2), (QStringList{"F", "A"}));
    // Headings are list entries but not macros.
    EXPECT_FALSE(isTextMacro("===Album Property==="));
    EXPECT_TRUE(isTextMacro("[@AlbumName@]"));
}

} // namespace
