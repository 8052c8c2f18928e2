#include <QApplication>
#include <gtest/gtest.h>

// The editor's windows need a widget application; CTest runs them on the offscreen platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quoralis"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
