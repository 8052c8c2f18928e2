/*
 * Checks how slider weights become whole percent shares: each weight over the total, halves
 * rounded to even. An all-zero or empty list gives no shares at all.
 */
#include "player/core/EffectShares.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectShares, WeightsBecomeWholePercentHalvesToEven) {
    EXPECT_EQ(sharesInPercent({50, 50, 50}), (QList<int>{33, 33, 33}));
    EXPECT_EQ(sharesInPercent({10, 30}), (QList<int>{25, 75}));
    EXPECT_EQ(sharesInPercent({1, 0, 0}), (QList<int>{100, 0, 0}));
    EXPECT_EQ(sharesInPercent({1, 7}), (QList<int>{12, 88})); // 12.5 to the even 12, 87.5 to 88
    EXPECT_TRUE(sharesInPercent({0, 0}).isEmpty());
    EXPECT_TRUE(sharesInPercent({}).isEmpty());
}

} // namespace
