// The print preview's layout rules, with numbers worked by hand. The page is an A4 sheet
// across (842 x 595 points = 16840 x 11900 twips) unless a case says otherwise.
#include "editor/core/PrintLayout.h"

#include <gtest/gtest.h>

namespace {

// Builds a layout with only the page size set, A4 across in twips by default, for cases where
// nothing but the page matters.
PrintLayout onPage(int pageWidth = 16840, int pageHeight = 11900) {
    PrintLayout layout;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    return layout;
}

// Sets the natural and printable sizes directly, skipping ApplyMargins, so the fitting rules can
// be tried against any area, including empty or negative ones.
PrintLayout withArea(int naturalWidth, int naturalHeight, int printableWidth, int printableHeight) {
    PrintLayout layout = onPage();
    layout.naturalWidth = naturalWidth;
    layout.naturalHeight = naturalHeight;
    layout.printableWidth = printableWidth;
    layout.printableHeight = printableHeight;
    return layout;
}

// At 1440 twips an inch and 96 pixels an inch a pixel is 15 twips; a size with either side zero
// gives 0 x 0 on both sides, not a strip.
TEST(PrintLayout, NaturalSizeIsFifteenTwipsAPixel) {
    EXPECT_EQ(NaturalSizeTwips({1024, 768}), QSize(15360, 11520));
    EXPECT_EQ(NaturalSizeTwips({1, 1}), QSize(15, 15));
    EXPECT_EQ(NaturalSizeTwips({}), QSize(0, 0));
    EXPECT_EQ(NaturalSizeTwips({0, 10}), QSize(0, 0));
}

struct MarginCase {
    PrintMargins margins;
    int left, top, printableWidth, printableHeight;
};

TEST(PrintLayout, MarginsBecomeTwipsRoundedHalfToEven) {
    // A millimetre counts as 56.7 twips, so 10 mm is exactly 567. Left and top are rounded on
    // their own; the printable size is the page less the rounded left or top and the unrounded
    // right or bottom, rounded at the end: 16840 - 284 - 283.5 = 16272.5 -> 16272.
    const MarginCase cases[] = {
        {{10, 10, 10, 10}, 567, 567, 15706, 10766},
        {{0, 0, 0, 0}, 0, 0, 16840, 11900},
        // 708.75 -> 709, 425.25 -> 425; 11900 - 425 - 283.5 = 11191.5 -> 11192.
        {{12.5, 7.5, 20, 5}, 709, 425, 14997, 11192},
        // 283.5 -> 284 and 850.5 -> 850 (halves to even); 16272.5 -> 16272, 10199.5 -> 10200.
        {{5, 15, 5, 15}, 284, 850, 16272, 10200},
        // A negative margin counts as none.
        {{-5, -1, -20, 10}, 0, 0, 16840, 11333},
        // Margins wider than the page leave a negative printable size, which no step divides by.
        {{200, 10, 200, 10}, 11340, 567, -5840, 10766},
    };
    for (const MarginCase& c : cases) {
        PrintLayout layout = onPage();
        ApplyMargins(layout, c.margins);
        EXPECT_EQ(layout.leftMargin, c.left) << c.margins.left;
        EXPECT_EQ(layout.topMargin, c.top) << c.margins.top;
        EXPECT_EQ(layout.printableWidth, c.printableWidth) << c.margins.left << " " << c.margins.right;
        EXPECT_EQ(layout.printableHeight, c.printableHeight) << c.margins.top << " " << c.margins.bottom;
    }
}

TEST(PrintLayout, AMarginBoxTurnsNegativeIntoZeroAndKeepsTheRestAsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"-5", "0"},    {"-0.5", "0"}, {"12", "12"},   {"12.5", "12.5"}, {"", ""},
        {"abc", "abc"}, {"-", "-"},    {" -3mm", "0"}, {"0", "0"},
    };
    // A text whose leading number is negative, after any spaces, becomes "0"; every other text,
    // even one that is not a number or is a lone minus sign still being typed, is left as it was.
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(MarginTextAfterChange(QString::fromLatin1(typed)), QString::fromLatin1(kept)) << typed;
}

