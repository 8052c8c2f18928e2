#include <QGuiApplication>
#include <gtest/gtest.h>

// Composition paints text and draws with QPainter, which needs a GUI application object;
// CTest runs these tests on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
