// Bad settings end the effect with a message before anything is drawn; tiny pictures draw.

#include "player/effects/EffectSettings.h"

#include "EffectTestSupport.h"
#include "player/effects/EffectRun.h"
#include "player/effects/clsMovie.h"

#include <gtest/gtest.h>

namespace {

// One numeric setting: the profile section named after the effect and the key read from it.
struct Key {
    const char* effect;
    const char* key;
};

// Every numeric key the effects read, with the effect whose section holds it.
const Key kKeys[] = {
    {"Blend", effectkeys::BlendTimes},
    {"Drag", effectkeys::DragTimes},
    {"Drag", effectkeys::DragInterval},
    {"Wipe", effectkeys::WipeTimes},
    {"Wipe", effectkeys::WipeInterval},
    {"Mask", effectkeys::MaskTimes},
    {"Mask", effectkeys::MaskInterval},
    {"Shutter", effectkeys::ShutterTimes},
    {"Shutter", effectkeys::ShutterInterval},
    {"Shutter", effectkeys::ShutterBlock},
    {"Matrix", effectkeys::MatrixTimes},
    {"Matrix", effectkeys::MatrixInterval},
    {"Matrix", effectkeys::MatrixBlockX},
    {"Matrix", effectkeys::MatrixBlockY},
    {"RndSquare", effectkeys::RndSquareNumberX},
    {"RndSquare", effectkeys::RndSquareNumberY},
    {"LineTransform", effectkeys::LineTransformTimes},
    {"LineTransform", effectkeys::LineTransformInterval},
    {"LineTransform", effectkeys::LineNumberX},
    {"LineTransform", effectkeys::LineNumberY},
};

// Interval keys are told apart by their name alone; for them zero is a valid value.
bool isInterval(const char* key) {
    return QString::fromUtf8(key).contains(QLatin1String("Interval"));
}

// For each key, each bad value and both export modes: the effect still runs, exactly one warning
// names the key, and the run draws just as it would with nothing set.
TEST(EffectSettings, BadValuesAreReportedOnceAndTheDefaultsDraw) {
    for (const Key& k : kKeys) {
        // Empty, non-numeric, negative, trailing junk, and beyond the 32-bit int range; zero is
        // bad only for counts, not for intervals.
        std::vector<const char*> bad = {"", "abc", "-5", "12x", "99999999999"};
        if (!isInterval(k.key)) bad.push_back("0");
        for (bool vcd : {false, true}) {
            for (const char* value : bad) {
                TestProfile profile;
                profile.set(QString::fromLatin1(k.effect), QString::fromUtf8(k.key),
                            QString::fromLatin1(value));
                clsMovie M;
                M.ProfilePath = profile.path();
                M.isVCD = vcd;
                M.setFixedSeed(7);
                EffectPictures boxes = testBoxes(24, 18);
                const EffectRunResult result = RunEffectToEnd(M, QString::fromLatin1(k.effect), boxes);
                EffectPictures again = testBoxes(24, 18);
                // The second run on the same M means a repeated warning would show up as a second
                // entry.
                RunEffectToEnd(M, QString::fromLatin1(k.effect), again);
                // The same effect with nothing set: the defaults.
                TestProfile plain;
                clsMovie D;
                D.ProfilePath = plain.path();
                D.isVCD = vcd;
                EffectPictures reference = testBoxes(24, 18);
                // Both generators are reseeded to 7 so the mode draws match and the pixel
                // comparison below is meaningful.
                D.Random().seed(7);
                M.Random().seed(7);
                EffectPictures seeded = testBoxes(24, 18);
                const EffectRunResult withDefaults =
                    RunEffectToEnd(D, QString::fromLatin1(k.effect), reference);
                const EffectRunResult fallenBack = RunEffectToEnd(M, QString::fromLatin1(k.effect), seeded);
                SCOPED_TRACE(std::string(k.key) + " = \"" + value + "\"");
                EXPECT_TRUE(result.known);
                EXPECT_EQ(result.error, QString());
                ASSERT_EQ(M.settingsWarnings().size(), 1);
                EXPECT_TRUE(M.settingsWarnings()[0].contains(QString::fromUtf8(k.key)))
                    << M.settingsWarnings()[0].toStdString();
                EXPECT_GT(result.steps, 0);
                // Same step count and same final display as the defaults prove the bad value was
                // replaced by the default.
                EXPECT_EQ(fallenBack.steps, withDefaults.steps);
                EXPECT_EQ(differingPixels(seeded.objDest, reference.objDest), 0);
            }
        }
    }
}

// Sections are found regardless of case and values are read with spaces around them; with the VCD
// flag the times and matrixTimes keys both give 100 here whatever the profile holds, while without
// it Matrix reads its 250.
TEST(EffectSettings, TheKeyTextsAreReadAsWritten) {
    TestProfile profile;
    profile.set("Blend", QString::fromUtf8(effectkeys::BlendTimes), " 7 ");
    profile.set("MATRIX", QString::fromUtf8(effectkeys::MatrixTimes), "250");
    const EffectSettings blend(profile.path(), "blend", false);
    EXPECT_EQ(blend.times(effectkeys::BlendTimes, 400), 7);
    EXPECT_EQ(EffectSettings(profile.path(), "Blend", true).times(effectkeys::BlendTimes, 400), 100);
    EXPECT_EQ(EffectSettings(profile.path(), "Matrix", true).matrixTimes(effectkeys::MatrixTimes, 30), 100);
    EXPECT_EQ(EffectSettings(profile.path(), "Matrix", false).matrixTimes(effectkeys::MatrixTimes, 30), 250);
    // A key absent from the profile gives the passed default, here 20.
    EXPECT_EQ(EffectSettings(profile.path(), "Wipe", false).interval(effectkeys::WipeInterval, 20), 20);
}

// A zero interval is accepted with no error, and Wipe still takes its 100 steps in VCD export.
TEST(EffectSettings, ZeroIntervalRunsWithoutWaiting) {
    TestProfile profile;
    profile.set("Wipe", QString::fromUtf8(effectkeys::WipeInterval), "0");
    clsMovie M;
    M.ProfilePath = profile.path();
    M.isVCD = true;
    M.Random().seed(seedForMode(22, 0));
    EffectPictures boxes = testBoxes(24, 18);
    const EffectRunResult result = RunEffectToEnd(M, "Wipe", boxes);
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.steps, 100);
}

