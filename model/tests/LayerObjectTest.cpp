/*
 * Tests the text form of layer objects, their text and point parts, and layers. It covers exact
 * round trips of the tag text, the case rules for type names, and strict reading that raises at
 * the first bad value while keeping what was read before it. It also checks setters that clamp
 * values the reader stores unchanged. kPictureObject and textObject lay out object text in the
 * writer's order, so written text can be compared with them whole.
 */
#include "model/clsLayer.h"
#include "model/colObjectInLayer.h"
#include "model/tests/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// A picture object as the writer lays it out.
const QString kPictureObject = QStringLiteral(
    "<OT>Picture</OT><OS><PFN>sea.jpg</PFN></OS><OPS><X>0.1</X><Y>0.25</Y></OPS><OWP>0.5</OWP><OHP>0.4</OHP>"
    "<OHR>True</OHR><OVR>False</OVR><OILAN>90</OILAN><OILMC>16777215</OILMC><OILMAC>-1</OILMAC><OAL>0.8</OAL>"
    "<OBF>border.bmp</OBF>");

// The text part of a text object. Its TCS holds a placeholder and a CR LF line break, and both
// must survive a round trip.
const QString kTextContent = QStringLiteral("<TFOS>12</TFOS><TOW>300</TOW><TOH>40</TOH><TFN>Arial</"
                                            "TFN><TFC>255</TFC><TCS>Hello [@Title@]\r\nworld</TCS>"
                                            "<TBC>0</TBC><TFB>True</TFB><TFI>False</TFI><TFST>False</"
                                            "TFST><TFU>True</TFU><TFW>700</TFW><TFCH>0</TFCH>");

// Wraps a text part in object tags with neutral geometry, every flag False and an empty border
// file.
QString textObject(const QString& content) {
    return QStringLiteral("<OT>Text</OT><OS>") + content +
           QStringLiteral(
               "</OS><OPS><X>0</X><Y>0</Y></OPS><OWP>1</OWP><OHP>1</OHP><OHR>False</OHR><OVR>False</OVR>"
               "<OILAN>0</OILAN><OILMC>0</OILMC><OILMAC>0</OILMAC><OAL>1</OAL><OBF></OBF>");
}

} // namespace

TEST(ObjectText, PictureAndTextObjectsComeBackByteForByte) {
    for (const QString& text : {kPictureObject, textObject(kTextContent)}) {
        clsObjectInLayer object;
        object.setObjectInLayerString(text);
        EXPECT_EQ(object.ObjectInLayerString(), text);
    }
}

// The type name is read without case. An unknown type raises 715 from clsObjectInLayer, with the
// whole text embedded in the description, and the object keeps its previous content.
TEST(ObjectText, TypeIsReadInAnyCaseAndAnythingElseFailsBeforeChanging) {
    clsObjectInLayer object;
    object.setObjectInLayerString(QString(kPictureObject).replace("<OT>Picture<", "<OT>picture<"));
    EXPECT_EQ(object.ObjectType(), enumObjectType::enumPicture);
    EXPECT_EQ(object.PictureFilename(), QStringLiteral("sea.jpg"));

    const QString bad = QString(kPictureObject).replace("<OT>Picture<", "<OT>Photo<");
    const QuoralisError e = errorOf([&] { object.setObjectInLayerString(bad); });
    EXPECT_EQ(e.number(), 715);
    EXPECT_EQ(e.source(), QStringLiteral("clsObjectInLayer"));
    EXPECT_EQ(e.description(),
              QStringLiteral("Property ObjectInLayerString: Object Type is not True(") + bad + ")");
    EXPECT_EQ(object.ObjectInLayerString(), kPictureObject);
}

