/*
 * Checks how effect names are drawn from the profile's shares, that a fixed seed reproduces
 * ChooseEffect's draw, and that a name that is no effect is reported once and replaced by Mask. It
 * also checks how names match and that PrepareEffectPictures scales both pictures to the display
 * size. Each case writes a fresh TestProfile and reads it back through the static calls.
 */
#include "EffectTestSupport.h"
#include "player/effects/EffectRun.h"
#include "player/effects/clsMovie.h"

#include <gtest/gtest.h>

namespace {

struct Share {
    const char* name;
    const char* percent;
};

// Writes EffectNumber and the numbered Effect_i and Percent_i keys, starting from 1 and in the
// order given, as EffectForDraw reads them.
void configure(TestProfile& profile, const std::vector<Share>& shares) {
    profile.set("Effect", "EffectNumber", QString::number(shares.size()));
    for (std::size_t i = 0; i < shares.size(); ++i) {
        profile.set("Effect", QStringLiteral("Effect_%1").arg(i + 1), QString::fromUtf8(shares[i].name));
        profile.set("Effect", QStringLiteral("Percent_%1").arg(i + 1), QString::fromUtf8(shares[i].percent));
    }
}

TEST(ChooseEffect, WithoutConfiguredEffectsEveryDrawIsMask) {
    TestProfile missing; // no file at all
    TestProfile zero;
    zero.set("Effect", "EffectNumber", "0");
    for (int r = 1; r <= 100; ++r) {
        EXPECT_EQ(clsMovie::EffectForDraw(r, missing.path()), "mask");
        EXPECT_EQ(clsMovie::EffectForDraw(r, zero.path()), "mask");
    }
}

TEST(ChooseEffect, SharesSplitTheDraws) {
    struct Case {
        std::vector<Share> shares;
        int from, to;
        const char* expected;
    };
    // Each case lists the whole range of draws that must give one name, so neighbouring ranges
    // meet at the share boundaries, at 50 and 51, 30 and 31, and 60 and 61.
    const std::vector<Case> cases = {
        {{{"Blend", "50"}, {"Wipe", "50"}}, 1, 50, "Blend"},
        {{{"Blend", "50"}, {"Wipe", "50"}}, 51, 100, "Wipe"},
        {{{"Blend", "30"}, {"Wipe", "30"}}, 1, 30, "Blend"},
        {{{"Blend", "30"}, {"Wipe", "30"}}, 31, 60, "Wipe"},
        {{{"Blend", "30"}, {"Wipe", "30"}}, 61, 100, "mask"},
        {{{"Blend", "0"}, {"Drag", "100"}}, 1, 100, "Drag"},   // a share of 0 is never chosen
        {{{"", "50"}, {"Drag", "50"}}, 1, 50, "mask"},         // an entry without a name
        {{{"Blend", "abc"}, {"Drag", "100"}}, 1, 100, "Drag"}, // an unreadable share counts 0
    };
    for (const Case& c : cases) {
        TestProfile profile;
        configure(profile, c.shares);
        for (int r = c.from; r <= c.to; ++r)
            EXPECT_EQ(clsMovie::EffectForDraw(r, profile.path()), QString::fromUtf8(c.expected))
                << "r = " << r;
    }
}

TEST(ChooseEffect, ASeededDrawIsReproducible) {
    TestProfile profile;
    configure(profile, {{"Blend", "50"}, {"Wipe", "50"}});
    clsMovie M;
    M.ProfilePath = profile.path();
    // A second generator with the same seed repeats ChooseEffect's draw of r, so the chosen name
    // must equal EffectForDraw's answer for that r.
    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        M.setFixedSeed(seed);
        EffectRandom random;
        random.seed(seed);
        const int r = random.wholePart(100) + 1;
        EXPECT_EQ(M.ChooseEffect(), clsMovie::EffectForDraw(r, profile.path()));
    }
}

TEST(ChooseEffect, ANameThatIsNoEffectIsReportedOnceAndMaskTakesItsPlace) {
    TestProfile profile;
    configure(profile, {{"Sparkle", "100"}});
    clsMovie M;
    M.ProfilePath = profile.path();
    QStringList shown;
    M.ShowMessage = [&shown](const QString& text) { shown << text; };
    EXPECT_EQ(M.ChooseEffect(), "mask");
    // The second call produces the same warning text, which warn drops, so only one warning is
    // kept and shown.
    EXPECT_EQ(M.ChooseEffect(), "mask");
    ASSERT_EQ(M.settingsWarnings().size(), 1);
    EXPECT_TRUE(M.settingsWarnings()[0].contains("\"Sparkle\"")) << M.settingsWarnings()[0].toStdString();
    EXPECT_EQ(shown, M.settingsWarnings());
    // A name that is no effect asked for directly is still a cut.
    EffectPictures boxes = testBoxes(16, 12);
    // The run is expected to report the name as unknown and take no steps, since MakeEffect gives
    // no effect for it.
    const EffectRunResult result = RunEffectToEnd(M, "Sparkle", boxes);
    EXPECT_FALSE(result.known);
    EXPECT_EQ(result.steps, 0);
}

TEST(ChooseEffect, EffectNamesMatchWithoutCase) {
    for (const char* name : {"mask", "MASK", "Effect_Mask", "effect_linetransform", " Blend "})
        EXPECT_TRUE(clsMovie::IsEffect(QString::fromLatin1(name))) << name;
    for (const char* name : {"", "Effect_", "Masks", "Fade"})
        EXPECT_FALSE(clsMovie::IsEffect(QString::fromLatin1(name))) << name;
}

TEST(PrepareEffectPictures, ScalesBothPicturesToTheDisplay) {
    const EffectPictures boxes =
        PrepareEffectPictures(testPicture(40, 30, 1), testPicture(80, 60, 2), QSize(20, 15));
    for (const QImage* p : {&boxes.objScr, &boxes.objTmp, &boxes.objTmp2, &boxes.objDest})
        EXPECT_EQ(p->size(), QSize(20, 15));
    // objDest starts equal to objTmp2, the old picture that the effects draw over.
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objTmp2), 0);
    // Null pictures still give display-size buffers whose colour bits at the origin are zero.
    const EffectPictures none = PrepareEffectPictures(QImage(), QImage(), QSize(4, 3));
    EXPECT_EQ(none.objScr.pixel(0, 0) & 0xFFFFFF, 0u);
}

} // namespace
