// The timer driver runs an effect from the event loop: other events are handled between
// its steps and the pacing holds.

#include "player/effects/EffectDriver.h"

#include "EffectTestSupport.h"
#include "player/effects/EffectSettings.h"
#include "player/effects/clsMovie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Test fixture binding one clsMovie to its own temporary profile; profile is declared first, so it
// is built before M and outlives it.
struct Engine {
    TestProfile profile;
    clsMovie M;
    // Points M at the profile file and seeds its generator, so the mode the effect draws is fixed
    // by the seed.
    Engine(std::uint32_t seed) {
        M.ProfilePath = profile.path();
        M.Random().seed(seed);
    }
};

TEST(EffectDriver, TheEventLoopRunsBetweenSteps) {
    Engine e(seedForMode(12, 0));
    // Ten steps with a 30 ms interval, long enough that the event loop must turn several times
    // before the end.
    e.profile.set("Mask", QString::fromUtf8(effectkeys::MaskTimes), "10");
    e.profile.set("Mask", QString::fromUtf8(effectkeys::MaskInterval), "30");
    EffectPictures boxes = testBoxes(64, 48);
    EffectDriver driver(e.M);
    int shown = 0, shownWhenQueuedRan = -1;
    bool finishedFlag = false;
    QString error = QStringLiteral("not finished");
    // Counts shown steps; at the second step it posts a queued call that records how many steps
    // had been shown when the loop reached it.
    QObject::connect(&driver, &EffectDriver::stepShown, [&] {
        if (++shown == 2) {
            // A queued event posted mid-effect runs before the effect ends.
            QMetaObject::invokeMethod(
                &driver, [&] { shownWhenQueuedRan = shown; }, Qt::QueuedConnection);
        }
    });
    // An empty text means success; error starts non-empty so an empty value proves finished really
    // arrived.
    QObject::connect(&driver, &EffectDriver::finished, [&](const QString& text) {
        finishedFlag = true;
        error = text;
    });
    QElapsedTimer clock;
    clock.start();
    // qWaitFor below spins the event loop for up to 10 s; the steps and the queued call run only
    // there.
    ASSERT_TRUE(driver.start("Mask", boxes));
    EXPECT_EQ(shown, 0) << "start returns before the first step";
    EXPECT_TRUE(QTest::qWaitFor([&] { return finishedFlag; }, 10000));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(shown, 10);
    // A value from 2 to 9 shows the queued call ran after the second step and before the last, so
    // other events are handled between steps.
    EXPECT_GE(shownWhenQueuedRan, 2);
    EXPECT_LT(shownWhenQueuedRan, 10);
    // Ten steps of at least the 30 ms interval each (the last one's wait included).
    EXPECT_GE(clock.elapsed(), 9 * 30);
    EXPECT_FALSE(driver.isRunning());
    // After the run the display holds exactly the new picture.
    EXPECT_EQ(differingPixels(boxes.objDest, boxes.objScr), 0);
}

// An unknown name is refused synchronously and emits nothing; a size mismatch is accepted by start
// but reported once through finished, with no step shown.
TEST(EffectDriver, FailuresAndUnknownNamesEndCleanly) {
    Engine e(1);
    EffectPictures boxes = testBoxes(16, 12);
    boxes.objTmp = QImage(10, 10, QImage::Format_RGB32);
    EffectDriver driver(e.M);
    QSignalSpy shown(&driver, &EffectDriver::stepShown);
    QSignalSpy finished(&driver, &EffectDriver::finished);
    EXPECT_FALSE(driver.start("Sparkle", boxes));
    ASSERT_TRUE(driver.start("Blend", boxes));
    EXPECT_EQ(finished.count(), 0) << "reported from the event loop";
    EXPECT_TRUE(finished.wait(5000));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toString().contains(QStringLiteral("differ in size")));
    EXPECT_EQ(shown.count(), 0);
}

// stop is wired to the first stepShown, so the run ends after one step; finished must still come
// once, with an empty text.
TEST(EffectDriver, StopEndsTheTransitionOnce) {
    Engine e(seedForMode(5, 0));
    EffectPictures boxes = testBoxes(16, 12);
    EffectDriver driver(e.M);
    QSignalSpy finished(&driver, &EffectDriver::finished);
    QObject::connect(&driver, &EffectDriver::stepShown, &driver, &EffectDriver::stop);
    ASSERT_TRUE(driver.start("Blend", boxes));
    EXPECT_TRUE(finished.wait(5000));
    // Flushes pending events so a second finished, if one were queued, would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QString());
    EXPECT_FALSE(driver.isRunning());
}

} // namespace

// The QCoreApplication must exist before the tests run, since the driver's timers, qWaitFor and
// QSignalSpy::wait all need its event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
