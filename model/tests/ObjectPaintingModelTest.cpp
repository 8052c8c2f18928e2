// A layer object painting itself onto its display area: pictures from the album's store,
// texts with their placeholders filled, the frozen prepared picture and the hit test.
#include "model/TextPlaceholders.h"
#include "model/clsAlbum.h"
#include "model/clsCategory.h"
#include "model/clsObjectInLayer.h"
#include "model/clsPhoto.h"
#include "picture/clsDC.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Text rendering needs fonts, fonts need a QGuiApplication; it goes before the leak check.
class GuiEnvironment : public ::testing::Environment {
public:
    // QGuiApplication keeps the argc and argv it is given for its whole life, so they are static.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "model_paint_tests";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The application is destroyed once, after every test has run.
    void TearDown() override { app.reset(); }
    std::unique_ptr<QGuiApplication> app;
};
// Registering during static initialisation makes GoogleTest call SetUp before the first test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

constexpr qint32 kBack = 0x000064;   // red 100
constexpr qint32 kObject = 0x0000C8; // red 200
constexpr qint32 kWhite = 0xFFFFFF;

// Colours are packed with red in the low byte, green next and blue on top, so solid unpacks them
// in that order for qRgb.
QImage solid(int w, int h, qint32 color) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    return p;
}

// Packs a pixel back the same way, so results compare directly with kBack, kObject and kWhite.
qint32 colorAt(const QImage& p, int x, int y) {
    const QRgb c = p.pixel(x, y);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// Returns the smallest rectangle holding every pixel of the colour, or an empty rectangle when
// there is none.
QRect boundsOf(const QImage& p, qint32 color) {
    QRect r;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (colorAt(p, x, y) == color) r |= QRect(x, y, 1, 1);
    return r;
}

class PictureObjectTest : public ::testing::Test {
protected:
    // Stores a 40 by 20 object-coloured picture as MainAlbum/Sea.bmp. It then places the object at
    // the area's centre, half the area wide and high, with white as its mask colour and full
    // alpha.
    void SetUp() override {
        QDir(album.path()).mkpath(QStringLiteral("MainAlbum"));
        clsDC().SaveDCPicture(solid(40, 20, kObject), album.filePath(QStringLiteral("MainAlbum/Sea.bmp")));
        object.setObjectType(enumObjectType::enumPicture);
        object.setmAlbumPath(album.path());
        object.setPictureFilename(QStringLiteral("sea.bmp")); // names match without case
        object.OriginStartPoint().setX(0.5f);
        object.OriginStartPoint().setY(0.5f);
        object.setWidthPercent(0.5f);
        object.setHeightPercent(0.5f);
        object.setMaskColor(kWhite);
        object.setAlpha(1);
    }

    // Paints onto a back-coloured area, 201 by 101 by default, so the centre falls on half pixels.
    // Design and display width are both 1024 here.
    QImage paint(QSize area = {201, 101}) {
        QImage picture = solid(area.width(), area.height(), kBack);
        object.getPaintPicture(picture, area.width(), area.height(), 1024, 1024);
        return picture;
    }

    QTemporaryDir album;
    clsObjectInLayer object;
};

TEST_F(PictureObjectTest, PaintsAtTheRoundedPlaceAndSize) {
    // round(100.5) = 100, round(50.5) = 50, at (100, 50).
    EXPECT_EQ(boundsOf(paint(), kObject), QRect(100, 50, 100, 50));
    // OriginWidth and OriginHeight hold the stored picture's own size, 40 by 20.
    EXPECT_EQ(object.OriginWidth, 40);
    EXPECT_EQ(object.OriginHeight, 20);
    EXPECT_FALSE(object.Picture().isNull()) << "the prepared picture is kept";
    // The corners were recomputed for the area: unrotated and unrounded.
    EXPECT_FLOAT_EQ(object.x1, 100.5f);
    EXPECT_FLOAT_EQ(object.y1, 50.5f);
    EXPECT_FLOAT_EQ(object.x3, 200);
    EXPECT_FLOAT_EQ(object.y3, 100);
}

// Once painted, the prepared picture is reused, so a new angle shows only after
// setPicture(QImage()) clears it.
TEST_F(PictureObjectTest, ThePreparedPictureIsFrozenUntilCleared) {
    paint();
    object.setAngle(90);
    EXPECT_EQ(boundsOf(paint(), kObject), QRect(100, 50, 100, 50)) << "the angle is frozen in";
    object.setPicture(QImage());
    // Turned about its top-left corner: moved left by 50 - 1, 100 tall, clipped at the bottom.
    EXPECT_EQ(boundsOf(paint(), kObject), QRect(51, 50, 50, 51));
}

// Alpha and mask are applied at each paint, even with a prepared picture. Half alpha mixes red 200
// over 100 to 150 (0x96), and masking the object colour leaves the back showing.
TEST_F(PictureObjectTest, OpacityAndMaskColourApplyAtEveryPaint) {
    paint();
    object.setAlpha(0.5f);
    EXPECT_EQ(colorAt(paint(), 150, 70), 0x000096);
    object.setMaskColor(kObject);
    EXPECT_EQ(colorAt(paint(), 150, 70), kBack);
}

TEST_F(PictureObjectTest, TheBorderComesFromTheAlbumStore) {
    // Stores a 4 by 4 grey picture in the album store; setAlphaBorderFile names it without the
    // folder.
    clsDC().SaveDCPicture(solid(4, 4, 0x808080), album.filePath(QStringLiteral("MainAlbum/soft.bmp")));
    object.setAlphaBorderFile(QStringLiteral("soft.bmp"));
    EXPECT_EQ(colorAt(paint(), 150, 70), 0x000096); // e = 501: (501 x 200 + 499 x 100) / 1000
}

// An unknown file, a name leading out of MainAlbum, a name that already includes the folder, and
// an empty name all leave the whole area in the back colour. The prepared picture is cleared each
// time, so the earlier one is not reused.
TEST_F(PictureObjectTest, MissingOrOutsideFilesPaintNothing) {
    for (const char* name : {"none.bmp", "../Sea.bmp", "MainAlbum/Sea.bmp", ""}) {
        object.setPicture(QImage());
        object.setPictureFilename(QString::fromLatin1(name));
        const QImage result = paint();
        EXPECT_EQ(boundsOf(result, kBack), QRect(0, 0, 201, 101)) << name;
    }
}

// The top-left corner at (100.5, 50.5) counts as inside; one pixel left or above does not.
TEST_F(PictureObjectTest, HitTestAtTheTopLeftCorner) {
    EXPECT_TRUE(object.isPointInObjectArea(100.5f, 50.5f, 201, 101));
    EXPECT_FALSE(object.isPointInObjectArea(99.5f, 50.5f, 201, 101));
    EXPECT_FALSE(object.isPointInObjectArea(100.5f, 49.5f, 201, 101));
}

class TextObjectTest : public ::testing::Test {
protected:
    // Gives the album a Place field and the photo a value for it, along with album and category
    // texts that placeholders can be filled from.
    void SetUp() override {
        album.AddNewField(QStringLiteral("Place"), true);
        album.setAuthor(QStringLiteral("Ann Lee"));
        album.setDescription(QStringLiteral("album text"));
        album.setDesignScreenWidth(1024);
        category.setCategoryName(QStringLiteral("Holidays"));
        category.setDescription(QStringLiteral("category text"));
        photo.AddNewDesc(QStringLiteral("Place"), QStringLiteral("Lake"));
    }
    // A text in DejaVu Sans 12 pt, kObject on a white back that the mask makes see-through,
    // laid out 200 design pixels wide.
    static void makeText(clsObjectInLayer& object, const QString& text) {
        object.setObjectType(enumObjectType::enumText);
        object.setTextContentString(text);
        object.setFontName(QStringLiteral("DejaVu Sans"));
        object.setFontOriginSize(12);
        object.setFontColor(kObject);
        object.setBackColor(kWhite);
        object.setMaskColor(kWhite);
        object.setTextOriginWidth(200);
        object.setAlpha(1);
    }
    clsAlbum album;
    clsCategory category;
    clsPhoto photo;
};

struct FillCase {
    const char* text;
    const char* filled;
};

// Runs each FillCase through fillTextPlaceholders with the fixture's album, category and photo.
class PlaceholderTest : public TextObjectTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PlaceholderTest, FillsFieldsThenAlbumThenCategoryAndRemovesTheRest) {
    EXPECT_EQ(fillTextPlaceholders(QString::fromUtf8(GetParam().text), &album, &category, &photo),
              QString::fromUtf8(GetParam().filled));
}