// Reading stores alpha 1.5 and angle 400 unchanged. The setters clamp alpha into 0..1 and bring
// the angle into one turn: 400 - 360 = 40 and -730 + 1080 = 350.
TEST(ObjectText, ValuesAreStoredAsReadButSettersBringThemIntoRange) {
    clsObjectInLayer object;
    object.setObjectInLayerString(
        QString(kPictureObject).replace("<OAL>0.8<", "<OAL>1.5<").replace("<OILAN>90<", "<OILAN>400<"));
    EXPECT_EQ(object.Alpha(), 1.5f);
    EXPECT_EQ(object.Angle(), 400);
    object.setAlpha(1.5f);
    object.setAngle(400);
    EXPECT_EQ(object.Alpha(), 1.0f);
    EXPECT_EQ(object.Angle(), 40);
    object.setAlpha(-3);
    object.setAngle(-730);
    EXPECT_EQ(object.Alpha(), 0.0f);
    EXPECT_EQ(object.Angle(), 350);
}

// A missing tag, a value that is not a boolean, an empty number or an angle too large to read each
// raise 13. Text without an OT tag raises 715.
TEST(ObjectText, StrictReadingStopsAtTheFirstBadValue) {
    const struct {
        QString text;
        int number;
    } cases[] = {
        {QString(kPictureObject).remove("<OAL>0.8</OAL>"), 13},
        {QString(kPictureObject).replace("<OHR>True<", "<OHR>maybe<"), 13},
        {QString(kPictureObject).replace("<X>0.1<", "<X><"), 13},
        {QString(kPictureObject).replace("<OILAN>90<", "<OILAN>99999999999<"), 13},
        {textObject(QString(kTextContent).remove("<TFB>True</TFB>")), 13},
        {QString(kPictureObject).remove("<OT>Picture</OT>"), 715},
    };
    for (const auto& c : cases) {
        clsObjectInLayer object;
        EXPECT_EQ(errorOf([&] { object.setObjectInLayerString(c.text); }).number(), c.number)
            << c.text.toStdString();
    }
    // Values read before the failing one stay.
    clsObjectInLayer object;
    // OILMAC comes before OAL in the text, so the mask approximation -1 is already set when the
    // missing alpha raises, and alpha keeps its initial 0.
    errorOf([&] { object.setObjectInLayerString(QString(kPictureObject).remove("<OAL>0.8</OAL>")); });
    EXPECT_EQ(object.MaskApproximateColor(), -1);
    EXPECT_EQ(object.Alpha(), 0.0f);
}

// Before any type is set, the font setter raises 91. Setting the type to text makes the text
// content, and switching to picture keeps that content but makes no picture content. So the
// picture setter raises 438 while the font setters still reach the kept text content.
TEST(ObjectText, TypeLetMakesTheContentOnceAndPassThroughsCheckIt) {
    clsObjectInLayer object;
    EXPECT_EQ(errorOf([&] { object.setFontName("Arial"); }).number(), 91);
    object.setObjectType(enumObjectType::enumText);
    ASSERT_NE(object.TextContent(), nullptr);
    object.setObjectType(enumObjectType::enumPicture);
    EXPECT_NE(object.TextContent(), nullptr);
    EXPECT_EQ(object.PictureContent(), nullptr);
    EXPECT_EQ(errorOf([&] { object.setPictureFilename("a.jpg"); }).number(), 438);
    object.setFontName(QStringLiteral("Arial"));
    EXPECT_EQ(object.FontName(), QStringLiteral("Arial"));
}

// The path is trimmed, given a trailing slash, and passed on to the picture content.
TEST(ObjectText, AlbumPathEndsWithSeparatorAndReachesThePicture) {
    clsObjectInLayer object;
    object.setObjectType(enumObjectType::enumPicture);
    object.setmAlbumPath(QStringLiteral("  /albums/rome "));
    EXPECT_EQ(object.mAlbumPath(), QStringLiteral("/albums/rome/"));
    EXPECT_EQ(object.PictureContent()->AlbumPath(), QStringLiteral("/albums/rome/"));
}

// Reading new text drops a picture set before.
TEST(ObjectText, ReadingClearsThePreparedPicture) {
    clsObjectInLayer object;
    object.setPicture(QImage(4, 4, QImage::Format_RGB32));
    object.setObjectInLayerString(kPictureObject);
    EXPECT_TRUE(object.Picture().isNull());
}