// Pictures of one pixel, or far smaller than the strip and block counts, draw every mode
// to the new picture.
TEST(EffectSettings, TinyPicturesDrawEveryMode) {
    // Each effect with the number of modes its first draw chooses from.
    const struct {
        const char* effect;
        int modes;
    } effects[] = {{"Blend", 5},   {"Drag", 8},   {"Wipe", 22},     {"Mask", 12},
                   {"Shutter", 4}, {"Matrix", 4}, {"RndSquare", 1}, {"LineTransform", 20}};
    // A single pixel, and pictures far smaller than the default strip, blade and square counts.
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(7, 1)}) {
        for (const auto& e : effects) {
            for (int mode = 0; mode < e.modes; ++mode) {
                TestProfile profile; // defaults: 100 lines, 30 blades, 40 x 30 squares
                clsMovie M;
                M.ProfilePath = profile.path();
                M.isVCD = true;
                // Seeding with seedForMode makes the first draw pick exactly this mode.
                M.Random().seed(seedForMode(e.modes, mode));
                EffectPictures boxes = testBoxes(size.width(), size.height());
                const EffectRunResult result = RunEffectToEnd(M, QString::fromLatin1(e.effect), boxes);
                SCOPED_TRACE(std::string(e.effect) + " mode " + std::to_string(mode) + " at " +
                             std::to_string(size.width()) + "x" + std::to_string(size.height()));
                EXPECT_EQ(result.error, QString());
                EXPECT_GT(result.steps, 0);
                // Every mode must still finish on the new picture, with none of the old one left.
                EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
            }
        }
    }
}

// A work area of another size is refused with a message and no step, and so are pictures that were
// never set at all.
TEST(EffectSettings, PicturesOfDifferentSizesAreRefused) {
    clsMovie M;
    EffectPictures boxes = testBoxes(24, 18);
    boxes.objTmp = QImage(10, 10, QImage::Format_RGB32);
    const EffectRunResult result = RunEffectToEnd(M, "Blend", boxes);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.steps, 0);
    EffectPictures empty;
    EXPECT_FALSE(RunEffectToEnd(M, "Mask", empty).error.isEmpty());
}

} // namespace