// Names match without case and with spaces trimmed. Album properties are looked up before category
// ones, as [@Description@] gives the album's text. Unknown names, FrontCover and the empty [@@]
// are removed, and an unclosed [@ is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlaceholderTest,
    ::testing::Values(FillCase{"A[@Place@]B", "ALakeB"}, FillCase{"A[@pLACE@]B[@Place@]", "ALakeBLake"},
                      FillCase{"A[@ Place @]B", "ALakeB"},
                      FillCase{"[@aUtHoR@], [@Author@]", "Ann Lee, Ann Lee"},
                      FillCase{"[@CategoryName@]", "Holidays"}, FillCase{"[@Description@]", "album text"},
                      FillCase{"[@DesignScreenWidth@] [@HadModifyBackground@]", "1024 True"},
                      FillCase{"x[@Nothing@]y", "xy"}, FillCase{"x[@FrontCover@]y", "xy"},
                      FillCase{"[@@]z", "z"}, FillCase{"no placeholder", "no placeholder"},
                      FillCase{"open [@Place", "open [@Place"}));

// A blank field value fills nothing. Without a category or photo, the field placeholder is removed
// while album placeholders still fill. With no album at all, the whole result is empty.
TEST_F(TextObjectTest, ABlankFieldValueOrNoPhotoLeavesNothing) {
    photo.ModifyDescValue(QStringLiteral("Place"), QStringLiteral("  "));
    EXPECT_EQ(fillTextPlaceholders(QStringLiteral("A[@Place@]B"), &album, &category, &photo),
              QStringLiteral("AB"));
    EXPECT_EQ(fillTextPlaceholders(QStringLiteral("A[@Place@]B[@Author@]"), &album, nullptr, nullptr),
              QStringLiteral("ABAnn Lee"));
    EXPECT_EQ(fillTextPlaceholders(QStringLiteral("[@Author@]"), nullptr, nullptr, nullptr), QString());
}

