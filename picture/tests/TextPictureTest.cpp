// Text pictures: wrapping by characters, empty lines, the fitted height and the font.
#include "picture/TextLayout.h"
#include "picture/clsDC.h"
#include "picture/tests/PictureTestSupport.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Every test first calls ensureGuiApplication, before any font or text picture is made.
class TextPictureTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }

    // White text on black in DejaVu Sans 12 pt.
    QImage render(const QString& text, int width, int& height,
                  const QString& face = QStringLiteral("DejaVu Sans"), bool bold = false, int weight = 0) {
        // GetTextPicture writes the fitted height back through the height reference, replacing
        // whatever the caller passed in.
        return clsDC().GetTextPicture(text, face, kWhite, 12, kBlack, bold, false, false, false, weight, 0,
                                      width, height);
    }

    // One row's height, measured by drawing a single "A". The height checks below are written as
    // multiples of it.
    int rowHeight() {
        int h = 0;
        render(QStringLiteral("A"), 200, h);
        return h;
    }

    // A band has ink when fewer than all of its pixels are the black background. For example, a
    // 200x20 band counts as inked below 4000 black pixels.
    static bool rowHasInk(const QImage& picture, int top, int height) {
        return countOfColor(picture.copy(0, top, picture.width(), height), kBlack) < picture.width() * height;
    }
};

TEST_F(TextPictureTest, EmptyMiddleLineStillTakesARow) {
    const int row = rowHeight();
    int height = 5;
    // Two CRLFs make three rows, the middle one blank. The starting height 5 plays no part in the
    // result.
    const QImage picture = render(QStringLiteral("Top\r\n\r\nBottom"), 200, height);
    EXPECT_EQ(height, 3 * row);
    ASSERT_EQ(picture.size(), QSize(200, 3 * row));
    EXPECT_TRUE(rowHasInk(picture, 0, row));
    EXPECT_FALSE(rowHasInk(picture, row, row));
    EXPECT_TRUE(rowHasInk(picture, 2 * row, row)) << "rows below the starting height are drawn too";
}

// Text, the height passed in, and the number of rows the text must take.
struct HeightCase {
    const char* text;
    int startingHeight;
    int rows;
};

class TextHeightTest : public TextPictureTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(TextHeightTest, HeightIsRowsTimesRowHeightWhateverWasPassedIn) {
    const int row = rowHeight();
    int height = GetParam().startingHeight;
    const QImage picture = render(QString::fromLatin1(GetParam().text), 300, height);
    EXPECT_EQ(height, GetParam().rows * row);
    EXPECT_EQ(picture.height(), height);
    EXPECT_EQ(picture.width(), 300);
}

// Worked: an empty text still takes one row, "\r\n" takes two, and a lone LF takes one. Starting
// heights of 0, 1, 1000 or 40 never change the result.
INSTANTIATE_TEST_SUITE_P(Texts, TextHeightTest,
                         ::testing::Values(HeightCase{"One", 1, 1}, HeightCase{"One", 1000, 1},
                                           HeightCase{"", 40, 1}, HeightCase{"a\r\nb\r\nc", 0, 3},
                                           // a lone LF is not a line break
                                           HeightCase{"a\nb", 0, 1}, HeightCase{"\r\n", 0, 2}));

// Text to wrap, and the column width counted in advances of "M".
struct WrapCase {
    const char* text;
    int columnInCharacters; // column width in widths of "M"
};

class WrapTest : public TextPictureTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BreaksByCharactersBeforeTheFirstThatDoesNotFit) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const int column = GetParam().columnInCharacters * metrics.horizontalAdvance(QLatin1Char('M'));
    const QString text = QString::fromLatin1(GetParam().text);
    const QStringList rows = wrapTextIntoRows(text, metrics, column);
    // Joining the rows must give back the text exactly, so wrapping never drops or adds a
    // character.
    EXPECT_EQ(rows.join(QString()), text);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].isEmpty());
        // A single character may overflow the column; only rows of two or more must fit.
        if (rows[i].size() > 1) {
            EXPECT_LE(metrics.horizontalAdvance(rows[i]), column) << i;
        }
        // Each row is as long as fits: one more character would not.
        if (i + 1 < rows.size() && column > 0) {
            EXPECT_GT(metrics.horizontalAdvance(rows[i] + rows[i + 1].left(1)), column) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, WrapTest,
                         ::testing::Values(WrapCase{"Photographers", 4},
                                           WrapCase{"in the middle of a word", 5}, WrapCase{"ABC", 0},
                                           WrapCase{"fits", 10}));

