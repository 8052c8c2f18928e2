/*
 * Checks ProtectName: a blank is added after any '<' not already followed by one, and all other
 * text, the empty string included, is left alone.
 */
#include "editor/core/NameProtection.h"

#include <gtest/gtest.h>

TEST(NameProtection, EveryOpeningBracketIsFollowedByOneBlank) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"a<b", "a< b"},    {"a< b", "a< b"},   {"a<<b", "a< < b"},    {"<PV>", "< PV>"},
        {"plain", "plain"}, {"a<  b", "a<  b"}, {"</PD>x", "< /PD>x"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProtectName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored)) << c.typed;
}
