/*
 * Checks leadingNumber and leadingDecimal, which read a number at the start of a text after
 * blanks. leadingNumber reports success through a bool pointer and clamps values that do not fit
 * to the 64-bit limits. leadingDecimal returns success and writes the value through a reference.
 */
#include "util/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct NumberCase {
    const char* text;
    std::int64_t value;
    bool found;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    const NumberCase cases[] = {
        {" 42abc", 42, true},
        {"\t-7", -7, true},
        {"+5 ", 5, true},
        {"x1", 0, false},
        {"", 0, false},
        {"-", 0, false},
        {"12.9", 12, true},
        {"٣", 0, false}, // digits of other scripts are not numbers here
        {"9223372036854775807", kMax, true},
        {"-9223372036854775808", kMin, true},
        // Too large for 64 bits: the limit, never a wrapped or truncated value.
        {"9223372036854775808", kMax, true},
        {"99999999999999999999", kMax, true},
        {"-99999999999999999999", kMin, true},
    };
    for (const NumberCase& c : cases) {
        // found starts as the opposite of the expected value, so the check fails unless
        // leadingNumber sets it on every call.
        bool found = !c.found;
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text), &found), c.value) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST(LeadingNumber, DecimalsReadTheLongestNumberAtTheStart) {
    double value = 0;
    // Decimals accept an exponent and a leading dot, and text after the number is ignored.
    ASSERT_TRUE(leadingDecimal(" 12.5cm", value));
    EXPECT_EQ(value, 12.5);
    ASSERT_TRUE(leadingDecimal("1E-05", value));
    EXPECT_EQ(value, 1e-05);
    ASSERT_TRUE(leadingDecimal("-.5", value));
    EXPECT_EQ(value, -0.5);
    EXPECT_FALSE(leadingDecimal("abc", value));
    EXPECT_FALSE(leadingDecimal("", value));
}

} // namespace
