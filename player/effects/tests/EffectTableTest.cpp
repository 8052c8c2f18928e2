// Every effect in every mode, in AVI export with the default settings: the number of frames
// it records and what the display holds after its last step.

#include "EffectTestSupport.h"
#include "player/effects/EffectRun.h"
#include "player/effects/clsMovie.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    const char* effect;
    int modes;           // how many modes its first draw chooses from
    int mode;            // the mode the seed picks
    int frames;          // frames recorded in AVI export with the defaults
    int secondDraw = -1; // Shutter's stagger draw: 0 staggers, 1 does not
};

std::vector<ModeCase> allCases() {
    std::vector<ModeCase> cases;
    for (int m = 0; m < 5; ++m)
        cases.push_back({"Blend", 5, m, 100});
    for (int m = 0; m < 8; ++m)
        cases.push_back({"Drag", 8, m, 100});
    for (int m = 0; m < 22; ++m)
        cases.push_back({"Wipe", 22, m, m >= 18 ? 50 : 100});
    for (int m = 0; m < 12; ++m)
        cases.push_back({"Mask", 12, m, 100});
    for (int m = 0; m < 4; ++m)
        for (int k = 0; k < 2; ++k)
            cases.push_back({"Shutter", 4, m, 100, k});
    for (int m = 0; m < 4; ++m)
        cases.push_back({"Matrix", 4, m, 30}); // its own setting, 30
    cases.push_back({"RndSquare", 1, 0, 100}); // 1200 squares, every 12th
    const int lineFrames[10] = {100, 100, 100, 100, 80, 80, 80, 80, 50, 40};
    for (int m = 0; m < 20; ++m)
        cases.push_back({"LineTransform", 20, m, m < 10 ? lineFrames[m] : 100});
    return cases;
}

std::string caseName(const testing::TestParamInfo<ModeCase>& info) {
    std::string name = std::string(info.param.effect) + "_" + std::to_string(info.param.mode);
    if (info.param.secondDraw >= 0) name += info.param.secondDraw == 0 ? "_staggered" : "_together";
    return name;
}

class EffectModes : public testing::TestWithParam<ModeCase> {};

TEST_P(EffectModes, RecordsItsFramesAndEndsOnTheNewPicture) {
    const ModeCase& c = GetParam();
    TestProfile profile; // no file: every default
    clsMovie M;
    M.ProfilePath = profile.path();
    M.isVCD = true;
    M.BackgroundPicture = testPicture(120, 90, 3);
    M.Random().seed(seedWhere([&](EffectRandom& r) {
        return r.wholePart(c.modes) == c.mode && (c.secondDraw < 0 || r.wholePart(2) == c.secondDraw);
    }));
    EffectPictures boxes = testBoxes(120, 90);
    const QImage newPicture = boxes.objScr.copy();

    // The first step already changes the display, but does not finish the transition.
    EffectPictures firstStep = testBoxes(120, 90);
    clsMovie first;
    first.ProfilePath = profile.path();
    first.isVCD = true;
    first.Random() = M.Random();
    const auto steps = first.MakeEffect(QString::fromLatin1(c.effect), firstStep);
    ASSERT_NE(steps, nullptr);
    EffectStep step;
    ASSERT_TRUE(steps->next(step));
    EXPECT_GT(differingPixels(firstStep.objDest, newPicture), 0);

    const EffectRunResult result = RunEffectToEnd(M, QString::fromLatin1(c.effect), boxes);
    EXPECT_TRUE(result.known);
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.recorded, c.frames);
    EXPECT_EQ(differingPixels(boxes.objDest, newPicture), 0);
    EXPECT_EQ(differingPixels(boxes.objScr, newPicture), 0) << "the new picture is never drawn on";
}

INSTANTIATE_TEST_SUITE_P(All, EffectModes, testing::ValuesIn(allCases()), caseName);

} // namespace
