// The player profile shipped beside vistaro configures all eight effects, and its parameter
// lists name exactly the key texts the effects read, with their default values.

#include "player/effects/EffectRun.h"
#include "player/effects/EffectSettings.h"
#include "player/effects/clsMovie.h"
#include "util/clsFileAndRegProcess.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

QString shippedProfile() {
    return qEnvironmentVariable("QUORALIS_SOURCE_DIR") + QStringLiteral("/player/effects/playerprofile.ini");
}

QString value(const QString& section, const QString& key) {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, QStringLiteral("<missing>"),
                                                             shippedProfile());
}

// The keys each effect reads, in the order its detail dialog lists them.
const std::map<QString, std::vector<const char*>> kEffectKeys = {
    {"Blend", {effectkeys::BlendTimes}},
    {"Drag", {effectkeys::DragTimes, effectkeys::DragInterval}},
    {"Wipe", {effectkeys::WipeTimes, effectkeys::WipeInterval}},
    {"Mask", {effectkeys::MaskTimes, effectkeys::MaskInterval}},
    {"Shutter", {effectkeys::ShutterTimes, effectkeys::ShutterInterval, effectkeys::ShutterBlock}},
    {"Matrix",
     {effectkeys::MatrixTimes, effectkeys::MatrixInterval, effectkeys::MatrixBlockX,
      effectkeys::MatrixBlockY}},
    {"RndSquare", {effectkeys::RndSquareNumberX, effectkeys::RndSquareNumberY}},
    {"LineTransform",
     {effectkeys::LineTransformTimes, effectkeys::LineTransformInterval, effectkeys::LineNumberX,
      effectkeys::LineNumberY}},
};

// A shipped setting as a whole number; -1 when it is missing or no number.
int number(const QString& section, const char* key) {
    bool ok = false;
    const int n = value(section, QString::fromUtf8(key)).toInt(&ok);
    return ok ? n : -1;
}

TEST(ShippedProfile, ConfiguresTheEightEffectsWithTheirKeys) {
    ASSERT_TRUE(clsFileAndRegProcess().FileExists(shippedProfile()));
    ASSERT_EQ(value("Effect", "EffectNumber"), "8");
    int shares = 0;
    QSet<QString> names;
    for (int i = 1; i <= 8; ++i) {
        const QString name = value("Effect", QStringLiteral("Effect_%1").arg(i));
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(kEffectKeys.count(name));
        names.insert(name);
        shares += value("Effect", QStringLiteral("Percent_%1").arg(i)).toInt();
        EXPECT_EQ(value("Effect", QStringLiteral("HasDetail_%1").arg(i)), "1");
        EXPECT_NE(value("Effect", QStringLiteral("Caption_%1").arg(i)), "<missing>");
        EXPECT_NE(value("Effect", QStringLiteral("Description_%1").arg(i)), "<missing>");
        const auto& keys = kEffectKeys.at(name);
        ASSERT_EQ(value(name, "ItemNumbers").toInt(), int(keys.size()));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_EQ(value(name, QStringLiteral("Item_%1").arg(k + 1)), QString::fromUtf8(keys[k]));
            EXPECT_GT(number(name, keys[k]), 0) << keys[k];
        }
    }
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(shares, 100);
    EXPECT_EQ(value("Effect", "StopTime"), "5");
}

// The shortest and the longest of an effect's patterns, in milliseconds, when every step
// stands exactly as long as its pacing asks (drawing taken as instant): rule A is 50 ms a
// step; rule B tops a step up to the interval after a fixed pause (10 ms, Mask 20 ms); a
// LineTransform strip or two-phase slide step is the interval plus 10 ms, two phases are
// 500 ms apart, and its pattern 19 pauses 20 ms before topping up; RndSquare sleeps 10 ms a
// square.
struct Span {
    int shortest = 0;
    int longest = 0;
};

