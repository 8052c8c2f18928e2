/*
 * Tests fix the text forms that valuetext reads and writes. Singles and doubles are written in the
 * shortest form within their significant digits, with an E exponent. Parsing is strict and
 * locale-free, and integers are rounded half to even with a range check. Booleans are written as
 * True/False and dates as month/day/year. Most cases are tables run in a loop, with the text
 * echoed on failure.
 */
#include "model/ValueText.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace valuetext;

TEST(ValueText, SinglesAreShortestTextOfAtMostSevenDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {0.1f, "0.1"},
        {0.8f, "0.8"},
        {1024.0f, "1024"},
        {-1.5f, "-1.5"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0005f, "0.0005"},
        {352.0f, "352"},
        {3.4e38f, "3.4E+38"},
        {120.5f, "120.5"},
    };
    // Round trips are checked only for texts under nine characters; longer ones such as
    // 1.234568E+07 or 0.3333333 have lost digits.
    for (const auto& c : cases) {
        EXPECT_EQ(formatSingle(c.value), QString::fromLatin1(c.text)) << c.text;
        const auto back = parseSingle(QString::fromLatin1(c.text));
        ASSERT_TRUE(back.has_value()) << c.text;
        if (std::string(c.text).size() < 9) {
            EXPECT_FLOAT_EQ(*back, c.value) << c.text;
        }
    }
}

TEST(ValueText, DoublesKeepUpToFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {12000.054, "12000.054"}, // a 12 000 054-byte file in KB
        {360.054, "360.054"},
        {0.001, "0.001"},
        {-2.5, "-2.5"},
        {1234567.891, "1234567.891"},
        {1e-5, "1E-05"},
        {123456789012.345, "123456789012.345"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e15, "1E+15"},
    };
    // At most fifteen significant digits: 1/3 shows fifteen threes, and 1E+15 switches to exponent
    // form.
    for (const auto& c : cases)
        EXPECT_EQ(formatDouble(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(ValueText, NumberParsingIsLocaleFreeAndStrict) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"0.5", true},  {" 2 ", true},  {"+3", true},    {"1e-05", true}, {".5", true},
        {"5.", true},   {"", false},    {"0,5", false},  {"abc", false},  {"1x", false},
        {"inf", false}, {"nan", false}, {"0x10", false}, {"1e39", false}, {"--1", false},
    };
    // Surrounding spaces, a sign and a missing digit on either side of the point are accepted. A
    // comma point, trailing junk, infinity, NaN, hex and 1e39 (beyond single range) are refused.
    for (const auto& c : cases)
        EXPECT_EQ(parseSingle(QString::fromLatin1(c.text)).has_value(), c.ok) << c.text;
}

TEST(ValueText, IntegersRoundHalvesToEvenAndCheckTheirRange) {
    EXPECT_EQ(parseInteger32(QStringLiteral("16777215")), 16777215);
    EXPECT_EQ(parseInteger32(QStringLiteral("-1")), -1);
    // 2.5 rounds to 2 and 3.5 to 4; 2147483648 is one past the 32-bit maximum, and 32768 is one
    // past the 16-bit maximum.
    EXPECT_EQ(parseInteger32(QStringLiteral("2.5")), 2);
    EXPECT_EQ(parseInteger32(QStringLiteral("3.5")), 4);
    EXPECT_FALSE(parseInteger32(QStringLiteral("2147483648")).has_value());
    EXPECT_EQ(parseInteger16(QStringLiteral("32767")), 32767);
    EXPECT_FALSE(parseInteger16(QStringLiteral("32768")).has_value());
    EXPECT_FALSE(parseInteger16(QStringLiteral("")).has_value());
}

TEST(ValueText, BooleansReadWordsInAnyCaseOrNumbers) {
    EXPECT_EQ(formatBoolean(true), QStringLiteral("True"));
    EXPECT_EQ(formatBoolean(false), QStringLiteral("False"));
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {{"True", true}, {"fALSE", false},      {"0", false},      {"-1", true},
                 {"2.5", true},  {"yes", std::nullopt}, {"", std::nullopt}};
    // Words match in any case. Numbers read as true unless zero, so -1 and 2.5 are true. Other
    // words and empty text give no value.
    for (const auto& c : cases)
        EXPECT_EQ(parseBoolean(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ValueText, DatesLeaveOutMidnightAndTheZeroDate) {
    const auto at = [](QDate d, QTime t) { return AlbumDate(d, t, Qt::UTC); };
    const struct {
        AlbumDate value;
        const char* text;
    } cases[] = {
        {zeroDate(), "12:00:00 AM"},
        {at(QDate(2003, 7, 15), QTime(0, 0)), "7/15/2003"},
        {at(QDate(2003, 7, 15), QTime(13, 5, 9)), "7/15/2003 1:05:09 PM"},
        {at(QDate(2003, 12, 1), QTime(0, 30)), "12/1/2003 12:30:00 AM"},
        {at(QDate(1899, 12, 30), QTime(12, 0)), "12:00:00 PM"},
    };
    // Midnight drops the time, and a value on 1899-12-30 drops the date, so zeroDate() prints only
    // 12:00:00 AM. Hours run on a 12-hour clock with AM/PM, and each text must parse back to the
    // same value.
    for (const auto& c : cases) {
        EXPECT_EQ(formatDate(c.value), QString::fromLatin1(c.text));
        EXPECT_EQ(parseDate(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    // Month 13, free words and empty text are refused.
    EXPECT_FALSE(parseDate(QStringLiteral("13/1/2003")).has_value());
    EXPECT_FALSE(parseDate(QStringLiteral("yesterday")).has_value());
    EXPECT_FALSE(parseDate(QString()).has_value());
}

TEST(ValueText, RoundingTakesHalvesToTheEvenNeighbour) {
    // 120.5 goes to 120, 121.5 to 122 and -2.5 to -2; values that are not halves round to the
    // nearest integer.
    EXPECT_EQ(roundHalfEven(120.5), 120);
    EXPECT_EQ(roundHalfEven(121.5), 122);
    EXPECT_EQ(roundHalfEven(120.6), 121);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
}
