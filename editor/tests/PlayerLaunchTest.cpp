#include "editor/export/PlayerLaunch.h"

#include <gtest/gtest.h>

TEST(PlayerLaunch, AviCommandJoinsItsPartsWithStars) {
    EXPECT_EQ(AviArgument("/home/me/My Album/album.vq2", AviTargetName("/home/me/F/trip")),
              "/2*/home/me/My Album/album.vq2*/home/me/F/trip.avi");
    EXPECT_EQ(PlayArgument("/home/me/My Album/album.vq2"), "/1*/home/me/My Album/album.vq2");
}

TEST(PlayerLaunch, AviNameRule) {
    for (const auto& [given, expected] : {std::pair{"trip", "trip.avi"}, std::pair{"trip.AVI", "trip.AVI"},
                                          std::pair{"trip.avi.bak", "trip.avi.bak.avi"}})
        EXPECT_EQ(AviTargetName(given), QString(expected)) << given;
}