// TOW values round half to even: 120.5 gives 120 and 121.5 gives 122, while 120.6 gives 121.
TEST(TextContent, PlaceholdersSurviveAndSizesRoundHalfToEven) {
    clsText text;
    text.setObjectString(kTextContent);
    EXPECT_EQ(text.TextContentString(), QStringLiteral("Hello [@Title@]\r\nworld"));
    EXPECT_EQ(text.ObjectString(), kTextContent);
    const struct {
        const char* tow;
        int width;
    } cases[] = {{"120.5", 120}, {"121.5", 122}, {"120.6", 121}};
    for (const auto& c : cases) {
        text.setObjectString(
            QString(kTextContent).replace("<TOW>300<", QStringLiteral("<TOW>%1<").arg(c.tow)));
        EXPECT_EQ(text.TextOriginWidth(), c.width) << c.tow;
    }
}

// A layer without a set type writes only its name, and reading that text back is refused with 715.
// Once the type is Mask, the layer writes LT first and the text reads back. The type name is
// matched with case here, so normal is refused and the name stays Top Layer.
TEST(LayerText, TypesAndTheirFailures) {
    clsLayer layer;
    layer.setlayerName(QStringLiteral("Top Layer"));
    EXPECT_EQ(layer.LayerString(), QStringLiteral("<LN>Top Layer</LN>"));
    clsLayer copy;
    const QuoralisError e = errorOf([&] { copy.setLayerString(layer.LayerString()); });
    EXPECT_EQ(e.number(), 715);
    EXPECT_EQ(e.source(), QStringLiteral("clsLayer"));
    EXPECT_EQ(e.description(), QStringLiteral("Property Let:LayerString(<LN>Top Layer</LN>)"));

    layer.setLayerType(enumLayerType::Mask);
    EXPECT_EQ(layer.LayerString(), QStringLiteral("<LT>Mask</LT><LN>Top Layer</LN>"));
    copy.setLayerString(layer.LayerString());
    EXPECT_EQ(copy.LayerType(), enumLayerType::Mask);

    EXPECT_EQ(errorOf([&] { copy.setLayerString(QStringLiteral("<LT>normal</LT><LN>x</LN>")); }).number(),
              715);
    EXPECT_EQ(copy.layerName(), QStringLiteral("Top Layer"));
}

// The hidden state does not survive a round trip through LayerString, so the copy is shown.
TEST(LayerText, HiddenLayerIsShownAfterReading) {
    clsLayer layer;
    layer.setLayerType(enumLayerType::Normal);
    layer.setisHide(true);
    clsLayer copy;
    copy.setLayerString(layer.LayerString());
    EXPECT_FALSE(copy.isHide());
}

// Objects are read and added in order. When the second object raises 13, the first stays in the
// layer and the third is never added.
TEST(LayerText, ObjectsRoundTripAndABadObjectStopsTheRead) {
    const QString good = QStringLiteral("<LT>Normal</LT><LN>L</LN><OIL>") + kPictureObject + "</OIL><OIL>" +
                         textObject(kTextContent) + "</OIL>";
    clsLayer layer;
    layer.setLayerString(good);
    EXPECT_EQ(layer.colObjectInLayer()->Count(), 2);
    EXPECT_EQ(layer.LayerString(), good);

    const QString bad = QStringLiteral("<LT>Normal</LT><LN>L</LN><OIL>") + kPictureObject + "</OIL><OIL>" +
                        QString(kPictureObject).remove("<OAL>0.8</OAL>") + "</OIL><OIL>" + kPictureObject +
                        "</OIL>";
    EXPECT_EQ(errorOf([&] { layer.setLayerString(bad); }).number(), 13);
    EXPECT_EQ(layer.colObjectInLayer()->Count(), 1);
}

// 1E-05 is written back in that exponent form. Text missing Y raises 13 after X has already been
// set to 0.25.
TEST(PointText, StrictAndExact) {
    clsPoint p;
    p.setPointObjectString(QStringLiteral("<X>0.5</X><Y>1E-05</Y>"));
    EXPECT_EQ(p.X(), 0.5f);
    EXPECT_EQ(p.PointObjectString(), QStringLiteral("<X>0.5</X><Y>1E-05</Y>"));
    EXPECT_EQ(errorOf([&] { p.setPointObjectString(QStringLiteral("<X>0.25</X>")); }).number(), 13);
    EXPECT_EQ(p.X(), 0.25f);
}