TEST_F(TextPictureTest, ATextTallerThanAnyScreenIsCutBelowWhatCanBeSeen) {
    const int row = rowHeight();
    QString text;
    while (text.size() < 288 * 1024)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    int height = 0;
    const QImage picture = render(text, 300, height);
    // The height is cut to the fewest whole rows that reach kTallestTextPicture. For example, a
    // limit of 100 with 19-pixel rows would give 6 rows, 114 pixels.
    const int rows = (kTallestTextPicture + row - 1) / row;
    EXPECT_EQ(height, rows * row);
    ASSERT_EQ(picture.size(), QSize(300, height));
    EXPECT_TRUE(rowHasInk(picture, height - row, row)) << "the last row kept is drawn";
    // The top is drawn as it would be without the cut.
    int shortHeight = 0;
    const QImage top = render(text.left(2000), 300, shortHeight);
    ASSERT_GT(shortHeight, 10 * row);
    // The first ten rows must match a render of a 2000-character prefix, so the cut does not shift
    // the layout above it.
    EXPECT_EQ(picture.copy(0, 0, 300, 10 * row), top.copy(0, 0, 300, 10 * row));
}

TEST_F(TextPictureTest, ColumnNarrowerThanOneCharacterPrintsOneCharacterPerRow) {
    const int row = rowHeight();
    int height = 0;
    // A 3-pixel column is narrower than a "W", yet each character still gets its own row, 4 in
    // all, and the width stays 3.
    const QImage picture = render(QStringLiteral("WWWW"), 3, height);
    EXPECT_EQ(height, 4 * row);
    EXPECT_EQ(picture.width(), 3);
}

// A weight of 400 with the bold flag set draws like plain text. A weight of 0 leaves the bold flag
// in effect.
TEST_F(TextPictureTest, TheWeightDecidesOverTheBoldFlag) {
    int h1 = 0, h2 = 0, h3 = 0;
    const QImage boldByFlagOnly =
        render(QStringLiteral("Weight"), 200, h1, QStringLiteral("DejaVu Sans"), true, 0);
    const QImage normalByWeight =
        render(QStringLiteral("Weight"), 200, h2, QStringLiteral("DejaVu Sans"), true, 400);
    const QImage plain = render(QStringLiteral("Weight"), 200, h3, QStringLiteral("DejaVu Sans"), false, 0);
    EXPECT_TRUE(samePixels(normalByWeight, plain));
    EXPECT_FALSE(samePixels(boldByFlagOnly, plain));
}

TEST_F(TextPictureTest, AFaceThatIsNotInstalledFallsBack) {
    int height = 0;
    const QImage picture =
        render(QStringLiteral("Fallback"), 200, height, QStringLiteral("No Such Face 1998"));
    // A face that is not installed must still give a positive height and visible ink.
    ASSERT_GT(height, 0);
    EXPECT_TRUE(rowHasInk(picture, 0, height));
}

TEST_F(TextPictureTest, ColoursAreAlbumColours) {
    int height = 0;
    const QImage picture = clsDC().GetTextPicture(QStringLiteral("I"), QStringLiteral("DejaVu Sans"), kRed,
                                                  30, kBlue, true, false, false, false, 0, 0, 60, height);
    EXPECT_GT(countOfColor(picture, kRed), 0);
    EXPECT_GT(countOfColor(picture, kBlue), 0);
}

TEST_F(TextPictureTest, NoColumnGivesNoPicture) {
    int height = 17;
    // A zero column gives a null picture. The height passed in is not checked afterwards.
    EXPECT_TRUE(render(QStringLiteral("x"), 0, height).isNull());
}

} // namespace
