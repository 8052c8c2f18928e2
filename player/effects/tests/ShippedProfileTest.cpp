// The player profile shipped beside vistaro configures all eight effects, and its parameter
// lists name exactly the key texts the effects read, with their default values.

#include "player/effects/EffectRun.h"
#include "player/effects/EffectSettings.h"
#include "player/effects/clsMovie.h"
#include "util/clsFileAndRegProcess.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QString shippedProfile() {
    return qEnvironmentVariable("QUORALIS_SOURCE_DIR") + QStringLiteral("/player/effects/playerprofile.ini");
}

QString value(const QString& section, const QString& key) {
    return clsFileAndRegProcess().GetInfoFromIniFileDirectly(section, key, QStringLiteral("<missing>"),
                                                             shippedProfile());
}

TEST(ShippedProfile, ConfiguresTheEightEffectsWithTheirKeys) {
    ASSERT_TRUE(clsFileAndRegProcess().FileExists(shippedProfile()));
    const std::map<QString, std::vector<std::pair<const char*, int>>> expected = {
        {"Blend", {{effectkeys::BlendTimes, 400}}},
        {"Drag", {{effectkeys::DragTimes, 800}, {effectkeys::DragInterval, 5}}},
        {"Wipe", {{effectkeys::WipeTimes, 200}, {effectkeys::WipeInterval, 20}}},
        {"Mask", {{effectkeys::MaskTimes, 400}, {effectkeys::MaskInterval, 10}}},
        {"Shutter",
         {{effectkeys::ShutterTimes, 80}, {effectkeys::ShutterInterval, 20}, {effectkeys::ShutterBlock, 30}}},
        {"Matrix",
         {{effectkeys::MatrixTimes, 30},
          {effectkeys::MatrixInterval, 20},
          {effectkeys::MatrixBlockX, 20},
          {effectkeys::MatrixBlockY, 20}}},
        {"RndSquare", {{effectkeys::RndSquareNumberX, 40}, {effectkeys::RndSquareNumberY, 30}}},
        {"LineTransform",
         {{effectkeys::LineTransformTimes, 100},
          {effectkeys::LineTransformInterval, 20},
          {effectkeys::LineNumberX, 100},
          {effectkeys::LineNumberY, 80}}},
    };
    ASSERT_EQ(value("Effect", "EffectNumber"), "8");
    int shares = 0;
    QSet<QString> names;
    for (int i = 1; i <= 8; ++i) {
        const QString name = value("Effect", QStringLiteral("Effect_%1").arg(i));
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(expected.count(name));
        names.insert(name);
        shares += value("Effect", QStringLiteral("Percent_%1").arg(i)).toInt();
        EXPECT_EQ(value("Effect", QStringLiteral("HasDetail_%1").arg(i)), "1");
        EXPECT_NE(value("Effect", QStringLiteral("Caption_%1").arg(i)), "<missing>");
        EXPECT_NE(value("Effect", QStringLiteral("Description_%1").arg(i)), "<missing>");
        const auto& keys = expected.at(name);
        ASSERT_EQ(value(name, "ItemNumbers").toInt(), int(keys.size()));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const QString key = QString::fromUtf8(keys[k].first);
            EXPECT_EQ(value(name, QStringLiteral("Item_%1").arg(k + 1)), key);
            EXPECT_EQ(value(name, key), QString::number(keys[k].second));
        }
    }
    EXPECT_EQ(names.size(), 8);
    EXPECT_EQ(shares, 100);
    EXPECT_EQ(value("Effect", "StopTime"), "5");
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
