/*
 * what() joins source, description and number as "source: description (number)" and leaves the
 * description's %1 unexpanded.
 */
#include "util/QuoralisError.h"

#include <gtest/gtest.h>

namespace {

TEST(QuoralisError, CarriesNumberSourceAndDescription) {
    const QuoralisError e(715, QStringLiteral("clsPhoto"),
                          QStringLiteral("getDescValue(%1 Title):Key is not exist!"));
    EXPECT_EQ(e.number(), 715);
    EXPECT_EQ(e.source(), QStringLiteral("clsPhoto"));
    EXPECT_EQ(e.description(), QStringLiteral("getDescValue(%1 Title):Key is not exist!"));
    EXPECT_STREQ(e.what(), "clsPhoto: getDescValue(%1 Title):Key is not exist! (715)");
}

} // namespace