// The image given to setPicture is returned by the next Picture call only. The call after that
// renders the text at the 80-pixel width and stores the rendered height in TextOriginHeight.
TEST_F(TextObjectTest, APictureSetIsReadOnceThenTheTextRendersAgain) {
    clsText text;
    text.setTextContentString(QStringLiteral("Hi"));
    text.setFontName(QStringLiteral("DejaVu Sans"));
    text.setFontOriginSize(12);
    text.setTextOriginWidth(80);
    const QImage set = solid(3, 3, kObject);
    text.setPicture(set);
    EXPECT_EQ(text.Picture().cacheKey(), set.cacheKey());
    const QImage rendered = text.Picture();
    EXPECT_EQ(rendered.width(), 80);
    EXPECT_EQ(text.TextOriginHeight(), rendered.height());
}

// At display width 512 for design width 1024, the 200-wide text paints 100 wide and the rendered
// height is halved with rounding. HeightPercent follows the painted height over the 300-pixel
// area, while OriginWidth and OriginHeight keep the design size. The tmp pointers let Place be
// filled from the fixture's photo.
TEST_F(TextObjectTest, EditorViewAtHalfTheDesignWidthScalesTheRenderedText) {
    clsObjectInLayer object;
    makeText(object, QStringLiteral("[@Place@]\r\nline two"));
    object.setTextOriginHeight(5);
    object.tmpAlbum = &album;
    object.tmpCategory = &category;
    object.tmpPhoto = &photo;
    QImage area = solid(400, 300, kBack);
    object.getPaintPicture(area, 400, 300, 1024, 512);
    const int rendered = object.TextOriginHeight();
    EXPECT_GT(rendered, 5) << "the rendering wrote the height of its two rows";
    EXPECT_EQ(object.Picture().width(), 100);
    EXPECT_EQ(object.Picture().height(), qRound(rendered / 2.0));
    EXPECT_FLOAT_EQ(object.HeightPercent(), float(object.Picture().height()) / 300);
    EXPECT_EQ(object.OriginWidth, 200);
    EXPECT_EQ(object.OriginHeight, rendered);
    // The text shows, and only inside the painted piece at the top-left corner.
    QRect inked;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (colorAt(area, x, y) != kBack) inked |= QRect(x, y, 1, 1);
    EXPECT_FALSE(inked.isEmpty());
    EXPECT_TRUE(QRect(0, 0, 100, object.Picture().height()).contains(inked));
}

// A text of about 288K characters is rendered only down to what the area shows. TextOriginHeight
// lands between the shown design pixels and 40 more, yet ink still reaches the area's bottom rows,
// 285 to 299.
TEST_F(TextObjectTest, AHugeTextIsDrawnAsFarAsTheAreaShowsIt) {
    QString text;
    while (text.size() < 288 * 1024)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    // At the design size from half way down, and at half the design width from the top: the
    // area shows 150 and 600 design pixels of the text.
    struct Case {
        float startY;
        qint32 displayWidth;
        int shownDesignPixels;
    };
    for (const Case c : {Case{0.5f, 1024, 150}, Case{0.0f, 512, 600}}) {
        clsObjectInLayer object;
        makeText(object, text);
        clsPoint start;
        start.setY(c.startY);
        object.setOriginStartPoint(start);
        QImage area = solid(400, 300, kBack);
        object.getPaintPicture(area, 400, 300, 1024, c.displayWidth);
        // Cut below what can be seen, but down to the area's bottom edge.
        const int rendered = object.TextOriginHeight();
        EXPECT_GE(rendered, c.shownDesignPixels);
        EXPECT_LT(rendered, c.shownDesignPixels + 40);
        bool inkAtTheBottom = false;
        for (int y = 285; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                inkAtTheBottom |= colorAt(area, x, y) != kBack;
        EXPECT_TRUE(inkAtTheBottom) << "the text reaches the area's bottom edge";
    }
}

// With no text content, painting leaves the area's data untouched (the same cacheKey) and prepares
// no picture.
TEST_F(TextObjectTest, EmptyTextPaintsNothing) {
    clsObjectInLayer object;
    object.setObjectType(enumObjectType::enumText);
    object.setTextOriginWidth(200);
    QImage area = solid(50, 50, kBack);
    const qint64 before = area.cacheKey();
    object.getPaintPicture(area, 50, 50, 1024, 1024);
    EXPECT_EQ(area.cacheKey(), before);
    EXPECT_TRUE(object.Picture().isNull());
}

} // namespace