// Leading spaces are skipped and anything after the number is ignored; no leading number, or one
// too large to hold, reads as 0.
TEST(PrintLayout, BoxValuesAreTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(BoxValue("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(BoxValue(" 7 mm"), 7);
    EXPECT_DOUBLE_EQ(BoxValue(""), 0);
    EXPECT_DOUBLE_EQ(BoxValue("x1"), 0);
    EXPECT_DOUBLE_EQ(BoxValue("-4"), -4);
    EXPECT_DOUBLE_EQ(BoxValue("1e999"), 0) << "no infinite margins";
}

struct FitCase {
    const char* what;
    int naturalWidth, naturalHeight, printableWidth, printableHeight;
    int printedWidth, printedHeight, left, top;
};

TEST(PrintLayout, AutoSizeFitsKeepsProportionsNeverEnlargesAndCentres) {
    const FitCase cases[] = {
        // r = 1.3333334 < 15706 / 10766: the height limits; 10766 * r = 14354.67; (15706 - 14355) / 2
        // = 675.5 -> 676.
        {"1024 x 768 on A4 across", 15360, 11520, 15706, 10766, 14355, 10766, 676, 0},
        // r = 4: the width limits; 15706 / 4 = 3926.5 -> 3926; (10766 - 3926) / 2 = 3420.
        {"a wide strip", 30000, 7500, 15706, 10766, 15706, 3926, 0, 3420},
        // Smaller than the area: its own size, centred.
        {"a small picture", 3000, 1500, 15706, 10766, 3000, 1500, 6353, 4633},
        // r = 0.05 (single precision): 10766 * r = 538.3 -> 538, narrower than the picture.
        {"a tall strip", 1000, 20000, 15706, 10766, 538, 10766, 7584, 0},
        {"no picture", 0, 0, 15706, 10766, 0, 0, 7853, 5383},
        {"no printable area", 3000, 1500, -100, 500, 0, 0, -50, 250},
    };
    // Centring puts the picture at half the room left over on each side, which for an empty
    // picture is half the area and for a negative area can be negative (-100 / 2 = -50).
    for (const FitCase& c : cases) {
        PrintLayout layout = withArea(c.naturalWidth, c.naturalHeight, c.printableWidth, c.printableHeight);
        AutoSize(layout);
        EXPECT_EQ(layout.printedWidth, c.printedWidth) << c.what;
        EXPECT_EQ(layout.printedHeight, c.printedHeight) << c.what;
        EXPECT_EQ(layout.pictureLeft, c.left) << c.what;
        EXPECT_EQ(layout.pictureTop, c.top) << c.what;
    }
}

TEST(PrintLayout, OriginSizeCentresButNeverLeavesTheAreaToTheLeftOrTop) {
    const FitCase cases[] = {
        {"larger than the area", 24000, 18000, 15706, 10766, 24000, 18000, 0, 0},
        {"smaller than the area", 3000, 1500, 15706, 10766, 3000, 1500, 6353, 4633},
        // (15706 - 15360) / 2 = 173 across; taller than the area, so at its top.
        {"taller only", 15360, 11520, 15706, 10766, 15360, 11520, 173, 0},
    };
    for (const FitCase& c : cases) {
        PrintLayout layout = withArea(c.naturalWidth, c.naturalHeight, c.printableWidth, c.printableHeight);
        layout.printedWidth = 5; // whatever it was before
        // Origin Size prints at the natural size and centres, but a side left negative by a
        // picture larger than the area is set to 0, so the picture hangs off the right or bottom
        // only.
        OriginSize(layout);
        EXPECT_EQ(layout.printedWidth, c.printedWidth) << c.what;
        EXPECT_EQ(layout.printedHeight, c.printedHeight) << c.what;
        EXPECT_EQ(layout.pictureLeft, c.left) << c.what;
        EXPECT_EQ(layout.pictureTop, c.top) << c.what;
    }
}

TEST(PrintLayout, AlignCenterIsNotLimitedAndAlignLeftTopGoesToTheCorner) {
    PrintLayout layout = withArea(24000, 18000, 15706, 10766);
    OriginSize(layout);
    AlignCenter(layout);
    // (15706 - 24000) / 2 and (10766 - 18000) / 2: spreading into the margins on all sides.
    EXPECT_EQ(layout.pictureLeft, -4147);
    EXPECT_EQ(layout.pictureTop, -3617);
    // Align Left Top moves the picture to 0, 0 in the printable area, the corner inside the
    // margins, without resizing it.
    AlignLeftTop(layout);
    EXPECT_EQ(layout.pictureLeft, 0);
    EXPECT_EQ(layout.pictureTop, 0);
    EXPECT_EQ(layout.printedWidth, 24000) << "aligning keeps the size";
}

TEST(PrintLayout, SizePercentagesChangeOneSideOnly) {
    struct Case {
        int natural;
        double percent;
        int printed;
    };
    // The printed side is the natural side times the percentage, rounded with halves to even (45
    // at 50 % = 22.5 -> 22, 15 at 50 % = 7.5 -> 8); neither negative percentages nor sizes beyond
    // the printable area are limited.
    const Case cases[] = {
        {15360, 50, 7680}, {15360, 93.5, 14362}, {15360, 100, 15360}, {45, 50, 22},
        {15, 50, 8},       {15360, 0, 0},        {15360, -10, -1536}, {3000, 1000, 30000},
    };
    for (const Case& c : cases) {
        PrintLayout layout = withArea(c.natural, 11520, 15706, 10766);
        layout.printedHeight = 10771;
        SetPrintedWidthPercent(layout, c.percent);
        EXPECT_EQ(layout.printedWidth, c.printed) << c.natural << " at " << c.percent;
        EXPECT_EQ(layout.printedHeight, 10771) << "the height stays";
    }
    PrintLayout layout = withArea(15360, 11520, 15706, 10766);
    layout.printedWidth = 123;
    SetPrintedHeightPercent(layout, 50);
    EXPECT_EQ(layout.printedHeight, 5760);
    EXPECT_EQ(layout.printedWidth, 123);
}

TEST(PrintLayout, ShownPercentagesHaveAtMostOneDecimal) {
    struct Case {
        int printed, natural;
        const char* text;
    };
    // The percentage is printed over natural counted in tenths and rounded; trailing zeros are
    // dropped, and a zero natural size shows "0" whatever is printed.
    const Case cases[] = {
        {14355, 15360, "93.5"},
        {15360, 15360, "100"},
        {7680, 15360, "50"},
        {1, 3, "33.3"},
        {0, 0, "0"},
        {5, 0, "0"},
        {-7680, 15360, "-50"},
        // In tenths of a percent: 0.125 -> 0, 2.5 -> 2 and 3.5 -> 4 (halves to even).
        {1, 8000, "0"},
        {5, 2000, "0.2"},
        {7, 2000, "0.4"},
        {30000, 3000, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(ShownPercent(c.printed, c.natural)), QString::fromLatin1(c.text))
            << c.printed << " of " << c.natural;
}

TEST(PrintLayout, CopiesAreAtLeastOneAndAtMostWhatAPrinterTakes) {
    struct Case {
        const char* text;
        int previous, copies;
    };
    // Empty, zero, negative and unreadable texts all give one copy; halves round to even; only a
    // number above 32767 keeps the previous count, and " 12x" reads its leading 12.
    const Case cases[] = {
        {"", 4, 1},  {"0", 4, 1},     {"-3", 4, 1},        {"2.5", 1, 2}, {"3.5", 1, 4},
        {"7", 1, 7}, {"40000", 3, 3}, {"32767", 1, 32767}, {"abc", 5, 1}, {" 12x", 1, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopiesAfterChange(QString::fromLatin1(c.text), c.previous), c.copies) << c.text;
}

TEST(PrintLayout, OpeningFitsAndFollowsTheShownPercentages) {
    // Auto Size gives 14355 x 10766 at 676, 0; the boxes then show 93.5 % and 93.5 % (934.57
    // and 934.55 tenths), and the size follows them: 15360 * 0.935 = 14361.6, 11520 * 0.935 =
    // 10771.2. The place stays where Auto Size put it.
    const PrintLayout layout = OpenPrintLayout({15360, 11520}, {16840, 11900}, {10, 10, 10, 10});
    EXPECT_EQ(layout.leftMargin, 567);
    EXPECT_EQ(layout.printableWidth, 15706);
    EXPECT_EQ(layout.printableHeight, 10766);
    // The opening size is rebuilt from the rounded percentages, so it is 7 twips wider and 5
    // taller than Auto Size made it, and the height now exceeds the 10766-twip area.
    EXPECT_EQ(layout.printedWidth, 14362);
    EXPECT_EQ(layout.printedHeight, 10771);
    EXPECT_EQ(layout.pictureLeft, 676);
    EXPECT_EQ(layout.pictureTop, 0);
    EXPECT_EQ(ShownTexts(layout).width, "93.5");
    EXPECT_EQ(ShownTexts(layout).height, "93.5");
    EXPECT_EQ(ShownTexts(layout).copies, "1");
}

TEST(PrintLayout, OnlyAShownTextThatChangesTakesTheSizeBack) {
    PrintLayout layout = OpenPrintLayout({15360, 11520}, {16840, 11900}, {10, 10, 10, 10});
    // The text goes from "93.5" to "100" here, so the size is taken back from 100 %, which is the
    // natural size Origin Size already gave.
    RunLayoutCommand(layout, OriginSize);
    EXPECT_EQ(layout.printedWidth, 15360);
    EXPECT_EQ(layout.pictureLeft, 173);
    RunLayoutCommand(layout, AutoSize); // "100" -> "93.5": taken back from 93.5 %
    EXPECT_EQ(layout.printedWidth, 14362);
    EXPECT_EQ(layout.printedHeight, 10771);
    RunLayoutCommand(layout, AutoSize); // still "93.5": Auto Size's own size stays
    EXPECT_EQ(layout.printedWidth, 14355);
    EXPECT_EQ(layout.printedHeight, 10766);
}

TEST(PrintLayout, ASmallPictureOpensAtItsOwnSizeCentred) {
    const PrintLayout layout = OpenPrintLayout({3000, 1500}, {16840, 11900}, {10, 10, 10, 10});
    // A picture within the area opens at 100 %, so taking the size back from the shown texts
    // changes nothing.
    EXPECT_EQ(layout.printedWidth, 3000);
    EXPECT_EQ(layout.printedHeight, 1500);
    EXPECT_EQ(layout.pictureLeft, 6353);
    EXPECT_EQ(layout.pictureTop, 4633);
    EXPECT_EQ(ShownTexts(layout).width, "100");
    EXPECT_EQ(ShownTexts(layout).height, "100");
}

TEST(PrintLayout, APictureWithoutPixelsOpensWithNothingToPrint) {
    const PrintLayout layout = OpenPrintLayout({0, 0}, {16840, 11900}, {10, 10, 10, 10});
    // With a natural size of 0 the shown percentage is "0" and the size taken back from it is 0.
    EXPECT_EQ(layout.printedWidth, 0);
    EXPECT_EQ(ShownTexts(layout).width, "0");
}

TEST(PrintLayout, ALandscapePageFillsThePreviewWidthAndAPortraitOneItsHeight) {
    PrintLayout layout = OpenPrintLayout({15360, 11520}, {16840, 11900}, {10, 10, 10, 10});
    // a = b = 6135 - 300 = 5835; 5835 / (16840 / 11900) = 4123.3 -> 4123, centred: 150, 1006.
    PrintPreviewGeometry g = PreviewGeometry(layout, {6135, 6135});
    EXPECT_EQ(g.page, QRect(150, 1006, 5835, 4123));
    // The shadow is the page moved 60 units right and down.
    EXPECT_EQ(g.shadow, QRect(210, 1066, 5835, 4123));
    // 5835 * 567 / 16840 = 196.46, 4123 * 567 / 11900 = 196.45, 5835 * 15706 / 16840 = 5442.07,
    // 4123 * 10766 / 11900 = 3730.10.
    EXPECT_EQ(g.printable, QRect(196, 196, 5442, 3730));
    // 5442 * 676 / 15706 = 234.23; 5442 * 14362 / 15706 = 4976.32; 3730 * 10771 / 10766 = 3731.73.
    EXPECT_NEAR(g.image.x(), 234.228, 0.001);
    // The image rect is in floating point, measured from the printable rect's corner and drawn at
    // the printed size, so it may overrun the printable area (3731.7 > 3730).
    EXPECT_NEAR(g.image.y(), 0, 1e-9);
    EXPECT_NEAR(g.image.width(), 4976.315, 0.001);
    EXPECT_NEAR(g.image.height(), 3731.732, 0.001);

    // Turned to portrait the page's height limits instead: 5835 * 11900 / 16840 = 4123.3 -> 4123
    // wide, centred at 1006 across.
    layout.pageWidth = 11900;
    layout.pageHeight = 16840;
    g = PreviewGeometry(layout, {6135, 6135});
    EXPECT_EQ(g.page, QRect(1006, 150, 4123, 5835));
    EXPECT_EQ(PreviewGeometry(onPage(0, 0), {6135, 6135}).page, QRect()) << "no page, nothing drawn";
}

TEST(PrintLayout, ADraggedPictureTakesItsPlaceFromThePreview) {
    PrintLayout layout = withArea(15360, 11520, 15706, 10766);
    layout.pictureLeft = 11;
    layout.pictureTop = 22;
    // 300 * 15706 / 5442 = 865.82; -150 * 10766 / 3730 = -432.95: outside the area is kept.
    EXPECT_EQ(PicturePlaceFromPreview(layout, {300, -150}, {5442, 3730}), QPoint(866, -433));
    // With an empty preview area the current place is returned unchanged.
    EXPECT_EQ(PicturePlaceFromPreview(layout, {300, -150}, {0, 0}), QPoint(11, 22));
    // There and back: the place from the drawing of a place is that place.
    layout.pictureLeft = 4000;
    layout.pictureTop = -900;
    const QRectF drawn = PreviewImageRect(layout, {5442, 3730});
    EXPECT_EQ(PicturePlaceFromPreview(layout, drawn.topLeft(), {5442, 3730}), QPoint(4000, -900));
    EXPECT_EQ(PreviewImageRect(withArea(1, 1, 0, 10), {10, 10}), QRectF()) << "no area, no picture";
}

} // namespace