Span transitionSpan(const QString& name) {
    const auto& keys = kEffectKeys.at(name);
    const int first = number(name, keys[0]);
    const int interval = keys.size() > 1 ? number(name, keys[1]) : 0;
    const auto ruleB = [&](int steps, int pause) { return steps * std::max(pause, interval); };
    if (name == "Blend") return {first * 50, first * 50};
    if (name == "Wipe")
        return {ruleB(first / 2, 10), ruleB(first, 10)}; // circle and clock masks stop half way
    if (name == "Mask") return {ruleB(first, 20), ruleB(first, 20)};
    if (name == "RndSquare") {
        const int squares = first * number(name, keys[1]);
        return {squares * 10, squares * 10};
    }
    if (name == "LineTransform") {
        const int columns = number(name, keys[2]), rows = number(name, keys[3]);
        const int strip = interval + 10;
        std::vector<int> patterns;
        for (const int n : {columns, rows}) {
            const int odd = (n + 1) / 2, even = n / 2;
            patterns.push_back((odd + even) * strip + 500); // interlaced, then a wipe from the start
            patterns.push_back((odd + odd) * strip + 500);  // interlaced, then a wipe from the end
            patterns.push_back(odd * strip);                // closing in from both sides
        }
        patterns.push_back(2 * first * strip + 500);        // sliding in two phases
        patterns.push_back(first * strip);                  // pattern 14: one phase
        patterns.push_back(first * std::max(20, interval)); // pattern 19
        return {*std::min_element(patterns.begin(), patterns.end()),
                *std::max_element(patterns.begin(), patterns.end())};
    }
    return {ruleB(first, 10), ruleB(first, 10)}; // Drag, Shutter, Matrix
}

// Beyond the documented defaults on purpose (the shipped values are ours to choose): every
// transition of the shipped profile lasts 1 to 2.5 seconds, whichever pattern it draws.
TEST(ShippedProfile, EveryTransitionLastsOneToTwoAndAHalfSeconds) {
    for (const auto& [name, keys] : kEffectKeys) {
        SCOPED_TRACE(name.toStdString());
        for (const char* key : keys)
            ASSERT_GT(number(name, key), 0) << key;
        const Span span = transitionSpan(name);
        EXPECT_GE(span.shortest, 1000);
        EXPECT_LE(span.longest, 2500);
    }
}

// Beyond the documented file on purpose: the shipped texts are English, in plain ASCII that
// every font draws; the Chinese ones are the player's own, chosen by the locale.
TEST(ShippedProfile, ItsWindowTextsAndEffectNamesAreEnglish) {
    const auto ascii = [](const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                              [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
    };
    for (int i = 1; i <= 8; ++i)
        for (const char* key : {"Caption_", "Description_"}) {
            const QString text = value("Effect", key + QString::number(i));
            EXPECT_TRUE(ascii(text)) << key << i << ": " << text.toStdString();
        }
    for (const auto& [section, key] :
         std::vector<std::pair<const char*, const char*>>{{"dlgParameter", "Form_Caption"},
                                                          {"dlgParameter", "cmdSetting0_Caption"},
                                                          {"dlgParameter", "lblstatictime_Caption"},
                                                          {"dlgParameter", "OKButton_Caption"},
                                                          {"dlgDetail", "Form_Caption"},
                                                          {"dlgDetail", "lblNote_Caption"},
                                                          {"dlgDetail", "OKButton_Caption"}}) {
        const QString text = value(section, key);
        EXPECT_TRUE(ascii(text)) << section << " " << key << ": " << text.toStdString();
    }
}

TEST(ShippedProfile, EveryConfiguredEffectRuns) {
    for (int i = 1; i <= 8; ++i) {
        clsMovie M;
        M.ProfilePath = shippedProfile();
        M.isVCD = true;
        EffectPictures boxes{QImage(32, 24, QImage::Format_RGB32), QImage(32, 24, QImage::Format_RGB32),
                             QImage(32, 24, QImage::Format_RGB32), QImage(32, 24, QImage::Format_RGB32)};
        boxes.objScr.fill(Qt::red);
        boxes.objDest.fill(Qt::blue);
        boxes.objTmp2.fill(Qt::blue);
        const QString name = value("Effect", QStringLiteral("Effect_%1").arg(i));
        const EffectRunResult result = RunEffectToEnd(M, name, boxes);
        EXPECT_EQ(result.error, QString()) << name.toStdString();
        EXPECT_GT(result.recorded, 0) << name.toStdString();
        EXPECT_EQ(boxes.objDest, boxes.objScr) << name.toStdString();
    }
}

} // namespace
